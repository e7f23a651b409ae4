// Renders a face's characters 32 to 255 of the code page below with FreeType (anti-aliased,
// with a one-pixel outline from FreeType's stroker) and packs them into font pages of 256 x 256
// in character order.
// Pixels take the font palette's layout: 0 clear, 1-4 outline coverage, 5-8 edge coverage,
// 9-15 opaque blends from outline to fill.
#pragma once

#include <string>
#include <vector>

#include "Tools/FontWriter/FontInfWriter.h"
#include "Tools/FontWriter/FontPagePng.h"

struct SRasterizedFont {
  SFontInf inf;
  std::vector<SFontPage> pages;
};

constexpr int kFontWriterMaxPages = 8;

// The Unicode character of a byte of the fonts' code page: Latin-1, with 0x80 to 0x9F as in
// Windows-1252 (0x9F is capital Y with diaeresis); 0 for the bytes that name no character.
unsigned long FontCodePageCharacter(unsigned char byte);

// The palette index of a pixel from its outline (expanded shape) and fill coverages, 0-255.
unsigned char FontPaletteIndex(int outline, int fill);

// False (with a message in error) when the face cannot be read or the glyphs need more than
// kFontWriterMaxPages pages.
bool RasterizeFont(const std::string& facePath, int pixelSize, const std::string& name, SRasterizedFont& font,
                   std::string& error);
