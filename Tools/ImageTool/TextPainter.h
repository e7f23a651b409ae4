// Text set with FreeType from a TrueType face onto an RGBA picture, for the tools that paint
// the disc's pictures.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "Tools/ImageTool/ImageSource.h"

struct STextColour {
  int r, g, b;
};

// Covers texel (x, y) with c by coverage (0 to 255) and makes it opaque; outside the picture
// nothing happens.
void gBlendTexel(SRgbaPicture& p, int x, int y, const STextColour& c, int coverage);

// The face at path at a height of pixels; false with the reason when it cannot be read.
bool gOpenFontFace(FT_Library library, const std::string& path, int pixels, FT_Face& face, std::string& error);

// The width in pixels of UTF-8 text in face; false when a character has no glyph or the text
// is not UTF-8.
bool gMeasureText(FT_Face face, const std::string& text, int& width);

// Draws UTF-8 text centred on cx with its baseline at baseline; false when a character has no
// glyph or the text is not UTF-8.
bool gPaintCentredText(SRgbaPicture& p, FT_Face face, const std::string& text, int cx, int baseline,
                       const STextColour& c);
