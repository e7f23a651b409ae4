// The texel and palette conversions from a CImage's layouts into the graphics processor's
// (see Console/GX/GXTextureDecode.h for the tile layouts). Each writes whole tiles into dst,
// which has room for TiledSize bytes; texels of partial tiles beyond the edge become 0.
#pragma once

#include "Console/Types.h"

union RGBAColor;

// Bytes of level 0 of a texture format (GXTexFmt or GXCITexFmt) in whole tiles.
u32 gHWTiledSize(u32 format, u32 width, u32 height);

// One index byte per texel (rows top to bottom) into C8 (8 x 4 tiles) or C4 (8 x 8 tiles,
// two texels a byte, the left one high; indices are cut to four bits).
void gHWTileC8(const u8* indices, u32 width, u32 height, u8* dst);
void gHWTileC4(const u8* indices, u32 width, u32 height, u8* dst);
// Red, green, blue (and alpha, else 255) per texel into RGBA8 tiles (4 x 4 texels: 16
// alpha-red pairs, then 16 green-blue pairs). Returns whether some alpha is below 255.
bool gHWTileRGBA8(const u8* texels, u32 bytesPerTexel, u32 width, u32 height, u8* dst);
// DXT1 blocks (16-bit units in the machine's order, blocks in rows) into CMPR tiles of 2 x 2
// blocks; blocks beyond the image are zero. Each index byte gets its four 2-bit indices in
// reverse order (first texel in the top bits).
void gHWTileCmpr(const u8* blocks, u32 width, u32 height, u8* dst);
u8 gHWCmprIndexByte(u8 dxtIndexByte);

// The palette's 16-bit entries: RGB565 for a palette without alpha; else RGB5A3 (IA8 with
// alpha x 256 + red when every entry is grey) and, with alpha, the alpha palette (IA8,
// alpha x 256). The result's format is a GXTlutFmt.
struct SHWPalette {
  u32 m_Format;
  bool m_bHasAlpha;
};
SHWPalette gHWConvertPalette(const RGBAColor* palette, bool withAlpha, u32 entries, u16* colour, u16* alpha);
u16 gHWRGB5A3(u8 r, u8 g, u8 b, u8 a);
