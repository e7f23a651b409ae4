// The screen state machine: a session's first screen, moving between screens, ending the
// session, transitions, and the fatal requests.
#include <gtest/gtest.h>

#include "Flow/FlowManager.h"
#include "Shell/ShellTestDisc.h"
#include "Shell/Code/ShCursor.h"
#include "Shell/Code/ShObject.h"
#include "System/IO/InputSys.h"
#include "Table/TableTextLoader.h"

namespace {

// Drives the shell's screen state machine by hand, through updates and renders, and reads its
// state, sub-state and screen ids after each step. A session is requested with StartShellSession,
// waits for a first render, loads its screen and then runs until a move to another screen or to
// screen 0, which ends it. Requests only take effect in a later update, so the tests call Update
// before they look. The sub-states met here are 3 for a transition in, 5 for a running screen and
// 7 for a transition out.
class ShellStateMachine : public CShellTest {};

TEST_F(ShellStateMachine, ASessionRunsItsScreensAndEnds) {
  CShManager& shell = StartShell();
  EXPECT_EQ(SHELL_IDLE, shell.m_eShellState);
  EXPECT_TRUE(shell.IsShellIdle());
  const u32 scrA = CStringToID("ScrA");
  const u32 scrB = CStringToID("ScrB");
  EXPECT_EQ(1, shell.StartShellSession(scrA, false));
  EXPECT_FALSE(shell.IsShellIdle());

  // Update alone cannot get past the session's initialisation, however often it is called. The
  // Render that follows is what lets the next update load the screen.
  shell.Update();
  EXPECT_EQ(SHELL_INIT_SESSION, shell.m_eShellState) << "nothing more before the first render";
  shell.Render();
  shell.Update();
  EXPECT_EQ(SHELL_PROC_SCREEN, shell.m_eShellState);
  EXPECT_EQ(5, shell.m_iShellSubState) << "no transitions: running in the update that loaded it";
  EXPECT_EQ(scrA, shell.m_eCurrentScreen);
  ASSERT_NE(nullptr, CShManager::GetShObject(CStringToID("WinA"), false));

  // The move is only noted here; the next update frees the old screen and loads the new one in one
  // go.
  shell.ForewardToShellScreen(scrB, 0);
  shell.Update();
  EXPECT_EQ(SHELL_PROC_SCREEN, shell.m_eShellState);
  EXPECT_EQ(scrB, shell.m_eCurrentScreen);
  EXPECT_EQ(scrA, shell.m_eLastScreen);
  EXPECT_EQ(scrA, shell.m_eScreenLink) << "link 0 is the screen left";
  EXPECT_EQ(nullptr, CShManager::GetShObject(CStringToID("WinA"), false)) << "A freed";
  EXPECT_NE(nullptr, CShManager::GetShObject(CStringToID("WinB"), false)) << "B loaded";

  // Cleared first, so that the 1 found later can only come from the end of the session.
  CFlowManager::Get().m_bRestartUpdate = 0;
  // Screen 0 is stored as the id of "none". This pending id is what ends the session, and the
  // current screen is 0 afterwards.
  shell.ForewardToShellScreen(0, 0);
  EXPECT_EQ(CStringToID("none"), shell.m_ePendingScreen);
  shell.Update();
  EXPECT_EQ(SHELL_IDLE, shell.m_eShellState);
  EXPECT_EQ(1, CFlowManager::Get().m_bRestartUpdate);
  EXPECT_EQ(0u, shell.m_eCurrentScreen);
  EXPECT_EQ(nullptr, CShManager::GetShObject(CStringToID("WinB"), false));
  EXPECT_TRUE(shell.IsShellIdle());
}

// A cursor left on by the HUD (its pad's A and B on the pointer pad) goes when a session starts:
// the session's screens read the pad and enable their own.
TEST_F(ShellStateMachine, ASessionStartsWithEveryCursorOffAtTheMiddleOfTheScreen) {
  CShManager& shell = StartShell();
  // The cursor description below refers to this element by name, so it is added before the cursor
  // is enabled.
  shell.m_cElements.AddElement(CStringToID("Pointer"))->m_fElementW = 16.0f;
  WriteDisc("cursors.vqs", "ShellCursors = [ { name = Default; Sprite = Pointer; } ];");
  ASSERT_TRUE(CTableTextLoader().LoadFromFile("cursors.vqs", *CTable::s_pGlobalTable, false));
  CShCursor& cursor = *shell.GetCursor(0);
  ASSERT_EQ(1, cursor.Enable(CStringToID("Default"), CONTROL_PAD0, nullptr));
  // Moved well away from the middle; otherwise the 320 expected at the end would prove nothing.
  cursor.SetPosition(500.0f, 400.0f);
  ASSERT_TRUE(CInputSys::Get()->m_aPadEmulatesMouse[0]);
  shell.StartShellSession(CStringToID("ScrA"), false);
  // This frame brings the render that the new session waits for, and the update after it loads the
  // screen.
  Frame(shell);
  shell.Update();
  ASSERT_EQ(CStringToID("ScrA"), shell.m_eCurrentScreen);
  EXPECT_EQ(nullptr, cursor.m_pElement);
  EXPECT_FALSE(CInputSys::Get()->m_aPadEmulatesMouse[0]);
  EXPECT_EQ(320.0f, cursor.m_fPosX);
}

TEST_F(ShellStateMachine, ASessionStartedWithScreenZeroEndsAtOnce) {
  CShManager& shell = StartShell();
  CFlowManager::Get().m_bRestartUpdate = 0;
  shell.StartShellSession(0, false);
  Frame(shell);
  shell.Update();
  EXPECT_EQ(SHELL_IDLE, shell.m_eShellState) << "\"none\" is not looked up in ShellScreens";
  EXPECT_EQ(1, CFlowManager::Get().m_bRestartUpdate);
  EXPECT_TRUE(shell.IsShellIdle());
}

TEST_F(ShellStateMachine, TransitionsHoldTheScreenUntilTheirMorphsEnd) {
  WriteScreen("ScrA",
              "Type = CShObjWindow; Name = WinA; TransitionsIn = [ { Name = Default; Morph = { Time = 0.1; }; } ];"
              "TransitionsOut = [ { Names = [ ScrB ]; Morph = { Time = 0.1; }; } ];");
  CShManager& shell = StartShell();
  shell.StartShellSession(CStringToID("ScrA"), false);
  Frame(shell);
  shell.Update();
  EXPECT_EQ(3, shell.m_iShellSubState) << "transition in";
  EXPECT_TRUE(shell.m_bIgnoreInput);
  int frames = 0;
  // The limit of ten frames turns a transition that never ends into a failed check instead of a
  // hanging test.
  while (shell.m_iShellSubState == 3 && frames < 10) {
    Frame(shell);
    ++frames;
  }
  EXPECT_EQ(5, shell.m_iShellSubState);
  EXPECT_EQ(2, frames) << "0.1 s at 1/30 s a frame, the first step in the update that loaded it";

  shell.ForewardToShellScreen(CStringToID("ScrB"), 0);
  // This update already takes the first of the three steps that 0.1 s needs, which leaves two for
  // the loop. ScrB has no transition in and is therefore running, at 5, in the same frame in which
  // it becomes current.
  shell.Update();
  EXPECT_EQ(7, shell.m_iShellSubState) << "ScrB is named by the transition out";
  for (frames = 0; shell.m_eCurrentScreen != CStringToID("ScrB") && frames < 10; ++frames) {
    Frame(shell);
  }
  EXPECT_EQ(2, frames);
  EXPECT_EQ(5, shell.m_iShellSubState);
}

TEST_F(ShellStateMachine, ScreenLinksArePublishedOnlyForForwardMoves) {
  WriteScreen("ScrA", "Type = CShObjWindow;");
  // Link gives the name of the global that receives the link id. The Position is there to be
  // ignored, as the last two checks show.
  WriteDisc("Shell/ScrA.vqs", "ScreenLayout = { Type = CShObjScreen; Link = LinkA; Position = <50, 50, 0>; };\n");
  WriteDisc("Shell/ScrB.vqs", "ScreenLayout = { Type = CShObjScreen; Link = LinkB; };\n");
  CShManager& shell = StartShell();
  shell.StartShellSession(CStringToID("ScrA"), false);
  Frame(shell);
  shell.Update();
  EXPECT_EQ(0u, CTable::s_pGlobalTable->GetSysID(CStringToID("LinkA"), true)) << "a session's first link is 0";
  // Removed so that the later check on LinkA sees a value published by the forward move and not
  // this first 0.
  CTable::s_pGlobalTable->Delete(CStringToID("LinkA"));
  shell.BackwardToShellScreen(CStringToID("ScrB"));
  shell.Update();
  // A backward move does not even create the global.
  EXPECT_EQ(nullptr, CTable::s_pGlobalTable->GetItemByName(CStringToID("LinkB")));
  shell.ForewardToShellScreen(CStringToID("ScrA"), CStringToID("ViaMenu"));
  shell.Update();
  EXPECT_EQ(CStringToID("ViaMenu"), CTable::s_pGlobalTable->GetSysID(CStringToID("LinkA"), true));
  const CShObject* pScreen = shell.m_pRootOfShell->GetChildByIndex(-1);
  ASSERT_NE(nullptr, pScreen);
  EXPECT_EQ(0.0f, pScreen->m_fCurrentX) << "a screen sits at the top-left corner";
  EXPECT_EQ(0.0f, pScreen->m_fCurrentY);
}

TEST_F(ShellStateMachine, FatalRequests) {
  // The whole session runs inside the death statement, so the busy shell stays in the child
  // process and the next case starts afresh.
  EXPECT_DEATH(
      {
        CShManager& shell = StartShell();
        shell.StartShellSession(CStringToID("ScrA"), false);
        shell.StartShellSession(CStringToID("ScrB"), false);
      },
      "StartShellSession\\(\\) - Shell busy!");
  EXPECT_DEATH(
      {
        CShManager& shell = StartShell();
        shell.StartShellSession(RememberCStringToID("ScrMissing"), false);
        Frame(shell);
        shell.Update();
      },
      "Cannot locate information about screen ScrMissing\\.");
}

TEST_F(ShellStateMachine, AScreenFileWithASyntaxErrorNamesFileAndLine) {
  WriteDisc("Shell/ScrA.vqs", "// 1\n// 2\n// 3\n// 4\n// 5\n// 6\nScreenLayout = { Type = ; };\n");
  EXPECT_DEATH(
      {
        CShManager& shell = StartShell();
        shell.StartShellSession(CStringToID("ScrA"), false);
        Frame(shell);
        shell.Update();
      },
      "^disc file Shell/ScrA.vqs: Error loading screen definition file \"Shell/ScrA.vqs\"; [^\n]* at line 7\n$");
}

TEST_F(ShellStateMachine, FrameSoundsByRequest) {
  const struct {
    EShellSFX sfx;
    const char* pClip;
  } kCases[] = {
      {ESFX_NONE, nullptr},           {ESFX_MOVE, "MenuMove.vag"},        {ESFX_SET_GAME_VOL, "MenuMove.vag"},
      {ESFX_SET_AMB_VOL, nullptr},    {ESFX_CHANGE_VALUE, "MenuLeftRight.vag"}, {ESFX_CHANGE_SCREEN, "MenuSelect.vag"},
      {ESFX_START_BUTTON, "MenuSelect.vag"}, {ESFX_ERROR, "MenuError.vag"},
  };
  for (const auto& c : kCases) {
    const char* pClip = CShManager::GetFrameSoundClip(c.sfx);
    // EXPECT_STREQ treats two null pointers as equal, so the requests without a sound fit the same
    // table as the others.
    EXPECT_STREQ(c.pClip, pClip) << c.sfx;
  }
}

}  // namespace
