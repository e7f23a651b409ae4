// The processor's texel and palette layouts, decoded into RGBA8 (four bytes per texel: red,
// green, blue, alpha; rows top to bottom).
//
// Layouts: texels lie in tiles of 32 bytes (64 for RGBA8 and Z24X8), tiles left to right
// and then top to bottom; texels of a partial tile beyond the edge are ignored.
//   I4, C4: 8x8 tiles, two texels per byte, the left one in the high four bits.
//   I8, IA4, C8, Z8: 8x4 tiles, one byte per texel (IA4: alpha in the high four bits).
//   IA8, RGB565, RGB5A3, C14X2, Z16: 4x4 tiles of 16-bit units (IA8: alpha in the high byte).
//   RGBA8, Z24X8: 4x4 tiles, 32 bytes of alpha-red pairs, then 32 of green-blue pairs.
//   CMPR: 8x8 tiles of four 4x4 blocks (top left, top right, bottom left, bottom right),
//     each two 16-bit RGB565 colours, then one byte per row with the first texel's 2-bit
//     index in the top bits; the first colour above the second gives four colours (the
//     middle two at 5/8 and 3/8), otherwise three and a transparent fourth.
// 16-bit units (texels, palette entries, CMPR colours) are read in the host's byte order.
#pragma once

#include "Console/Types.h"

// Texels per tile and bytes per tile of a texture format (GXTexFmt or GXCITexFmt).
struct GXTileShape {
  u32 width, height, bytes;
};
GXTileShape GXTexTileShape(u32 format);

bool GXIsTextureFormat(u32 format);
bool GXIsColorIndexFormat(u32 format);

// Bytes of one level, and of levels levels from width x height down.
u32 GXTexLevelSize(u32 format, u32 width, u32 height);
u32 GXTexSize(u32 format, u32 width, u32 height, u32 levels);

// A palette as GXLoadTlut left it: entries in the layout of format (GXTlutFmt).
struct GXTlutData {
  u32 format;
  u32 entries;
  const u16* colors;
};

// Decodes one level. rgba has room for width x height texels; tlut is needed for
// colour-index formats, and an index beyond its entries reads as transparent black.
void GXDecodeTexLevel(u32 format, const u8* data, u32 width, u32 height, const GXTlutData* tlut, u8* rgba);

// One palette entry as RGBA8.
void GXDecodeTlutEntry(u32 format, u16 entry, u8* rgba);
