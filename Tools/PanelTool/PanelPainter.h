// The two disc-error panels: 512 x 512 pictures of a warning sign above one line of text,
// the text set with FreeType from a TrueType font, kept as 8-bit palette PNGs inside the
// program. Also the C++ source that holds them as byte arrays.
#pragma once

#include <string>
#include <vector>

#include "Tools/ImageTool/ImageSource.h"

static const u32 kPanelSide = 512;

// False, with the reason, when the font cannot be read.
bool gPaintDiscPanel(const std::string& fontPath, const std::string& boldFontPath, const std::string& message,
                     SRgbaPicture& panel, std::string& error);

struct SEmbeddedPicture {
  std::string name;      // the array's name
  std::vector<u8> bytes;
};
// A source file of one const u8 array per picture and its size (name + "Size"), both declared
// in header.
std::string gPictureArraysSource(const std::string& comment, const std::string& header,
                                 const std::vector<SEmbeddedPicture>& pictures);
