// The main menu's script functions: the launches and what they leave for the game, the
// resumes of saved games, hiding objects and the loading-screen hints.
#include <cstdio>
#include <string>

#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/SavedGameRestore.h"
#include "Game/Code/Shell/ScrMainMenu.h"
#include "Game/Levels/LevelFixture.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/TableTestEnvironment.h"

// Calls the main menu's script functions by name and checks what they leave for the game: the
// level manager's set-up, the save slot in use, the shell's pending screen and entries in the
// global table. Call() finds the function and hands it m_pParams, which carries arguments in and
// answers out; Value() reads the text answer. A launch that succeeds returns 1 and moves the
// shell's pending screen to ID("none"), which LeftTheFrontEnd() tests, while a refused one returns
// 0 and leaves the screen alone. Nearly all of this state is global, so SetUp puts it back before
// each case.
VORN_TABLE_TEST_ENVIRONMENT();

namespace level_test {
namespace {

const u32 kFirstScreenKey = 0x6F2BBC50;

class CMainMenuTest : public CLevelTest {
 protected:
  // The script functions and the shell manager are process-wide and may already exist from another
  // suite, so each is created only when its pointer is still null.
  static void SetUpTestSuite() {
    StartTestAudio();
    if (CScriptFunctions::g_pScriptFunctions == nullptr) {
      CScriptFunctions::Instantiate();
    }
    if (CShManager::Get() == nullptr) {
      CShManager::Instantiate();
    }
  }
  void SetUp() override {
    CLevelTest::SetUp();
    // With the pending screen cleared, a later ID("none") can only come from the launch under
    // test.
    Shell()->SetPendingShellScreen(0);
    // Launches from the menu store this screen under kFirstScreenKey, as the one to reopen after
    // the game; the cases compare against it.
    Shell()->SetCurrentShellScreen(ID("ScrQuickPlayOptionsMenu"));
    // The quick play case expects this number back from gGetDefaultControlPadNumber() once the
    // launch has made the initiator's pad the default.
    Shell()->m_iInitiatorPadNumber = 2;
    Shell()->m_iLoadingScreenEnabledMode = 0;
    CTable::s_pGlobalTable->Delete(ID("GameOptions"));
    // Saved slots are global, so one filled by an earlier case would otherwise let a resume
    // succeed where an empty slot is expected.
    for (ssavedGameInfo& slot : gSavedGameData) {
      slot = ssavedGameInfo();
    }
    // A new table for each case keeps arguments such as "index" or "case" from reaching the next
    // one; TearDown deletes it.
    m_pParams = new CTable(ID("Params"));
  }
  void TearDown() override { delete m_pParams; }

  static CShManager* Shell() { return CShManager::Get(); }
  // A missing function is reported and gives -1, which matches neither the 1 of a launch nor the 0
  // of a refusal, so the caller's own check fails too.
  int Call(const char* function) {
    ScriptFunction f = CScriptFunctions::g_pScriptFunctions->GetFunction(ID(function), false);
    EXPECT_NE(f, nullptr) << function;
    return f == nullptr ? -1 : f(nullptr, m_pParams);
  }
  std::string Value() {
    const char* text = nullptr;
    return m_pParams->TryToGetString(ID("value"), text) ? text : "<none>";
  }
  static bool LeftTheFrontEnd() { return Shell()->m_ePendingScreen == ID("none"); }

  CTable* m_pParams = nullptr;
};

TEST_F(CMainMenuTest, QuickPlayLaunchesNineHoldemPlayersAtAnOwnedLevel) {
  Own({"level_02"});
  // Razz is set first so that the hold'em found after the launch is the launch's doing.
  Levels()->SetCurrentGameType(PG_RAZZ);
  EXPECT_EQ(Call("LaunchQuickPlayHoldem"), 1);
  EXPECT_STREQ(globalGameInitParams.name, "Quick Start");
  EXPECT_EQ(globalGameInitParams.startingCash, 1000);
  EXPECT_EQ(globalGameInitParams.blind, 10);
  EXPECT_EQ(globalGameInitParams.numPlayers, 9);
  EXPECT_EQ(gGetCurrentSaveDataType(), SAVED_DATA_CUSTOM_GAME);
  EXPECT_EQ(Levels()->m_eGameType, PG_TEXAS_HOLD_EM);
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 9);
  EXPECT_EQ(Levels()->m_iBuyIn, 1000u);
  EXPECT_EQ(Levels()->m_iBlind, 10u);
  EXPECT_STREQ(Levels()->m_pDetails, "Quick Start");
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_02"));
  // The front end ends and reopens at the launching screen; the initiator plays.
  EXPECT_TRUE(LeftTheFrontEnd());
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(kFirstScreenKey, false), ID("ScrQuickPlayOptionsMenu"));
  EXPECT_EQ(gGetDefaultControlPadNumber(), 2u);
  // Starts at 1 so that the 0 checked below has to be written by gGetGameOption().
  int sitOut = 1;
  EXPECT_TRUE(gGetGameOption(ID("SitOutOption"), sitOut));
  EXPECT_EQ(sitOut, 0);
}

