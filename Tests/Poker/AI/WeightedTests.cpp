// The weighted cruncher: how many opponents it simulates, its 30 calls, its parameters,
// the stud deals and the human's real cards at a networked table.
#include <gtest/gtest.h>

#include <set>

#include "Game/Code/AI/PokerAICrunchWeighted.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Tests/Poker/AI/AITable.h"

namespace {

// The simulation state is reached through the class, not through one cruncher, so a test reads it
// right after its own CrunchNumbers calls, before another table's run can replace it.
const SWeightedSimulation& Sim() { return CAICrunchWeighted::GetSimulation(); }

// Seats the player under test first and deals the rest as opponents, on the flop round with
// nothing owed. The references p and cruncher are bound from table, so table must stay declared
// before them. A test changes the board, the caller count or the parameters after construction and
// before the first CrunchNumbers call.
class CWeightedTable {
 public:
  // The others hold the hands given, or else two cards each of kOthers.
  CWeightedTable(ePokerGameType type, std::vector<int> seats, const char* hand, std::vector<const char*> others = {})
      : table(type, seats, "Weighted_Analyst"), p(table.Seat(seats[0])), cruncher(*p.m_PokerAI.mp_AICrunchWeighted) {
    table.Deal(p, hand);
    for (size_t i = 1; i < seats.size(); ++i) {
      // The fallback works seat by seat: with seats {0, 2, 4} and no hands given, seat 2 gets "2C
      // 3D" and seat 4 gets "4C 5D". kOthers holds eight hands, so nine seats are the limit
      // without given hands, and a test's own cards and board must not repeat the ones used.
      table.Deal(table.Seat(seats[i]), i - 1 < others.size() ? others[i - 1] : kOthers[i - 1]);
    }
    table.m_Game.mNumActivePlayersInCurrentHand = static_cast<int>(seats.size());
    table.m_Game.mNumPlayersBetThisRound = 0;
    table.Up(p, 1, 0);
    // Without this request CrunchNumbers answers PD_NONE at once and simulates nothing.
    p.SetNeedEvaluation(true);
  }
  // Calls until the simulation is done; the number of calls.
  int Run() {
    // Starts at one because the call that ends the loop is not counted inside it: 29 thinking
    // calls and the finishing one give 30.
    int calls = 1;
    while (cruncher.CrunchNumbers(false) == PD_THINKING) {
      ++calls;
    }
    return calls;
  }
  static constexpr const char* kOthers[8] = {"2C 3D", "4C 5D", "6C 8D", "9C TD", "JC QD", "2H 4H", "5H 6H", "7H 9H"};
  CAITable table;
  CPokerPlayer& p;
  CAICrunchWeighted& cruncher;
};

TEST(PokerAIWeighted, WithNoCallersOneOpponentIsSimulatedAndEachCallerAddsOne) {
  // Four seats leave three opponents, so 0, 1, 2 and 5 callers give 1, 2, 3 and 3 simulated; the 5
  // shows the cap.
  for (int callers : {0, 1, 2, 5}) {
    CWeightedTable t(PG_TEXAS_HOLD_EM, {0, 2, 4, 6}, "AS AD");
    t.table.Board("7C 8S KH");
    t.table.m_Game.mNumPlayersBetThisRound = callers;
    t.Run();
    EXPECT_EQ(Sim().m_NumModels, 3);
    EXPECT_EQ(Sim().m_NumSimulated, callers + 1 < 3 ? callers + 1 : 3) << callers << " callers";
  }
}

TEST(PokerAIWeighted, ItThinksTwentyNineTimesAndIsDoneAtTheThirtiethCall) {
  CWeightedTable t(PG_TEXAS_HOLD_EM, {0, 3}, "AS KD");
  t.table.Board("7C 8S KH");
  for (int call = 1; call < 30; ++call) {
    ASSERT_EQ(t.cruncher.CrunchNumbers(false), PD_THINKING) << call;
    EXPECT_GT(t.p.GetCurrentHand()->m_EffectiveStrength, 0.0f) << "usable after every call";
    // The state stays 1 while deals are still to be played and returns to 0 with the last call.
    EXPECT_EQ(t.p.GetCurrentHand()->m_EvaluatorState, 1);
  }
  EXPECT_EQ(t.cruncher.CrunchNumbers(false), PD_NONE);
  EXPECT_FALSE(t.p.GetNeedEvaluation());
  EXPECT_EQ(t.p.GetCurrentHand()->m_EvaluatorState, 0);
  EXPECT_EQ(Sim().m_DealsLeft, 0);
  // The thirtieth call cleared the evaluation request, so a further call has no work and does not
  // start a new run.
  EXPECT_EQ(t.cruncher.CrunchNumbers(false), PD_NONE) << "nothing needed";
  const CHand* hand = t.p.GetCurrentHand();
  EXPECT_EQ(hand->m_Strength, hand->m_FullStrength);
  EXPECT_EQ(hand->m_ExtendedStrength, hand->m_EffectiveStrength);
}

TEST(PokerAIWeighted, AHandThatNeverLosesHasStrengthOne) {
  CWeightedTable t(PG_TEXAS_HOLD_EM, {0, 3, 5}, "AS KS");
  // The board completes the royal flush in spades, which no other hand can beat or tie. Every deal
  // is therefore a win, and the exact comparison with 1.0 holds whatever cards are drawn.
  t.table.Board("QS JS TS");
  t.Run();
  EXPECT_EQ(t.p.GetCurrentHand()->m_EffectiveStrength, 1.0f);
}

TEST(PokerAIWeighted, OnlyFloatItemsSetTheParameters) {
  CWeightedTable t(PG_TEXAS_HOLD_EM, {0, 3}, "AS KD");
  CTable* keys = CTable::s_pGlobalTable->AddUniqueTable();
  keys->AddInteger(CStringToID("WeightedMean"), 1);
  keys->AddFloat(CStringToID("WeightedDeviation"), 0.1f);
  // The mean falls back to 0.3 rather than keeping the character's 0.35 or taking the integer 1,
  // and the delta, which has no item here, becomes 0.
  t.cruncher.ProcessTableParameters(keys);
  EXPECT_FLOAT_EQ(t.cruncher.m_mean, 0.3f) << "an integer item is not read";
  EXPECT_FLOAT_EQ(t.cruncher.m_deviation, 0.1f);
  EXPECT_FLOAT_EQ(t.cruncher.m_delta, 0.0f);
  // The table was added under the global one, so it is removed there by name once its items have
  // been read.
  CTable::s_pGlobalTable->Delete(keys->GetName());
  EXPECT_FLOAT_EQ(CWeightedTable(PG_TEXAS_HOLD_EM, {0, 3}, "AS KD").cruncher.m_mean, 0.35f) << "the character's";
}

TEST(PokerAIWeighted, InStudEachSimulatedOpponentKeepsHisUpCardsAndGetsFourNewOnes) {
  CWeightedTable t(PG_SEVEN_CARD_STUD, {0, 2, 4}, "AS KD QH JC TS", {"2C 3D 4H 5S 6C", "7D 8H 9S TC JD"});
  // Two callers would ask for three opponents, but two are seated, so both are simulated.
  t.table.m_Game.mNumPlayersBetThisRound = 2;
  t.cruncher.CrunchNumbers(false);
  ASSERT_EQ(Sim().m_NumSimulated, 2);
  // A card's number is its rank, from 0 for a two to 12 for an ace, plus 0 for clubs, 13 for
  // diamonds, 26 for hearts or 39 for spades: AS is 12 + 39 = 51.
  const std::set<int> mine = {12 + 39, 11 + 13, 10 + 26, 9, 8 + 39};
  // The first two cards of each opponent's hand are his down cards and are left out here.
  const int ups[2][3] = {{2 + 26, 3 + 39, 4}, {7 + 39, 8, 9 + 13}};  // 4H 5S 6C; 9S TC JD
  std::set<int> dealt;
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(Sim().m_StudKnown[k], 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Sim().m_StudHands[k][i], ups[k][i]) << "opponent " << k;
    }
    // Slots 0 to 2 hold the up cards, so the four new cards that fill the hand to seven are in
    // slots 3 to 6.
    for (int i = 3; i < 7; ++i) {
      const int card = Sim().m_StudHands[k][i];
      // The set spans both opponents, so a card dealt to one and then to the other fails as well.
      EXPECT_TRUE(dealt.insert(card).second) << "dealt once";
      EXPECT_EQ(mine.count(card), 0u);
      for (const int* up : ups) {
        EXPECT_NE(card, up[0]);
        EXPECT_NE(card, up[1]);
        EXPECT_NE(card, up[2]);
      }
    }
  }
}

