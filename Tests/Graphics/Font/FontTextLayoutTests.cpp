// Laying out a text: pieces at tabs and line feeds, their limits, the bounding box with both
// alignments and scale, and choosing the font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/FontDiscTest.h"
#include "Font/FontText.h"

namespace {
// Lays out short strings in CFontText and checks the resulting pieces, bounding box and draw
// positions without drawing anything. Before each test the fixture starts a set of two fonts made
// for the test and keeps their pointers, so a test can tell which font a text ended up with. The
// tests then set a text, let the box be calculated and read the fields of the text and its pieces
// directly. Expected sizes rest on the metrics of the made fonts, so changing those fonts changes
// the numbers here.
class CFontTextLayoutTest : public CFontDiscTest {
 protected:
  void SetUp() override {
    CFontDiscTest::SetUp();
    StartFonts({MakeTestFont("First"), MakeTestFont("Second")});
    m_pFirst = CFontManager::Get()->GetFont("First");
    m_pSecond = CFontManager::Get()->GetFont("Second");
    ASSERT_NE(m_pSecond, nullptr);
  }

  // The font that a null pointer, an id of zero and an unknown id all end up with.
  CFontObject* m_pFirst = nullptr;
  CFontObject* m_pSecond = nullptr;
};

TEST_F(CFontTextLayoutTest, LineFeedsAndTabsSplitThePieces) {
  CFontText text;
  text.SetText("A\n\nB");
  EXPECT_EQ(text.m_iNumLines, 2);
  ASSERT_EQ(text.m_iNumStrings, 2);
  EXPECT_STREQ(text.m_aStringObject[0].m_pStringBuffer, "A");
  EXPECT_STREQ(text.m_aStringObject[1].m_pStringBuffer, "B");
  EXPECT_EQ(text.m_aStringObject[1].m_iLineNum, 2);
  EXPECT_FLOAT_EQ(text.m_aStringObject[1].m_fLineY - text.m_aStringObject[0].m_fLineY, 20.0f + 3.0f);

  text.SetText("A\tB\tC");
  ASSERT_EQ(text.m_iNumStrings, 3);
  // The draw positions read below are plain fields, so the box is calculated before they are
  // looked at.
  text.CalcBoundingBox();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(text.m_aStringObject[i].m_iTabStop, 0);
    EXPECT_FALSE(text.m_aStringObject[i].m_bAlignOnTabStop);
    EXPECT_EQ(text.m_aStringObject[i].m_fDrawX, 0.0f) << "every piece at the left edge";
    EXPECT_EQ(text.m_aStringObject[i].m_iLineNum, 1);
  }
}

TEST_F(CFontTextLayoutTest, PiecesAndCharactersBeyondTheLimitsAreDropped) {
  CFontText text;
  // Eleven pieces for ten slots: w9 takes the last one, and w10 is left out with a trace instead
  // of overwriting anything.
  std::string log = gTraced([&] { text.SetText("w0\tw1\tw2\tw3\tw4\tw5\tw6\tw7\tw8\tw9\tw10"); });
  EXPECT_EQ(text.m_iNumStrings, 10);
  EXPECT_STREQ(text.m_aStringObject[9].m_pStringBuffer, "w9");
  EXPECT_NE(log.find("CFontText::AddToString() - Too many strings!\n"), std::string::npos);

  log = gTraced([&] { text.SetText(std::string(300, 'x').c_str()); });
  ASSERT_EQ(text.m_iNumStrings, 1);
  // A single piece is cut at 255 characters.
  EXPECT_EQ(std::strlen(text.m_aStringObject[0].m_pStringBuffer), 255u);
  EXPECT_NE(log.find("CFontText::AddToString() - Too many characters!\n"), std::string::npos);

  // Pieces that fill the buffer all end inside it: ten of 25 characters fill it exactly, the
  // tenth of 30 finds no room for a character and its terminator and is not opened.
  for (int length : {25, 30}) {
    std::string pieces;
    for (int i = 0; i < 10; ++i) {
      pieces += std::string(length, static_cast<char>('a' + i)) + "\t";
    }
    // The second row repeats the pieces after a line feed, so a new line is also shown not to open
    // pieces once the slots or the buffer are used up.
    text.SetText((pieces + "\n" + pieces).c_str());
    // The buffer holds 260 bytes. With 25 characters, ten pieces take 10 * 26 = 260. With 30,
    // eight take 8 * 31 = 248 and the ninth is cut to 11 characters and a terminator, which uses
    // the remaining 12.
    ASSERT_EQ(text.m_iNumStrings, length == 25 ? 10 : 9);
    const char* end = text.m_aStringBuffer + sizeof(text.m_aStringBuffer);
    size_t used = 0;
    for (int i = 0; i < text.m_iNumStrings; ++i) {
      const char* piece = text.m_aStringObject[i].m_pStringBuffer;
      ASSERT_LT(piece, end) << length << " " << i;
      // The search is bounded by the buffer's end and comes before strlen, which would read past
      // the buffer if a terminator were absent.
      ASSERT_NE(std::memchr(piece, '\0', static_cast<size_t>(end - piece)), nullptr) << length << " " << i;
      used += std::strlen(piece) + 1;
    }
    EXPECT_EQ(used, sizeof(text.m_aStringBuffer)) << length;
  }
}

