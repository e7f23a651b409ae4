// Runs the real program from the main menu's Side Games line into the side games: a
// video-poker draw's result, the pick-five deal and the party game's grid with two cursors,
// and the keyboard with a career's name typed, each against its reference picture; and a
// machine whose pay table is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Game/QuickPlay/QuickPlayDiscs.h"

namespace {

std::string Script(const char* name) { return std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/" + name; }

ProgramRun RunScript(const std::string& script, const char* frames, const std::string& shot, const std::string& disc = "") {
  std::vector<std::string> args = {"--frames", frames, "--input", script, "--screenshot-at", std::string(frames) + ":" + shot};
  if (!disc.empty()) {
    args.insert(args.begin(), {"--disc", disc});
  }
  return gRunProgram(args, [](pid_t, const std::string&) { return false; });
}

std::string SampleDiscPath() { return std::string(VORN_BIN_DIR) + "/../disc"; }

void ExpectScreen(const char* script, const char* frames, const char* reference) {
  quickplay::ExpectScreen(frames, reference, Script(script), SampleDiscPath());
}

class SideGamesRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access(SampleDiscPath().c_str(), R_OK), 0) << "bash Tools/build-disc.sh <build>/bin Data <build>/disc";
  }
};

}  // namespace

// Two queens held, three cards drawn: the pair pays the bet back, "Even", "Won 1".
TEST_F(SideGamesRun, AVideoPokerDrawShowsItsResult) { ExpectScreen("videopoker.pads", "800", "videopoker-draw.png"); }

TEST_F(SideGamesRun, ThePickFiveDealLaysOutEightCards) { ExpectScreen("pickfive.pads", "600", "pickfive-deal.png"); }

TEST_F(SideGamesRun, ThePartyGridShowsTwoRemotesCursors) { ExpectScreen("partygame.pads", "640", "partygame-grid.png"); }

// A disc whose main menu's last line opens the keyboard for a career's name.
TEST_F(SideGamesRun, TheKeyboardTypesACareersName) {
  const std::string disc = sample_disc::SampleDisc("sidegames-keyboard", [](const sample_disc::fs::path& data) {
    sample_disc::Edit(data / "DATA.PAK/Shell/ScrMainMenu.vqs", "GotoScreen = ScrSideGames;",
                      "HandlerFunc = LaunchKeyboardMenu; HandlerParams = { KeyboardMode = CareerName; "
                      "KeyboardTitle = \"Name your career\"; KeyboardString = \"\"; };");
  });
  ASSERT_FALSE(disc.empty());
  quickplay::ExpectScreen("520", "keyboard-ann.png", Script("keyboard.pads"), disc);
}

TEST_F(SideGamesRun, AMachineWithoutItsPayTableStopsWithTheReason) {
  const std::string disc = sample_disc::SampleDisc("sidegames-nopays", [](const sample_disc::fs::path& data) {
    sample_disc::Edit(data / "DATA.PAK/Shell/ScrVideoPoker.vqs", "PayJacksOrBetter = [", "PayNobody = [");
  });
  ASSERT_FALSE(disc.empty());
  const std::string shot = testing::TempDir() + "vorn2_sidegames_nopays_" + std::to_string(getpid()) + ".png";
  const ProgramRun run = RunScript(Script("videopoker.pads"), "600", shot, disc);
  std::remove(shot.c_str());
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_EQ(run.status, 3) << run.output;
  EXPECT_NE(run.output.find("CShScrVideoPoker::VPMakePayoutTable - 'PayoutTable' not valid sysid of a table"),
            std::string::npos)
      << run.output;
}
