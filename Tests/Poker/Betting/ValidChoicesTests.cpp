// The valid-choice mask, the raise cap and the amounts of a turn.
#include <gtest/gtest.h>

#include "Tests/Poker/Support/BettingTable.h"

namespace {

struct MaskCase {
  const char* name;
  ePokerGameType type;
  eBetLimitType limit;
  int bet;      // the round's bet to match
  int cash;     // the chips of the player up
  int raises;   // raises made this round
  // The bits are 0x01 fold or drop, 0x02 check or stay, 0x04 call, 0x08 bet or raise and 0x10 all
  // in. So 0x1D is fold, call, raise and all in: 1 + 4 + 8 + 16.
  int mask;
};

class ValidChoices : public ::testing::TestWithParam<MaskCase> {};

TEST_P(ValidChoices, MaskOfThePlayerUp) {
  const MaskCase& c = GetParam();
  CBettingTable table(c.type, c.limit, {0, 4}, 1000);
  CPokerGame& game = table.m_Game;
  // In round 0 the cap is exactly 3 raises; later rounds allow one more, which would change the
  // rows with 3 raises.
  game.m_BettingRound = 0;
  game.m_MaxRaisesPerRound = 3;
  game.m_NumRaisesThisRound = c.raises;
  game.m_Bet = c.bet;
  table.Seat(0).SetCash(c.cash);
  table.MakeUp(table.Seat(0));
  EXPECT_EQ(game.DetermineValidBettingChoices(), c.mask) << c.name;
}

// Owing 100 with 80 chips, a player cannot call in full and is offered all in instead, 0x11. Once
// the cap is reached, all in is withdrawn and the call comes back, 0x05. Guts games offer stay
// where others offer call, so 0x04 does not occur in their rows.
const MaskCase kMaskCases[] = {
    {"Limit, owing nothing: check, bet", PG_TEXAS_HOLD_EM, BETLIMIT_MIN_LIMIT, 0, 500, 0, 0x0A},
    {"No Limit, owing nothing: check, bet, all in", PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 0, 500, 0, 0x1A},
    {"No Limit, owes 100, has 80: fold, all in", PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 100, 80, 0, 0x11},
    {"the same with the cap reached: fold, call", PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 100, 80, 3, 0x05},
    {"Limit, owing: fold, call, raise", PG_TEXAS_HOLD_EM, BETLIMIT_MIN_LIMIT, 100, 500, 0, 0x0D},
    {"Limit, third raise made: fold, call", PG_TEXAS_HOLD_EM, BETLIMIT_MIN_LIMIT, 100, 500, 3, 0x05},
    {"No Limit, owing: fold, call, raise, all in", PG_OMAHA, BETLIMIT_NO_LIMIT, 100, 500, 0, 0x1D},
    {"Indian, owing nothing, keeps its fold", PG_INDIAN, BETLIMIT_MIN_LIMIT, 0, 500, 0, 0x0D},
    {"Guts, owing nothing: drop, stay, bet", PG_GUTS, BETLIMIT_ANTE_LIMIT, 0, 500, 0, 0x0B},
    {"Guts, raise cap reached: drop, stay", PG_GUTS, BETLIMIT_ANTE_LIMIT, 100, 500, 3, 0x03},
    {"Indian guts, owing nothing: drop, stay, bet", PG_INDIAN_GUTS, BETLIMIT_ANTE_LIMIT, 0, 500, 0, 0x0B},
};

// A new row in the table is a new test; its name appears only in the failure text.
INSTANTIATE_TEST_SUITE_P(Table, ValidChoices, ::testing::ValuesIn(kMaskCases));

TEST(ValidChoicesCases, NobodyUpMayOnlyFold) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 4}, 1000);
  table.m_Game.m_WhoIsUp = -1;
  EXPECT_EQ(table.m_Game.DetermineValidBettingChoices(), 0x01);
}

// Seat 0 could raise by 2000 after calling, but the one opponent has no chips left to answer with.
// Raise and all in disappear from the mask, leaving 0x01 + 0x04.
TEST(ValidChoicesCases, OnlyCallWhenNobodyLeftCouldAnswerARaise) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 4}, 1000);
  CPokerPlayer& shortStack = table.Seat(4);
  shortStack.PlaceBet(1000, false);  // all in for 1000
  table.m_Game.m_Bet = 1000;
  table.Seat(0).SetCash(3000);
  table.MakeUp(table.Seat(0));
  EXPECT_TRUE(table.m_Game.EverybodyAllInButBettingPlayer());
  EXPECT_EQ(table.m_Game.DetermineValidBettingChoices(), 0x05);
}

TEST(ValidChoicesCases, ARaiseCapCountsTheOpeningBetAfterRoundZero) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_MIN_LIMIT, {0, 4}, 1000);
  CPokerGame& game = table.m_Game;
  game.m_MaxRaisesPerRound = 3;
  game.m_BettingRound = 0;
  game.m_NumRaisesThisRound = 2;
  EXPECT_FALSE(game.ReachedMaxRaisesPerRound());
  game.m_NumRaisesThisRound = 3;
  EXPECT_TRUE(game.ReachedMaxRaisesPerRound());
  // After round 0 the opening bet is itself counted in m_NumRaisesThisRound, so the limit is
  // reached at 1 + 3 = 4 and not at 3.
  game.m_BettingRound = 1;
  EXPECT_FALSE(game.ReachedMaxRaisesPerRound());  // the opening bet and three raises
  game.m_NumRaisesThisRound = 4;
  EXPECT_TRUE(game.ReachedMaxRaisesPerRound());
}

