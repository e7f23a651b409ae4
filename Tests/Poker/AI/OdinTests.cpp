// The Odin personality: the first round's rate of return from the hole-strength tables,
// its raise, bluff and fold bands, and the later rounds' bands, pot odds and heads-up
// all-in play.
#include <gtest/gtest.h>

#include "Game/Code/AI/HoleStrengthTables.h"
#include "Game/Code/AI/PokerAIOdin.h"
#include "Tests/Poker/AI/AITable.h"

namespace {

// Puts a player run by the Odin components into a chosen spot and checks the decisions, singly or
// as shares of thousands of draws. COdinTable seats the players, deals the hand, gives both
// components their default parameters and sets the round's counters to zero. A test then changes
// the counters and the pot odds before it asks for a decision. COdinPostFlop adds the later rounds
// and writes the hand's strength directly. Expected first-round strengths come from the same
// tables the component reads, through Block.
class COdinTable {
 public:
  COdinTable(ePokerGameType type, std::vector<int> seats, const char* hand)
      : table(type, seats), p(table.Seat(seats[0])), ai(p.m_PokerAI) {
    table.Deal(p, hand);
    p.InitCash(10000);
    // Every key missing: the Part's defaults.
    CTable* empty = CTable::s_pGlobalTable->AddUniqueTable();
    ai.mp_AIPreFlopOdin->ProcessTableParameters(empty);
    ai.mp_AIPostFlopOdin->ProcessTableParameters(empty);
    CTable::s_pGlobalTable->Delete(empty->GetName());
    ai.mp_AIPreFlopOdin->InitAIComponent(&p, &ai);
    ai.mp_AIPostFlopOdin->InitAIComponent(&p, &ai);
    game().m_NumPlayersActiveInGame = static_cast<int>(seats.size());
    game().mNumActivePlayersInCurrentHand = static_cast<int>(seats.size());
    game().mNumPlayersBetThisRound = 0;
    game().m_NumRaisesThisRound = 0;
  }
  CPokerGame& game() { return table.m_Game; }
  // The share of n first-round decisions that end as d.
  double PreFlopShare(ePlayerDecision d, int n) {
    int hits = 0;
    for (int i = 0; i < n; ++i) {
      // The player stores its last decision, so it is cleared before the next one is asked for.
      p.ClearWhatWouldAIDo();
      hits += ai.mp_AIPreFlopOdin->AIProcessPreFlopBettingRound() == d ? 1 : 0;
    }
    return static_cast<double>(hits) / n;
  }
  float Strength() {
    // HoleStrength also writes rrfold. Only the test of the hint flag looks at it; here it is
    // dropped.
    float rrfold = 0.0f;
    return ai.mp_AIPreFlopOdin->HoleStrength(rrfold);
  }
  // Members are initialised in this order, and it matters: p refers to a seat inside table, and ai
  // to a member of p.
  CAITable table;
  CPokerPlayer& p;
  CPokerAI& ai;
};

// The table's entry of two cards given by their codes ("AS KD").
float Block(eHoleStrengthTable table, int block, const char* cards) {
  CTestCards deck;
  // A card code is two characters and a space, so the second one starts at the fourth character.
  return gHoleStrengthBlock(table, block)[gHoleStrengthIndex(deck.Card(cards)->m_Index, deck.Card(cards + 3)->m_Index)];
}

TEST(PokerAIOdinPreFlop, AcesWithNoCallersRaiseNineTimesInTen) {
  COdinTable t(PG_TEXAS_HOLD_EM, {0, 3, 6}, "AS AD");
  t.table.Up(t.p, 0, 10);
  t.p.m_ImmediatePotOdds = 0.25f;
  const float hs = t.Strength();
  EXPECT_FLOAT_EQ(hs, Block(HST_AGAINST_BLINDS_XN, 0, "AS AD"));
  // The rate of return is the strength over the pot odds, here 0.733 / 0.25 = 2.93.
  EXPECT_NEAR(hs / 0.25f, 2.93f, 0.01f);
  EXPECT_NEAR(t.PreFlopShare(PD_RAISE, 10000), 0.90, 0.01);
}

TEST(PokerAIOdinPreFlop, BetweenTheFoldLineAndOneItBluffsAloneAndFoldsAgainstTwoCallers) {
  struct SCase {
    int callers;
    double raises;  // the share of raises
  };
  for (const SCase c : {SCase{0, 0.8}, SCase{2, 0.0}}) {
    COdinTable t(PG_TEXAS_HOLD_EM, {0, 2, 4, 6}, "9S 8D");
    t.table.Up(t.p, 0, 10);
    t.game().mNumPlayersBetThisRound = c.callers;
    // Dividing by 0.95 fixes the rate of return whatever the table holds: a strength of 0.387 gets
    // pot odds of about 0.407. The strength is asked for after the callers are set, because the
    // round's counters take part in choosing the table.
    t.p.m_ImmediatePotOdds = t.Strength() / 0.95f;  // a rate of return of 0.95
    int raises = 0;
    int folds = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
      t.p.ClearWhatWouldAIDo();
      const ePlayerDecision d = t.ai.mp_AIPreFlopOdin->AIProcessPreFlopBettingRound();
      raises += d == PD_RAISE ? 1 : 0;
      folds += d == PD_FOLD ? 1 : 0;
      if (d == PD_RAISE) {
        EXPECT_EQ(t.p.m_PlayerCurrentRaise, 100) << "a bluff raises the pot (RT_BIG)";
      }
    }
    EXPECT_EQ(raises + folds, n) << "nothing but bluffs and folds";
    EXPECT_NEAR(static_cast<double>(raises) / n, c.raises, 0.03) << c.callers << " callers";
  }
}

