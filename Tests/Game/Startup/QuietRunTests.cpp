// What a run prints on the terminal: nothing of the engine's own unless traced, and one line
// when there is no sound device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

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
  const std::filesystem::path config = gTempPath("quiet-alsa.conf");
  std::ofstream(config).close();
  const std::vector<std::string> environment = {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + config.string()};
  const std::string program = std::string(VORN_BIN_DIR) + "/vorn2";
  const auto never = [](pid_t, const std::string&) { return false; };
  const ProgramRun quiet = gRunWatched({program, "--headless", "--fast", "--skip-intro", "--frames", "30"}, environment, never);
  const ProgramRun traced =
      gRunWatched({program, "--headless", "--fast", "--skip-intro", "--frames", "30", "--verbose"}, environment, never);
  std::filesystem::remove(config);
  EXPECT_TRUE(quiet.exited && quiet.status == 0) << quiet.output;
  EXPECT_TRUE(std::regex_match(quiet.output, std::regex("audio: no sound device \\([^\n]*\\); playing into nothing\n")))
      << quiet.output;
  EXPECT_NE(traced.output.find("ALSA lib "), std::string::npos) << "traced, the library's reports: " << traced.output;
}
}  // namespace
