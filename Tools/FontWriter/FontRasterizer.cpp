/*
 * Draws the characters of a font face, each with a one-pixel outline, into palette-indexed pages
 * and records their metrics. RasterizeFont takes each code through FontCodePageCharacter, renders
 * the letter and its outline as two bitmaps, gets a cell from SPacker and merges both coverages
 * with FontPaletteIndex. The packer's position lives across the whole loop, so glyphs land in code
 * order. A glyph record is added for every code visited, which keeps the index equal to the code
 * minus the first character.
 */
#include "Tools/FontWriter/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

namespace {
constexpr int kFirstChar = 32;
constexpr int kLastChar = 255;
constexpr int kGap = 1;  // clear texels between glyphs and around the page's edge

// The coverage a glyph bitmap gives the glyph-space pixel (px, py), y up.
int Coverage(const FT_BitmapGlyph bitmap, int px, int py) {
  // Bitmap rows run downwards while py runs upwards. Returning 0 outside the bitmap lets letter
  // and outline, whose bounds differ, be sampled at the same coordinates.
  const int x = px - bitmap->left;
  const int y = bitmap->top - py;
  const FT_Bitmap& b = bitmap->bitmap;
  if (x < 0 || y < 0 || x >= static_cast<int>(b.width) || y >= static_cast<int>(b.rows)) {
    return 0;
  }
  return b.buffer[y * b.pitch + x];
}

// Takes the glyph, which becomes its bitmap (null when it cannot be rendered).
FT_BitmapGlyph Render(FT_Glyph glyph) {
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    // The conversion frees the source glyph only when it succeeds, so a failure must free it here.
    FT_Done_Glyph(glyph);
    return nullptr;
  }
  return reinterpret_cast<FT_BitmapGlyph>(glyph);
}

// Rounded 26.6 pixels.
int Pixels(FT_Pos value) { return static_cast<int>(std::lround(static_cast<double>(value) / 64.0)); }

// Fills rows from left to right and opens a new page when a row does not fit; earlier pages are
// not revisited. Cells 100 wide start at x 1 and 102; a third at 203 would end past 256 and begins
// a new row.
struct SPacker {
  int page = -1;
  int x = 0;
  int y = 0;
  int rowHeight = 0;

  // Places a width x height cell; false when no page is left.
  bool Place(int width, int height, std::vector<SFontPage>& pages, int& outPage, int& outX, int& outY) {
    const int size = SFontPage::kSize;
    if (page < 0 || x + width + kGap > size) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    if (page < 0 || y + height + kGap > size) {
      if (static_cast<int>(pages.size()) == kFontWriterMaxPages) {
        return false;
      }
      pages.emplace_back();
      page = static_cast<int>(pages.size()) - 1;
      x = kGap;
      y = kGap;
      rowHeight = 0;
    }
    outPage = page;
    outX = x;
    outY = y;
    x += width + kGap;
    // The tallest cell sets where the next row begins.
    rowHeight = std::max(rowHeight, height);
    return true;
  }
};
}  // namespace

unsigned long FontCodePageCharacter(unsigned char byte) {
  // Bytes 0x80 to 0x9F as Windows-1252 has them; 0 where it has none.
  static const unsigned short kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  // Outside that range a byte is its own Unicode value: 0x41 stays 0x41, while 0x80 becomes
  // 0x20AC.
  return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : byte;
}

unsigned char FontPaletteIndex(int outline, int fill) {
  // Index 0 is the empty background. Full outline gives 9 to 15, from pure outline to pure letter:
  // fill 0 gives 9, 128 gives 12 and 255 gives 15. Partial edges give 1 to 4 when mostly outline
  // and 5 to 8 when mostly letter: outline 128 gives 3 with no fill and 7 with fill 128.
  if (outline < 26 && fill < 26) {
    return 0;
  }
  if (outline >= 230) {
    return static_cast<unsigned char>(9 + (fill * 6 + 127) / 255);
  }
  // The template's partial alphas are 0.2, 0.4, 0.6 and 0.8.
  const int level = std::clamp((std::max(outline, fill) * 5 + 127) / 255, 1, 4);
  return static_cast<unsigned char>(fill * 2 > outline ? 4 + level : level);
}

