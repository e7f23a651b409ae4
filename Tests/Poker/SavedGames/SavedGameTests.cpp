// Saved games in progress: what a table writes into its slot and when it writes nothing,
// the slot functions, and a resumed table taking the saved seats back.
#include <gtest/gtest.h>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/SavedGames.h"
#include "SavedGameChecks.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tests/Poker/Session/SessionFixture.h"
#include "Tests/Poker/Support/SampleDiscTables.h"
#include "Tests/Poker/TestTableFlowServices.h"

// Runs real tables against the in-memory slots. Creating a game saves it at once, so most tests
// first create one, then change the table or its mode, and call SaveGameInfo to see whether the
// slot follows. The resume tests go the other way, setting restoreSavedData before Create and
// checking what the table took from the slot. The slots, the global tables and the test services
// are shared by all tests, so the fixture resets them around each one.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

// The table that lists the IDs of the seated players, one row for each.
const u32 kSavedPlayersTable = 0xA8AEC21A;  // the custom game's

class SavedGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gClearAllSaveData();
    CTestTableFlowServices::Instance().Reset();
    m_Params = gSessionParameters(PG_TEXAS_HOLD_EM, 5);
    // The global copy is kept the same as the parameters each test passes to Create.
    globalGameInitParams = m_Params;
  }
  void TearDown() override {
    CTestTableFlowServices::Instance().Reset();
    // The session fixture is a member, so it is destroyed after this runs.
    CTable::s_pGlobalTable->Delete(kSavedPlayersTable);
  }

  SGameInitParameters m_Params;
  CSessionFixture m_Fixture;
};

TEST_F(SavedGameTest, NewLocalGameSavesItsSeatsAtOnce) {
  // A leftover item in the list; the count of 5 below shows that saving clears it first, as
  // otherwise there would be 6.
  CTable::s_pGlobalTable->AddTable(kSavedPlayersTable)->AddInteger(CStringToID("stale"), 1);
  CPokerGame& game = m_Fixture.Create(m_Params);
  const ssavedGameInfo& slot = gSavedGameData[SAVED_DATA_CUSTOM_GAME];
  EXPECT_EQ(slot.m_ValidData, 1);
  // A valid save also sets this bit in the services' dirty mask; an invalid one leaves the mask
  // alone.
  EXPECT_EQ(CTestTableFlowServices::Instance().m_uDirty & 0x80u, 0x80u);
  EXPECT_EQ(slot.m_NumPlayers, 5);
  EXPECT_EQ(slot.m_NumHands, 0);
  EXPECT_STREQ(slot.sGameInitParams.name, m_Params.name);
  const CTable* rows = CTable::s_pGlobalTable->GetTable(kSavedPlayersTable, true);
  ASSERT_EQ(rows->m_iNumItems, 5);
  // Moves on for taken seats only, so the rows must follow the seat order without gaps for the
  // empty ones.
  int row = 0;
  for (int seat = 0; seat < CPokerGame::kMaxSeats; ++seat) {
    const sSavedPlayerInfo& info = slot.PlayerInfo[seat];
    const CPokerPlayer* player = game.m_PlayerList[seat];
    if (player == nullptr) {
      // An empty seat: nothing of a player, no row.
      EXPECT_EQ(info.m_inUse, 0) << seat;
      EXPECT_EQ(info.m_Cash, 0) << seat;
      EXPECT_EQ(info.m_AwardPlace, -1) << seat;
      EXPECT_EQ(info.m_PlayerSysID, 0u) << seat;
      continue;
    }
    EXPECT_EQ(info.m_inUse, 1) << seat;
    EXPECT_STREQ(info.m_Name, player->m_Name) << seat;
    EXPECT_EQ(info.m_Cash, m_Params.startingCash) << seat;
    EXPECT_EQ(info.m_PlayerSysID, player->m_PlayerSysID) << seat;
    u32 id = 0;
    EXPECT_TRUE(rows->GetTableByIndex(row++, true)->TryToGetSysID(CStringToID("ID"), id));
    EXPECT_EQ(id, player->m_PlayerSysID);
  }
}

