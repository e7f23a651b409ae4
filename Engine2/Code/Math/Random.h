// Deterministic pseudo-random generators and the engine's global instances.
// Each sequence depends only on the seed and the number of draws taken.
// A non-zero test mode only adds trace messages.
#pragma once

#include "Console/Types.h"

class CRandom16 {
 public:
  constexpr explicit CRandom16(s32 seed, s32 testMode = 0) : m_Seed(seed), m_TestMode(testMode) {
    if (testMode != 0) {
      TraceSeed();
    }
  }

  void SetSeed(s32 seed);
  // A value in [0, n - 1], for n from 1 to 65,536.
  s32 GetRandom(s32 n);

  s32 m_Seed;
  s32 m_TestMode;

 private:
  void TraceSeed() const;
};

class CRandom32 {
 public:
  constexpr explicit CRandom32(s32 seed, s32 testMode = 0)
      : m_Seed(seed), m_TestMode(testMode), m_SemiSeed_a(kSemiSeedA), m_SemiSeed_b(kSemiSeedB) {
    if (testMode != 0) {
      TraceSeed();
    }
  }

  // Also resets both semi-seeds.
  void SetSeed(s32 seed);
  // A value in [0, n - 1], for n >= 1 (0 for n = 0).
  s32 GetRandom(s32 n);

  s32 m_Seed;
  s32 m_TestMode;
  s32 m_SemiSeed_a;
  s32 m_SemiSeed_b;

 private:
  static constexpr s32 kSemiSeedA = 12345678;
  static constexpr s32 kSemiSeedB = 7654321;
  void TraceSeed() const;
};

extern CRandom16 EngRandom;
extern CRandom16 EngAsyncRandom;
extern CRandom16 ParticleRandom;
extern CRandom32 EngRandom32;

// Draws GetRandom(101) from EngRandom, EngAsyncRandom, EngRandom32 and
// ParticleRandom in that order; returns the last draw.
int gUpdateEngineRandomNumbers();
