// fontwriter: makes a font for the game from a TrueType face: its pages (NAME00.PNG, ...)
// and its description NAME.inf in OUT_DIR.
//   fontwriter FACE.ttf SIZE NAME OUT_DIR
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Tools/FontWriter/FontRasterizer.h"

int main(int argc, char** argv) {
  if (argc != 5 || std::atoi(argv[2]) <= 0) {
    std::fprintf(stderr, "usage: fontwriter FACE.ttf SIZE NAME OUT_DIR\n");
    return 2;
  }
  const std::string name = argv[3];
  const std::string dir = std::string(argv[4]) + "/";
  SRasterizedFont font;
  std::string error;
  if (!RasterizeFont(argv[1], std::atoi(argv[2]), name, font, error)) {
    std::fprintf(stderr, "fontwriter: %s\n", error.c_str());
    return 1;
  }
  for (size_t i = 0; i < font.pages.size(); ++i) {
    char suffix[8];
    std::snprintf(suffix, sizeof(suffix), "%02u.PNG", static_cast<unsigned>(i));
    if (!WriteFontPagePng(dir + name + suffix, font.pages[i], error)) {
      std::fprintf(stderr, "fontwriter: %s\n", error.c_str());
      return 1;
    }
  }
  std::ofstream inf(dir + name + ".inf", std::ios::binary);
  inf << FormatFontInf(font.inf);
  inf.close();
  if (!inf) {
    std::fprintf(stderr, "fontwriter: cannot write %s.inf\n", (dir + name).c_str());
    return 1;
  }
  return 0;
}
