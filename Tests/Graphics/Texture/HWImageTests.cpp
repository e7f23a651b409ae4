// Hardware textures built from decoded images: the processor's tile layouts (checked by
// decoding them back with the console layer's own decoder), palettes, wrap modes, binding,
// copies and releases.
#include <gtest/gtest.h>

#include <vector>

#include "Assets/Image.h"
#include "Assets/wii/HWImage.h"
#include "Assets/wii/HWImageTexels.h"
#include "Console/GX/GXFrontEnd.h"
#include "Console/GX/GXTextureDecode.h"
#include "Support/EngineTestEnvironment.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/UVAnim.h"
#include "System/Memory/Memory.h"
#include "Tests/Graphics/Support/GfxRecorderTest.h"

// Builds hardware textures from small pictures held in memory and compares texels, palettes, wrap
// modes and heap use with values worked out by hand. STestImage lends its own pixel buffer to a
// CImage, CreateFromImage turns that into tiled data, and Decoded runs the result back through
// GXDecodeTexLevel, so the tile layout is checked independently of the code that wrote it. Other
// tests read the tiled bytes directly, which pins the exact order of tiles, nibbles and blocks.
// The binding test looks at the recorded GX commands and the front end's texture maps after
// Select.
VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
// An image over pixels the test keeps.
struct STestImage {
  CImage image;
  std::vector<u8> pixels;

  // The caller gives the size in bytes because it depends on the format: one byte per texel for
  // the palette formats, three or four for direct colour, eight per 4 x 4 block for DXT1. The
  // buffer starts as zeros, so a test sets just the pixels it cares about.
  STestImage(ImageFormat format, u32 width, u32 height, u32 bytes) : pixels(bytes) {
    image.m_bIsLoaded = 1;
    image.m_bSetFromBuffer = 1;
    image.m_Format = format;
    image.m_Width = width;
    image.m_Height = height;
    image.m_Name = ConstCStringToID("test");
    image.m_pPixels[0] = pixels.data();
  }
  // The vector owns the pixels. The destructor body runs before the members are destroyed, so the
  // image no longer points at the vector's memory when its own destructor runs.
  ~STestImage() { image.m_pPixels[0] = nullptr; }
};

// The texture decoded back into RGBA8 texels.
std::vector<u8> Decoded(const CHWImage& texture) {
  std::vector<u8> rgba(texture.m_Width * texture.m_Height * 4);
  // Palette data marks a colour-index texture; its tile format is then in m_CIformat, while a
  // direct-colour texture has its format in m_Format.
  const bool ci = texture.m_pPaletteData != nullptr;
  // The decoder needs the palette's own entry format and length, 16 entries for C4 and 256 for C8.
  // Without a palette the struct is filled with a zero count and is not passed on.
  const GXTlutData tlut = {static_cast<u32>(texture.m_PaletteFormat), ci ? (texture.m_CIformat == GX_TF_C4 ? 16u : 256u) : 0u,
                           reinterpret_cast<const u16*>(texture.m_pPaletteData)};
  GXDecodeTexLevel(ci ? static_cast<u32>(texture.m_CIformat) : static_cast<u32>(texture.m_Format), texture.m_pTextureData,
                   texture.m_Width, texture.m_Height, ci ? &tlut : nullptr, rgba.data());
  return rgba;
}

// Looks up the source palette for one index byte per texel. Alpha is a constant 255 because the
// palettes used with it are IMG_RGB_888, which become RGB565 and carry no alpha.
std::vector<u8> PaletteExpected(const CImage& image, u32 count) {
  std::vector<u8> rgba;
  for (u32 i = 0; i < count; ++i) {
    const RGBAColor& e = image.m_pPaletteData[image.m_pPixels[0][i]];
    rgba.insert(rgba.end(), {e.r, e.g, e.b, 255});
  }
  return rgba;
}

// Widens a value to eight bits by repeating its top bits in the low ones, the usual RGB565
// expansion. With 5 bits, 17 becomes 17 << 3 | 17 >> 2 = 140; with 6 bits, 33 becomes 132 | 2 =
// 134. The second shift needs at least 4 bits, otherwise it would be negative.
u8 Expand(u32 value, u32 bits) { return static_cast<u8>(value << (8 - bits) | value >> (2 * bits - 8)); }

u16 Entry(const u8* palette, u32 i) { return reinterpret_cast<const u16*>(palette)[i]; }

class HWImageTest : public CGfxRecorderTest {};

