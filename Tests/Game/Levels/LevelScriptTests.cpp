// The level manager's script functions: the set-up texts, the steps through game types,
// decision times and antes with their sounds, the game descriptions, and the pro selection's
// grid with its seat limit.
#include <string>
#include <vector>

#include "Game/Code/ProSelection.h"
#include "Game/Levels/LevelFixture.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Support/ScriptShell.h"
#include "Shell/Code/ShObject.h"
#include "Shell/Code/ShSound.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/ShellSounds.h"

namespace level_test {
namespace {

// ToggleProSelected finds the chosen cell in the global table under these two keys, so the row and
// column are written there before each call.
const u32 kGridRow = 0xB66515EA;
const u32 kGridColumn = 0x786D9DA3;

// Runs script functions as a screen would: a test fills m_Params, Call finds the function by name,
// and the result is read from the same table, the manager's fields or the sounds played. The
// scripts and shell are made once for the suite, while SetUp puts the manager and the game records
// back for each test.
class CLevelScriptTest : public CLevelTest {
 protected:
  static void SetUpTestSuite() { gTestInstantiateScriptsAndShell(); }
  void SetUp() override {
    CLevelTest::SetUp();
    StartTestAudio();
    CLevelManager* levels = Levels();
    levels->m_CurrCustomGameType = PG_TEXAS_HOLD_EM;
    levels->m_CurrNetGameType = PG_TEXAS_HOLD_EM;
    levels->m_eNetGameType = NETGAMETYPE_OPEN_TABLE;
    levels->m_PlayerAssignmentMode = PM_ASSIGN_RANDOM;
    // The records are globals that tests and script functions write to, so all are made anew. The
    // index in each table is the game type itself.
    for (int type = 0; type < kNumCustomGameTypes; ++type) {
      *gCustomGameParamTable[type] = Record(static_cast<ePokerGameType>(type));
    }
    for (int type = 0; type < kNumNetGameTypes; ++type) {
      *gNetGameParamTable[type] = Record(static_cast<ePokerGameType>(type));
    }
    // Has to come after the loops, as it loads the manager's fields from the hold'em record they
    // have just rewritten.
    levels->InitGameParameters(gCustomGameParamTable[PG_TEXAS_HOLD_EM]);
    gClearSelectedPros(0);
    m_Params.DeleteAllItems();
    // Drops any sounds left from before, so a test sees just its own.
    TakeShellSounds();
  }

  // A record of the game type: min-limit games where blinds are not applied.
  static SGameInitParameters Record(ePokerGameType type) {
    const eBetLimitType limit = CLevelManager::BlindsAreApplied(type) ? BETLIMIT_NO_LIMIT : BETLIMIT_MIN_LIMIT;
    // The values go by position, so a field inserted or moved in the struct shifts the ones after
    // it.
    SGameInitParameters p = {"Custom Game", TOURNAMENT_NONE, type, NETGAMETYPE_OPEN_TABLE, 60000, 6, 0, 1, 0,
                             1000, limit, 10, 0, 10, 1, 0, 0, PM_ASSIGN_RANDOM};
    return p;
  }

  int Call(const char* name) {
    const ScriptFunction function = CScriptFunctions::g_pScriptFunctions->GetFunction(ID(name), true);
    EXPECT_NE(function, nullptr) << name;
    // A missing name gives -1, which differs from the 0 and 1 the functions answer, and the test
    // fails without calling a null pointer.
    return function != nullptr ? function(nullptr, &m_Params) : -1;
  }
  // The call stepping forward ("next") or back ("previous").
  int Step(const char* name, bool back) {
    // The direction stays in m_Params after the call. A test that needs a call without one must
    // empty the table first.
    m_Params.AddSysID(ID("direction"), ID(back ? "previous" : "next"));
    return Call(name);
  }
  std::string Value() const {
    const char* text = m_Params.GetString(ID("value"), false);
    return text != nullptr ? text : "<none>";
  }
  static std::vector<u32> Sound(const char* clip) { return {ShInterfaceSoundID(clip)}; }

