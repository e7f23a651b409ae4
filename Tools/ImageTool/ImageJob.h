// One output of the image tool: a picture (a PNG file or a pattern) written in the format its
// output name's extension picks, with the job's options.
//   raw extensions (see Engine2/Code/Assets/Image.h): 4 and 8 bits reduce to a palette of
//     16 or 256 RGBA colours; the forms with a level count store --levels N further levels
//   ".dds": DXT1, --levels N further levels, --cube for six faces (the picture tinted)
//   ".png": RGBA, --grey for grey, --palette 16 or 256 for a palette picture (with tRNS when
//     some colour is not opaque)
// Source "pattern:NAME:WxH" names a pattern of ImageSource.h.
#pragma once

#include <string>
#include <vector>

#include "Tools/ImageTool/ImageSource.h"

// False, with the reason, when the job cannot be done.
bool gRunImageJob(const std::vector<std::string>& args, std::string& error);
// Runs every line "OUTPUT SOURCE [options]" of a recipe file, paths relative to root; empty
// lines and lines from "#" on are skipped.
bool gRunImageRecipe(const std::string& recipe, const std::string& root, std::string& error);
// The picture as a PNG: palette (16 or 256 entries, tRNS when some colour is not opaque),
// grey, or RGBA when palette is 0 and grey false.
std::vector<u8> gPictureToPng(const SRgbaPicture& picture, unsigned palette, bool grey);
