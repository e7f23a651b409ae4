// The presentations that take time: how long the no-openers discards, the winner screen and
// the intro hold the table, and a cut scene whose script is missing.
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

// Drives presentation nudges by calling HandleAIEvent directly, without the nudge loop, and checks
// how many frames each holds the table and what it leaves behind. A test first makes the nudge the
// active one on an emptied ring, since its progress is kept there between calls. Within a frame
// the call is repeated while it returns NUDGE_CONTINUE; NUDGE_NONE ends the frame, and the nudge's
// own type ends the presentation.
const u32 kPersonalRoomLevel = 0xE642C8C8;
const u32 kTopDownViewOption = 0xE67DFD12;

class CPresentationNudgeTest : public CGameFlowTest {
 protected:
  void SetUp() override {
    CGameFlowTest::SetUp();
    // Both start at 0, so neither a counted animation nor an abort from an earlier test reaches
    // the handlers.
    Flow().m_iActiveAnimations = 0;
    Flow().m_AbortAIEvent = 0;
  }
  void TearDown() override {
    Game()->m_bAIGame = 0;
    CLevelManager::Get()->m_iCurrentLevel = m_uLevel;
    CGameFlowTest::TearDown();
  }

  // The frames (handler calls, one a frame) until the nudge is done; -1 when it is not done
  // within limit frames.
  static int FramesUntilDone(eNudgeTypes type, unsigned long param, int limit) {
    CNudge& nudge = EmptyRing();
    nudge.mActiveNudge = type;
    nudge.mActiveParams = static_cast<u32>(param);
    nudge.mNudgeSubstate = 0;
    for (int frame = 1; frame <= limit; ++frame) {
      eNudgeTypes result = NUDGE_CONTINUE;
      // Continuing costs no time, so only NUDGE_NONE uses up a frame. The limit counts frames and
      // not the repeats inside one.
      while (result == NUDGE_CONTINUE) {
        result = Flow().HandleAIEvent(type, param, 0);
      }
      if (result != NUDGE_NONE) {
        return frame;
      }
    }
    return -1;
  }

  // Read when the fixture object is built, before a test changes the level, and written back in
  // TearDown.
  u32 m_uLevel = CLevelManager::Get()->m_iCurrentLevel;
};

TEST_F(CPresentationNudgeTest, TimedPresentationsHoldTheTableForTheirTime) {
  // A frame is 1/60 s (the fixture's step).
  struct SCase {
    eNudgeTypes type;
    bool allComputer;
    int limit;
    int frames;
  } cases[] = {
      {NS_NO_OPENERS, false, 100, 13},              // no sooner than 0.2 s, after its first frame
      {NS_DISPLAYING_HAND_WINNER, true, 1000, 421},  // 7.0 s in an all-computer game
      {NS_DISPLAYING_HAND_WINNER, false, 300, -1},  // a human's button, however long it takes
  };
  // At 60 frames a second 0.2 s is 12 frames and 7.0 s is 420. The first frame comes on top, which
  // gives 13 and 421.
  for (const SCase& c : cases) {
    Game()->m_bAIGame = c.allComputer ? 1 : 0;
    Flow().m_AbortAIEvent = 0;
    EXPECT_EQ(FramesUntilDone(c.type, 0, c.limit), c.frames) << c.type << " all-computer " << c.allComputer;
  }
}

TEST_F(CPresentationNudgeTest, TheButtonEndsTheWinnerScreenInItsNextFrame) {
  CNudge& nudge = EmptyRing();
  nudge.mActiveNudge = NS_DISPLAYING_HAND_WINNER;
  EXPECT_EQ(Flow().HandleAIEvent(NS_DISPLAYING_HAND_WINNER, 0, 0), NUDGE_NONE);
  // An abort of 1200 plus the nudge's type ends this screen, and it is back at 0 once it has been
  // taken.
  Flow().m_AbortAIEvent = 1200 + NS_DISPLAYING_HAND_WINNER;
  eNudgeTypes result = NUDGE_CONTINUE;
  while (result == NUDGE_CONTINUE) {
    result = Flow().HandleAIEvent(NS_DISPLAYING_HAND_WINNER, 0, 0);
  }
  EXPECT_EQ(result, NS_DISPLAYING_HAND_WINNER);
  EXPECT_EQ(Flow().m_AbortAIEvent, 0);
}

TEST_F(CPresentationNudgeTest, ThePersonalRoomHasNoIntroFlight) {
  CLevelManager::Get()->m_iCurrentLevel = kPersonalRoomLevel;
  CNudge& nudge = EmptyRing();
  nudge.mActiveNudge = NS_DO_INTRO_CAM;
  EXPECT_EQ(Flow().HandleAIEvent(NS_DO_INTRO_CAM, 0, 0), NUDGE_CONTINUE);
  EXPECT_EQ(Flow().HandleAIEvent(NS_DO_INTRO_CAM, 0, 0), NS_DO_INTRO_CAM) << "done in the same frame";
  EXPECT_TRUE(CShManager::Get()->m_bDisplayHUDOverlay) << "the game was made ready";
}

TEST_F(CPresentationNudgeTest, ACutSceneWithoutItsScriptIsReportedAndPutsBackTheView) {
  const int before = gGetGameOption(kTopDownViewOption);
  // The report is trace output on stderr, so tracing has to be on before the nudge runs.
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  const int frames = FramesUntilDone(NS_PLAY_CUT_SCENE, CStringToID("NoSuchCutScene"), 10);
  const std::string log = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_EQ(frames, 2) << "done the frame after the report";
  const size_t at = log.find("Script for cut scene (");
  // The text between the two parts is not checked. The second part is searched for from where the
  // first was found, so both come in order.
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_NE(log.find(") not found in Global Table.", at), std::string::npos) << log;
  EXPECT_EQ(gGetGameOption(kTopDownViewOption), before);
}

TEST_F(CPresentationNudgeTest, ABrokenUpTableOutOfFocusChangesNothing) {
  Flow().m_NodeManager.SetFocusedTable(0);
  // The counter runs on across tests, so it is compared with its earlier value and not with 0.
  const int events = CScriptedEventManager::Get()->m_iEventsStarted;
  // Table 3 breaks up while table 0 has the focus. The limit of one frame means that the nudge
  // must be done at once.
  EXPECT_EQ(FramesUntilDone(NS_DISPERSE_PLAYERS_AT_TABLE, 3, 1), 1);
  EXPECT_EQ(Flow().m_NodeManager.m_uFocusedTable, 0u);
  EXPECT_EQ(CScriptedEventManager::Get()->m_iEventsStarted, events);
}

}  // namespace
