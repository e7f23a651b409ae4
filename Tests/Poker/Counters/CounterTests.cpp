// Animated amounts and randomised attributes.
#include <gtest/gtest.h>

#include "Game/Code/AI/DoubleIntVar.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/StdDev.h"

namespace {

// Updates until the display rests; the number of updates that moved it.
int MovesToRest(CDoubleIntVar& counter) {
  // The first update only works out the step, but it leaves the step nonzero and returns true, so
  // it counts. The update that comes to rest returns false and does not, so the total still
  // matches the moves.
  int moves = 0;
  while (counter.UpdateDisplayedValue()) {
    if (counter.mDisplayInc != 0.0f) {
      ++moves;
    }
    // EXPECT_LT does not stop the function, so the break below is what ends the loop for a counter
    // that never rests.
    EXPECT_LT(moves, 100);
    if (moves >= 100) {
      break;
    }
  }
  return moves;
}

TEST(DoubleIntVar, TheDisplayTakes15_30Or45UpdatesByTheSizeOfTheChange) {
  // A change of 150 still takes 15 updates, while 151 already takes 30, with a step of about 5.03.
  const struct {
    int change;
    float step;
    int moves;
  } cases[] = {{150, 10.0f, 15}, {-150, -10.0f, 15}, {1200, 40.0f, 30}, {4500, 100.0f, 45}, {151, 151.0f / 30, 30}};
  for (const auto& c : cases) {
    CDoubleIntVar counter;
    counter.mCurrentValue += c.change;
    counter.mNeedRefigure |= CDoubleIntVar::REFIGURE_ADDED;
    // The first update works out the step and does not move yet.
    EXPECT_TRUE(counter.UpdateDisplayedValue());
    EXPECT_FLOAT_EQ(counter.mDisplayInc, c.step);
    EXPECT_EQ(counter.mDisplayValue, 0.0f);
    int moves = 0;
    bool moving = true;
    while (moving && moves < 100) {
      moving = counter.UpdateDisplayedValue();
      ++moves;
    }
    EXPECT_EQ(moves, c.moves) << c.change;
    EXPECT_EQ(counter.mDisplayValue, static_cast<float>(c.change));
    EXPECT_EQ(counter.mDisplayInc, 0.0f);
  }
}

TEST(DoubleIntVar, RoundingShortOfTheValueSnapsOnTheNextUpdate) {
  CDoubleIntVar counter;
  counter.mCurrentValue = 100;
  counter.mNeedRefigure = CDoubleIntVar::REFIGURE_SET;
  // 100 / 15 has no exact float, so fifteen steps can end just short of 100 and need a sixteenth
  // update.
  const int moves = MovesToRest(counter);
  EXPECT_GE(moves, 15);
  EXPECT_LE(moves, 16);
  EXPECT_EQ(counter.mDisplayValue, 100.0f);
}

TEST(DoubleIntVar, AChangeWhileMovingStartsFromWhereTheDisplayStands) {
  CDoubleIntVar counter;
  counter.mCurrentValue = 1000;
  counter.mNeedRefigure = CDoubleIntVar::REFIGURE_ADDED;
  for (int i = 0; i < 11; ++i) {
    counter.UpdateDisplayedValue();  // ten moves of 1000 / 30
  }
  const float from = counter.mDisplayValue;
  counter.mCurrentValue = 400;
  counter.mNeedRefigure |= CDoubleIntVar::REFIGURE_SET;
  counter.UpdateDisplayedValue();
  // The update that sees the change still makes its old move first: ten moves reach about 333.33,
  // the eleventh 366.67, and the remaining 33.33 is split over 15 updates.
  EXPECT_FLOAT_EQ(counter.mDisplayInc, (400.0f - (from + 1000.0f / 30)) / 15);
  MovesToRest(counter);
  EXPECT_EQ(counter.mDisplayValue, 400.0f);
}

TEST(DoubleIntVar, AtRestAndUnflaggedChangesArePickedUp) {
  CDoubleIntVar counter;
  counter.Init(250);
  EXPECT_FALSE(counter.UpdateDisplayedValue());
  EXPECT_EQ(counter.mDisplayValue, 250.0f);
  counter.mCurrentValue = 270;  // no flag
  // The gap between value and display is enough to start a move: 20 over 15 updates.
  EXPECT_TRUE(counter.UpdateDisplayedValue());
  EXPECT_FLOAT_EQ(counter.mDisplayInc, 20.0f / 15);
  MovesToRest(counter);
  EXPECT_EQ(counter.mDisplayValue, 270.0f);
}

TEST(StdDev, ValuesStayWithinTheSpreadAndGatherAtTheBase) {
  CStdDev attribute;
  attribute.mBase = 80;
  attribute.mDeviation = 20;
  // One slot for each value from 60 to 100, so counts[20] is the base of 80 and the ends are
  // counts[0] and counts[40].
  int counts[41] = {};
  for (int i = 0; i < 10000; ++i) {
    const int v = attribute.SetNewValue(0);
    ASSERT_GE(v, 60);
    ASSERT_LE(v, 100);
    EXPECT_EQ(attribute.mCurrent, v);
    ++counts[v - 60];
  }
  EXPECT_GT(counts[20], counts[2] * 4);  // the sum of two draws peaks at the base
  EXPECT_GT(counts[0] + counts[40], 0);
}

TEST(StdDev, NoSpreadKeepsTheBaseAndDrawsOnlyWhenForced) {
  CStdDev attribute;
  EXPECT_EQ(attribute.mBase, 50);
  EXPECT_EQ(attribute.mCurrent, 50);
  attribute.mBase = 70;
  GameRandom.SetSeed(314159);
  // Learns the first and third draws of this seed, so that the draw after SetNewValue shows
  // whether it took none or two.
  const s32 first = GameRandom.GetRandom(1000);
  GameRandom.GetRandom(1000);
  const s32 third = GameRandom.GetRandom(1000);
  GameRandom.SetSeed(314159);
  EXPECT_EQ(attribute.SetNewValue(0), 70);
  EXPECT_EQ(GameRandom.GetRandom(1000), first);  // nothing drawn
  GameRandom.SetSeed(314159);
  EXPECT_EQ(attribute.SetNewValue(3), 70);  // two draws of GetRandom(1), both 0
  EXPECT_EQ(GameRandom.GetRandom(1000), third);
}

}  // namespace
