// modeltool RECIPE DISC_ROOT: writes the model, light set, imported model or clips the
// recipe describes (see ModelRecipes.h).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tools/ModelTool/ModelRecipes.h"
#include "Tools/TableCompiler/ToolEngine.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: modeltool RECIPE DISC_ROOT\n");
    return 2;
  }
  StartToolEngine();
  MemPushHeap(CStringToID("HeapTool"));
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  SMeshGenParams recipe;
  SRecipeFiles files;
  std::string error;
  // The recipe's own directory goes along to gMakeRecipeFiles, apart from the output root.
  const std::string dir = std::filesystem::path(argv[1]).parent_path().string();
  // The three tests run in order and stop at the first failure. An unreadable recipe leaves error
  // empty, which is what selects the "cannot read" text. All the files are made in memory first,
  // so a bad recipe writes nothing.
  if (!in || !gParseMeshGenParams(text.str(), recipe, error) || !gMakeRecipeFiles(recipe, dir, files, error)) {
    std::fprintf(stderr, "modeltool: %s: %s\n", argv[1], error.empty() ? "cannot read" : error.c_str());
    return 1;
  }
  for (const auto& made : files) {
    const std::filesystem::path out = std::filesystem::path(argv[2]) / made.first;
    std::filesystem::create_directories(out.parent_path());
    std::ofstream file(out, std::ios::binary);
    // The first failed write ends the run; files written before it stay on the disc root.
    if (!file.write(made.second.data(), static_cast<std::streamsize>(made.second.size()))) {
      std::fprintf(stderr, "modeltool: cannot write %s\n", out.c_str());
      return 1;
    }
  }
  return 0;
}
