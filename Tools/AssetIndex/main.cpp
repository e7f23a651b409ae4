// assetindex: writes the asset index of a model file beside it (MODEL.vqd -> MODEL.idx),
// from its first geometry's texture names and meshes.
//   assetindex MODEL.vqd
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/AssetWriter/IndexWriter.h"

// Reads the whole model into memory, has gIndexModel collect the records and writes the encoded
// result. Returns 2 for wrong usage and 1 for a failed read, index or write.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetindex MODEL.vqd\n");
    return 2;
  }
  const std::string modelPath = argv[1];
  std::ifstream in(modelPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "assetindex: cannot read %s\n", modelPath.c_str());
    return 1;
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<u8> model((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SAssetIndexSource index;
  std::string error;
  if (!gIndexModel(model, index, error)) {
    std::fprintf(stderr, "assetindex: %s: %s\n", modelPath.c_str(), error.c_str());
    return 1;
  }
  // Cuts the last four characters whatever they are, so "hand.vqd" gives "hand.idx". A path of
  // four characters or fewer is kept whole.
  const std::string indexPath =
      (modelPath.size() > 4 ? modelPath.substr(0, modelPath.size() - 4) : modelPath) + ".idx";
  const std::vector<u8> bytes = gEncodeAssetIndex(index);
  std::ofstream out(indexPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state and write then does nothing, so this one
  // check covers both.
  if (!out) {
    std::fprintf(stderr, "assetindex: cannot write %s\n", indexPath.c_str());
    return 1;
  }
  return 0;
}
