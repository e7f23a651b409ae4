// imagetool: writes pictures in the formats the game reads (raw images, DXT1 DDS files and
// cube maps, palette, grey and RGBA PNGs) from PNG files or its own patterns.
//   imagetool SOURCE OUTPUT [--levels N] [--cube] [--grey] [--palette 16|256]
//   imagetool --recipe FILE ROOT
// See Tools/ImageTool/ImageJob.h for the formats and options.
#include <cstdio>
#include <string>
#include <vector>

#include "Tools/ImageTool/ImageJob.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  bool done = false;
  if (args.size() == 3 && args[0] == "--recipe") {
    done = gRunImageRecipe(args[1], args[2], error);
  } else if (!args.empty()) {
    done = gRunImageJob(args, error);
  } else {
    error = "usage: imagetool SOURCE OUTPUT [--levels N] [--cube] [--grey] [--palette 16|256] | --recipe FILE ROOT";
  }
  if (!done) {
    std::fprintf(stderr, "imagetool: %s\n", error.c_str());
    return 2;
  }
  return 0;
}
