// Sample discs built for a test program from a copy of the disc's sources that the test
// edits first (a damaged file, another first screen); each removed when the program ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sample_disc {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Replaces text in a file of the copied sources.
inline void Edit(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadText(file);
  const size_t at = text.find(from);
  ASSERT_NE(std::string::npos, at) << from << " in " << file;
  text.replace(at, from.size(), to);
  WriteText(file, text);
}

inline std::vector<fs::path>& BuiltDiscs() {
  static std::vector<fs::path> s_aRoots;
  return s_aRoots;
}

class CRemoveDiscs : public testing::Environment {
 public:
  void TearDown() override {
    for (const fs::path& root : BuiltDiscs()) {
      std::error_code ec;
      fs::remove_all(root, ec);
    }
  }
};
inline testing::Environment* const s_pRemoveDiscs = testing::AddGlobalTestEnvironment(new CRemoveDiscs);

// The disc built from the sources after edit(data directory) changed the copy; built once per
// name in each test program.
template <class EditData>
std::string SampleDisc(const std::string& name, EditData edit) {
  const fs::path root = fs::path(testing::TempDir()) / ("vorn2-" + name + "-" + std::to_string(getpid()));
  const fs::path disc = root / "disc";
  if (fs::exists(disc)) {
    return disc.string();
  }
  fs::create_directories(root);
  BuiltDiscs().push_back(root);
  fs::copy(fs::path(VORN_SOURCE_DIR) / "Data", root / "Data", fs::copy_options::recursive);
  edit(root / "Data");
  const std::string command = "bash " + std::string(VORN_SOURCE_DIR) + "/Tools/build-disc.sh " + VORN_BIN_DIR + " " +
                              (root / "Data").string() + " " + disc.string() + " > " + (root / "build.log").string() +
                              " 2>&1";
  EXPECT_EQ(0, std::system(command.c_str())) << ReadText(root / "build.log");
  return disc.string();
}

}  // namespace sample_disc
