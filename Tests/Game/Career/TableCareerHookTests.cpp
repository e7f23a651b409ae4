// The table's career hooks through the game's services, against the recording unlockables
// and career placeholders: the key player's chips for his hand, his all-in and his
// knock-outs, the professionals he knocks out, the per-event unlock level, the end of his
// event and the end of the demo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Code/AI/HandTypes.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/Unlockables.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tests/Poker/Support/AIData.h"
#include "Tests/Poker/Support/SampleDiscTables.h"
#include "Tests/Poker/Table/PokerTableFixture.h"

namespace {

const u32 kEvent = 0x0BAD5EED;
// With this value as the current event no chips are given, as the home game case further down
// checks.
const u32 kHomeGame = 0x6EED9C44;
const u32 kProfessional = CStringToID("Pro_Test");
const u32 kProChip = CStringToID("ProChip_Test");
const u32 kProBlueprint = CStringToID("ProBlueprint_Test");
// The knock-out chips for 20, 15, 10, 5 and 1 in the event, 2 and 3 in a hand.
const u32 kKnockOutChips[] = {0xDC133BB6, 0x00A413F2, 0x529C3C55, 0x2F22C5B2, 0xDB6DE1A1, 0x68CC0A10, 0xCEBB01A4};

// The list tables are filled in order of the type, so position and number agree: type 3 gives
// "HandChip3", which stands at index 3 of the hand chip list. AllInChip pairs rounds and positions
// in the same way.
u32 HandChip(int type) { return CStringToID(("HandChip" + std::to_string(type)).c_str()); }
u32 AllInChip(int round) { return CStringToID(("AllInChip" + std::to_string(round)).c_str()); }

// Collector chips the unlockables manager knows, their lists in the global table, and a
// table of four whose seat 0 is the key player in a career event.
class CareerHooks : public ::testing::Test {
 protected:
  // The tables are filled before ResetUnlockables, so the manager's Init runs with the whole chip
  // catalogue in place. The global table outlives each test, which is why each list is emptied
  // before it is filled again.
  void SetUp() override {
    CTable* global = CTable::s_pGlobalTable;
    CTable* items = global->AddTable(CStringToID("TestCareerChips"));
    items->DeleteAllItems();
    // The 1 stored under TypeName is the same value that the UnlockableInfo row below gives for
    // this catalogue.
    const auto addChip = [items](u32 id) { items->AddTable(id)->AddSysID(CStringToID("TypeName"), 1); };
    CTable* handChips = global->AddTable(0x0085D760);
    handChips->DeleteAllItems();
    for (int type = 0; type <= HT_ROYALFLUSH; ++type) {
      handChips->AddSysIDToTail(HandChip(type));
      addChip(HandChip(type));
    }
    CTable* allInChips = global->AddTable(0xA2A0FA4F);
    allInChips->DeleteAllItems();
    for (int round = 0; round < 4; ++round) {
      allInChips->AddSysIDToTail(AllInChip(round));
      addChip(AllInChip(round));
    }
    for (u32 id : kKnockOutChips) {
      addChip(id);
    }
    addChip(kProChip);
    CTable* pros = global->AddTable(0x7B4CC4C4);
    pros->DeleteAllItems();
    pros->AddSysIDToTail(kProfessional);
    // A profile table that is already there is kept, since another test may have loaded the
    // characters into it. Only the row of the test's professional is emptied.
    CTable* profiles = global->GetTable(0x2CCE935E, false);
    CTable* pro = (profiles != nullptr ? profiles : global->AddTable(0x2CCE935E))->AddTable(kProfessional);
    pro->DeleteAllItems();
    pro->AddSysID(0xFDF09515, kProChip);
    pro->AddSysID(0x3F9C649B, kProBlueprint);
    CTable* info = global->AddTable(CStringToID("UnlockableInfo"));
    info->DeleteAllItems();
    // The three entries have no keys, so their order alone tells them apart: the catalogue table,
    // the type value 1, then the id of a third table.
    CTable* row = info->AddTableToTail();
    row->AddSysIDToTail(CStringToID("TestCareerChips"));
    row->AddSysIDToTail(1);
    row->AddSysIDToTail(CStringToID("TestCareerChipsOwned"));
    ResetUnlockables();

    // Awards need an event that is neither 0 nor the home game, and a game that is not AI-only.
    // These values meet all of that, and the tests for "nothing awarded" change them one at a
    // time.
    Game().m_iCurrentEvent = kEvent;
    Game().m_CareerEvent = 1;
    Game().m_bAIGame = 0;
    Game().m_GameType = PG_TEXAS_HOLD_EM;
    Key().m_bIsLocal = true;
    Key().SetAI(false);
    Game().SetKeyPlayer(&Key());
    Game().m_KeyPlayerGameOverFlag = 0;
    // All four seats start with a high card, whose score has nothing from bit 20 up and the ranks
    // E, D, C, B and 9 below. Such a hand earns no chip of its own, so a test sees only the awards
    // for what it sets up itself.
    for (int i = 0; i < 4; ++i) {
      m_Table.Player(i).SetCurrentHand(true);
      m_Table.Player(i).GetCurrentHand()->m_Type = HT_HIGHCARD;
      m_Table.Player(i).GetCurrentHand()->m_Score = 0x0EDCB9;
    }
    WinsHand(Key());
  }

