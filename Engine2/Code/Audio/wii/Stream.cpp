// Streams on the console: the records, the reader threads, the header reads and the
// audio-frame state machine.
#include "Audio/Stream.h"

#include <cstdio>
#include <cstring>

#include "Audio/Audio.h"
#include "Audio/AudioLists.h"
#include "Audio/AudioWait.h"
#include "Audio/DspAdpcm.h"
#include "Audio/wii/VoiceSetup.h"
#include "Console/MIX/MIX.h"
#include "Console/OS/OSCache.h"
#include "Console/OS/OSInterrupt.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/PakFile.h"
#include "System/Memory/Memory.h"

// Streams DSP-ADPCM files from one archive through a two-half play buffer that the voice loops
// over. CreateStream takes a record and makes its reader thread, LinkStream appends files, and
// StartStream begins a chain of header reads whose last callback wakes the thread. The thread
// fills chunks and passes them through a pair of message queues to the audio frame, which copies
// them into the half not being played. Stops are requests that the audio frame carries out, and
// CloseStream waits for that before freeing the record. Records sit on a free or a used list,
// changed with interrupts off.
SStreamInfo (&g_AudioStreamInfo)[STREAM_NUM_RECORDS] = *new SStreamInfo[1][STREAM_NUM_RECORDS];
CLinkList<SStreamInfo> g_FreeAudioStreamInfoList;
CLinkList<SStreamInfo> g_UsedStreamInfoList;
// Null when the archive could not be opened; FindMember then fails each lookup.
CPakFile* CStream::s_pStreamPak = nullptr;

