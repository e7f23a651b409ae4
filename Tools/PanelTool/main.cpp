// paneltool: paints the two disc-error panels with DejaVu Sans and writes them as the
// program's source of byte arrays (and, with a folder, as PNG files to look at).
//   paneltool OUTPUT.cpp [PNG_FOLDER]
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Tools/ImageTool/ImageJob.h"
#include "Tools/ImageTool/PngWriter.h"
#include "Tools/PanelTool/PanelPainter.h"

namespace {
const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kBoldFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct SPanel {
  const char* array;
  const char* file;
  const char* message;
};
const SPanel kPanels[] = {{"gs_DiscInsertPicture", "disc-insert.png", "Please insert the game disc."},
                          {"gs_DiscUnreadablePicture", "disc-unreadable.png", "The game disc could not be read."}};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: paneltool OUTPUT.cpp [PNG_FOLDER]\n");
    return 2;
  }
  std::vector<SEmbeddedPicture> pictures;
  for (const SPanel& panel : kPanels) {
    SRgbaPicture picture;
    std::string error;
    if (!gPaintDiscPanel(kFont, kBoldFont, panel.message, picture, error)) {
      std::fprintf(stderr, "paneltool: %s\n", error.c_str());
      return 1;
    }
    pictures.push_back({panel.array, gPictureToPng(picture, 256, false)});
    if (argc == 3) {
      std::ofstream png(std::string(argv[2]) + "/" + panel.file, std::ios::binary);
      png.write(reinterpret_cast<const char*>(pictures.back().bytes.data()),
                static_cast<std::streamsize>(pictures.back().bytes.size()));
    }
  }
  std::ofstream out(argv[1]);
  out << gPictureArraysSource(
      "The disc-error panels, 512 x 512 8-bit palette PNGs: insert the disc, the disc cannot be read.\n"
      "// Written by Tools/PanelTool (paneltool); do not edit.",
      "System/File/DiscErrorPictures.h", pictures);
  if (!out) {
    std::fprintf(stderr, "paneltool: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
