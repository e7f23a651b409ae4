// The wrist-strap safety picture of start-up: a remote on its strap round a wrist beside a
// title and lines of safety text, set in DejaVu Sans with FreeType.
#pragma once

#include <string>

#include "Tools/ImageTool/PngWriter.h"

class CTable;

// The picture's entry keys: Title (a string) and Lines (an array of strings), UTF-8; the
// picture is RGBA of the entry's width and height. False with the reason.
bool gPaintStrapPicture(const CTable& entry, SPngPicture& p, std::string& error);
