/*
 * Converts a page of one index per byte into 4-bit palette samples and hands the picture to the
 * PNG writer.
 */
#include "Tools/FontWriter/FontPagePng.h"

#include "Font/FontObject.h"
#include "Tools/ImageTool/PngWriter.h"

bool WriteFontPagePng(const std::string& path, const SFontPage& page, std::string& error) {
  const int size = SFontPage::kSize;
  SPngPicture picture;
  picture.width = size;
  picture.height = size;
  picture.colorType = SPngPicture::PALETTE;
  picture.depth = 4;
  Color4 palette[16];
  gBuildFontPalette(gColor4(255, 255, 255, 255), gColor4(255, 0, 0, 0), palette);
  for (const Color4& c : palette) {
    // Colour and alpha are pushed together, so entry i of both lists describes index i.
    picture.palette.push_back({c.m_RGBA.red, c.m_RGBA.green, c.m_RGBA.blue});
    picture.alpha.push_back(c.m_RGBA.alpha);
  }
  picture.samples.reserve(size * size / 2);
  for (int i = 0; i < size * size; i += 2) {
    // The left pixel takes the high nibble: indices 3 and 10 become 0x3A.
    picture.samples.push_back(static_cast<u8>(((page.indices[i] & 0x0F) << 4) | (page.indices[i + 1] & 0x0F)));
  }
  if (!gWritePngFile(path, picture)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
