// Streams: long DSP-ADPCM files played from the stream archive without loading them whole.
// Each of four records has a reader thread filling six 16 KB chunks from the disc and a
// voice looping over a 32 KB play buffer whose halves the audio-frame callback refills.
// Up to two more files can be chained to play after the first.
#pragma once

#include "Console/AX/AX.h"
#include "Console/DVD/DVD.h"
#include "Console/OS/OSMessage.h"
#include "Console/OS/OSThread.h"
#include "Console/Types.h"
#include "Container/LinkList.h"

class CPakFile;

enum EAUDIO_STREAM_TYPE { E_DATA_STREAM = 0, E_AUDIO_STREAM = 1 };

enum eStreamState {
  STREAM_STATE_FREE = 0,
  STREAM_STATE_INACTIVE = 1,
  STREAM_STATE_INITIALFILL = 2,
  STREAM_STATE_STEROSYNCWAIT = 3,
  STREAM_STATE_ACTIVE = 4,
  STREAM_STATE_LOOP = 5,
  STREAM_STATE_STOPPING = 6,
  STREAM_STATE_ENDED = 7,
  STREAM_STATE_VOICEDROPPED = 8,
};

#define STREAM_NUM_RECORDS 4
#define STREAM_NUM_CHUNKS 6
#define STREAM_CHUNK_BYTES 16384
#define STREAM_PLAY_BYTES 32768
#define STREAM_MAX_LINKS 2
#define STREAM_THREAD_STACK 4096

struct SReadChunkInfo {
  u32 m_NumBytesUsed;
  u32 m_NumBytesPlayed;
  u8* m_pChunkBuffer;
};

struct SChainInfo {
  u32 m_FileOffset;
  bool m_HeaderLoaded;
  u8* m_pAdpcmHeader;
  u32 m_DataBytes;  // the member's bytes after its header, the bound of its addresses
};

struct SStreamInfo : public CLinkListElement<SStreamInfo> {
  EAUDIO_STREAM_TYPE m_StreamType;
  volatile eStreamState m_StreamState;
  AXVPB* m_pAxVoice;
  u8* m_pAdpcmHeader;
  u8* m_pLastLoadedAdpcmHeader;
  OSThread m_ReadThread;
  u8 m_ReadThreadStack[STREAM_THREAD_STACK];
  bool m_bReadThreadCreated;
  OSMessageQueue FreeReadBufferQueue;
  OSMessageQueue UsedReadBufferQueue;
  OSMessage FreeReadBufferMessage[STREAM_NUM_CHUNKS];
  OSMessage UsedReadBufferMessage[STREAM_NUM_CHUNKS];
  SReadChunkInfo m_ReadChunkInfos[STREAM_NUM_CHUNKS];
  SReadChunkInfo* m_pCurPlayingReadChunk;
  u8* m_pAdpcmReadData;
  u8* m_pAdpcmReadDataHalf;
  u8* m_pAdpcmPlayData;
  u8* m_pAdpcmPlayDataHalf;
  u32 m_StreamPlayLengthNibbles;
  u32 m_StreamReadLengthBytes;
  u32 m_StreamTotalLengthBytes;
  u64 m_LastPlayPosNibbles;
  u32 m_NumPlayedNibbles;
  u32 m_NumTransferredBytes;
  DVDFileInfo m_fileInfo;
  u32 m_AdpcmDataFileOffset;
  u32 m_CurNumBytesRead;
  u32 m_DataBytes;  // the first file's bytes after its header
  volatile bool m_waitAfterPreLoad;
  volatile bool m_isPreLoaded;
  u32 m_NumPreloadedChunks;
  u32 m_NumPreloadedBytes;
  volatile bool m_bRequestStop;
  bool m_bPaused;
  bool m_looping;
  float m_volume;
  int m_NumChainLinks;
  int m_CurReadingChainLink;
  int m_CurPlayingChainLink;
  int m_LoadingHeaderLink;  // the file whose header read is in flight (-1 the first)
  SChainInfo m_ChainLinks[STREAM_MAX_LINKS];
};

// The records live until the process ends and are never destroyed: a reader thread may still
// wait on its record's queue then.
extern SStreamInfo (&g_AudioStreamInfo)[STREAM_NUM_RECORDS];
extern CLinkList<SStreamInfo> g_FreeAudioStreamInfoList;
extern CLinkList<SStreamInfo> g_UsedStreamInfoList;

class CStream {
 public:
  static CStream* Get();

  static int InitOnceOnly();
  // A handle (the record's number plus one: an address does not fit an int on the PC), or 0.
  static int CreateStream(const char* name, int, EAUDIO_STREAM_TYPE type, u32 hint, bool);
  static int LinkStream(int handle, const char* name, int);
  static int StartStream(int handle, bool looping, float volume, int, bool waitAfterPreLoad);
  static bool IsPreLoaded(int handle);
  static void StartPreLoadedStream(int handle);
  static void StopStream(int handle);
  static bool IsStreamPlaying(int handle);
  // Returns the record to the pool; a stream still running is stopped and waited for first.
  static void CloseStream(int handle);
  static void Pause(int handle);
  static void Resume(int handle);
  static bool IsPaused(int handle);
  static void SetVolume(int handle, float volume);
  static void Update();
  static SStreamInfo* FindStreamByVoice(AXVPB* voice);

  static SStreamInfo* FromHandle(int handle);

  static CPakFile* s_pStreamPak;
};
