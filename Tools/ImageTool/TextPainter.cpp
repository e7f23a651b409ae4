/*
 * Measures and paints a line of text with FreeType. Both paths decode the UTF-8 to code points and
 * step a pen by each glyph's advance; painting blends the rendered glyph bitmaps into the picture
 * through gBlendTexel. The face must have its pixel size set first, as gOpenFontFace does.
 */
#include "Tools/ImageTool/TextPainter.h"

#include <vector>

namespace {
// The code points of UTF-8 text; false for a malformed sequence.
bool DecodeUtf8(const std::string& text, std::vector<FT_ULong>& out) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // Number of continuation bytes that the lead byte announces; -1 for a byte that cannot start a
    // sequence.
    const int extra = lead < 0x80            ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      return false;
    }
    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9 gives 3,
    // then 3 << 6 | 0x29 = 0xE9.
    FT_ULong code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}
}  // namespace

// Mixes with the stored colour whatever its alpha was, and any coverage above 0 makes the texel
// fully opaque. Coverage must not exceed 255, or the weight of the old colour turns negative.
void gBlendTexel(SRgbaPicture& p, int x, int y, const STextColour& c, int coverage) {
  if (x < 0 || y < 0 || x >= static_cast<int>(p.width) || y >= static_cast<int>(p.height) || coverage <= 0) {
    return;
  }
  u8* t = &p.rgba[(static_cast<size_t>(y) * p.width + static_cast<size_t>(x)) * 4];
  t[0] = static_cast<u8>((t[0] * (255 - coverage) + c.r * coverage) / 255);
  t[1] = static_cast<u8>((t[1] * (255 - coverage) + c.g * coverage) / 255);
  t[2] = static_cast<u8>((t[2] * (255 - coverage) + c.b * coverage) / 255);
  t[3] = 255;
}

bool gOpenFontFace(FT_Library library, const std::string& path, int pixels, FT_Face& face, std::string& error) {
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) {
    error = "cannot read the font " + path;
    return false;
  }
  return true;
}

bool gMeasureText(FT_Face face, const std::string& text, int& width) {
  std::vector<FT_ULong> codes;
  if (!DecodeUtf8(text, codes)) {
    return false;
  }
  width = 0;
  for (FT_ULong code : codes) {
    // Glyph index 0 is the font's missing-character glyph, which FreeType would load without an
    // error, so it is refused here.
    if (FT_Get_Char_Index(face, code) == 0 || FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) {
      return false;
    }
    // Advances are in 1/64 pixel: 640 >> 6 is 10.
    width += static_cast<int>(face->glyph->advance.x >> 6);
  }
  return true;
}

bool gPaintCentredText(SRgbaPicture& p, FT_Face face, const std::string& text, int cx, int baseline,
                       const STextColour& c) {
  int width = 0;
  std::vector<FT_ULong> codes;
  // Measuring first also makes a character without a glyph fail before any texel has changed.
  if (!gMeasureText(face, text, width) || !DecodeUtf8(text, codes)) {
    return false;
  }
  int pen = cx - width / 2;
  for (FT_ULong code : codes) {
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
      return false;
    }
    const FT_GlyphSlot g = face->glyph;
    for (unsigned row = 0; row < g->bitmap.rows; ++row) {
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        // Rows are pitch bytes apart, which may be more than the bitmap's width.
        const int coverage = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
        // bitmap_top counts upwards from the baseline while y grows downwards, hence the
        // subtraction.
        gBlendTexel(p, pen + g->bitmap_left + static_cast<int>(col), baseline - g->bitmap_top + static_cast<int>(row),
                    c, coverage);
      }
    }
    pen += static_cast<int>(g->advance.x >> 6);
  }
  return true;
}
