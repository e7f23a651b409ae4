// The movie player: one movie at a time, opened from the disc and checked, its work buffer
// sized up front, its frames read and decoded. The stream refill is run once per audio frame.
#pragma once

#include "Console/DVD/DVD.h"
#include "Console/Types.h"
#include "Movie/THPFile.h"

// Player states.
enum { THP_STATE_STOP = 0, THP_STATE_PREPARE = 1, THP_STATE_PLAY = 2, THP_STATE_PLAYED = 3, THP_STATE_PAUSE = 4,
       THP_STATE_ERROR = 5 };

struct THPPlayer {
  DVDFileInfo fileInfo;
  THPHeader header;
  THPFrameCompInfo compInfo;
  THPVideoInfo videoInfo;
  THPAudioInfo audioInfo;
  s32 open;
  u8 state;
  u8 internalState;
  u8 audioExist;
  s32 videoComponent;  // index of the video component in each frame, -1 for none
  s32 audioComponent;  // index of the audio component, -1 for none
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
BOOL THPPlayerGetVideoInfo(THPVideoInfo* info);
BOOL THPPlayerGetAudioInfo(THPAudioInfo* info);
s32 THPPlayerGetState();

// Reads size bytes at offset of the open movie into buffer (32-byte aligned, room for size
// rounded up to 32; size may not exceed bufSize so rounded): false when it is not all there.
BOOL THPPlayerReadFrame(u32 offset, u32 size, u8* buffer);
// Decodes one read frame of the open movie: its picture into the planes and, with sound, the
// chosen track's block into pairs (at most audioMaxSamples; *pairs its count). False for a
// frame that does not parse or a picture that does not decode.
BOOL THPPlayerDecodeFrame(const u8* frame, u32 size, u8* y, u8* u, u8* v, s16* audio, u32 track, u32* pairs,
                          u32* nextFrameSize);

// The movie sound's refill, once per audio frame.
void THPPlayerStreamUpdate();
