// Quick play at the fast game speed with a player who stays in (stayin.pads): each of his turns
// ends with his choice taken through the menubar, on every street, and hand after hand finishes.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "QuickPlayDiscs.h"

namespace {

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/stayin.pads";
const char kRunFrames[] = "1300";

class StayInRun : public quickplay::CSoftwareGLRun {};

TEST_F(StayInRun, AtTheFastGameSpeedEveryTurnEndsWithThePlayersChoiceAndTheHandsPlayOn) {
  const ProgramRun run =
      quickplay::RunVorn({"--disc", quickplay::FastSpeedDisc(), "--frames", kRunFrames, "--input", kScript});
  ASSERT_TRUE(run.exited) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(std::string("OSShutdownSystem after ") + kRunFrames + " frames"), std::string::npos);

  const std::regex finished("hand ([0-9]+) finished at table 0");
  int hands = 0;
  for (auto at = std::sregex_iterator(run.output.begin(), run.output.end(), finished); at != std::sregex_iterator();
       ++at) {
    EXPECT_EQ(std::stoi((*at)[1]), ++hands) << (*at)[0];
  }
  EXPECT_GE(hands, 4) << run.output;

  // He stays in past the flop: some hand takes three of his decisions or more.
  const std::regex decision("the key player at seat [0-9] decides [A-Z]+ \\(raise [0-9]+\\) in hand ([0-9]+)");
  std::map<int, int> decisions;
  for (auto at = std::sregex_iterator(run.output.begin(), run.output.end(), decision); at != std::sregex_iterator();
       ++at) {
    ++decisions[std::stoi((*at)[1])];
  }
  int most = 0;
  for (const auto& hand : decisions) {
    most = std::max(most, hand.second);
  }
  EXPECT_GE(most, 3) << run.output;
}

}  // namespace
