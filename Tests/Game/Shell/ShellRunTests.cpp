// The shell in the running program: its start-up files load from the sample disc, and a disc
// with broken shell data stops the start with a message naming what is wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Game/HomeMenu/ProgramRun.h"

namespace {

// The extra arguments go after the frame count, so {"--disc", d} runs as --frames 30 --disc d.
ProgramRun RunFrames(const std::vector<std::string>& args) {
  std::vector<std::string> words = {"--frames", "30"};
  words.insert(words.end(), args.begin(), args.end());
  return gRunProgram(words, [](pid_t, const std::string&) { return false; });
}

TEST(ShellRun, TheSampleDiscsShellFilesLoad) {
  // With no --disc argument, the program falls back on its own choice of disc.
  const ProgramRun run = RunFrames({});
  EXPECT_TRUE(run.exited) << run.output;
  EXPECT_EQ(0, run.status) << run.output;
  EXPECT_NE(std::string::npos, run.output.find("loaded Shell/ShellGlobals.vqb")) << run.output;
  EXPECT_NE(std::string::npos, run.output.find("loaded Shell/Vars.vqs")) << run.output;
}

// Each case edits the data before its disc is built, then expects exit status 3 and its message
// somewhere in the output.
TEST(ShellRun, BrokenShellDataStopsTheStartByName) {
  const struct {
    const char* pName;
    // A plain function pointer, so the case lambdas can't capture anything.
    void (*pEdit)(const std::filesystem::path& data);
    const char* pMessage;
    const char* pLooseScreen;  // a loose loading-screen file on the disc, which the disc builder cannot compile
  } kCases[] = {
      {"noglobals",
       [](const std::filesystem::path& data) { std::filesystem::remove(data / "DATA.PAK/Shell/ShellGlobals.vqs"); },
       "Error loading global info from ShellGlobals.vqb!", nullptr},
      {"cutsheet",
       [](const std::filesystem::path& data) {
         // An ofstream does not create missing directories; without this both writes below would
         // fail silently.
         std::filesystem::create_directories(data / "DATA.PAK/Loading/wii");
         std::ofstream(data / "DATA.PAK/Loading/wii/INF_LIST.TXT") << "\"Cut.inf\"\n";
         // The sheet exists and is listed, so the message expected is about reading it. The
         // temporary stream closes at the end of the statement, before the disc is built.
         std::ofstream(data / "DATA.PAK/Loading/Cut.inf")
             << "[SPRITE_BEGIN] { VERSION 2 TEXTURE_FILE \"Cut\" NUM_TEXTURES 1 [SPRITE_LIST] { } }\n";
       },
       "CShManager::LoadINF - Failed to read Loading/Cut.inf", nullptr},
      {"badscreen",
       [](const std::filesystem::path& data) { std::filesystem::remove(data / "DATA.PAK/Loading/ScrLoadingScreen.vqs"); },
       "disc file Loading/ScrLoadingScreen.vqs: Error loading screen definition file \"Loading/ScrLoadingScreen.vqs\"; "
       "Expected ';' at line 7",
       "// 1\n// 2\n// 3\n// 4\n// 5\n// 6\nScreenLayout = { Type = CShObjScreen Name = X; };\n"},
  };
  for (const auto& c : kCases) {
    const std::string disc = gBuildDisc(std::string("shell-") + c.pName, c.pEdit);
    // Ends the whole test, leaving later cases unrun.
    ASSERT_FALSE(disc.empty()) << c.pName << ": the disc builder failed";
    if (c.pLooseScreen != nullptr) {
      std::filesystem::create_directories(disc + "/Loading");
      std::ofstream(disc + "/Loading/ScrLoadingScreen.vqs") << c.pLooseScreen;
    }
    const ProgramRun run = RunFrames({"--disc", disc});
    EXPECT_TRUE(run.exited && run.status == 3) << c.pName << ": a fatal stop, not a finished run";
    EXPECT_NE(std::string::npos, run.output.find(c.pMessage)) << c.pName << ": " << run.output;
    // Removes the disc's parent directory with everything in it, so that directory must belong to
    // this case alone.
    std::filesystem::remove_all(std::filesystem::path(disc).parent_path());
  }
}

}  // namespace