  // Nothing owned, nothing recorded.
  static void ResetUnlockables() {
    // Deleting the saved table first makes Init start with no chip owned. The recorded calls are
    // cleared last, so that anything Init might have recorded is dropped as well.
    CTable::s_pGlobalTable->Delete(CStringToID("SavedUnlockables"));
    CUnlockablesManager::Get().Init(true);
    CUnlockablesManager::Get().ClearRecordedCalls();
  }
  CPokerGame& Game() { return m_Table.m_Game; }
  CPokerPlayer& Key() { return m_Table.Player(0); }
  // A showdown with a single player who also holds the single best hand, so there is no split pot
  // to consider. Calling it again replaces the earlier winner.
  void WinsHand(CPokerPlayer& winner) {
    Game().m_NumShowdownPlayers = 1;
    Game().SetShowdownType(0, true);
    Game().SetShowdownPlayer(0, &winner);
    Game().m_NumPlayersWithBestHand = 1;
  }
  // Only the first seats.size() slots are written and the count is set to match. Slots beyond it
  // keep older pointers, so the count decides which entries are valid.
  void KnocksOut(std::vector<int> seats) {
    for (size_t i = 0; i < seats.size(); ++i) {
      Game().m_pJustOutPlayer[i] = &m_Table.Player(seats[i]);
    }
    Game().m_NumJustOutPlayers = static_cast<int>(seats.size());
  }
  // The ids of the awards asked for, in order.
  static std::vector<u32> Awards() {
    const CUnlockablesManager& m = CUnlockablesManager::Get();
    std::vector<u32> ids;
    for (int i = 0; i < m.m_NumCalls; ++i) {
      // Checks of conditions, blueprints and unlock levels are recorded in the same array, so the
      // kind has to be tested before an id counts as an award.
      if (m.m_Calls[i].m_Kind == CUnlockablesManager::CALL_AWARD) {
        ids.push_back(m.m_Calls[i].m_ID);
      }
    }
    return ids;
  }
  static int Calls(CUnlockablesManager::eCallKind kind, u32 id) {
    const CUnlockablesManager& m = CUnlockablesManager::Get();
    int n = 0;
    for (int i = 0; i < m.m_NumCalls; ++i) {
      // The comparisons bind tighter than the && and the && tighter than the ?:, so this adds 1
      // exactly when both the kind and the id match.
      n += m.m_Calls[i].m_Kind == kind && m.m_Calls[i].m_ID == id ? 1 : 0;
    }
    return n;
  }

