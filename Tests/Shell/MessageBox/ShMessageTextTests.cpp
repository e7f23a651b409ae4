// Message text: control bytes, strings, buttons and tab stops, wrapping at 540 pixels, the
// limits of the text state, and the sizing and layout of the box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MessageBoxTest.h"

namespace {

class ShMessageText : public CMessageTextTest {
 protected:
  // Opens the text in the one screen box and returns that same box. A second call replaces the
  // message, so references kept from earlier calls then show the new text; check a box before
  // opening the next.
  static CShMessageBox& Open(const std::string& text, const char* pTitle = nullptr) {
    Screen().NewMessage(false, CONTROL_ALL, CShMessageBox::kDefaultType, 0, pTitle, text.c_str());
    return Screen();
  }
  // Plain text uses FontHelp, so the expected line distances are taken from it and not written as
  // numbers.
  static float LineHeight() { return CFontManager::Get()->GetFont("FontHelp")->GetLineHeight(); }
};

// Buttons in a row share the width of the widest label plus 44, but not less than 125. The first
// pair falls under that minimum; in the second pair the longer label sets the width of both.
TEST_F(ShMessageText, TwoButtonLabelsMakeSideBySideButtonsOfOneWidth) {
  const struct {
    const char* pLabels;
    const char* pWider;
  } cases[] = {{"Yes\nNo", nullptr}, {"Yes, of course\nNo", "Yes, of course"}};
  for (const auto& c : cases) {
    CShMessageBox& box = Open(std::string("\x02" "BTN\x03") + c.pLabels);
    ASSERT_EQ(2, box.m_iNumButtons) << c.pLabels;
    EXPECT_EQ(0, box.m_iNumStrings);
    EXPECT_FALSE(box.m_bVerticalButtons);
    // Edges 16 - 6 and 32 - 22, plus 24; at least 125.
    const float expected = c.pWider != nullptr ? Width("FontHelp", c.pWider) + 10 + 10 + 24 : 125.0f;
    EXPECT_EQ(expected, box.m_aButton[0].m_fDrawW) << c.pLabels;
    EXPECT_EQ(expected, box.m_aButton[1].m_fDrawW) << c.pLabels;
    EXPECT_EQ(expected, box.m_fButtonW);
    // The row is two buttons and a gap of 10, centred on x = 0. With 125 it is 260 wide, so the
    // buttons start at -130 and 5.
    EXPECT_EQ(-(2 * expected + 10) / 2, box.m_aButton[0].m_fDrawX) << "centred";
    EXPECT_EQ(box.m_aButton[0].m_fDrawX + expected + 10, box.m_aButton[1].m_fDrawX);
    EXPECT_EQ(box.m_aButton[0].m_fDrawY, box.m_aButton[1].m_fDrawY);
  }
}

TEST_F(ShMessageText, ALongMessageWrapsAt540AndTheTitleGetsFortyPixelsMore) {
  std::string text;
  // Growing the text by measured width keeps the test independent of the font: past 600 it cannot
  // fit in 540, yet two lines hold it.
  while (Width("FontHelp", text.c_str()) < 600) {
    text += "word ";
  }
  text += "end";
  CShMessageBox& box = Open(text);
  ASSERT_EQ(2, box.m_iNumStrings);
  EXPECT_LE(Width("FontHelp", box.m_aString[0].m_pStringBuffer), 540);
  // The space at the break belongs to neither line, which is the 1 added between the two lengths.
  EXPECT_EQ(text.size(), std::strlen(box.m_aString[0].m_pStringBuffer) + 1 + std::strlen(box.m_aString[1].m_pStringBuffer));
  EXPECT_EQ(LineHeight(), box.m_aString[1].m_fDrawY - box.m_aString[0].m_fDrawY);

  CShMessageBox& titled = Open("short", "A title");
  ASSERT_EQ(2, titled.m_iNumStrings);
  EXPECT_EQ(1, titled.m_i1stMessageString);
  // The title is wider than the text and so sets the box width: its own width, 40 more, and a
  // margin of 14 on both sides.
  EXPECT_EQ(Width("FontHelp", "A title") + 40 + 28, titled.m_fDisplayW);
  EXPECT_LT(titled.m_aString[0].m_fDrawY, static_cast<float>(titled.m_iWindowY)) << "in the title bar";
}

TEST_F(ShMessageText, LineFeedsTabsAndTabStops) {
  CShMessageBox& lines = Open("A\nB\n\nC");
  // The empty line makes no string of its own, so three strings come from four lines and C is
  // index 2.
  ASSERT_EQ(3, lines.m_iNumStrings);
  EXPECT_EQ(LineHeight(), lines.m_aString[1].m_fDrawY - lines.m_aString[0].m_fDrawY);
  EXPECT_EQ(LineHeight() + 8, lines.m_aString[2].m_fDrawY - lines.m_aString[1].m_fDrawY) << "an empty line is 8";

  CShMessageBox& space = Open("A\tB");
  ASSERT_EQ(1, space.m_iNumStrings);
  EXPECT_STREQ("A B", space.m_aString[0].m_pStringBuffer) << "no stops: a space";

  // Slot 0 holds the centred stop, so of the nine stops asked for, 1 to 7 fill slots 1 to 7 and
  // the last two are dropped.
  CShMessageBox& nine = Open("\x02" "TAB:1,L,2,L,3,L,4,L,5,L,6,L,7,L,8,L,9,L\x03x");
  EXPECT_EQ(8, nine.m_iNumTabStops) << "the centred stop and the first 7";
  EXPECT_EQ(7, nine.m_aTabOffset[7]);

  // Strings are stored row by row: Name, Value, Longer name, V. Indices 0 and 2 therefore share
  // the left column.
  CShMessageBox& table = Open("\x02" "TAB:0,L,200,R\x03\tName\tValue\n\tLonger name\tV");
  ASSERT_EQ(4, table.m_iNumStrings);
  EXPECT_TRUE(table.m_aString[0].m_bAlignOnTabStop);
  EXPECT_EQ(X_RIGHT, table.m_aString[1].m_eAlignX);
  EXPECT_EQ(table.m_aString[0].m_fDrawX, table.m_aString[2].m_fDrawX) << "one column";
  EXPECT_EQ(200 + 28, table.m_fDisplayW) << "the columns span 0 to 200";
  // The width is 228, so the left column starts at 14 - 114 = -100.
  EXPECT_EQ(14 - table.m_fDisplayW / 2, table.m_aString[0].m_fDrawX);
}

// The cases are an unknown code, a code without its closing byte, a stop without an alignment, an
// unknown alignment letter, and a palette code of two characters. Text read before the bad code is
// kept.
TEST_F(ShMessageText, AMalformedCodeDropsTheRestButTheBoxOpens) {
  for (const char* pText : {"Before\x02XYZ\x03" "After", "Before\x02" "FNT:FontBig", "Before\x02TAB:10\x03" "After",
                            "Before\x02TAB:10,Q\x03" "After", "Before\x02PAL:ab\x03" "After"}) {
    CShMessageBox& box = Open(pText);
    EXPECT_TRUE(box.IsActive());
    ASSERT_EQ(1, box.m_iNumStrings) << pText;
    EXPECT_STREQ("Before", box.m_aString[0].m_pStringBuffer);
  }
  // One character is a valid palette code, so reading goes on and After becomes a second string.
  CShMessageBox& palette = Open("Before\x02PAL:a\x03" "After");
  EXPECT_EQ(2, palette.m_iNumStrings) << "a palette code is read and ignored";
}

TEST_F(ShMessageText, FontsByNameWithShadowAndLongNamesCut) {
  CShMessageBox& big = Open("Plain\n\x02" "FNT:FontBig\x03" "Big");
  ASSERT_EQ(2, big.m_iNumStrings);
  EXPECT_EQ(CFontManager::Get()->GetFont("FontHelp"), big.m_aString[0].m_pFont);
  EXPECT_FALSE(big.m_aString[0].m_bDrawFontShadow);
  EXPECT_EQ(CFontManager::Get()->GetFont("FontBig"), big.m_aString[1].m_pFont);
  EXPECT_TRUE(big.m_aString[1].m_bDrawFontShadow);
  const std::string longName(100, 'f');
  // The name is cut to 63 characters plus the terminator. No font has the cut name, so the text
  // falls back to the default font and is not dropped like text after a malformed code.
  CShMessageBox& cut = Open("\x02" "FNT:" + longName + "\x03" "Text");
  EXPECT_EQ(63u, std::strlen(cut.m_aFontName));
  EXPECT_EQ(CFontManager::Get()->GetFont("FontHelp"), cut.m_aString[0].m_pFont) << "unknown: the default font";
  EXPECT_STREQ("Text", cut.m_aString[0].m_pStringBuffer);
}

TEST_F(ShMessageText, TheLimitsDropTheExcessAndKeepEveryTerminator) {
  // Lines L0 to L31 fill the 32 strings and L32 to L39 are dropped, but the reader carries on to
  // the button code behind them.
  std::string manyLines;
  for (int i = 0; i < 40; ++i) {
    manyLines += "L" + std::to_string(i) + "\n";
  }
  CShMessageBox& lines = Open(manyLines + "\x02" "BTN\x03" "Ok");
  EXPECT_EQ(32, lines.m_iNumStrings);
  EXPECT_STREQ("L31", lines.m_aString[31].m_pStringBuffer);
  EXPECT_EQ(1, lines.m_iNumButtons) << "the button still comes";

  std::string wrapped;
  for (int i = 0; i < 31; ++i) {
    wrapped += "x\n";
  }
  // The 31 short lines take 62 characters, so substr(62) measures the words alone. At 1700 pixels
  // they need at least four lines of 540, while one string is left.
  while (Width("FontHelp", wrapped.substr(62).c_str()) < 1700) {
    wrapped += "word ";
  }
  CShMessageBox& full = Open(wrapped + "\x02" "BTN\x03" "Ok\nNo");
  EXPECT_EQ(32, full.m_iNumStrings) << "wrapping stops at 32 strings";
  EXPECT_EQ(2, full.m_iNumButtons);
  EXPECT_STREQ("Ok", full.m_aButton[0].m_pStringBuffer);

  CShMessageBox& buttons = Open("\x02" "BTN\x03" "1\n2\n3\n4\n5");
  EXPECT_EQ(4, buttons.m_iNumButtons);

  // Without a space there is nowhere to wrap, so the text stays one string and meets the character
  // limit instead.
  CShMessageBox& chars = Open(std::string(6000, 'z'));
  ASSERT_EQ(1, chars.m_iNumStrings);
  EXPECT_EQ(5143u, std::strlen(chars.m_aString[0].m_pStringBuffer)) << "one byte kept for the terminator";
}

TEST_F(ShMessageText, ButtonsTooWideShrinkTowardTheirOwnWidthsThenStack) {
  // Two labels whose row fits only when each button takes its own width.
  std::string shorter;
  std::string longer;
  bool bFound = false;
  // Searches for label lengths that suit the font: the row is over 520 at the shared width but
  // fits when both buttons take their own. The shorter one must reach 125, or the minimum would
  // hide its own width.
  for (int n = 1; n < 80 && !bFound; ++n) {
    shorter = std::string(static_cast<size_t>(n), 'a');
    longer = shorter + std::string(8, 'a');
    const float w1 = Width("FontHelp", shorter.c_str()) + 44;
    const float w2 = Width("FontHelp", longer.c_str()) + 44;
    bFound = w1 >= 125 && 2 * w2 + 10 > 520 && w1 + w2 + 10 <= 520;
  }
  ASSERT_TRUE(bFound);
  CShMessageBox& shrunk = Open("\x02" "BTN\x03" + shorter + "\n" + longer);
  EXPECT_FALSE(shrunk.m_bVerticalButtons);
  EXPECT_EQ(Width("FontHelp", shorter.c_str()) + 44, shrunk.m_aButton[0].m_fDrawW);
  EXPECT_EQ(Width("FontHelp", longer.c_str()) + 44, shrunk.m_aButton[1].m_fDrawW);

  // Four such labels are too wide for a row even at their own widths, which leaves stacking.
  const std::string label(30, 'b');
  CShMessageBox& stacked = Open("\x02" "BTN\x03" + label + "\n" + label + "\n" + label + "\n" + label);
  ASSERT_EQ(4, stacked.m_iNumButtons);
  EXPECT_TRUE(stacked.m_bVerticalButtons);
  for (int i = 1; i < 4; ++i) {
    // Each stacked button is 34 high with a gap of 3 below it.
    EXPECT_EQ(34 + 3, stacked.m_aButton[i].m_fDrawY - stacked.m_aButton[i - 1].m_fDrawY);
    EXPECT_EQ(stacked.m_aButton[0].m_fDrawX, stacked.m_aButton[i].m_fDrawX);
  }
  // Stacked height 4 x (34 + 3) - 3 under the text, 10 from the bottom.
  EXPECT_EQ(stacked.m_fDisplayH / 2 - 10 - (4 * 37 - 3), stacked.m_aButton[0].m_fDrawY);
}

TEST_F(ShMessageText, TheWindowKeepsItsFrameAroundTheText) {
  CShMessageBox& box = Open("Hello");
  EXPECT_EQ(static_cast<int>(box.m_fDisplayW), box.m_iWindowW);
  // Integer division puts the spare pixel of an odd width on the right: a width of 55 starts at
  // -27 and ends at 28.
  EXPECT_EQ(-(box.m_iWindowW / 2), box.m_iWindowX);
  // The frame reaches past the window: 20 - 28 is 8 pixels beyond its left edge, and -18 + 26 is 8
  // beyond its right.
  EXPECT_EQ(box.m_iWindowX + 20 - 28, box.m_aBoxOffset[0][0]);
  EXPECT_EQ(box.m_iWindowX + box.m_iWindowW - 18 + 26, box.m_aBoxOffset[3][0]);
  EXPECT_EQ(box.m_iWindowY + 10 - 56, box.m_aBoxOffset[0][1]);
  EXPECT_EQ(box.m_iWindowY + box.m_iWindowH - 8 + 16, box.m_aBoxOffset[3][1]);
  EXPECT_EQ(125, box.m_iButtonMinimumW);
  // An empty message still opens, with a window 54 wide.
  CShMessageBox& tiny = Open("");
  EXPECT_EQ(20 + 18 + 16, tiny.m_iWindowW) << "at least the frame's own width";
}

}  // namespace
