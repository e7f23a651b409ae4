// The font writer: a DejaVu face rendered, packed and written, then read back through the font
// manager and the PNG loader field by field; the palette layout of its pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Assets/Image.h"
#include "Font/FontPages.h"
#include "Support/FontDiscTest.h"
#include "System/Memory/Memory.h"
#include "Tools/FontWriter/FontRasterizer.h"

namespace {
// Renders an installed TrueType face, writes it out as a game font and checks that the engine
// reads back the same font. The fixture's SetUp rasterizes the face into m_Font, then puts the
// page pictures, the metrics and the font list on the test disc. The fixture tests use m_Font as
// the expected values, against the font manager, the PNG loader or the code page. The last two
// tests call the rasterizer and the palette mapping directly and need no disc. The face must exist
// at this path, or the tests that render it fail.
const char kFace[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string PagePath(int page) {
  char name[32];
  std::snprintf(name, sizeof(name), "Fonts/FontHelp%02d.PNG", page);
  return name;
}

class CFontWriterTest : public CFontDiscTest {
 protected:
  void SetUp() override {
    CFontDiscTest::SetUp();
    // SetUp runs before each test, so the alias is made only if an earlier one has not left it
    // behind.
    if (!MemHeapExists(CStringToID("HeapRwPngImage"))) {
      MemAliasHeap(CStringToID("HeapRwPngImage"), STRATEGY_LO_HI, CStringToID("HeapTest"));
    }
    std::string error;
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on with a
    // half-built font.
    ASSERT_TRUE(RasterizeFont(kFace, 22, "FontHelp", m_Font, error)) << error;
    // The folder has to exist before the page pictures are written into it.
    std::filesystem::create_directories(HostPath("Fonts"));
    for (size_t i = 0; i < m_Font.pages.size(); ++i) {
      ASSERT_TRUE(WriteFontPagePng(HostPath(PagePath(static_cast<int>(i))), m_Font.pages[i], error)) << error;
    }
    WriteDisc("Fonts/FontHelp.inf", FormatFontInf(m_Font.inf));
    WriteFontList({"FontHelp"});
  }

  SRasterizedFont m_Font;
};

TEST_F(CFontWriterTest, TheFontReadsBackGlyphByGlyph) {
  const SFontInf& inf = m_Font.inf;
  ASSERT_EQ(inf.glyphs.size(), 224u) << "characters 32 to 255";
  ASSERT_GE(inf.numPages, 1);
  ASSERT_LE(inf.numPages, 8);
  EXPECT_GT(inf.yCap, 10);
  EXPECT_GT(inf.yTop, inf.yCap);
  EXPECT_GT(inf.yBottom, 0);
  ASSERT_TRUE(CFontManager::Get()->Init(0));
  CFontObject* font = CFontManager::Get()->GetFont("FontHelp");
  ASSERT_NE(font, nullptr);
  // The list on the disc names one font, which must therefore be the default as well.
  EXPECT_EQ(CFontManager::Get()->GetDefaultFont(), font);
  const CFontHeader& header = font->m_cHeader;
  EXPECT_EQ(header.m_iChr0, 22);
  EXPECT_EQ(header.m_iChrN, 234);
  EXPECT_EQ(header.m_fXSpc, static_cast<float>(inf.xSpacing));
  EXPECT_EQ(header.m_fYTop, static_cast<float>(inf.yTop));
  EXPECT_EQ(header.m_fYBtm, static_cast<float>(inf.yBottom));
  EXPECT_EQ(header.m_fYCap, static_cast<float>(inf.yCap));
  ASSERT_EQ(font->m_pTextures->GetNumPages(), inf.numPages);
  int drawn = 0;
  for (size_t i = 0; i < inf.glyphs.size(); ++i) {
    const SFontInfGlyph& g = inf.glyphs[i];
    const CFontIndex* entry = font->GetGlyph(static_cast<u8>(32 + i), false);
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->m_fDX, static_cast<float>(g.advance + inf.xSpacing)) << i;
    // A negative page marks a glyph without an image. Its advance has been checked above, and its
    // quad must have no width.
    if (g.page < 0) {
      EXPECT_EQ(entry->m_fPw, 0.0f) << i;
      continue;
    }
    ++drawn;
    EXPECT_EQ(entry->m_pTA, font->m_pTextures->GetPage(g.page).m_pAsset);
    // The quad is a quarter pixel larger than the glyph, and its texture window reaches an eighth
    // of a texel past each edge. With texelY 10 and height 12, the bottom is (10 - 0.125 + 12 +
    // 0.25) / 256, or 22.125 / 256. These fractions are exact in binary, so the floats can be
    // compared for equality.
    EXPECT_EQ(entry->m_fPx, static_cast<float>(g.xOffset) + 0.125f) << i;
    EXPECT_EQ(entry->m_fPy, static_cast<float>(g.yOffset) + 0.125f) << i;
    EXPECT_EQ(entry->m_fPw, static_cast<float>(g.width) + 0.25f) << i;
    EXPECT_EQ(entry->m_fTl, (static_cast<float>(g.texelX) - 0.125f) / 256.0f) << i;
    EXPECT_EQ(entry->m_fTb, (static_cast<float>(g.texelY) - 0.125f + g.height + 0.25f) / 256.0f) << i;
    EXPECT_LE(g.texelX + g.width, 256);
    EXPECT_LE(g.texelY + g.height, 256);
  }
  EXPECT_GT(drawn, 180) << "the visible Latin-1 characters have images";
  EXPECT_GE(inf.glyphs['e' - 32].page, 0);
  EXPECT_GE(inf.glyphs[0xE9 - 32].page, 0) << "accented letters too";
}

TEST_F(CFontWriterTest, HighBytesAreTheCodePagesCharacters) {
  // Glyphs start at character 32, so byte 0x9F (159) is entry 127. A byte below 32 would turn into
  // a huge index.
  auto glyph = [&](int byte) { return m_Font.inf.glyphs[static_cast<size_t>(byte - 32)]; };
  // Each byte drawn, as wide as its letter without the accent.
  const struct {
    int byte;
    char plain;
  } kAccented[] = {{0x9F, 'Y'}, {0x8A, 'S'}, {0x9A, 's'}, {0x8E, 'Z'}, {0xFF, 'y'}, {0xC9, 'E'}};
  // In Windows-1252, 0x9F is a Y with diaeresis and 0x8A an S with caron, where Latin-1 has
  // control codes. Equal advances show that the byte was mapped to the accented letter.
  for (const auto& c : kAccented) {
    EXPECT_GE(glyph(c.byte).page, 0) << std::hex << c.byte;
    EXPECT_EQ(glyph(c.byte).advance, glyph(c.plain).advance) << std::hex << c.byte;
  }
  for (const int byte : {0x80, 0x85, 0x8C, 0x93, 0x99}) {
    EXPECT_GE(glyph(byte).page, 0) << "euro, ellipsis, OE, quote, trade mark: " << std::hex << byte;
  }
  // Windows-1252 leaves these five bytes undefined, so they get neither an image nor an advance.
  for (const int byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_LT(glyph(byte).page, 0) << "a byte without a character: " << std::hex << byte;
    EXPECT_EQ(glyph(byte).advance, 0) << std::hex << byte;
  }
}

TEST_F(CFontWriterTest, PagesAreFourBitPalettePictures) {
  Color4 palette[16];
  // gColor4 takes alpha first, so these are opaque white and opaque black.
  gBuildFontPalette(gColor4(255, 255, 255, 255), gColor4(255, 0, 0, 0), palette);
  for (size_t i = 0; i < m_Font.pages.size(); ++i) {
    CImage image;
    ASSERT_TRUE(CImageLoader::LoadPNGImage(&image, PagePath(static_cast<int>(i)).c_str(), nullptr));
    EXPECT_EQ(image.m_Format, IMG_PAL_4);
    ASSERT_EQ(image.m_Width, 256u);
    ASSERT_EQ(image.m_Height, 256u);
    for (int e = 0; e < 16; ++e) {
      const RGBAColor& c = image.m_pPaletteData[e];
      EXPECT_EQ(gColor4(c.a, c.r, c.g, c.b).m_uRGBA, palette[e].m_uRGBA) << e;
    }
    // The loaded picture holds one index per byte despite its four-bit format, and the rows are
    // read as one unbroken block from the first row.
    const std::vector<unsigned char> read(image.m_pPixels[0], image.m_pPixels[0] + 256 * 256);
    EXPECT_EQ(read, m_Font.pages[i].indices) << "page " << i;
  }
}

TEST(FontWriter, PixelsTakeThePaletteLayout) {
  struct SCase {
    int outline;
    int fill;
    unsigned char index;
  };
  // With a full outline, fill 0, 128 and 255 give 9, 12 and 15. A partial outline without fill
  // stays in the low entries, and fill moves it up by four: outline 128 gives 3 at fill 0 and 7 at
  // fill 100. Outline 20 is too faint and stays 0.
  const std::vector<SCase> cases = {
      {0, 0, 0},     {20, 10, 0},    {60, 0, 1},     {128, 0, 3},    {200, 0, 4},
      {128, 100, 7}, {200, 180, 8},  {255, 0, 9},    {255, 128, 12}, {255, 255, 15},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(FontPaletteIndex(c.outline, c.fill), c.index) << c.outline << " " << c.fill;
  }
}

TEST(FontWriter, TheSameFaceGivesTheSameFontAndAMissingFaceFails) {
  SRasterizedFont a;
  SRasterizedFont b;
  std::string error;
  ASSERT_TRUE(RasterizeFont(kFace, 18, "Hud", a, error));
  ASSERT_TRUE(RasterizeFont(kFace, 18, "Hud", b, error));
  EXPECT_EQ(FormatFontInf(a.inf), FormatFontInf(b.inf));
  ASSERT_EQ(a.pages.size(), b.pages.size());
  for (size_t i = 0; i < a.pages.size(); ++i) {
    EXPECT_EQ(a.pages[i].indices, b.pages[i].indices);
  }
  SRasterizedFont missing;
  // The error must name the path that could not be opened.
  EXPECT_FALSE(RasterizeFont("/no/such/face.ttf", 18, "Hud", missing, error));
  EXPECT_NE(error.find("/no/such/face.ttf"), std::string::npos);
}
}  // namespace
