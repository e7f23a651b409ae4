// Who acts first in each variant, who acts next and when a round ends.
#include <gtest/gtest.h>

#include "Tests/Poker/Support/BettingTable.h"

namespace {

// With two players the button is also the small blind. Seat 2 therefore acts first in round 0, and
// the big blind in seat 6 acts first in the later rounds.
TEST(FirstToAct, HeadsUpHoldemStartsWithTheButtonThenTheBigBlind) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {2, 6}, 1000);
  CPokerGame& game = table.m_Game;
  game.m_ButtonPlayerIndex = 2;
  game.m_SmallBlindPlayerIndex = 2;
  game.m_BigBlindPlayerIndex = 6;
  game.m_BettingRound = 0;
  game.DetermineFirstToBet();
  EXPECT_EQ(game.m_FirstToBetPlayerIndex, 2);
  // The turn and the displayed player move along with the first to act.
  EXPECT_EQ(game.m_WhoIsUp, 2);
  EXPECT_EQ(game.m_WhoIsDisplayed, 2);
  for (int round = 1; round <= 3; ++round) {
    game.m_BettingRound = round;
    game.DetermineFirstToBet();
    EXPECT_EQ(game.m_FirstToBetPlayerIndex, 6) << "round " << round;
  }
}

TEST(FirstToAct, WithoutABigBlindRoundZeroStartsLeftOfTheButton) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 3, 5}, 1000);
  table.m_Game.m_ButtonPlayerIndex = 3;
  // -1 stands for no big blind, so the search starts from the button in seat 3 and finds seat 5.
  table.m_Game.m_BigBlindPlayerIndex = -1;
  table.m_Game.m_BettingRound = 0;
  table.m_Game.DetermineFirstToBet();
  EXPECT_EQ(table.m_Game.m_FirstToBetPlayerIndex, 5);
}

// Only the third card of each hand is up. The threes in seats 1 and 3 are the lowest, and clubs
// rank below spades, so seat 3 pays the 10. The pair of deuces in seat 5 is hidden and does not
// count.
TEST(FirstToAct, StudLowestUpCardBringsInAndTheNextPlayerActs) {
  CBettingTable table(PG_SEVEN_CARD_STUD, BETLIMIT_MIN_LIMIT, {1, 3, 5}, 1000);
  table.Deal(table.Seat(1), "AH KD 3S");
  table.Deal(table.Seat(3), "2D 4D 3C");
  table.Deal(table.Seat(5), "2S 2C 9H");
  CPokerGame& game = table.m_Game;
  game.m_ForcedBet = 10;
  game.m_BettingRound = 0;
  game.DetermineFirstToBet();
  EXPECT_EQ(table.Seat(3).m_CashInCurrentHand, 10);
  EXPECT_EQ(table.Seat(3).m_LastDecision, PD_FORCEDBET);
  EXPECT_EQ(table.Seat(1).m_CashInCurrentHand, 0);
  EXPECT_EQ(game.GetPot(0), 10);
  // The forced bet already served as seat 3's action, so the first real decision belongs to seat
  // 5.
  EXPECT_EQ(game.m_FirstToBetPlayerIndex, 5);
}

// Razz turns the rule round: the kings in seats 0 and 4 are the highest up cards, and spades beat
// hearts, so seat 0 pays the 5 and seat 4 acts next.
TEST(FirstToAct, RazzHighestUpCardBringsInTiesToTheHighestSuit) {
  CBettingTable table(PG_RAZZ, BETLIMIT_MIN_LIMIT, {0, 4, 6}, 1000);
  table.Deal(table.Seat(0), "2H 3D KS");
  table.Deal(table.Seat(4), "4D 5D KH");
  table.Deal(table.Seat(6), "6S 7C 8H");
  table.m_Game.m_ForcedBet = 5;
  table.m_Game.m_BettingRound = 0;
  table.m_Game.DetermineFirstToBet();
  EXPECT_EQ(table.Seat(0).m_CashInCurrentHand, 5);
  EXPECT_EQ(table.m_Game.m_FirstToBetPlayerIndex, 4);
}

TEST(FirstToAct, StudLaterRoundsStartWithTheBestHandShowing) {
  CBettingTable table(PG_SEVEN_CARD_STUD, BETLIMIT_MIN_LIMIT, {1, 3, 5}, 1000);
  // Two hole cards mean that the comparison starts at the third card of each hand.
  table.m_Game.m_NumInitialHoleCards = 2;
  table.Deal(table.Seat(1), "AH KD 3S 3D");  // a pair of threes showing
  table.Deal(table.Seat(3), "2D 4D AC KC");  // ace high showing
  table.Deal(table.Seat(5), "2S 2C 9H 9C");  // a pair of nines showing
  table.m_Game.m_BettingRound = 1;
  table.m_Game.DetermineFirstToBet();
  EXPECT_EQ(table.m_Game.m_FirstToBetPlayerIndex, 5);
}

