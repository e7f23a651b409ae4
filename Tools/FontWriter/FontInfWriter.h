// The text of a font's description file (".inf", version 2), as the font manager reads it.
#pragma once

#include <string>
#include <vector>

struct SFontInfGlyph {
  int xOffset = 0;  // of the glyph's quad from the pen (on the baseline), in pixels
  int yOffset = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  int page = -1;  // negative for a glyph without image
  int texelX = 0;
  int texelY = 0;
};

struct SFontInf {
  std::string fontName;
  std::string textureBase;  // the pages are textureBase + two digits + ".PNG"
  int numPages = 0;
  int flags = 0;
  int kerningPairs = 0;
  int firstChar = 32;
  int xSpacing = 0;
  int ySpacing = 0;
  int xLeft = 0;
  int xRight = 0;
  int yTop = 0;
  int yBottom = 0;
  int yCap = 0;
  int yOvershoot = 0;
  std::vector<SFontInfGlyph> glyphs;  // one per character from firstChar on
};

std::string FormatFontInf(const SFontInf& font, int version = 2);
