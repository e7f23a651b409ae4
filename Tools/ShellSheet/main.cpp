// shellsheet SHEET_FILE DISC_ROOT: draws the sheet's images and writes its INF file and list.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Tools/ShellSheet/ShellSheet.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: shellsheet SHEET_FILE DISC_ROOT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  SSheet sheet;
  std::string error;
  if (!in || !gParseSheet(text.str(), sheet, error) || !gWriteSheet(sheet, argv[2], error)) {
    std::fprintf(stderr, "shellsheet: %s: %s\n", argv[1], error.empty() ? "cannot read" : error.c_str());
    return 1;
  }
  return 0;
}
