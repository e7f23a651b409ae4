// Side-pot layers and how each layer is shared among the best hands entitled to it.
#include <gtest/gtest.h>

#include <string>

#include "PotTestTable.h"
#include "System/Core/SysAssert.h"

namespace {

const int kBest = 0x500000;

TEST(SidePots, AHandWithoutAllInsHasOneLayerOfEveryChip) {
  CPotTable table({1000, 1000, 1000}, 5);
  table.Put(0, 200);
  table.Put(1, 200);
  table.Put(2, 50);
  table.Player(2).SetIsFolded(true);
  table.m_Game.CheckForSidePots();
  EXPECT_EQ(table.m_Game.mPot.m_SidePotIndex, 2);
  EXPECT_EQ(table.m_Game.mPot.m_SidePotMax[1], 200);
  EXPECT_EQ(table.m_Game.mPot.m_SidePotPlayerIndex[1], -1);
  EXPECT_EQ(table.Layer(1), 450);
  table.Rank(0, {{1, kBest}, {0, kBest - 1}});
  table.m_Game.GiveWinningsToPlayers(0);
  EXPECT_EQ(table.Won(1), 450);
}

class FourPlayers : public ::testing::Test {
 protected:
  // W all in for 100, X for 300, Y and Z put in 500 each.
  FourPlayers() : table({100, 300, 1000, 1000}, 5) {
    table.Put(0, 100);
    table.Put(1, 300);
    table.Put(2, 500);
    table.Put(3, 500);
    table.m_Game.CheckForSidePots();
  }
  CPotTable table;
};

TEST_F(FourPlayers, AllInsMakeLayersOf400_600And400) {
  const CPot& pot = table.m_Game.mPot;
  ASSERT_EQ(pot.m_SidePotIndex, 4);
  const int caps[] = {100, 300, 500};
  const int heights[] = {100, 200, 200};
  const int totals[] = {400, 600, 400};
  const int seats[] = {table.Player(0).m_PlayerIndex, table.Player(1).m_PlayerIndex, -1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pot.m_SidePotMax[i + 1], caps[i]);
    EXPECT_EQ(pot.m_SidePotMaxAdjusted[i + 1], heights[i]);
    EXPECT_EQ(pot.m_SidePotTotals[0][i + 1], totals[i]);
    EXPECT_EQ(pot.m_SidePotPlayerIndex[i + 1], seats[i]);
  }
  EXPECT_EQ(pot.GetTotalInSidePots(0), 1400);
}

TEST_F(FourPlayers, EachLayerGoesToTheBestHandEntitledToIt) {
  table.Rank(0, {{0, kBest}, {1, kBest - 1}, {2, kBest - 2}, {3, kBest - 3}});
  table.m_Game.GiveWinningsToPlayers(0);
  EXPECT_EQ(table.Won(0), 400);
  EXPECT_EQ(table.Won(1), 600);
  EXPECT_EQ(table.Won(2), 400);
  EXPECT_EQ(table.Won(3), 0);
}

TEST_F(FourPlayers, AWorseHandTakesTheLayerTheBetterOnesAreCappedBelow) {
  table.Rank(0, {{0, kBest}, {1, kBest - 1}, {3, kBest - 2}, {2, kBest - 3}});
  table.m_Game.GiveWinningsToPlayers(0);
  EXPECT_EQ(table.Won(3), 400);
  EXPECT_EQ(table.Won(2), 0);
  EXPECT_EQ(table.m_Game.DeductWinningsFromPot(), 1);
  EXPECT_EQ(table.Player(0).GetCash(), 400);
  EXPECT_EQ(table.Player(3).GetCash(), 900);
  EXPECT_EQ(table.m_Game.GetPot(0), 0);
}

