// meshgen PARAMS DISC_ROOT: writes the procedural model the parameter file describes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tools/MeshGen/MeshGen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: meshgen PARAMS DISC_ROOT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  SMeshGenParams params;
  SModelSource model;
  std::string error;
  // The stream is tested first, so a file that did not open stops the chain with error still
  // empty, and that is what selects "cannot read" below.
  if (!in || !gParseMeshGenParams(text.str(), params, error) || !gGenerateModel(params, model, error)) {
    std::fprintf(stderr, "meshgen: %s: %s\n", argv[1], error.empty() ? "cannot read" : error.c_str());
    return 1;
  }
  const std::filesystem::path out = std::filesystem::path(argv[2]) / params.out;
  // Opening an output stream does not make directories, so the model's folder has to exist before
  // the file is opened.
  std::filesystem::create_directories(out.parent_path());
  const std::string bytes = gEncodeModel(model);
  std::ofstream file(out, std::ios::binary);
  // A failed open makes the write fail too, so this one test covers both.
  if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    std::fprintf(stderr, "meshgen: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
