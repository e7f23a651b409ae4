// DirectDraw Surface files of DXT1 blocks, plain or cube maps, with our own block encoder:
// each 4 x 4 block takes the two extreme colours of its texels along their widest channel
// and the nearest of the four colours between them for every texel.
#pragma once

#include <vector>

#include "Console/Types.h"

// One DXT1 block (8 bytes, little-endian) of 16 RGBA texels (rows of four).
void gEncodeDxt1Block(const u8* rgba16, u8* block);
// A DDS file of faces (1, or 6 for a cube map in the order +X, -X, +Y, -Y, +Z, -Z), each
// width x height RGBA texels, with levels further levels (box filter).
std::vector<u8> gEncodeDxt1Dds(u32 width, u32 height, const std::vector<std::vector<u8>>& faces, u32 levels);