// Z leaves his seat (a console that went away) after putting 500 in, before the showdown of
// W, X and Y above: his chips stay in the layers he reached, as a folded player's would, so
// the showdown shares the whole pot, and the table's cash is what the others brought.
TEST(SidePots, TheChipsOfAPlayerWhoLeftDuringTheHandStayInTheLayersHeReached) {
  CPotTable table({100, 300, 1000, 1000}, 5);
  CPokerGame& game = table.m_Game;
  game.m_GameState = GS_BETTING;
  game.m_netMode = SESSION_HOST;
  game.m_CurrentTournTables = 1;
  game.m_InitialCashOnTable = 2400;
  const int put[] = {100, 300, 500, 500};
  for (int i = 0; i < 4; ++i) {
    table.Put(i, put[i]);
  }
  ASSERT_TRUE(game.RemovePlayerFromGame(table.Player(3).m_PlayerIndex));
  EXPECT_EQ(game.m_InitialCashOnTable, 1900);  // he took the 500 he had left
  game.CheckForSidePots();
  EXPECT_EQ(table.Layer(1), 400);
  EXPECT_EQ(table.Layer(2), 600);
  EXPECT_EQ(table.Layer(3), 400);
  table.Rank(0, {{0, kBest}, {1, kBest - 1}, {2, kBest - 2}});
  game.GiveWinningsToPlayers(0);
  EXPECT_EQ(table.Won(0), 400);
  EXPECT_EQ(table.Won(1), 600);
  EXPECT_EQ(table.Won(2), 400);
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  game.DeductWinningsFromPot();
  game.SetAllPlayersStartingHandCash();
  const std::string log = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_EQ(game.GetPot(0), 0);
  EXPECT_EQ(table.Player(0).GetCash() + table.Player(1).GetCash() + table.Player(2).GetCash(), 1900);
  EXPECT_EQ(log.find("totalWinnings"), std::string::npos) << log;
  EXPECT_EQ(log.find("NOT Equal to Table Cash"), std::string::npos) << log;
}

struct ShareCase {
  int chipSize;
  int shares[3];
};

TEST(SidePots, EqualHandsShareALayerRoundedToTheChip) {
  const ShareCase cases[] = {{25, {25, 25, 50}}, {1, {33, 33, 34}}};
  for (const ShareCase& c : cases) {
    CPotTable table({1000, 1000, 1000}, c.chipSize);
    table.Put(0, 30);
    table.Put(1, 30);
    table.Put(2, 40);
    table.m_Game.CheckForSidePots();
    ASSERT_EQ(table.Layer(1), 100);
    table.Rank(0, {{0, kBest}, {1, kBest}, {2, kBest}});
    table.m_Game.GiveWinningsToPlayers(0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(table.Won(i), c.shares[i]) << "chip " << c.chipSize << " player " << i;
    }
    EXPECT_TRUE(table.m_Game.IsSplitPot());
  }
}

TEST(SidePots, EqualHandsAreOrderedFromTheSmallestContribution) {
  CPotTable table({1000, 200, 1000}, 1);
  table.Put(0, 500);
  table.Put(1, 200);  // all in
  table.Put(2, 500);
  table.m_Game.CheckForSidePots();
  table.Rank(0, {{0, kBest}, {1, kBest}, {2, kBest - 1}});
  table.m_Game.SortShowdownPlayerList();
  EXPECT_EQ(table.m_Game.GetShowdownPlayer(0), &table.Player(1));
  EXPECT_EQ(table.m_Game.GetShowdownPlayer(1), &table.Player(0));
  table.m_Game.GiveWinningsToPlayers(0);
  EXPECT_EQ(table.Won(1), 300);        // half of the 600 he is entitled to
  EXPECT_EQ(table.Won(0), 300 + 600);  // the rest of it and the layer above alone
  EXPECT_EQ(table.Won(2), 0);
}

TEST(SidePots, ASingleWinnerTakesTheRoundingRemainderToo) {
  CPotTable table({1000, 1000}, 25);
  table.Put(0, 55);
  table.Put(1, 55);
  table.m_Game.CheckForSidePots();
  table.Rank(0, {{0, kBest}, {1, kBest - 1}});
  table.m_Game.GiveWinningsToPlayers(0);
  EXPECT_EQ(table.Won(0), 100);  // whole chips only
  table.m_Game.GiveLayerRemainders();
  EXPECT_EQ(table.Won(0), 110);
  table.m_Game.DeductWinningsFromPot();
  EXPECT_EQ(table.Player(0).GetCash(), 1055);
  EXPECT_EQ(table.m_Game.GetPot(0), 0);
}

TEST(SidePots, TheOddChipOfARemainderGoesToTheFirstOfTheBestHands) {
  CPotTable table({1000, 1000, 1000}, 25);
  table.Put(0, 50);
  table.Put(1, 50);
  table.Put(2, 5);
  table.m_Game.CheckForSidePots();
  ASSERT_EQ(table.Layer(1), 105);
  table.Rank(0, {{0, kBest}, {1, kBest}, {2, kBest - 1}});
  table.m_Game.GiveWinningsToPlayers(0);
  table.m_Game.GiveLayerRemainders();
  EXPECT_EQ(table.Won(0), 53);  // 50 and 3 of the 5 left over
  EXPECT_EQ(table.Won(1), 52);
}

