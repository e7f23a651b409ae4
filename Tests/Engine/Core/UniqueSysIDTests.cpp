/*
 * Checks the order in which the pool of unique system ids hands out ids, takes them back and runs
 * out. The fixture sets the pool up anew before each test, so the exact ids expected here do not
 * depend on earlier tests. The ids run from 0xF800 to 0xFFFF in 256 groups of eight, where group 0
 * is 0xFFF8 to 0xFFFF and group 1 is 0xFFF0 to 0xFFF7.
 */
#include <gtest/gtest.h>

#include "System/Core/SysID.h"

namespace {
const int kNumUniqueIDs = 2048;

class UniqueSysID : public ::testing::Test {
 protected:
  void SetUp() override { InitUniqueSysIDPool(); }
};
}  // namespace

TEST_F(UniqueSysID, GroupsHandOutTheirHighestFreeBitFirst) {
  for (u32 expected = 0xFFF8; expected <= 0xFFFF; ++expected) {
    EXPECT_EQ(expected, AllocUniqueSysID());
  }
  EXPECT_EQ(0xFFF0u, AllocUniqueSysID());
  EXPECT_EQ(0xFFF1u, AllocUniqueSysID());
}

TEST_F(UniqueSysID, AllIDsAreDistinctAndThenThePoolIsFull) {
  static bool seen[kNumUniqueIDs];
  for (int i = 0; i < kNumUniqueIDs; ++i) {
    u32 id = AllocUniqueSysID();
    ASSERT_GE(id, 0xF800u);
    ASSERT_LE(id, 0xFFFFu);
    // The range asserts above keep this index inside the array: 0xFFFF gives 0 and 0xF800 gives
    // 2047.
    ASSERT_FALSE(seen[0xFFFF - id]);
    seen[0xFFFF - id] = true;
  }
  EXPECT_DEATH(AllocUniqueSysID(), "UniqueSysIDPool full or not initialized!");
}

TEST_F(UniqueSysID, FreedIDOfAPartlyUsedGroupIsTakenAgainAtOnce) {
  AllocUniqueSysID();
  u32 second = AllocUniqueSysID();
  AllocUniqueSysID();
  FreeUniqueSysID(second);
  EXPECT_EQ(second, AllocUniqueSysID());
  // The three ids taken first were 0xFFF8 to 0xFFFA, so the next fresh one is 0xFFFB.
  EXPECT_EQ(0xFFFBu, AllocUniqueSysID());
}

TEST_F(UniqueSysID, FullyUsedGroupReturnsAtTheEndOfTheRing) {
  // Sixteen ids use up groups 0 and 1, which leaves both out of the ring until an id of theirs is
  // freed.
  for (int i = 0; i < 16; ++i) {
    AllocUniqueSysID();
  }
  FreeUniqueSysID(0xFFF2);  // group 1
  FreeUniqueSysID(0xFFFD);  // group 0, queued after group 1
  // Groups 2 to 255 come first.
  for (int i = 0; i < kNumUniqueIDs - 16; ++i) {
    u32 id = AllocUniqueSysID();
    ASSERT_LT(id, 0xFFF0u);
  }
  EXPECT_EQ(0xFFF2u, AllocUniqueSysID());
  EXPECT_EQ(0xFFFDu, AllocUniqueSysID());
  EXPECT_DEATH(AllocUniqueSysID(), "UniqueSysIDPool full or not initialized!");
}

TEST_F(UniqueSysID, IDsOutsideTheRangeAreIgnored) {
  const u32 ignored[] = {0, 0xF7FF, 0x10000, CStringToID("HeapTemp"), 0xFFFFFFFF};
  for (u32 id : ignored) {
    FreeUniqueSysID(id);
  }
  EXPECT_EQ(0xFFF8u, AllocUniqueSysID());
  EXPECT_EQ(0xFFF9u, AllocUniqueSysID());
}

TEST_F(UniqueSysID, FreeingTwiceIsFatal) {
  u32 first = AllocUniqueSysID();
  AllocUniqueSysID();
  FreeUniqueSysID(first);
  EXPECT_DEATH(FreeUniqueSysID(first), "FreeUniqueSysID - Already free!");
  // An id that was never handed out is free as well.
  EXPECT_DEATH(FreeUniqueSysID(0xF800), "FreeUniqueSysID - Already free!");
}
