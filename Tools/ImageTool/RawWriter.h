// The engine's raw images (see Engine2/Code/Assets/Image.h for the extensions): optional
// level count, width, height, the levels, and for 4 and 8 bits 256 RGBA palette entries.
// Further levels are made by a box filter (colour) or by taking every other texel (indices).
#pragma once

#include <array>
#include <vector>

#include "Console/Types.h"

struct SRawPicture {
  u32 width = 0;
  u32 height = 0;
  u32 bits = 32;            // 4, 8 (one index a byte), 24 or 32
  std::vector<u8> texels;   // level 0, rows top to bottom
  std::array<std::array<u8, 4>, 256> palette = {};
};

// Level l + 1 of a picture from level l (sides halved, at least 1).
std::vector<u8> gNextRawLevel(const std::vector<u8>& level, u32 width, u32 height, u32 bits);
// The file; levels further levels (only stored with bWithCount, else the count is 0).
std::vector<u8> gEncodeRaw(const SRawPicture& picture, u32 levels, bool bWithCount);
