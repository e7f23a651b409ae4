// The pictures the image tool starts from, as RGBA texels: a PNG file, or one of its own
// patterns by name:
//   checker   magenta and black squares of a quarter of the smaller side (the placeholder)
//   gradient  red across, green down, blue half
//   disc      a coloured disc on a transparent ground, with a half-transparent rim
//   bands     eight vertical bands of the eight primary and secondary colours and grey
//   puffs     a 2 x 2 grid of soft grey puffs of four sizes on a transparent ground (smoke)
//   chip-RRGGBB  a chip's face of that colour with a notched white rim and inlay
// and the reductions to a palette and to grey.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Console/Types.h"

struct SRgbaPicture {
  u32 width = 0;
  u32 height = 0;
  std::vector<u8> rgba;  // rows top to bottom
};

// False, with the reason, for an unknown pattern or a PNG that cannot be read.
bool gMakePattern(const std::string& name, u32 width, u32 height, SRgbaPicture& out, std::string& error);
bool gReadPngFile(const std::string& path, SRgbaPicture& out, std::string& error);
// The same picture with its colours multiplied by tint (red, green, blue, 0 to 255).
SRgbaPicture gTinted(const SRgbaPicture& picture, const std::array<u8, 3>& tint);

// At most entries colours: every colour when there are few enough, else the means of a median
// cut; every texel takes the nearest.
struct SPalettePicture {
  std::vector<u8> indices;
  std::vector<std::array<u8, 4>> palette;
};
SPalettePicture gReduceToPalette(const SRgbaPicture& picture, u32 entries);
