// pakpacker: packs every file under a directory into a pak archive, by its path relative to
// that directory. Members are compressed unless their names end with a --store suffix; a file
// named PREFIX@XXXXXXXX.EXT is packed under the id XXXXXXXX (a sound the code plays by id).
//   pakpacker [--store SUFFIX]... OUTPUT.PAK INPUT_DIR
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/PakPacker/PakWriter.h"

namespace {
bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  if (suffix.size() > text.size()) {
    return false;
  }
  return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                    [](char a, char b) { return std::tolower(static_cast<u8>(a)) == std::tolower(static_cast<u8>(b)); });
}

int Usage() {
  std::fprintf(stderr, "usage: pakpacker [--store SUFFIX]... OUTPUT.PAK INPUT_DIR\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> stored;
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--store" && i + 1 < argc) {
      stored.push_back(argv[++i]);
    } else if (arg.rfind("--", 0) == 0) {
      return Usage();
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.size() != 2) {
    return Usage();
  }
  const std::filesystem::path input = operands[1];
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(input, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file()) {
      files.push_back(it->path());
    }
  }
  if (ec) {
    std::fprintf(stderr, "pakpacker: cannot read %s: %s\n", input.c_str(), ec.message().c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());
  CPakWriter writer;
  for (const std::filesystem::path& file : files) {
    const std::string path = std::filesystem::relative(file, input).generic_string();
    std::ifstream in(file, std::ios::binary);
    const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool compress = std::none_of(stored.begin(), stored.end(),
                                       [&](const std::string& suffix) { return EndsWithIgnoringCase(path, suffix); });
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "pakpacker: cannot read %s\n", file.c_str());
      return 1;
    }
    if (!writer.AddFile(path, bytes, compress)) {
      std::fprintf(stderr, "pakpacker: %s names a member already packed\n", path.c_str());
      return 1;
    }
  }
  std::string error;
  if (!writer.WriteFile(operands[0], error)) {
    std::fprintf(stderr, "pakpacker: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