TEST_F(CMainMenuTest, QuickPlayWithoutAnOwnedLevelStillLaunches) {
  Levels()->m_iCurrentLevel = 0;
  EXPECT_EQ(Call("LaunchQuickPlayHoldem"), 1);
  // The unlockables' fallback is the last level item.
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_10"));
  EXPECT_TRUE(LeftTheFrontEnd());
}

TEST_F(CMainMenuTest, AVenueMissingFromTheLevelTablesFallsBackToTheFinalTable) {
  // Leaves level_02 owned but without an entry in the level tables, which is the condition for the
  // fallback.
  CTable::s_pGlobalTable->GetTable(ID("LevelInfo"), true)->Delete(ID("level_02"));
  Own({"level_02"});
  // A current level other than the expected one shows that the final table was chosen by the
  // launch and not simply left in place.
  Levels()->m_iCurrentLevel = ID("level_10");
  EXPECT_EQ(Call("LaunchQuickPlayHoldem"), 1);
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_final_table"));
  EXPECT_TRUE(LeftTheFrontEnd());
}

TEST_F(CMainMenuTest, HoldemOrFoldemFlagIsSetOnlyDuringTheTrigger) {
  EXPECT_EQ(Call("LaunchHoldemOrFoldem"), 1);
  // The flag is back at 0 by the time the launch returns, whereas the career manager's mode stays
  // at 1 until ScrInitMainMenu clears it.
  EXPECT_EQ(gHoldemFoldemFlag, 0);
  EXPECT_EQ(CCareerManager::Get()->m_HoldemFoldemMode, 1);
  EXPECT_EQ(gGetCurrentSaveDataType(), SAVED_DATA_HOLDEM_FOLDEM);
  EXPECT_EQ(Levels()->m_iIsTournament, TOURNAMENT_FAKING);
  EXPECT_EQ(Levels()->m_iNumTables, 384);
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_final_table"));
  EXPECT_EQ(Call("ScrInitMainMenu"), 1);
  EXPECT_EQ(CCareerManager::Get()->m_HoldemFoldemMode, 0);
}

TEST_F(CMainMenuTest, TheMultiTableLaunchSeatsTwentyOneAndThreeTables) {
  EXPECT_EQ(Call("LaunchMultiTableHoldem"), 1);
  EXPECT_STREQ(globalGameInitParams.name, "Multi-Table Tournament");
  EXPECT_EQ(Levels()->m_SimultaneousGames, 21);
  EXPECT_GT(gs_Poker.m_NumPlayersPerGame[0], 0);
  EXPECT_EQ(static_cast<int>(Levels()->m_iNumPlayers), gs_Poker.m_NumPlayersPerGame[0]);
  SGameInitParameters record = {};
  // Despite its name, this fills the record passed in from the level manager; the record starts
  // zeroed, so the mode and table count below come from that call.
  Levels()->SetGameParameters(&record);
  EXPECT_EQ(record.tournMode, TOURNAMENT_MULTI_TABLE);
  EXPECT_EQ(record.numTables, 3);
  // The level manager is shared, so the 21 is taken back out before other cases run.
  Levels()->m_SimultaneousGames = 0;
}

