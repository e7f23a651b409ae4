/*
 * Draws a card in two stages: glyphs go into coverage masks the size of the card, then each texel
 * on the rounded card gets paper or edge colour with the ink blended over it. gPaintCardFace
 * checks its arguments, opens two font faces, has PlaceText fill the masks and closes the fonts
 * before it touches the picture. A failure at any of these steps therefore leaves the picture
 * unchanged. gCardFromCode and gCardInk give callers the suit, rank and colour to pass in.
 */
#include "Tools/ImageTool/CardFacePainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {
const char kFontDir[] = "/usr/share/fonts/truetype/dejavu/";
const char kRanks[] = "23456789TJQKA";
const char kSuits[] = "CDHS";
// The suits' symbols, then a joker's star, in UTF-8.
const char* const kSuitSymbols[] = {"\u2663", "\u2666", "\u2665", "\u2660", "\u2605"};
const int kLargeCard = 64;  // from this height on, two corners and a middle symbol
const STextColour kPaper = {248, 248, 244};
const STextColour kEdge = {120, 120, 120};

// Coverage (0-255) of what the card's ink covers, over the card's rectangle.
struct SInkMask {
  int w = 0, h = 0;
  std::vector<u8> at;
  SInkMask(int width, int height) : w(width), h(height), at(static_cast<size_t>(width) * height, 0) {}
  u8 Get(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : at[static_cast<size_t>(y) * w + x]; }
  // Keeps the larger coverage where glyphs overlap instead of adding them up, and drops texels
  // outside the mask, so a glyph that overhangs the card is clipped.
  void Cover(int x, int y, u8 c) {
    if (x >= 0 && y >= 0 && x < w && y < h) {
      u8& t = at[static_cast<size_t>(y) * w + x];
      t = std::max(t, c);
    }
  }
};

// Ten is spelled out because kRanks holds a T for it. Above ten the letter stands at rank - 2:
// rank 12 reads entry 10, the Q.
std::string RankText(int suit, int rank) {
  if (suit == kCardJoker) {
    return "JK";
  }
  return rank == 10 ? "10" : std::string(1, rank < 10 ? static_cast<char>('0' + rank) : kRanks[rank - 2]);
}

// Sets the text in the face with its inked box centred on (cx, cy), as large as pixels allow
// while it is at most maxWidth wide. False when a character has no glyph.
bool PlaceText(SInkMask& mask, FT_Face face, const std::string& text, int pixels, int cx, int cy, int maxWidth) {
  // Each turn sets the text again one pixel smaller, until its inked width fits.
  for (int size = pixels;; --size) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
      return false;
    }
    // White on black: the red channel is the coverage.
    SRgbaPicture scratch;
    scratch.width = static_cast<u32>(size * 4 + 8);
    scratch.height = static_cast<u32>(size * 2 + 8);
    scratch.rgba.assign(static_cast<size_t>(scratch.width) * scratch.height * 4, 0);
    if (!gPaintCentredText(scratch, face, text, static_cast<int>(scratch.width / 2),
                           static_cast<int>(scratch.height * 3 / 4), {255, 255, 255})) {
      return false;
    }
    int left = static_cast<int>(scratch.width), right = -1, top = static_cast<int>(scratch.height), bottom = -1;
    for (u32 y = 0; y < scratch.height; ++y) {
      for (u32 x = 0; x < scratch.width; ++x) {
        if (scratch.rgba[(static_cast<size_t>(y) * scratch.width + x) * 4] != 0) {
          left = std::min(left, static_cast<int>(x));
          right = std::max(right, static_cast<int>(x));
          top = std::min(top, static_cast<int>(y));
          bottom = std::max(bottom, static_cast<int>(y));
        }
      }
    }
    // Without any ink there is no box to centre, so this counts as a missing glyph.
    if (right < 0) {
      return false;
    }
    // At 4 pixels or below the text is taken however wide it is, which ends the loop before the
    // size reaches 0.
    if (right - left + 1 > maxWidth && size > 4) {
      continue;
    }
    // Moves the middle of the inked box, not of the font's line box, to (cx, cy): ink in columns
    // 10 to 19 has its middle at 15, so for cx = 40 it moves by 25 to columns 35 to 44.
    const int dx = cx - (left + right + 1) / 2, dy = cy - (top + bottom + 1) / 2;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        mask.Cover(x + dx, y + dy, scratch.rgba[(static_cast<size_t>(y) * scratch.width + x) * 4]);
      }
    }
    return true;
  }
}

int Scaled(int length, double factor) { return static_cast<int>(std::lround(length * factor)); }

// Whether the texel centre (fx, fy) of a w x h card lies on it, and on its edge.
bool OnCard(double fx, double fy, int w, int h, bool& edge) {
  // The corner radius is a tenth of the width, but at least 2 so that small cards are still
  // rounded.
  const double r = std::max(2.0, w * 0.1), line = h >= kLargeCard ? 1.5 : 1.0;
  // How far the point lies beyond the corner circles' centres, 0 between them, so the distance
  // test rounds only the corners. On a card 100 wide and 140 high, r is 10: the point (0.5, 0.5)
  // gives 9.5 both ways, d = 13.4, and is off the card; (3.5, 3.5) gives d = 9.2, on the card and,
  // being above 8.5, on its edge.
  const double cx = fx < r ? r - fx : (fx > w - r ? fx - (w - r) : 0.0);
  const double cy = fy < r ? r - fy : (fy > h - r ? fy - (h - r) : 0.0);
  const double d = std::sqrt(cx * cx + cy * cy);
  edge = d > r - line || fx < line || fy < line || fx > w - line || fy > h - line;
  return d <= r;
}
}  // namespace