namespace {
const char kStreamPak[] = "Audio/Streams/STREAM_WII.PAK";
// One allocation per record holds the first file's header followed by all the read chunks.
const u32 kReadBlock = DSPADPCM_HEADER_SIZE + STREAM_NUM_CHUNKS * STREAM_CHUNK_BYTES;
// Transfer copies one chunk into one half, so this has to match STREAM_CHUNK_BYTES; the rest of a
// larger chunk would be lost.
const u32 kHalfBytes = STREAM_PLAY_BYTES / 2;
const s32 kDiscPriority = 2;
const OSPriority kReaderPriority = 10;

// Handles are the record index plus one, which leaves 0 to mean no stream.
int Handle(const SStreamInfo* info) { return static_cast<int>(info - g_AudioStreamInfo) + 1; }

SStreamInfo* Record(int handle) {
  SStreamInfo* info = CStream::FromHandle(handle);
  SysAssert(info != nullptr, "Stream operation on no stream\n");
  return info;
}

void ReturnRecord(SStreamInfo* info) {
  // The audio frame walks the used list, so the move between lists must not be interrupted. The
  // flags are cleared so that the next stream on this record does not inherit a stop request.
  const BOOL level = OSDisableInterrupts();
  info->m_waitAfterPreLoad = false;
  info->m_isPreLoaded = false;
  info->m_bRequestStop = false;
  info->m_StreamState = STREAM_STATE_FREE;
  AudioListMove(g_UsedStreamInfoList, g_FreeAudioStreamInfoList, info);
  OSRestoreInterrupts(level);
}

// A stored member of the stream archive by path: the disc offset of its data (after the
// member header) and its size; false when absent, compressed or shorter than a header.
bool FindMember(const char* path, u32* dataOffset, u32* size) {
  CPakFile* pak = CStream::s_pStreamPak;
  if (pak == nullptr) {
    return false;
  }
  bool compressed = false;
  const u32 offset = pak->GetFileOffset(path, compressed);
  // The reader fetches raw bytes from the disc straight into chunks, so a compressed member cannot
  // be streamed.
  if (offset == 0 || compressed) {
    return false;
  }
  u32 words[2] = {};
  CCachedFile* file = pak->GetPakFile();
  // The second word is the member's size. The sum is done in 64 bits so that a huge size cannot
  // wrap past the check: offset 0x1000 with size 0x2060 needs a file of at least 0x3068 bytes and
  // yields data offset 0x1008.
  if (file->fseek(static_cast<int>(offset), CSystemFile::SET) != 0 || file->fread_swap(words, 4, 2) != 2 ||
      words[1] < DSPADPCM_HEADER_SIZE || static_cast<u64>(offset) + 8 + words[1] > file->length()) {
    return false;
  }
  *dataOffset = offset + 8;
  *size = words[1];
  return true;
}

// The header of the file being read (-1 the first) and the bytes its data may span.
const u8* HeaderOf(SStreamInfo* info, int link, u32* dataBytes) {
  if (link < 0) {
    *dataBytes = info->m_DataBytes;
    return info->m_pAdpcmHeader;
  }
  *dataBytes = info->m_ChainLinks[link].m_DataBytes;
  return info->m_ChainLinks[link].m_pAdpcmHeader;
}

// Handles one header per completion: checks it, then requests the next link's header with itself
// as callback. The reader thread is resumed once no link is left without a header.
void HeaderReadDVDCallback(s32 result, DVDFileInfo* file) {
  if (result == DVD_RESULT_FATAL_ERROR || result == DVD_RESULT_CANCELED) {
    return;
  }
  SStreamInfo* info = nullptr;
  for (SStreamInfo* s = g_UsedStreamInfoList.m_Begin; s != nullptr; s = s->m_pNext) {
    // The file info is embedded in the record, so its address identifies the stream.
    if (&s->m_fileInfo == file) {
      info = s;
    }
  }
  // A stream stopped before its header arrived reads nothing more.
  if (info == nullptr || info->m_StreamState != STREAM_STATE_INITIALFILL) {
    return;
  }
  u32 dataBytes = 0;
  DSPADPCM header;
  DspAdpcmRead(HeaderOf(info, info->m_LoadingHeaderLink, &dataBytes), &header);
  // A short read, or a header claiming more data than its member holds, ends the stream through
  // the stop request, which UpdateRecord carries out.
  if (result != DSPADPCM_HEADER_SIZE || !DspAdpcmStreamFits(header, dataBytes)) {
    SysWarning("Stream header unreadable or outside its file\n");
    info->m_bRequestStop = true;
    return;
  }
  // Sums the bytes of the first file and its links; Reader compares its preload progress with this
  // total.
  info->m_StreamTotalLengthBytes += DspAdpcmStreamBytes(header);
  for (int i = 0; i < info->m_NumChainLinks; ++i) {
    SChainInfo& link = info->m_ChainLinks[i];
    if (!link.m_HeaderLoaded) {
      info->m_pLastLoadedAdpcmHeader = link.m_pAdpcmHeader;
      info->m_LoadingHeaderLink = i;
      if (!DVDReadAsyncPrio(&info->m_fileInfo, link.m_pAdpcmHeader, DSPADPCM_HEADER_SIZE,
                            static_cast<s32>(link.m_FileOffset), HeaderReadDVDCallback, kDiscPriority)) {
        info->m_bRequestStop = true;
      }
      // Set when the read is requested, not when it arrives, so the next callback moves on to the
      // following link.
      link.m_HeaderLoaded = true;
      // From here on the offset names the link's audio data, which is how Reader uses it.
      link.m_FileOffset += DSPADPCM_HEADER_SIZE;
      return;
    }
  }
  // The thread was created suspended, so it cannot parse a header that has not been read yet.
  OSResumeThread(&info->m_ReadThread);
}

// Reads the files one after another, a chunk at a time. It blocks while every chunk is full and
// suspends itself when the last file is done or a read fails.
void* Reader(void* param) {
  SStreamInfo* info = static_cast<SStreamInfo*>(param);
  for (;;) {
    const int link = info->m_CurReadingChainLink;
    u32 dataBytes = 0;
    DSPADPCM header;
    DspAdpcmRead(HeaderOf(info, link, &dataBytes), &header);
    const u32 fileOffset = link < 0 ? info->m_AdpcmDataFileOffset : info->m_ChainLinks[link].m_FileOffset;
    const u32 total = DspAdpcmStreamBytes(header);
    const u32 remaining = total > info->m_CurNumBytesRead ? total - info->m_CurNumBytesRead : 0;
    if (remaining == 0) {
      OSSuspendThread(OSGetCurrentThread());
      continue;
    }
    OSMessage message = nullptr;
    // Waits for Transfer to hand back a played chunk, which keeps reading in step with playback.
    OSReceiveMessage(&info->FreeReadBufferQueue, &message, OS_MESSAGE_BLOCK);
    SReadChunkInfo* chunk = static_cast<SReadChunkInfo*>(message);
    const u32 n = remaining < STREAM_CHUNK_BYTES ? remaining : STREAM_CHUNK_BYTES;
    // Disc reads need a length that is a multiple of 32: 100 bytes left become a read of 128.
    const u32 readSize = (n + 31) & ~31u;
    const s32 read = DVDReadPrio(&info->m_fileInfo, chunk->m_pChunkBuffer, static_cast<s32>(readSize),
                                 static_cast<s32>(fileOffset + info->m_CurNumBytesRead), kDiscPriority);
    if (read < static_cast<s32>(readSize)) {
      SysMessage("Error reading in stream thread. Suspending.\n");
      // The chunk goes back unused and the byte count stays put, so the queue does not lose a
      // buffer.
      OSSendMessage(&info->FreeReadBufferQueue, chunk, OS_MESSAGE_NOBLOCK);
      OSSuspendThread(OSGetCurrentThread());
      continue;
    }
    // Blanks the rest of a final, partly filled chunk, including bytes beyond the file that the
    // rounded read brought in.
    std::memset(chunk->m_pChunkBuffer + n, 0, STREAM_CHUNK_BYTES - n);
    DCFlushRange(chunk->m_pChunkBuffer, STREAM_CHUNK_BYTES);
    chunk->m_NumBytesUsed = n;
    chunk->m_NumBytesPlayed = 0;
    info->m_CurNumBytesRead += n;
    // The chunk must be queued before m_isPreLoaded is set, because the audio frame may activate
    // the stream and drain the queue at once.
    OSSendMessage(&info->UsedReadBufferQueue, chunk, OS_MESSAGE_BLOCK);
    if (!info->m_isPreLoaded) {
      info->m_NumPreloadedBytes += n;
      info->m_NumPreloadedChunks += 1;
      // Filling every chunk also counts as preloaded. A long stream could not get further, as no
      // chunk comes free until playback begins.
      if (info->m_NumPreloadedBytes >= info->m_StreamTotalLengthBytes ||
          info->m_NumPreloadedChunks >= STREAM_NUM_CHUNKS) {
        info->m_isPreLoaded = true;
      }
    }
    // The next file starts in a fresh chunk, so no chunk mixes two files and Activate can begin
    // each link at the start of the play buffer.
    if (info->m_CurReadingChainLink < info->m_NumChainLinks - 1 && info->m_CurNumBytesRead >= total) {
      info->m_CurNumBytesRead = 0;
      ++info->m_CurReadingChainLink;
    }
  }
  return nullptr;
}

// The voice must not be null. It is stopped before its mixer channel and the voice itself are
// given up, and the cleared pointer tells the other methods that there is none.
void ReleaseVoice(SStreamInfo* info) {
  AXSetVoiceState(info->m_pAxVoice, AX_PB_STATE_STOP);
  MIXReleaseChannel(info->m_pAxVoice);
  AXFreeVoice(info->m_pAxVoice);
  info->m_pAxVoice = nullptr;
}

// Refills half 0 or 1 of the play buffer with the next chunk, or with silence when none is ready
// or the current file is used up. It runs in the audio frame, so it must not block.
void Transfer(SStreamInfo* info, int half) {
  u8* target = half == 0 ? info->m_pAdpcmPlayData : info->m_pAdpcmPlayDataHalf;
  OSMessage message = nullptr;
  const bool due = info->m_NumTransferredBytes < info->m_StreamReadLengthBytes;
  if (due && OSReceiveMessage(&info->UsedReadBufferQueue, &message, OS_MESSAGE_NOBLOCK)) {
    SReadChunkInfo* chunk = static_cast<SReadChunkInfo*>(message);
    std::memcpy(target, chunk->m_pChunkBuffer, kHalfBytes);
    DCFlushRange(target, kHalfBytes);
    info->m_NumTransferredBytes += chunk->m_NumBytesUsed;
    // Cannot find the queue full, since it has room for all of the record's chunks.
    OSSendMessage(&info->FreeReadBufferQueue, chunk, OS_MESSAGE_NOBLOCK);
  } else {
    std::memset(target, 0, kHalfBytes);
    DCFlushRange(target, kHalfBytes);
    if (due) {
      // The reader fell behind. The inserted silence, two nibbles per byte, is added to the play
      // length so that the end of the file is still heard.
      info->m_StreamPlayLengthNibbles += 2 * kHalfBytes;
    }
  }
  if (half == 0 && info->m_pAxVoice != nullptr) {
    // The voice loops back to the start of half 0, and the first byte of an ADPCM frame is its
    // predictor and scale. New data there needs a new loop context, or the frame would be decoded
    // with the old one.
    const AXPBADPCMLOOP loop = {info->m_pAdpcmPlayData[0], 0, 0};
    AXSetVoiceAdpcmLoop(info->m_pAxVoice, &loop);
  }
}

void StreamVoiceDroppedCallback(void* voice) {
  SysMessage("A stream's hardware voice was dropped behind our backs.\n");
  SStreamInfo* info = CStream::FindStreamByVoice(static_cast<AXVPB*>(voice));
  if (info == nullptr) {
    SysMessage("A hardware voice was dropped (reaquired) but it wasn't used by a stream. How did that happen?\n");
    return;
  }
  // Just records the loss; UpdateRecord releases the mixer channel and stops the stream in an
  // audio frame. A stream already stopping keeps its state.
  if (info->m_StreamState == STREAM_STATE_ACTIVE || info->m_StreamState == STREAM_STATE_INITIALFILL) {
    info->m_StreamState = STREAM_STATE_VOICEDROPPED;
  }
}

// Starts the file at m_CurPlayingChainLink on a newly acquired voice; release gives up the
// previous file's voice first. False means no voice was available, and the callers answer that
// with a stop request.
bool Activate(SStreamInfo* info, bool release) {
  if (release && info->m_pAxVoice != nullptr) {
    ReleaseVoice(info);
  }
  u32 dataBytes = 0;
  DSPADPCM header;
  DspAdpcmRead(HeaderOf(info, info->m_CurPlayingChainLink, &dataBytes), &header);
  info->m_StreamPlayLengthNibbles = header.num_adpcm_nibbles;
  info->m_NumTransferredBytes = 0;
  info->m_StreamReadLengthBytes = DspAdpcmStreamBytes(header);
  // Acquired before the transfers because Transfer sets the loop context just when a voice exists.
  info->m_pAxVoice = AXAcquireVoice(AX_PRIORITY_NODROP, StreamVoiceDroppedCallback, 0);
  if (info->m_pAxVoice == nullptr) {
    return false;
  }
  Transfer(info, 0);
  // Both halves are filled before the voice runs, which leaves a whole half of playing time before
  // the next refill.
  Transfer(info, 1);
  AXVPB* voice = info->m_pAxVoice;
  const u64 play = AudioNibbleAddress(info->m_pAdpcmPlayData);
  AXPBADDR addr = {};
  // The loop belongs to the play buffer, not to the music: the voice circles the buffer whatever
  // the header's own loop flag says.
  addr.loopFlag = 1;
  addr.format = header.format;
  addr.loopAddress = header.sa + play;
  // The end address is inclusive, so it names the last nibble of the buffer.
  addr.endAddress = AudioNibbleAddress(info->m_pAdpcmPlayData + STREAM_PLAY_BYTES) - 1;
  addr.currentAddress = header.ca + play;
  info->m_LastPlayPosNibbles = addr.currentAddress;
  info->m_NumPlayedNibbles = 0;
  AudioSetUpVoice(voice, AX_PB_TYPE_STREAM, addr, header);
  MIXInitChannel(voice, MIX_MODE_NORMAL, CalculateVolumeDecibels(info->m_volume), MIX_SILENCE, MIX_SILENCE,
                 MIX_SILENCE, 64, 127, 0);
  AXSetVoiceState(voice, AX_PB_STATE_RUN);
  info->m_StreamState = STREAM_STATE_ACTIVE;
  return true;
}

// Measures how far the voice moved since the last audio frame, then refills the half it left,
// moves on to the next link or asks for a stop. A paused voice does not move, so nothing is
// refilled.
void UpdateActive(SStreamInfo* info) {
  const u64 current = AXGetVoiceCurrentAddress(info->m_pAxVoice);
  const AXPBADDR& addr = info->m_pAxVoice->pb.addr;
  const bool wrapped = current < info->m_LastPlayPosNibbles;
  // A position lower than the last one means the voice looped. With loop address 102, end address
  // 299, last position 280 and current 122, the advance is 19 + 20 = 39 nibbles.
  const u64 advance = wrapped ? (addr.endAddress - info->m_LastPlayPosNibbles) + (current - addr.loopAddress)
                              : current - info->m_LastPlayPosNibbles;
  info->m_NumPlayedNibbles += static_cast<u32>(advance);
  if (info->m_NumPlayedNibbles < info->m_StreamPlayLengthNibbles) {
    const u64 secondHalf = AudioNibbleAddress(info->m_pAdpcmPlayDataHalf);
    // Looping means half 0 is now playing, so half 1 is free to overwrite; crossing into the
    // second half frees half 0.
    if (wrapped) {
      Transfer(info, 1);
    } else if (current >= secondHalf && info->m_LastPlayPosNibbles < secondHalf) {
      Transfer(info, 0);
    }
  } else if (info->m_CurPlayingChainLink < info->m_NumChainLinks - 1) {
    ++info->m_CurPlayingChainLink;
    if (!Activate(info, true)) {
      info->m_bRequestStop = true;
    }
    // Returns early because Activate has already stored the new voice's start position, which the
    // old voice's position must not replace.
    return;
  } else {
    info->m_bRequestStop = true;
  }
  info->m_LastPlayPosNibbles = current;
}

// Advances one record by one audio frame. The stop request is tested after the switch so that a
// failure found in this frame is torn down in the same frame.
void UpdateRecord(SStreamInfo* info) {
  switch (info->m_StreamState) {
    case STREAM_STATE_INITIALFILL:
      // Playback waits for both the preload and the release of m_waitAfterPreLoad by
      // StartPreLoadedStream.
      if (info->m_isPreLoaded && !info->m_waitAfterPreLoad && !Activate(info, false)) {
        info->m_bRequestStop = true;
      }
      break;
    case STREAM_STATE_ACTIVE:
      UpdateActive(info);
      break;
    case STREAM_STATE_STOPPING: {
      const s32 status = DVDGetCommandBlockStatus(&info->m_fileInfo.cb);
      // The record counts as ended once its disc command has finished or been cancelled;
      // CloseStream waits for this state.
      if (status == DVD_STATE_END || status == DVD_STATE_CANCELED) {
        info->m_StreamState = STREAM_STATE_ENDED;
      }
      break;
    }
    case STREAM_STATE_VOICEDROPPED:
      MIXReleaseChannel(info->m_pAxVoice);
      // AX has already reclaimed the voice, so it must not be freed here; the null pointer makes
      // the stop below skip ReleaseVoice.
      info->m_pAxVoice = nullptr;
      info->m_bRequestStop = true;
      break;
    default:
      break;
  }
  if (info->m_bRequestStop) {
    if (info->m_pAxVoice != nullptr) {
      ReleaseVoice(info);
    }
    if (info->m_bReadThreadCreated) {
      // The thread is cancelled before the disc command so that it cannot issue another read in
      // between.
      OSCancelThread(&info->m_ReadThread);
      info->m_bReadThreadCreated = false;
    }
    DVDCancelAsync(&info->m_fileInfo.cb, nullptr);
    info->m_bRequestStop = false;
    info->m_StreamState = STREAM_STATE_STOPPING;
  }
}

// The 32-byte alignment suits both disc transfers and cache flushes, and the flush writes the
// zeros to the memory that the DSP reads.
void* AlignedBlock(u32 size) {
  void* block = MemMallocAligned(size, 32);
  std::memset(block, 0, size);
  DCFlushRange(block, size);
  return block;
}

// Allocates the buffers of all the records up front; later streams reuse them, so starting one
// allocates no audio buffer.
void InitStreamInfoLists() {
  MemPushHeap(SYSID("HeapAudioStreamBuffers"));
  AudioListClear(g_FreeAudioStreamInfoList);
  AudioListClear(g_UsedStreamInfoList);
  for (SStreamInfo& info : g_AudioStreamInfo) {
    info.m_StreamType = E_AUDIO_STREAM;
    info.m_StreamState = STREAM_STATE_FREE;
    info.m_pAxVoice = nullptr;
    info.m_bReadThreadCreated = false;
    u8* read = static_cast<u8*>(AlignedBlock(kReadBlock));
    info.m_pAdpcmHeader = read;
    info.m_pLastLoadedAdpcmHeader = read;
    info.m_pAdpcmReadData = read + DSPADPCM_HEADER_SIZE;
    info.m_pAdpcmReadDataHalf = info.m_pAdpcmReadData + STREAM_NUM_CHUNKS * STREAM_CHUNK_BYTES / 2;
    info.m_pAdpcmPlayData = static_cast<u8*>(AlignedBlock(STREAM_PLAY_BYTES));
    info.m_pAdpcmPlayDataHalf = info.m_pAdpcmPlayData + kHalfBytes;
    info.m_pCurPlayingReadChunk = nullptr;
    info.m_StreamPlayLengthNibbles = info.m_StreamReadLengthBytes = info.m_StreamTotalLengthBytes = 0;
    info.m_LastPlayPosNibbles = 0;
    info.m_NumPlayedNibbles = info.m_NumTransferredBytes = 0;
    info.m_AdpcmDataFileOffset = info.m_CurNumBytesRead = info.m_DataBytes = 0;
    info.m_waitAfterPreLoad = info.m_isPreLoaded = info.m_bRequestStop = info.m_bPaused = info.m_looping = false;
    info.m_NumPreloadedChunks = info.m_NumPreloadedBytes = 0;
    info.m_volume = 0.0f;
    info.m_NumChainLinks = 0;
    // Index -1 stands for the stream's first file; links count from 0.
    info.m_CurReadingChainLink = info.m_CurPlayingChainLink = info.m_LoadingHeaderLink = -1;
    for (SChainInfo& link : info.m_ChainLinks) {
      link.m_pAdpcmHeader = static_cast<u8*>(AlignedBlock(DSPADPCM_HEADER_SIZE));
      link.m_FileOffset = 0;
      link.m_HeaderLoaded = false;
      link.m_DataBytes = 0;
    }
    // Each record opens the archive for itself, giving it its own command block to read and cancel
    // with. A record whose open fails stays off the free list and so is not handed out.
    if (DVDOpen(kStreamPak, &info.m_fileInfo)) {
      AudioListPushBack(g_FreeAudioStreamInfoList, &info);
    }
  }
  MemPopHeap();
}

}  // namespace