TEST(PokerAIOdinPreFlop, LimitAndOmahaScaleTheStrength) {
  COdinTable holdem(PG_TEXAS_HOLD_EM, {0, 3, 6}, "KS KD");
  const float kings = Block(HST_AGAINST_BLINDS_XN, 0, "KS KD");
  EXPECT_FLOAT_EQ(holdem.Strength(), kings);
  // The limit type changes on a table already in use, so the strength has to be worked out anew on
  // each call. Kings at about 0.689 drop to about 0.448.
  holdem.game().m_LimitType = BETLIMIT_MIN_LIMIT;
  EXPECT_FLOAT_EQ(holdem.Strength(), kings * 0.65f);

  COdinTable omaha(PG_OMAHA, {0, 3, 6}, "AS KS 7D 2C");
  const char* const pairs[] = {"AS KS", "AS 7D", "AS 2C", "KS 7D", "KS 2C", "7D 2C"};
  float sum = 0.0f;
  for (const char* pair : pairs) {
    sum += Block(HST_AGAINST_BLINDS_XN, 0, pair);
  }
  // Four hole cards make six pairs; their mean strength is raised by a tenth.
  EXPECT_NEAR(omaha.Strength(), sum * 1.1f / 6.0f, 1e-6f);
}

TEST(PokerAIOdinPreFlop, AHintOutsideTheFirstRoundProperPlaysWithOptimismPointNine) {
  COdinTable t(PG_TEXAS_HOLD_EM, {0, 3, 6}, "QS JS");
  // One raise and one caller move the lookup from the blinds table to the tight one.
  t.game().m_NumRaisesThisRound = 1;
  t.game().mNumPlayersBetThisRound = 1;
  float rrfold = 0.0f;
  EXPECT_FLOAT_EQ(t.ai.mp_AIPreFlopOdin->HoleStrength(rrfold), Block(HST_2P_TIGHT, 0, "QS JS"));
  EXPECT_FLOAT_EQ(rrfold, 0.9f);
  gAIHackHintFlag = 1;
  const float hinted = t.ai.mp_AIPreFlopOdin->HoleStrength(rrfold);
  // The flag is global, so it goes back to 0 before the checks and does not reach later tests.
  gAIHackHintFlag = 0;
  EXPECT_FLOAT_EQ(hinted, 0.9f * Block(HST_2P_TIGHT, 0, "QS JS"));
  EXPECT_FLOAT_EQ(rrfold, 1.0f);
}