TEST(ValidChoicesCases, JacksOrBetterOffersNoBetToAPlayerWhoCannotOpen) {
  CBettingTable table(PG_JACKSORBETTER_DRAW, BETLIMIT_MIN_LIMIT, {0, 4}, 1000);
  CPokerGame& game = table.m_Game;
  // Nobody has opened yet, which is when the requirement of a pair of jacks applies.
  game.m_OpeningBetPlayerIndex = -1;
  table.Deal(table.Seat(0), "2C 5D 7H 9S JC");  // below jacks
  table.Deal(table.Seat(4), "JD JS 4C 6C 8D");  // jacks: may open
  table.MakeUp(table.Seat(0));
  ASSERT_TRUE(table.Seat(0).PlayerCantOpen());
  // Only the bet bit matters here: a single jack is not a pair, so he may not open.
  EXPECT_EQ(game.DetermineValidBettingChoices() & 0x08, 0);
  table.MakeUp(table.Seat(4));
  EXPECT_FALSE(table.Seat(4).PlayerCantOpen());
  // A pair of jacks is just enough, which gives check and bet, 0x02 + 0x08.
  EXPECT_EQ(game.DetermineValidBettingChoices(), 0x0A);
}

// The cost is the bet less what he has put in this round, 300 - 100 = 200. Having put in 400 would
// give -100, which becomes 0, and a stack of 120 limits a cost of 300 to 120.
TEST(Amounts, WhatACallCostsNeverGoesBelowZeroOrAboveTheChips) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 4}, 1000);
  CPokerGame& game = table.m_Game;
  CPokerPlayer& p = table.Seat(0);
  game.m_Bet = 300;
  p.m_TotalBetThisRound = 100;
  EXPECT_EQ(game.PlayerToStayIn(&p), 200);
  p.m_TotalBetThisRound = 400;
  EXPECT_EQ(game.PlayerToStayIn(&p), 0);
  p.m_TotalBetThisRound = 0;
  p.SetCash(120);
  EXPECT_EQ(game.PlayerToStayIn(&p), 120);
  // With neither a player passed nor one up there is nothing to work out, and the result is 0.
  game.m_WhoIsUp = -1;
  EXPECT_EQ(game.PlayerToStayIn(nullptr), 0);
}

TEST(Amounts, PotOddsAreThePotOverTheCall) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 4}, 1000);
  table.m_Game.AddPot(300);
  table.m_Game.m_Bet = 100;
  table.MakeUp(table.Seat(0));
  EXPECT_FLOAT_EQ(table.m_Game.FigureBettingPlayerPotOdds(), 3.0f);
  // Nothing to call would mean a division by zero, so -1 marks that there are no odds.
  table.m_Game.m_Bet = 0;
  EXPECT_FLOAT_EQ(table.m_Game.FigureBettingPlayerPotOdds(), -1.0f);
}

struct LimitCase {
  eBetLimitType limit;
  int round;
  int pot;
  // Expected m_MaximumBet; in the MIN_LIMIT rows it is the minimum bet as well.
  int maximum;
  int raiseStep;
};

// A pot of 3 is raised to the floor of 5, while a pot of 250 is the maximum itself. The fixed
// limit of 40 doubles to 80 once the round reaches m_BettingRoundWhenLimitsRaise, here 2.
TEST(Amounts, LargestBetAndRaiseStepByStructure) {
  const LimitCase cases[] = {
      {BETLIMIT_NO_LIMIT, 0, 0, 2000, 40},     // the table's chips
      {BETLIMIT_POT_LIMIT, 0, 3, 5, 40},       // at least 5
      {BETLIMIT_POT_LIMIT, 1, 250, 250, 40},   // the pot
      {BETLIMIT_MIN_LIMIT, 1, 0, 40, 40},      // the small bet
      {BETLIMIT_MIN_LIMIT, 2, 0, 80, 80},      // doubled from the turn
      {BETLIMIT_ANTE_LIMIT, 0, 0, 2000, 40},
  };
  for (const LimitCase& c : cases) {
    CBettingTable table(PG_TEXAS_HOLD_EM, c.limit, {0, 4}, 1000);
    CPokerGame& game = table.m_Game;
    game.m_MinLimit = 40;
    game.m_BettingRoundWhenLimitsRaise = 2;
    game.m_BettingRound = c.round;
    game.AddPot(c.pot);
    game.SetMaximumBet();
    game.ResetCurrentRaise();
    EXPECT_EQ(game.m_MaximumBet, c.maximum) << c.limit << " round " << c.round;
    EXPECT_EQ(game.m_CurrentRaise, c.raiseStep) << c.limit << " round " << c.round;
    // At a fixed limit the smallest and the largest bet are the same, so the player has no choice
    // of size.
    if (c.limit == BETLIMIT_MIN_LIMIT) {
      EXPECT_EQ(game.m_MinimumBet, c.maximum);
    }
  }
}

// The sources are tried in order, each one used only when those before it are 0: the limit, the
// blind of 30, twice the ante, 2 * 7 = 14, and at last a fixed 10.
TEST(Amounts, RaiseStepFallsBackToBlindAnteAndTen) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 4}, 1000);
  CPokerGame& game = table.m_Game;
  game.m_MinLimit = 0;
  game.m_Blind = 30;
  game.ResetCurrentRaise();
  EXPECT_EQ(game.m_CurrentRaise, 30);
  game.m_Blind = 0;
  game.m_Ante = 7;
  game.ResetCurrentRaise();
  EXPECT_EQ(game.m_CurrentRaise, 14);
  game.m_Ante = 0;
  game.ResetCurrentRaise();
  EXPECT_EQ(game.m_CurrentRaise, 10);
}

}  // namespace