TEST_F(SavedGameTest, TheSampleDiscHoldsTheTablesEveryKindIsSavedInto) {
  ASSERT_TRUE(sample_disc_tables::LoadDiscTable("AI/SavedGameTables.vqb"));
  CTable* global = CTable::s_pGlobalTable;
  // Must come before Create, because the game saves itself into the current kind during its
  // set-up.
  gSetCurrentSaveDataType(SAVED_DATA_CUSTOM_TOURNAMENT);
  CPokerGame& game = m_Fixture.Create(m_Params);
  // The tournament's list keeps its seated players; the custom game's stays empty.
  const CTable* rows = global->GetTable(gGetSavedPlayersTableID(SAVED_DATA_CUSTOM_TOURNAMENT), true);
  ASSERT_EQ(rows->m_iNumItems, 5);
  EXPECT_EQ(rows->GetTableByIndex(0, true)->GetSysID(CStringToID("ID"), true), game.m_PlayerList[0]->m_PlayerSysID);
  // The list exists because the disc tables were loaded, and it has no rows because the custom
  // game was not the current kind.
  EXPECT_EQ(global->GetTable(kSavedPlayersTable, true)->m_iNumItems, 0);
  // Each kind has to find its sub-table already there, as nothing in this test adds one.
  for (int kind = 0; kind < MAX_SAVED_DATA_TYPES; ++kind) {
    EXPECT_EQ(gBuildGameDataForSaving(static_cast<eSavedDataType>(kind), gGameSavedData[kind]), 0) << kind;
  }
  EXPECT_EQ(global->GetTable(gGameSavedData[SAVED_DATA_CUSTOM_TOURNAMENT], true)
                ->GetInteger(CStringToID("m_NumPlayers"), true),
            5);
  // The fixture removes a single players table, so the tables loaded here are deleted by hand.
  for (int kind = 0; kind < MAX_SAVED_DATA_TYPES; ++kind) {
    global->Delete(gGameSavedData[kind]);
    global->Delete(gGetSavedPlayersTableID(static_cast<eSavedDataType>(kind)));
  }
}

TEST_F(SavedGameTest, AnInvalidSaveWritesTheSlotWithoutMarkingTheData) {
  CPokerGame& game = m_Fixture.Create(m_Params);
  // The set-up has already marked the data, so the mask is cleared to show what the next save
  // does.
  CTestTableFlowServices::Instance().m_uDirty = 0;
  // An amount the set-up save did not have, which proves that the slot is written even when the
  // save is marked invalid.
  game.m_PlayerList[2]->InitCash(777);
  EXPECT_EQ(game.SaveGameInfo(0), 1);
  EXPECT_EQ(gSavedGameData[SAVED_DATA_CUSTOM_GAME].m_ValidData, 0);
  EXPECT_EQ(gSavedGameData[SAVED_DATA_CUSTOM_GAME].PlayerInfo[2].m_Cash, 777);
  EXPECT_EQ(CTestTableFlowServices::Instance().m_uDirty, 0u);
}

TEST_F(SavedGameTest, DemoNetworkedAndMultiTableGamesWriteNothing) {
  CPokerGame& game = m_Fixture.Create(m_Params);
  // Makes the table differ from what was saved at set-up; without this, a save that wrongly went
  // through could leave the slot looking unchanged.
  game.m_PlayerList[0]->InitCash(1);
  struct SCase {
    const char* m_pWhat;
    void (*m_pSet)(CPokerGame& game, bool on);
  };
  const SCase cases[] = {
      {"demo", [](CPokerGame&, bool on) { CTestTableFlowServices::Instance().m_iDemoMode = on ? 1 : 0; }},
      {"networked", [](CPokerGame& g, bool on) { g.m_netMode = on ? SESSION_HOST : SESSION_LOCAL; }},
      {"multi-table",
       [](CPokerGame& g, bool on) { g.m_TournamentMode = on ? TOURNAMENT_MULTI_TABLE : TOURNAMENT_NONE; }},
  };
  // One condition is switched on at a time and off again afterwards, so each must block the save
  // by itself.
  for (const SCase& c : cases) {
    const ssavedGameInfo before = gSavedGameData[SAVED_DATA_CUSTOM_GAME];
    c.m_pSet(game, true);
    EXPECT_EQ(game.SaveGameInfo(1), 0) << c.m_pWhat;
    c.m_pSet(game, false);
    ExpectSlotsEqual(gSavedGameData[SAVED_DATA_CUSTOM_GAME], before, kCompareAll);
  }
}

