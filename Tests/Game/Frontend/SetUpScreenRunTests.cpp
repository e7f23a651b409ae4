// Runs the real program through the front end's set-up screens: the main menu's custom
// tournament set-up, its values stepped, and the tournament it starts; quick play's way to the
// venues; the career menu's way to the career start screen. Each screen against its reference
// picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Tests/Game/QuickPlay/QuickPlayDiscs.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/";

class SetUpScreenRun : public testing::Test {
 protected:
  void SetUp() override {
    m_Disc = std::string(VORN_BIN_DIR) + "/../disc";
    ASSERT_EQ(access(m_Disc.c_str(), R_OK), 0) << "bash Tools/build-disc.sh <build>/bin Data <build>/disc";
    m_Nand = gTempPath("setup-nand");
    fs::remove_all(m_Nand);
  }
  void TearDown() override { fs::remove_all(m_Nand); }

  // The last picture of the script's run of frames, against the reference.
  void ExpectScreen(const char* script, const char* frames, const char* reference) {
    quickplay::ExpectScreen(frames, reference, kData + script, m_Disc);
  }

  std::string m_Disc;
  std::string m_Nand;
};

TEST_F(SetUpScreenRun, TheCustomTournamentIsSetUpFromTheMainMenuAndStarts) {
  ExpectScreen("tourney-setup.pads", "580", "tourney-setup.png");
  // Start: the tournament of the values shown deals its first hand.
  const ProgramRun run = gRunProgram(
      {"--disc", m_Disc, "--nand", m_Nand, "--frames", "4000", "--input", kData + "tourney-setup.pads"},
      [](pid_t, const std::string& output) { return output.find("Dealing Hand #1") != std::string::npos; });
  const size_t launch = run.output.find("Custom tournament - Omaha, 10 tables, buy-in 1100, blind 20");
  ASSERT_NE(launch, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Dealing Hand #1", launch), std::string::npos) << run.output;
}

TEST_F(SetUpScreenRun, QuickPlaysVenueLineOpensTheVenuesTheOnesNotOwnedGreyed) {
  ExpectScreen("level-select.pads", "540", "level-select.png");
}

TEST_F(SetUpScreenRun, TheCareerMenusNewCareerLineOpensTheCareerStartScreen) {
  ExpectScreen("career-start.pads", "640", "career-start.png");
}

}  // namespace
