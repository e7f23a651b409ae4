// screenpictures SOURCE.vqs OUT_DIR: paints the pictures the source describes
// (Tools/ScreenPictures/ScreenPictures.h) into OUT_DIR, each under its disc path.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Table/Table.h"
#include "Tools/ScreenPictures/ScreenPictures.h"
#include "Tools/TableCompiler/TableCompiler.h"
#include "Tools/TableCompiler/ToolEngine.h"

// Returns 2 for a wrong call, 1 for a failure and 0 when every file is written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: screenpictures SOURCE.vqs OUT_DIR\n");
    return 2;
  }
  StartToolEngine();
  CTable description;
  std::string error;
  std::vector<SScreenPicture> pictures;
  // Painting starts only after the table has loaded, and error comes from whichever step failed.
  // All pictures are painted before the first is written, so a bad entry writes no files.
  if (!LoadTableTextFile(argv[1], description, error) || !gPaintScreenPictures(description, pictures, error)) {
    std::fprintf(stderr, "screenpictures: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  for (const SScreenPicture& p : pictures) {
    const std::filesystem::path path = std::filesystem::path(argv[2]) / p.file;
    // A disc path may contain directories, which must exist before the file can be written.
    std::filesystem::create_directories(path.parent_path());
    if (!gWritePngFile(path.string(), p.picture)) {
      std::fprintf(stderr, "screenpictures: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}
