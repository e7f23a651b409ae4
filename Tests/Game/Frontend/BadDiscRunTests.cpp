// Discs the start-up cannot use: each ends the program with one message naming what is
// wrong, a status other than 0, and no hang. Damaged disc files end it with status 3 and one
// line "disc file PATH: what is wrong".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "Game/HomeMenu/ProgramRun.h"

namespace {
namespace fs = std::filesystem;

// One finished run of the program together with the wall time it took, so that a check can tell a
// quick refusal from a stall.
struct SBadRun {
  ProgramRun run;
  double seconds;
};

// The status a damaged file gives once the start-up is reading the disc's files. A disc without
// its main archive is turned down earlier, with status 2.
const int kFatalStatus = 3;

// Past the legal screen and into the main menu.
SBadRun RunDisc(const std::string& disc, bool bTraced = true) {
  // The steady clock is not moved by changes to the system time, so the measured seconds hold even
  // if the clock is set during the run.
  const auto start = std::chrono::steady_clock::now();
  SBadRun bad;
  bad.run = gRunProgram(
      {"--frames", "200", "--disc", disc}, [](pid_t, const std::string&) { return false; }, bTraced);
  bad.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return bad;
}

// The search resumes one character after the last match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

void ExpectOneFatalMessage(const SBadRun& bad, const std::string& message) {
  const ProgramRun& run = bad.run;
  // Only a normal exit with status 0 fails here. A run that ended some other way passes this line,
  // which is why the tests also compare the status they expect.
  EXPECT_FALSE(run.exited && run.status == 0) << run.output;
  // The time is looked at after the run has returned, so this reports a slow run but does not cut
  // one short.
  EXPECT_LT(bad.seconds, 240.0) << "no hang: " << run.output;
  EXPECT_EQ(Count(run.output, message), 1u) << run.output;
  // This text in the output stands for a run that went through all its frames and shut down
  // normally, which a refused disc must not reach.
  EXPECT_EQ(run.output.find("OSShutdownSystem"), std::string::npos) << "not the end of --frames";
}
}  // namespace

TEST(BadDiscRun, ADiscWithoutTheMainArchiveIsRefused) {
  const fs::path disc = gTempPath("disc-nopak");
  // Clears what an interrupted earlier run may have left. A path that does not exist is no error
  // for remove_all.
  fs::remove_all(disc);
  fs::copy(std::string(VORN_BIN_DIR) + "/../disc", disc, fs::copy_options::recursive);
  fs::remove(disc / "DATA.PAK");
  const SBadRun bad = RunDisc(disc.string());
  ExpectOneFatalMessage(bad, "has no DATA.PAK");
  // The status is 2, not kFatalStatus, which tells this refusal apart from a fault met while the
  // game loads its files.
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
  EXPECT_EQ(bad.run.status, kFatalStatus);
  // [^\n]* keeps the match within a single line, and the newline after the 5 rules out numbers
  // such as 51.
  EXPECT_TRUE(std::regex_search(log, std::regex("ScrMainMenu.vqs\"; [^\n]* at line 5\n"))) << log;
  // The card check's screen loads before the main menu, so its line shows that the run got as far
  // as the damaged file and did not stop earlier.
  EXPECT_NE(log.find("loaded Shell/ScrCardCheck.vqs"), std::string::npos) << "after the card check";
  fs::remove_all(fs::path(disc).parent_path());
}

TEST(BadDiscRun, WithoutTheCardPicturesListTheStartStops) {
  const std::string disc = gBuildDisc("nocards", [](const fs::path& data) {
    const fs::path globals = data / "DATA.PAK/Shell/ShellGlobals.vqs";
    std::ifstream in(globals);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t start = text.find("CardTextureList = {");
    // Searching from start finds the first "};" after the list opens, not one belonging to an
    // earlier table.
    const size_t end = text.find("};", start);
    // A failed ASSERT inside the lambda leaves only the lambda. It has to come before the substr
    // calls, which need a valid start.
    ASSERT_NE(start, std::string::npos);
    // Cuts the whole list out, with end + 2 stepping over the two characters of "};". With start
    // 10 and end 40, characters 0 to 9 and those from 42 on are kept.
    std::ofstream(globals) << text.substr(0, start) + text.substr(end + 2);
  });
  ASSERT_FALSE(disc.empty()) << "the disc builder failed";
  const SBadRun bad = RunDisc(disc);
  ExpectOneFatalMessage(bad, "The table CardTextureList is missing!");
  EXPECT_EQ(bad.run.status, kFatalStatus);
  // The card check is the first screen to load, so the absence of its name shows that the stop
  // came before any screen.
  EXPECT_EQ(bad.run.output.find("ScrCardCheck"), std::string::npos) << "the front end never starts";
  fs::remove_all(fs::path(disc).parent_path());
}

