/*
 * Scores every five-card hand of a 52-card deck and compares how many fall into each true hand
 * type with the known totals, so a scoring error that shifts even one hand to another type shows
 * up.
 */
#include <gtest/gtest.h>

#include "../PokerTestCards.h"
#include "Game/Code/AI/Hand.h"

namespace {

TEST(FiveCardCategories, EveryHandOfTheDeck) {
  CTestCards cards;
  CHand hand;
  long counts[MAX_TRUE_HAND_TYPES] = {};
  CCard* five[5];
  for (int a = 0; a < 52; ++a) {
    // Each index starts above the one before, so a set of cards comes up once and not in every
    // order.
    for (int b = a + 1; b < 52; ++b) {
      for (int c = b + 1; c < 52; ++c) {
        for (int d = c + 1; d < 52; ++d) {
          for (int e = d + 1; e < 52; ++e) {
            five[0] = cards.Index(a);
            five[1] = cards.Index(b);
            five[2] = cards.Index(c);
            five[3] = cards.Index(d);
            five[4] = cards.Index(e);
            int score = 0;
            ePokerHandType type = HT_HIGHCARD;
            hand.DetermineHandRank(five, score, type, 5, 0);
            ++counts[gGetTrueHandType(type)];
          }
        }
      }
    }
  }
  // The counts add up to 2598960, the number of ways to choose 5 cards from 52. Five of a kind
  // stays at 0 without wild cards.
  const long expected[MAX_TRUE_HAND_TYPES] = {1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 36, 4, 0};
  for (int t = 0; t < MAX_TRUE_HAND_TYPES; ++t) {
    EXPECT_EQ(counts[t], expected[t]) << g_pHandTypeTextTrue[t];
  }
}

}  // namespace
