#include <gtest/gtest.h>

#include "Game/Code/AI/CardBits.h"

namespace {

const int kNumRanks = 13;

// Calls visit(copies) for every count of each rank (0 to 4) that makes up to seven cards.
template <typename Visit>
void ForEachRankPattern(int* copies, int rank, int cardsLeft, Visit& visit) {
  if (rank == kNumRanks) {
    visit(copies);
    return;
  }
  for (int c = 0; c <= 4 && c <= cardsLeft; ++c) {
    copies[rank] = c;
    ForEachRankPattern(copies, rank + 1, cardsLeft - c, visit);
  }
  copies[rank] = 0;
}

// Every pattern of up to seven cards, dealt to the suits in two ways (round the suits, and
// each rank's copies from a suit of its own, which makes flushes too): the table look-up
// scores every set as the suit-mask scoring does, and the set's key is its cards' keys added.
TEST(RankPatternTable, EverySetOfUpToSevenCardsScoresAsItsSuitMasks) {
  CRankPatternTable::Build();
  long long sets = 0;
  long long flushes = 0;
  auto visit = [&](const int* copies) {
    for (int dealing = 0; dealing < 2; ++dealing) {
      CCardBits set;
      u64 keys = 0;
      int card = 0;
      for (int rank = 0; rank < kNumRanks; ++rank) {
        for (int c = 0; c < copies[rank]; ++c, ++card) {
          const int suit = dealing == 0 ? card % 4 : (3 * rank + c) % 4;
          set.AddCard(13 * suit + rank);
          keys += Table_CardKeys[static_cast<unsigned>(13 * suit + rank)];
        }
      }
      const u32 expected = set.EvaluateAnySize();
      ASSERT_EQ(set.m_Keys, keys) << card << " cards";
      ASSERT_EQ(set.Evaluate().m_value, expected) << card << " cards, rank key " << (keys & kRankKeyBits);
      ++sets;
      flushes += (expected >> 20) == 6 || (expected >> 20) == 10 ? 1 : 0;
    }
  };
  int copies[kNumRanks] = {};
  ForEachRankPattern(copies, 0, 7, visit);
  EXPECT_EQ(sets, 2 * 76155);
  EXPECT_GT(flushes, 50);
}

}  // namespace