TEST(SavedGameSlots, KindsOutsideTheSixAreRefused) {
  gClearAllSaveData();
  gSetCurrentSaveDataType(SAVED_DATA_HEADSUP);
  EXPECT_EQ(gGetCurrentSaveDataType(), SAVED_DATA_HEADSUP);
  // A kind outside the range is not ignored: the current kind falls back to the custom game, even
  // though another was set just before.
  gSetCurrentSaveDataType(static_cast<eSavedDataType>(6));
  EXPECT_EQ(gGetCurrentSaveDataType(), SAVED_DATA_CUSTOM_GAME);
  const eSavedDataType bad[] = {MAX_SAVED_DATA_TYPES, static_cast<eSavedDataType>(7)};
  for (eSavedDataType type : bad) {
    EXPECT_EQ(gGetSaveDataPtr(type), nullptr);
    EXPECT_EQ(gIsSaveGameDataValid(type), 0);
    EXPECT_EQ(gGetSavedPlayersTableID(type), 0u);
    // The table ID passed here belongs to a real kind, so the refusal comes from the kind itself.
    EXPECT_EQ(gBuildGameDataForSaving(type, gGameSavedData[0]), 1);
    EXPECT_EQ(gRestoreGameDataAfterLoading(type, gGameSavedData[0]), 1);
    // No result to check; the call just has to cope with a kind that has no slot.
    gClearSaveGameData(type);
  }
  EXPECT_EQ(gGetSavedPlayersTableID(SAVED_DATA_HOLDEM_FOLDEM), 0x969E563Eu);
  gSavedGameData[SAVED_DATA_FANTASY_EVENT].m_ValidData = 1;
  EXPECT_EQ(gIsSaveGameDataValid(SAVED_DATA_FANTASY_EVENT), 1);
  gClearSaveGameData(SAVED_DATA_FANTASY_EVENT);
  EXPECT_EQ(gIsSaveGameDataValid(SAVED_DATA_FANTASY_EVENT), 0);
}

TEST_F(SavedGameTest, AResumedTableTakesTheSavedSeatsBack) {
  CTestTableFlowServices::Instance().m_pUserCareerName = "Career Name";
  {
    CSessionFixture first;
    CPokerGame& game = first.Create(m_Params);
    // Marks seat 0 as the user. On resuming, this seat takes the career name from the services,
    // while seat 2 keeps the name it was saved with.
    game.m_PlayerList[0]->m_PlayerSysID = kUserPlayerSysID;
    game.m_PlayerList[2]->SetPlayerName("Saved Two");
    game.m_PlayerList[2]->InitCash(1500);
    // No chips and place 5: the resumed table must work out from the slot that this player is out.
    game.m_PlayerList[4]->InitCash(0);
    game.m_PlayerList[4]->AwardPlayerWithPlace(5, false);
    game.m_PlayerList[6]->m_ComebackPotential = 3;
    game.m_PlayerList[6]->m_GameStats.m_HandsWon = 4;
    game.SetNumHandsPlayed(12);
    game.m_ButtonPlayerIndex = 6;
    // The slot still holds the set-up values until this call, so the changes above have to be
    // saved explicitly.
    ASSERT_EQ(game.SaveGameInfo(1), 1);
    first.m_Session.Close();
  }
  m_Params.restoreSavedData = 1;
  CPokerGame& game = m_Fixture.Create(m_Params);
  EXPECT_EQ(game.m_RestoredGame, 1);
  EXPECT_EQ(game.m_NumHands, 12);
  EXPECT_EQ(game.m_ButtonPlayerIndex, 6);
  EXPECT_STREQ(game.m_PlayerList[0]->m_Name, "Career Name");
  EXPECT_STREQ(game.m_PlayerList[2]->m_Name, "Saved Two");
  EXPECT_EQ(game.m_PlayerList[2]->GetCash(), 1500);
  // The cash at the start of the hand follows the restored 1500, not the starting cash of the
  // parameters.
  EXPECT_EQ(game.m_PlayerList[2]->m_StartingHandCash, 1500);
  EXPECT_EQ(game.m_PlayerList[4]->m_AwardPlace, 5);
  EXPECT_EQ(game.m_PlayerList[4]->m_IsOut, OS_LOST_ALL_MONEY);
  EXPECT_EQ(game.m_PlayerList[6]->m_ComebackPotential, 3);
  EXPECT_EQ(game.m_PlayerList[6]->m_GameStats.m_HandsWon, 4);
  // The resumed table saves nothing at its set-up: the slot still names hand 12.
  EXPECT_EQ(gSavedGameData[SAVED_DATA_CUSTOM_GAME].m_NumHands, 12);
}

TEST_F(SavedGameTest, ASlotThatCannotBeResumedStartsANewGame) {
  // The fixture has cleared the slot and it is not marked valid, so this count must be ignored
  // although a resume is asked for.
  gSavedGameData[SAVED_DATA_CUSTOM_GAME].m_NumHands = 40;
  m_Params.restoreSavedData = 1;
  CPokerGame& game = m_Fixture.Create(m_Params);
  EXPECT_EQ(game.m_RestoredGame, 0);
  EXPECT_EQ(game.m_NumHands, 0);
  // The new game saves at its set-up, which replaces the 40 with 0 and makes the slot valid.
  EXPECT_EQ(gSavedGameData[SAVED_DATA_CUSTOM_GAME].m_NumHands, 0);
  EXPECT_EQ(gSavedGameData[SAVED_DATA_CUSTOM_GAME].m_ValidData, 1);
}

}  // namespace
