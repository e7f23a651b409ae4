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
  // A value in [0, n - 1], for n >= 1 (0 for n = 0). Inline: shuffles and simulations
  // draw it hundreds of thousands of times a frame.
  s32 GetRandom(s32 n) {
    const u32 s = static_cast<u32>(m_Seed);
    m_SemiSeed_a = static_cast<s32>(static_cast<u32>(m_Seed >> 4) + (static_cast<u32>(m_SemiSeed_a) ^ s));
    m_SemiSeed_b = static_cast<s32>(static_cast<u32>(m_Seed >> 3) - 0x10101010u + static_cast<u32>(m_SemiSeed_b));
    m_Seed = static_cast<s32>(static_cast<u32>(m_SemiSeed_b) + s * static_cast<u32>(m_SemiSeed_a));
    // A range of 0 would divide by zero, which traps on the PC.
    const s32 result = n == 0 ? 0 : (m_Seed & 0x7FFFFFFF) % n;
    if (m_TestMode != 0) {
      TraceDraw(result);
    }
    return result;
  }

  s32 m_Seed;
  s32 m_TestMode;
  s32 m_SemiSeed_a;
  s32 m_SemiSeed_b;

 private:
  static constexpr s32 kSemiSeedA = 12345678;
  static constexpr s32 kSemiSeedB = 7654321;
  void TraceSeed() const;
  void TraceDraw(s32 result) const;
};

extern CRandom16 EngRandom;
extern CRandom16 EngAsyncRandom;
extern CRandom16 ParticleRandom;
extern CRandom32 EngRandom32;

// Draws GetRandom(101) from EngRandom, EngAsyncRandom, EngRandom32 and
// ParticleRandom in that order; returns the last draw.
int gUpdateEngineRandomNumbers();