bool gCardFromCode(const std::string& code, int& suit, int& rank) {
  if (code.size() != 2) {
    return false;
  }
  // toupper is only defined for unsigned char values and EOF; a plain char above 127 may be
  // negative.
  const char r = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
  const char s = static_cast<char>(std::toupper(static_cast<unsigned char>(code[1])));
  // K is no suit letter, so this code cannot be mistaken for a jack.
  if (r == 'J' && s == 'K') {
    suit = kCardJoker;
    rank = 0;
    return true;
  }
  // The explicit lengths leave out the strings' closing zero, so a zero character in the code is
  // not found as a rank or suit.
  const char* rankAt = std::char_traits<char>::find(kRanks, 13, r);
  const char* suitAt = std::char_traits<char>::find(kSuits, 4, s);
  if (rankAt == nullptr || suitAt == nullptr) {
    return false;
  }
  rank = static_cast<int>(rankAt - kRanks) + 2;
  suit = static_cast<int>(suitAt - kSuits);
  return true;
}

STextColour gCardInk(int suit) {
  return suit == kCardJoker ? STextColour{200, 150, 20}
         : (suit == 1 || suit == 2) ? STextColour{200, 24, 32}
                                    : STextColour{20, 20, 24};
}

bool gPaintCardFace(SRgbaPicture& p, int x, int y, int w, int h, int suit, int rank, const STextColour& ink,
                    std::string& error) {
  // A joker passes with any rank, since RankText does not look at it; for the other suits the
  // range keeps the index into kRanks valid.
  if (suit < 0 || suit > kCardJoker || (suit < kCardJoker && (rank < 2 || rank > 14))) {
    error = "no such card";
    return false;
  }
  if (x < 0 || y < 0 || w < 8 || h < 8 || x + w > static_cast<int>(p.width) || y + h > static_cast<int>(p.height)) {
    error = "the card lies outside its picture";
    return false;
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "FreeType does not start";
    return false;
  }
  FT_Face bold = nullptr, regular = nullptr;
  const std::string rankText = RankText(suit, rank), symbol = kSuitSymbols[suit];
  // Two masks, because only the corner one is read a second time turned round.
  SInkMask corner(w, h), middle(w, h);
  // When the first face fails the second is not opened and stays null, hence the null tests before
  // the faces are freed.
  bool ok = gOpenFontFace(library, std::string(kFontDir) + "DejaVuSans-Bold.ttf", 16, bold, error) &&
            gOpenFontFace(library, std::string(kFontDir) + "DejaVuSans.ttf", 16, regular, error);
  if (ok && h >= kLargeCard) {
    const int column = Scaled(w, 0.17);
    // On a card of 100 x 140 the rank starts at 34 pixels, centred on (17, 18) and at most 30
    // wide.
    ok = PlaceText(corner, bold, rankText, Scaled(h, 0.24), column, Scaled(h, 0.13), Scaled(w, 0.3)) &&
         PlaceText(corner, regular, symbol, Scaled(h, 0.17), column, Scaled(h, 0.31), Scaled(w, 0.26)) &&
         PlaceText(middle, regular, symbol, Scaled(h, 0.42), w / 2, h / 2, Scaled(w, 0.5));
  } else if (ok) {
    ok = PlaceText(corner, bold, rankText, Scaled(h, 0.46), Scaled(w, 0.3), Scaled(h, 0.27), Scaled(w, 0.56)) &&
         PlaceText(middle, regular, symbol, Scaled(h, 0.46), Scaled(w, 0.66), Scaled(h, 0.71), Scaled(w, 0.6));
  }
  // PlaceText gives no reason of its own, so an empty message here means that setting a text
  // failed.
  if (!ok && error.empty()) {
    error = "a card's glyph is missing from the font";
  }
  // The faces go before the library: FT_Done_FreeType frees the faces still open, and freeing them
  // after it would touch dead memory.
  if (bold != nullptr) {
    FT_Done_Face(bold);
  }
  if (regular != nullptr) {
    FT_Done_Face(regular);
  }
  FT_Done_FreeType(library);
  if (!ok) {
    return false;
  }
  const bool turnedCorner = h >= kLargeCard;
  for (int cy = 0; cy < h; ++cy) {
    for (int cx = 0; cx < w; ++cx) {
      bool edge = false;
      if (!OnCard(cx + 0.5, cy + 0.5, w, h, edge)) {
        continue;
      }
      // The full coverage replaces what the picture held, so the ink below blends with the card
      // and not with the old background.
      gBlendTexel(p, x + cx, y + cy, edge ? kEdge : kPaper, 255);
      // Reading the corner mask from its far end turns it by 180 degrees. The largest coverage is
      // taken so that ink is blended once where the masks overlap.
      const u8 cover = std::max({corner.Get(cx, cy), middle.Get(cx, cy),
                                 turnedCorner ? corner.Get(w - 1 - cx, h - 1 - cy) : u8(0)});
      gBlendTexel(p, x + cx, y + cy, ink, cover);
    }
  }
  return true;
}
