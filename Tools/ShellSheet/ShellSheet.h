// The shell's sprite sheets from their sources: a sheet description names its directory, its
// INF file, the base name and sizes of its images, and the flat shapes (boxes, discs, frames,
// arrows, a cross pad, a pointer) drawn on them, each with an optional label (a button's
// letters, in white block letters), and playing cards (the shape "card", its label the card's
// code, "TH" or "JK", its colour the ink: Tools/ImageTool/CardFacePainter.h); the writer draws
// the images as PNG files and writes the INF file for the rectangles it drew, and an
// INF_LIST.TXT naming it. A rectangle named PREFIX@XXXXXXXX (eight hex digits) gets the name
// PREFIX followed by the ten letters from "`" to "o" that make its SysID XXXXXXXX: elements the
// code knows by id only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Console/Types.h"

struct SSheetRect {
  std::string name;
  int image = 0;
  int x = 0, y = 0, w = 0, h = 0;
  std::string shape;  // "box", "disc", "frame", "arrow", "cross", "pointer" or "card"
  std::array<u8, 4> rgba = {255, 255, 255, 255};
  std::string label;  // drawn in white block letters, centred; may be empty; a card's code
};

struct SSheet {
  std::string directory;  // under the disc's DATA.PAK, ending in "/"
  std::string infName;
  std::string base;
  std::vector<std::array<int, 2>> imageSizes;
  std::vector<SSheetRect> rects;
};

// PREFIX and ten letters whose SysID is the id; empty when none exists (or the id is below
// 0x10000, which no name has).
std::string gSheetNameForID(const std::string& prefix, u32 id);
// False with a message (naming the line) for a malformed description.
bool gParseSheet(const std::string& text, SSheet& sheet, std::string& error);
// The RGBA pixels of one image, rows top first; false with the reason when a card cannot be
// drawn.
bool gDrawSheetImage(const SSheet& sheet, int image, std::vector<u8>& pixels, std::string& error);
std::string gSheetInfText(const SSheet& sheet);
// Writes the images, the INF file and INF_LIST.TXT under root + directory.
bool gWriteSheet(const SSheet& sheet, const std::string& root, std::string& error);
