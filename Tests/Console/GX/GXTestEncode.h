// Writes pictures in the console's texel and palette layouts, written from the layouts'
// description (not from the library's decoder), for tests and the benchmark.
#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "Console/GX/GX.h"

namespace gxtest {

// Turns plain RGBA pictures into the tiled bytes a GX texture expects. The converters pack one
// colour into 16 bits or a luma; ForTiles visits the texels tile by tile and tells a callback
// where each belongs, and Encode and EncodeIndices supply that callback for their formats.
// EncodeCmpr walks its blocks itself, because it has to see 16 texels before it can choose their
// colours. Output buffers start at zero, which pads partial tiles and lets two 4-bit texels be
// merged into one byte.
struct Rgba {
  u8 r, g, b, a;
};

// Texels are stored row by row from the top. At does no range check, so callers keep x and y
// inside the picture.
struct Picture {
  u32 width = 0, height = 0;
  std::vector<Rgba> texels;
  const Rgba& At(u32 x, u32 y) const { return texels[y * width + x]; }
};

// The weights add up to 256, so a grey keeps its value: 200 x 256 >> 8 is 200, and white stays
// 255.
inline u8 Luma(const Rgba& c) { return static_cast<u8>((c.r * 77 + c.g * 150 + c.b * 29) >> 8); }

// Low bits are cut, not rounded: (255, 128, 0) becomes 31, 32, 0, which is 0xFC00.
inline u16 ToRgb565(const Rgba& c) { return static_cast<u16>((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3); }

inline u16 ToRgb5A3(const Rgba& c) {
  // From 0xE0 up the three alpha bits would all be set, so the texel counts as opaque and takes
  // the form with the top bit set and 5 bits per colour.
  if (c.a >= 0xE0) {
    return static_cast<u16>(0x8000 | (c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3);
  }
  // The top bit stays clear, as alpha is at most 6 here. Alpha 128 gives 4 in bits 12 to 14, with
  // 4 bits left for each colour.
  return static_cast<u16>((c.a >> 5) << 12 | (c.r >> 4) << 8 | (c.g >> 4) << 4 | c.b >> 4);
}

inline u16 ToIa8(u8 intensity, u8 alpha) { return static_cast<u16>(alpha << 8 | intensity); }

// Writes in the host's byte order and needs no alignment; the buffer must already reach two bytes
// past at.
inline void Put16(std::vector<u8>& out, size_t at, u16 v) { std::memcpy(&out[at], &v, 2); }

// Walks the tiles of a width x height picture: texel(x, y, byteOffsetOfTile, indexInTile).
template <class Texel>
void ForTiles(u32 width, u32 height, u32 tileW, u32 tileH, u32 tileBytes, Texel texel) {
  // Rounds up, so a width of 10 with tiles of 8 takes 2 tiles.
  const u32 tilesX = (width + tileW - 1) / tileW;
  const u32 tilesY = (height + tileH - 1) / tileH;
  for (u32 ty = 0; ty < tilesY; ++ty) {
    for (u32 tx = 0; tx < tilesX; ++tx) {
      const size_t tile = (static_cast<size_t>(ty) * tilesX + tx) * tileBytes;
      for (u32 y = 0; y < tileH; ++y) {
        for (u32 x = 0; x < tileW; ++x) {
          const u32 px = tx * tileW + x;
          const u32 py = ty * tileH + y;
          // Positions beyond the picture in a partial edge tile are skipped and keep the buffer's
          // zeros.
          if (px < width && py < height) {
            texel(px, py, tile, y * tileW + x);
          }
        }
      }
    }
  }
}

// Has to round exactly as ForTiles does, or its callbacks would write past the end. A 10x5 picture
// in 8x4 tiles of 32 bytes takes 2 x 2 x 32 = 128 bytes.
inline size_t TiledSize(u32 width, u32 height, u32 tileW, u32 tileH, u32 tileBytes) {
  return static_cast<size_t>((width + tileW - 1) / tileW) * ((height + tileH - 1) / tileH) * tileBytes;
}

// I4 and I8 take the luma, IA4 and IA8 the luma and alpha.
inline std::vector<u8> Encode(GXTexFmt format, const Picture& p) {
  std::vector<u8> out;
  switch (format) {
    case GX_TF_I4:
      out.assign(TiledSize(p.width, p.height, 8, 8, 32), 0);
      ForTiles(p.width, p.height, 8, 8, 32, [&](u32 x, u32 y, size_t tile, u32 i) {
        // Even texels go in the high half of the byte. A luma of 200 becomes 12, so it adds 0xC0
        // at an even index and 0x0C at an odd one.
        out[tile + i / 2] |= static_cast<u8>((Luma(p.At(x, y)) >> 4) << (i % 2 == 0 ? 4 : 0));
      });
      break;
    case GX_TF_I8:
      out.assign(TiledSize(p.width, p.height, 8, 4, 32), 0);
      ForTiles(p.width, p.height, 8, 4, 32, [&](u32 x, u32 y, size_t tile, u32 i) { out[tile + i] = Luma(p.At(x, y)); });
      break;
    case GX_TF_IA4:
      out.assign(TiledSize(p.width, p.height, 8, 4, 32), 0);
      ForTiles(p.width, p.height, 8, 4, 32, [&](u32 x, u32 y, size_t tile, u32 i) {
        out[tile + i] = static_cast<u8>((p.At(x, y).a >> 4) << 4 | Luma(p.At(x, y)) >> 4);
      });
      break;
    case GX_TF_IA8:
      out.assign(TiledSize(p.width, p.height, 4, 4, 32), 0);
      ForTiles(p.width, p.height, 4, 4, 32, [&](u32 x, u32 y, size_t tile, u32 i) {
        Put16(out, tile + 2 * i, ToIa8(Luma(p.At(x, y)), p.At(x, y).a));
      });
      break;
    case GX_TF_RGB565:
      out.assign(TiledSize(p.width, p.height, 4, 4, 32), 0);
      ForTiles(p.width, p.height, 4, 4, 32,
               [&](u32 x, u32 y, size_t tile, u32 i) { Put16(out, tile + 2 * i, ToRgb565(p.At(x, y))); });
      break;
    case GX_TF_RGB5A3:
      out.assign(TiledSize(p.width, p.height, 4, 4, 32), 0);
      ForTiles(p.width, p.height, 4, 4, 32,
               [&](u32 x, u32 y, size_t tile, u32 i) { Put16(out, tile + 2 * i, ToRgb5A3(p.At(x, y))); });
      break;
    case GX_TF_RGBA8:
      out.assign(TiledSize(p.width, p.height, 4, 4, 64), 0);
      ForTiles(p.width, p.height, 4, 4, 64, [&](u32 x, u32 y, size_t tile, u32 i) {
        const Rgba& c = p.At(x, y);
        // Each tile holds 32 bytes of alpha and red pairs, then 32 of green and blue. Texel 3
        // therefore fills bytes 6, 7, 38 and 39.
        out[tile + 2 * i] = c.a;
        out[tile + 2 * i + 1] = c.r;
        out[tile + 32 + 2 * i] = c.g;
        out[tile + 32 + 2 * i + 1] = c.b;
      });
      break;
    default:
      // Formats not handled above return an empty vector.
      break;
  }
  return out;
}

// CMPR with each block's colours between its darkest and brightest texel (the usual
// end-point fit); blocks with a texel of alpha below 128 use the three-colour form.
inline std::vector<u8> EncodeCmpr(const Picture& p) {
  std::vector<u8> out(TiledSize(p.width, p.height, 8, 8, 32), 0);
  const u32 tilesX = (p.width + 7) / 8;
  for (u32 ty = 0; ty < (p.height + 7) / 8; ++ty) {
    for (u32 tx = 0; tx < tilesX; ++tx) {
      for (u32 block = 0; block < 4; ++block) {
        // An 8x8 tile holds four 4x4 blocks, left to right and then down, so block 3 starts at (4,
        // 4) within the tile.
        const u32 bx = tx * 8 + (block & 1) * 4;
        const u32 by = ty * 8 + (block >> 1) * 4;
        u8* dst = &out[(static_cast<size_t>(ty) * tilesX + tx) * 32 + block * 8];
        // The extremes start reversed, so that opaque texels pull them into place. Transparent
        // texels are left out, as their colour is not shown.
        Rgba lo = {255, 255, 255, 255};
        Rgba hi = {0, 0, 0, 255};
        bool transparent = false;
        for (u32 y = by; y < std::min(by + 4, p.height); ++y) {
          for (u32 x = bx; x < std::min(bx + 4, p.width); ++x) {
            const Rgba& c = p.At(x, y);
            if (c.a < 128) {
              transparent = true;
              continue;
            }
            if (Luma(c) < Luma(lo)) lo = c;
            if (Luma(c) > Luma(hi)) hi = c;
          }
        }
        u16 c0 = ToRgb565(hi);
        u16 c1 = ToRgb565(lo);
        // The order of the two colours selects the form: c0 > c1 means four colours, otherwise
        // three and a transparent entry. Brightness does not settle that order: pure green is
        // brighter than pure red, yet 0x07E0 is below 0xF800.
        if (transparent ? c0 > c1 : c0 < c1) std::swap(c0, c1);
        // Equal colours would select the three-colour form, so a flat block lowers c1 by one.
        // Black cannot go lower and stays in that form, where entry 0 still gives black.
        if (!transparent && c0 == c1) c1 = c0 > 0 ? c0 - 1 : 0;
        Put16(out, dst - out.data(), c0);
        Put16(out, dst - out.data() + 2, c1);
        auto expand = [](u16 v) {
          return Rgba{static_cast<u8>((v >> 11) * 255 / 31), static_cast<u8>((v >> 5 & 63) * 255 / 63),
                      static_cast<u8>((v & 31) * 255 / 31), 255};
        };
        Rgba palette[4] = {expand(c0), expand(c1), {}, {}};
        auto mix = [](u8 a, u8 b, int wa, int wb, int div) { return static_cast<u8>((a * wa + b * wb) / div); };
        if (c0 > c1) {
          palette[2] = {mix(palette[0].r, palette[1].r, 2, 1, 3), mix(palette[0].g, palette[1].g, 2, 1, 3),
                        mix(palette[0].b, palette[1].b, 2, 1, 3), 255};
          palette[3] = {mix(palette[0].r, palette[1].r, 1, 2, 3), mix(palette[0].g, palette[1].g, 1, 2, 3),
                        mix(palette[0].b, palette[1].b, 1, 2, 3), 255};
        } else {
          // The third entry is the midpoint, and the fourth stays all zero, standing for
          // transparent.
          palette[2] = {mix(palette[0].r, palette[1].r, 1, 1, 2), mix(palette[0].g, palette[1].g, 1, 1, 2),
                        mix(palette[0].b, palette[1].b, 1, 1, 2), 255};
        }
        for (u32 y = 0; y < 4; ++y) {
          u8 row = 0;
          for (u32 x = 0; x < 4; ++x) {
            // Texels outside the picture keep index 0.
            u32 best = 0;
            if (bx + x < p.width && by + y < p.height) {
              const Rgba& c = p.At(bx + x, by + y);
              if (transparent && c.a < 128) {
                best = 3;
              } else {
                int bestError = 1 << 30;
                // In the three-colour form the search stops before entry 3, or a dark opaque texel
                // could match it and turn transparent.
                for (u32 k = 0; k < (c0 > c1 ? 4u : 3u); ++k) {
                  const int dr = c.r - palette[k].r, dg = c.g - palette[k].g, db = c.b - palette[k].b;
                  const int error = dr * dr + dg * dg + db * db;
                  // On a tie the lower index stays.
                  if (error < bestError) {
                    bestError = error;
                    best = k;
                  }
                }
              }
            }
            // The leftmost texel takes the top two bits, so indices 0, 1, 2, 3 pack to 0x1B.
            row |= static_cast<u8>(best << (6 - 2 * x));
          }
          dst[4 + y] = row;
        }
      }
    }
  }
  return out;
}

// A colour-index picture: indices (C4: 8x8 tiles, two per byte; C8: 8x4 tiles).
inline std::vector<u8> EncodeIndices(GXCITexFmt format, const std::vector<u8>& indices, u32 width, u32 height) {
  std::vector<u8> out;
  // Any format other than C4 is laid out as C8. The indices are read row by row and must cover
  // width x height.
  if (format == GX_TF_C4) {
    out.assign(TiledSize(width, height, 8, 8, 32), 0);
    ForTiles(width, height, 8, 8, 32, [&](u32 x, u32 y, size_t tile, u32 i) {
      // Just the low four bits fit, so an index of 18 would be stored as 2.
      out[tile + i / 2] |= static_cast<u8>((indices[y * width + x] & 15) << (i % 2 == 0 ? 4 : 0));
    });
  } else {
    out.assign(TiledSize(width, height, 8, 4, 32), 0);
    ForTiles(width, height, 8, 4, 32, [&](u32 x, u32 y, size_t tile, u32 i) { out[tile + i] = indices[y * width + x]; });
  }
  return out;
}

inline std::vector<u16> EncodePalette(GXTlutFmt format, const std::vector<Rgba>& colors) {
  std::vector<u16> out;
  for (const Rgba& c : colors) {
    // The last form takes its intensity from red, not from the luma, so it suits grey palettes.
    out.push_back(format == GX_TL_RGB565 ? ToRgb565(c) : format == GX_TL_RGB5A3 ? ToRgb5A3(c) : ToIa8(c.r, c.a));
  }
  return out;
}

}  // namespace gxtest