CStream* CStream::Get() {
  static CStream s_cStream;
  return &s_cStream;
}

SStreamInfo* CStream::FromHandle(int handle) {
  // Handle 1 is record 0; zero, negative and too large handles give null.
  return handle >= 1 && handle <= STREAM_NUM_RECORDS ? &g_AudioStreamInfo[handle - 1] : nullptr;
}

int CStream::InitOnceOnly() {
  if (s_pStreamPak == nullptr) {
    s_pStreamPak = new CPakFile();
    if (!s_pStreamPak->OpenPak(kStreamPak, false, nullptr, 0)) {
      delete s_pStreamPak;
      s_pStreamPak = nullptr;
    }
  }
  // The records are set up even if the archive failed to open.
  InitStreamInfoLists();
  return 0;
}

// Takes a free record, locates the file and prepares a suspended reader thread and its queues.
// Returns a handle, or 0 with the record given back. Nothing is read from the stream's audio until
// StartStream.
int CStream::CreateStream(const char* name, int, EAUDIO_STREAM_TYPE type, u32 hint, bool) {
  if (type != E_AUDIO_STREAM) {
    SysMessage("Tried to create unknown stream type\n");
    return 0;
  }
  const BOOL level = OSDisableInterrupts();
  SStreamInfo* info = AudioListTake(g_FreeAudioStreamInfoList, g_UsedStreamInfoList);
  OSRestoreInterrupts(level);
  if (info == nullptr) {
    SysMessage("Out of audio streams\n");
    return 0;
  }
  // UpdateRecord has no case for this state, so the audio frame leaves the record alone while it
  // is being set up.
  info->m_StreamState = STREAM_STATE_INACTIVE;
  static const char* const kFormats[4] = {"%s.dsp", "%s.dsp", "voice/dsp/%s.dsp", "voice2/dsp/%s.dsp"};
  int first = 0;
  if (hint == SYSID("Music")) {
    first = 1;
  } else if (hint == SYSID("Voice")) {
    first = 2;
  } else if (hint == SYSID("Voice2")) {
    first = 3;
  }
  // A hint of 0 tries all the formats in order, a known hint tries just its own, and an unknown
  // one tries just the plain "%s.dsp".
  const int last = hint == 0 ? 3 : first;
  bool found = false;
  u32 dataOffset = 0;
  u32 size = 0;
  for (int i = first; i <= last && !found; ++i) {
    char path[256];
    // A name too long for the buffer is skipped rather than looked up in truncated form.
    if (std::snprintf(path, sizeof(path), kFormats[i], name) < static_cast<int>(sizeof(path))) {
      found = FindMember(path, &dataOffset, &size);
    }
  }
  if (!found) {
    SysMessage("Failed to find stream %s\n", name);
    ReturnRecord(info);
    return 0;
  }
  // The stack grows downwards, so its upper end is passed. The thread starts suspended, which is
  // why its queues can be set up afterwards.
  if (!OSCreateThread(&info->m_ReadThread, Reader, info, info->m_ReadThreadStack + STREAM_THREAD_STACK,
                      STREAM_THREAD_STACK, kReaderPriority, OS_THREAD_ATTR_DETACH)) {
    SysMessage("Can't create read thread\n");
    ReturnRecord(info);
    return 0;
  }
  info->m_bReadThreadCreated = true;
  OSInitMessageQueue(&info->FreeReadBufferQueue, info->FreeReadBufferMessage, STREAM_NUM_CHUNKS);
  OSInitMessageQueue(&info->UsedReadBufferQueue, info->UsedReadBufferMessage, STREAM_NUM_CHUNKS);
  // All chunks start out on the free queue, ready for the reader to fill.
  for (int i = 0; i < STREAM_NUM_CHUNKS; ++i) {
    SReadChunkInfo& chunk = info->m_ReadChunkInfos[i];
    chunk.m_pChunkBuffer = info->m_pAdpcmReadData + i * STREAM_CHUNK_BYTES;
    chunk.m_NumBytesUsed = chunk.m_NumBytesPlayed = 0;
    OSSendMessage(&info->FreeReadBufferQueue, &chunk, OS_MESSAGE_NOBLOCK);
  }
  info->m_pCurPlayingReadChunk = nullptr;
  info->m_NumChainLinks = 0;
  info->m_CurReadingChainLink = info->m_CurPlayingChainLink = info->m_LoadingHeaderLink = -1;
  for (SChainInfo& link : info->m_ChainLinks) {
    link.m_HeaderLoaded = false;
  }
  info->m_AdpcmDataFileOffset = dataOffset;
  // Cannot go below zero, as FindMember refuses a member smaller than the header.
  info->m_DataBytes = size - DSPADPCM_HEADER_SIZE;
  info->m_StreamPlayLengthNibbles = info->m_StreamReadLengthBytes = info->m_StreamTotalLengthBytes = 0;
  info->m_LastPlayPosNibbles = 0;
  info->m_NumPlayedNibbles = info->m_NumTransferredBytes = info->m_CurNumBytesRead = 0;
  info->m_bPaused = false;
  return Handle(info);
}

