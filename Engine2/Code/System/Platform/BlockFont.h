// A 5 x 7 block font of the few characters the HOME-button menu's labels and the button
// pictures of the sample disc draw.
#pragma once

#include "Console/Types.h"

struct SBlockGlyph {
  char c;
  u8 rows[7];  // top row first; bit 4 is the left column
};

const int kBlockGlyphWidth = 5;
const int kBlockGlyphHeight = 7;

// The glyph of a character; null for one the font lacks.
const SBlockGlyph* gBlockGlyph(char c);

// Whether the glyph's pixel at a column (0 left) and a row (0 top) is set.
inline bool gBlockGlyphLit(const SBlockGlyph& glyph, int column, int row) {
  return ((glyph.rows[row] >> (kBlockGlyphWidth - 1 - column)) & 1) != 0;
}
