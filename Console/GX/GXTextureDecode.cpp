/*
 * Turns tiled texel memory into linear RGBA8 rows and computes how many bytes that memory takes.
 * GXDecodeTexLevel chooses a per-texel conversion by format and hands it to ForEachTexel, which
 * walks the tiles; CMPR has its own walk because its colours are shared by 4x4 blocks.
 * Colour-index formats go through DecodeIndex to a palette entry. The size functions use the same
 * tile shapes and the same rounding up as the walk, so a caller can step from one mipmap level to
 * the next by GXTexLevelSize.
 */
#include "Console/GX/GXTextureDecode.h"

#include <cstring>

#include "Console/GX/GXEnum.h"
#include "Console/GX/GXStruct.h"

namespace {
// Copying the bytes avoids an aligned 16-bit access, so p may have any alignment.
u16 Load16(const u8* p) {
  u16 v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

// The expanders repeat the value's bits to fill eight, so 0 stays 0 and the largest value becomes
// 255. Here 5 (binary 101) becomes 10110110, or 182.
u8 Expand3(u32 v) { return static_cast<u8>(v << 5 | v << 2 | v >> 1); }
// Multiplying by 17 repeats the four bits: 10 becomes 170 (0xAA).
u8 Expand4(u32 v) { return static_cast<u8>(v * 17); }
u8 Expand5(u32 v) { return static_cast<u8>(v << 3 | v >> 2); }
u8 Expand6(u32 v) { return static_cast<u8>(v << 2 | v >> 4); }

void Set(u8* out, u8 r, u8 g, u8 b, u8 a) {
  out[0] = r;
  out[1] = g;
  out[2] = b;
  out[3] = a;
}

void DecodeRGB565(u16 v, u8* out) { Set(out, Expand5(v >> 11 & 31), Expand6(v >> 5 & 63), Expand5(v & 31), 255); }

// The top bit picks the layout: set means opaque with 5 bits per colour, clear means 3 bits of
// alpha and 4 per colour. 0x3F00 has alpha 3 and red 15, which gives red 255 with alpha 109.
void DecodeRGB5A3(u16 v, u8* out) {
  if (v & 0x8000) {
    Set(out, Expand5(v >> 10 & 31), Expand5(v >> 5 & 31), Expand5(v & 31), 255);
  } else {
    Set(out, Expand4(v >> 8 & 15), Expand4(v >> 4 & 15), Expand4(v & 15), Expand3(v >> 12 & 7));
  }
}

void DecodeIA8(u16 v, u8* out) {
  const u8 i = static_cast<u8>(v);
  Set(out, i, i, i, static_cast<u8>(v >> 8));
}

// The bound check matters because a C14X2 index can reach 16383 whatever the palette's length. A
// missing palette gives the same transparent black as an index past the end.
void DecodeIndex(const GXTlutData* tlut, u32 index, u8* out) {
  if (tlut == nullptr || index >= tlut->entries) {
    Set(out, 0, 0, 0, 0);
    return;
  }
  GXDecodeTlutEntry(tlut->format, tlut->colors[index], out);
}

// Calls texel(x, y, tileData, indexInTile) for every texel inside the image, tile by tile.
template <class Texel>
void ForEachTexel(const u8* data, u32 width, u32 height, const GXTileShape& tile, Texel texel) {
  // Rounds up to whole tiles: a width of 10 with 8-wide tiles needs (10 + 7) / 8 = 2.
  const u32 tilesX = (width + tile.width - 1) / tile.width;
  const u32 tilesY = (height + tile.height - 1) / tile.height;
  for (u32 ty = 0; ty < tilesY; ++ty) {
    for (u32 tx = 0; tx < tilesX; ++tx, data += tile.bytes) {
      for (u32 y = 0; y < tile.height; ++y) {
        const u32 py = ty * tile.height + y;
        if (py >= height) {
          // Leaving the tile early is fine because data moves on by a whole tile in the loop
          // header, not texel by texel.
          break;
        }
        for (u32 x = 0; x < tile.width; ++x) {
          const u32 px = tx * tile.width + x;
          if (px < width) {
            texel(px, py, data, y * tile.width + x);
          }
        }
      }
    }
  }
}

void DecodeCmpr(const u8* data, u32 width, u32 height, u8* rgba) {
  const u32 tilesX = (width + 7) / 8;
  const u32 tilesY = (height + 7) / 8;
  for (u32 ty = 0; ty < tilesY; ++ty) {
    for (u32 tx = 0; tx < tilesX; ++tx) {
      for (u32 block = 0; block < 4; ++block, data += 8) {
        // Bit 0 of block selects the right half and bit 1 the lower half. Block 3 of the second
        // tile in the top row starts at x = 8 + 4 = 12, y = 4.
        const u32 bx = tx * 8 + (block & 1) * 4;
        const u32 by = ty * 8 + (block >> 1) * 4;
        const u16 c0 = Load16(data);
        const u16 c1 = Load16(data + 2);
        u8 colors[4][4];
        DecodeRGB565(c0, colors[0]);
        DecodeRGB565(c1, colors[1]);
        for (int ch = 0; ch < 3; ++ch) {
          const u32 a = colors[0][ch];
          const u32 b = colors[1][ch];
          // The raw 16-bit values are compared, not the expanded colours, and equal values take
          // the three-colour form. With channels 255 and 0 the four-colour form gives 1275 >> 3 =
          // 159 and 765 >> 3 = 95.
          if (c0 > c1) {
            colors[2][ch] = static_cast<u8>((a * 5 + b * 3) >> 3);
            colors[3][ch] = static_cast<u8>((a * 3 + b * 5) >> 3);
          } else {
            colors[2][ch] = colors[3][ch] = static_cast<u8>((a + b) >> 1);
          }
        }
        colors[2][3] = 255;
        // The transparent fourth colour still carries the average of the first two in its colour
        // channels.
        colors[3][3] = c0 > c1 ? 255 : 0;
        for (u32 y = 0; y < 4; ++y) {
          const u8 row = data[4 + y];
          for (u32 x = 0; x < 4; ++x) {
            const u32 px = bx + x;
            const u32 py = by + y;
            // Blocks can hang over the right or bottom edge, and a write there would land in
            // another row or past the buffer.
            if (px < width && py < height) {
              // The leftmost texel uses the top two bits: a row byte of 0x1B selects colours 0, 1,
              // 2, 3 from left to right.
              std::memcpy(rgba + (static_cast<size_t>(py) * width + px) * 4, colors[row >> (6 - 2 * x) & 3], 4);
            }
          }
        }
      }
    }
  }
}
}  // namespace

// An unlisted format also gets the 4x4, 32-byte shape, so sizes can be computed for it even though
// GXDecodeTexLevel only clears its output.
GXTileShape GXTexTileShape(u32 format) {
  switch (format) {
    case GX_TF_I4:
    case GX_TF_C4:
    case GX_TF_CMPR:
      return {8, 8, 32};
    case GX_TF_I8:
    case GX_TF_IA4:
    case GX_TF_C8:
    case GX_TF_Z8:
      return {8, 4, 32};
    case GX_TF_RGBA8:
    case GX_TF_Z24X8:
      return {4, 4, 64};
    default:  // IA8, RGB565, RGB5A3, C14X2, Z16
      return {4, 4, 32};
  }
}

// Colour-index formats return false here; GXIsColorIndexFormat answers for them.
bool GXIsTextureFormat(u32 format) {
  switch (format) {
    case GX_TF_I4:
    case GX_TF_I8:
    case GX_TF_IA4:
    case GX_TF_IA8:
    case GX_TF_RGB565:
    case GX_TF_RGB5A3:
    case GX_TF_RGBA8:
    case GX_TF_CMPR:
    case GX_TF_Z8:
    case GX_TF_Z16:
    case GX_TF_Z24X8:
      return true;
    default:
      return false;
  }
}

bool GXIsColorIndexFormat(u32 format) { return format == GX_TF_C4 || format == GX_TF_C8 || format == GX_TF_C14X2; }

// Partial tiles count in full: 10x10 RGBA8 takes 3 * 3 tiles of 64 bytes, 576 in all.
u32 GXTexLevelSize(u32 format, u32 width, u32 height) {
  const GXTileShape tile = GXTexTileShape(format);
  return ((width + tile.width - 1) / tile.width) * ((height + tile.height - 1) / tile.height) * tile.bytes;
}

// Small levels still cost a whole tile, so 8x8 CMPR with 4 levels takes 4 * 32 = 128 bytes.
u32 GXTexSize(u32 format, u32 width, u32 height, u32 levels) {
  u32 size = 0;
  for (u32 level = 0; level < levels; ++level) {
    size += GXTexLevelSize(format, width, height);
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
  }
  return size;
}

void GXDecodeTlutEntry(u32 format, u16 entry, u8* rgba) {
  switch (format) {
    case GX_TL_IA8:
      DecodeIA8(entry, rgba);
      break;
    case GX_TL_RGB565:
      DecodeRGB565(entry, rgba);
      break;
    // RGB5A3 serves for whatever format is neither IA8 nor RGB565.
    default:
      DecodeRGB5A3(entry, rgba);
      break;
  }
}

void GXDecodeTexLevel(u32 format, const u8* data, u32 width, u32 height, const GXTlutData* tlut, u8* rgba) {
  if (format == GX_TF_CMPR) {
    DecodeCmpr(data, width, height, rgba);
    return;
  }
  const GXTileShape tile = GXTexTileShape(format);
  // Output rows are exactly width texels long, with no padding between them.
  auto out = [&](u32 x, u32 y) { return rgba + (static_cast<size_t>(y) * width + x) * 4; };
  switch (format) {
    case GX_TF_I4:
      ForEachTexel(data, width, height, tile, [&](u32 x, u32 y, const u8* t, u32 i) {
        // Even texels sit in the high four bits and odd ones in the low four. The intensity is
        // written to alpha as well.
        const u8 v = Expand4(t[i / 2] >> (i & 1 ? 0 : 4) & 15);
        Set(out(x, y), v, v, v, v);
      });
      break;
    case GX_TF_I8:
    case GX_TF_Z8:
      ForEachTexel(data, width, height, tile, [&](u32 x, u32 y, const u8* t, u32 i) {
        Set(out(x, y), t[i], t[i], t[i], t[i]);
      });
      break;
    case GX_TF_IA4:
      ForEachTexel(data, width, height, tile, [&](u32 x, u32 y, const u8* t, u32 i) {
        const u8 v = Expand4(t[i] & 15);
        Set(out(x, y), v, v, v, Expand4(t[i] >> 4));
      });
      break;
    case GX_TF_IA8:
    case GX_TF_Z16:
      ForEachTexel(data, width, height, tile,
                   [&](u32 x, u32 y, const u8* t, u32 i) { DecodeIA8(Load16(t + 2 * i), out(x, y)); });
      break;
    case GX_TF_RGB565:
      ForEachTexel(data, width, height, tile,
                   [&](u32 x, u32 y, const u8* t, u32 i) { DecodeRGB565(Load16(t + 2 * i), out(x, y)); });
      break;
    case GX_TF_RGB5A3:
      ForEachTexel(data, width, height, tile,
                   [&](u32 x, u32 y, const u8* t, u32 i) { DecodeRGB5A3(Load16(t + 2 * i), out(x, y)); });
      break;
    case GX_TF_RGBA8:
    case GX_TF_Z24X8:
      ForEachTexel(data, width, height, tile, [&](u32 x, u32 y, const u8* t, u32 i) {
        // Texel 5 takes alpha and red from bytes 10 and 11, green and blue from bytes 42 and 43.
        Set(out(x, y), t[2 * i + 1], t[32 + 2 * i], t[32 + 2 * i + 1], t[2 * i]);
      });
      break;
    case GX_TF_C4:
      ForEachTexel(data, width, height, tile, [&](u32 x, u32 y, const u8* t, u32 i) {
        DecodeIndex(tlut, t[i / 2] >> (i & 1 ? 0 : 4) & 15, out(x, y));
      });
      break;
    case GX_TF_C8:
      ForEachTexel(data, width, height, tile,
                   [&](u32 x, u32 y, const u8* t, u32 i) { DecodeIndex(tlut, t[i], out(x, y)); });
      break;
    case GX_TF_C14X2:
      ForEachTexel(data, width, height, tile, [&](u32 x, u32 y, const u8* t, u32 i) {
        // The index is the low 14 bits; the top two are dropped, so 0xC005 reads entry 5.
        DecodeIndex(tlut, Load16(t + 2 * i) & 0x3FFF, out(x, y));
      });
      break;
    default:
      // Upload in the texture cache passes uninitialised memory, so an unknown format has to clear
      // it rather than leave it.
      std::memset(rgba, 0, static_cast<size_t>(width) * height * 4);
      break;
  }
}