TEST(PokerAIOdinPreFlop, TheRandomKeyRedrawsOptimismAndAggression) {
  COdinTable t(PG_TEXAS_HOLD_EM, {0, 3}, "AS AD");
  CAITable::SetProfile(t.p, "Odin_Wildcard");
  const CAIPreFlopOdin* pre = t.ai.mp_AIPreFlopOdin;
  const CAIPostFlopOdin* post = t.ai.mp_AIPostFlopOdin;
  for (float optimism : {pre->m_Optimism, post->m_Optimism}) {
    EXPECT_GE(optimism, 0.9f);
    EXPECT_LT(optimism, 1.5f);
  }
  for (float aggression : {pre->m_Aggression, post->m_Aggression}) {
    EXPECT_GE(aggression, 0.0f);
    EXPECT_LT(aggression, 0.8f);
  }
  // Copied before the second set-up, which writes a new value into the same component.
  const float first = pre->m_Optimism;
  CAITable::SetProfile(t.p, "Odin_Wildcard");
  EXPECT_NE(pre->m_Optimism, first) << "each set-up draws again";
}

class COdinPostFlop : public COdinTable {
 public:
  // The base class has already given the player 10000 chips; cash replaces them.
  COdinPostFlop(int players, int cash) : COdinTable(PG_TEXAS_HOLD_EM, Seats(players), "AS KD") { p.InitCash(cash); }
  static std::vector<int> Seats(int players) {
    std::vector<int> seats;
    for (int i = 0; i < players; ++i) {
      seats.push_back(i);
    }
    return seats;
  }
  // Puts the player in round 1 owing the given sum. The same strength goes into all three figures,
  // so the outcome does not depend on which one the component reads, and no board has to be dealt
  // or evaluated.
  ePlayerDecision Decide(float hs, int owe, float potOdds) {
    table.Up(p, 1, owe);
    p.ClearWhatWouldAIDo();
    p.m_ImmediatePotOdds = potOdds;
    CHand* hand = p.GetCurrentHand();
    hand->m_EffectiveStrength = hand->m_ExtendedStrength = hand->m_FullStrength = hs;
    return ai.mp_AIPostFlopOdin->AIProcessGenericRound(1);
  }
};

TEST(PokerAIOdinPostFlop, AtHalfStrengthTheCallBandIsDrawnHalfTheTime) {
  COdinPostFlop t(3, 1000);
  int calls = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    // 300 owed: too much to turn a fold into a call, not enough for the stack protection.
    const ePlayerDecision d = t.Decide(0.5f, 300, 0.3f);
    ASSERT_TRUE(d == PD_CALL || d == PD_FOLD) << d;
    calls += d == PD_CALL ? 1 : 0;
  }
  // The share over 4000 draws has a standard deviation of about 0.008, so the margin is nearly
  // four of them.
  EXPECT_NEAR(static_cast<double>(calls) / n, 0.5, 0.03);
}

TEST(PokerAIOdinPostFlop, PotOddsAboveTheStrengthFoldAndAStrongHandReRaises) {
  COdinPostFlop t(3, 1000);
  EXPECT_EQ(t.Decide(0.95f, 100, 0.2f), PD_RAISE);
  // Pot odds of 0.75 ask for more than the strength of 0.7, so the hand folds although it is well
  // above half.
  EXPECT_EQ(t.Decide(0.7f, 300, 0.75f), PD_FOLD);
}

TEST(PokerAIOdinPostFlop, HeadsUpWithAllInPostItMovesInExactlyAboveThreeQuarters) {
  // The strengths 0.74 and 0.76 close in on the limit from both sides. Below it the answer is a
  // fold even with nothing owed; above it the raise is the full 300 chips.
  for (float hs : {0.5f, 0.74f, 0.76f, 0.95f}) {
    COdinPostFlop t(2, 300);
    t.ai.mp_AIPostFlopOdin->m_AllInPost = 1;
    ASSERT_EQ(t.game().GetPot(0), 100);
    const ePlayerDecision d = t.Decide(hs, 0, 0.0f);
    if (hs > 0.75f) {
      EXPECT_EQ(d, PD_RAISE) << hs;
      EXPECT_EQ(t.p.m_PlayerCurrentRaise, 300) << "the whole stack";
    } else {
      EXPECT_EQ(d, PD_FOLD) << hs;
    }
  }
}

}  // namespace