  // Carries the parameters in and, for the text functions, the "value" entry out.
  CTable m_Params{ID("Params")};
};

TEST_F(CLevelScriptTest, TheSetUpTextsOfTheGameToCome) {
  CLevelManager* levels = Levels();
  // Each row changes the manager through a lambda without captures, which converts to the plain
  // function pointer. A minimum limit of 10 gives "10 / 20", the bet and its double, while Indian
  // shows the one number. A blind of 100 gives "50 / 100", half of it first. Times are in
  // milliseconds, so 60000 reads as 60 seconds.
  const struct {
    const char* what;
    void (*set)(CLevelManager*);
    const char* function;
    const char* text;
  } cases[] = {
      {"min-limit hold'em", [](CLevelManager* l) { l->m_eLimit = BETLIMIT_MIN_LIMIT; l->m_iMinLimit = 10; },
       "GetGameLimitString", "10 / 20"},
      {"Indian", [](CLevelManager* l) { l->m_eGameType = PG_INDIAN; l->m_eLimit = BETLIMIT_MIN_LIMIT; l->m_iMinLimit = 100; },
       "GetGameLimitString", "100"},
      {"no limit", [](CLevelManager* l) { l->m_eLimit = BETLIMIT_NO_LIMIT; }, "GetGameLimitString", "N/A"},
      {"blind 100", [](CLevelManager* l) { l->m_iBlind = 100; }, "GetGameBlindsString", "50 / 100"},
      {"stud", [](CLevelManager* l) { l->m_eGameType = PG_SEVEN_CARD_STUD; }, "GetGameBlindsString", "N/A"},
      {"net type 3", [](CLevelManager* l) { l->m_eNetGameType = static_cast<eNetGameType>(3); },
       "GetNetGameTypeString", "BAD VALUE!"},
      {"sit & go", [](CLevelManager* l) { l->m_eNetGameType = NETGAMETYPE_SIT_N_GO; }, "GetNetGameTypeString",
       "Sit & Go"},
      {"a minute", [](CLevelManager* l) { l->m_iDecisionTime = 60000; }, "GetGameDecisionTimerString", "60 Seconds"},
      {"chosen pros", [](CLevelManager* l) { l->m_PlayerAssignmentMode = PM_ASSIGN_ALL_PROS_USER_SELECTABLE; },
       "GetNumberOfPlayersString", "N/A"},
      {"ante only", [](CLevelManager* l) { l->m_eLimit = BETLIMIT_ANTE_LIMIT; }, "GetGameLimitTypeString",
       "Ante Only"},
  };
  for (const auto& c : cases) {
    // Starts each row from the same hold'em game, so no change made by an earlier row is left in
    // its text.
    levels->InitGameParameters(gCustomGameParamTable[PG_TEXAS_HOLD_EM]);
    levels->m_eNetGameType = NETGAMETYPE_OPEN_TABLE;
    c.set(levels);
    m_Params.DeleteAllItems();
    EXPECT_EQ(Call(c.function), 1) << c.what;
    EXPECT_EQ(Value(), c.text) << c.what;
  }
  // Without a parameter table there is nowhere to put the text, and the function answers 0.
  EXPECT_EQ(CScriptFunctions::g_pScriptFunctions->GetFunction(ID("GetGameLimitString"), true)(nullptr, nullptr), 0);
}

TEST_F(CLevelScriptTest, GameTypesStepThroughTheirListAndGamesWithoutBlindsPlayLimit) {
  CLevelManager* levels = Levels();
  // HORSE is the last of the list, so a step forward wraps to hold'em and a step back from there
  // returns to HORSE.
  levels->SetCurrentGameTypeParameters(PG_HORSE);
  Step("SetGameType", false);
  EXPECT_EQ(levels->m_eGameType, PG_TEXAS_HOLD_EM);
  Step("SetGameType", true);
  EXPECT_EQ(levels->m_eGameType, PG_HORSE);
  // Both the manager and the Razz record are set to no limit, so neither can supply the minimum
  // limit expected below. It has to come from the step itself.
  levels->m_eLimit = BETLIMIT_NO_LIMIT;
  gCustomGameParamTable[PG_RAZZ]->bettingType = BETLIMIT_NO_LIMIT;
  Step("SetGameType", true);
  EXPECT_EQ(levels->m_eGameType, PG_RAZZ);
  EXPECT_EQ(levels->m_eLimit, BETLIMIT_MIN_LIMIT);

  // The network multi-table list holds the flop games only.
  levels->SetNetGame(1);
  // Omaha Hi-Low is the last flop game, so the next step wraps to hold'em. In a list with the
  // other games it would go on to one of them.
  levels->m_CurrNetGameType = PG_OMAHA_HI_LOW;
  levels->InitGameParameters(gNetGameParamTable[PG_OMAHA_HI_LOW]);
  levels->SetNetGameType(NETGAMETYPE_MULTITABLE);
  m_Params.AddSysID(ID("mode"), ID("Net"));
  Step("SetGameType", false);
  EXPECT_EQ(levels->m_eGameType, PG_TEXAS_HOLD_EM);
  // The manager is one object shared by the tests, so the network game is ended here.
  levels->ClearNetGame();
}

TEST_F(CLevelScriptTest, DecisionTimesWrapAndAnAnteBelowNothingIsRefused) {
  CLevelManager* levels = Levels();
  // Times go in steps of 15000 from 15000 to 60000 and wrap at both ends: past 60000 comes 15000,
  // and below 15000 comes 60000.
  const struct {
    int from;
    bool back;
    int to;
  } times[] = {{60000, false, 15000}, {15000, true, 60000}, {30000, false, 45000}, {30000, true, 15000}};
  for (const auto& c : times) {
    levels->m_iDecisionTime = static_cast<u32>(c.from);
    Step("SetDecisionTime", c.back);
    EXPECT_EQ(static_cast<int>(levels->m_iDecisionTime), c.to) << c.from << " " << c.back;
  }
  EXPECT_TRUE(TakeShellSounds().empty());

  // The ante is unsigned, so taking one from 0 would give a huge number. The step back is refused
  // with the error sound and the ante stays 0.
  levels->m_iAnte = 0;
  Step("SetGameAnte", true);
  EXPECT_EQ(levels->m_iAnte, 0u);
  EXPECT_EQ(TakeShellSounds(), Sound("MenuError"));
  Step("SetGameAnte", false);
  EXPECT_EQ(levels->m_iAnte, 1u);
  EXPECT_EQ(TakeShellSounds(), Sound("MenuLeftRight"));
  // Removes the direction left by the last step. Without one the function answers 0.
  m_Params.DeleteAllItems();
  EXPECT_EQ(Call("SetGameAnte"), 0);
}

TEST_F(CLevelScriptTest, EachGameHasItsDescription) {
  // The function writes its text into this global table, so the table has to exist before the
  // call.
  CTable* box = CTable::s_pGlobalTable->AddTable(ID("GameInfoMsgBox"));
  Levels()->SetCurrentGameTypeParameters(PG_RAZZ);
  Call("CreateGameInfoMessageBox");
  EXPECT_STREQ(box->GetString(ID("MessageText"), false),
               "Razz\nSeven Card Stud low ball. The lowest hand will win. Straights and flushes do not count.");
  // Game types without a text of their own, the unknown one included, share this sentence.
  EXPECT_STREQ(gGetGameDescription(PG_TEXAS_HOLD_EM_WC), "This is a fun game.");
  EXPECT_STREQ(gGetGameDescription(PG_UNKNOWN), "This is a fun game.");
  CTable::s_pGlobalTable->Delete(ID("GameInfoMsgBox"));
}

TEST_F(CLevelScriptTest, TheGridSelectsUpToOneProFewerThanTheSeats) {
  CShObject caller;
  // Selects or deselects the pro at row * 5 + column, as the grid is five wide. Row 1, column 4 is
  // pro 9.
  const auto toggle = [&caller, this](int row, int column) {
    CTable::s_pGlobalTable->AddInteger(kGridRow, row);
    CTable::s_pGlobalTable->AddInteger(kGridColumn, column);
    m_Params.DeleteAllItems();
    return ToggleProSelected(&caller, &m_Params);
  };
  // One of the nine seats is the player's own, which leaves eight for pros.
  ASSERT_EQ(Levels()->GetMaxNumberOfPlayersBasedOnGameType(), 9);
  for (int i = 0; i < 8; ++i) {
    toggle(i / 5, i % 5);
  }
  EXPECT_EQ(gGetNumSelectedPros(), 8);
  toggle(1, 4);  // a ninth
  EXPECT_EQ(gGetNumSelectedPros(), 8);
  EXPECT_EQ(gIsProSelected(9), 0);
  toggle(0, 2);  // a selected one goes
  EXPECT_EQ(gIsProSelected(2), 0);
  EXPECT_EQ(gGetNumSelectedPros(), 7);
  // Positions past the fifty entries name nobody.
  EXPECT_EQ(toggle(10, 2), 1);
  EXPECT_EQ(toggle(-1, 0), 1);
  EXPECT_EQ(gGetNumSelectedPros(), 7);
  EXPECT_EQ(gIsProSelected(52), 0);
  // This function needs a caller and answers 0 without one, unlike FinalizeProsSelected below.
  EXPECT_EQ(ToggleProSelected(nullptr, &m_Params), 0);

  gClearSelectedPros(0);
  for (int i : {4, 11, 30}) {
    toggle(i / 5, i % 5);
  }
  m_Params.DeleteAllItems();
  EXPECT_EQ(FinalizeProsSelected(nullptr, &m_Params), 1);
  // Three pros and the player make four. The assignment mode goes to the manager and also to the
  // record of the custom game, so it is there when that record is next loaded.
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 4);
  EXPECT_EQ(Levels()->m_PlayerAssignmentMode, PM_ASSIGN_ALL_PROS_USER_SELECTABLE);
  EXPECT_EQ(gCustomGameParamTable[PG_TEXAS_HOLD_EM]->playersType, PM_ASSIGN_ALL_PROS_USER_SELECTABLE);
  // With none chosen and no box to say so, the first is chosen.
  gClearSelectedPros(0);
  FinalizeProsSelected(nullptr, &m_Params);
  EXPECT_EQ(gIsProSelected(0), 1);