// The set-up screen's start: the tournament as set up, at an owned level, in the tournament's
// slot; a set-up that is no tournament starts nothing.
TEST_F(CMainMenuTest, TheCustomTournamentStartsAsSetUpAndOnlyATournament) {
  Own({"level_02"});
  // The mode is set through a table of its own, which leaves m_pParams empty for the launch.
  CTable mode(ID("Params"));
  mode.AddBoolean(ID("IsTournament"), false);
  ASSERT_EQ(CScriptFunctions::g_pScriptFunctions->GetFunction(ID("SetTournamentMode"), true)(nullptr, &mode), 1);
  EXPECT_EQ(Call("LaunchCustomTournament"), 0);
  EXPECT_FALSE(LeftTheFrontEnd());

  mode.AddBoolean(ID("IsTournament"), true);
  ASSERT_EQ(CScriptFunctions::g_pScriptFunctions->GetFunction(ID("SetTournamentMode"), true)(nullptr, &mode), 1);
  Levels()->SetCurrentGameType(PG_OMAHA);
  Levels()->m_iBuyIn = 2000;
  Levels()->m_iNumTables = 12;
  // Set to the custom game's slot first, so that the tournament's slot found afterwards was chosen
  // by the launch.
  gSetCurrentSaveDataType(SAVED_DATA_CUSTOM_GAME);
  EXPECT_EQ(Call("LaunchCustomTournament"), 1);
  EXPECT_TRUE(LeftTheFrontEnd());
  EXPECT_EQ(gGetCurrentSaveDataType(), SAVED_DATA_CUSTOM_TOURNAMENT);
  EXPECT_EQ(Levels()->m_eGameType, PG_OMAHA);
  EXPECT_EQ(Levels()->m_iBuyIn, 2000u);
  // The 12 tables survive the launch, unlike in LaunchHoldemOrFoldem, which sets 384 itself.
  EXPECT_EQ(Levels()->GetNumberOfTables(), 12);
  EXPECT_EQ(Levels()->m_iIsTournament, TOURNAMENT_FAKING);
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_02"));
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(kFirstScreenKey, false), ID("ScrQuickPlayOptionsMenu"));
}

TEST_F(CMainMenuTest, AResumeOfAnEmptySlotStartsNothing) {
  for (const char* launch : {"LaunchSavedGame", "LaunchSavedTournament", "LaunchSavedHoldemOrFoldem",
                             "LaunchSavedVORNEvent", "LaunchSavedFantasyEvent"}) {
    EXPECT_EQ(Call(launch), 0) << launch;
    EXPECT_FALSE(LeftTheFrontEnd()) << launch;
  }
  // A career slot without its event starts nothing either.
  gSavedGameData[SAVED_DATA_VORN_EVENT].m_ValidData = 1;
  // Only m_ValidData is set here; m_iCurrentEvent keeps its default from SetUp, and that alone is
  // enough to refuse the resume.
  EXPECT_EQ(Call("LaunchSavedVORNEvent"), 0);
  EXPECT_FALSE(LeftTheFrontEnd());
}

TEST_F(CMainMenuTest, ACareerEventAtItsFinalTableResumesAtTheFinalTableLevel) {
  ssavedGameInfo& slot = gSavedGameData[SAVED_DATA_VORN_EVENT];
  slot.m_ValidData = 1;
  slot.m_iCurrentEvent = ID("SomeEvent");
  // One table left is what marks the final table: the slot saves level_02, yet the event resumes
  // at level_final_table.
  slot.m_CurrentTournTables = 1;
  slot.m_NumPlayers = 9;
  // The defaults go in first so that the level and name written after them stand.
  gInitDefaultGameParameters(&slot.sGameInitParams);
  slot.sGameInitParams.iCurrentLevel = ID("level_02");
  std::snprintf(slot.sGameInitParams.name, sizeof slot.sGameInitParams.name, "%s", "Big Event");
  EXPECT_EQ(Call("LaunchSavedVORNEvent"), 1);
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_final_table"));
  EXPECT_STREQ(Levels()->m_pDetails, "Big Event");
  EXPECT_EQ(gUseRestoredData, 1);
  // A career resume stores a screen of its own here, not the one it was launched from as the
  // custom game below does.
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(kFirstScreenKey, false), 0x812011B4u);
  EXPECT_TRUE(LeftTheFrontEnd());
  // A saved custom game resumes at its own level under its resume title.
  Shell()->SetPendingShellScreen(0);
  ssavedGameInfo& custom = gSavedGameData[SAVED_DATA_CUSTOM_GAME];
  // The copy still has one tournament table left, but the custom game keeps its saved level_10, so
  // the move to the final table belongs to the career event's resume.
  custom = slot;
  custom.sGameInitParams.iCurrentLevel = ID("level_10");
  EXPECT_EQ(Call("LaunchSavedGame"), 1);
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_10"));
  EXPECT_STREQ(Levels()->m_pDetails, "Restored Game");
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(kFirstScreenKey, false), ID("ScrQuickPlayOptionsMenu"));
}

