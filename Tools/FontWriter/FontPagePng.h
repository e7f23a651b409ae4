// A font page as a 4-bit palette PNG: one palette index a pixel, the palette the font
// palette for a white foreground and a black background.
#pragma once

#include <string>
#include <vector>

struct SFontPage {
  static constexpr int kSize = 256;
  std::vector<unsigned char> indices = std::vector<unsigned char>(kSize * kSize, 0);  // rows from the top
};

// False (with a message in error) when the file cannot be written.
bool WriteFontPagePng(const std::string& path, const SFontPage& page, std::string& error);