  // Entering the screen of a smaller game drops the first chosen ones over its limit.
  gClearSelectedPros(1);
  Levels()->SetCurrentGameTypeParameters(PG_SEVEN_CARD_STUD);
  // All fifty pros start out selected. Stud leaves room for six, so the first 44 are dropped, 0 to
  // 43, and 44 to 49 stay.
  InitScrProSelection(nullptr, nullptr);
  EXPECT_EQ(gGetNumSelectedPros(), 6);
  EXPECT_EQ(gIsProSelected(43), 0);
  EXPECT_EQ(gIsProSelected(44), 1);
}

TEST_F(CLevelScriptTest, AllFortyFourNamesResolve) {
  const char* const kNames[] = {
      "GetGameTypeString", "GetNumberOfPlayersString", "GetNumberOfBotsString", "GetNumberOfTablesString",
      "GetGameLimitTypeString", "GetGameLimitString", "GetGameBuyInString", "GetGameAnteString",
      "GetGameBlindsString", "GetGameDecisionTimerString", "GetGameAllowPokerToolsString",
      "GetGameAllowDigiMaskString", "GetPlayerAssignmentString", "GetCurrentLevelString", "GetNetGameTypeString",
      "GetMaxObserversString", "SetTournamentMode", "SetGameType", "SetNumberOfPlayers", "SetNumberOfBots",
      "SetNumberOfTables", "SetGameLimitType", "SetGameLimit", "SetGameBuyIn", "SetGameAnte", "SetGameBlinds",
      "SetDecisionTime", "SetAllowPokerTools", "SetAllowDigiMask", "SetPlayersAssignment", "SetCurrentLevel",
      "ScrUnlockAllLevels", "SetNetGameType", "SetMaxObservers", "SetObserveNetGame",
      "SaveCustomTournamentGameParams", "SaveCustomGameGameParams", "SaveNetGameParams", "CreateGameInfoMessageBox",
      "InitScrProSelection", "BuildProPlayerSelectionMenu", "GetProSelectionPlayerSprite", "ToggleProSelected",
      "FinalizeProsSelected"};
  // Stops the build when the count changes, also when a comma is lost: two neighbouring string
  // literals would then silently join into one name.
  static_assert(sizeof kNames / sizeof kNames[0] == 44, "the level manager's table");
  for (const char* name : kNames) {
    EXPECT_NE(CScriptFunctions::g_pScriptFunctions->GetFunction(ID(name), true), nullptr) << name;
  }
}

}  // namespace
}  // namespace level_test
