/*
 * Checks the quaternion product and spherical interpolation, both with the angle worked out inside
 * SetSlerp and with the angle and flip taken from GetSlerpParams beforehand. Most cases turn about
 * z, where rotations simply add up and the expected result is another AboutZ. A quaternion and its
 * negative are the same rotation, so interpolation has to flip one end when the two lie on
 * opposite sides.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Math/Quat.h"

namespace {

void ExpectQuatNear(const CQuat& q, const CQuat& expected, f32 tolerance) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(q.m_Vector.mAxis[i], expected.m_Vector.mAxis[i], tolerance) << "axis " << i;
  }
  EXPECT_NEAR(q.m_Scalar, expected.m_Scalar, tolerance) << "scalar";
}

CQuat AboutZ(f32 angle) { return CQuat(0, 0, std::sin(angle / 2), std::cos(angle / 2)); }

TEST(Quat, HamiltonProduct) {
  const CQuat i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
  ExpectQuatNear(i * j, k, 0.0f);
  ExpectQuatNear(j * i, CQuat(0, 0, -1, 0), 0.0f);
  ExpectQuatNear(i * i, CQuat(0, 0, 0, -1), 0.0f);
  // The scalar is 4 * 8 - (5 + 12 + 21) = -6, and x is 4 * 5 + 8 * 1 + (2 * 7 - 3 * 6) = 24.
  ExpectQuatNear(CQuat(1, 2, 3, 4) * CQuat(5, 6, 7, 8), CQuat(24, 48, 48, -6), 0.0f);
  ExpectQuatNear(AboutZ(0.5f) * AboutZ(0.25f), AboutZ(0.75f), 1e-6f);
}

TEST(QuatDeathTest, ProductThatIsNotANumberStops) {
  const CQuat bad(std::nanf(""), 0, 0, 1);
  EXPECT_DEATH(bad * CQuat(), "CQuat::operator\\* - Result is not a number!");
}

TEST(Quat, SlerpOfEqualAndOppositeQuats) {
  const CQuat q(0.5f, 0.5f, 0.5f, 0.5f);
  for (f32 t : {0.0f, 0.3f, 1.0f}) {
    CQuat r;
    r.SetSlerp(q, q, t);
    ExpectQuatNear(r, q, 1e-6f);
  }
  CQuat r;
  r.SetSlerp(q, CQuat(-0.5f, -0.5f, -0.5f, -0.5f), 0.5f);
  ExpectQuatNear(r, q, 0.0f);
}

TEST(Quat, SlerpFollowsTheShortArc) {
  CQuat r;
  r.SetSlerp(CQuat(), AboutZ(1.5f), 0.5f);
  ExpectQuatNear(r, AboutZ(0.75f), 2e-4f);
  // The other side of the same rotation gives the same result.
  const CQuat otherSide = AboutZ(1.5f) * CQuat(0, 0, 0, -1);
  r.SetSlerp(CQuat(), otherSide, 0.25f);
  ExpectQuatNear(r, AboutZ(0.375f), 2e-4f);
}

TEST(Quat, SlerpParams) {
  f32 theta = 0;
  bool flip = true;
  CQuat::GetSlerpParams(CQuat(), AboutZ(1.5f), theta, flip);
  // theta is the angle between the quaternions, which is half the rotation angle of 1.5.
  EXPECT_FLOAT_EQ(theta, 0.75f);
  EXPECT_FALSE(flip);

  CQuat::GetSlerpParams(CQuat(), AboutZ(1.5f) * CQuat(0, 0, 0, -1), theta, flip);
  EXPECT_FLOAT_EQ(theta, 0.75f);
  EXPECT_TRUE(flip);
  CQuat withParams;
  withParams.SetSlerp(CQuat(), AboutZ(1.5f) * CQuat(0, 0, 0, -1), theta, flip, 0.25f);
  ExpectQuatNear(withParams, AboutZ(0.375f), 1e-6f);

}

TEST(Quat, DotProductAboveOneIsClamped) {
  // At this angle the rounded squares add up to slightly more than 1, where an arc cosine has no
  // value. The ASSERT below confirms that the case still occurs, as otherwise the test would prove
  // nothing.
  const f32 angle = 39 * 0.001f;
  const CQuat q(0, 0, std::sin(angle), std::cos(angle));
  ASSERT_GT(q.m_Vector.mAxis[2] * q.m_Vector.mAxis[2] + q.m_Scalar * q.m_Scalar, 1.0f);
  f32 theta = -1;
  bool flip = true;
  CQuat::GetSlerpParams(q, q, theta, flip);
  EXPECT_EQ(theta, 0.0f);
  EXPECT_FALSE(flip);
  CQuat r;
  r.SetSlerp(q, q, 0.5f);
  ExpectQuatNear(r, q, 1e-6f);
}

}  // namespace
