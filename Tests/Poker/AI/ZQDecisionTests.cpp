// The ZQ personality's decisions: the position band of the first round, the strategy
// moves of the later rounds, the pot-odds fold and the strength figure played.
#include <gtest/gtest.h>

#include "Game/Code/AI/PokerRandom.h"
#include "Tests/Poker/AI/AITable.h"

namespace {

// The position adds up to 150 points to the score of the cards: 583 + 1.0 x 150 = 733 raises,
// while 583 + 0.1 x 150 = 598 calls the 10 owed.
TEST(ZQPreFlop, TheLastPositionLiftsAGroupFourHandIntoTheRaiseBand) {
  for (float position : {1.0f, 0.1f}) {
    CAITable table(PG_TEXAS_HOLD_EM, {0, 3});
    CPokerPlayer& p = table.Seat(0);
    table.Deal(p, "TS 9S");
    table.Up(p, 0, 10);
    p.SetPosition(position);
    const ePlayerDecision d = p.m_PokerAI.AIDecisionProcess(0);
    // The stored score is that of the cards alone; the lift for position is not written back into
    // it.
    EXPECT_EQ(p.m_PokerAI.mp_AIScorer->m_InitialCardsScore, 583);
    if (position == 1.0f) {
      EXPECT_EQ(d, PD_RAISE) << "583 + 150 reaches the medium raise";
      EXPECT_EQ(p.m_PlayerCurrentRaise, 50);
    } else {
      EXPECT_EQ(d, PD_CALL) << "583 + 15 only calls what it owes";
    }
    EXPECT_EQ(p.m_PokerAI.m_InitStrategy, STRAT_NORMAL);
  }
}

// The plan for later rounds is set even when the decision is a fold.
TEST(ZQPreFlop, AWeakHandFoldsAndBluffsLaterRounds) {
  CAITable table(PG_TEXAS_HOLD_EM, {0, 3});
  CPokerPlayer& p = table.Seat(0);
  table.Deal(p, "7C 2D");
  table.Up(p, 0, 10);
  EXPECT_EQ(p.m_PokerAI.AIDecisionProcess(0), PD_FOLD);
  EXPECT_EQ(p.m_PokerAI.m_CurStrategy, STRAT_BLUFF);
}

// Drives the later rounds with a chosen strength instead of a computed one. The references p and
// ai are bound from table, so table must stay declared before them.
class ZQPostFlop : public ::testing::Test {
 protected:
  ZQPostFlop() : table(PG_TEXAS_HOLD_EM, {0, 3}), p(table.Seat(0)), ai(p.m_PokerAI) {
    table.Deal(p, "AS KD");
    p.InitCash(10000);
  }
  ePlayerDecision Decide(int round, float ehs, int owe) {
    table.Up(p, round, owe);
    // Tests call Decide more than once on one fixture, so the record of the previous decision is
    // cleared first.
    p.ClearWhatWouldAIDo();
    CHand* hand = p.GetCurrentHand();
    // All three figures get the same value, so the result does not depend on which one m_EHSType
    // selects.
    hand->m_EffectiveStrength = hand->m_ExtendedStrength = hand->m_FullStrength = ehs;
    return ai.mp_AIPostFlop->AIProcessGenericRound(round);
  }
  CAITable table;
  CPokerPlayer& p;
  CPokerAI& ai;
};

TEST_F(ZQPostFlop, AFourFlushTurnsANormalPlanIntoASemiBluffThatTheRiverEnds) {
  // Set by hand, since AS KD with no board holds no such draw.
  ai.m_MaxCardsSameSuit = 4;
  Decide(1, 0.4f, 0);
  EXPECT_EQ(ai.m_CurStrategy, STRAT_SEMI_BLUFF);
  // The plan carries over from the first call: the semi-bluff made in round 1 is what round 3
  // turns into a bluff.
  Decide(3, 0.48f, 0);
  EXPECT_EQ(ai.m_CurStrategy, STRAT_BLUFF) << "the last round has no draw left";
}

TEST_F(ZQPostFlop, AStrongHandSlowPlaysAndAWeakOneBluffs) {
  Decide(1, 0.95f, 0);
  EXPECT_EQ(ai.m_CurStrategy, STRAT_SLOW_PLAY);
  // The plan is chosen anew from the strength, so the slow play of the call before does not stick.
  Decide(1, 0.6f, 0);
  EXPECT_EQ(ai.m_CurStrategy, STRAT_NORMAL);
  p.m_AttrTightnessPercent.mCurrent = 101;  // no draw exceeds it
  Decide(1, 0.1f, 10);
  EXPECT_EQ(ai.m_CurStrategy, STRAT_BLUFF);
}

TEST_F(ZQPostFlop, PotOddsAboveTheStrengthTurnARaiseIntoAFold) {
  EXPECT_EQ(Decide(1, 0.7f, 100), PD_RAISE) << "0.7 beats the medium-raise line";
  // Nothing else changes between the two decisions: with the same 0.7 and the same 100 owed, odds
  // of 0.75 exceed the strength and the raise becomes a fold.
  p.m_ImmediatePotOdds = 0.75f;
  EXPECT_EQ(Decide(1, 0.7f, 100), PD_FOLD);
  EXPECT_EQ(p.m_WhatWouldAIDo, PD_FOLD);
}

TEST_F(ZQPostFlop, TheFullStrengthFigureIsPlayedWhenChosen) {
  // Type 2 selects m_FullStrength. Decide would write one value to all three figures, so this test
  // sets them itself: the 0.95 that leads to a slow play stands in the full figure and 0.1 in the
  // other two.
  ai.mp_AIPostFlopZQ->m_EHSType = 2;
  table.Up(p, 1, 0);
  CHand* hand = p.GetCurrentHand();
  hand->m_EffectiveStrength = 0.1f;
  hand->m_ExtendedStrength = 0.1f;
  hand->m_FullStrength = 0.95f;
  ai.mp_AIPostFlop->AIProcessGenericRound(1);
  EXPECT_EQ(ai.m_CurStrategy, STRAT_SLOW_PLAY);
}

}  // namespace
