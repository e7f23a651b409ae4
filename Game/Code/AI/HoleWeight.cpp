#include "Game/Code/AI/HoleWeight.h"

namespace {

const int kNumRanks = 13;
const float kMinWeight = 0.01f;

}  // namespace

float CalcHoleWeight(int card1, int card2, float mean, float deviation, const float* table) {
  float lo = mean - deviation;
  lo = lo < 0.0f ? 0.0f : lo;
  float hi = mean + deviation;
  hi = hi > 1.0f ? 1.0f : hi;
  const int rank1 = card1 % kNumRanks;
  const int rank2 = card2 % kNumRanks;
  const int high = rank1 > rank2 ? rank1 : rank2;
  const int low = rank1 > rank2 ? rank2 : rank1;
  const bool suited = card1 / kNumRanks == card2 / kNumRanks;
  const float entry = suited ? table[high * kNumRanks + low] : table[low * kNumRanks + high];
  if (entry < lo) {
    return kMinWeight;
  }
  if (entry >= hi) {
    return 1.0f;
  }
  const float weight = (entry - lo) / (hi - lo);
  return weight < kMinWeight ? kMinWeight : weight;
}
