// The whole showdown with real cards: the lists, the high and low halves, the payment.
#include <gtest/gtest.h>

#include "PotTestTable.h"

namespace {

// Omaha high-low: three players put 100 each into the pot over the board 2C 4D 7H KS QC.
class OmahaHiLo : public ::testing::Test {
 protected:
  OmahaHiLo() : table({1000, 1000, 1000}, 1, PG_OMAHA_HI_LOW) {
    table.m_Game.m_HighLowGameType = 3;
    table.m_Game.CreateDealer();
  }

  // Runs a whole hand of 300 chips. The order matters: side pots are cut from what each player has
  // put in, AllocateWinnings shares those layers out as win amounts, and only
  // DeductWinningsFromPot moves the chips from the pot to the players.
  void Play(const char* board, const char* a, const char* b, const char* c) {
    CCard* cards[6];
    const int n = table.m_Cards.List(board, cards);
    for (int i = 0; i < n; ++i) {
      table.m_Game.AddCommunityCard(cards[i]);
    }
    const char* hands[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      CPokerPlayer& p = table.Player(i);
      table.Deal(p, hands[i]);
      // Both hands are set up for four hole cards, of which Omaha plays exactly two. The high and
      // the low may use different pairs.
      p.m_HighHand.SetUp2CardHoles(4);
      p.m_LowHand.SetUp2CardHoles(4);
      table.Put(i, 100);
    }
    CPokerGame& game = table.m_Game;
    game.CheckForSidePots();
    game.AllocateWinnings();
    game.DeductWinningsFromPot();
  }

  int Chips(int i) { return table.Player(i).GetCash(); }

  CPotTable table;
};

TEST_F(OmahaHiLo, TheBestHighAndTheBestQualifyingLowShareThePot) {
  // Player 2 has a qualifying low as well, 7-6-5-4-2, but it loses to 7-4-3-2-A, so his 0 shows
  // that only the best low is paid. Each winner ends on 1000 - 100 + 150 = 1050.
  Play("2C 4D 7H KS QC", "AH 3S 9D TC", "KH KD 9S 9C", "5S 6C JD JH");
  EXPECT_EQ(table.m_Game.m_ExtraShowdowns, 1);
  EXPECT_EQ(table.Player(0).m_WinAmount, 150);  // A-2-3-4-7 low
  EXPECT_EQ(table.Player(1).m_WinAmount, 150);  // three kings
  EXPECT_EQ(table.Player(2).m_WinAmount, 0);
  EXPECT_EQ(Chips(0), 1050);
  EXPECT_EQ(Chips(1), 1050);
  EXPECT_EQ(table.m_Game.GetPot(0), 0);
}

TEST_F(OmahaHiLo, OneHandWithTheBestHighAndLowScoops) {
  // Player 0 plays KD KC for three kings and AH 3S for the 7-4-3-2-A low, so he takes both halves.
  Play("2C 4D 7H KS QC", "AH 3S KD KC", "QH QD 9S 9C", "AS 6C JD JH");
  EXPECT_EQ(table.Player(0).m_WinAmount, 300);
  EXPECT_EQ(Chips(0), 1200);
}

TEST_F(OmahaHiLo, WithoutAQualifyingLowTheHighTakesEverything) {
  // The board has only two cards of eight or lower, the 2 and the 3. A low needs three from the
  // board, so A-4-5 in player 0's hand makes none.
  Play("9C TD KH 2S 3C", "AH 4S 9D 5C", "KC KD 8S 8C", "QS QC 4D 6H");
  EXPECT_EQ(table.m_Game.m_ExtraShowdowns, 0);
  EXPECT_EQ(table.Player(1).m_WinAmount, 300);
  EXPECT_EQ(table.Player(0).m_WinAmount, 0);
}

TEST(Showdown, OnePlayerLeftTakesThePotWithoutAShowdown) {
  CPotTable table({1000, 1000}, 5);
  table.Put(0, 100);
  table.Put(1, 60);
  // The folded player's 60 chips stay in the pot, so the winner gets 160 and ends on 1000 - 100 +
  // 160. The hand counts as won but not as a showdown.
  table.Player(1).SetIsFolded(true);
  CPokerGame& game = table.m_Game;
  game.CheckForSidePots();
  game.AllocateWinnings();
  EXPECT_EQ(table.Player(0).m_WinAmount, 160);
  EXPECT_EQ(game.m_NumPlayersWinningMoney, 1);
  // The result is not a number of winners: the side-pot test that pays three players expects 1
  // too.
  EXPECT_EQ(game.DeductWinningsFromPot(), 1);
  EXPECT_EQ(table.Player(0).GetCash(), 1060);
  EXPECT_EQ(table.Player(0).m_HandStats.m_NumShowdowns, 0);
  EXPECT_EQ(table.Player(0).m_HandStats.m_NumShowdownsWon, 0);
  EXPECT_EQ(table.Player(0).m_HandStats.m_HandsWon, 1);
}

TEST(Showdown, NobodyInTheHandIsAwardedNothing) {
  CPotTable table({1000, 1000}, 5);
  table.Put(0, 100);
  table.Put(1, 100);
  table.Player(0).SetIsFolded(true);
  table.Player(1).SetIsFolded(true);
  table.m_Game.CheckForSidePots();
  table.m_Game.AllocateWinnings();
  EXPECT_EQ(table.m_Game.m_NumPlayersWinningMoney, 0);
  EXPECT_EQ(table.Player(0).m_WinAmount + table.Player(1).m_WinAmount, 0);
  EXPECT_EQ(table.m_Game.GetPot(0), 200);
}

TEST(JustOut, PlayersWhoLostTheirLastChipAreListedAndPlaced) {
  CPotTable table({0, 0, 700}, 5);
  CPokerGame& game = table.m_Game;
  // The remaining player's 700 chips are above this limit and give potential 2; the 300 he is set
  // to later are below it and give 1.
  game.m_MinCashForComeback = 400;
  game.m_CurrentAwardPlace = 3;
  // Both players have no chips left, so only the cash they started the hand with can separate
  // their places.
  table.Player(0).SetStartingHandCash(2000);
  table.Player(1).SetStartingHandCash(500);
  EXPECT_EQ(game.BuildJustOutPlayerList(), 2);
  EXPECT_EQ(game.m_NumJustOutPlayers, 2);
  EXPECT_EQ(game.m_pJustOutPlayer[0], &table.Player(0));
  EXPECT_EQ(table.Player(0).m_IsOut, OS_ABOUT_TO_GO_OUT);
  EXPECT_EQ(table.Player(0).m_ExitState, EXIT_LEAVE);
  // The one who started the hand with fewer chips is placed first, in the worse place.
  EXPECT_GT(table.Player(1).m_AwardPlace, table.Player(0).m_AwardPlace);
  EXPECT_EQ(table.Player(2).m_ComebackPotential, 2);
  table.Player(2).SetCash(300);
  game.BuildJustOutPlayerList();
  EXPECT_EQ(table.Player(2).m_ComebackPotential, 1);
  table.Player(2).SetCash(700);
  game.BuildJustOutPlayerList();
  EXPECT_EQ(table.Player(2).m_ComebackPotential, 1);  // 1 never turns into 2
}

}  // namespace
