// Decoding the console's texel and palette layouts: pictures written by the test's own
// encoder come back as the format keeps them.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Console/GX/GXTextureDecode.h"
#include "Tests/Console/GX/GXTestEncode.h"
#include "Tests/Console/GX/GXTestScene.h"

namespace {
using gxtest::Picture;
using gxtest::Rgba;

// Checks the decoding of console texel and palette layouts into plain RGBA bytes. Pictures go
// through the test encoder and back through Decode, and the result is held against what the format
// can keep. Kept works that out for the direct formats, while the compressed tests use colours
// written out by hand or a tolerance. The widening helpers fill the low bits of a short channel
// with its own top bits, so zero stays 0 and the largest value becomes 255.
u8 Widen4(u32 v) { return static_cast<u8>(v << 4 | v); }
// For example, 16 becomes 128 + 4 = 132, and 31 becomes 248 + 7 = 255.
u8 Widen5(u32 v) { return static_cast<u8>(v << 3 | v >> 2); }
u8 Widen6(u32 v) { return static_cast<u8>(v << 2 | v >> 4); }

// What each format keeps of a texel.
Rgba Kept(GXTexFmt format, const Rgba& c) {
  const u8 luma = gxtest::Luma(c);
  switch (format) {
    case GX_TF_I4: {
      const u8 i = Widen4(luma >> 4);
      return {i, i, i, i};
    }
    case GX_TF_I8:
      return {luma, luma, luma, luma};
    case GX_TF_IA4: {
      const u8 i = Widen4(luma >> 4);
      return {i, i, i, Widen4(c.a >> 4)};
    }
    case GX_TF_IA8:
      return {luma, luma, luma, c.a};
    case GX_TF_RGB565:
      return {Widen5(c.r >> 3), Widen6(c.g >> 2), Widen5(c.b >> 3), 255};
    case GX_TF_RGB5A3:
      // From 0xE0 up the top three alpha bits are all set, and the texel is kept as opaque with 5
      // bits per colour. A lower alpha costs colour precision: 4 bits per colour and 3 for alpha.
      if (c.a >= 0xE0) {
        return {Widen5(c.r >> 3), Widen5(c.g >> 3), Widen5(c.b >> 3), 255};
      }
      // The three alpha bits are repeated to fill eight: alpha 200 keeps 6, which widens to 192 +
      // 24 + 3 = 219.
      return {Widen4(c.r >> 4), Widen4(c.g >> 4), Widen4(c.b >> 4),
              static_cast<u8>((c.a >> 5) << 5 | (c.a >> 5) << 2 | (c.a >> 5) >> 1)};
    default:
      return c;
  }
}

std::vector<Rgba> Decode(u32 format, const std::vector<u8>& data, u32 width, u32 height,
                         const GXTlutData* tlut = nullptr) {
  std::vector<Rgba> out(static_cast<size_t>(width) * height);
  // The decoder writes straight into the vector, so Rgba has to be exactly four bytes in the order
  // r, g, b, a.
  GXDecodeTexLevel(format, data.data(), width, height, tlut, reinterpret_cast<u8*>(out.data()));
  return out;
}

Picture OddPicture() {
  Picture p;
  // Neither side is a multiple of a tile's, so tiles run past the right and bottom edges. The
  // largest values, such as 12 * 20 + 6 = 246 for alpha, still fit a byte, and alpha falls on both
  // sides of the 0xE0 limit in Kept.
  p.width = 13;
  p.height = 7;
  for (u32 y = 0; y < p.height; ++y) {
    for (u32 x = 0; x < p.width; ++x) {
      p.texels.push_back({static_cast<u8>(x * 19), static_cast<u8>(y * 36), static_cast<u8>(x * y * 3),
                          static_cast<u8>(x * 20 + y)});
    }
  }
  return p;
}

void ExpectEqual(const Rgba& actual, const Rgba& expected, u32 x, u32 y) {
  EXPECT_TRUE(std::memcmp(&actual, &expected, 4) == 0)
      << "texel " << x << "," << y << ": got " << int(actual.r) << " " << int(actual.g) << " " << int(actual.b) << " "
      << int(actual.a) << ", expected " << int(expected.r) << " " << int(expected.g) << " " << int(expected.b) << " "
      << int(expected.a);
}

// Whole tiles and a picture whose tiles run past its edge.
TEST(GXTextureDecodeTest, DirectFormatsKeepWhatTheirLayoutHolds) {
  const Picture pictures[] = {gxtest::GradientPicture(), OddPicture()};
  const GXTexFmt formats[] = {GX_TF_I4, GX_TF_I8, GX_TF_IA4, GX_TF_IA8, GX_TF_RGB565, GX_TF_RGB5A3, GX_TF_RGBA8};
  for (const Picture& p : pictures) {
    for (GXTexFmt format : formats) {
      SCOPED_TRACE(testing::Message() << "format " << format << ", " << p.width << "x" << p.height);
      const std::vector<u8> data = gxtest::Encode(format, p);
      // The decoder gets a pointer without a length, so the size is checked before it reads.
      ASSERT_EQ(data.size(), GXTexLevelSize(format, p.width, p.height));
      const std::vector<Rgba> out = Decode(format, data, p.width, p.height);
      for (u32 y = 0; y < p.height; ++y) {
        for (u32 x = 0; x < p.width; ++x) {
          ExpectEqual(out[y * p.width + x], Kept(format, p.At(x, y)), x, y);
        }
      }
    }
  }
}

TEST(GXTextureDecodeTest, CompressedBlocksMixTheirTwoColours) {
  // One 8x8 tile: four 4x4 blocks; rows of indices 0, 1, 2, 3 left to right.
  std::vector<u8> tile(32, 0);
  const u8 rows = 0x1B;  // indices 0, 1, 2, 3, first texel in the top bits
  auto block = [&](int b, u16 c0, u16 c1) {
    // A block takes 8 bytes: two 16-bit colours, then one byte of indices for each of its four
    // rows.
    gxtest::Put16(tile, b * 8, c0);
    gxtest::Put16(tile, b * 8 + 2, c1);
    std::memset(&tile[b * 8 + 4], rows, 4);
  };
  block(0, 0xF800, 0x001F);  // red above blue: four colours, the middle ones at 5/8 and 3/8
  block(1, 0x001F, 0xF800);  // blue below red: three colours and a transparent fourth
  block(2, 0xFFFF, 0x0000);
  block(3, 0x07E0, 0x07E0);
  const std::vector<Rgba> out = Decode(GX_TF_CMPR, tile, 8, 8);
  // Fractions are dropped: 255 * 5 / 8 gives 159 and 255 * 3 / 8 gives 95. The three-colour form
  // takes the plain average, 127, and its fourth entry keeps that colour with alpha 0.
  const Rgba four[4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {159, 0, 95, 255}, {95, 0, 159, 255}};
  const Rgba three[4] = {{0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {127, 0, 127, 0}};
  const Rgba grey[4] = {{255, 255, 255, 255}, {0, 0, 0, 255}, {159, 159, 159, 255}, {95, 95, 95, 255}};
  // Row 0 crosses blocks 0 and 1, and row 4 crosses blocks 2 and 3. The rows within a block are
  // alike, so one of each is enough.
  for (u32 x = 0; x < 4; ++x) {
    ExpectEqual(out[x], four[x], x, 0);
    ExpectEqual(out[4 + x], three[x], 4 + x, 0);
    ExpectEqual(out[4 * 8 + x], grey[x], x, 4);
    EXPECT_EQ(out[4 * 8 + 4 + x].a, x == 3 ? 0 : 255) << "equal colours take the three-colour form";
  }
}

TEST(GXTextureDecodeTest, CompressedPicturesComeBackWithinBlockRounding) {
  const Picture p = gxtest::GradientPicture();
  const std::vector<u8> data = gxtest::EncodeCmpr(p);
  ASSERT_EQ(data.size(), GXTexLevelSize(GX_TF_CMPR, 32, 32));
  const std::vector<Rgba> out = Decode(GX_TF_CMPR, data, 32, 32);
  for (u32 i = 0; i < out.size(); ++i) {
    const Rgba& a = out[i];
    const Rgba& b = p.texels[i];
    // Alpha survives as a single bit: below 128 it must come back as 0, and the colour of such a
    // texel is not compared.
    if (b.a < 128) {
      EXPECT_EQ(a.a, 0) << "texel " << i;
      continue;
    }
    EXPECT_EQ(a.a, 255) << "texel " << i;
    EXPECT_LE(std::abs(a.r - b.r), 24) << "texel " << i;
    EXPECT_LE(std::abs(a.g - b.g), 24) << "texel " << i;
    EXPECT_LE(std::abs(a.b - b.b), 24) << "texel " << i;
  }
}

struct PaletteCase {
  GXCITexFmt format;
  GXTlutFmt tlut;
  u32 entries;
};

std::string PaletteCaseName(const testing::TestParamInfo<PaletteCase>& info) {
  // Indexed by the palette format's value, so the names must stay in the order of the GX_TL_
  // constants.
  static const char* const kTluts[] = {"IA8", "RGB565", "RGB5A3"};
  return std::string(info.param.format == GX_TF_C4 ? "C4" : "C8") + kTluts[info.param.tlut];
}

class GXPaletteTest : public testing::TestWithParam<PaletteCase> {};

TEST_P(GXPaletteTest, IndicesReadTheirPaletteEntries) {
  const PaletteCase& c = GetParam();
  std::vector<Rgba> colors;
  for (u32 i = 0; i < c.entries; ++i) {
    colors.push_back({static_cast<u8>(i * 37), static_cast<u8>(255 - i * 5), static_cast<u8>(i * 11),
                      static_cast<u8>(i % 3 == 0 ? 255 : i * 3)});
  }
  const u32 width = 24, height = 12;  // partial tiles in both directions for C4
  std::vector<u8> indices(width * height);
  for (u32 i = 0; i < indices.size(); ++i) {
    // 7 shares no factor with 16 or 256, so the 288 texels reach every palette entry.
    indices[i] = static_cast<u8>((i * 7) % c.entries);
  }
  const std::vector<u8> data = gxtest::EncodeIndices(c.format, indices, width, height);
  ASSERT_EQ(data.size(), GXTexLevelSize(c.format, width, height));
  const std::vector<u16> palette = gxtest::EncodePalette(c.tlut, colors);
  const GXTlutData tlut = {static_cast<u32>(c.tlut), c.entries, palette.data()};
  const std::vector<Rgba> out = Decode(c.format, data, width, height, &tlut);
  for (u32 i = 0; i < out.size(); ++i) {
    Rgba expected;
    // The expected colour comes from the library's own entry decoder, so this test covers the
    // index lookup. Entry values are checked against fixed colours in
    // PaletteEntriesAsTheirFormatsHoldThem.
    GXDecodeTlutEntry(c.tlut, palette[indices[i]], &expected.r);
    ExpectEqual(out[i], expected, i % width, i / width);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, GXPaletteTest,
                         testing::Values(PaletteCase{GX_TF_C4, GX_TL_RGB565, 16}, PaletteCase{GX_TF_C4, GX_TL_IA8, 16},
                                         PaletteCase{GX_TF_C8, GX_TL_RGB5A3, 256},
                                         PaletteCase{GX_TF_C8, GX_TL_IA8, 256}),
                         PaletteCaseName);

TEST(GXTextureDecodeTest, PaletteEntriesAsTheirFormatsHoldThem) {
  struct Case {
    GXTlutFmt format;
    u16 entry;
    Rgba expected;
  };
  // IA8 holds alpha in the high byte and grey in the low one, so 0x80C0 is grey 0xC0 at alpha
  // 0x80.
  const Case cases[] = {
      {GX_TL_RGB565, 0xF800, {255, 0, 0, 255}},
      {GX_TL_RGB565, 0x07E0, {0, 255, 0, 255}},
      {GX_TL_IA8, 0x80C0, {0xC0, 0xC0, 0xC0, 0x80}},
      {GX_TL_RGB5A3, 0x8000 | 31 << 10, {255, 0, 0, 255}},    // top bit: opaque RGB555
      {GX_TL_RGB5A3, 6 << 12 | 0xF00, {255, 0, 0, 0xDB}},    // alpha field 6 of an RGB4A3 entry
      {GX_TL_RGB5A3, 0 << 12 | 0x0F0, {0, 255, 0, 0}},
  };
  for (const Case& c : cases) {
    Rgba out;
    GXDecodeTlutEntry(c.format, c.entry, &out.r);
    // The position arguments carry the format and the entry here, so that a failure message names
    // the case.
    ExpectEqual(out, c.expected, c.format, c.entry);
  }
}

TEST(GXTextureDecodeTest, IndexBeyondThePaletteReadsTransparentBlack) {
  // Index 200 lies outside the 16 entries. All of them are white, so a lookup that wrapped or
  // clamped would show up as white.
  const std::vector<u8> data = gxtest::EncodeIndices(GX_TF_C8, std::vector<u8>(8 * 4, 200), 8, 4);
  const std::vector<u16> palette(16, 0xFFFF);
  const GXTlutData tlut = {GX_TL_RGB565, 16, palette.data()};
  ExpectEqual(Decode(GX_TF_C8, data, 8, 4, &tlut)[0], {0, 0, 0, 0}, 0, 0);
}

TEST(GXTextureDecodeTest, SizesCountWholeTiles) {
  EXPECT_EQ(GXTexLevelSize(GX_TF_C8, 256, 128), 32768u);
  EXPECT_EQ(GXTexLevelSize(GX_TF_C4, 64, 64), 2048u);
  EXPECT_EQ(GXTexLevelSize(GX_TF_CMPR, 24, 16), 3u * 2u * 32u);
  // Partial tiles count in full: 5x5 needs 2 by 2 tiles of 4x4 texels, at 64 bytes each.
  EXPECT_EQ(GXTexLevelSize(GX_TF_RGBA8, 5, 5), 4u * 64u);
  // The last argument counts levels, and the 2x2 and 1x1 levels still take a whole 32-byte tile
  // each.
  EXPECT_EQ(GXTexSize(GX_TF_RGB565, 8, 8, 4), 128u + 32u + 32u + 32u);
}
}  // namespace
