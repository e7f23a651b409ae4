// Measuring and wrapping strings in a font, and the palette its pages take from two colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FontDiscTest.h"

namespace {
// Each test starts with the one font "Measure", whose glyph advances already include a spacing of
// 1.
class CFontMeasureTest : public CFontDiscTest {
 protected:
  void SetUp() override {
    CFontDiscTest::SetUp();
    StartFonts({MakeTestFont("Measure")});
    m_pFont = CFontManager::Get()->GetFont("Measure");
    ASSERT_NE(m_pFont, nullptr);
  }
  float Advance(char c) { return m_pFont->GetGlyph(static_cast<u8>(c), false)->m_fDX; }
  std::pair<int, int> Measure(const char* text, bool bMono = false) {
    // Starting from -1 shows that the font writes both values even for text without extent, which
    // must give 0 and not be left alone.
    int width = -1;
    int height = -1;
    m_pFont->CalcBoundingBox(text, width, height, bMono);
    return {width, height};
  }

  CFontObject* m_pFont = nullptr;
};

TEST_F(CFontMeasureTest, BoxesOfLinesAndRuns) {
  // Advances with spacing: A 7, B 8, C 9, space 9; line height 20, cap height 11.
  ASSERT_EQ(Advance('A'), 7.0f);
  ASSERT_EQ(Advance('B'), 8.0f);
  struct SCase {
    const char* text;
    int width;
    int height;
  };
  // A line's last spacing is not counted, so AB is 7 + 8 - 1 = 14, and the widest line gives the
  // width. A second line with a visible glyph adds the line height, 20 + 11 = 31, but two spaces
  // add only width, 9 + 9 - 1 = 17. A tab ends the measuring and A keeps its spacing: 7, not 6.
  const std::vector<SCase> cases = {
      {"AB", 7 + 8 - 1, 11},
      {"AB\n", 14, 11},
      {"AB\n  ", 17, 11},
      {"AB\nC", 14, 31},
      {"C\nAB", 14, 31},
      {"A\tB", 7, 11},
      {"", 0, 0},
      {"\n", 0, 0},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Measure(c.text), std::make_pair(c.width, c.height)) << c.text;
  }
  EXPECT_EQ(Measure("1"), std::make_pair(5, 11));
  EXPECT_EQ(Measure("1", true), Measure("8", true));
  // The shared digit advance is 10, less the last spacing.
  EXPECT_EQ(Measure("8", true).first, 9);
}

TEST_F(CFontMeasureTest, WrappingBreaksAtTheLastSpaceOfALine) {
  int oneTwo;
  int all;
  int height;
  m_pFont->CalcBoundingBox("one two", oneTwo, height, false);
  m_pFont->CalcBoundingBox("one two three", all, height, false);
  char text[] = "one two three";
  // The limit lies midway between the width of two words and of three, so the third word must wrap
  // whatever the exact advances. The result is the number of lines, and the space is overwritten
  // by a line feed in the caller's buffer.
  EXPECT_EQ(m_pFont->SetStringToMaxWidth(text, (oneTwo + all) / 2, 1.0f), 2);
  EXPECT_STREQ(text, "one two\nthree");

  char scaled[] = "one two three";
  // The sum is twice the limit used above, so at scale 2 the break falls in the same place.
  EXPECT_EQ(m_pFont->SetStringToMaxWidth(scaled, (oneTwo + all), 2.0f), 2) << "widths scale";
  char lines[] = "ab\ncd";
  // Line feeds already in the text count towards the lines.
  EXPECT_EQ(m_pFont->SetStringToMaxWidth(lines, 1000, 0.0f), 2);
  char word[] = "unbreakable words";
  EXPECT_EQ(m_pFont->SetStringToMaxWidth(word, 20, 1.0f), 2) << "a word too wide stays whole";
  EXPECT_STREQ(word, "unbreakable\nwords");
}

TEST_F(CFontMeasureTest, PaletteFromHalvedColours) {
  m_pFont->m_cForegroundColor = gColor4(255, 200, 100, 50);
  m_pFont->m_cBackgroundColor = gColor4(255, 0, 0, 0);
  Color4 palette[16];
  m_pFont->GetPaletteEntries(palette);
  EXPECT_EQ(palette[0].m_uRGBA, gColor4(0, 0, 0, 0).m_uRGBA);
  // The alphas are steps of a fifth of 255. Entries 1 to 4 fade in the background and 5 to 8 the
  // foreground, whose 200, 100, 50 is halved to 100, 50, 25.
  const u8 alphas[4] = {0x33, 0x66, 0x99, 0xCC};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(palette[1 + i].m_uRGBA, gColor4(alphas[i], 0, 0, 0).m_uRGBA) << i;
    EXPECT_EQ(palette[5 + i].m_uRGBA, gColor4(alphas[i], 100, 50, 25).m_uRGBA) << i;
  }
  EXPECT_EQ(palette[9].m_uRGBA, gColor4(255, 0, 0, 0).m_uRGBA);
  // Entries 9 to 15 are opaque and run from background to foreground, so 12 is the midpoint: half
  // of 100, 50, 25, with 12.5 cut to 12.
  EXPECT_EQ(palette[12].m_uRGBA, gColor4(255, 50, 25, 12).m_uRGBA);
  EXPECT_EQ(palette[15].m_uRGBA, gColor4(255, 100, 50, 25).m_uRGBA);
}
}  // namespace