// Appends a file to play after the current last one, returning the same handle, or 0 if the links
// are full or the name is not found. Call it before StartStream: links get their headers while the
// chain of header reads is running.
int CStream::LinkStream(int handle, const char* name, int) {
  SStreamInfo* info = Record(handle);
  SysAssert(info->m_StreamType == E_AUDIO_STREAM, "LinkStream of an unknown stream type\n");
  if (info->m_NumChainLinks >= STREAM_MAX_LINKS) {
    return 0;
  }
  static const char* const kFormats[2] = {"voice/dsp/%s.dsp", "voice2/dsp/%s.dsp"};
  for (const char* format : kFormats) {
    char path[256];
    u32 dataOffset = 0;
    u32 size = 0;
    if (std::snprintf(path, sizeof(path), format, name) < static_cast<int>(sizeof(path)) &&
        FindMember(path, &dataOffset, &size)) {
      SChainInfo& link = info->m_ChainLinks[info->m_NumChainLinks];
      link.m_FileOffset = dataOffset;
      link.m_HeaderLoaded = false;
      link.m_DataBytes = size - DSPADPCM_HEADER_SIZE;
      // Counted last, once the link's fields are filled in.
      ++info->m_NumChainLinks;
      return handle;
    }
  }
  return 0;
}

int CStream::StartStream(int handle, bool looping, float volume, int, bool waitAfterPreLoad) {
  SStreamInfo* info = FromHandle(handle);
  if (info == nullptr) {
    return 0;
  }
  SysAssert(info->m_StreamType == E_AUDIO_STREAM, "StartStream of an unknown stream type\n");
  info->m_waitAfterPreLoad = waitAfterPreLoad;
  info->m_isPreLoaded = false;
  info->m_NumPreloadedChunks = info->m_NumPreloadedBytes = 0;
  info->m_looping = looping;
  info->m_volume = volume;
  const u32 headerOffset = info->m_AdpcmDataFileOffset;
  // The stored offset moves past the header on each call, so a created stream is to be started
  // once.
  info->m_AdpcmDataFileOffset += DSPADPCM_HEADER_SIZE;
  info->m_CurNumBytesRead = 0;
  // Must be set before the read is issued, because HeaderReadDVDCallback ignores a stream in any
  // other state.
  info->m_StreamState = STREAM_STATE_INITIALFILL;
  info->m_pLastLoadedAdpcmHeader = info->m_pAdpcmHeader;
  info->m_LoadingHeaderLink = -1;
  if (!DVDReadAsyncPrio(&info->m_fileInfo, info->m_pAdpcmHeader, DSPADPCM_HEADER_SIZE,
                        static_cast<s32>(headerOffset), HeaderReadDVDCallback, kDiscPriority)) {
    // The record goes back to the free list here, so the caller's handle is no longer valid after
    // a result of 0.
    OSCancelThread(&info->m_ReadThread);
    info->m_bReadThreadCreated = false;
    ReturnRecord(info);
    return 0;
  }
  return handle;
}

