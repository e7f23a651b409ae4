#include <gtest/gtest.h>

#include <vector>

#include "../PokerTestCards.h"
#include "Game/Code/AI/CardBits.h"

namespace {

struct ValueCase {
  const char* codes;
  u32 value;
};

TEST(CardBits, HighValues) {
  const ValueCase cases[] = {
      {"AS 2H 3D 4C 5S", 0x550000},
      {"AH KH QH JH TH", 0xAE0000},
      {"AH 2H 3H 4H 5H", 0xA50000},
      {"AS AH AD AC KS", 0x8ED000},
      {"AS KH", 0xED222},
      {"AS AH", 0x1E2220},
      {"", 0x22222},
      {"AS KH 9D 7C 5S 3H 2D", 0x0ED975},
      {"AS AH 9D 7C 5S 3H 2D", 0x1E9750},
      {"AS AH 9D 9C 5S 3H 2D", 0x2E9500},
      {"AS AH 9D 9C 7S 7H 2D", 0x2E9700},   // three pairs: the third pair's rank as kicker
      {"7S 7H 7D KC 5S 3H 2D", 0x37D500},
      {"9S 8H 7D 6C 5S 5H 5D", 0x590000},   // a straight over the triple
      {"9H 2H 8H 6H 5H 9S 2C", 0x698652},   // a flush over the two pairs
      {"KS KH KD 9C 9S 5H 5D", 0x7D9000},   // the higher of the two pairs
      {"KS KH KD 9C 9S 9H 5D", 0x7D9000},   // two triples
      {"KS KH KD KC 9S 9H 9D", 0x8D9000},
      {"QH JH TH 9H 8H 7H 2C", 0xAC0000},
      // More than seven cards: the first suit of hearts, spades, clubs, diamonds with five.
      {"KS KH KD KC 9S 9H 9D 2C", 0x8D9000},
      {"AH KH QH JH 9H AS KS QS JS 9S", 0x6EDCB9},
  };
  CTestCards cards;
  for (const ValueCase& c : cases) {
    EXPECT_EQ(gBitsOf(cards.Indexes(c.codes)).Evaluate().m_value, c.value) << c.codes;
  }
}

// A card added again, or held by both sides of a union, counts once, as the suit masks
// hold it once: the set scores as the same set built without the repeat.
TEST(CardBits, RepeatedCardsCountOnce) {
  struct RepeatCase {
    const char* first;
    const char* second;
    const char* both;
  };
  const RepeatCase cases[] = {
      {"AS AH 9D 7C 5S", "3H AS", "AS AH 9D 7C 5S 3H"},           // six cards: not a seven-card set
      {"AS AH 9D 7C 5S 3H", "2D AS", "AS AH 9D 7C 5S 3H 2D"},     // seven cards, no second ace of spades
      {"KH QH JH TH 2C", "9H KH", "KH QH JH TH 2C 9H"},           // the straight flush seen once
      {"7S 7H 7D KC 5S 3H", "7S 7H", "7S 7H 7D KC 5S 3H"},        // no fourth or fifth seven
  };
  CTestCards cards;
  for (const RepeatCase& c : cases) {
    const std::vector<int> first = cards.Indexes(c.first);
    const std::vector<int> second = cards.Indexes(c.second);
    const CCardBits expected = gBitsOf(cards.Indexes(c.both));
    CCardBits added = gBitsOf(first);
    for (int card : second) {
      added.AddCard(card);
    }
    const CCardBits united = gBitsOf(first) | gBitsOf(second);
    for (const CCardBits& set : {added, united}) {
      EXPECT_EQ(set.m_Masks, expected.m_Masks) << c.first << " + " << c.second;
      EXPECT_EQ(set.m_Keys, expected.m_Keys) << c.first << " + " << c.second;
      EXPECT_EQ(set.Evaluate().m_value, expected.EvaluateAnySize()) << c.first << " + " << c.second;
    }
  }
}

TEST(CardBits, LowValues) {
  const ValueCase cases[] = {
      {"AS 2H 3D 4C 5S", 0x65432},
      {"AS 2H 3D 4C 6S KD QD", 0x75432},
      {"KS QH JD TC 9S", 0xEDCBA},
      {"AS AH 3D 4C 6S", 0x125340},
      {"AS AH 3D 3C 6S", 0x242700},
      {"AS AH AD 3C 6S", 0x325400},
      {"AS AH AD 3C 3S", 0x724000},
      {"AS AH AD AC 3S", 0x824000},
      // Three ranks all paired: two pair of the two lowest.
      {"AS AH 2D 2C 3S 3H 3D", 0x232400},
      // Four aces and three deuces: aces full of deuces.
      {"AS AH AD AC 2S 2H 2D", 0x723000},
      {"AS", 0},
      {"AS KH 7D", 0},
  };
  CTestCards cards;
  for (const ValueCase& c : cases) {
    EXPECT_EQ(gBitsOf(cards.Indexes(c.codes)).EvaluateLow().m_value, c.value) << c.codes;
  }
  // Every paired low is worse than every unpaired one.
  EXPECT_LT(gBitsOf(cards.Indexes("KS QH JD TC 9S")).EvaluateLow().m_value,
            gBitsOf(cards.Indexes("AS AH 2D 3C 4S")).EvaluateLow().m_value);
}

TEST(CardBits, EvaluateCardsInvertsTheLows) {
  CTestCards cards;
  struct Case {
    const char* codes;
    u32 low;
    u32 eightLow;
  };
  const Case cases[] = {
      {"AS 2H 3D 4C 5S", 0xFFFFFF - 0x65432, 0xFFFFFF - (0x43210 + 2)},
      {"8S 7H 6D 5C 4S", 0xFFFFFF - 0x98765, 0xFFFFFF - (0x76543 + 2)},
      {"9S 5H 4D 3C 2S", 0xFFFFFF - 0xA6543, kNoEightOrBetterLow},
      {"8S 7H 6D 5C 5S KD KS", 0xFFFFFF - 0xE9876, kNoEightOrBetterLow},
      {"8S 7H 6D 5C 4S 3D 2H", 0xFFFFFF - 0x76543, 0xFFFFFF - (0x54321 + 2)},
  };
  for (const Case& c : cases) {
    const std::vector<int> indexes = cards.Indexes(c.codes);
    CHandValue low = {0}, eightLow = {0};
    const CHandValue high = EvaluateCards(static_cast<int>(indexes.size()), indexes.data(), &low);
    EXPECT_EQ(high.m_value, gBitsOf(indexes).Evaluate().m_value) << c.codes;
    EXPECT_EQ(low.m_value, c.low) << c.codes;
    EXPECT_EQ(EvaluateCards8(static_cast<int>(indexes.size()), indexes.data(), &eightLow).m_value, high.m_value);
    EXPECT_EQ(eightLow.m_value, c.eightLow) << c.codes;
  }
  EXPECT_EQ(EvaluateCards(0, nullptr, nullptr).m_value, 0x22222u);
}

TEST(CardBits, OmahaUsesExactlyTwoHoleCards) {
  CTestCards cards;
  struct Case {
    const char* hole;
    const char* board;
    u32 high;
    u32 low;
  };
  const Case cases[] = {
      {"AH KS 7C 7D", "QH JH 9H 8H 2S", 0x17CB90, kNoEightOrBetterLow},
      {"AH KH 7C 7D", "QH JH 2H 8S 3C", 0x6EDCB2, 0xFFFFFF - (0x76210 + 2)},
      {"AS AH AD AC", "KS KH 2C 3D 4H", 0x2ED400, kNoEightOrBetterLow},
      // One low card among the hole cards: no low.
      {"AS KH QD JC", "2S 3H 4D 8C 9S", 0x0ED984, kNoEightOrBetterLow},
      {"AS 2H QD JC", "3S 7H 8D KC KS", 0x1DEC80, 0xFFFFFF - (0x76210 + 2)},
  };
  for (const Case& c : cases) {
    const std::vector<int> hole = cards.Indexes(c.hole);
    const std::vector<int> board = cards.Indexes(c.board);
    CHandValue low = {0};
    EXPECT_EQ(EvaluateOmaha(4, hole.data(), 5, board.data(), &low).m_value, c.high) << c.hole;
    EXPECT_EQ(low.m_value, c.low) << c.hole;
  }
}

}  // namespace
