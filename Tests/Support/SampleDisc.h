// Sample discs built for a test program from a copy of the disc's sources that the test
// edits first (a damaged file, another first screen); the copies are removed when the program
// ends, the discs kept for the next program that asks for the same one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

// FNV-1a over bytes, on from hash.
inline unsigned long long Hash(const std::string& bytes, unsigned long long hash) {
  for (unsigned char byte : bytes) {
    hash = (hash ^ byte) * 0x100000001B3ull;
  }
  return hash;
}

// What a disc built from the sources in data is made of: their paths and bytes, the disc
// scripts, and the name, size and time of every tool of the tree.
inline std::string DiscKey(const fs::path& data) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.is_regular_file()) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  unsigned long long hash = 0xCBF29CE484222325ull;
  for (const fs::path& file : files) {
    hash = Hash(fs::relative(file, data).string() + '\0' + ReadText(file), hash);
  }
  for (const char* script : {"build-disc.sh", "build-audio.sh"}) {
    hash = Hash(ReadText(fs::path(VORN_SOURCE_DIR) / "Tools" / script), hash);
  }
  for (const auto& entry : fs::directory_iterator(VORN_BIN_DIR)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.find("_tests") == std::string::npos) {
      hash = Hash(name + std::to_string(entry.file_size()) +
                      std::to_string(entry.last_write_time().time_since_epoch().count()),
                  hash);
    }
  }
  std::ostringstream key;
  key << std::hex << hash;
  return key.str();
}

// Removes the discs of the same name made of other sources (an older build's tools or data),
// once they are an hour old: a program of a run still going may be reading one.
inline void RemoveOlderDiscs(const fs::path& disc, const std::string& name) {
  std::error_code error;
  const auto cutoff = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const fs::directory_entry& entry : fs::directory_iterator(disc.parent_path(), error)) {
    const std::string file = entry.path().filename().string();
    const bool sameName = file.size() > name.size() + 1 && file.compare(0, name.size() + 1, name + "-") == 0 &&
                          file.find_first_not_of("0123456789abcdef", name.size() + 1) == std::string::npos;
    if (sameName && entry.path() != disc && entry.last_write_time(error) < cutoff) {
      fs::remove_all(entry.path(), error);
    }
  }
}

// The disc built from the sources after edit(data directory) changed a copy of them. Discs are
// kept in the tree's "test-discs" folder by what they are made of, so the test programs that
// ask for the same disc build it once; "" (and a failure) when it cannot be built.
template <class EditData>
std::string SampleDisc(const std::string& name, EditData edit) {
  const fs::path root = fs::path(testing::TempDir()) / ("vorn2-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  BuiltDiscs().push_back(root);
  fs::copy(fs::path(VORN_SOURCE_DIR) / "Data", root / "Data", fs::copy_options::recursive);
  edit(root / "Data");
  const fs::path disc = fs::path(VORN_BIN_DIR).parent_path() / "test-discs" / (name + "-" + DiscKey(root / "Data"));
  if (fs::exists(disc)) {
    return disc.string();
  }
  // Built beside where it is kept, and moved there whole: a program that finds it finds all of it.
  const fs::path part = disc.string() + ".part-" + std::to_string(getpid());
  fs::create_directories(part.parent_path());
  const std::string command = "bash " + std::string(VORN_SOURCE_DIR) + "/Tools/build-disc.sh " + VORN_BIN_DIR + " " +
                              (root / "Data").string() + " " + part.string() + " > " + (root / "build.log").string() +
                              " 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(0, status) << ReadText(root / "build.log");
  std::error_code error;
  if (status != 0) {
    fs::remove_all(part, error);
    return "";
  }
  fs::rename(part, disc, error);
  if (error) {
    // Another program kept the same disc first.
    fs::remove_all(part, error);
  } else {
    RemoveOlderDiscs(disc, name);
  }
  return disc.string();
}

}  // namespace sample_disc
