/*
 * Turns a movie file's big-endian bytes into records and tells whether their values lie within the
 * player's bounds. Nothing here reads the disc: callers pass bytes already in memory, at least as
 * many as the record takes. The records are filled before they are checked, so after a false
 * result their contents must not be used.
 */
#include "Movie/THPFile.h"

#include <cstring>

// The bytes 00 01 10 00 give 0x11000, whatever the processor's byte order.
u32 THPReadWord(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | u32(p[3]); }

bool THPReadHeader(const u8* b, u32 fileLength, THPHeader& h) {
  std::memcpy(h.magic, b, 4);
  // In file order from byte 4; the null slot is the frame rate at byte 16, read apart below.
  u32* words[] = {&h.version,       &h.bufSize,        &h.audioMaxSamples,     nullptr,
                  &h.numFrames,     &h.firstFrameSize, &h.movieDataSize,       &h.compInfoDataOffsets,
                  &h.offsetDataOffsets, &h.movieDataOffsets, &h.finalFrameDataOffsets};
  for (u32 i = 0; i < sizeof(words) / sizeof(words[0]); ++i) {
    if (words[i] != nullptr) {
      *words[i] = THPReadWord(b + 4 + 4 * i);
    }
  }
  const u32 rate = THPReadWord(b + 16);
  // The word is the float's bit pattern, so it is copied and not converted as a number.
  std::memcpy(&h.frameRate, &rate, 4);
  // Summed in 64 bits, so a large offset cannot wrap round to a small one and pass.
  const auto inside = [fileLength](u64 offset, u64 bytes) { return offset + bytes <= fileLength; };
  return std::memcmp(h.magic, "THP\0", 4) == 0 && h.version == kTHPVersion && h.bufSize != 0 &&
         h.bufSize <= kTHPMaxBufSize && h.audioMaxSamples <= kTHPMaxAudioSamples && h.numFrames != 0 && h.firstFrameSize != 0 && h.firstFrameSize <= h.bufSize &&
         h.frameRate > 0.0f && h.frameRate < 1000.0f && inside(h.compInfoDataOffsets, kTHPCompInfoBytes) &&
         inside(h.movieDataOffsets, h.firstFrameSize) &&
         (h.offsetDataOffsets == 0 || inside(h.offsetDataOffsets, 4ull * h.numFrames));
}

bool THPReadCompInfo(const u8* b, THPFrameCompInfo& info) {
  info.numComponents = THPReadWord(b);
  // Copies all 16 entries; only the first numComponents mean anything.
  std::memcpy(info.frameComp, b + 4, THP_MAX_COMPONENTS);
  return info.numComponents != 0 && info.numComponents <= THP_MAX_COMPONENTS;
}

bool THPReadVideoInfo(const u8* b, THPVideoInfo& info) {
  info.xSize = THPReadWord(b);
  info.ySize = THPReadWord(b + 4);
  info.videoType = THPReadWord(b + 8);
  return info.xSize != 0 && info.ySize != 0 && info.xSize <= kTHPMaxPictureSide && info.ySize <= kTHPMaxPictureSide &&
         info.xSize % 16 == 0 && info.ySize % 16 == 0;
}

bool THPReadAudioInfo(const u8* b, THPAudioInfo& info) {
  info.sndChannels = THPReadWord(b);
  info.sndFrequency = THPReadWord(b + 4);
  info.sndNumSamples = THPReadWord(b + 8);
  info.sndNumTracks = THPReadWord(b + 12);
  return (info.sndChannels == 1 || info.sndChannels == kTHPMaxChannels) && info.sndFrequency >= 8000 &&
         info.sndFrequency <= 96000 && info.sndNumTracks != 0 && info.sndNumTracks <= kTHPMaxTracks;
}

// After the next frame's size and a word not read here come the component sizes, then their data
// end to end. Two components of 50 and 30 bytes lie at 16 and 66 and need a size of at least 96.
// The data pointers point into frame and last only as long as it does.
bool THPParseFrame(const u8* frame, u32 size, const THPFrameCompInfo& comps, u32 bufSize, THPFrame& out) {
  const u64 head = 8ull + 4ull * comps.numComponents;
  if (comps.numComponents > THP_MAX_COMPONENTS || head > size) {
    return false;
  }
  out.nextFrameSize = THPReadWord(frame);
  if (out.nextFrameSize > bufSize) {
    return false;
  }
  u64 at = head;
  for (u32 i = 0; i < comps.numComponents; ++i) {
    out.size[i] = THPReadWord(frame + 8 + 4 * i);
    if (at + out.size[i] > size) {
      return false;
    }
    out.data[i] = frame + at;
    at += out.size[i];
  }
  return true;
}
