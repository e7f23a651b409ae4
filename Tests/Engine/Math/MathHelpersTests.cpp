/*
 * Compares the fast arc cosine with fixed values and std::acos, and checks that a step toward a
 * target ends on it when the step is longer than the distance left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Math/MathHelpers.h"

namespace {

TEST(FastArcCos, ExactAtEndsAndMiddle) {
  // The middle value is about 7e-6 below half of pi, within the 1e-4 allowed in the sweep below.
  EXPECT_EQ(FastArcCos(0.0f), 1.5707288f);
  EXPECT_EQ(FastArcCos(1.0f), 0.0f);
  EXPECT_EQ(FastArcCos(-1.0f), 3.1415927f);
}

TEST(FastArcCos, CloseToLibraryArcCosine) {
  for (int i = -1000; i <= 1000; ++i) {
    const f32 x = static_cast<f32>(i) / 1000.0f;
    EXPECT_NEAR(FastArcCos(x), std::acos(x), 1e-4f) << x;
  }
}

TEST(MoveToward, StepsWithoutPassingTarget) {
  struct Case {
    f32 value, target, step, expected;
  };
  const Case cases[] = {
      {0.9f, 1.0f, 0.25f, 1.0f},  {1.0f, 1.0f, 0.25f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f},
      {0.0f, 1.0f, 0.25f, 0.25f}, {2.0f, 1.0f, 0.25f, 1.75f}, {1.1f, 1.0f, 0.25f, 1.0f},
      {-3.0f, -5.0f, 10.0f, -5.0f},
  };
  for (const Case& c : cases) {
    f32 value = c.value;
    MoveToward(value, c.target, c.step);
    EXPECT_EQ(value, c.expected) << c.value << " -> " << c.target << " by " << c.step;
  }
}

}  // namespace