// Colour-index and direct-colour pictures of several sizes, partial tiles and pictures
// smaller than one tile included, decode back to the image's colours.
TEST_F(HWImageTest, TiledTexelsDecodeBackToThePicture) {
  // The allocation counts whole tiles. A C8 tile is 8 x 4 texels in 32 bytes, so 12 x 6 takes 2 x
  // 2 tiles, 128 bytes; a C4 tile is 8 x 8 in 32 bytes, so 12 x 10 also takes 128. An RGBA8 tile
  // is 4 x 4 in 64 bytes, so 6 x 5 takes 256, the same as 8 x 8.
  struct {
    ImageFormat format;
    u32 width, height;
    u32 allocation;
  } cases[] = {
      {IMG_PAL_8, 256, 128, 32768}, {IMG_PAL_8, 12, 6, 128},  {IMG_PAL_8, 4, 2, 32},
      {IMG_PAL_4, 64, 64, 2048},    {IMG_PAL_4, 12, 10, 128}, {IMG_PAL_4, 4, 2, 32},
      {IMG_RGBA_8888, 8, 8, 256},   {IMG_RGBA_8888, 6, 5, 256}, {IMG_RGB_888, 4, 4, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " " << c.width << "x" << c.height);
    const u32 bpp = c.format == IMG_RGBA_8888 ? 4 : c.format == IMG_RGB_888 ? 3 : 1;
    const u32 count = c.width * c.height;
    STestImage t(c.format, c.width, c.height, count * bpp);
    for (u32 i = 0; i < count * bpp; ++i) {
      // Indices of the 16-colour format are kept within 0 to 15, though each still takes a whole
      // byte in the source image. The i / 5 term shifts the pattern along, so that misplaced
      // texels are less likely to match by chance.
      t.pixels[i] = static_cast<u8>(c.format == IMG_PAL_4 ? (i * 7 + i / 5) & 15 : i * 13 + 5);
    }
    t.image.m_PaletteFormat = IMG_RGB_888;
    for (u32 i = 0; i < 256; ++i) {
      // Values that RGB565 keeps exactly.
      t.image.m_pPaletteData[i].r = Expand(i & 31, 5);
      t.image.m_pPaletteData[i].g = Expand((i * 5) & 63, 6);
      t.image.m_pPaletteData[i].b = Expand((i * 3) & 31, 5);
    }
    CHWImage texture;
    ASSERT_TRUE(texture.CreateFromImage(&t.image, 1, false));
    EXPECT_EQ(texture.m_AllocationSize, c.allocation);
    std::vector<u8> expected;
    // One byte per pixel means a palette format here; otherwise the pixels are the colours
    // themselves.
    if (bpp == 1) {
      expected = PaletteExpected(t.image, count);
    } else {
      for (u32 i = 0; i < count; ++i) {
        // A three-byte source has no alpha, so its texels must decode as opaque.
        expected.insert(expected.end(), {t.pixels[i * bpp], t.pixels[i * bpp + 1], t.pixels[i * bpp + 2],
                                         static_cast<u8>(bpp == 4 ? t.pixels[i * bpp + 3] : 255)});
      }
    }
    EXPECT_EQ(Decoded(texture), expected);
  }
}

TEST_F(HWImageTest, TileLayoutsOfColourIndexTextures) {
  STestImage pal8(IMG_PAL_8, 256, 128, 256 * 128);
  for (u32 y = 0; y < 128; ++y) {
    for (u32 x = 0; x < 256; ++x) {
      // Neighbouring columns differ by 1 and rows by 3, so a texel read from the wrong row or
      // column of the first tile shows up. The sum wraps at 256 through the cast.
      pal8.pixels[y * 256 + x] = static_cast<u8>(x + 3 * y);
    }
  }
  pal8.image.m_PaletteFormat = IMG_RGB_888;
  CHWImage c8;
  ASSERT_TRUE(c8.CreateFromImage(&pal8.image, 1, false));
  EXPECT_EQ(c8.m_CIformat, GX_TF_C8);
  EXPECT_EQ(c8.m_bytesPerPixel, 1u);
  // The first 32 bytes are the 8 x 4 tile at the top left, row after row: byte 8 is column 0 of
  // row 1, value 3, and not column 8 of row 0 as in a linear picture.
  for (u32 row = 0; row < 4; ++row) {
    for (u32 col = 0; col < 8; ++col) {
      EXPECT_EQ(c8.m_pTextureData[row * 8 + col], static_cast<u8>(col + 3 * row));
    }
  }
  EXPECT_EQ(c8.m_pTextureData[32], 8u);  // the second tile starts at column 8 of row 0

  STestImage pal4(IMG_PAL_4, 64, 64, 64 * 64);
  pal4.pixels[0] = 0xA;
  pal4.pixels[1] = 0x3;
  pal4.image.m_PaletteFormat = IMG_RGB_888;
  CHWImage c4;
  ASSERT_TRUE(c4.CreateFromImage(&pal4.image, 1, false));
  EXPECT_EQ(c4.m_CIformat, GX_TF_C4);
  EXPECT_EQ(c4.m_AllocationSize, 2048u);
  // Two texels share a byte, the left one in the high nibble: indices 0xA and 0x3 pack to 0xA3.
  EXPECT_EQ(c4.m_pTextureData[0], 0xA3);
  EXPECT_EQ(c4.m_pPalette->entries, 16u);
  EXPECT_EQ(c8.m_pPalette->entries, 256u);
}

