/*
 * Draws a value around a base by adding two random draws, which makes the middle likelier than the
 * ends.
 */
#include "Game/Code/AI/StdDev.h"

#include "Game/Code/AI/PokerRandom.h"

int CStdDev::SetNewValue(int force) {
  if ((force > 0 ? force : mDeviation) > 0) {
    // A positive force only opens this branch; the width still comes from mDeviation. Base 50,
    // deviation 10 and draws of 3 and 9 give 52.
    const int a = GameRandom.GetRandom(mDeviation + 1);
    const int b = GameRandom.GetRandom(mDeviation + 1);
    mCurrent = mBase - mDeviation + a + b;
  } else {
    mCurrent = mBase;
  }
  return mCurrent;
}