TEST(BadDiscRun, DamagedDiscFilesEndWithOneLineNamingTheFile) {
  // The files the cases damage lie loose on the disc (the archive no longer has them); each
  // case damages one in a copy of that disc.
  const char* const aLoose[] = {"Shell/ScrMainMenu.vqs", "Shell/Strings_TableBased.vqs", "Shell/ShellGlobals.vqs"};
  const std::string disc = gBuildDisc("loose", [&](const fs::path& data) {
    fs::create_directories(data / "Shell");
    for (const char* pFile : aLoose) {
      // Moves each source out of the archive's folder to the same relative path beside it, so the
      // program still finds it under the same name.
      fs::rename(data / "DATA.PAK" / pFile, data / pFile);
    }
  });
  ASSERT_FALSE(disc.empty()) << "the disc builder failed";
  const struct {
    const char* pFile;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    std::string (*damage)(const std::string& bytes);
    // Used as a regular expression, so a dot matches any character and brackets or stars in a new
    // entry need care.
    const char* pLine;  // the whole output
  } aCases[] = {
      {"Shell/ScrMainMenu.vqs", [](const std::string&) { return std::string(); },
       "disc file Shell/ScrMainMenu.vqs: Error loading screen definition file \"Shell/ScrMainMenu.vqs\"; it defines "
       "nothing"},
      {"Shell/ScrMainMenu.vqs",
       [](const std::string& bytes) {
         // The start of the second line. Without a newline find gives npos, npos + 1 wraps to 0,
         // and the bytes would go to the very front.
         const size_t line2 = bytes.find('\n') + 1;
         // Bytes that are not printable text, put where a name would stand. The message must
         // report the line without echoing them, which the character check below verifies.
         return bytes.substr(0, line2) + "\xE7\x01\xFF = " + bytes.substr(line2);
       },
       "disc file Shell/ScrMainMenu.vqs: Error loading screen definition file \"Shell/ScrMainMenu.vqs\"; [^\n]* at "
       "line [0-9]+"},
      {"Shell/Strings_TableBased.vqs", [](const std::string&) { return std::string(); },
       "disc file Shell/Strings_TableBased.vqs: Could not load platform string files!; it defines nothing"},
      {"Shell/ShellGlobals.vqb", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); },
       "disc file Shell/ShellGlobals.vqb: Error loading global info from ShellGlobals.vqb!"},
  };
  for (const auto& c : aCases) {
    // Each case starts from a fresh copy, so damage never adds up. The copy of the last case stays
    // behind for the traced run after the loop, so the ShellGlobals.vqb case has to remain last.
    const fs::path copy = fs::path(disc).parent_path() / "damaged";
    fs::remove_all(copy);
    fs::copy(disc, copy, fs::copy_options::recursive);
    std::ifstream in(copy / c.pFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // A missing file also reads as empty, so this catches a wrong path before the damage is
    // written to a new file.
    ASSERT_FALSE(bytes.empty()) << c.pFile;
    std::ofstream(copy / c.pFile, std::ios::binary | std::ios::trunc) << c.damage(bytes);
    // Untraced, so the output must be the one message line and nothing else.
    const SBadRun bad = RunDisc(copy.string(), false);
    const std::string& out = bad.run.output;
    EXPECT_TRUE(bad.run.exited) << out;
    EXPECT_EQ(bad.run.status, kFatalStatus) << out;
    // regex_match has to cover the output from start to end, so an extra line before or after the
    // message fails the case.
    EXPECT_TRUE(std::regex_match(out, std::regex(std::string(c.pLine) + "\n"))) << c.pFile << ": " << out;
    EXPECT_EQ(out.find(VORN_SOURCE_DIR), std::string::npos) << out;
    EXPECT_EQ(out.find(".cpp:"), std::string::npos) << "no source place: " << out;
    // Bytes from 0x80 up fail whether char is signed or not: as negative values they are below '
    // ', as positive ones above '~'.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char ch) { return ch == '\n' || (ch >= ' ' && ch <= '~'); }))
        << "no raw bytes: " << out;
  }
  // Traced, the same line carries the source place.
  const SBadRun traced = RunDisc(fs::path(disc).parent_path().string() + "/damaged");
  EXPECT_EQ(traced.run.status, kFatalStatus);
  EXPECT_TRUE(std::regex_search(traced.run.output, std::regex("\\.cpp:[0-9]+: disc file Shell/ShellGlobals.vqb: ")))
      << traced.run.output;
  // The parent folder holds both the built disc and the "damaged" copy, so this removes the two
  // together.
  fs::remove_all(fs::path(disc).parent_path());
}
