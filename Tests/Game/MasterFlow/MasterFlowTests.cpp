// The master flow's states driven with the shell and the game flow standing still: the front
// end, loading and starting a game, pausing and each way out of the pause.
#include <gtest/gtest.h>

#include "Game/Code/AI/PokerSession.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Game/MasterFlow/MasterFlowFixture.h"

// Steps the master flow from the front end through loading into the game, into a pause and out
// again, checking the state name after each step. A Frame call runs a whole frame, while
// Master()->Update moves the master flow alone, so a test can stop between two states. The game
// flow, the shell session and the pause request are moved by hand, since the master flow waits on
// them. The unpause reason in the global table carries the choice from the pause screen to the
// state that follows.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

TEST_F(CMasterFlowTest, TheFrontEndSessionEndingLeadsThroughLoadingIntoTheGame) {
  Frame();
  ExpectState("MasterState_ProcFrontend");
  EXPECT_EQ(Shell()->m_ePendingScreen, ID("ScrTestFront"));
  EXPECT_FALSE(Master()->m_bIsInGame);
  Frame();  // the session runs: no change
  ExpectState("MasterState_ProcFrontend");
  EndShellSession();
  Frame();
  ExpectState("MasterState_ExitFrontend");  // released the front end, ends the frame
  Master()->Update(0.0f);
  ExpectState("MasterState_InitGame");  // loaded; waits for the game flow to play
  EXPECT_TRUE(Master()->m_bIsInGame);
  EXPECT_EQ(CGameFlow::Get().GetState(), ID("GameState_ResetGame"));
  // The game flow has not moved from GameState_ResetGame, so a second master update must stay in
  // MasterState_InitGame. One update of the game flow releases it on the next frame.
  Master()->Update(0.0f);
  ExpectState("MasterState_InitGame");
  CGameFlow::Get().Update(0.0f);
  Frame();
  ExpectState("MasterState_ProcGame");
}

TEST_F(CMasterFlowTest, StartPausesOnlyOnceTheTableIsSetUp) {
  PlayGame();
  CGameFlow& game = CGameFlow::Get();
  // Substate 1 is still too early for a pause and substate 2 is late enough; the two halves of the
  // test sit on either side of that boundary.
  game.SetSubstate(1);
  PressStart();
  Frame();
  ExpectState("MasterState_ProcGame");
  EXPECT_FALSE(gRequestPause);
  // The refused press is also taken out of the latched buttons, so it cannot open the pause later,
  // once the table is set up.
  EXPECT_EQ(gGetDefaultControlPad()->m_iLatchedUnmapped & (1u << PAD_START), 0u);

  game.SetSubstate(2);
  // A stale reason from an earlier pause. Entering the pause has to delete it, or it would pass
  // for the answer to this one.
  CTable::s_pGlobalTable->AddSysID(kUnpauseReason, ID("Continue"));
  PressStart();
  Frame();
  ExpectState("MasterState_PauseGame");
  EXPECT_EQ(Shell()->m_ePendingScreen, ID("ScrPauseMenu"));
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsSysID(kUnpauseReason));
  EXPECT_FALSE(game.m_bIsUpdateEnabled);
  EXPECT_TRUE(CAudio::ms_bIsPaused);
  Frame();
  ExpectState("MasterState_PauseGame");  // the pause screen runs
}

// Each reason in a process of its own: a case leaves its game's characters behind.
struct SUnpauseCase {
  const char* reason;  // null: none written
  const char* state;
  int newGames;
};

class CUnpauseTest : public CMasterFlowTest, public testing::WithParamInterface<SUnpauseCase> {};

TEST_P(CUnpauseTest, EachUnpauseReasonGoesOnItsOwnWay) {
  const SUnpauseCase& c = GetParam();
  PlayGame();
  CGameFlow::Get().SetSubstate(2);
  gRequestPause = true;
  Frame();
  ExpectState("MasterState_PauseGame");
  // With the session closed first, a started session after the update can only be the new game
  // that Restart begins.
  gs_Poker.Close();
  // Entering the pause has removed any older reason, so a null case really leaves the key absent.
  if (c.reason != nullptr) {
    CTable::s_pGlobalTable->AddSysID(kUnpauseReason, ID(c.reason));
  }
  EndShellSession();
  // Updates the master flow alone, so the state checked is the first one after the pause.
  Master()->Update(0.0f);
  ExpectState(c.state);
  EXPECT_EQ(gs_Poker.m_sessionStatus == STATUS_STARTED ? 1 : 0, c.newGames);
  EXPECT_TRUE(CGameFlow::Get().m_bIsUpdateEnabled);
  EXPECT_FALSE(CAudio::ms_bIsPaused);
  CTable::s_pGlobalTable->Delete(kUnpauseReason);
}

// A missing reason and an unknown one such as Sideways both go back to the running game, as
// Continue does. Only Restart starts a new session.
INSTANTIATE_TEST_SUITE_P(Reasons, CUnpauseTest,
                         testing::Values(SUnpauseCase{"Continue", "MasterState_ProcGame", 0},
                                         SUnpauseCase{"Restart", "MasterState_InitGame", 1},
                                         SUnpauseCase{"Quit", "MasterState_ExitGame", 0},
                                         SUnpauseCase{nullptr, "MasterState_ProcGame", 0},
                                         SUnpauseCase{"Sideways", "MasterState_ProcGame", 0}));

TEST_F(CMasterFlowTest, LeavingTheGameReturnsToTheFrontEndWithTheShortLoadingScreen) {
  PlayGame();
  // Pad 1 is made the default and seen to be locked, so that the unlocked pad after leaving shows
  // a change.
  gSetDefaultControlPad(1, false);
  EXPECT_TRUE(gGetDefaultControlPad()->m_bIsLocked);
  // Any way out by the flag counts as quitting: 103 was set and no pause screen ran, yet the
  // unpause reason reads Quit.
  gSetLeaveDemoFlag(103);
  Frame();
  ExpectState("MasterState_ExitGame");
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(kUnpauseReason, false), ID("Quit"));
  EXPECT_FALSE(Master()->m_bIsInGame);
  EXPECT_EQ(CGameFlow::Get().GetState(), ID("GameState_Idle"));
  EXPECT_FALSE(CInputSys::Get()->m_aPads[1].m_bIsLocked);  // the game's pad is forgotten
  gSetDeferredControlPad(0);
  Frame();
  ExpectState("MasterState_ProcFrontend");
  EXPECT_EQ(gMasterState_InitFrontendFlag, 1);
}

TEST_F(CMasterFlowTest, AGlobalMessageBoxFreezesTheStateAndAudio) {
  Shell()->m_cGlobalMessageBox.m_bIsActive = true;
  Frame();
  ExpectState("MasterState_InitFrontend");
  // Substate 0 shows that the state has not begun its work. Once the box is gone, a single frame
  // carries it to MasterState_ProcFrontend, as in a normal start.
  EXPECT_EQ(Master()->GetSubstate(), 0);
  EXPECT_TRUE(CAudio::ms_bIsPaused);
  Shell()->m_cGlobalMessageBox.m_bIsActive = false;
  Frame();
  ExpectState("MasterState_ProcFrontend");
  EXPECT_FALSE(CAudio::ms_bIsPaused);
}

}  // namespace