  // Each test gets a new fixture and with it a fresh table of four, while the global table and the
  // managers carry over from test to test.
  CTestTable m_Table{4};
};

// A score holds the type from bit 20 up and five ranks of four bits below. The ranks EDCBA are ace
// to ten, so a hand still typed as a straight flush earns the royal chip. DCBA9 is king high and
// keeps the straight flush chip.
TEST_F(CareerHooks, TheWinningHandEarnsTheChipOfItsTypeAndARoyalStraightFlushCountsAsRoyal) {
  struct SCase {
    int type;
    int score;
    u32 chip;
  } cases[] = {
      {HT_STRAIGHTFLUSH, HT_STRAIGHTFLUSH << 20 | 0xEDCBA, HandChip(HT_ROYALFLUSH)},
      {HT_STRAIGHTFLUSH, HT_STRAIGHTFLUSH << 20 | 0xDCBA9, HandChip(HT_STRAIGHTFLUSH)},
      {HT_PAIR, HT_PAIR << 20 | 0xEEDCB, HandChip(HT_PAIR)},
  };
  for (const SCase& c : cases) {
    // Without this the awards of the previous case would still be in the recording, and the
    // comparison with a single id would fail.
    ResetUnlockables();
    Key().GetCurrentHand()->m_Type = static_cast<ePokerHandType>(c.type);
    Key().GetCurrentHand()->m_Score = c.score;
    EXPECT_EQ(Game().CheckToAssignCollectorChips(), 1) << c.type;
    EXPECT_EQ(Awards(), std::vector<u32>{c.chip}) << c.type;
  }
  // A chip the player owns is not counted again.
  EXPECT_EQ(Game().CheckToAssignCollectorChips(), 0);
}

TEST_F(CareerHooks, TheSampleDiscsChipListsAreTheOnesAwarded) {
  // Loading has to come before the lists are fetched, because the checks are meant for the disc's
  // lists and not for the ones SetUp made under the same ids.
  ASSERT_TRUE(sample_disc_tables::LoadDiscTable("AI/CareerTables.vqb"));
  CTable* global = CTable::s_pGlobalTable;
  const CTable* handChips = global->GetTable(0x0085D760, false);
  const CTable* allInChips = global->GetTable(0xA2A0FA4F, false);
  ASSERT_NE(handChips, nullptr);
  ASSERT_NE(allInChips, nullptr);
  // One chip for each hand type from 0 to HT_ROYALFLUSH, and below one for each of four betting
  // rounds. These stop the test on failure because fixed positions are read later.
  ASSERT_EQ(handChips->m_iNumItems, HT_ROYALFLUSH + 1);
  ASSERT_EQ(allInChips->m_iNumItems, 4);
  // The catalogue knows every chip of the disc's lists.
  CTable* items = global->GetTable(CStringToID("TestCareerChips"), true);
  for (const CTable* list : {handChips, allInChips}) {
    for (int i = 0; i < list->m_iNumItems; ++i) {
      u32 id = 0;
      // An entry that is not an id is passed over instead of being added to the catalogue as 0.
      if (list->TryToGetSysIDByIndex(i, id)) {
        items->AddTable(id)->AddSysID(CStringToID("TypeName"), 1);
      }
    }
  }
  // The manager is set up again now that the disc's chips are in the catalogue.
  ResetUnlockables();
  Key().GetCurrentHand()->m_Type = HT_STRAIGHTFLUSH;
  Key().GetCurrentHand()->m_Score = HT_STRAIGHTFLUSH << 20 | 0xEDCBA;
  Key().m_bAllIn = true;
  Key().m_RoundWentAllIn = 3;
  // Two awards from one hand: ace-high straight flush gives position 11 of the hand list, and
  // going all-in in round 3 gives position 3 of the other. The hand's chip is asked for first.
  EXPECT_EQ(Game().CheckToAssignCollectorChips(), 2);
  EXPECT_EQ(Awards(), (std::vector<u32>{handChips->GetSysIDByIndex(11, true), allInChips->GetSysIDByIndex(3, true)}));
  EXPECT_EQ(Awards()[0], CStringToID("ChipRoyalFlush"));

  // The professionals are characters of the disc, and the refill chances are pairs by rising count.
  ASSERT_TRUE(ai_test::LoadAIData());
  ASSERT_TRUE(sample_disc_tables::LoadDiscTable("AI/Roster.vqb"));
  const CTable* pros = global->GetTable(CStringToID("CircuitPros"), true);
  ASSERT_GT(pros->m_iNumItems, 0);
  for (int i = 0; i < pros->m_iNumItems; ++i) {
    const u32 pro = pros->GetSysIDByIndex(i, true);
    EXPECT_TRUE(global->GetTable(CStringToID("Character_Profiles"), true)->ContainsTable(pro))
        << GetStringFromSysID(pro);
  }
  const CTable* chances = global->GetTable(0x3FECE84F, true);
  ASSERT_GT(chances->m_iNumItems, 0);
  // Starting from 0 makes the first count at least 1, and the strict comparison in the loop also
  // rejects two pairs with the same count. The second number of a pair must lie within 0 to 100.
  int count = 0;
  for (int i = 0; i < chances->m_iNumItems; ++i) {
    const CTable* pair = chances->GetTableByIndex(i, true);
    ASSERT_EQ(pair->m_iNumItems, 2);
    EXPECT_GT(pair->GetIntegerByIndex(0, true), count);
    count = pair->GetIntegerByIndex(0, true);
    EXPECT_GE(pair->GetIntegerByIndex(1, true), 0);
    EXPECT_LE(pair->GetIntegerByIndex(1, true), 100);
  }
}

// The two earlier knock-outs and these three make 5 in the event, which reaches the chips for 5
// and for 1 but not the one for 10. The three in this hand reach the chips for 2 and for 3. The
// chip for 1 is still given because it is not owned yet, even though the count passed 1 before.
TEST_F(CareerHooks, ThreeKnockedOutWithTwoBeforeAwardTheEventAndHandChips) {
  Key().m_GameStats.m_NumPlayersTookOut = 2;
  KnocksOut({1, 2, 3});
  EXPECT_EQ(Game().CheckToAssignCollectorChips(), 4);
  EXPECT_EQ(Awards(), (std::vector<u32>{0x2F22C5B2, 0xDB6DE1A1, 0x68CC0A10, 0xCEBB01A4}));
  EXPECT_EQ(Key().m_HandStats.m_NumPlayersTookOut, 3);
  // The conditions are asked for the winner's hands won and the key player's hands played.
  EXPECT_EQ(Calls(CUnlockablesManager::CALL_CONDITIONS, 0x043ABD56), 1);
  EXPECT_EQ(Calls(CUnlockablesManager::CALL_CONDITIONS, 0x97E44007), 1);
  EXPECT_EQ(Calls(CUnlockablesManager::CALL_CONDITIONS, 0x145D0756), 1);
}

TEST_F(CareerHooks, AnAllInWonInHoldEmEarnsTheChipOfItsRound) {
  Key().m_bAllIn = true;
  Key().m_RoundWentAllIn = 2;
  EXPECT_EQ(Game().CheckToAssignCollectorChips(), 1);
  EXPECT_EQ(Awards(), std::vector<u32>{AllInChip(2)});
  // This clears only the recording; the chip for round 2 stays owned.
  CUnlockablesManager::Get().ClearRecordedCalls();
  Game().m_GameType = PG_OMAHA;
  // Another round is used on purpose. The chip for round 1 is not owned yet, so getting nothing
  // here is due to the game being Omaha and not to a chip given earlier.
  Key().m_RoundWentAllIn = 1;
  EXPECT_EQ(Game().CheckToAssignCollectorChips(), 0);
  EXPECT_TRUE(Awards().empty());
}

TEST_F(CareerHooks, AKnockedOutProfessionalGivesHisChipAndHisBlueprint) {
  m_Table.Player(2).m_PlayerSysID = kProfessional;
  m_Table.Player(3).m_PlayerSysID = CStringToID("Not_A_Pro");
  KnocksOut({2, 3});
  Game().CheckToAssignCollectorChips();
  // The two knock-outs also earn chips of their own, so the professional's chip is counted among
  // the awards instead of comparing the whole list.
  const std::vector<u32> awards = Awards();
  EXPECT_EQ(std::count(awards.begin(), awards.end(), kProChip), 1);
  EXPECT_EQ(Calls(CUnlockablesManager::CALL_BLUEPRINT, kProBlueprint), 1);
}

TEST_F(CareerHooks, NothingForAnotherWinnerTheHomeGameOrAnAIGame) {
  KnocksOut({1, 2});
  // The key player holds a flush too, so his hand would earn a chip if the code looked at him
  // instead of at the winner.
  Key().GetCurrentHand()->m_Type = HT_FLUSH;
  WinsHand(m_Table.Player(1));
  m_Table.Player(1).GetCurrentHand()->m_Type = HT_FLUSH;
  EXPECT_EQ(Game().CheckToAssignCollectorChips(), 0);
  EXPECT_TRUE(Awards().empty());
  EXPECT_EQ(m_Table.Player(1).m_HandStats.m_NumPlayersTookOut, 0);
  // Only the key player's own conditions are checked.
  EXPECT_EQ(Calls(CUnlockablesManager::CALL_CONDITIONS, 0x043ABD56), 0);
  EXPECT_EQ(Calls(CUnlockablesManager::CALL_CONDITIONS, 0x97E44007), 1);

  // The key player now wins with a flush and two players are out, which would earn chips in a
  // normal event. Only the event or the AI flag can stop the awards in the cases below.
  WinsHand(Key());
  struct SCase {
    const char* what;
    u32 event;
    u8 aiGame;
  } cases[] = {{"home game", kHomeGame, 0}, {"AI-only game", kEvent, 1}, {"no event", 0, 0}};
  for (const SCase& c : cases) {
    CUnlockablesManager::Get().ClearRecordedCalls();
    Game().m_iCurrentEvent = c.event;
    Game().m_bAIGame = c.aiGame;
    // A left-over count that must be back at 0 afterwards, which shows that it is reset even when
    // nothing can be awarded.
    Game().m_NumUnlockablesAddedThisHand = 7;
    EXPECT_EQ(Game().CheckToAssignCollectorChips(), 0) << c.what;
    EXPECT_EQ(Game().m_NumUnlockablesAddedThisHand, 0) << c.what;
    EXPECT_EQ(CUnlockablesManager::Get().m_NumCalls, 0) << c.what;
  }
}

TEST_F(CareerHooks, TheEventRowKeepsTheBestUnlockLevelReached) {
  CTable* global = CTable::s_pGlobalTable;
  CTable* career = global->AddTable(0xBA96A4E2);
  // The row keeps the best level, so one left from an earlier run would hide the low levels
  // expected first.
  career->DeleteAllItems();
  CTable* events = global->AddTable(CStringToID("TestCareerEvents"));
  CTable* thresholds = events->AddTable(kEvent)->AddTable(0x24F1122C);
  thresholds->DeleteAllItems();
  for (int cash : {2000, 4000, 8000}) {
    thresholds->AddIntegerToTail(cash);
  }
  CCareerManager::Get()->m_pEvents = events;
  Game().m_InitialStartingCash = 1500;
  const u32 kLevel = CStringToID("UnlockLevel");
  // With limits of 2000, 4000 and 8000, 1800 reaches none and the row records the starting cash of
  // 1500. 4500 passes two limits. 3000 alone would be level 1, but the row keeps level 2 and 4500.
  // 9000 passes all three.
  struct SCase {
    int cash;
    int level;
    int recordedCash;
  } cases[] = {{1800, 0, 1500}, {4500, 2, 4500}, {3000, 2, 4500}, {9000, 3, 9000}};
  for (const SCase& c : cases) {
    Key().InitCash(c.cash);
    Game().CheckToAddUnlockableGroup(&Key());
    const CTable* row = career->GetTable(0x829BB2DE, true)->GetTable(kEvent, true);
    EXPECT_EQ(row->GetInteger(kLevel, true), c.level) << c.cash;
    EXPECT_EQ(row->GetInteger(0xEE27203D, true), c.recordedCash) << c.cash;
  }
  // One call for each of the four cases, so the manager is asked even when the level does not
  // rise.
  EXPECT_EQ(Calls(CUnlockablesManager::CALL_UNLOCK_LEVEL, 0), 4);
  // The career manager outlives the test and must not keep pointing at the test's events.
  CCareerManager::Get()->m_pEvents = nullptr;
}

// The career holds the table's event active with a career data table of its own.
CCareerManager* ActivateHookEvent() {
  CTable* global = CTable::s_pGlobalTable;
  CTable* data = global->AddTable(CStringToID("HookCareerData"));
  data->DeleteAllItems();
  // Both statistics tables are made before InitSavedDataPointers is given the data table that
  // holds them.
  data->AddTable(CStringToID("CurrentYearStats"));
  data->AddTable(CStringToID("CareerStats"));
  global->AddTable(kEvent)->AddBoolean(CStringToID("IsTournament"), true);
  CCareerManager* career = CCareerManager::Get();
  career->InitSavedDataPointers(CStringToID("HookCareerData"));
  career->m_iCurrentEvent = kEvent;
  career->m_iCurrentEventNumTables = 1;
  career->m_bCurrentEventIsActive = true;
  return career;
}

TEST_F(CareerHooks, TheKeyPlayersEventIsFinishedOnceWithHisPlaceAndStatistics) {
  CCareerManager* career = ActivateHookEvent();
  // The yearly statistics belong to the shared career manager and need not start at 0, so the test
  // compares with the value from before.
  const int yearWon = career->m_GameStatsYear.m_HandsWon;
  Key().m_GameStats.m_HandsWon = 6;
  EXPECT_EQ(Game().CheckForKeyPlayerGameOver(), 0);
  // Without notice the place is only stored. The event ends when CheckForKeyPlayerGameOver finds
  // that place, and until one is given it returns 0.
  Key().AwardPlayerWithPlace(4, false);
  EXPECT_EQ(Game().CheckForKeyPlayerGameOver(), 4);
  // Asking again still returns the place but must not finish the event twice: the statistics below
  // expect 6 more hands and one final table, not double.
  EXPECT_EQ(Game().CheckForKeyPlayerGameOver(), 4);
  EXPECT_EQ(Game().SetKeyPlayerGameOver(4), 1);
  EXPECT_FALSE(career->m_bCurrentEventIsActive);
  EXPECT_EQ(career->GetEventPlacement(kEvent), 4);
  EXPECT_EQ(career->GetStat(CStringToID("FinalTables"), 1), 1);
  EXPECT_EQ(career->m_GameStatsYear.m_HandsWon, yearWon + 6);
  career->m_iCurrentEvent = 0;
}

TEST_F(CareerHooks, APlaceGivenWithNoticeEndsTheKeyPlayersGame) {
  CCareerManager* career = ActivateHookEvent();
  // Another player's place leaves the key player's event running, with or without notice being
  // asked for.
  m_Table.Player(1).AwardPlayerWithPlace(5, true);
  EXPECT_EQ(Game().m_KeyPlayerGameOverFlag, 0);
  EXPECT_TRUE(career->m_bCurrentEventIsActive);
  // With notice the event ends inside this call, with no need for CheckForKeyPlayerGameOver.
  Key().AwardPlayerWithPlace(3, true);
  EXPECT_EQ(Game().m_KeyPlayerGameOverFlag, 1);
  EXPECT_FALSE(career->m_bCurrentEventIsActive);
  EXPECT_EQ(career->GetEventPlacement(kEvent), 3);
  career->m_iCurrentEvent = 0;
}

// Between hands, mode 1 ends the demo with 1 after three hands and mode 2 after two. During
// betting the hands played do not matter, so five of them still give 0. A won, finished or
// inactive game gives 3 whatever the count.
TEST(DemoEnd, EnoughHandsAWinnerOrTheGameOver) {
  CTestTable table(3);
  CPokerGame& game = table.m_Game;
  struct SCase {
    ePokerGameState state;
    int hands;
    int mode;
    int result;
  } cases[] = {
      {GS_NEXTROUND, 2, 1, 0}, {GS_NEXTROUND, 3, 1, 1}, {GS_NEXTROUND, 2, 2, 1}, {GS_NEXTROUND, 1, 2, 0},
      {GS_BETTING, 5, 1, 0},   {GS_WONGAME, 1, 1, 3},   {GS_GAME_OVER, 0, 2, 3}, {GS_INACTIVE, 0, 1, 3},
  };
  for (const SCase& c : cases) {
    game.m_GameState = c.state;
    game.m_NumHands = c.hands;
    EXPECT_EQ(game.ShouldDemoEnd(c.mode), c.result) << c.state << " " << c.hands << " " << c.mode;
  }
  game.m_GameState = GS_BETTING;
  // Set only after the cases, because a winner gives 2 even during betting, where the same state
  // gave 0 above.
  game.m_WinningPlayerIndex = 1;
  EXPECT_EQ(game.ShouldDemoEnd(1), 2);
}

}  // namespace
