// PNG files written with libpng, for the image tool and the tests: every kind the game's
// loader reads (grey, grey with alpha, RGB, RGBA, palette with and without tRNS; 8 and 16
// bits, 1 to 4 bits for palettes).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Console/Types.h"

struct SPngPicture {
  // PNG's own colour type codes.
  enum { GREY = 0, RGB = 2, PALETTE = 3, GREY_ALPHA = 4, RGBA = 6 };

  u32 width = 0;
  u32 height = 0;
  int colorType = RGBA;
  int depth = 8;
  std::vector<u8> samples;  // rows back to back, packed as PNG stores them
  std::vector<std::array<u8, 3>> palette;
  std::vector<u8> alpha;  // tRNS entries of a palette picture; none when empty
};

std::vector<u8> gEncodePng(const SPngPicture& picture);
// False when the file cannot be written.
bool gWritePngFile(const std::string& path, const SPngPicture& picture);
