// The movie file's records (numbers big-endian on the disc) and their checks: the header, the
// component list with a video and an audio description, and one frame's component data.
#pragma once

#include "Console/Types.h"

struct THPHeader {
  char magic[4];  // "THP" and a zero byte
  u32 version;    // 0x11000
  u32 bufSize;    // the largest frame
  u32 audioMaxSamples;
  f32 frameRate;
  u32 numFrames;
  u32 firstFrameSize;
  u32 movieDataSize;
  u32 compInfoDataOffsets;
  u32 offsetDataOffsets;  // 0: no frame offset table
  u32 movieDataOffsets;
  u32 finalFrameDataOffsets;
};

enum { THP_VIDEO_COMP = 0, THP_AUDIO_COMP = 1, THP_NO_COMP = 0xFF, THP_MAX_COMPONENTS = 16 };

struct THPFrameCompInfo {
  u32 numComponents;
  u8 frameComp[THP_MAX_COMPONENTS];
};

struct THPVideoInfo {
  u32 xSize;
  u32 ySize;
  u32 videoType;
};

struct THPAudioInfo {
  u32 sndChannels;
  u32 sndFrequency;
  u32 sndNumSamples;
  u32 sndNumTracks;
};

const u32 kTHPVersion = 0x11000;
const u32 kTHPHeaderBytes = 48;
const u32 kTHPCompInfoBytes = 20;
const u32 kTHPVideoInfoBytes = 12;
const u32 kTHPAudioInfoBytes = 16;
// Bounds of what the player takes from a disc.
const u32 kTHPMaxPictureSide = 1024;
const u32 kTHPMaxBufSize = 4u << 20;
const u32 kTHPMaxChannels = 2;
const u32 kTHPMaxAudioSamples = 1u << 16;  // per channel in one frame
const u32 kTHPMaxTracks = 16;

u32 THPReadWord(const u8* p);

// The 48 bytes as a header; false for a wrong magic or version, a frame size beyond
// kTHPMaxBufSize (or none), more than kTHPMaxAudioSamples samples a frame, a first frame larger than bufSize, or offsets outside fileLength.
bool THPReadHeader(const u8* bytes, u32 fileLength, THPHeader& header);
// The component list; false for more than 16 components or none.
bool THPReadCompInfo(const u8* bytes, THPFrameCompInfo& info);
// False for a picture larger than 1024 on a side, or of no size, or not whole 16 x 16 blocks.
bool THPReadVideoInfo(const u8* bytes, THPVideoInfo& info);
// False for other than 1 or 2 channels, no tracks or more than 16, or no samples.
bool THPReadAudioInfo(const u8* bytes, THPAudioInfo& info);

// One frame's parts: the next frame's size and each component's data.
struct THPFrame {
  u32 nextFrameSize;
  const u8* data[THP_MAX_COMPONENTS];
  u32 size[THP_MAX_COMPONENTS];
};
// False when the frame's header or its components do not fit its size bytes, or the next
// frame's size exceeds bufSize.
bool THPParseFrame(const u8* frame, u32 size, const THPFrameCompInfo& comps, u32 bufSize, THPFrame& out);
