// Hand strength and potential: batches of opposing holes over several calls, the
// potentials on the flop and the river, restarts.
#include <gtest/gtest.h>

#include "Game/Code/AI/Hand.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Tests/Poker/PokerTestCards.h"

namespace {

// Drives DetermineHandStrength through its repeated calls and checks what it leaves in the hand. A
// negative return means the work is unfinished; the finished strength comes back as zero or more.
// Run deals hole cards and board, then calls until that happens, while other tests step the calls
// themselves to look at the state and the hole index in between. A finished or discarded hand goes
// back to state 0.
class HandStrength : public ::testing::Test {
 protected:
  // Runs the computation to its end; returns the calls it took.
  int Run(const char* hand, const char* board) {
    m_Cards.Deal(m_Hand, hand);
    m_Cards.List(board, m_Board);
    // The table knows the board cards.
    m_Cards.List(board, m_Known);
    int calls = 0;
    // Starting below zero gets the first call made. The limit of 10000 ends a computation that
    // never finishes, and m_HS then stays negative.
    float hs = -1.0f;
    while (hs < 0.0f && calls < 10000) {
      hs = m_Hand.DetermineHandStrength(m_Board, m_Known);
      ++calls;
    }
    m_HS = hs;
    return calls;
  }

  CTestCards m_Cards;
  CHand m_Hand;
  CCard* m_Board[8] = {};
  CCard* m_Known[8] = {};
  float m_HS = -1.0f;
};

// The 50 cards not held make 50 * 49 / 2 = 1225 holes. The first call only sets up and leaves the
// index at 0, four more calls work through 400, 400, 400 and the last 25, and the sixth returns
// the strength.
TEST_F(HandStrength, BeforeTheFlopTheHolesGoFourHundredAtATime) {
  m_Cards.Deal(m_Hand, "AS KS");
  const int starts[] = {0, 400, 800, 1200, 1225};
  for (int call = 0; call < 5; ++call) {
    EXPECT_LT(m_Hand.DetermineHandStrength(m_Board, m_Known), 0.0f) << "call " << call + 1;
    EXPECT_EQ(m_Hand.m_PosHolesStartIndex, starts[call]) << "call " << call + 1;
    EXPECT_EQ(m_Hand.m_NumPosHoles, 1225);
  }
  const float hs = m_Hand.DetermineHandStrength(m_Board, m_Known);
  EXPECT_GT(hs, 0.9f) << "ace-king high beats most two-card holes";
  EXPECT_LT(hs, 1.0f);
  EXPECT_FLOAT_EQ(m_Hand.m_Strength, hs);
  EXPECT_FLOAT_EQ(m_Hand.m_EffectiveStrength, hs);
  EXPECT_FLOAT_EQ(m_Hand.m_ExtendedStrength, hs);
  EXPECT_FLOAT_EQ(m_Hand.m_FullStrength, hs);
  EXPECT_EQ(m_Hand.m_EvaluatorState, 3);
}

TEST_F(HandStrength, OnTheRiverThePotentialsAreNothing) {
  // Ten holes a call: 990 holes take 99 calls, with the setup and the sum 101.
  EXPECT_EQ(Run("AH QC", "QH JH 2C 3D 9S"), 101);
  // Off the diagonal are the holes whose standing against the hand changes with later cards. With
  // five cards on the board no card is to come, so these counters stay at zero.
  for (int present = 0; present < 3; ++present) {
    for (int future = 0; future < 3; ++future) {
      if (present != future) {
        EXPECT_EQ(CHand::GetStrengthCounter(present, future), 0) << present << " " << future;
      }
    }
  }
  EXPECT_GT(m_HS, 0.5f);
  EXPECT_LT(m_HS, 1.0f);
  EXPECT_FLOAT_EQ(m_Hand.m_EffectiveStrength, m_HS);
  EXPECT_FLOAT_EQ(m_Hand.m_ExtendedStrength, m_HS);
  EXPECT_EQ(m_Hand.m_Type, HT_PAIR) << "the hand is scored with the board";
}

TEST_F(HandStrength, TheNutsBeatEveryHoleNowAndLater) {
  Run("AH KH", "QH JH TH");
  EXPECT_FLOAT_EQ(m_HS, 1.0f);
  EXPECT_FLOAT_EQ(m_Hand.m_EffectiveStrength, 1.0f);
  EXPECT_FLOAT_EQ(m_Hand.m_ExtendedStrength, 1.0f) << "nothing can overtake a royal flush";
  EXPECT_FLOAT_EQ(m_Hand.m_FullStrength, 1.0f);
}

TEST_F(HandStrength, ADrawOnTheFlopHasPositivePotential) {
  CardRandom.SetSeed(642258283);
  Run("2H 3H", "AH KH 7C");
  EXPECT_LT(m_HS, 0.2f);
  // Nine hearts are left among 47 unseen cards, so the flush arrives by the river about 35 times
  // in 100.
  EXPECT_GT(m_Hand.m_EffectiveStrength, m_HS + 0.1f) << "a flush draw improves often";
  EXPECT_GT(m_Hand.m_Combinations, 1000 * 40);
  EXPECT_GT(m_Hand.m_FullStrength, m_HS);

  // A made hand that may be caught falls back with the extended figure.
  CHand made;
  m_Cards.Deal(made, "AS AD");
  CCard* board[4] = {};
  m_Cards.List("AC 8H 9H", board);
  float hs = -1.0f;
  for (int i = 0; i < 200 && hs < 0.0f; ++i) {
    hs = made.DetermineHandStrength(board, board);
  }
  EXPECT_GT(hs, 0.95f);
  EXPECT_LT(made.m_ExtendedStrength, made.m_EffectiveStrength);
}

TEST_F(HandStrength, ACallWhenDoneAndADiscardStartOver) {
  Run("AS KS", "");
  EXPECT_EQ(m_Hand.m_EvaluatorState, 3);
  EXPECT_LT(m_Hand.DetermineHandStrength(m_Board, m_Known), 0.0f);
  EXPECT_EQ(m_Hand.m_EvaluatorState, 0);
  // From state 0 two calls leave the work half done, so the discard has a state and an index to
  // reset.
  m_Hand.DetermineHandStrength(m_Board, m_Known);
  m_Hand.DetermineHandStrength(m_Board, m_Known);
  EXPECT_EQ(m_Hand.m_EvaluatorState, 1);
  m_Hand.Discard();
  EXPECT_EQ(m_Hand.m_EvaluatorState, 0);
  EXPECT_EQ(m_Hand.m_PosHolesStartIndex, 0);
}

TEST_F(HandStrength, KnownCardsAreNoOpponentsHoles) {
  m_Cards.Deal(m_Hand, "AS KS");
  m_Cards.List("2C 3C 4C", m_Known);
  // Five known cards leave 47, which make 1081 holes.
  EXPECT_EQ(m_Hand.MakePossibleHoles(m_Known), 47 * 46 / 2);
}

}  // namespace
