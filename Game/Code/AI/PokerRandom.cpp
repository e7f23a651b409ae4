/*
 * Defines three generators with constant seeds, and frand, whose private state starts the same on
 * each run.
 */
#include "Game/Code/AI/PokerRandom.h"

CRandom32 ShuffleRandom(642258283);
CRandom32 CardRandom(642258283);
CRandom16 GameRandom(314159);

namespace {

u32 s_frandA = 12345678;
u32 s_frandB = 7654321;
u32 s_frandS = 0xCFBEF5CB;

}  // namespace

float frand(float x) {
  s_frandS = s_frandB + s_frandS * s_frandA;
  s_frandA = (s_frandS >> 4) + (s_frandA ^ s_frandS);
  s_frandB = (s_frandS >> 3) + s_frandB - 0x10101010u;
  // The product fits in 32 bits and k is at most 64999, which keeps the fraction below 1.
  const u32 k = ((s_frandS & 0xFFFF) * 65000u) >> 16;
  return static_cast<float>(x * static_cast<float>(k) / 65000.0);
}
