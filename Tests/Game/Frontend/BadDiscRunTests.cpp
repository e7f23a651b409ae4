// Discs the start-up cannot use: each ends the program with one message naming what is
// wrong, a status other than 0, and no hang.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "Game/HomeMenu/ProgramRun.h"

namespace {
namespace fs = std::filesystem;

struct SBadRun {
  ProgramRun run;
  double seconds;
};

// Past the legal screen and into the main menu.
SBadRun RunDisc(const std::string& disc) {
  const auto start = std::chrono::steady_clock::now();
  SBadRun bad;
  bad.run = gRunProgram({"--frames", "200", "--disc", disc}, [](pid_t, const std::string&) { return false; });
  bad.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return bad;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// A fatal stop aborts the program (no exit status of its own); the reader gives up after a
// minute.
void ExpectOneFatalMessage(const SBadRun& bad, const std::string& message) {
  const ProgramRun& run = bad.run;
  EXPECT_FALSE(run.exited && run.status == 0) << run.output;
  EXPECT_LT(bad.seconds, 45.0) << "no hang: " << run.output;
  EXPECT_EQ(Count(run.output, message), 1u) << run.output;
  EXPECT_EQ(run.output.find("OSShutdownSystem"), std::string::npos) << "not the end of --frames";
}
}  // namespace

TEST(BadDiscRun, ADiscWithoutTheMainArchiveIsRefused) {
  const fs::path disc = gTempPath("disc-nopak");
  fs::remove_all(disc);
  fs::copy(std::string(VORN_BIN_DIR) + "/../disc", disc, fs::copy_options::recursive);
  fs::remove(disc / "DATA.PAK");
  const SBadRun bad = RunDisc(disc.string());
  ExpectOneFatalMessage(bad, "has no DATA.PAK");
  EXPECT_EQ(bad.run.status, 2) << "refused before the game starts";
  fs::remove_all(disc);
}

TEST(BadDiscRun, ADamagedMainMenuNamesItsFileAndLine) {
  // The builder would refuse to compile the damaged file, so it lies loose on the disc, where
  // the archive no longer has one.
  const std::string disc = gBuildDisc("menu", [](const fs::path& data) { fs::remove(data / "DATA.PAK/Shell/ScrMainMenu.vqs"); });
  ASSERT_FALSE(disc.empty()) << "the disc builder failed";
  fs::create_directories(disc + "/Shell");
  std::ofstream(disc + "/Shell/ScrMainMenu.vqs")
      << "// 1\n// 2\n// 3\n// 4\nScreenLayout = { Type = CShObjScreen Name = ScrMainMenuRoot; };\n";
  const SBadRun bad = RunDisc(disc);
  const std::string& log = bad.run.output;
  ExpectOneFatalMessage(bad, "Error loading screen definition file \"Shell/ScrMainMenu.vqs\"");
  EXPECT_TRUE(std::regex_search(log, std::regex("ScrMainMenu.vqs\"\n[^\n]* at line 5"))) << log;
  EXPECT_NE(log.find("loaded Shell/ScrCardCheck.vqs"), std::string::npos) << "after the card check";
  fs::remove_all(fs::path(disc).parent_path());
}

TEST(BadDiscRun, WithoutTheCardPicturesListTheStartStops) {
  const std::string disc = gBuildDisc("nocards", [](const fs::path& data) {
    const fs::path globals = data / "DATA.PAK/Shell/ShellGlobals.vqs";
    std::ifstream in(globals);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t start = text.find("CardTextureList = {");
    const size_t end = text.find("};", start);
    ASSERT_NE(start, std::string::npos);
    std::ofstream(globals) << text.substr(0, start) + text.substr(end + 2);
  });
  ASSERT_FALSE(disc.empty()) << "the disc builder failed";
  const SBadRun bad = RunDisc(disc);
  ExpectOneFatalMessage(bad, "The table CardTextureList is missing!");
  EXPECT_EQ(bad.run.output.find("ScrCardCheck"), std::string::npos) << "the front end never starts";
  fs::remove_all(fs::path(disc).parent_path());
}
