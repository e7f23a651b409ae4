/*
 * Weights a holding by where its table entry falls in the window around the mean, clipped to 0 to
 * 1: with mean 0.5 and deviation 0.2, an entry of 0.4 gives (0.4 - 0.3) / 0.4 = 0.25.
 */
#include "Game/Code/AI/HoleWeight.h"

#include "Game/Code/AI/HoleStrengthTables.h"

namespace {

const float kMinWeight = 0.01f;

}  // namespace

float CalcHoleWeight(int card1, int card2, float mean, float deviation, const float* table) {
  float lo = mean - deviation;
  lo = lo < 0.0f ? 0.0f : lo;
  float hi = mean + deviation;
  hi = hi > 1.0f ? 1.0f : hi;
  const float entry = table[gHoleStrengthIndex(card1, card2)];
  if (entry < lo) {
    return kMinWeight;
  }
  // With a deviation of 0, lo equals hi and one of the two early returns is taken, so the division
  // below never sees a zero width.
  if (entry >= hi) {
    return 1.0f;
  }
  const float weight = (entry - lo) / (hi - lo);
  return weight < kMinWeight ? kMinWeight : weight;
}
