// Three hands of quick play decided by the player through the menubar (humanhand.pads): a
// fold, a call after a peek, the first-person view and the poker tools, then a fold,
// and a raise of one step then a fold; the log of his decisions and of every hand's money, the
// same game in every run, and pictures of the first deal and of his turn.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "QuickPlayDiscs.h"

namespace {

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/humanhand.pads";

// Frames of humanhand.pads: the first hand dealt, the HUD in from above and its number on the
// ticker; its river dealt onto the felt and its showdown (the board and the players' turned
// cards); hand 2's first turn with the menubar up, during the peek, in the first-person view and
// with the poker tools held up; the end of the run.
const char kDealingFrames[] = "560";
const char kRiverFrames[] = "1900";
const char kShowdownFrames[] = "2305";
const char kTurnFrames[] = "2680";
const char kPeekFrames[] = "2740";
const char kFirstPersonFrames[] = "2795";
const char kToolsFrames[] = "2850";
const char kRunFrames[] = "4850";
// Into the first hand: the players seated and dealt, the player's fold.
const char kRepeatFrames[] = "700";

class HumanHandRun : public quickplay::CSoftwareGLRun {};

// Nine seats of $1,000: after every hand the seats' cash and the pot add up to $9,000.
TEST_F(HumanHandRun, TheDecisionsAreLoggedAndEveryHandKeepsTheTablesMoney) {
  const ProgramRun run = quickplay::RunVorn(
      {"--disc", quickplay::PlainDisc(), "--frames", kRunFrames, "--input", kScript, "--verbose"});
  ASSERT_TRUE(run.exited) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  quickplay::ExpectInOrder(
      run.output,
      {"ticker: Dealing Hand #1", "the key player at seat 4 decides FOLD (raise 0) in hand 1",
       "hand 1 finished at table 0", "ticker: Dealing Hand #2",
       "the key player at seat 4 decides CALL (raise 0) in hand 2", "hand 2 finished at table 0",
       "ticker: Dealing Hand #3", "the key player at seat 4 decides BET (raise 20) in hand 3",
       "the key player at seat 4 decides FOLD (raise 0) in hand 3", "hand 3 finished at table 0",
       "OSShutdownSystem after 4850 frames"});
  const std::regex line("cash after hand ([0-9]+):([^,\n]*), pot (-?[0-9]+)");
  const std::regex seat(" seat [0-9] (-?[0-9]+)");
  int hands = 0;
  for (auto at = std::sregex_iterator(run.output.begin(), run.output.end(), line); at != std::sregex_iterator();
       ++at) {
    const std::string seats = (*at)[2];
    int total = std::stoi((*at)[3]);
    int seated = 0;
    for (auto s = std::sregex_iterator(seats.begin(), seats.end(), seat); s != std::sregex_iterator(); ++s) {
      total += std::stoi((*s)[1]);
      ++seated;
    }
    EXPECT_EQ(seated, 9) << (*at)[0];
    EXPECT_EQ(total, 9000) << (*at)[0];
    ++hands;
  }
  EXPECT_EQ(hands, 3) << run.output;
}

// Without a seed, a headless fast run of the script plays the same game every time: its log
// is the same line for line (the addresses it prints aside).
TEST_F(HumanHandRun, EveryRunOfTheScriptPlaysTheSameGame) {
  std::vector<std::string> logs[2];
  for (std::vector<std::string>& log : logs) {
    const ProgramRun run = quickplay::RunVorn(
        {"--disc", quickplay::PlainDisc(), "--frames", kRepeatFrames, "--input", kScript, "--verbose"});
    ASSERT_TRUE(run.exited) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    std::istringstream lines(std::regex_replace(run.output, std::regex("0x[0-9a-f]+"), "0x"));
    for (std::string line; std::getline(lines, line);) {
      log.push_back(line);
    }
  }
  for (size_t i = 0; i < logs[0].size() && i < logs[1].size(); ++i) {
    ASSERT_EQ(logs[0][i], logs[1][i]) << "line " << i + 1;
  }
  EXPECT_EQ(logs[0].size(), logs[1].size());
  bool folded = false;
  for (const std::string& line : logs[0]) {
    folded = folded || line.find("decides FOLD (raise 0) in hand 1") != std::string::npos;
  }
  EXPECT_TRUE(folded) << "the run reaches his first decision";
}

TEST_F(HumanHandRun, TheFirstDealTheBoardTheShowdownTheTurnThePeekTheFirstPersonViewAndThePokerToolsMatchPictures) {
  quickplay::ExpectScreens(kScript, {{kDealingFrames, "humanhanddealing.png"},
                                     {kRiverFrames, "humanhandriver.png"},
                                     {kShowdownFrames, "humanhandshowdown.png"},
                                     {kTurnFrames, "humanhandturn.png"},
                                     {kPeekFrames, "humanhandpeek.png"},
                                     {kFirstPersonFrames, "humanhandfirstperson.png"},
                                     {kToolsFrames, "humanhandtools.png"}});
}

}  // namespace
