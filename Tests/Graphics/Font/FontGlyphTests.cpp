// The glyph table a description makes: quads and texture coordinates with their texel insets,
// glyphs without image, and the monospaced digits.
#include <gtest/gtest.h>

#include "Support/FontDiscTest.h"
#include "Font/FontPages.h"

namespace {
using CFontGlyphTest = CFontDiscTest;

TEST_F(CFontGlyphTest, TwoGlyphsOnOnePage) {
  SFontInf inf = MakeTestFont("Pair", 65, 2);
  // In order: x and y offset, width, height, advance, page, and the x and y of the image on its
  // page.
  inf.glyphs[0] = {2, -9, 10, 12, 11, 0, 40, 20};
  inf.glyphs[1] = {0, 0, 0, 7, 5, 0, 60, 20};
  StartFonts({inf});
  CFontObject* font = CFontManager::Get()->GetFont("Pair");
  ASSERT_NE(font, nullptr);
  // Ten entries for monospaced digits stand before the font's own glyphs. With first character 65
  // the table therefore starts at 55 and holds 12 entries, and A is found at 65 - 55 = 10.
  EXPECT_EQ(font->m_cHeader.m_iChr0, 55);
  EXPECT_EQ(font->m_cHeader.m_iChrN, 12);
  const CFontIndex* a = font->GetGlyph('A', false);
  ASSERT_EQ(a, &font->m_pIndexTable[10]);
  EXPECT_FLOAT_EQ(a->m_fDX, 12.0f) << "advance plus spacing";
  // The quad starts an eighth of a unit in from the offset and is a quarter larger than the image:
  // 2 becomes 2.125 and width 10 becomes 10.25. The texture span widens by an eighth of a texel on
  // both sides, from 40..50 to 39.875..50.125.
  EXPECT_FLOAT_EQ(a->m_fPx, 2.125f);
  EXPECT_FLOAT_EQ(a->m_fPy, -8.875f);
  EXPECT_FLOAT_EQ(a->m_fPw, 10.25f);
  EXPECT_FLOAT_EQ(a->m_fPh, 12.25f);
  EXPECT_FLOAT_EQ(a->m_fTl, 39.875f / 256.0f);
  EXPECT_FLOAT_EQ(a->m_fTr, 50.125f / 256.0f);
  EXPECT_FLOAT_EQ(a->m_fTt, 19.875f / 256.0f);
  EXPECT_FLOAT_EQ(a->m_fTb, 32.125f / 256.0f);
  EXPECT_EQ(a->m_pTA, font->m_pTextures->GetPage(0).m_pAsset);
  const CFontIndex* b = font->GetGlyph('B', false);
  EXPECT_FLOAT_EQ(b->m_fDX, 6.0f);
  EXPECT_EQ(b->m_pTA, nullptr) << "width 0: no image";
  EXPECT_EQ(b->m_fPw, 0.0f);
  // C is one past the last character and the tab lies before the first; both give null rather than
  // a substitute glyph.
  EXPECT_EQ(font->GetGlyph('C', false), nullptr);
  EXPECT_EQ(font->GetGlyph('\t', false), nullptr);
}

TEST_F(CFontGlyphTest, AGlyphWithoutPageKeepsItsAdvance) {
  SFontInf inf = MakeTestFont("Blank", 32, 2);
  // Page -1 marks a glyph without image. Its offset and size are dropped despite the record's
  // values, while the advance stays at 7 plus 1 spacing.
  inf.glyphs[1] = {1, -9, 8, 10, 7, -1, 12, 0};
  StartFonts({inf});
  const CFontIndex* glyph = CFontManager::Get()->GetFont("Blank")->GetGlyph('!', false);
  EXPECT_EQ(glyph->m_pTA, nullptr);
  EXPECT_EQ(glyph->m_fPx, 0.0f);
  EXPECT_EQ(glyph->m_fPh, 0.0f);
  EXPECT_FLOAT_EQ(glyph->m_fDX, 8.0f);
}

TEST_F(CFontGlyphTest, DigitsShareTheWidestAdvanceCentredInIt) {
  // The digit entries follow the digit's value whatever the first character.
  for (int first : {32, 40}) {
    SFontInf inf = MakeTestFont("Digits" + std::to_string(first), first, 60);
    StartFonts({inf});
    CFontObject* font = CFontManager::Get()->GetFont(inf.fontName.c_str());
    ASSERT_NE(font, nullptr);
    for (char digit = '0'; digit <= '9'; ++digit) {
      const CFontIndex* plain = font->GetGlyph(static_cast<u8>(digit), false);
      const CFontIndex* mono = font->GetGlyph(static_cast<u8>(digit), true);
      EXPECT_EQ(mono, &font->m_pIndexTable[digit - '0']) << first;
      EXPECT_FLOAT_EQ(mono->m_fDX, 10.0f) << "the advance of 8 with its spacing";
      // Half the spare width goes to the left of the digit: one with a plain advance of 6 would
      // move 2 to the right in the shared 10. The texture coordinates stay those of the plain
      // digit.
      EXPECT_FLOAT_EQ(mono->m_fPx, plain->m_fPx + 0.5f * (10.0f - plain->m_fDX)) << digit;
      EXPECT_EQ(mono->m_fTl, plain->m_fTl);
    }
    // Asking for the monospaced form of a character that is no digit gives its ordinary entry.
    EXPECT_EQ(font->GetGlyph('A', true), font->GetGlyph('A', false));
    // The fonts are ended so that the next round can start the manager anew with another first
    // character.
    CFontManager::Get()->Exit();
  }
}
}  // namespace
