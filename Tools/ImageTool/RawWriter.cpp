/*
 * Lays out a raw image as little-endian words for the header, then the levels from largest to
 * smallest, then the palette for indexed forms. gEncodeRaw makes each further level from the one
 * before with gNextRawLevel.
 */
#include "Tools/ImageTool/RawWriter.h"

#include "System/File/ItemSwap.h"

namespace {
void PutWord(std::vector<u8>& out, u32 value) {
  u8 bytes[4];
  PutLittleEndian32(bytes, value);
  out.insert(out.end(), bytes, bytes + 4);
}

// 4-bit texels also take a whole byte here.
u32 BytesPerTexel(u32 bits) { return bits == 32 ? 4 : bits == 24 ? 3 : 1; }
}  // namespace

std::vector<u8> gNextRawLevel(const std::vector<u8>& level, u32 width, u32 height, u32 bits) {
  const u32 bpt = BytesPerTexel(bits);
  const u32 w = width > 1 ? width / 2 : 1;
  const u32 h = height > 1 ? height / 2 : 1;
  std::vector<u8> next(static_cast<size_t>(w) * h * bpt);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) {
      const u32 x0 = x * 2, y0 = y * 2;
      // The second sample falls back to the first when a side is 1. An odd larger side loses its
      // last column or row: width 5 gives 2 texels, from columns 0 to 3.
      const u32 x1 = x0 + 1 < width ? x0 + 1 : x0, y1 = y0 + 1 < height ? y0 + 1 : y0;
      for (u32 c = 0; c < bpt; ++c) {
        auto at = [&](u32 sx, u32 sy) { return static_cast<u32>(level[(static_cast<size_t>(sy) * width + sx) * bpt + c]); };
        // Indices are picked, not averaged, as the mean of two indices would name an unrelated
        // colour. The + 2 rounds the colour mean to nearest.
        next[(static_cast<size_t>(y) * w + x) * bpt + c] =
            bpt == 1 ? static_cast<u8>(at(x0, y0))
                     : static_cast<u8>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
      }
    }
  }
  return next;
}

std::vector<u8> gEncodeRaw(const SRawPicture& p, u32 levels, bool bWithCount) {
  std::vector<u8> out;
  if (bWithCount) {
    PutWord(out, levels);
  } else {
    levels = 0;
  }
  PutWord(out, p.width);
  PutWord(out, p.height);
  std::vector<u8> level = p.texels;
  u32 w = p.width, h = p.height;
  for (u32 l = 0; l <= levels; ++l) {
    // The reader sizes level l as (width >> l) x (height >> l).
    const size_t bytes = static_cast<size_t>(p.width >> l) * (p.height >> l) * BytesPerTexel(p.bits);
    // A side shifted to 0 stores nothing, although gNextRawLevel keeps sides at 1 or more: 8 x 2
    // at l = 2 stores 2 x 0 bytes while level holds 2 x 1.
    out.insert(out.end(), level.begin(), level.begin() + static_cast<std::ptrdiff_t>(bytes));
    level = gNextRawLevel(level, w, h, p.bits);
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  if (p.bits <= 8) {
    for (const auto& entry : p.palette) {
      out.insert(out.end(), entry.begin(), entry.end());
    }
  }
  return out;
}
