// Chip stacks: the denomination pair of a minimum bet and the stacks a value is laid out
// in, with skipped slots, the twelve-stack limit and no table in focus.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/3DCards.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/Globals.h"
#include "System/KYVGfx/AnimController.h"
#include "System/KYVGfx/InstancedObject.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tests/Poker/Session/SessionFixture.h"

namespace {

// (row, chips) of each bone slot 1 to 12; (-1, 0) for an empty slot.
std::vector<std::pair<int, int>> Stacks(const C3DChipComponent& chips) {
  // Reads the layout back from the model by finding each bone's tag among the chip model names:
  // the row is 0 for the higher denomination and 1 for the lower, the index is the number of
  // chips.
  std::vector<std::pair<int, int>> out;
  for (u32 bone = 1; bone < C3DChipComponent::kNumBones; ++bone) {
    const u32 tag = chips.m_pModel->m_pBoneInfo[bone];
    std::pair<int, int> slot(-1, 0);
    for (int row = 0; row < 2; ++row) {
      for (int n = 1; n <= kMaxChipsPerStack; ++n) {
        // A zero tag is an empty slot and must not match a zero entry in the names.
        if (tag != 0 && gs_ChipStackModelNames[row][n] == tag) {
          slot = {row, n};
        }
      }
    }
    out.push_back(slot);
  }
  // Only trailing empty slots go; a skipped slot in front still shows as (-1, 0).
  while (!out.empty() && out.back().first < 0) {
    out.pop_back();
  }
  return out;
}

TEST(CChipDenomTest, TheMinimumBetChoosesTwoDenominations) {
  // A smaller index is a higher denomination, and the second is the next one down. The cases sit
  // at the steps: 100 gives 4 and 5, 99 gives 5 and 6. From 10,000 up the pair stays 0 and 1,
  // below 5 it stays 7 and 8.
  const struct {
    int bet, high, low;
  } kCases[] = {{100, 4, 5}, {99, 5, 6}, {60000, 0, 1}, {50000, 0, 1}, {10000, 0, 1},
                {9999, 1, 2}, {1000, 2, 3}, {500, 3, 4},  {25, 5, 6},     {5, 6, 7},   {4, 7, 8}, {0, 7, 8}};
  for (const auto& c : kCases) {
    int denoms[2] = {-1, -1};
    gGetChipDenoms(c.bet, denoms, 2);
    EXPECT_EQ(denoms[0], c.high) << c.bet;
    EXPECT_EQ(denoms[1], c.low) << c.bet;
  }
  int denoms[3];
  EXPECT_DEATH(gGetChipDenoms(100, denoms, 3), "iSize must be 2");
  EXPECT_EQ(gGetDenomTexture(8), CStringToID("Chip1"));
}

class CChipStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* heap : {"HeapTemp", "HeapRwAnimAnim"}) {
      if (!MemHeapExists(CStringToID(heap))) {
        MemAliasHeap(CStringToID(heap), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    CInstancedObjectManager::Get()->Cleanup();
    CInstancedObjectManager::Get()->Initialize(2, 4);
    SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 2);
    gs_Poker.CreateSession(&params, SESSION_LOCAL);
    // This bet gives the pair 4 and 5, chips of 500 and 100, on which the expected stacks rest.
    gs_Poker.GetGame()->m_MinimumBet = 100;
  }
  void TearDown() override { gs_Poker.Close(); }

  // A chip-stack object with the value laid out.
  static C3DChipComponent& Stack(CCompositeObject& object, int skip, int value) {
    // The object deletes its components with itself, so the returned reference lasts only as long
    // as the object.
    C3DChipComponent* chips = new C3DChipComponent(skip);
    object.AddComponent(chips);
    object.Finalize();
    gSetStackValue(&object, value);
    return *chips;
  }
};

using Slots = std::vector<std::pair<int, int>>;

TEST_F(CChipStackTest, AValueIsLaidOutHigherDenominationFirst) {
  CCompositeObject a(1), b(2);
  EXPECT_EQ(Stacks(Stack(a, 0, 1275)), (Slots{{0, 2}, {1, 2}})) << "2 of 500, 2 of 100; 75 not shown";
  // 25,000 / 500 is 50 chips: 20, 20 and 10, with nothing left for the 100s.
  EXPECT_EQ(Stacks(Stack(b, 0, 25000)), (Slots{{0, 20}, {0, 20}, {0, 10}}));
}

TEST_F(CChipStackTest, SkippedSlotsCountAsFullLowerStacks) {
  CCompositeObject a(1), b(2);
  EXPECT_EQ(Stacks(Stack(a, 1, 3500)), (Slots{{-1, 0}, {0, 3}})) << "2,000 deducted, from slot 2";
  // The skipped slot counts as 20 chips of 100; 1,500 does not cover those 2,000, so no stack is
  // left.
  EXPECT_TRUE(Stacks(Stack(b, 1, 1500)).empty());
}

TEST_F(CChipStackTest, TwelveStacksAtMost) {
  CCompositeObject a(1);
  // 1,000,000 would need 100 stacks of 20 chips of 500; the twelve show 120,000.
  EXPECT_EQ(Stacks(Stack(a, 0, 1000000)), Slots(12, {0, 20}));
}

TEST_F(CChipStackTest, WithoutAFocusedTableOnlyTheValueIsKept) {
  CCompositeObject a(1);
  C3DChipComponent& chips = Stack(a, 0, 1275);
  // The new value is stored, but the bones keep the stacks of 1,275.
  gs_Poker.m_FocusedGameIndex = 4;
  chips.SetStackValue(25000);
  gs_Poker.m_FocusedGameIndex = 0;
  EXPECT_EQ(chips.m_iValue, 25000u);
  EXPECT_EQ(Stacks(chips), (Slots{{0, 2}, {1, 2}}));
}

TEST(CCardRegistryTest, FiftyTwoEmptySlots) {
  for (unsigned long i = 0; i < C3DCards::kNumCards; ++i) {
    EXPECT_EQ(C3DCards::Get()->Get3DCard(i), nullptr);
  }
  EXPECT_DEATH(C3DCards::Get()->Get3DCard(52), "out of range");
}

}  // namespace
