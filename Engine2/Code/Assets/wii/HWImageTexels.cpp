/*
 * Rearranges row-ordered texels, DXT1 blocks and palettes into the processor's layouts. The
 * uncompressed tilers clear the whole-tile size of their output, then share one walk that computes
 * where a texel lands, so they differ only in how a texel is packed. The block tiler walks the
 * output instead and clears padding blocks as it meets them. Nothing is kept between calls.
 */
#include "Assets/wii/HWImageTexels.h"

#include <cstring>

#include "Assets/Image.h"
#include "Console/GX/GXEnum.h"
#include "Console/GX/GXTextureDecode.h"

namespace {
const u32 kDxtBlockBytes = 8;

// Calls fn(x, y, offset) for every texel of the image, offset being its place in the tiled
// output counted in texels of a tile of tw x th.
template <typename F>
void ForEachTiledTexel(u32 width, u32 height, u32 tw, u32 th, F fn) {
  // Rounded up so that a partial tile at the right edge still takes a full place. With width 10
  // and 8 x 4 tiles there are 2 across, and texel (9, 5) lands in tile 3 at 3 * 32 + 1 * 8 + 1 =
  // 105.
  const u32 tilesAcross = (width + tw - 1) / tw;
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) {
      const u32 tile = (y / th) * tilesAcross + x / tw;
      fn(x, y, tile * tw * th + (y % th) * tw + x % tw);
    }
  }
}
}  // namespace

u32 gHWTiledSize(u32 format, u32 width, u32 height) { return GXTexLevelSize(format, width, height); }

void gHWTileC8(const u8* indices, u32 width, u32 height, u8* dst) {
  std::memset(dst, 0, gHWTiledSize(GX_TF_C8, width, height));
  ForEachTiledTexel(width, height, 8, 4, [&](u32 x, u32 y, u32 at) { dst[at] = indices[y * width + x]; });
}

void gHWTileC4(const u8* indices, u32 width, u32 height, u8* dst) {
  // The clearing matters for more than the padding: the nibbles below are ORed into their bytes.
  std::memset(dst, 0, gHWTiledSize(GX_TF_C4, width, height));
  ForEachTiledTexel(width, height, 8, 8, [&](u32 x, u32 y, u32 at) {
    const u8 index = indices[y * width + x] & 0x0F;
    dst[at / 2] |= (at & 1) != 0 ? index : static_cast<u8>(index << 4);
  });
}

bool gHWTileRGBA8(const u8* texels, u32 bytesPerTexel, u32 width, u32 height, u8* dst) {
  std::memset(dst, 0, gHWTiledSize(GX_TF_RGBA8, width, height));
  bool translucent = false;
  ForEachTiledTexel(width, height, 4, 4, [&](u32 x, u32 y, u32 at) {
    const u8* t = texels + (static_cast<size_t>(y) * width + x) * bytesPerTexel;
    const u8 alpha = bytesPerTexel == 4 ? t[3] : 255;
    translucent = translucent || alpha != 255;
    // A tile is 64 bytes for 16 texels. Texel 5 of a tile puts alpha and red in bytes 10 and 11,
    // green and blue in bytes 42 and 43.
    u8* tile = dst + (at / 16) * 64;
    const u32 i = at % 16;
    tile[2 * i] = alpha;
    tile[2 * i + 1] = t[0];
    tile[32 + 2 * i] = t[1];
    tile[32 + 2 * i + 1] = t[2];
  });
  return translucent;
}

// Swaps the four 2-bit fields end for end: 0xE4 (3, 2, 1, 0) becomes 0x1B (0, 1, 2, 3).
u8 gHWCmprIndexByte(u8 b) {
  return static_cast<u8>((b & 3) << 6 | ((b >> 2) & 3) << 4 | ((b >> 4) & 3) << 2 | (b >> 6));
}

void gHWTileCmpr(const u8* blocks, u32 width, u32 height, u8* dst) {
  const u32 blocksAcross = width < 4 ? 1 : (width + 3) / 4;
  const u32 blocksDown = height < 4 ? 1 : (height + 3) / 4;
  const u32 tilesAcross = (width + 7) / 8;
  const u32 tilesDown = (height + 7) / 8;
  u8* out = dst;
  for (u32 ty = 0; ty < tilesDown; ++ty) {
    for (u32 tx = 0; tx < tilesAcross; ++tx) {
      for (u32 sub = 0; sub < 4; ++sub, out += kDxtBlockBytes) {
        const u32 row = 2 * ty + sub / 2;
        const u32 col = 2 * tx + sub % 2;
        // An odd block count leaves half a tile empty: width 12 gives 3 blocks but 2 tiles, so
        // column 3 has no source block to read.
        if (row >= blocksDown || col >= blocksAcross) {
          std::memset(out, 0, kDxtBlockBytes);
          continue;
        }
        const u8* block = blocks + (row * blocksAcross + col) * kDxtBlockBytes;
        u16 units[4];
        std::memcpy(units, block, sizeof units);
        std::memcpy(out, units, 4);  // the two colours stay in the machine's order
        // The index bytes in the file's order: the low byte of each unit first.
        const u8 fileOrder[4] = {static_cast<u8>(units[2] & 0xFF), static_cast<u8>(units[2] >> 8),
                                 static_cast<u8>(units[3] & 0xFF), static_cast<u8>(units[3] >> 8)};
        for (u32 i = 0; i < 4; ++i) {
          out[4 + i] = gHWCmprIndexByte(fileOrder[i]);
        }
      }
    }
  }
}

// The top bit selects the layout: set for 5 bits per colour and no alpha, clear for 3 bits of
// alpha and 4 per colour. Alpha below 0xE0 gives at most 6 in its field, so bit 15 stays clear.
// (255, 128, 0) becomes 0xFE00 at alpha 255 and 0x4F80 at alpha 128.
u16 gHWRGB5A3(u8 r, u8 g, u8 b, u8 a) {
  if (a >= 0xE0) {
    return static_cast<u16>(0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
  }
  return static_cast<u16>((a >> 5) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
}

SHWPalette gHWConvertPalette(const RGBAColor* palette, bool withAlpha, u32 entries, u16* colour, u16* alpha) {
  SHWPalette result = {GX_TL_RGB565, false};
  if (!withAlpha) {
    for (u32 i = 0; i < entries; ++i) {
      const RGBAColor& e = palette[i];
      colour[i] = static_cast<u16>((e.r & 0xF8) << 8 | (e.g & 0xFC) << 3 | e.b >> 3);
    }
    return result;
  }
  // The format depends on the whole palette, so this pass must finish before an entry is written.
  // A grey palette whose alphas are all 255 still becomes RGB5A3, and the alpha array is then left
  // untouched.
  bool grey = true;
  for (u32 i = 0; i < entries; ++i) {
    grey = grey && palette[i].r == palette[i].g && palette[i].g == palette[i].b;
    result.m_bHasAlpha = result.m_bHasAlpha || palette[i].a != 255;
  }
  result.m_Format = grey && result.m_bHasAlpha ? GX_TL_IA8 : GX_TL_RGB5A3;
  for (u32 i = 0; i < entries; ++i) {
    const RGBAColor& e = palette[i];
    if (result.m_bHasAlpha) {
      alpha[i] = static_cast<u16>(e.a << 8);
    }
    colour[i] = result.m_Format == GX_TL_IA8 ? static_cast<u16>(e.a << 8 | e.r) : gHWRGB5A3(e.r, e.g, e.b, e.a);
  }
  return result;
}
