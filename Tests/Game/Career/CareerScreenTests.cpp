// The career's screens: the table of script functions, the calendar's rows and input, the
// heads-up playoff and ladder, the award queue and chip counts, and the career menus.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/GameFlow.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShManager.h"
#include "Support/ScriptShell.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"
#include "Tests/Game/Career/CareerFixture.h"

namespace {

// Drives the career's screens mostly as their scripts do: a test puts arguments into a parameter
// table, calls a script function by its name and reads the text that comes back under "value".
// Where a screen rests on a plain function or a manager method, such as the calendar's rows or the
// bracket, the test calls that directly. The scripts and the shell are set up once for a suite,
// while the career is rebuilt before each test. The shell, the globals and the unlockables are
// shared, so tests set the values they depend on. The playoff tests add a roster and a fixed
// random seed.
const u32 kRookie = 0xE5F7E890;
// The professional whom AddPros puts last in the roster; neither the bracket nor the ladder may
// seat this one.
const u32 kExcluded = 0x070561C2;
// The chip awarded for winning the playoff or reaching the top of the ladder.
const u32 kChampionChip = 0x73C95E75;

// Returns a visible marker when the key has no string, because building a std::string from a null
// pointer is undefined.
std::string Text(const CTable& table, u32 key) {
  const char* text = table.GetString(key, false);
  return text != nullptr ? text : "<none>";
}

// SetUpTestSuite also runs for the suite of the class derived from this one, so the scripts and
// the shell are requested again there. All calls of one test share m_Params: arguments and results
// of an earlier call stay in it until they are replaced.
class CCareerScreenTest : public CCareerTest {
 protected:
  static void SetUpTestSuite() { gTestInstantiateScriptsAndShell(); }
  void SetUp() override {
    CCareerTest::SetUp();
    m_Params.DeleteAllItems();
  }
  // Looks the function up by the ID of its name and calls it without a script object. A missing
  // function fails the test and gives -1 instead of a call through a null pointer.
  int Call(const char* name) {
    const ScriptFunction function = CScriptFunctions::g_pScriptFunctions->GetFunction(ID(name), true);
    EXPECT_NE(function, nullptr) << name;
    return function != nullptr ? function(nullptr, &m_Params) : -1;
  }
  std::string Value() const { return Text(m_Params, ID("value")); }

