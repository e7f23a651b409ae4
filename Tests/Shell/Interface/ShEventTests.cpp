// Event handlers: matching, every match running, screen changes with their sound, the
// transition keys and the parameter copy.
#include <gtest/gtest.h>

#include "Shell/Code/ShEvents.h"
#include "ShellUiTest.h"

namespace {

// Parses event handlers from script text, runs them and checks the calls they make and the shell
// state they change. HandleEventOnObject picks the entries that match an event and answers whether
// one of them counted, while ExecuteEventHandler runs one handler without matching. The script
// function below counts its calls and keeps the last tag in these shared variables, and SetUp
// resets the count. Screen changes are read from the shell manager and sounds from the recorded
// list.
int s_iCalls = 0;
u32 s_uLastTag = 0;

int TestCountHandler(CNamedClass*, CTable* pParams) {
  ++s_iCalls;
  // Cleared first, so that a call without a Tag does not show the tag of an earlier call.
  s_uLastTag = 0;
  pParams->TryToGetSysID(CStringToID("Tag"), s_uLastTag);
  return 1;
}

CScriptFuncEntry s_aFuncEventTests[] = {{"TestCountHandler", TestCountHandler}, {nullptr, nullptr}};
CScriptFuncTable s_cFuncEventTests(s_aFuncEventTests);

class ShEvents : public CShellUiTest {
 protected:
  void SetUp() override {
    CShellUiTest::SetUp();
    s_iCalls = 0;
  }
};

TEST_F(ShEvents, EveryMatchingHandlerRunsAndTheLaterScreenWins) {
  CTable table;
  Parse("Events = [ { Event = Choose; HandlerFunc = TestCountHandler; GotoScreen = ScrA; },"
        "  { Event = Back; HandlerFunc = TestCountHandler; },"
        "  { Event = Choose; HandlerFunc = TestCountHandler; HandlerParams = { Tag = Second; }; GotoScreen = ScrB; } ];",
        table);
  EXPECT_EQ(1, HandleEventOnObject(CStringToID("Choose"), nullptr, &table));
  EXPECT_EQ(2, s_iCalls);
  EXPECT_EQ(CStringToID("Second"), s_uLastTag);
  EXPECT_EQ(CStringToID("ScrB"), CShManager::Get()->m_ePendingScreen);
  // Both matching handlers change the screen and each plays the sound, though only the later
  // screen stays pending.
  EXPECT_EQ(std::vector<u32>({CStringToID("MenuSelect.vag"), CStringToID("MenuSelect.vag")}), ShellSounds());
}

TEST_F(ShEvents, AnEventsListRunsForEitherAndRewritesEvent) {
  CTable table;
  Parse("Events = [ { Events = [ Choose, Back ]; HandlerFunc = TestCountHandler; } ];", table);
  CTable* pHandler = table.GetTable(CStringToID("Events"), true)->GetTableByIndex(0, true);
  EXPECT_EQ(1, HandleEventOnObject(CStringToID("Back"), nullptr, &table));
  EXPECT_EQ(1, HandleEventOnObject(CStringToID("Choose"), nullptr, &table));
  EXPECT_EQ(0, HandleEventOnObject(CStringToID("Up"), nullptr, &table));
  EXPECT_EQ(2, s_iCalls);
  // Both events matched through the list, and the handler's table holds no Event key afterwards.
  EXPECT_EQ(nullptr, pHandler->GetItemByName(CStringToID("Event")));
}

TEST_F(ShEvents, ScreenChangeKeys) {
  struct Case {
    const char* pHandler;
    bool bQuiet;  // the key that silences the screen change
    bool bSound;
    bool bDisabled;
    bool bDelay;
  };
  // The last case shows that a TransitionDelay without a screen change is ignored.
  const Case cases[] = {
      {"{ GotoScreen = ScrA; }", false, true, false, false},
      {"{ GotoScreen = { Screen = ScrB; link = ScrA; }; }", true, false, false, false},
      {"{ BackToScreen = ScrA; TransitionDelay = 0.5; DisableScreenTransition = true; }", false, true, true, true},
      // Read as a name id, so "false" disables too.
      {"{ GotoScreen = ScrA; DisableScreenTransition = false; }", false, true, true, false},
      {"{ TransitionDelay = 2.0; }", false, false, false, false},
  };
  for (const Case& c : cases) {
    CShManager& shell = *CShManager::Get();
    // The third case turns the delay on, so it is reset here. m_bDisableTransitionThisTime is not:
    // the last case expects false right after the fourth set it, so each execution has to set it
    // anew.
    shell.m_bTransitionDelayEnabled = false;
    shell.m_fTransitionDelay = 0.0f;
    ClearShellSounds();
    CTable handler;
    Parse(std::string("H = ") + c.pHandler + ";", handler);
    CTable* pHandler = handler.GetTable(CStringToID("H"), true);
    if (c.bQuiet) {
      pHandler->AddBoolean(0x68D2CD15, true);
    }
    EXPECT_EQ(1, ExecuteEventHandler(nullptr, pHandler)) << c.pHandler;
    EXPECT_EQ(c.bSound, ShellSounds().size() == 1) << c.pHandler;
    EXPECT_EQ(c.bDisabled, shell.m_bDisableTransitionThisTime) << c.pHandler;
    EXPECT_EQ(c.bDelay, shell.m_bTransitionDelayEnabled) << c.pHandler;
    EXPECT_EQ(c.bDelay ? 0.5f : 0.0f, shell.m_fTransitionDelay) << c.pHandler;
  }
}

TEST_F(ShEvents, RejectedHandlersDoNotCount) {
  CTable table;
  // The Choose entry is for another platform and is rejected whole, its screen change included.
  // The Back entry holds two calls, and only the one whose condition fails is dropped, so the
  // event still counts.
  Parse("Events = [ { Event = Choose; OnlyOnPlatform = ps2; HandlerFunc = TestCountHandler; GotoScreen = ScrA; },"
        "  { Event = Back; Handlers = [ { HandlerFunc = TestCountHandler; OnlyIfTrue = [ Missing ]; },"
        "                              { HandlerFunc = TestCountHandler; } ]; } ];",
        table);
  EXPECT_EQ(0, HandleEventOnObject(CStringToID("Choose"), nullptr, &table));
  EXPECT_NE(CStringToID("ScrA"), CShManager::Get()->m_ePendingScreen);
  EXPECT_EQ(1, HandleEventOnObject(CStringToID("Back"), nullptr, &table));
  EXPECT_EQ(1, s_iCalls) << "the restricted call is skipped";
}

TEST_F(ShEvents, FunctionsAndParamsResolveThroughTheGlobalTable) {
  // Both values are names that lead on through the global table: AliasFunc to the function's real
  // name, SharedParams to a table of parameters.
  CTable::s_pGlobalTable->AddSysID(CStringToID("AliasFunc"), CStringToID("TestCountHandler"));
  CTable::s_pGlobalTable->AddTable(CStringToID("SharedParams"))->AddSysID(CStringToID("Tag"), CStringToID("Shared"));
  CTable handler;
  Parse("HandlerFunc = AliasFunc; HandlerParams = SharedParams;", handler);
  EXPECT_EQ(1, ExecuteEventHandler(nullptr, &handler));
  EXPECT_EQ(1, s_iCalls);
  EXPECT_EQ(CStringToID("Shared"), s_uLastTag);

  CTable bad;
  // A number is neither a table nor a name of one, and it ends the program instead of being
  // skipped.
  Parse("HandlerFunc = TestCountHandler; HandlerParams = 3;", bad);
  EXPECT_DEATH(ExecuteEventHandler(nullptr, &bad), "No method to handle the type passed to this thing.");
}

}  // namespace