TEST_F(HWImageTest, DxtBlocksBecomeCmprTiles) {
  // The four 2-bit indices of a row are stored in opposite orders by DXT1 and CMPR. 0x1B is 00 01
  // 10 11, and reversing the pairs gives 11 10 01 00, which is 0xE4.
  EXPECT_EQ(gHWCmprIndexByte(0x1B), 0xE4);
  // 12 x 4 texels: three blocks in one row; the tiles need 2 x 2 blocks.
  STestImage dxt(IMG_DXT1, 12, 4, 3 * 8);
  for (u32 b = 0; b < 3; ++b) {
    // A DXT1 block is two RGB565 colours followed by 32 bits of indices. Adding b to three of the
    // words tells the blocks apart, so the checks below can see which block landed where.
    const u16 units[4] = {static_cast<u16>(0xF800 + b), static_cast<u16>(0x001F + b), 0x1B1B, static_cast<u16>(0x00FF + b)};
    std::memcpy(&dxt.pixels[b * 8], units, 8);
  }
  CHWImage cmpr;
  ASSERT_TRUE(cmpr.CreateFromImage(&dxt.image, 1, false));
  EXPECT_EQ(cmpr.m_Format, GX_TF_CMPR);
  EXPECT_EQ(cmpr.m_bytesPerPixel, 8u);
  EXPECT_EQ(cmpr.m_AllocationSize, 64u);  // two tiles of four blocks
  // Blocks are counted in storage order: 0 to 3 are the first 8 x 8 tile, top pair and then bottom
  // pair, and 4 to 7 the second.
  auto block = [&](u32 i) { return cmpr.m_pTextureData + i * 8; };
  u16 colours[2];
  std::memcpy(colours, block(0), 4);
  EXPECT_EQ(colours[0], 0xF800);
  EXPECT_EQ(colours[1], 0x001F);
  // Each index byte has its pairs reversed: both 0x1B bytes become 0xE4. 0xFF and 0x00 read the
  // same either way, and their order shows that the rows keep their sequence.
  EXPECT_EQ(std::vector<u8>(block(0) + 4, block(0) + 8), (std::vector<u8>{0xE4, 0xE4, 0xFF, 0x00}));
  std::memcpy(colours, block(1), 4);
  EXPECT_EQ(colours[0], 0xF801);  // the tile's second block is the row's second
  for (u32 i : {2u, 3u, 5u, 6u, 7u}) {  // below the image, and beyond its right edge
    EXPECT_EQ(std::vector<u8>(block(i), block(i) + 8), std::vector<u8>(8, 0)) << i;
  }
  // The image's third block opens the second tile, so it is found at block 4 and not at block 2.
  std::memcpy(colours, block(4), 4);
  EXPECT_EQ(colours[0], 0xF802);
}