  CTable m_Params{ID("Params")};
};

TEST_F(CCareerScreenTest, AllHundredAndElevenFunctionsResolve) {
  const char* const kNames[] = {
      "MakeCareerEventMenu", "CareerEventMenuInput", "CareerDebugMenuInput", "LaunchCareerEvent", "SimAllEvents",
      "SimCareerEvent", "ClearCurrentCareerEvent", "ExitPostGameScreen", "GetCareerDisplayName",
      "SetCareerDisplayNameFromKeyboard", "GetCareerMoneyText", "InitUSBTransfer", "ExitUSBTransfer",
      "SetCalendarBackgroundSprite", "GetCareerMenuCurrentGameTypeText", "GetCareerTotalPoints",
      "GetCurrentEventPlaceText", "GetCurrentEventCongrats", "GetCurrentEventPrizeMoneyText",
      "GetCurrentEventDetailsText", "GetCurrentEventNumAndDetailsText", "GetCurrentEventHighestFinish",
      "GetCurrentEventPointTotals", "GetCurrentEventGameTypeText", "GetCurrentEventLimitTypeText",
      "GetCurrentEventBuyIn", "GetCurrentEventStartingCash", "GetCurrentEventAnteText", "GetCurrentEventBlindsText",
      "GetCurrentEventLevelText", "GetCurrentEventNumPlayersText", "ChangeShellChipTexture", "ResetShellChipTexture",
      "GetSelectedChipDisplayName", "GetSelectedChipNumberOfChips", "GetSelectedChipSeriesInfo",
      "SetUpRoomAppearance", "ScrGetCareerTitle", "ScrCareerIncYear", "ScrCareerRestart", "ScrNewCareerFunc",
      "ProcScrCareerMenu", "CheckForInProgressVORNEvent", "CheckForInProgressCustomTournament",
      "CheckForInProgressCustomGame", "CheckForInProgressQPGame", "ShellGetCurrentEventMinPlaceToWinMoney",
      "DisplayCareerStat", "DisplayCareerGameStat", "DisplayInGameStat", "DisplayGameVariable",
      "ProcScrCareerStatsMenu", "InitScrCareerOptions", "ProcScrCareerOptions", "ExitScrCareerOptions",
      "ScrExitEndCareerEventMenu", "RemoveAllCareerPrizes", "AddCareerCash", "ForfeitCareerEvent",
      "GetCurrentEventInProgressString", "CheckForInProgressFantasyEvent", "GetPrizeAwardedString",
      "ScrInitFantasyLevelSelect", "GetCurrentWagerChipSeriesText", "SetCurrentWagerChipSeries",
      "CheckWagerChipSeries", "SetWagerChipSeriesBySelectedGame", "TryToSelectWagerChip",
      "CancelSelectingWagerChip", "DetermineWagerChip", "GetHeadsUpPlayoffPlayer", "GetHeadsUpPlayoffPlayerSprite",
      "LaunchHeadsUpGame", "InitPlayoffChartScreen", "RestartHeadsUpEvent", "GetHeadsUpRoundString",
      "LaunchBlindMansBluff", "HandleEventOnCareerInProgress", "DisplayEarnedCollectorChipsTask",
      "GetUnlockableDisplayName", "GetCollectorChipSeriesDisplayName", "FillCollectorChipMenu",
      "GetAllItemsInSeries", "DetermineObjectToBeDisplayed", "InitializeCollectorChipSprites",
      "ProcessCollectorChipFocusEvent", "ProcessBackEventForCollectorChipScreen",
      "ProcessChooseEventForCollectorChipScreen", "GetCollectorChipSprite", "GiveAllCollectorChips",
      "ScriptFuncIsThisProAvailable", "DisplayNumCollectorChips", "DisplayNumCardProtectors", "DisplayNumCAPPitems",
      "DisplayNumPPRitems", "GetUnlockableAwardedString", "CheckIfItemHasBeenUnlocked", "ShellSetGameOption",
      "StartSNGandSetOption", "ScrInitPlayerStatsMenu", "ScrExitPlayerStatsMenu", "ScrInitPlayerInfoMenu",
      "LaunchHeadsUpGameLadderMode", "GetHeadsUpLadderInfoString", "GetHeadsUpPlayoffPlayerLadder",
      "RestartHeadsUpEventLadder", "AwardAllAchievements", "ProcPlayoffChartScreen", "ProcScrollAnyContainer",
      "GetHeadsUpLadderPlayoffCurrentPlayerSprite", "DoDeferredLoad"};
  // Guards this list, not the program: dropping or adding a name here without changing the number
  // stops the build.
  static_assert(sizeof kNames / sizeof kNames[0] == 111, "the career manager's table");
  for (const char* name : kNames) {
    EXPECT_NE(CScriptFunctions::g_pScriptFunctions->GetFunction(ID(name), true), nullptr) << name;
  }
}

// Three events of circuit 1 (a gated invitational, a free event played to 3rd, one paying
// 2,500 with win points) and one of circuit 0.
TEST_F(CCareerScreenTest, CalendarRowsShowBuyInsResultsAndLocks) {
  CTable* invite = AddEvent("Invite");
  // This key holds the circuit an event belongs to; the rows are built for one circuit at a time.
  invite->AddInteger(0x5582086D, 1);
  // A buy-in of -1 marks an event entered by invitation and shows as INVITE. An event without the
  // key, like the next one, shows as FREE.
  invite->AddInteger(ID("BuyIn"), -1);
  invite->AddSysID(ID("FeaturedPro"), ID("SomePro"));
  CTable* needed = invite->AddTable(0x43B3F777);
  for (int points : {500, 500, 500}) {
    needed->AddIntegerToTail(points);
  }
  CTable* free = AddEvent("Free");
  free->AddInteger(0x5582086D, 1);
  CTable* paid = AddEvent("Paid");
  paid->AddInteger(0x5582086D, 1);
  paid->AddInteger(ID("BuyIn"), 2500);
  paid->AddInteger(ID("Points_Win"), 100);
  paid->AddInteger(ID("EventNumber"), 7);
  AddEvent("Other")->AddInteger(0x5582086D, 0);
  InitCareer();
  // The results are written straight into the completed events, so no event has to be played. A
  // best place of 3 reads as 3rd; an event that awards win points shows the points won out of
  // those possible instead.
  CTable* record = Career()->m_pEventsCompletedData->AddTable(ID("Free"));
  record->AddInteger(ID("HighestPlace"), 3);
  Career()->m_pEventsCompletedData->AddTable(ID("Paid"))->AddInteger(ID("Points_Won"), 40);

  // The template gives a row six numbered cells, and the index keys say which cell receives which
  // text. Since the positions come from this table, the checks below use the same numbers: 2 for
  // the buy-in, 4 for the result and 5 for the professional.
  CTable make(ID("Make"));
  CTable* children = make.AddTable(ID("ChildTemplate"))->AddTable(ID("children"));
  for (int i = 0; i < 6; ++i) {
    children->AddTableToTail()->AddInteger(ID("Slot"), i);
  }
  const char* const keys[] = {"EventNumberIndex", "LimitTextIndex", "BuyInIndex", "DetailsIndex", "ResultsIndex",
                              "FeaturedProIndex"};
  for (int i = 0; i < 6; ++i) {
    make.AddInteger(ID(keys[i]), i);
  }
  CTable rows(ID("Rows"));
  Career()->BuildEventMenuRows(make, 1, rows);
  // Circuit 1 has three events, so the one from circuit 0 must have been left out.
  ASSERT_EQ(rows.m_iNumItems, 3);
  struct SRow {
    const char* buyIn;
    const char* result;
    const char* pro;
  } expected[] = {{"INVITE", "Locked", "TBD"}, {"FREE", "3rd", "TBD"}, {"$2,500", "40 of 100 Pts.", "TBD"}};
  for (int i = 0; i < 3; ++i) {
    const CTable* cells = rows.GetTableByIndex(i, true)->GetTable(ID("children"), true);
    // Reads the text that the row builder stored in a cell; the marker from Text shows up if the
    // cell was never filled.
    const auto cell = [cells](int index) { return Text(*cells->GetTableByIndex(index, true), 0xE9C8C516); };
    EXPECT_EQ(cell(2), expected[i].buyIn) << i;
    EXPECT_EQ(cell(4), expected[i].result) << i;
    EXPECT_EQ(cell(5), expected[i].pro) << i;
  }
  // The event number is padded to two characters, so a single digit gets a leading space.
  EXPECT_EQ(Text(*rows.GetTableByIndex(2, true)->GetTable(ID("children"), true)->GetTableByIndex(0, true), 0xE9C8C516),
            " 7");

  // Choosing the locked one fills the message box and leaves the current event alone.
  CTable* box = CTable::s_pGlobalTable->AddTable(ID("EventMessageBox"));
  // Gives the current event a known value, so that a refused choice which changed it anyway would
  // be noticed.
  Career()->SetCurrentEvent(ID("Free"));
  EXPECT_FALSE(gChooseCareerEvent(ID("Invite")));
  EXPECT_EQ(Text(*box, ID("MessageText")), "You need 500 BRW Points\nin order to start this event!\nYou currently have 0.");
  EXPECT_EQ(Career()->m_iCurrentEvent, ID("Free"));
  EXPECT_TRUE(gChooseCareerEvent(ID("Paid")));
  EXPECT_EQ(Career()->m_iCurrentEvent, ID("Paid"));
}

TEST_F(CCareerScreenTest, CircuitsWrapOverTheSelectableOnes) {
  // The number of circuits that can be selected. With 5 of them, stepping back from 0 wraps to 4,
  // and stepping forward from 4 wraps to 0.
  CTable::s_pGlobalTable->AddInteger(0xEDB45CF2, 5);
  gCareerEventLastGameTypeIndex = 0;
  EXPECT_EQ(gStepCareerCircuit(false), 4);
  EXPECT_EQ(gStepCareerCircuit(true), 0);
  EXPECT_EQ(gStepCareerCircuit(true), 1);
  // A count of 0 must not empty the ring: stepping back from 0 still gives 4, as with five
  // circuits.
  CTable::s_pGlobalTable->AddInteger(0xEDB45CF2, 0);
  gCareerEventLastGameTypeIndex = 0;
  EXPECT_EQ(gStepCareerCircuit(false), 4);
}

// Seventeen professionals, one of them the one who never plays, and the champion's chip.
class CPlayoffTest : public CCareerScreenTest {
 protected:
  // The champion's chip is added to the collector chips so that it can be awarded and counted.
  // Deleting the ladder's table removes a record left by another test, which would spoil the check
  // for N/A, and the seed makes the draws repeatable.
  void SetUp() override {
    CCareerScreenTest::SetUp();
    AddPros();
    CTable::s_pGlobalTable->GetTable(ID("TestChips"), true)->AddTable(kChampionChip)->AddSysID(ID("TypeName"), 1);
    CTable::s_pGlobalTable->Delete(ID("LadderTournamentInfo"));
    GameRandom.SetSeed(1234);
  }
  u32 Slot(int i) { return Career()->m_pHeadsUpPlayersChart->GetSysIDByIndex(i, true); }
  // Returns how many copies are owned, not just whether there is one, so a second award would show
  // as 2.
  int ChampionChips() {
    return CUnlockablesManager::Get().DoesUserHaveUnlockable(kChampionChip, eUNLOCKABLE_COLLECTOR_CHIPS);
  }
};

// Sixteen of the professionals may play and fifteen seats are free beside the rookie, so one is
// left out of every draw. Eight draws give the excluded one several chances to appear by mistake.
TEST_F(CPlayoffTest, TheDrawSeatsFifteenProsAndTheRookie) {
  for (int draw = 0; draw < 8; ++draw) {
    ASSERT_TRUE(Career()->InitializeNewPlayoff());
    std::set<u32> pros;
    int rookies = 0;
    for (int i = 0; i < 16; ++i) {
      EXPECT_NE(Slot(i), kExcluded);
      // Counts the rookie and collects the others. The comma and the 0 give both branches the type
      // int. A professional drawn twice enters the set once, so the size check of 15 also proves
      // that there are no duplicates.
      Slot(i) == kRookie ? ++rookies : (pros.insert(Slot(i)), 0);
    }
    EXPECT_EQ(rookies, 1);
    EXPECT_EQ(pros.size(), 15u);
    // Slots 0 to 15 hold the first round. The slots after them stay Unknown until results fill
    // them.
    for (int i = 16; i < 32; ++i) {
      EXPECT_EQ(Slot(i), ID("Unknown"));
    }
    EXPECT_NE(Career()->FindNextPlayoffOpponent(), 0u);
  }
}

TEST_F(CPlayoffTest, AFirstRoundLossSettlesTheBracketAndWinningAllAwardsTheChipOnce) {
  ASSERT_TRUE(Career()->InitializeNewPlayoff());
  // Once the rookie is out the remaining matches are decided too, so there is a winner at once, it
  // is not the rookie, and no further opponent is found.
  Career()->SetRookiePlayoffOutcome(false);
  EXPECT_NE(Career()->IsPlayoffComplete(), 0u);
  EXPECT_NE(Career()->IsPlayoffComplete(), kRookie);
  EXPECT_EQ(Career()->FindNextPlayoffOpponent(), 0u);
  EXPECT_EQ(Call("GetHeadsUpRoundString"), 1);
  EXPECT_EQ(Value(), "Tournament has been Completed");
  EXPECT_EQ(ChampionChips(), 0);

  // Winning takes four rounds, as 16 players become 8, 4, 2 and 1. The second playoff is won in
  // the same way, but the chip count must stay at 1.
  for (int playoff = 0; playoff < 2; ++playoff) {
    ASSERT_TRUE(Career()->InitializeNewPlayoff());
    for (int round = 0; round < 4; ++round) {
      // The opponent is looked up before each result, so every round must have one waiting.
      ASSERT_NE(Career()->FindNextPlayoffOpponent(), 0u) << round;
      Career()->SetRookiePlayoffOutcome(true);
    }
    EXPECT_EQ(Career()->IsPlayoffComplete(), kRookie);
    EXPECT_EQ(ChampionChips(), 1);
  }
}

TEST_F(CPlayoffTest, TheLadderKeepsTheFewestGamesToTheTop) {
  ASSERT_TRUE(Career()->InitializeNewPlayoffLadder());
  const CTable* ladder = Career()->GetHeadsUpPlayerChartLadder();
  ASSERT_EQ(ladder->m_iNumItems, 8);
  EXPECT_FALSE(ladder->ContainsSysID(kExcluded));
  // Index 1 asks for the record over all climbs and index 0, used further down, for the latest
  // climb.
  m_Params.AddInteger(ID("index"), 1);
  Call("GetHeadsUpLadderInfoString");
  EXPECT_EQ(Value(), "Fewest Games to reach the top: N/A");
  // Plays a whole ladder: the losses come first, then eight wins, one for each rung. The games
  // played are therefore the losses plus 8. ASSERT_TRUE needs a function returning void and on
  // failure leaves only this lambda.
  const auto climb = [this](int losses) {
    ASSERT_TRUE(Career()->InitializeNewPlayoffLadder());
    for (int i = 0; i < losses; ++i) {
      Career()->SetRookiePlayoffOutcomeLadder(false);
    }
    for (int rung = 0; rung < 8; ++rung) {
      Career()->SetRookiePlayoffOutcomeLadder(true);
    }
  };
  // 2 losses and 8 wins make 10 games, which becomes the first record.
  climb(2);
  EXPECT_TRUE(Career()->IsPlayoffCompleteLadder());
  EXPECT_EQ(ChampionChips(), 1);
  Call("GetHeadsUpLadderInfoString");
  EXPECT_EQ(Value(), "Fewest Games to reach the top: 10");
  // 4 losses make 12 games. That is worse than 10, so the record stays, while the text for the
  // latest climb reports the 12.
  climb(4);
  Call("GetHeadsUpLadderInfoString");
  EXPECT_EQ(Value(), "Fewest Games to reach the top: 10");
  m_Params.AddInteger(ID("index"), 0);
  Call("GetHeadsUpLadderInfoString");
  EXPECT_EQ(Value(), "It took you 12 games to reach the top!");
}

// The task keeps its progress in the substate parameter, so m_Params has to be passed on from one
// call to the next.
TEST_F(CCareerScreenTest, TheAwardTaskOffersToSkipAllAndSkippingEmptiesTheQueue) {
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  CTable::s_pGlobalTable->GetTable(ID("TestChips"), true)->AddTable(ID("ChipC"))->AddSysID(ID("TypeName"), 1);
  for (const char* chip : {"ChipA", "ChipB", "ChipC"}) {
    ASSERT_TRUE(unlockables.AwardUnlockable(ID(chip), eUNLOCKABLE_COLLECTOR_CHIPS, 1));
  }
  ASSERT_EQ(unlockables.GetUnlockablesInDispatchQueue(), 3);
  EXPECT_EQ(Call("DisplayEarnedCollectorChipsTask"), 1);
  // With three awards waiting, the first call stops at substate 1, where the player can be offered
  // to skip them all.
  EXPECT_EQ(m_Params.GetInteger(ID("substate"), true), 1);
  EXPECT_STREQ(gFormatSkipAllAwards(unlockables.GetUnlockablesInDispatchQueue()), "Skip all 3 Awards");
  // Stands in for the player's choice to skip. The abort event is given a value other than 0 so
  // that its reset by the task can be seen.
  m_Params.AddInteger(ID("substate"), 2);
  CGameFlow::Get().m_AbortAIEvent = 6969;
  Call("DisplayEarnedCollectorChipsTask");
  EXPECT_EQ(CGameFlow::Get().m_AbortAIEvent, 0);
  EXPECT_EQ(m_Params.GetInteger(ID("substate"), true), 3);
  // The skip takes one more call: substate 2 only moves on to 3, and substate 3 empties the queue
  // and sets the flag checked last.
  Call("DisplayEarnedCollectorChipsTask");
  EXPECT_EQ(unlockables.GetUnlockablesInDispatchQueue(), 0);
  EXPECT_TRUE(m_Params.GetBoolean(0xA722FEED, false));
}

TEST_F(CCareerScreenTest, CareerEntryByTheIntroductionsStageAndTheCash) {
  CTable* global = CTable::s_pGlobalTable;
  global->AddTable(0x7016EB0F);
  global->AddTable(0x54E0F878);
  CShManager* shell = CShManager::Get();
  // The pending screen belongs to the shared shell, so it is cleared before the checks and again
  // after them.
  shell->SetPendingShellScreen(0);
  // At stage 3, the stage a restarted career is given, this screen must not be requested. The
  // later calls use stage 0, where the cash decides.
  gSetCareerIntroStatus(3);
  Call("CheckForInProgressVORNEvent");
  EXPECT_NE(shell->m_ePendingScreen, 0xA0C3A845u);
  gSetCareerIntroStatus(0);
  gSetGameOption(ID("DifficultyLevel"), 2);
  // On the hardest level 500 is the least cash that leads to the screen: 499 does not request it,
  // 500 does.
  Career()->SetUserCash(499);
  Call("CheckForInProgressVORNEvent");
  EXPECT_NE(shell->m_ePendingScreen, 0xA0C3A845u);
  Career()->SetUserCash(500);
  Call("CheckForInProgressVORNEvent");
  EXPECT_EQ(shell->m_ePendingScreen, 0xA0C3A845u);
  shell->SetPendingShellScreen(0);
}

TEST_F(CCareerScreenTest, TheRoomGrowsWithTheCash) {
  CTable stages(ID("Stages"));
  for (int money : {10000, 50000, 100000}) {
    stages.AddTableToTail()->AddInteger(ID("money"), money);
  }
  struct SCase {
    int cash;
    int forced;
    // The stage is the first one whose money lies above the cash, and the last one when none does.
    // 5,000 is below 10,000 and gives 0; 60,000 is past 50,000 but below 100,000 and gives 2;
    // 200,000 is past them all and stays at 2. A forced stage other than -1 is used whatever the
    // cash.
    int stage;
  } cases[] = {{5000, -1, 0}, {60000, -1, 2}, {200000, -1, 2}, {200000, 1, 1}};
  for (const SCase& c : cases) {
    EXPECT_EQ(gChooseRoomAppearanceStage(&stages, c.cash, c.forced), c.stage) << c.cash;
  }
  // Without a table there is no stage to choose, and -1 says so.
  EXPECT_EQ(gChooseRoomAppearanceStage(nullptr, 0, -1), -1);
}

TEST_F(CCareerScreenTest, OwnedChipCountsAndTheWagerRing) {
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  unlockables.GiveUnlockableToUser(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS);
  unlockables.GiveUnlockableToUser(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS);
  EXPECT_EQ(unlockables.DoesUserHaveUnlockable(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS), 2);
  Call("DisplayNumCollectorChips");
  // Counts different chips, not copies: ChipA is owned twice but counts once of the two that
  // exist.
  EXPECT_EQ(Value(), "1 / 2");
  EXPECT_EQ(Call("ScriptFuncIsThisProAvailable"), 1);
  // Steps the wager series backwards. Here the step ends on series 0, which the text shows as
  // None.
  m_Params.AddSysID(ID("direction"), ID("previous"));
  Call("SetCurrentWagerChipSeries");
  EXPECT_EQ(unlockables.GetCurrentWagerUnlockableSeries(eUNLOCKABLE_COLLECTOR_CHIPS), 0u);
  Call("GetCurrentWagerChipSeriesText");
  EXPECT_EQ(Value(), "None");
}

// A browser row of three chip cells, each a cell named by its chip holding a frame, the chip's
// sprite and its count: a chip owned twice shows "x2", one owned once its picture without a
// count, one not owned the locked picture.
TEST_F(CCareerScreenTest, ChipCellsShowTheirPictureAndACountFromTwoOn) {
  CShManager* shell = CShManager::Get();
  CShElement::RegisterPoolableClass(900, 4);
  for (const char* sprite : {"ThumbA", "ThumbB", "ThumbC", "LockedChip"}) {
    shell->m_cElements.AddElement(ID(sprite));
  }
  // The picture for chips that are not owned is named by this global key, not by the chip itself.
  CTable::s_pGlobalTable->AddSysID(0x142CAC37, ID("LockedChip"));
  CTable* chips = CTable::s_pGlobalTable->GetTable(ID("TestChips"), true);
  chips->AddTable(ID("ChipC"))->AddSysID(ID("TypeName"), ID("TestChips"));
  const char* thumbs[] = {"ThumbA", "ThumbB", "ThumbC"};
  const char* names[] = {"ChipA", "ChipB", "ChipC"};
  for (int i = 0; i < 3; ++i) {
    chips->GetTable(ID(names[i]), true)->AddSysID(ID("Thumbnail"), ID(thumbs[i]));
  }
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  unlockables.Init(true);
  unlockables.GiveUnlockableToUser(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS);
  unlockables.GiveUnlockableToUser(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS);
  unlockables.GiveUnlockableToUser(ID("ChipB"), eUNLOCKABLE_COLLECTOR_CHIPS);

  // Owns the objects for the length of the test; the tree built below only links them to each
  // other.
  std::vector<std::unique_ptr<CShObject>> objects;
  // Takes ownership first, then names and initialises the object with an empty table before it
  // joins its parent. It returns the object it was given, so the casts below restore the type that
  // was allocated.
  const auto add = [&objects](CShObject* parent, CShObject* object, u32 name) {
    objects.emplace_back(object);
    object->SetName(name);
    const CTable keys;
    object->Init(keys);
    if (parent != nullptr) {
      parent->AddChildObject(object);
    }
    return object;
  };
  CShObject* menu = add(nullptr, new CShObject, ID("ChipMenu"));
  CShObject* row = add(menu, new CShObject, ID("Row0"));
  CShObjSprite* sprites[3];
  CShObjString* counts[3];
  for (int i = 0; i < 3; ++i) {
    // The cell bears the chip's name, which is how the function can tell which chip's picture and
    // count belong in it.
    CShObject* cell = add(row, new CShObject, ID(names[i]));
    add(cell, new CShObject, ID("Frame"));
    sprites[i] = static_cast<CShObjSprite*>(add(cell, AllocCShObjSprite("Sprite"), ID("Sprite")));
    counts[i] = static_cast<CShObjString*>(add(cell, AllocCShObjString("Count"), ID("Count")));
  }
  InitializeCollectorChipSprites(menu, nullptr);
  EXPECT_EQ(sprites[0]->m_pElement, shell->m_cElements.GetElement(ID("ThumbA")));
  // Two copies: the chip's own picture and a visible count.
  EXPECT_FALSE(counts[0]->m_bHidden);
  ASSERT_NE(counts[0]->m_pStringText, nullptr);
  EXPECT_STREQ(counts[0]->m_pStringText, "x2");
  EXPECT_EQ(sprites[1]->m_pElement, shell->m_cElements.GetElement(ID("ThumbB")));
  // One copy also shows the chip's own picture, but the count is hidden because it starts at two.
  EXPECT_TRUE(counts[1]->m_bHidden);
  // No copy: the locked picture takes the place of ThumbC although the chip has that thumbnail,
  // and the count is hidden as well.
  EXPECT_EQ(sprites[2]->m_pElement, shell->m_cElements.GetElement(ID("LockedChip")));
  EXPECT_TRUE(counts[2]->m_bHidden);
}

}  // namespace
