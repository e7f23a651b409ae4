// The faked field: one real table standing for hundreds, its refills from the roster, the
// roster's chips, the leader board, the championship day and the final table's venue.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Code/AI/LeaderBoard.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/AI/UnlockableTypes.h"
#include "Tests/Poker/Session/SessionFixture.h"
#include "Tests/Poker/Support/AIData.h"
#include "Tests/Poker/TestTableFlowServices.h"

namespace {

const u32 kFinalTableLevel = 0xF93D4574;

class FakedField : public ::testing::Test {
 protected:
  CPokerGame& Create(int tables) {
    EXPECT_TRUE(ai_test::LoadAIData());
    // The roster's records are the field the refills draw from.
    static const bool s_Roster = ai_test::LoadAIFiles({"Roster.vqs"});
    EXPECT_TRUE(s_Roster);
    CTable* lists = CTable::s_pGlobalTable->AddTable(0xC0C3D3D9);
    for (const char* list : {"RosterRookie", "ThePros", "StockPlayers"}) {
      lists->AddSysIDToTail(CStringToID(list));
    }
    // The generic profiles of generated players, as the commentary's tables give them.
    CTable* profiles = CTable::s_pGlobalTable->GetTable(0x2CCE935E, true);
    profiles->AddTable(0x70857CDB)->AddBoolean(CStringToID("Random"), true);
    profiles->GetTable(0x70857CDB, true)->AddBoolean(CStringToID("Female"), true);
    profiles->AddTable(0x933A90AA)->AddBoolean(CStringToID("Random"), true);
    EXPECT_TRUE(gPlayerManager.InitAllPlayers());
    gPlayerManager.RandomizePlayers(PM_ASSIGN_RANDOM_TOURNAMENT, 9, 0);
    GameRandom.SetSeed(5);
    SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 9, 100);
    params.tournMode = TOURNAMENT_FAKING;
    params.numTables = tables;
    params.startingCash = 1000;
    return m_Fixture.Create(params);
  }
  // Empties the chips of the first n seated players with chips, from the last seat.
  static void Bust(CPokerGame& game, int n) {
    for (int seat = CPokerGame::kMaxSeats - 1; seat >= 0 && n > 0; --seat) {
      CPokerPlayer* p = game.m_PlayerList[seat];
      if (p != nullptr && p->GetCash() > 0) {
        p->InitCash(0);
        --n;
      }
    }
  }
  static int Chips(const CPokerGame& game) {
    int chips = 0;
    for (const CPokerPlayer* p : game.m_PlayerList) {
      chips += p != nullptr ? p->GetCash() : 0;
    }
    return chips;
  }
  CSessionFixture m_Fixture;
};

TEST_F(FakedField, RefillsHalveTheVirtualTablesDownToTheFinalTable) {
  struct SCase {
    int tables;
    std::vector<int> counts;
  } cases[] = {{180, {90, 45, 22, 11, 5, 2, 1}}, {400, {384, 192}}};
  for (const SCase& c : cases) {
    CPokerGame& game = Create(c.tables);
    ASSERT_EQ(game.GetNumCurrentTournamentTables(), c.tables);
    EXPECT_EQ(game.m_TournTotalCash, c.tables * 9 * 1000);
    // Four busted of nine is not yet half the table.
    Bust(game, 4);
    EXPECT_FALSE(game.CheckForTourneyUpdates());
    Bust(game, 1);
    for (int count : c.counts) {
      ASSERT_TRUE(game.CheckForTourneyUpdates()) << count;
      EXPECT_EQ(game.GetNumCurrentTournamentTables(), count);
      EXPECT_EQ(game.m_NumNewTournPlayers, 5) << count;
      for (const CPokerPlayer* p : game.m_PlayerList) {
        EXPECT_GT(p->GetCash(), 0) << count;
      }
      if (count > 1) {
        EXPECT_EQ(game.GetRemainingTourneyPlayers(), count * 9);
        EXPECT_LE(game.m_CurrentAwardPlace, count * 9);
      }
      Bust(game, 5);
    }
    m_Fixture.m_Session.Close();
  }
}

