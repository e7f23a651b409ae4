#include <gtest/gtest.h>

#include "Game/Code/AI/EvaluatorTables.h"

namespace {

TEST(EvaluatorTables, RankMaskEntries) {
  const u32 wheel = 0x100F;  // ace, deuce, three, four, five
  EXPECT_EQ(Table_Straight[wheel], 3);
  EXPECT_EQ(Table_Straight[0x1F00], 12);   // ten to ace
  EXPECT_EQ(Table_Straight[0x1F80], 12);   // nine to ace: the highest run
  EXPECT_EQ(Table_Straight[0x101F], 4);    // six-high beats the wheel
  EXPECT_EQ(Table_Straight[0x000F], 0);    // four to a straight
  EXPECT_EQ(Table_Straight[0x1E07], 0);
  EXPECT_EQ(Table_Bottom5[wheel], 0xC3210u);
  EXPECT_EQ(Table_Bottom5[0x1F00], 0xCBA98u);
  EXPECT_EQ(Table_Bottom5[0x10C3], 0xC7610u);
  EXPECT_EQ(Table_TopFiveCards[0x1F8F], 0xCBA98u);
  EXPECT_EQ(Table_TopFiveCards[0x1001], 0xC0000u);
  EXPECT_EQ(Table_TopFiveCards[0], 0u);
  EXPECT_EQ(Table_TopCard[0], 0);
  EXPECT_EQ(Table_TopCard[0x0111], 8);
  EXPECT_EQ(Table_BottomCard[0], 255);
  EXPECT_EQ(Table_BottomCard[0x0110], 4);
  EXPECT_EQ(Table_NumBits[0x1FFF], 13);
  EXPECT_EQ(Table_NumBits[0x0505], 4);
  for (u32 mask = 0; mask < static_cast<u32>(kNumRankMasks); ++mask) {
    if (Table_NumBits[mask] < 5) {
      ASSERT_EQ(Table_Bottom5[mask], 0u) << mask;
    }
  }
}

TEST(EvaluatorTables, CardMasksBySuit) {
  EXPECT_EQ(Table_CardMasks[0], 1ull << 16);   // deuce of clubs
  EXPECT_EQ(Table_CardMasks[25], 1ull << 12);  // ace of diamonds
  EXPECT_EQ(Table_CardMasks[26], 1ull << 48);  // deuce of hearts
  EXPECT_EQ(Table_CardMasks[51], 1ull << 44);  // ace of spades
  u64 all = 0;
  for (int i = 0; i < 52; ++i) {
    EXPECT_EQ(all & Table_CardMasks[i], 0u);
    all |= Table_CardMasks[i];
  }
  EXPECT_EQ(all, 0x1FFF1FFF1FFF1FFFull);
}

}  // namespace
