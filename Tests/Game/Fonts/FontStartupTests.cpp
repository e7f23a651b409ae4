// The real program registers the sample disc's fonts at start-up, and a broken font
// description stops it with the reader's message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Game/HomeMenu/ProgramRun.h"

namespace {
// Starts the real program on a disc for ten frames and judges start-up by its exit status and log
// text. One test uses the disc already built beside the binaries; the other builds its own from an
// altered copy of the data, so the source tree stays untouched.
const std::string kSampleDisc = std::string(VORN_BIN_DIR) + "/../disc";

ProgramRun RunFrames(const std::string& disc) {
  return gRunProgram({"--disc", disc, "--frames", "10"}, [](pid_t, const std::string&) { return false; });
}

TEST(FontStartup, TheSampleDiscsFontsRegister) {
  // Checked first so that a disc not yet built is reported with the command that builds it.
  ASSERT_EQ(access(kSampleDisc.c_str(), R_OK), 0) << "no sample disc: bash Tools/build-disc.sh <build>/bin Data <build>/disc";
  const ProgramRun run = RunFrames(kSampleDisc);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("CFontManager::Init - Registered FontHelp.inf"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("CFontManager::Init - Registered FontHud.inf"), std::string::npos) << run.output;
}

TEST(FontStartup, AWrongVersionStopsStartUp) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("vorn-font-startup-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  fs::copy(std::string(VORN_SOURCE_DIR) + "/Data", root / "Data", fs::copy_options::recursive);
  // Replaces the copied font list. Both streams are temporaries that close at the end of their
  // statements, so the files are complete before the build script reads them.
  std::ofstream(root / "Data/DATA.PAK/Fonts/FontList.vqs") << "FontList = [ \"FontHelp\", \"Broken\" ];\n";
  std::ofstream(root / "Data/DATA.PAK/Fonts/Broken.inf") << "[FONT_BEGIN]\n{\n  VERSION 1\n}\n";
  const std::string build = "bash " + std::string(VORN_SOURCE_DIR) + "/Tools/build-disc.sh " + VORN_BIN_DIR + " " +
                            (root / "Data").string() + " " + (root / "disc").string() + " > /dev/null";
  ASSERT_EQ(std::system(build.c_str()), 0);
  const ProgramRun run = RunFrames((root / "disc").string());
  // The run's status and output are already held in memory, so the folder can go before the
  // checks.
  fs::remove_all(root);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("Broken.inf is the wrong version!"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Registered Broken.inf"), std::string::npos);
}
}  // namespace
