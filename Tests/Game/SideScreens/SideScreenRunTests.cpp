// Runs the real program from the main menu's Side Games line into the side games: a
// video-poker draw's result, the pick-five deal and the party game's grid with two cursors,
// each against its reference picture; and a machine whose pay table is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Game/HomeMenu/ProgramRun.h"
#include "Support/SampleDisc.h"
#include "Tests/Console/GX/GXTestSupport.h"

namespace {

std::string Script(const char* name) { return std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/" + name; }

ProgramRun RunScript(const std::string& script, const char* frames, const std::string& shot, const std::string& disc = "") {
  std::vector<std::string> args = {"--frames", frames, "--input", script, "--screenshot", shot};
  if (!disc.empty()) {
    args.insert(args.begin(), {"--disc", disc});
  }
  return gRunProgram(args, [](pid_t, const std::string&) { return false; });
}

void ExpectScreen(const char* script, const char* frames, const char* reference) {
  const std::string shot = testing::TempDir() + "vorn2_sidegames_" + std::to_string(getpid()) + ".png";
  const ProgramRun run = RunScript(Script(script), frames, shot);
  ASSERT_TRUE(run.exited) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  gxtest::Picture shown;
  ASSERT_TRUE(gxtest::ReadPng(shot, shown)) << run.output;
  std::remove(shot.c_str());
  gxtest::ExpectMatchesReference(shown, std::string(VORN_TEST_DATA_DIR) + "/game/" + reference);
}

class SideGamesRun : public testing::Test {
 protected:
  void SetUp() override {
    const std::string disc = std::string(VORN_BIN_DIR) + "/../disc";
    ASSERT_EQ(access(disc.c_str(), R_OK), 0) << "bash Tools/build-disc.sh <build>/bin Data <build>/disc";
  }
};

}  // namespace

// Two queens held, three cards drawn: the pair pays the bet back, "Even", "Won 1".
TEST_F(SideGamesRun, AVideoPokerDrawShowsItsResult) { ExpectScreen("videopoker.pads", "800", "videopoker-draw.png"); }

TEST_F(SideGamesRun, ThePickFiveDealLaysOutEightCards) { ExpectScreen("pickfive.pads", "600", "pickfive-deal.png"); }

TEST_F(SideGamesRun, ThePartyGridShowsTwoRemotesCursors) { ExpectScreen("partygame.pads", "640", "partygame-grid.png"); }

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