TEST_F(CFontTextLayoutTest, BoundingBoxAlignments) {
  // "AB" is 14 wide; the box spans cap height - 1 above the first baseline to 1 below the
  // second, 20 further down.
  struct SCase {
    ETextXAlignment x;
    ETextYAlignment y;
    float boxX;
    float boxY;
  };
  // The box is 14 by 31, as 10 + 20 + 1 = 31, and its Y is where the first baseline lands relative
  // to the given point. At Y_TOP that is 10, which puts the top edge on the point. At Y_BOTTOM it
  // is 10 - 31 = -21, so the second baseline is at -1 and the bottom edge at 0.
  const std::vector<SCase> cases = {
      {X_LEFT, Y_TOP, 0.0f, 10.0f},
      {X_CENTER, Y_CENTER, -7.0f, 10.0f - 31.0f / 2.0f},
      {X_RIGHT, Y_BASELINE, -14.0f, 0.0f},
      {X_LEFT, Y_BOTTOM, 0.0f, 10.0f - 31.0f},
  };
  for (const SCase& c : cases) {
    CFontText text;
    text.m_eXAlignment = c.x;
    text.m_eYAlignment = c.y;
    text.SetText("AB\nC");
    EXPECT_FLOAT_EQ(text.GetBoundingBoxW(), 14.0f);
    EXPECT_FLOAT_EQ(text.GetBoundingBoxH(), 20.0f + 11.0f);
    EXPECT_FLOAT_EQ(text.GetBoundingBoxX(), c.boxX);
    EXPECT_FLOAT_EQ(text.m_fBoundingBoxY, c.boxY);
    const CFontText::CFontString& ab = text.m_aStringObject[0];
    const CFontText::CFontString& second = text.m_aStringObject[1];
    EXPECT_FLOAT_EQ(ab.m_fDrawX, c.boxX) << "the widest line fills the box";
    // The second line is 8 wide, 6 less than the box: centring shifts it by half of that, right
    // alignment by all of it.
    EXPECT_FLOAT_EQ(second.m_fDrawX - c.boxX, (c.x == X_LEFT ? 0.0f : c.x == X_CENTER ? 3.0f : 6.0f));
    EXPECT_FLOAT_EQ(ab.m_fDrawY, c.boxY);
    EXPECT_FLOAT_EQ(second.m_fDrawY, c.boxY + 20.0f);
  }
}

TEST_F(CFontTextLayoutTest, ScaleAndEmptyText) {
  CFontText text;
  text.m_fScaleX = 2.0f;
  text.m_fScaleY = 3.0f;
  text.SetText("AB");
  EXPECT_FLOAT_EQ(text.GetBoundingBoxW(), 28.0f);
  EXPECT_FLOAT_EQ(text.GetBoundingBoxH(), 3.0f * 11.0f);
  EXPECT_FLOAT_EQ(text.m_aStringObject[0].m_fDrawH, 33.0f);
  text.SetText("");
  EXPECT_EQ(text.m_iNumStrings, 0);
  // With no pieces the box must be exactly zero, with nothing left over from the 28 by 33 box of
  // the text before.
  EXPECT_EQ(text.GetBoundingBoxW(), 0.0f);
  EXPECT_EQ(text.GetBoundingBoxH(), 0.0f);
}

TEST_F(CFontTextLayoutTest, ChoosingTheFont) {
  CFontText byObject;
  byObject.SetFont(m_pSecond);
  EXPECT_TRUE(byObject.m_bInitialized);
  EXPECT_EQ(byObject.m_pFont, m_pSecond) << "a fresh text takes the font it is given";
  byObject.SetText("x");
  EXPECT_EQ(byObject.m_aStringObject[0].m_pFont, m_pSecond);
  // The cast selects the overload that takes a font pointer rather than an id.
  byObject.SetFont(static_cast<CFontObject*>(nullptr));
  EXPECT_EQ(byObject.m_pFont, m_pFirst) << "null takes the default";

  CFontText byId;
  byId.SetFont(CStringToID("Second"));
  EXPECT_EQ(byId.m_pFont, m_pSecond);
  byId.SetFont(CStringToID("Missing"));
  EXPECT_EQ(byId.m_pFont, m_pFirst);
  // The suffix selects the id overload; a plain 0 would convert to a font pointer just as well.
  byId.SetFont(0ul);
  EXPECT_EQ(byId.m_pFont, m_pFirst);
  // SetFont has already initialized this text, so a second Init aborts. The death test runs it in
  // a child process.
  EXPECT_DEATH(byId.Init(0), "CFontText::Init - Already initialized!\n");
}

TEST_F(CFontTextLayoutTest, WrappingGoesThroughTheFont) {
  CFontText text;
  text.SetFont(m_pFirst);
  // Wrapping replaces a space with a line feed in place, so the words need a writable array and
  // not a literal. The return value is the number of lines.
  char words[] = "one two three";
  EXPECT_EQ(text.SetStringToMaxWidth(words, 60, 1.0f), 2);
  EXPECT_STREQ(words, "one two\nthree");
}
}  // namespace