bool CStream::IsPreLoaded(int handle) { return Record(handle)->m_isPreLoaded; }

void CStream::StartPreLoadedStream(int handle) {
  SStreamInfo* info = Record(handle);
  const BOOL level = OSDisableInterrupts();
  // May come before the preload is complete; the stream then starts in the first audio frame that
  // finds it loaded.
  info->m_waitAfterPreLoad = false;
  OSRestoreInterrupts(level);
}

// Returns at once; the voice, thread and disc read are given up in a later audio frame.
void CStream::StopStream(int handle) {
  SStreamInfo* info = Record(handle);
  const BOOL level = OSDisableInterrupts();
  info->m_bRequestStop = true;
  OSRestoreInterrupts(level);
}

// A stream that is still filling, waiting or stopping counts as playing; it turns false at
// STREAM_STATE_ENDED.
bool CStream::IsStreamPlaying(int handle) { return Record(handle)->m_StreamState != STREAM_STATE_ENDED; }

// Blocks until the stream has ended and its thread is gone. The audio frame brings about the ended
// state, so this must not be called from the audio-frame callback.
void CStream::CloseStream(int handle) {
  SStreamInfo* info = Record(handle);
  SysAssert(info->m_StreamType == E_AUDIO_STREAM, "Tried to free unknown stream type\n");
  if (info->m_StreamState == STREAM_STATE_FREE) {
    return;
  }
  if (info->m_StreamState != STREAM_STATE_ENDED && info->m_StreamState != STREAM_STATE_INACTIVE) {
    StopStream(handle);
    AudioWaitUntil([&] { return info->m_StreamState == STREAM_STATE_ENDED; });
  }
  // A stream that was created but not started still has its suspended thread, as no stop request
  // has cancelled it.
  if (info->m_bReadThreadCreated) {
    OSCancelThread(&info->m_ReadThread);
    info->m_bReadThreadCreated = false;
  }
  // The thread object and its stack are part of the record, so they must be out of use before
  // another stream takes it.
  AudioWaitUntil([&] { return OSIsThreadTerminated(&info->m_ReadThread) != FALSE; });
  // A header read's callback may still be due after its transfer ended: the record is given
  // back only once the drive has let go of it, or that callback would act on the next stream.
  DVDCancel(&info->m_fileInfo.cb);
  ReturnRecord(info);
}

