// The screens' own pictures (loading pictures, the start-up picture, the loading bar's pieces,
// a tiling backdrop), painted from a table of picture descriptions, reproducibly: the same
// description and seed give the same bytes.
//
// Each entry of the list "Pictures" is a table: File (a disc path), Width, Height, Kind and
// its parameters:
//   Backdrop: Top and Bottom (colours of a vertical gradient), Chips (how many), Seed, and
//             ChipColors (an array of colours); an 8-bit palette picture.
//   Stripes:  Colors (an array of two colours), Stripe (width in texels); diagonal stripes that
//             tile; an 8-bit palette picture.
//   BarStart, BarMiddle, BarEnd: Color; a rounded left end, a flat body, a rounded right end
//             with transparent corners; RGBA.
//   Chip:     Color; a round chip with rim, edge spots and inner ring on a transparent
//             square; RGBA.
//   Strap:    Title and Lines (an array of strings), UTF-8: the wrist-strap safety picture
//             (Tools/ScreenPictures/StrapPicture.h); RGBA.
//   Card:     Suit (0 clubs, 1 diamonds, 2 hearts, 3 spades, 4 joker) and Rank (2 to 14,
//             not for a joker); a card face, its rank and suit in the corners
//             (Tools/ImageTool/CardFacePainter.h); RGBA.
// A colour is an array of red, green and blue.
#pragma once

#include <string>
#include <vector>

#include "Tools/ImageTool/PngWriter.h"

class CTable;

struct SScreenPicture {
  std::string file;
  SPngPicture picture;
};

// The pictures the table describes; false with a message for a bad entry.
bool gPaintScreenPictures(const CTable& description, std::vector<SScreenPicture>& out, std::string& error);
