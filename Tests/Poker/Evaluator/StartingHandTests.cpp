/*
 * Checks the ranking of two-card starting hands and the table of what their flops make. The cards
 * give a rank from 1 to 169, that rank less one gives a chance row, and the row and a hand type
 * give a number of flops. The last test deals those flops with CCardBits, so it ties the ranking
 * list, the rows and the evaluator together.
 */
#include <gtest/gtest.h>

#include <set>

#include "../PokerTestCards.h"
#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/HandTypes.h"
#include "Game/Code/AI/StartingHands.h"

namespace {

int HoleRank(CTestCards& cards, const char* codes, bool low = false) {
  CHand hand;
  hand.m_bLowBallHand = low;
  cards.Deal(hand, codes);
  int numRanks = -1;
  const int rank = hand.ScoreMyHoleCards(numRanks);
  // A lone card is ranked among the 13 faces, more cards among the 169 starting hands, where a
  // third card leaves AS KS at rank 4.
  EXPECT_EQ(numRanks, hand.m_CardCount == 1 ? 13 : 169) << codes;
  return rank;
}

TEST(StartingHands, RanksOfHoleCards) {
  CTestCards cards;
  struct Case {
    const char* codes;
    int rank;
  };
  const Case cases[] = {{"AS AH", 1}, {"AS KS", 4}, {"KS AS", 4}, {"AS KD", 11}, {"7C 2D", 169},
                        {"JH TH", 14}, {"2S 2D", 70}, {"AS KS 2C", 4}, {"AS", 1}, {"2D", 13}};
  for (const Case& c : cases) {
    EXPECT_EQ(HoleRank(cards, c.codes), c.rank) << c.codes;
  }
  // A low ace sorts last but still ranks as an ace.
  EXPECT_EQ(HoleRank(cards, "AS KD", true), 11);
  CHand empty;
  int numRanks = -1;
  EXPECT_EQ(empty.ScoreMyHoleCards(numRanks), 0);
  EXPECT_EQ(numRanks, -1);
}

TEST(StartingHands, ListHoldsEveryStartingHandOnce) {
  std::set<int> seen;
  for (int i = 0; i < gNum2CardHandRankings - 1; ++i) {
    const CHandRanking& entry = gs_All2CardHandRankings[i];
    ASSERT_GE(entry.m_CardFaces[0], entry.m_CardFaces[1]);
    EXPECT_FALSE(entry.m_CardFaces[0] == entry.m_CardFaces[1] && entry.m_Suited);
    // Each hand gets its own number, as twice the low face plus the suited bit stays below 100:
    // ace-king suited is 1400 + 26 + 1 = 1427.
    seen.insert(entry.m_CardFaces[0] * 100 + entry.m_CardFaces[1] * 2 + (entry.m_Suited ? 1 : 0));
  }
  EXPECT_EQ(seen.size(), 169u);
  const CHandRanking& terminator = gs_All2CardHandRankings[gNum2CardHandRankings - 1];
  EXPECT_EQ(terminator.m_CardFaces[0], CF_UNKNOWN);
  EXPECT_EQ(terminator.m_PreFlopChanceTableIndex, 0);
  // No pair can be suited, so this asks for a hand the list lacks and gets 170, one past the last
  // real rank.
  EXPECT_EQ(gGetStartingHandRank(CF_ACE, CF_ACE, true), 170);
}

TEST(StartingHands, ChanceRows) {
  struct Case {
    int high, low;
    bool suited;
    int row;
  };
  const Case cases[] = {{14, 13, true, 1},  {14, 5, true, 12}, {9, 8, false, 14}, {6, 2, false, 3},
                        {7, 2, false, 15},  {7, 2, true, 6},   {14, 14, false, 0}, {5, 4, false, 20},
                        {12, 11, true, 4},  {11, 10, true, 5}, {10, 9, true, 8},  {3, 2, true, 19}};
  for (const Case& c : cases) {
    const int rank = gGetStartingHandRank(c.high, c.low, c.suited);
    EXPECT_EQ(gGetPreFlopOutsIndex(rank - 1), c.row) << c.high << " " << c.low;
  }
  EXPECT_EQ(gGetPreFlopOutsIndex(169), -1);
  EXPECT_EQ(gGetPreFlopOutsIndex(-1), -1);
  // A pair stays one pair when the flop has three other ranks: 220 rank choices times 64 suit
  // choices is 14080.
  EXPECT_EQ(gGetPreFlopChanceFromTable(0, 1), 14080);
  EXPECT_EQ(gGetPreFlopChanceFromTable(23, 0), 0);
  EXPECT_EQ(gGetPreFlopChanceFromTable(0, 10), 0);
  EXPECT_EQ(gGetPreFlopChanceFromTable(-1, 0), 0);
  for (int row = 0; row < kNumPreFlopChanceRows; ++row) {
    int sum = 0;
    for (int column = 0; column < kNumPreFlopChanceColumns; ++column) {
      sum += gGetPreFlopChanceFromTable(row, column);
    }
    // Fifty cards are left after the hole cards, and 50 x 49 x 48 / 6 is 19600 flops.
    EXPECT_EQ(sum, 19600) << row;
  }
}

// True type of a bit-mask value (an ace-high straight flush is the royal flush).
int TrueTypeOfValue(u32 value) {
  const int type = value >> 20;
  if (type == 10) {
    return ((value >> 16) & 0xF) == 14 ? HTT_ROYALFLUSH : HTT_STRAIGHTFLUSH;
  }
  // The -1 fills the gap at type 4, so that a straight keeps index 5 and the types after it their
  // own.
  const int trueTypes[9] = {HTT_HIGHCARD, HTT_PAIR, HTT_TWOPAIR, HTT_THREEOFAKIND, -1,
                            HTT_STRAIGHT, HTT_FLUSH, HTT_FULLHOUSE, HTT_FOUROFAKIND};
  return trueTypes[type];
}

// Every starting hand's row holds what its 19600 flops make.
TEST(StartingHands, ChanceRowsCountTheFlops) {
  for (int i = 0; i < gNum2CardHandRankings - 1; ++i) {
    const CHandRanking& entry = gs_All2CardHandRankings[i];
    // Faces 2 to 14 become ranks 0 to 12. The list has no suited pair, so a pair's second card
    // goes to diamonds and the two cards differ: aces are 12 and 25.
    const int first = entry.m_CardFaces[0] - 2;                               // clubs
    const int second = entry.m_CardFaces[1] - 2 + (entry.m_Suited ? 0 : 13);  // clubs or diamonds
    CCardBits hole;
    hole.AddCard(first);
    hole.AddCard(second);
    int counts[kNumPreFlopChanceColumns] = {};
    for (int a = 0; a < 52; ++a) {
      for (int b = a + 1; b < 52; ++b) {
        for (int c = b + 1; c < 52; ++c) {
          if (a == first || a == second || b == first || b == second || c == first || c == second) {
            continue;
          }
          CCardBits flop = hole;
          flop.AddCard(a);
          flop.AddCard(b);
          flop.AddCard(c);
          ++counts[TrueTypeOfValue(flop.Evaluate().m_value)];
        }
      }
    }
    for (int column = 0; column < kNumPreFlopChanceColumns; ++column) {
      ASSERT_EQ(counts[column], gGetPreFlopChanceFromTable(entry.m_PreFlopChanceTableIndex, column))
          << "rank " << i + 1 << " column " << column;
    }
  }
}

}  // namespace