TEST_F(HWImageTest, PalettesByKindAndAlpha) {
  // RGB5A3 has two forms, chosen by alpha. 0xDF >> 5 is 6, which fits the translucent form with
  // its top bit clear and 3 bits of alpha. 0xE0 >> 5 is 7, full alpha, so the entry takes the
  // opaque form with the top bit set and 5 bits per colour: 0xFF gives 31, 0x80 gives 16 and 0x08
  // gives 1.
  EXPECT_EQ(gHWRGB5A3(0xFF, 0x80, 0x08, 0xDF) >> 12, 6);
  EXPECT_EQ(gHWRGB5A3(0xFF, 0x80, 0x08, 0xE0), 0x8000 | 31 << 10 | 16 << 5 | 1);

  struct {
    ImageFormat paletteFormat;
    RGBAColor entry;  // entry 1; entry 0 stays opaque black
    GXTlutFmt format;
    bool alpha;
    u16 colour;
  } cases[] = {
      {IMG_RGB_888, {}, GX_TL_RGB565, false, 0},
      {IMG_RGBA_8888, {}, GX_TL_RGB5A3, false, 0},
      {IMG_RGBA_8888, {}, GX_TL_RGB5A3, true, 0},
      {IMG_RGBA_8888, {}, GX_TL_IA8, true, 0},
  };
  // RGB565 drops the low bits: 0xFF >> 3 is 31, 0x04 >> 2 is 1 and 0x10 >> 3 is 2, so the word is
  // 0xF800 + 0x20 + 2 = 0xF822.
  cases[0].entry.r = 0xFF, cases[0].entry.g = 0x04, cases[0].entry.b = 0x10, cases[0].colour = 0xF822;
  cases[1].entry.r = 0x10, cases[1].entry.g = 0x20, cases[1].entry.b = 0x30, cases[1].entry.a = 255;
  cases[1].colour = 0x8000 | 2 << 10 | 4 << 5 | 6;
  cases[2].entry.r = 0x10, cases[2].entry.g = 0x20, cases[2].entry.b = 0x30, cases[2].entry.a = 0x40;
  // In the translucent form alpha 0x40 keeps its top 3 bits, 2, and the colours keep 4 bits each,
  // 1, 2 and 3, which gives 0x2123.
  cases[2].colour = 2 << 12 | 1 << 8 | 2 << 4 | 3;
  // With equal red, green and blue in the whole palette the entries fit IA8, alpha in the high
  // byte and intensity in the low one, so all eight bits of both survive.
  cases[3].entry.r = cases[3].entry.g = cases[3].entry.b = 0x77, cases[3].entry.a = 0x40;
  cases[3].colour = 0x4077;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format);
    STestImage t(IMG_PAL_8, 8, 4, 32);
    t.pixels[0] = 1;
    t.image.m_PaletteFormat = c.paletteFormat;
    // The other entries are opaque black, which is grey as well, so entry 1 alone decides the
    // format and whether there is alpha.
    for (RGBAColor& e : t.image.m_pPaletteData) {
      e.color = 0;
      e.a = 255;
    }
    t.image.m_pPaletteData[1] = c.entry;
    CHWImage texture;
    ASSERT_TRUE(texture.CreateFromImage(&t.image, 1, false));
    EXPECT_EQ(texture.m_PaletteFormat, c.format);
    EXPECT_EQ(texture.m_bHasAlpha, c.alpha);
    EXPECT_EQ(Entry(texture.m_pPaletteData, 1), c.colour);
    EXPECT_EQ(texture.m_pAlphaTexture != nullptr, c.alpha);
    EXPECT_EQ(texture.m_pAlphaPalette != nullptr, c.alpha);
    if (c.alpha) {
      // The alpha palette holds the same entries with alpha in the high byte of an IA8 word and
      // zero intensity: 0x40 becomes 0x4000.
      EXPECT_EQ(Entry(texture.m_pAlphaPaletteData, 1), c.entry.a << 8);
      EXPECT_EQ(texture.m_pAlphaPalette->format, GX_TL_IA8);
      EXPECT_EQ(texture.m_pAlphaTexture->tlut, GX_TLUT1);
      // Colour and alpha are two textures over the same indices, told apart by their palette slot;
      // no second set of texels is made.
      EXPECT_EQ(texture.m_pAlphaTexture->data, texture.m_pTextureData);
    }
    if (c.format == GX_TL_RGB5A3 && !c.alpha) {
      // An opaque palette must have the top bit set in its entries, or the hardware would read
      // them in the translucent form.
      for (u32 i = 0; i < 256; ++i) {
        EXPECT_NE(Entry(texture.m_pPaletteData, i) & 0x8000, 0) << i;
      }
    }
  }
}

