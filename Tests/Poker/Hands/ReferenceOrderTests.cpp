// The hand score orders hands as a plain evaluator written from the rules does.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "../PokerOrderCheck.h"
#include "../PokerTestCards.h"
#include "Game/Code/AI/Hand.h"

namespace {

// Draws random seven-card hands, scores each through CHand, and ranks the same cards independently
// by trying each five-card subset. Only the orders are compared, so the scores may be any numbers
// as long as better hands and ties fall alike. A Key compares element by element from the front,
// so what decides first stands first, and larger is better for high and low alike.
typedef std::vector<int> Key;

// Ranks ordered by group size, then rank, each once.
Key GroupedRanks(const int* ranks) {
  int counts[15] = {};
  for (int i = 0; i < 5; ++i) {
    ++counts[ranks[i]];
  }
  Key order;
  // Bigger groups decide before kickers: K K 7 7 2 gives {13, 7, 2}.
  for (int size = 4; size >= 1; --size) {
    for (int r = 14; r >= 1; --r) {
      if (counts[r] == size) {
        order.push_back(r);
      }
    }
  }
  return order;
}

// Sizes of the rank groups, largest first: a full house gives {3, 2}, two pairs {2, 2, 1}.
Key Shape(const int* ranks) {
  int counts[15] = {};
  for (int i = 0; i < 5; ++i) {
    ++counts[ranks[i]];
  }
  Key shape;
  for (int c : counts) {
    if (c > 0) {
      shape.push_back(c);
    }
  }
  std::sort(shape.rbegin(), shape.rend());
  return shape;
}

// High: larger is better.
Key HighKey(const int* cards) {
  int ranks[5];
  bool flush = true;
  for (int i = 0; i < 5; ++i) {
    ranks[i] = cards[i] % 13 + 2;
    flush = flush && cards[i] / 13 == cards[0] / 13;
  }
  const Key shape = Shape(ranks);
  Key grouped = GroupedRanks(ranks);
  int straightTop = 0;
  if (shape.size() == 5) {
    // Five different ranks spanning four are consecutive. With an ace on top and a five next, the
    // rest can only be 4 3 2, a straight that counts as five high.
    if (grouped[0] - grouped[4] == 4) {
      straightTop = grouped[0];
    } else if (grouped[0] == 14 && grouped[1] == 5) {
      straightTop = 5;
    }
  }
  int category = 0;
  // Tested from the strongest down, so the first match wins. A largest group of two or three
  // leaves at least one more group, so shape[1] exists where it is read.
  if (straightTop && flush) {
    category = 8;
  } else if (shape[0] == 4) {
    category = 7;
  } else if (shape[0] == 3 && shape[1] == 2) {
    category = 6;
  } else if (flush) {
    category = 5;
  } else if (straightTop) {
    category = 4;
  } else if (shape[0] == 3) {
    category = 3;
  } else if (shape[0] == 2 && shape[1] == 2) {
    category = 2;
  } else if (shape[0] == 2) {
    category = 1;
  }
  Key key = {category};
  if (straightTop) {
    key.push_back(straightTop);
  } else {
    key.insert(key.end(), grouped.begin(), grouped.end());
  }
  return key;
}

// Ace-to-five low, larger is better: fewer and smaller groups, then smaller ranks.
Key LowKey(const int* cards) {
  int ranks[5];
  for (int i = 0; i < 5; ++i) {
    const int r = cards[i] % 13 + 2;
    ranks[i] = r == 14 ? 1 : r;
  }
  const Key shape = Shape(ranks);
  Key key;
  // Negated sizes come first: any pair starts with -2 and loses to five different ranks, which
  // start with -1. Straights and flushes do not count.
  for (int s : shape) {
    key.push_back(-s);
  }
  for (int r : GroupedRanks(ranks)) {
    key.push_back(-r);
  }
  return key;
}

template <typename KeyFn>
Key BestOfSeven(const std::vector<int>& seven, KeyFn keyOf) {
  // An empty key is below any other, so the first of the 21 subsets replaces it.
  Key best;
  for (int a = 0; a < 7; ++a) {
    for (int b = a + 1; b < 7; ++b) {
      int five[5];
      int n = 0;
      for (int i = 0; i < 7; ++i) {
        if (i != a && i != b) {
          five[n++] = seven[i];
        }
      }
      const Key key = keyOf(five);
      best = std::max(best, key);
    }
  }
  return best;
}

// The sixth entry is the highest rank, negated: 8 6 4 2 A gives -8 and qualifies, 9 6 4 2 A gives
// -9 and does not.
bool QualifiesEightOrBetter(const Key& low) {
  // Five different ranks (no group sizes below -1) of at most eight.
  return low.size() == 10 && low[0] == -1 && low[5] >= -8;
}

// A seven-card hand (two own cards and five on the board) as CHand scores it.
int HandScore(CTestCards& cards, const std::vector<int>& seven, bool low) {
  CHand hand;
  hand.m_bLowBallHand = low;
  auto card = [&](int i) { return low ? cards.Low(cards.Index(seven[i])) : cards.Index(seven[i]); };
  hand.DealCard(card(0));
  hand.DealCard(card(1));
  CCard* board[6] = {card(2), card(3), card(4), card(5), card(6), nullptr};
  return hand.ScoreMyHand(board);
}

const int kSampleSize = 10000;

class ReferenceOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 random(20261218);
    for (int i = 0; i < kSampleSize; ++i) {
      m_Hands.push_back(gDrawDistinctCards(random, 7));
    }
  }
  CTestCards m_Cards;
  std::vector<std::vector<int>> m_Hands;
};

TEST_F(ReferenceOrder, HighHands) {
  std::vector<int> scores;
  std::vector<Key> keys;
  for (const auto& hand : m_Hands) {
    scores.push_back(HandScore(m_Cards, hand, false));
    keys.push_back(BestOfSeven(hand, HighKey));
  }
  EXPECT_EQ(gOrderMismatch(scores, keys), -1);
}

TEST_F(ReferenceOrder, LowAndEightOrBetterHands) {
  std::vector<int> lows;
  std::vector<int> eights;
  std::vector<Key> keys;
  std::vector<Key> eightKeys;
  int qualifying = 0;
  for (const auto& hand : m_Hands) {
    const int score = HandScore(m_Cards, hand, true);
    // The smaller score is the better low, so it is negated to run the same way as the keys.
    lows.push_back(-score);
    eights.push_back(gQualifiesEightOrBetter(score) ? -score : -kNoLowHandScore);
    const Key key = BestOfSeven(hand, LowKey);
    keys.push_back(key);
    // Hands that do not qualify must tie with each other below the rest: -99 is under the -1 that
    // starts a qualifying key.
    eightKeys.push_back(QualifiesEightOrBetter(key) ? key : Key{-99});
    qualifying += QualifiesEightOrBetter(key) ? 1 : 0;
  }
  EXPECT_EQ(gOrderMismatch(lows, keys), -1);
  EXPECT_EQ(gOrderMismatch(eights, eightKeys), -1);
  EXPECT_GT(qualifying, kSampleSize / 10);
}

}  // namespace