TEST(PokerAIWeighted, AFullStudTableSimulatesOnlyTheOpponentsTheDeckCanServe) {
  // Seventh street: 7 + 7 x 6 cards dealt, 35 known; seven opponents would need 21 new cards of 17.
  CWeightedTable t(PG_SEVEN_CARD_STUD, {0, 1, 2, 3, 4, 5, 6, 7}, "AS KS QS JS TS 9S 8S",
                   {"2C 2D 2H 3C 3D 3H", "4C 4D 4H 5C 5D 5H", "6C 6D 6H 7C 7D 7H", "8C 8D 8H 9C 9D 9H",
                    "TC TD TH JC JD JH", "QC QD QH KC KD KH", "AC AD AH 2S 3S 4S"});
  // Six callers ask for seven opponents. Each shows four cards and needs three new ones, so five
  // take 15 of the 17 unseen cards and a sixth would lack one.
  t.table.m_Game.mNumPlayersBetThisRound = 6;
  EXPECT_EQ(t.Run(), 30);
  EXPECT_EQ(Sim().m_NumSimulated, 5);
  EXPECT_EQ(Sim().m_StudKnown[0], 4);
}

// The estimate of a heads-up flop against a human with delta, seeded alike.
float Estimate(float delta, ePokerSessionNetMode mode, int seed) {
  CWeightedTable t(PG_TEXAS_HOLD_EM, {0, 3}, "TS 9S");
  t.table.Board("QH JD 4C");
  CPokerPlayer& human = t.table.Seat(3);
  human.SetAI(false);
  t.cruncher.m_delta = delta;
  t.table.m_Game.m_netMode = mode;
  // Seeded last before the run, so that two calls with the same seed simulate the same deals and
  // can differ only through delta or the mode.
  CardRandom.SetSeed(seed);
  t.Run();
  t.table.m_Game.m_netMode = SESSION_LOCAL;
  return t.p.GetCurrentHand()->m_EffectiveStrength;
}

TEST(PokerAIWeighted, AtANetworkedTableTheHumansRealCardsPlayNoPart) {
  int seed = 1;
  // With some seeds delta may leave the local estimate unchanged, and the comparisons below would
  // then prove nothing. The search takes the first seed where 5.0 and 0.0 give different figures.
  while (seed < 40 && Estimate(5.0f, SESSION_LOCAL, seed) == Estimate(0.0f, SESSION_LOCAL, seed)) {
    ++seed;
  }
  ASSERT_LT(seed, 40) << "a local table weighs the deals with the human's real cards";
  EXPECT_EQ(Estimate(5.0f, SESSION_HOST, seed), Estimate(0.0f, SESSION_HOST, seed));
  // A host's estimate with delta also equals the local one without it, so the mode itself does not
  // shift the figure.
  EXPECT_EQ(Estimate(5.0f, SESSION_HOST, seed), Estimate(0.0f, SESSION_LOCAL, seed));
}

}  // namespace