TEST_F(HWImageTest, AlphaOfDirectColourAndWrapModes) {
  // The width, 24, is not a power of two but the height, 16, is. Hence the warning in the log, and
  // clamping in S while T may still repeat.
  STestImage opaque(IMG_RGBA_8888, 24, 16, 24 * 16 * 4);
  std::fill(opaque.pixels.begin(), opaque.pixels.end(), 255);
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  CHWImage texture;
  ASSERT_TRUE(texture.CreateFromImage(&opaque.image, 1, false));
  const std::string log = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_NE(log.find("NPOT texture: test\n"), std::string::npos);
  EXPECT_FALSE(texture.m_bHasAlpha);
  EXPECT_EQ(texture.m_Format, GX_TF_RGBA8);
  EXPECT_EQ(texture.m_pTexture->wrapS, GX_CLAMP);
  EXPECT_EQ(texture.m_pTexture->wrapT, GX_REPEAT);

  // One texel that is a single step below 255 is enough to make the whole texture count as
  // translucent. The texture object is reused, so the flag must be worked out again by each build.
  opaque.pixels[4 * 17 + 3] = 254;
  ASSERT_TRUE(texture.CreateFromImage(&opaque.image, 1, false));
  EXPECT_TRUE(texture.m_bHasAlpha);
}

TEST_F(HWImageTest, RefusedImages) {
  CHWImage texture;
  EXPECT_FALSE(texture.CreateFromImage(nullptr, 1, false));
  STestImage unknown(IMG_UNKNOWN, 8, 8, 64);
  EXPECT_FALSE(texture.CreateFromImage(&unknown.image, 1, false));
  // 2048 texels exceed the 1024 that GX allows on a side, although the picture is only four rows
  // high.
  STestImage huge(IMG_PAL_8, 2048, 4, 2048 * 4);
  EXPECT_FALSE(texture.CreateFromImage(&huge.image, 1, false));
  unknown.image.m_bIsLoaded = 0;
  EXPECT_FALSE(texture.CreateFromImage(&unknown.image, 1, false));
  EXPECT_FALSE(texture.m_bIsLoaded);
  EXPECT_FALSE(texture.CopyMinimal(nullptr));
  STestImage dxt3(IMG_DXT3, 8, 8, 64);
  // This format stops the program instead of returning false. The death test runs the call in a
  // child process, so the test itself goes on.
  EXPECT_DEATH(texture.CreateFromImage(&dxt3.image, 1, false), "Wiicube can't handle DXT2 or 3!");
}

TEST_F(HWImageTest, RebuildingAndReleasingGiveTheHeapBack) {
  const u32 heap = CStringToID("HeapTest");
  STestImage t(IMG_PAL_8, 64, 64, 64 * 64);
  t.image.m_PaletteFormat = IMG_RGBA_8888;
  // One transparent entry makes the build add the alpha palette and alpha texture, so their memory
  // is part of the count too.
  t.image.m_pPaletteData[3].a = 0;
  const u32 before = MemGetHeapFreeMemory(heap);
  {
    CHWImage texture;
    ASSERT_TRUE(texture.CreateFromImage(&t.image, 1, false));
    const u32 built = MemGetHeapFreeMemory(heap);
    ASSERT_TRUE(texture.CreateFromImage(&t.image, 1, false));
    // Building again into the same object must release the earlier buffers first; otherwise the
    // free memory would shrink with each build.
    EXPECT_EQ(MemGetHeapFreeMemory(heap), built);
    texture.Release();
    EXPECT_EQ(MemGetHeapFreeMemory(heap), before);
    // Release frees the buffers but leaves m_bIsLoaded set, so the flag alone does not tell
    // whether there is a texture to draw; the null m_pTexture does.
    EXPECT_TRUE(texture.m_bIsLoaded);
    EXPECT_EQ(texture.m_pTexture, nullptr);
  }
  // The destructor has run after an explicit Release, and the free memory must not change a second
  // time.
  EXPECT_EQ(MemGetHeapFreeMemory(heap), before);
}

