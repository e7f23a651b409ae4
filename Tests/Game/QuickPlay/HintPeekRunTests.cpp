// The pointer at the table (hint-peek.pads): A with the pointer on the hint button lifts the
// player's cards, they stay up while A is held and go down when it is let go; A with the
// pointer elsewhere asks for no peek.
#include <gtest/gtest.h>

#include <string>

#include "QuickPlayDiscs.h"

namespace {

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/hint-peek.pads";
const char kRunFrames[] = "720";

class HintPeekRun : public quickplay::CSoftwareGLRun {};

TEST_F(HintPeekRun, AHeldWithThePointerOnTheHintButtonHoldsTheCardsUpUntilItIsLetGo) {
  const ProgramRun run =
      quickplay::RunVorn({"--disc", quickplay::FastSpeedDisc(), "--frames", kRunFrames, "--input", kScript});
  ASSERT_TRUE(run.exited) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  const char kLift[] = "the key player at seat 4 lifts his cards";
  quickplay::ExpectInOrder(run.output, {"new state ... GameState_PlayGame", "pad script - line of frame 580 ",
                                        kLift, "pad script - line of frame 680 ",
                                        "the key player at seat 4 has put his cards down",
                                        "OSShutdownSystem after 720 frames"});
  EXPECT_EQ(run.output.find(kLift), run.output.rfind(kLift)) << "one peek, none for A off the button\n"
                                                              << run.output;
}

}  // namespace
