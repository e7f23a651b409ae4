// The card faces of the texture cards and the HUD's sheets: the rank's glyph and the suit's
// symbol inked where a reader looks for them, different cards drawn differently, and cards
// that do not exist refused.
#include <gtest/gtest.h>

#include <string>

#include "Tools/ImageTool/CardFacePainter.h"

namespace {

SRgbaPicture Card(const std::string& code, int w, int h) {
  SRgbaPicture p;
  p.width = static_cast<u32>(w);
  p.height = static_cast<u32>(h);
  p.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  int suit = 0, rank = 0;
  std::string error;
  EXPECT_TRUE(gCardFromCode(code, suit, rank)) << code;
  EXPECT_TRUE(gPaintCardFace(p, 0, 0, w, h, suit, rank, gCardInk(suit), error)) << code << " " << error;
  return p;
}

// The share of the rectangle's texels the ink covers (the grey edge is lighter), 0 to 1.
double Inked(const SRgbaPicture& p, int x0, int y0, int x1, int y1) {
  int inked = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const u8* t = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      inked += t[3] == 255 && t[1] < 100 ? 1 : 0;  // the ink, not the grey edge
    }
  }
  return static_cast<double>(inked) / ((x1 - x0) * (y1 - y0));
}

bool Same(const SRgbaPicture& a, const SRgbaPicture& b, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      for (int c = 0; c < 4; ++c) {
        if (a.rgba[(static_cast<size_t>(y) * a.width + x) * 4 + c] !=
            b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + c]) {
          return false;
        }
      }
    }
  }
  return true;
}

const struct SSize {
  int w, h;
  bool large;
} kSizes[] = {{64, 96, true}, {33, 41, false}, {24, 30, false}};

TEST(CardFacePainter, TheRankAndTheSuitAreInkedWhereAReaderLooksAndNowhereElse) {
  for (const SSize& s : kSizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const SRgbaPicture king = Card("KS", s.w, s.h);
    EXPECT_EQ(king.rgba[3], 0) << "the rounded corner stays clear";
    // The rank at the top left.
    EXPECT_GT(Inked(king, 0, 0, s.w / 2, s.h / 3), 0.1);
    if (s.large) {
      // Its turned copy at the bottom right, the suit's symbol in the middle, nothing in the
      // other two corners.
      EXPECT_GT(Inked(king, s.w / 2, s.h * 2 / 3, s.w, s.h), 0.1);
      EXPECT_GT(Inked(king, s.w / 3, s.h * 2 / 5, s.w * 2 / 3, s.h * 3 / 5), 0.4);
      EXPECT_EQ(Inked(king, s.w * 3 / 4, 2, s.w - 2, s.h / 5), 0.0);
      EXPECT_EQ(Inked(king, 2, s.h * 4 / 5, s.w / 4, s.h - 2), 0.0);
    } else {
      // The suit at the bottom right, nothing at the top right nor the bottom left.
      EXPECT_GT(Inked(king, s.w / 2, s.h / 2, s.w, s.h), 0.2);
      EXPECT_EQ(Inked(king, s.w * 3 / 4, 1, s.w - 1, s.h / 6), 0.0);
      EXPECT_EQ(Inked(king, 1, s.h * 5 / 6, s.w / 5, s.h - 1), 0.0);
    }
    // Another rank of the suit differs where the rank is written, not in the suit's symbol.
    const SRgbaPicture queen = Card("QS", s.w, s.h);
    EXPECT_FALSE(Same(king, queen, 0, 0, s.w / 2, s.h / 3));
    if (s.large) {
      EXPECT_TRUE(Same(king, queen, s.w / 3, s.h * 2 / 5, s.w * 2 / 3, s.h * 3 / 5));
    }
    // "10" is written whole.
    EXPECT_FALSE(Same(Card("TS", s.w, s.h), Card("JS", s.w, s.h), 0, 0, s.w / 2, s.h / 3));
    // Red hearts, black spades.
    const SRgbaPicture heart = Card("KH", s.w, s.h);
    int red = 0, black = 0;
    for (size_t i = 0; i < heart.rgba.size(); i += 4) {
      red += heart.rgba[i] == 200 && heart.rgba[i + 1] == 24 ? 1 : 0;
      black += king.rgba[i] == 20 && king.rgba[i + 1] == 20 ? 1 : 0;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(black, 10);
  }
}

TEST(CardFacePainter, CardsThatDoNotExistAreRefused) {
  int suit = 0, rank = 0;
  for (const char* code : {"", "K", "KSS", "1S", "KX", "JJ"}) {
    EXPECT_FALSE(gCardFromCode(code, suit, rank)) << code;
  }
  ASSERT_TRUE(gCardFromCode("th", suit, rank));
  EXPECT_EQ(suit, 2);
  EXPECT_EQ(rank, 10);
  ASSERT_TRUE(gCardFromCode("JK", suit, rank));
  EXPECT_EQ(suit, kCardJoker);
  SRgbaPicture p;
  p.width = 40;
  p.height = 40;
  p.rgba.assign(40 * 40 * 4, 0);
  std::string error;
  EXPECT_FALSE(gPaintCardFace(p, 0, 0, 33, 41, 0, 13, gCardInk(0), error)) << "taller than its picture";
  EXPECT_FALSE(gPaintCardFace(p, 0, 0, 33, 40, 0, 15, gCardInk(0), error));
  EXPECT_FALSE(gPaintCardFace(p, 0, 0, 33, 40, 5, 13, gCardInk(0), error));
  EXPECT_EQ(p.rgba, std::vector<u8>(40 * 40 * 4, 0)) << "nothing drawn";
}

}  // namespace