void CStream::Pause(int handle) {
  SStreamInfo* info = Record(handle);
  const BOOL level = OSDisableInterrupts();
  if (!info->m_bPaused && info->m_StreamState != STREAM_STATE_ENDED) {
    info->m_bPaused = true;
    // The voice is stopped but kept, so Resume continues from the same position. A stream still
    // filling has no voice, and just the flag is set.
    if (info->m_pAxVoice != nullptr) {
      MIXSetInput(info->m_pAxVoice, MIX_SILENCE);
      AXSetVoiceState(info->m_pAxVoice, AX_PB_STATE_STOP);
    }
  }
  OSRestoreInterrupts(level);
}

void CStream::Resume(int handle) {
  SStreamInfo* info = Record(handle);
  const BOOL level = OSDisableInterrupts();
  if (info->m_bPaused) {
    info->m_bPaused = false;
    if (info->m_pAxVoice != nullptr) {
      MIXSetInput(info->m_pAxVoice, CalculateVolumeDecibels(info->m_volume));
      AXSetVoiceState(info->m_pAxVoice, AX_PB_STATE_RUN);
    }
  }
  OSRestoreInterrupts(level);
}

bool CStream::IsPaused(int handle) { return Record(handle)->m_bPaused; }

void CStream::SetVolume(int handle, float volume) {
  SStreamInfo* info = Record(handle);
  const BOOL level = OSDisableInterrupts();
  // Stored as well as applied, so that Activate uses it for a stream without a voice yet and for
  // later links.
  info->m_volume = volume;
  if (info->m_pAxVoice != nullptr) {
    MIXSetInput(info->m_pAxVoice, CalculateVolumeDecibels(volume));
  }
  OSRestoreInterrupts(level);
}

void CStream::Update() {
  // UpdateRecord changes states but does not move records between lists, so m_pNext still leads
  // along the used list afterwards.
  for (SStreamInfo* info = g_UsedStreamInfoList.m_Begin; info != nullptr; info = info->m_pNext) {
    UpdateRecord(info);
  }
}

SStreamInfo* CStream::FindStreamByVoice(AXVPB* voice) {
  const BOOL level = OSDisableInterrupts();
  SStreamInfo* found = nullptr;
  for (SStreamInfo* info = g_UsedStreamInfoList.m_Begin; info != nullptr; info = info->m_pNext) {
    if (info->m_pAxVoice == voice) {
      found = info;
    }
  }
  OSRestoreInterrupts(level);
  return found;
}