TEST(SidePots, ARemainderGoesOnlyToAWinnerEntitledToItsLayer) {
  // W (best) is all in for 30; X and Y put in 135. Chip 25: both layers leave a remainder.
  CPotTable table({30, 1000, 1000}, 25);
  table.Put(0, 30);
  table.Put(1, 135);
  table.Put(2, 135);
  table.m_Game.CheckForSidePots();
  ASSERT_EQ(table.Layer(1), 90);
  ASSERT_EQ(table.Layer(2), 210);
  table.Rank(0, {{0, kBest}, {1, kBest - 1}, {2, kBest - 2}});
  table.m_Game.GiveWinningsToPlayers(0);
  table.m_Game.GiveLayerRemainders();
  EXPECT_EQ(table.Won(0), 90);   // all of his layer, none of the one above
  EXPECT_EQ(table.Won(1), 210);
  table.m_Game.DeductWinningsFromPot();
  EXPECT_EQ(table.m_Game.GetPot(0), 0);
}

TEST(SidePots, AHighLowLayerSplitsWithTheOddChipHigh) {
  CPot pot;
  pot.SetNewSidePot(101, -1);
  pot.m_SidePotTotals[0][1] = 101;
  pot.SetUpSplitPots();
  EXPECT_EQ(pot.m_SidePotTotals[1][1], 50);
  EXPECT_EQ(pot.m_SidePotTotals[0][1], 51);
  pot.m_SidePotTotals[1][1] = 7;  // a low half nobody took
  pot.CleanUpSplitPots();
  EXPECT_EQ(pot.m_SidePotTotals[0][1], 58);
}

TEST(SidePots, ALowHalfGoesOnlyToAQualifyingLowEntitledToIt) {
  // W holds the only qualifying low and is all in for 100; X's low does not qualify.
  CPotTable table({100, 1000, 1000}, 1, PG_OMAHA_HI_LOW);
  table.Put(0, 100);
  table.Put(1, 300);
  table.Put(2, 300);
  CPokerGame& game = table.m_Game;
  game.CheckForSidePots();
  game.mPot.SetUpSplitPots();
  table.Rank(1, {{0, 0x54321}, {1, 0xA5432}, {2, 0xD5432}});
  game.GiveWinningsToPlayers(1);
  EXPECT_EQ(table.Won(0), 150);
  EXPECT_EQ(table.Won(1), 0);
  game.mPot.CleanUpSplitPots();
  table.Rank(0, {{2, kBest}, {1, kBest - 1}, {0, kBest - 2}});
  game.GiveWinningsToPlayers(0);
  game.GiveLayerRemainders();
  EXPECT_EQ(table.Won(2), 150 + 400);  // the high half of his layer, all of the top layer
  EXPECT_EQ(table.Won(1), 0);
  EXPECT_EQ(table.Won(0), 150);
}

TEST(GutsLosers, EveryLoserMatchesTheWinningsAsFarAsHisChipsGo) {
  CPotTable table({1000, 1000, 200}, 5, PG_GUTS);
  CPokerGame& game = table.m_Game;
  table.Rank(0, {{0, kBest}, {1, kBest - 1}, {2, kBest - 2}});
  table.Player(0).SetWinAmount(300);
  EXPECT_EQ(game.ResolveGutsLosers(), 2);
  EXPECT_EQ(table.Player(1).GetCash(), 700);
  EXPECT_EQ(table.Player(2).GetCash(), 0);
  EXPECT_EQ(game.GetPot(0), 500);
}

TEST(GutsLosers, OtherGamesHaveNone) {
  CPotTable table({1000, 1000}, 5);
  table.Rank(0, {{0, kBest}, {1, kBest - 1}});
  table.Player(0).SetWinAmount(300);
  EXPECT_EQ(table.m_Game.ResolveGutsLosers(), 0);
  EXPECT_EQ(table.Player(1).GetCash(), 1000);
}

TEST(GutsLosers, ACarriedOverPotKeepsNoLayersOfEarlierHands) {
  CPotTable table({1000, 1000}, 5, PG_GUTS);
  CPokerGame& game = table.m_Game;
  for (int hand = 0; hand < 20; ++hand) {
    table.Put(0, 10 + hand);
    table.Put(1, 10 + hand);
    game.CheckForSidePots();
    EXPECT_EQ(game.mPot.m_SidePotIndex, 2);
    for (int i = 0; i < 2; ++i) {
      table.Player(i).SetCashInCurrentHand(0);
    }
  }
}

}  // namespace
