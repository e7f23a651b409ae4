/*
 * Pins down the 16-bit and 32-bit generators draw by draw, since code that relies on a seed needs
 * the same sequence every time. Fixed sequences catch a change in the numbers, and the reference
 * structs repeat each step in wider arithmetic to check wrapping at extreme seeds. The other tests
 * compare the state left after drawing, because one draw more or less would shift everything that
 * follows. The last test covers the shared engine instances and expects them still at their
 * starting seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "Math/Random.h"
#include "System/Core/SysAssert.h"

namespace {

// The generator steps written out in 64-bit arithmetic, kept to 32 bits.
int64_t To32(int64_t v) {
  // Wraps to a signed 32-bit value without signed overflow: 0xFFFFFFFF is at least 0x80000000, so
  // 2^32 is subtracted and the result is -1.
  v &= 0xFFFFFFFF;
  return v >= 0x80000000LL ? v - 0x100000000LL : v;
}

struct Reference32 {
  int64_t seed, a = 12345678, b = 7654321;
  // The order matters: a and b are both made from the old seed, and the new seed then from the new
  // a and b. The low 31 bits are scaled to 0 up to n - 1, so 0x40000000 with n = 1000 gives 500.
  // Using the high bits this way avoids the weaker low bits that a remainder would use.
  int64_t Next(int64_t n) {
    a = To32((seed >> 4) + (a ^ seed));
    b = To32((seed >> 3) - 0x10101010 + b);
    seed = To32(b + seed * a);
    return ((seed & 0x7FFFFFFF) * n) >> 31;
  }
};

struct Reference16 {
  int64_t seed;
  int64_t Next(int64_t n) {
    seed = To32(seed * 214013 + 2531011);
    // The draw r has 15 bits, so r * n stays within 32 bits up to n = 65536. With that n the
    // result is 2 * r, and odd numbers don't occur.
    return To32(((seed >> 16) & 0x7FFF) * n) >> 15;
  }
};

TEST(Random16, SeedZeroFirstDraw) {
  struct Case {
    s32 n, expected;
  };
  // The first draw from seed 0 has r = 38.
  const Case cases[] = {{100, 0}, {1, 0}, {1000, 1}, {65536, 76}, {0, 0}};
  for (const Case& c : cases) {
    CRandom16 random(0);
    EXPECT_EQ(random.GetRandom(c.n), c.expected) << c.n;
    EXPECT_EQ(random.m_Seed, 2531011);
  }
}

TEST(Random16, RangeOneReturnsZeroButAdvances) {
  CRandom16 random(314159);
  s32 previous = random.m_Seed;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(random.GetRandom(1), 0);
    // Only one answer is possible, yet the state must move on, or later draws would depend on
    // whether a range happened to be 1.
    EXPECT_NE(random.m_Seed, previous);
    previous = random.m_Seed;
  }
}

TEST(Random16, GoldenSequenceAndReference) {
  CRandom16 random(314159);
  const s32 golden[] = {30, 20, 10, 1, 93, 37, 48, 11, 7, 12};
  for (s32 value : golden) {
    EXPECT_EQ(random.GetRandom(100), value);
  }
  // Zero, negative and extreme seeds exercise the wrapping and the sign-keeping shifts from the
  // first draw on.
  for (s32 seed : {0, -1, 314159, INT_MIN, INT_MAX}) {
    CRandom16 tested(seed);
    Reference16 reference{seed};
    for (int i = 0; i < 200; ++i) {
      const s32 n = (i % 3 == 0) ? 65536 : (i % 3 == 1) ? 7 : 1000;
      ASSERT_EQ(tested.GetRandom(n), reference.Next(n)) << "seed " << seed << " draw " << i;
    }
  }
}

TEST(Random32, GoldenSequenceAndReference) {
  CRandom32 random(642258283);
  const s32 golden[] = {672, 469, 606, 614, 233, 245, 133, 447, 240, 658};
  for (s32 value : golden) {
    EXPECT_EQ(random.GetRandom(1000), value);
  }
  for (s32 seed : {0, -5, 642258283, INT_MIN, INT_MAX}) {
    CRandom32 tested(seed);
    Reference32 reference{seed};
    for (int i = 0; i < 200; ++i) {
      const s32 n = (i % 3 == 0) ? INT_MAX : (i % 3 == 1) ? 7 : 1000;
      ASSERT_EQ(tested.GetRandom(n), reference.Next(n)) << "seed " << seed << " draw " << i;
    }
  }
}

// Draws over ranges are the draws over their n, and leave the same state.
TEST(Random32, RangeDrawsAreTheSingleDraws) {
  for (s32 seed : {0, -5, 642258283, INT_MIN, INT_MAX}) {
    CRandom32 byRange(seed);
    CRandom32 bySingle(seed);
    for (s32 n = 1; n <= 48; ++n) {
      // One batch mixes four neighbouring small ranges with the largest positive one, so a result
      // scaled by the wrong entry's range would show.
      const CRandomRange ranges[5] = {CRandomRange(static_cast<u32>(n)), CRandomRange(static_cast<u32>(n + 1)),
                                      CRandomRange(static_cast<u32>(n + 2)), CRandomRange(static_cast<u32>(n + 3)),
                                      CRandomRange(0x7FFFFFFF)};
      s32 draws[5];
      byRange.GetRandoms(ranges, 5, draws);
      for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(draws[i], bySingle.GetRandom(static_cast<s32>(ranges[i].m_Range))) << "seed " << seed << " range " << n;
      }
      // All three state values are compared, since equal draws alone could hide a difference that
      // appears only later.
      ASSERT_EQ(byRange.m_Seed, bySingle.m_Seed);
      ASSERT_EQ(byRange.m_SemiSeed_a, bySingle.m_SemiSeed_a);
      ASSERT_EQ(byRange.m_SemiSeed_b, bySingle.m_SemiSeed_b);
    }
  }
}

// Consecutive draws are independent: a remainder of the low bits made pairs of draws from four
// values lopsided (chi-square in the thousands with 15 degrees of freedom).
TEST(Random32, ConsecutiveDrawsOfSmallRangesAreIndependent) {
  for (s32 n : {2, 4, 52}) {
    CRandom32 random(642258283);
    const int kPairs = 200000;
    static int s_counts[52 * 52];
    // The array is static and keeps its counts between ranges, so it has to be cleared for each n.
    std::fill(std::begin(s_counts), std::end(s_counts), 0);
    s32 previous = random.GetRandom(n);
    for (int i = 0; i < kPairs; ++i) {
      const s32 next = random.GetRandom(n);
      // Each pair gets its own cell: with n = 4, a 3 followed by a 1 counts in cell 13. Pairs
      // overlap, as each draw is also the first of the next pair.
      ++s_counts[previous * n + next];
      previous = next;
    }
    const double expected = static_cast<double>(kPairs) / (n * n);
    double chiSquare = 0;
    for (int i = 0; i < n * n; ++i) {
      chiSquare += (s_counts[i] - expected) * (s_counts[i] - expected) / expected;
    }
    // Seven standard deviations above the degrees of freedom.
    const double freedom = n * n - 1;
    // For n = 4 each cell expects 12500 pairs, and the limit is 15 + 7 * sqrt(30), about 53. The
    // seed is fixed, so the outcome is the same on each run.
    EXPECT_LT(chiSquare, freedom + 7 * std::sqrt(2 * freedom)) << "range " << n;
  }
}

TEST(Random32, SetSeedResetsSemiSeeds) {
  CRandom32 used(99);
  for (int i = 0; i < 5; ++i) {
    used.GetRandom(10);
  }
  // One generator has already drawn and the other began from a different seed. They agree only if
  // SetSeed also puts both semi-seeds back to their starting values.
  used.SetSeed(1234);
  CRandom32 fresh(777);
  fresh.SetSeed(1234);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(used.GetRandom(1000000), fresh.GetRandom(1000000));
  }
}

TEST(Random32, RangeZeroReturnsZeroAndAdvances) {
  CRandom32 random(5);
  CRandom32 reference(5);
  EXPECT_EQ(random.GetRandom(0), 0);
  reference.GetRandom(1);
  EXPECT_EQ(random.m_Seed, reference.m_Seed);
}

// The sequence depends on the number of draws only, not on the ranges asked,
// and the test mode changes nothing but the traces.
TEST(Random, SequenceIndependentOfRangesAndTestMode) {
  CRandom16 a16(42), b16(42, 1);
  CRandom32 a32(42), b32(42, 1);
  for (s32 n = 1; n < 40; ++n) {
    a16.GetRandom(n);
    b16.GetRandom(41 - n);
    a32.GetRandom(n);
    b32.GetRandom(1000 * n);
  }
  EXPECT_EQ(a16.m_Seed, b16.m_Seed);
  EXPECT_EQ(a32.m_Seed, b32.m_Seed);
  EXPECT_EQ(a32.m_SemiSeed_a, b32.m_SemiSeed_a);
  EXPECT_EQ(a32.m_SemiSeed_b, b32.m_SemiSeed_b);
  EXPECT_EQ(a16.GetRandom(30000), b16.GetRandom(30000));
  EXPECT_EQ(a32.GetRandom(30000), b32.GetRandom(30000));
}

TEST(Random, TestModeTraces) {
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  // Tracing and capture must be on before this line, because the constructor itself writes the
  // "Seeded" trace checked below.
  CRandom32 random(5, 3);
  const s32 value = random.GetRandom(1000);
  CRandom16 random16(0, 2);
  random16.SetSeed(8);
  const std::string traces = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_NE(traces.find("*\tRandom32 Seeded (mode 3)! Seed: 5\n"), std::string::npos) << traces;
  EXPECT_NE(traces.find("*\tRandom32 Called (mode 3) ! Random Number: " + std::to_string(value) + "\n"),
            std::string::npos);
  EXPECT_NE(traces.find("*\tRandom16 Seeded (mode 2)! Seed: 8\n"), std::string::npos);
  EXPECT_NE(traces.find(std::string(52, '-') + "\n"), std::string::npos);
  EXPECT_NE(traces.find(std::string(52, '*') + "\n"), std::string::npos);
}

TEST(Random, EngineInstancesAndStirring) {
  // Only this test draws from the engine instances.
  EXPECT_EQ(EngRandom.m_Seed, 314159);
  EXPECT_EQ(EngAsyncRandom.m_Seed, 314159);
  EXPECT_EQ(ParticleRandom.m_Seed, 314159);
  EXPECT_EQ(EngRandom32.m_Seed, 642258283);
  EXPECT_EQ(EngRandom32.m_SemiSeed_a, 12345678);
  EXPECT_EQ(EngRandom32.m_SemiSeed_b, 7654321);
  EXPECT_EQ(EngRandom.m_TestMode, 0);

  // The copies start in the same state as the engine instances and predict what each should hold
  // after the calls below.
  CRandom16 engine(EngRandom), async(EngAsyncRandom), particle(ParticleRandom);
  CRandom32 engine32(EngRandom32);
  // The three 16-bit instances start from the same seed. One extra draw sets ParticleRandom apart,
  // so the comparison in the loop shows that the returned number comes from it and not from the
  // other two.
  ParticleRandom.GetRandom(5);
  particle.GetRandom(5);
  for (int i = 0; i < 3; ++i) {
    engine.GetRandom(101);
    async.GetRandom(101);
    engine32.GetRandom(101);
    EXPECT_EQ(gUpdateEngineRandomNumbers(), particle.GetRandom(101));
  }
  // Equal seeds show that each call drew exactly once from each of the four instances.
  EXPECT_EQ(EngRandom.m_Seed, engine.m_Seed);
  EXPECT_EQ(EngAsyncRandom.m_Seed, async.m_Seed);
  EXPECT_EQ(EngRandom32.m_Seed, engine32.m_Seed);
  EXPECT_EQ(ParticleRandom.m_Seed, particle.m_Seed);
}

}  // namespace