TEST_F(FakedField, TheRefillThatMakesTheFinalTableBringsEveryChipToIt) {
  CPokerGame& game = Create(2);
  game.m_CareerEvent = 1;
  CPokerPlayer& key = *game.m_PlayerList[0];
  key.SetAI(false);
  key.m_bIsLocal = true;
  game.SetKeyPlayer(&key);
  CTestTableFlowServices::Instance().Reset();

  // Without new entrants nothing changes venue.
  EXPECT_FALSE(game.NeedLevelChange());
  Bust(game, 5);
  const int before = Chips(game);
  ASSERT_TRUE(game.CheckForTourneyUpdates());
  EXPECT_EQ(game.GetNumCurrentTournamentTables(), 1);
  EXPECT_EQ(Chips(game), game.m_TournTotalCash);
  // The last seat filled (the highest busted seat: all went out together) takes what is missing.
  int others = 0;
  for (int seat = 0; seat < CPokerGame::kMaxSeats; ++seat) {
    others += seat == 8 ? 0 : game.m_PlayerList[seat]->GetCash();
  }
  EXPECT_GT(game.m_PlayerList[8]->GetCash(), 0);
  EXPECT_EQ(game.m_PlayerList[8]->GetCash(), game.m_TournTotalCash - others);
  EXPECT_GT(Chips(game), before);
  EXPECT_EQ(game.m_CurrentAwardPlace, 9);
  EXPECT_EQ(game.GetRemainingTourneyPlayers(), 9);

  // The final table moves to its own venue, which the saved game keeps, and the key player
  // gets it as a level.
  gSavedGameData[gGetCurrentSaveDataType()].sGameInitParams.iCurrentLevel = 0;
  EXPECT_TRUE(game.NeedLevelChange());
  EXPECT_EQ(game.m_iNewLevelID, kFinalTableLevel);
  EXPECT_EQ(gSavedGameData[gGetCurrentSaveDataType()].sGameInitParams.iCurrentLevel, kFinalTableLevel);
  const CTestTableFlowServices& services = CTestTableFlowServices::Instance();
  ASSERT_EQ(services.m_NumAwards, 1);
  EXPECT_EQ(services.m_aAwards[0].m_ID, kFinalTableLevel);
  EXPECT_EQ(services.m_aAwards[0].m_Type, eUNLOCKABLE_LEVELS);
  EXPECT_EQ(services.m_aAwards[0].m_Count, 1u);
  // A full table is never refilled again.
  Bust(game, 5);
  EXPECT_FALSE(game.CheckForTourneyUpdates());
}

TEST_F(FakedField, TheRosterChipsFollowTheTablesStacks) {
  CPokerGame& game = Create(20);
  ASSERT_EQ(game.m_MinChipSize, 25);
  gPlayerManager.m_PMTournPlayerList[3].m_InUse = true;
  gPlayerManager.m_PMTournPlayerList[3].m_Cash = 7;
  game.UpdateTournPlayersCash();
  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    const int cash = gPlayerManager.m_PMTournPlayerList[i].m_Cash;
    if (i == 3) {
      EXPECT_EQ(cash, 7);
      continue;
    }
    // Around the stacks of 1000: 1000 - 201 plus two draws below 101, in whole chips.
    EXPECT_GE(cash, 775) << i;
    EXPECT_LE(cash, 1000) << i;
    EXPECT_EQ(cash % 25, 0) << i;
  }
}

TEST_F(FakedField, TheLeaderBoardAddsTheRosterOnlyForManyTables) {
  CPokerGame& game = Create(3);
  game.m_PlayerList[2]->InitCash(5000);
  game.m_PlayerList[2]->SetStartingHandCash(5000);
  structSort1 rows[CPokerGame::kMaxSeats + CPlayerManager::kNumTournPlayers];
  EXPECT_EQ(game.SortPlayersByCash(rows, 0), 9);
  EXPECT_EQ(game.SortPlayersByCash(rows, 1), 9 + 24);
  EXPECT_STREQ(rows[0].ptr, game.m_PlayerList[2]->m_Name);
  EXPECT_EQ(rows[0].value, 5000);
  game.m_CurrentTournTables = 1;
  EXPECT_EQ(game.SortPlayersByCash(rows, 1), 9);
}

TEST(LeaderBoardSort, MostChipsFirstThenTheBetterPlaceAndEqualRowsKeepTheirOrder) {
  structSort1 rows[] = {
      {10, -5, 0, 0, "a"}, {30, 0, 0, 0, "b"}, {10, -2, 0, 0, "c"}, {10, -5, 0, 0, "d"}, {40, 0, 0, 0, "e"}};
  gDoSort1(rows, 5);
  const char* order[] = {"e", "b", "c", "a", "d"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(rows[i].ptr, order[i]) << i;
  }
}

TEST(ChampionshipDay, FollowsTheTablesLeftOnlyInTheMainEvent) {
  CPokerGame game(nullptr);
  const int tables[] = {1, 2, 3, 4, 12, 13, 48, 49, 96, 97, 192, 193, 700};
  const int days[] = {7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1};
  game.m_iCurrentEvent = 0x90C84F54;
  for (int i = 0; i < 13; ++i) {
    game.m_CurrentTournTables = tables[i];
    EXPECT_EQ(game.FigureVORNChampionshipDayNumber(), days[i]) << tables[i];
    EXPECT_EQ(game.m_VORNDayNumber, days[i]);
  }
  game.m_iCurrentEvent = 0x12345678;
  EXPECT_EQ(game.FigureVORNChampionshipDayNumber(), 0);
}

}  // namespace
