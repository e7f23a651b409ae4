/*
 * Checks the vector operators, the conversion from four components to three and the signed angle
 * about an axis against results worked out by hand. The component checks of CVec3f go through one
 * helper, to which a CVec4f can also be passed because it converts implicitly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Math/Vec3f.h"
#include "Math/Vec4f.h"

namespace {

void ExpectVec(const CVec3f& v, f32 x, f32 y, f32 z) {
  EXPECT_FLOAT_EQ(v.mAxis[0], x);
  EXPECT_FLOAT_EQ(v.mAxis[1], y);
  EXPECT_FLOAT_EQ(v.mAxis[2], z);
}

TEST(Vec3f, OperatorsLeaveOperandsAndMultiplyComponentwise) {
  const CVec3f a(1.0f, 2.0f, 3.0f);
  const CVec3f b(4.0f, -5.0f, 6.0f);
  ExpectVec(a + b, 5.0f, -3.0f, 9.0f);
  ExpectVec(a - b, -3.0f, 7.0f, -3.0f);
  ExpectVec(-a, -1.0f, -2.0f, -3.0f);
  ExpectVec(a.GetNegate(), -1.0f, -2.0f, -3.0f);
  ExpectVec(a * 2.0f, 2.0f, 4.0f, 6.0f);
  ExpectVec(a * b, 4.0f, -10.0f, 18.0f);
  ExpectVec(a / 2.0f, 0.5f, 1.0f, 1.5f);
  // The operators above must leave their operand as it was, so a is checked again after all of
  // them.
  ExpectVec(a, 1.0f, 2.0f, 3.0f);
  ExpectVec(CVec3f(), 0.0f, 0.0f, 0.0f);
  ExpectVec(gCross(g_vRight, g_vUp), 0.0f, 0.0f, 1.0f);
  ExpectVec(gCross(g_vUp, g_vAt), 1.0f, 0.0f, 0.0f);
}

TEST(Vec4f, ScalingZeroesWAndConversionDropsIt) {
  const CVec4f scaled = CVec4f(1.0f, 2.0f, 3.0f, 1.0f) * 2.0f;
  EXPECT_EQ(scaled.mAxis[0], 2.0f);
  EXPECT_EQ(scaled.mAxis[1], 4.0f);
  EXPECT_EQ(scaled.mAxis[2], 6.0f);
  // The w of 1 is not scaled to 2 but set to 0, while a default CVec4f has w = 1.
  EXPECT_EQ(scaled.mAxis[3], 0.0f);
  EXPECT_EQ(CVec4f().mAxis[3], 1.0f);
  // Conversion does not divide by w: with w = 5 the x stays 7 and does not become 1.4.
  ExpectVec(CVec4f(7.0f, 8.0f, 9.0f, 5.0f), 7.0f, 8.0f, 9.0f);
}

// The angle is measured in the plane at right angles to the axis. For (1,0,5) and (0,1,-3) about
// z, (1,0) and (0,1) are left, a quarter turn.
TEST(Vec3f, GetAngleAboutIsSignedByTheAxis) {
  const f32 kPi = 3.14159265f;
  struct Case {
    CVec3f from, to, axis;
    f32 angle;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kPi / 2},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, -kPi / 2},
      // Components along the axis and the axis length do not matter.
      {{1, 0, 5}, {0, 1, -3}, {0, 0, 7}, kPi / 2},
      {{1, 0, 0}, {1, -1, 0}, {0, 0, 1}, -kPi / 4},
      {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, kPi},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, kPi / 2},
      {{2, 0, 0}, {3, 0, 0}, {0, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.from.GetAngleAbout(c.to, c.axis), c.angle, 1e-6f)
        << c.to.mAxis[0] << "," << c.to.mAxis[1] << "," << c.to.mAxis[2];
  }
}

}  // namespace
