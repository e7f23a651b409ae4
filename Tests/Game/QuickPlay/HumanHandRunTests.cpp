// Runs the real program through quick play with a human who folds, calls and raises through
// the HUD's menubar, and checks the hands' log: his decisions, and that no chip is made or lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

#include "QuickPlayDiscs.h"

namespace {

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/humanhand.pads";
// Nine seats of 1,000.
const int kTableCash = 9000;

using quickplay::ExpectInOrder;
using quickplay::PlainDisc;
using quickplay::RunVorn;

TEST(HumanHandRun, TheHumansFoldCallAndRaiseAreLoggedAndEveryHandKeepsTheTablesCash) {
  const ProgramRun run = RunVorn({"--disc", PlainDisc(), "--frames", "9000", "--input", kScript, "--verbose"});
  ASSERT_TRUE(run.exited) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectInOrder(run.output, {"the key player at seat 0 decides FOLD (raise 0) in hand 1",
                             "CGameFlow - hand 1 finished at table 0", "the key player at seat 0 decides CALL",
                             "CGameFlow - hand 2 finished at table 0", "the key player at seat 0 decides BET"});
  EXPECT_NE(run.output.find("decides BET (raise 20) in hand 3\n"), std::string::npos) << "one step of the raise";
  // After every hand: the seats' cash and the pot add up to the table's.
  const std::regex cashLine("CGameFlow - cash after hand ([0-9]+):([^,\n]*), pot ([0-9]+)");
  int hands = 0;
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), cashLine), end; it != end; ++it) {
    std::istringstream seats((*it)[2].str());
    std::string word;
    int seat = 0;
    int cash = 0;
    int total = std::atoi((*it)[3].str().c_str());
    while (seats >> word >> seat >> cash) {
      total += cash;
    }
    EXPECT_EQ(total, kTableCash) << (*it)[0].str();
    ++hands;
  }
  EXPECT_GE(hands, 2) << run.output;
}

}  // namespace