bool RasterizeFont(const std::string& facePath, int pixelSize, const std::string& name, SRasterizedFont& font,
                   std::string& error) {
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) {
    error = "FreeType does not start";
    return false;
  }
  FT_Face face;
  FT_Stroker stroker;
  if (FT_New_Face(library, facePath.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) {
    // Closing the library also frees a face that was opened but refused the size.
    FT_Done_FreeType(library);
    error = "cannot read the face " + facePath + " at " + std::to_string(pixelSize) + " px";
    return false;
  }
  FT_Stroker_New(library, &stroker);
  // The radius is in 26.6 units, so 64 is one pixel.
  FT_Stroker_Set(stroker, 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);

  SFontInf& inf = font.inf;
  inf.fontName = name;
  inf.textureBase = name;
  inf.firstChar = kFirstChar;
  inf.xSpacing = 1;  // the outline's pixel on the right
  inf.yTop = Pixels(face->size->metrics.ascender);
  // FreeType's descender is normally negative, so the sign is turned to give a depth below the
  // baseline.
  inf.yBottom = Pixels(-face->size->metrics.descender);
  SPacker packer;
  bool ok = true;
  for (int code = kFirstChar; code <= kLastChar && ok; ++code) {
    SFontInfGlyph record;
    const FT_UInt index = FT_Get_Char_Index(face, FontCodePageCharacter(static_cast<unsigned char>(code)));
    FT_Glyph glyph = nullptr;
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->glyph, &glyph) != 0) {
      inf.glyphs.push_back(record);  // a character the face lacks: no image, no advance
      continue;
    }
    record.advance = Pixels(face->glyph->advance.x);
    FT_Glyph border = nullptr;
    // The stroker replaces the glyph it is given, so it works on a copy and the plain letter
    // remains for the fill.
    FT_Glyph_Copy(glyph, &border);
    FT_Glyph_StrokeBorder(&border, stroker, 0, 1);
    FT_BitmapGlyph fill = Render(glyph);
    FT_BitmapGlyph outline = Render(border);
    if (fill != nullptr && code == 'H') {
      inf.yCap = fill->top;
    }
    // A space has an empty bitmap: it keeps its advance but takes no cell, and its page stays -1.
    if (fill != nullptr && outline != nullptr && fill->bitmap.width > 0 && outline->bitmap.width > 0) {
      const int width = static_cast<int>(outline->bitmap.width);
      const int height = static_cast<int>(outline->bitmap.rows);
      int page, tx, ty;
      if (!packer.Place(width, height, font.pages, page, tx, ty)) {
        error = "the glyphs need more than " + std::to_string(kFontWriterMaxPages) + " pages";
        ok = false;
      } else {
        // The quad is the outline's, so it includes the rim. Offsets run downwards from the
        // baseline: a top 12 pixels above it gives a yOffset of -12.
        record = {outline->left, -outline->top, width, height, record.advance, page, tx, ty};
        std::vector<unsigned char>& pixels = font.pages[page].indices;
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width; ++x) {
            const int px = outline->left + x;
            const int py = outline->top - y;
            pixels[(ty + y) * SFontPage::kSize + tx + x] =
                FontPaletteIndex(Coverage(outline, px, py), Coverage(fill, px, py));
          }
        }
      }
    }
    // FT_Done_Glyph ignores null, so a failed render needs no test here.
    FT_Done_Glyph(reinterpret_cast<FT_Glyph>(fill));
    FT_Done_Glyph(reinterpret_cast<FT_Glyph>(outline));
    inf.glyphs.push_back(record);
  }
  // Also reached after a packing failure, so the cleanup is shared and font then holds the glyphs
  // done so far.
  inf.numPages = static_cast<int>(font.pages.size());
  FT_Stroker_Done(stroker);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok;
}