TEST(FirstToAct, JacksOrBetterAfterTheDrawStartsWithTheOpener) {
  CBettingTable table(PG_JACKSORBETTER_DRAW, BETLIMIT_MIN_LIMIT, {0, 2, 4, 5}, 1000);
  // Left of this button would be seat 2, so a result of 4 shows that the opener takes precedence.
  table.m_Game.m_ButtonPlayerIndex = 0;
  table.m_Game.m_OpeningBetPlayerIndex = 4;
  table.m_Game.m_BettingRound = 1;
  table.m_Game.DetermineFirstToBet();
  EXPECT_EQ(table.m_Game.m_FirstToBetPlayerIndex, 4);
  // A folded opener: the next player in the hand after him.
  table.Seat(4).SetIsFolded(true);
  table.m_Game.DetermineFirstToBet();
  EXPECT_EQ(table.m_Game.m_FirstToBetPlayerIndex, 5);
}

TEST(FirstToAct, AnAllInFirstPlayerPassesTheTurnOn) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 1, 2}, 1000);
  // Seat 1 sits left of the button and would start, but has no chips to act with.
  table.Seat(1).m_bAllIn = true;
  table.m_Game.m_ButtonPlayerIndex = 0;
  table.m_Game.m_BettingRound = 1;
  table.m_Game.DetermineFirstToBet();
  EXPECT_EQ(table.m_Game.m_FirstToBetPlayerIndex, 2);
}

TEST(Turns, TheRoundEndsWhenTheTurnReturnsToTheLastRaiser) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 3, 6}, 1000);
  CPokerGame& game = table.m_Game;
  table.Seat(3).m_bAllIn = true;
  // Run after marking seat 3 all in, so that the counts agree with the flag before the turn moves.
  game.FigureNumActivePlayersInCurrentHand();
  game.m_WhoIsUp = 0;
  game.m_LastRaisePlayerIndex = 0;
  game.m_Bet = 100;
  // Seat 6 has put in 50 of the 100 and still has to act.
  table.Seat(6).m_TotalBetThisRound = 50;
  CPokerPlayer* next = game.SetNextPlayerUp();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->m_PlayerIndex, 6);  // the all-in seat 3 is passed over
  EXPECT_EQ(game.m_LastPlayerUpIndex, 0);
  // From seat 6 the turn would come back to seat 0, whose raise everyone has now answered. A null
  // result is how the caller learns that the round is over.
  EXPECT_EQ(game.SetNextPlayerUp(), nullptr);  // back at the raiser
}

TEST(Turns, BettingPositionsCountDownFromTheFirstToAct) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 2, 4, 6, 8}, 1000);
  CPokerGame& game = table.m_Game;
  table.Seat(4).m_bAllIn = true;
  table.Seat(8).SetIsFolded(true);
  // The all-in seat 4 still counts as active because it can win the pot; the folded seat 8 does
  // not. That gives 4 active players, 3 of them able to bet.
  EXPECT_EQ(game.FigureNumActivePlayersInCurrentHand(), 4);
  EXPECT_EQ(game.m_NumPlayersAllIn, 1);
  EXPECT_EQ(game.mNumActiveNonAllInPlayers, 3);
  EXPECT_EQ(game.mNumActiveHumanPlayersInCurrentHand, 4);
  game.m_FirstToBetPlayerIndex = 1;  // empty: moves on to seat 2
  // From seat 2 the positions run 3, 2, 1 over seats 2, 6 and 0, so the last to act has 1. Seat 4
  // gets -1 as it has nothing left to decide.
  game.SetPlayerBettingPositions();
  EXPECT_EQ(game.m_FirstToBetPlayerIndex, 2);
  EXPECT_EQ(table.Seat(2).m_PlayerBettingPositionIndex, 3);
  EXPECT_EQ(table.Seat(4).m_PlayerBettingPositionIndex, -1);
  EXPECT_EQ(table.Seat(6).m_PlayerBettingPositionIndex, 2);
  EXPECT_EQ(table.Seat(0).m_PlayerBettingPositionIndex, 1);

  game.m_ButtonPlayerIndex = 0;
  game.m_BettingRound = 1;
  game.DetermineFirstToBet();
  // These positions count from the left of the button in steps of 0.25, and the all-in and folded
  // seats take a step too. The button comes fifth, 5 * 0.25 = 1.25, so the value can exceed 1.
  EXPECT_FLOAT_EQ(table.Seat(2).m_Position, 0.25f);
  EXPECT_FLOAT_EQ(table.Seat(4).m_Position, 0.5f);
  EXPECT_FLOAT_EQ(table.Seat(8).m_Position, 1.0f);  // folded, still in the game
  EXPECT_FLOAT_EQ(table.Seat(0).m_Position, 1.25f);
}

TEST(Turns, SearchesAreBoundedAndWrap) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {1, 7}, 1000);
  EXPECT_EQ(table.m_Game.PlayerToLeft(7)->m_PlayerIndex, 1);
  // -1 works as a start before seat 0, which lets a search cover the table from its first seat.
  EXPECT_EQ(table.m_Game.PlayerToLeft(-1)->m_PlayerIndex, 1);
  EXPECT_EQ(table.m_Game.PlayerToRight(1)->m_PlayerIndex, 7);
  table.Seat(1).SetIsFolded(true);
  table.Seat(7).SetIsFolded(true);
  // The two directions fail differently: a caller of PlayerToLeft must compare the result with the
  // starting seat, while a caller of PlayerToRight must be ready for null.
  EXPECT_EQ(table.m_Game.PlayerToLeft(7), &table.Seat(7));  // nobody: the starting seat
  EXPECT_EQ(table.m_Game.PlayerToRight(7), nullptr);        // nobody: seat 0, empty
}

}  // namespace
