// What a run prints on the terminal: nothing of the engine's own unless traced, and one line
// when there is no sound device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "Game/HomeMenu/ProgramRun.h"

namespace {
ProgramRun RunFrames(const char* pFrames, bool bTraced) {
  return gRunProgram({"--frames", pFrames}, [](pid_t, const std::string&) { return false; }, bTraced);
}

TEST(QuietRun, AnUntracedRunPrintsNothingOfTheEngines) {
  const ProgramRun quiet = RunFrames("120", false);
  EXPECT_TRUE(quiet.exited && quiet.status == 0) << quiet.output;
  EXPECT_EQ(quiet.output, "");
  const ProgramRun traced = RunFrames("120", true);
  EXPECT_NE(traced.output.find("argv[0] = "), std::string::npos) << traced.output;
  EXPECT_NE(traced.output.find("POWERING OFF"), std::string::npos) << traced.output;
}

TEST(QuietRun, WithoutASoundDeviceOneLineSaysSo) {
  // An empty ALSA configuration has no device on any machine, and its library reports each
  // step of the failed open.
  const std::filesystem::path config = std::filesystem::temp_directory_path() / "vorn-quiet-alsa.conf";
  std::ofstream(config).close();
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  const ProgramRun quiet = RunFrames("30", false);
  const ProgramRun traced = RunFrames("30", true);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("ALSA_CONFIG_PATH");
  std::filesystem::remove(config);
  EXPECT_TRUE(quiet.exited && quiet.status == 0) << quiet.output;
  EXPECT_TRUE(std::regex_match(quiet.output, std::regex("audio: no sound device \\([^\n]*\\); playing into nothing\n")))
      << quiet.output;
  EXPECT_NE(traced.output.find("ALSA lib "), std::string::npos) << "traced, the library's reports: " << traced.output;
}
}  // namespace
