// The movie player: one movie at a time, opened from the disc and checked, its work buffer
// sized up front and laid out once. A read thread, an audio-decode thread (with sound) and a
// video-decode thread pass the frames on through bounded message queues; the play control
// runs after each retrace and picks the picture shown; the sound plays through the stream
// (THPAudioStream.h), refilled once per audio frame.
#pragma once

#include <atomic>

#include "Console/DVD/DVD.h"
#include "Console/GX/GXStruct.h"
#include "Console/Types.h"
#include "Movie/THPFile.h"

// Player states.
enum { THP_STATE_STOP = 0, THP_STATE_PREPARE = 1, THP_STATE_PLAY = 2, THP_STATE_PLAYED = 3, THP_STATE_PAUSE = 4,
       THP_STATE_ERROR = 5 };

enum { THP_READ_BUFFERS = 10, THP_TEXTURE_SETS = 3, THP_AUDIO_BUFFERS = 6 };

struct THPReadBuffer {
  u8* ptr;
  u32 size;  // the frame's bytes
  s32 frameNumber;  // read index since the movie was prepared, counting on across loops
  s32 isValid;
};

struct THPTextureSet {
  u8* ytexture;
  u8* utexture;
  u8* vtexture;
  s32 frameNumber;
};

// Interleaved 16-bit pairs, the right channel's value first.
struct THPAudioBuffer {
  s16* buffer;
  s16* curPtr;
  u32 validSample;  // pairs left
};

// The player record. state, internalState, the frame clock, curAudioNumber, dispTextureSet
// and playAudioBuffer are shared with the retrace and the audio frame and are touched with
// interrupts disabled; the errors and curVideoNumber are read by the threads.
struct THPPlayer {
  DVDFileInfo fileInfo;
  THPHeader header;
  THPFrameCompInfo compInfo;
  THPVideoInfo videoInfo;
  THPAudioInfo audioInfo;
  u8* thpWork;
  s32 open;
  u8 state;
  u8 internalState;
  u8 playFlag;  // bit 0: loop
  u8 audioExist;
  std::atomic<s32> dvdError;
  std::atomic<s32> videoError;
  s32 videoComponent;  // index of the video component in each frame, -1 for none
  s32 audioComponent;  // index of the audio component, -1 for none
  s32 initOffset;
  s32 initReadSize;
  s32 initReadFrame;
  s64 retraceCount;
  s32 prevCount;
  s32 curCount;
  s32 videoDecodeCount;
  s32 curAudioTrack;
  std::atomic<s32> curVideoNumber;
  s32 curAudioNumber;
  THPTextureSet* dispTextureSet;
  THPAudioBuffer* playAudioBuffer;
  THPReadBuffer readBuffer[THP_READ_BUFFERS];
  THPTextureSet textureSet[THP_TEXTURE_SETS];
  THPAudioBuffer audioBuffer[THP_AUDIO_BUFFERS];
};

extern THPPlayer ActivePlayer;

BOOL THPPlayerInit();
void THPPlayerQuit();
// False for an uninitialised player, a movie already open, a file that cannot be opened or
// read, or records out of range (pictures up to 1024 on a side, frames up to 4 MB, offsets
// inside the file, components only video and audio, at most one of each, a video component).
BOOL THPPlayerOpen(const char* path, BOOL onMemory);
BOOL THPPlayerClose();
// The work buffer's size for the open movie, 0 without one.
u32 THPPlayerCalcNeedMemory();
// Lays the buffer (32-byte aligned, THPPlayerCalcNeedMemory bytes) out; only while a movie is
// open and stopped.
void THPPlayerSetBuffer(u8* buffer);
BOOL THPPlayerGetVideoInfo(THPVideoInfo* info);
BOOL THPPlayerGetAudioInfo(THPAudioInfo* info);
s32 THPPlayerGetState();

// Starts the threads from frame startFrame (looping with bit 0 of playFlag, sound track
// audioTrack at the mixer level volume) and waits for the first picture and sound: false for
// no stopped movie, a frame or track out of range, or a first frame that fails.
BOOL THPPlayerPrepare(s32 startFrame, s32 playFlag, s32 audioTrack, s32 volume);
BOOL THPPlayerPlay();
BOOL THPPlayerPause();
// Ends the threads and the sound; the movie stays open.
void THPPlayerStop();
// Draws the shown picture into (x, y, w, h): its frame number, -1 for none.
s32 THPPlayerDrawCurrentFrame(const GXRenderModeObj* rmode, u32 x, u32 y, u32 width, u32 height);
// Waits for the drawing to end, then gives the pictures taken off the screen back.
void THPPlayerDrawDone();

// Reads size bytes at offset of the open movie into buffer (32-byte aligned, room for size
// rounded up to 32; size may not exceed bufSize so rounded): false when it is not all there.
BOOL THPPlayerReadFrame(u32 offset, u32 size, u8* buffer);
// Decodes one read frame of the open movie: its picture into the planes and, with sound, the
// chosen track's block into pairs (at most audioMaxSamples; *pairs its count). False for a
// frame that does not parse or a picture that does not decode.
BOOL THPPlayerDecodeFrame(const u8* frame, u32 size, u8* y, u8* u, u8* v, s16* audio, u32 track, u32* pairs,
                          u32* nextFrameSize);
// The parts of one: the chosen track's sound (false for a frame that does not parse or a
// track out of range), and the picture (false for a frame or picture that does not decode).
BOOL THPPlayerDecodeAudio(const u8* frame, u32 size, s16* audio, u32 track, u32* pairs);
BOOL THPPlayerDecodeVideo(const u8* frame, u32 size, u8* y, u8* u, u8* v);
// The next frame's size, the frame's first word.
u32 THPPlayerNextFrameSize(const u8* frame);
