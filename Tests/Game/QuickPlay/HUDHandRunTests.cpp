// One hand of quick play through the HUD (hud-hand.pads): a peek at the player's cards, a raise
// of two steps confirmed on the menubar, then the pause screen's leaders page, Continue back to
// the table and a check at the player's next turn.
#include <gtest/gtest.h>

#include <string>

#include "QuickPlayDiscs.h"

namespace {

const std::string kHandScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/hud-hand.pads";

// Frames of hud-hand.pads: the peek, his cards held up seen from his eyes; his turn after it,
// his cards beside his box; the raise arm after its two steps; the leaders page over the paused
// table; the end of the run.
const char kPeekFrames[] = "1420";
const char kTurnFrames[] = "1480";
const char kRaisedFrames[] = "1560";
const char kLeadersFrames[] = "2000";
const char kEndFrames[] = "2500";

class HUDHandRun : public quickplay::CSoftwareGLRun {};

TEST_F(HUDHandRun, TheRaiseReachesTheTableAndPlayGoesOnAfterThePause) {
  const ProgramRun run =
      quickplay::RunVorn({"--disc", quickplay::PlainDisc(), "--frames", kEndFrames, "--input", kHandScript});
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  // The bet arm's $20 raised two steps of the minimum bet: 30 over the call of 10. After the
  // pause the player checks at his next turn and the table plays on.
  quickplay::ExpectInOrder(run.output,
                           {"new state ... GameState_PlayGame", "the key player at seat 4 decides BET (raise 30)",
                            "nudge 30", "new state ... MasterState_PauseGame", "loaded Shell/ScrPauseLeaders.vqs",
                            "new state ... MasterState_ProcGame", "the key player at seat 4 decides CHECK", "nudge 30",
                            "OSShutdownSystem after 2500 frames"});
}

TEST_F(HUDHandRun, ThePeekHisTurnTheRaiseArmAfterTwoStepsAndTheLeadersPageMatchTheirPictures) {
  quickplay::ExpectScreens(kHandScript, {{kPeekFrames, "hudhandpeek.png"},
                                         {kTurnFrames, "hudhandturn.png"},
                                         {kRaisedFrames, "hudhandraised.png"},
                                         {kLeadersFrames, "hudhandleaders.png"}});
}

}  // namespace
