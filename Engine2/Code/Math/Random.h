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

// A range [0, n - 1] for CRandom32's draws of many values at once.
class CRandomRange {
 public:
  // n >= 1.
  explicit CRandomRange(u32 n) : m_Range(n) {}

  // A draw's 31 bits scaled into the range, as CRandom32::GetRandom scales them.
  u32 Scale(u32 bits31) const { return static_cast<u32>((static_cast<u64>(bits31) * m_Range) >> 31); }

  u32 m_Range;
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
  // A value in [0, n - 1], for n >= 1 (0 for n <= 0). Inline: shuffles and simulations
  // draw it hundreds of thousands of times a frame.
  s32 GetRandom(s32 n) {
    u32 seed = static_cast<u32>(m_Seed);
    u32 a = static_cast<u32>(m_SemiSeed_a);
    u32 b = static_cast<u32>(m_SemiSeed_b);
    Step(seed, a, b);
    m_Seed = static_cast<s32>(seed);
    m_SemiSeed_a = static_cast<s32>(a);
    m_SemiSeed_b = static_cast<s32>(b);
    // The 31 bits are scaled into the range, as CRandom16 scales its 15: the low bits of this
    // generator are poor, and a remainder of them dealt some cards measurably more often.
    const s32 result = n <= 0 ? 0 : static_cast<s32>(CRandomRange(static_cast<u32>(n)).Scale(seed & 0x7FFFFFFFu));
    if (m_TestMode != 0) {
      TraceDraw(result);
    }
    return result;
  }
  // count draws, the i-th over ranges[i], into draws: the values and the generator's
  // state of count calls of GetRandom, with the state kept in registers meanwhile.
  void GetRandoms(const CRandomRange* ranges, int count, s32* draws) {
    u32 seed = static_cast<u32>(m_Seed);
    u32 a = static_cast<u32>(m_SemiSeed_a);
    u32 b = static_cast<u32>(m_SemiSeed_b);
    for (int i = 0; i < count; ++i) {
      Step(seed, a, b);
      draws[i] = static_cast<s32>(ranges[i].Scale(seed & 0x7FFFFFFFu));
    }
    m_Seed = static_cast<s32>(seed);
    m_SemiSeed_a = static_cast<s32>(a);
    m_SemiSeed_b = static_cast<s32>(b);
    for (int i = 0; i < count && m_TestMode != 0; ++i) {
      TraceDraw(draws[i]);
    }
  }

  s32 m_Seed;
  s32 m_TestMode;
  s32 m_SemiSeed_a;
  s32 m_SemiSeed_b;

 private:
  static constexpr s32 kSemiSeedA = 12345678;
  static constexpr s32 kSemiSeedB = 7654321;
  // One step of the generator (the seed shifts arithmetically, as a signed value).
  static void Step(u32& seed, u32& a, u32& b) {
    const u32 s = seed;
    a = static_cast<u32>(static_cast<s32>(s) >> 4) + (a ^ s);
    b = static_cast<u32>(static_cast<s32>(s) >> 3) - 0x10101010u + b;
    seed = b + s * a;
  }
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
