// The program's lip-sync data at start-up: the disc's file is read with its tracks, and a file
// that is not a binary table file is refused with a line and the game goes on without tracks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "Game/HomeMenu/ProgramRun.h"

namespace {
namespace fs = std::filesystem;

ProgramRun RunOnDisc(const std::string& disc) {
  return gRunProgram({"--frames", "150", "--disc", disc}, [](pid_t, const std::string&) { return false; });
}

TEST(LipSyncRun, StartUpReadsTheTracksAndRefusesAFileThatIsNotATableFile) {
  const ProgramRun good = RunOnDisc(std::string(VORN_BIN_DIR) + "/../disc");
  ASSERT_TRUE(good.exited && good.status == 0) << good.output;
  std::smatch read;
  ASSERT_TRUE(std::regex_search(good.output, read, std::regex("Read Animations/Mouth/lipsync.vqb: ([0-9]+) mouth tracks")))
      << good.output;
  EXPECT_GT(std::stoi(read[1]), 0);
  EXPECT_EQ(good.output.find("Failed to load voice anim scripts!"), std::string::npos);

  const fs::path disc = gTempPath("disc-lipsync");
  fs::remove_all(disc);
  fs::copy(std::string(VORN_BIN_DIR) + "/../disc", disc, fs::copy_options::recursive);
  {
    std::fstream file(disc / "Animations/Mouth/lipsync.vqb", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(8);
    file.write("KYVD", 4);  // another form type
  }
  const ProgramRun bad = RunOnDisc(disc.string());
  fs::remove_all(disc);
  EXPECT_TRUE(bad.exited && bad.status == 0) << bad.output;
  EXPECT_NE(bad.output.find("Animations/Mouth/lipsync.vqb: not a binary table file"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("Failed to load voice anim scripts!"), std::string::npos) << bad.output;
  EXPECT_EQ(bad.output.find("mouth tracks"), std::string::npos);
}
}  // namespace