TEST_F(CMainMenuTest, AResumedTournamentSeatsItsSavedPlayersInOrder) {
  ssavedGameInfo& slot = gSavedGameData[SAVED_DATA_CUSTOM_TOURNAMENT];
  slot.m_ValidData = 1;
  // Deliberately fewer than the three profiles saved below: the assigned table still ends up with
  // 3 items, so the field is taken from the saved table and not cut to this count.
  slot.m_NumPlayers = 2;
  gInitDefaultGameParameters(&slot.sGameInitParams);
  slot.sGameInitParams.iCurrentLevel = ID("level_02");
  CTable* saved = CTable::s_pGlobalTable->AddTable(0x87E9F7D8);
  // The global table may already hold a list under this key, and leftover entries would shift the
  // indexes checked below.
  saved->DeleteAllItems();
  for (const char* profile : {"Player_Rookie_mmeonkbado", "ZQ_Rock", "ZQ_Loose"}) {
    saved->AddTableToTail()->AddSysID(ID("ID"), ID(profile));
  }
  EXPECT_EQ(Call("LaunchSavedTournament"), 1);
  const CTable* assigned = CTable::s_pGlobalTable->GetTable(0xB3C27DAD, true);
  ASSERT_EQ(assigned->m_iNumItems, 3) << "the saved players' table is the field as it stands";
  EXPECT_EQ(assigned->GetTableByIndex(0, true)->GetSysID(ID("ID"), true), ID("Player_Rookie_mmeonkbado"));
  EXPECT_EQ(assigned->GetTableByIndex(1, true)->GetSysID(ID("ID"), true), ID("ZQ_Rock"));
  // Removed because the global table outlives the case and a later tournament resume would pick
  // these players up.
  CTable::s_pGlobalTable->Delete(0x87E9F7D8);
}

TEST_F(CMainMenuTest, HintsOfOneModeFollowEachOtherAndWrap) {
  CTable* hints = CTable::s_pGlobalTable->AddTable(ID("LoadingScreenHintsBoot"));
  hints->DeleteAllItems();
  for (const char* hint : {"one", "two", "three"}) {
    hints->AddStringToTail(hint);
  }
  Shell()->m_iLoadingScreenEnabledMode = 1;
  EXPECT_EQ(Call("ScrInitLoadingScreen"), 1);
  EXPECT_EQ(Call("GetLoadingScreenHint"), 1);
  const std::string first = Value();
  // The first hint may be any of the three, so the list is written out twice to hold one full
  // round from each start. Starting at "three", position 8, the four hints shown are "three one
  // two three ", 20 characters, which end exactly at the 28 of this string.
  const std::string order = "one two three one two three ";
  const size_t at = order.find(first + " ");
  ASSERT_NE(at, std::string::npos) << first;
  std::string shown = first + " ";
  // Three more hints after the first go once round the list, so the last one shown must equal the
  // first.
  for (int i = 0; i < 3; ++i) {
    Call("ScrInitLoadingScreen");
    Call("GetLoadingScreenHint");
    shown += Value() + " ";
  }
  EXPECT_EQ(shown, order.substr(at, shown.size()));
  // A mode without a list gives the fixed hint; a mode outside 1..10 is the boot mode.
  Shell()->m_iLoadingScreenEnabledMode = 6;
  Call("ScrInitLoadingScreen");
  Call("GetLoadingScreenHint");
  EXPECT_EQ(Value(), "A tight-aggressive playing style\ngets the money in Hold 'em.");
  Shell()->m_iLoadingScreenEnabledMode = 0;
  m_pParams->AddString(ID("case"), "upper");
  Call("ScrInitLoadingScreen");
  Call("GetLoadingScreenHint");
  // Mode 0 falls back to the boot list, and the "case" argument turns its hints to capitals; which
  // of the three comes up is left open.
  EXPECT_TRUE(Value() == "ONE" || Value() == "TWO" || Value() == "THREE") << Value();
}

TEST_F(CMainMenuTest, TextProvidersAndObjectsThatCannotBeFound) {
  m_pParams->AddInteger(ID("index"), 42);
  EXPECT_EQ(Call("GetStrIntValue"), 1);
  EXPECT_EQ(Value(), "42");
  // Index 42 gives the general text, while index 1 below has a text of its own.
  EXPECT_EQ(Call("GetGenericStringBasedOnIndex"), 1);
  EXPECT_EQ(Value(), "Hello, World!");
  // Adding the same key again replaces the 42, as the different text that follows shows.
  m_pParams->AddInteger(ID("index"), 1);
  Call("GetGenericStringBasedOnIndex");
  EXPECT_EQ(Value(), "Debug Only (BACK toggles) - Kiosk Build = 0");
  gSetCareerIntroStatus(1);
  Call("GetSavedCareerEventName");
  EXPECT_EQ(Value(), "Continue Home Game");
  // No object has this name, so both hiding and unhiding must report 0.
  m_pParams->AddSysID(ID("name"), ID("NoSuchObject"));
  EXPECT_EQ(Call("HideObject"), 0);
  EXPECT_EQ(Call("UnhideObject"), 0);
  EXPECT_EQ(Call("DoPendingForcedScreenChange"), 0);
}

}  // namespace
}  // namespace level_test
