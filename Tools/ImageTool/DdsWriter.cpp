/*
 * Packs 32-bit texel pictures into DXT1 blocks behind a DDS header. gEncodeDxt1Dds writes the
 * header word by word, then each face's levels from the largest down. EncodeLevel cuts a level
 * into 4 x 4 squares, and gEncodeDxt1Block turns each into 8 bytes: two end colours and sixteen
 * 2-bit indices.
 */
#include "Tools/ImageTool/DdsWriter.h"

#include "System/File/ItemSwap.h"
#include "Tools/ImageTool/RawWriter.h"

namespace {
u16 To565(const u8* c) { return static_cast<u16>((c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3); }

// Multiplying before dividing spreads the short channels over the full range: a 5-bit 31 gives 255
// and 16 gives 131.
void From565(u16 v, int* c) {
  c[0] = (v >> 11 & 31) * 255 / 31;
  c[1] = (v >> 5 & 63) * 255 / 63;
  c[2] = (v & 31) * 255 / 31;
}

// Level bytes as the reader counts them.
u32 LevelBytes(u32 width, u32 height) { return 8 * (width < 4 ? 1 : (width + 3) / 4) * (height < 4 ? 1 : (height + 3) / 4); }

void EncodeLevel(const std::vector<u8>& rgba, u32 width, u32 height, std::vector<u8>& out) {
  const u32 across = width < 4 ? 1 : (width + 3) / 4;
  const u32 down = height < 4 ? 1 : (height + 3) / 4;
  for (u32 by = 0; by < down; ++by) {
    for (u32 bx = 0; bx < across; ++bx) {
      u8 texels[64];
      for (u32 i = 0; i < 16; ++i) {
        // A block that hangs over the right or bottom edge repeats the last column or row: at
        // width 6 the second block reads columns 4, 5, 5, 5.
        const u32 x = bx * 4 + i % 4 < width ? bx * 4 + i % 4 : width - 1;
        const u32 y = by * 4 + i / 4 < height ? by * 4 + i / 4 : height - 1;
        for (u32 c = 0; c < 4; ++c) {
          texels[i * 4 + c] = rgba[(static_cast<size_t>(y) * width + x) * 4 + c];
        }
      }
      u8 block[8];
      gEncodeDxt1Block(texels, block);
      out.insert(out.end(), block, block + 8);
    }
  }
}

void PutWord(std::vector<u8>& out, u32 value) {
  u8 bytes[4];
  PutLittleEndian32(bytes, value);
  out.insert(out.end(), bytes, bytes + 4);
}
}  // namespace

void gEncodeDxt1Block(const u8* rgba16, u8* block) {
  // The widest channel decides the two ends.
  int widest = 0, range = -1;
  for (int c = 0; c < 3; ++c) {
    int lo = 255, hi = 0;
    for (int i = 0; i < 16; ++i) {
      lo = rgba16[i * 4 + c] < lo ? rgba16[i * 4 + c] : lo;
      hi = rgba16[i * 4 + c] > hi ? rgba16[i * 4 + c] : hi;
    }
    if (hi - lo > range) {
      range = hi - lo;
      widest = c;
    }
  }
  int loIndex = 0, hiIndex = 0;
  for (int i = 1; i < 16; ++i) {
    loIndex = rgba16[i * 4 + widest] < rgba16[loIndex * 4 + widest] ? i : loIndex;
    hiIndex = rgba16[i * 4 + widest] > rgba16[hiIndex * 4 + widest] ? i : hiIndex;
  }
  u16 c0 = To565(rgba16 + hiIndex * 4);
  u16 c1 = To565(rgba16 + loIndex * 4);
  // Readers take c0 above c1 as the four-colour form. The swap is needed because the packed values
  // compare red first, while the ends may have been chosen by green or blue.
  if (c0 < c1) {
    const u16 t = c0;
    c0 = c1;
    c1 = t;
  }
  int ends[2][3];
  From565(c0, ends[0]);
  From565(c1, ends[1]);
  int palette[4][3];
  for (int c = 0; c < 3; ++c) {
    palette[0][c] = ends[0][c];
    palette[1][c] = ends[1][c];
    // The two middle colours lie at thirds: ends of 255 and 0 give 170 and 85.
    palette[2][c] = (2 * ends[0][c] + ends[1][c]) / 3;
    palette[3][c] = (ends[0][c] + 2 * ends[1][c]) / 3;
  }
  // Equal ends are the three-colour form: only indices 0 to 2 are colours.
  const int choices = c0 == c1 ? 3 : 4;
  u32 indices = 0;
  for (int i = 0; i < 16; ++i) {
    int best = 0, bestDistance = 1 << 30;
    for (int k = 0; k < choices; ++k) {
      int d = 0;
      for (int c = 0; c < 3; ++c) {
        const int e = rgba16[i * 4 + c] - palette[k][c];
        d += e * e;
      }
      if (d < bestDistance) {
        bestDistance = d;
        best = k;
      }
    }
    // Texel i takes bits 2i and 2i + 1: index 2 for texel 5 sets 0x800.
    indices |= static_cast<u32>(best) << (2 * i);
  }
  block[0] = static_cast<u8>(c0);
  block[1] = static_cast<u8>(c0 >> 8);
  block[2] = static_cast<u8>(c1);
  block[3] = static_cast<u8>(c1 >> 8);
  PutLittleEndian32(block + 4, indices);
}

std::vector<u8> gEncodeDxt1Dds(u32 width, u32 height, const std::vector<std::vector<u8>>& faces, u32 levels) {
  const bool cube = faces.size() == 6;
  std::vector<u8> out;
  PutWord(out, 0x20534444);  // "DDS "
  PutWord(out, 124);
  PutWord(out, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000 | 0x20000);
  PutWord(out, height);
  PutWord(out, width);
  PutWord(out, LevelBytes(width, height));
  PutWord(out, 0);
  // The count includes the full picture, while levels counts only the smaller ones after it.
  PutWord(out, levels + 1);
  for (int i = 0; i < 11; ++i) {
    PutWord(out, 0);
  }
  PutWord(out, 32);
  PutWord(out, 0x4);
  PutWord(out, 0x31545844);  // "DXT1"
  for (int i = 0; i < 5; ++i) {
    PutWord(out, 0);
  }
  PutWord(out, 0x1000 | (levels > 0 ? 0x400008 : 0) | (cube ? 0x8 : 0));
  PutWord(out, cube ? 0x200 | 0xFC00 : 0);
  for (int i = 0; i < 3; ++i) {
    PutWord(out, 0);
  }
  for (const std::vector<u8>& face : faces) {
    std::vector<u8> level = face;
    u32 w = width, h = height;
    for (u32 l = 0; l <= levels; ++l) {
      EncodeLevel(level, w, h, out);
      // The next level is made from this one at its present size, so w and h are halved only
      // afterwards. Each side stops at 1: 8 x 2 goes to 4 x 1, 2 x 1, 1 x 1.
      level = gNextRawLevel(level, w, h, 32);
      w = w > 1 ? w / 2 : 1;
      h = h > 1 ? h / 2 : 1;
    }
  }
  return out;
}