TEST_F(HWImageTest, CopiesAreDeepAndClamped) {
  STestImage t(IMG_PAL_4, 16, 16, 256);
  t.pixels[5] = 9;
  t.image.m_PaletteFormat = IMG_RGBA_8888;
  t.image.m_pPaletteData[9].a = 0x10;
  CHWImage source;
  ASSERT_TRUE(source.CreateFromImage(&t.image, 1, false));
  CHWImage copy;
  copy.Copy(source);
  EXPECT_TRUE(copy.m_bIsLoaded);
  EXPECT_NE(copy.m_pTextureData, source.m_pTextureData);
  EXPECT_EQ(std::vector<u8>(copy.m_pTextureData, copy.m_pTextureData + copy.m_AllocationSize),
            std::vector<u8>(source.m_pTextureData, source.m_pTextureData + source.m_AllocationSize));
  // 32 bytes are the 16 two-byte entries of a C4 palette.
  EXPECT_EQ(std::vector<u8>(copy.m_pAlphaPaletteData, copy.m_pAlphaPaletteData + 32),
            std::vector<u8>(source.m_pAlphaPaletteData, source.m_pAlphaPaletteData + 32));
  // A copy clamps on both axes, even for 16 x 16, whose sides are powers of two.
  EXPECT_EQ(copy.m_pTexture->wrapS, GX_CLAMP);
  EXPECT_EQ(copy.m_pTexture->wrapT, GX_CLAMP);
  // The copy's alpha texture must point at the copy's own texels; pointing at the source's would
  // leave it dangling once the source is released.
  EXPECT_EQ(copy.m_pAlphaTexture->data, copy.m_pTextureData);

  CHWImage minimal;
  // CopyMinimal carries over the size, the format and the alpha flag but makes no GX texture
  // object, so the result describes a texture and cannot stand in for one.
  ASSERT_TRUE(minimal.CopyMinimal(&source));
  EXPECT_EQ(minimal.m_Width, 16u);
  EXPECT_EQ(minimal.m_CIformat, GX_TF_C4);
  EXPECT_TRUE(minimal.m_bHasAlpha);
  EXPECT_EQ(minimal.m_pTexture, nullptr);
}

TEST_F(HWImageTest, SelectBindsTheMapsAndTheMatrix) {
  STestImage t(IMG_PAL_8, 8, 8, 64);
  t.image.m_PaletteFormat = IMG_RGBA_8888;
  t.image.m_pPaletteData[0].a = 0x80;
  CHWImage texture;
  ASSERT_TRUE(texture.CreateFromImage(&t.image, 1, false));
  CUVAnim anim;
  // The animation's matrix keeps its translation in the fourth column, so this is a shift of 0.25
  // in u. The matrix passed to Select has its translation in mTrans, so 0.5 there is a shift in v.
  anim.m_Transform.mRight.mAxis[3] = 0.25f;
  anim.m_Transform.mUp.mAxis[1] = 2.0f;
  texture.m_Animation = &anim;
  CMtx4x4f matrix;
  matrix.mRight.mAxis[0] = 3.0f;
  matrix.mTrans.mAxis[1] = 0.5f;
  // Takes out what was recorded so far, so that the next call returns just the commands of Select.
  Commands();
  texture.Select(0, CHWImage::REPEAT, CHWImage::CLAMP, &matrix);
  const std::vector<GXCommand> sent = Commands();
  const GXFrontEnd& fe = GXGetFrontEnd();
  EXPECT_EQ(fe.maps[GX_TEXMAP0].data, texture.m_pTextureData);
  EXPECT_EQ(fe.maps[GX_TEXMAP0].tlut, GX_TLUT0);
  EXPECT_EQ(fe.maps[GX_TEXMAP0].wrapS, GX_REPEAT);
  EXPECT_EQ(fe.maps[GX_TEXMAP0].wrapT, GX_CLAMP);
  // Because the palette has alpha, one Select fills two maps: the colour in map 0 and the alpha
  // palette's texture in the map after it.
  EXPECT_EQ(fe.maps[GX_TEXMAP1].tlut, GX_TLUT1);
  bool loaded = false;
  for (const GXCommand& c : sent) {
    if (c.op == kGXOpTexMtx && c.mtx34.id == GX_TEXMTX0) {
      loaded = true;
      EXPECT_EQ(c.mtx34.type, GX_MTX2x4);
      // The loaded matrix combines both inputs: scale 3 in u and shift 0.5 in v come from the
      // argument, shift 0.25 in u and scale 2 in v from the animation. Neither shift is multiplied
      // by the other input's scale.
      EXPECT_FLOAT_EQ(c.mtx34.m[0][0], 3.0f);
      EXPECT_FLOAT_EQ(c.mtx34.m[0][3], 0.25f);
      EXPECT_FLOAT_EQ(c.mtx34.m[1][1], 2.0f);
      EXPECT_FLOAT_EQ(c.mtx34.m[1][3], 0.5f);
    }
  }
  // Without this the test would pass when no texture matrix was sent, since the loop would then
  // check nothing.
  EXPECT_TRUE(loaded);

  CHWImage empty;
  empty.Select(0, CHWImage::CLAMP, CHWImage::CLAMP, nullptr);  // only warns
}
}  // namespace
