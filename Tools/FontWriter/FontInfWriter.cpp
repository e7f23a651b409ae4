/*
 * Prints a font description as bracketed text sections: version, header, glyph rows and end.
 * Values are written by position, so the order of the fields here is the format, and the // lines
 * only label them for a human reader.
 */
#include "Tools/FontWriter/FontInfWriter.h"

#include <sstream>

std::string FormatFontInf(const SFontInf& font, int version) {
  std::ostringstream out;
  out << "[FONT_BEGIN]\n{\n  VERSION " << version << "\n}\n";
  out << "[FONT_HEADER]\n{\n";
  out << "  FONT_NAME \"" << font.fontName << "\"\n";
  out << "  TEXTURE_FILE \"" << font.textureBase << "\"\n";
  out << "  NUM_TEXTURES " << font.numPages << "\n";
  out << "  // flags, kerning pairs, first character, characters\n";
  // The character count is taken from the vector itself, so it matches the rows written below.
  out << "  " << font.flags << " " << font.kerningPairs << " " << font.firstChar << " " << font.glyphs.size() << "\n";
  out << "  // x spacing, y spacing, left, right, top, bottom, cap height, overshoot\n";
  out << "  " << font.xSpacing << " " << font.ySpacing << " " << font.xLeft << " " << font.xRight << " " << font.yTop
      << " " << font.yBottom << " " << font.yCap << " " << font.yOvershoot << "\n}\n";
  out << "[FONT_GLYPHS]\n{\n  // x, y, width, height, advance, page, texel x, texel y\n";
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    const SFontInfGlyph& g = font.glyphs[i];
    // A row's place decides its character: with firstChar 32, row 33 is labelled 65.
    out << "  " << g.xOffset << " " << g.yOffset << " " << g.width << " " << g.height << " " << g.advance << " "
        << g.page << " " << g.texelX << " " << g.texelY << "  // " << (font.firstChar + static_cast<int>(i)) << "\n";
  }
  out << "}\n}\n[FONT_END]\n{\n}\n";
  return out.str();
}
