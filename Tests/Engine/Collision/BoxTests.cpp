// Oriented boxes: construction from an axis-aligned box and a rotation, and the overlap
// test, with cases that only one kind of separating axis can tell apart.
#include <gtest/gtest.h>

#include <cmath>

#include "Collision/ObjectOrientedBB.h"
#include "Math/Mtx4x4f.h"

namespace {

const f32 kQuarterPi = 0.78539816f;

void ExpectVec(const CVec3f& v, f32 x, f32 y, f32 z) {
  EXPECT_NEAR(v.mAxis[0], x, 1e-6f);
  EXPECT_NEAR(v.mAxis[1], y, 1e-6f);
  EXPECT_NEAR(v.mAxis[2], z, 1e-6f);
}

TEST(CObjectOrientedBBTest, HalfAxesComeFromTheExtentsTurnedByTheRotation) {
  CObjectOrientedBB plain(CVec3f(3, 2, 1), CVec3f(-1, -2, -5), CVec3f(7, 8, 9), nullptr);
  ExpectVec(plain.m_R, 2, 0, 0);
  ExpectVec(plain.m_S, 0, 2, 0);
  ExpectVec(plain.m_T, 0, 0, 3);
  ExpectVec(plain.m_Position, 7, 8, 9);

  CMtx4x4f turn;
  turn.SetRotation(g_vAt, 2.0f * kQuarterPi);
  turn.mTrans = CVec4f(50, 50, 50, 1);  // not used
  CObjectOrientedBB turned(CVec3f(-1, -2, -5), CVec3f(3, 2, 1), CVec3f(), &turn);
  EXPECT_NEAR(std::fabs(turned.m_R.mAxis[1]), 2.0f, 1e-6f);
  EXPECT_NEAR(turned.m_R.mAxis[0], 0.0f, 1e-6f);
  EXPECT_NEAR(std::fabs(turned.m_S.mAxis[0]), 2.0f, 1e-6f);
  ExpectVec(turned.m_T, 0, 0, 3);
  ExpectVec(turned.m_Position, 0, 0, 0);

  CObjectOrientedBB flat(CVec3f(0, 0, 4), CVec3f(1, 1, 4), CVec3f(), &turn);
  ExpectVec(flat.m_T, 0, 0, 0);
}

enum ETurn { NONE, Z45, X45 };

CObjectOrientedBB UnitBox(ETurn turn, const CVec3f& position) {
  CMtx4x4f rotation;
  if (turn == Z45) {
    rotation.SetRotation(g_vAt, kQuarterPi);
  } else if (turn == X45) {
    rotation.SetRotation(g_vRight, kQuarterPi);
  }
  return CObjectOrientedBB(CVec3f(-0.5f, -0.5f, -0.5f), CVec3f(0.5f, 0.5f, 0.5f), position,
                           turn == NONE ? nullptr : &rotation);
}

TEST(CObjectOrientedBBTest, BoxesOverlapUnlessSomeAxisSeparatesThem) {
  const struct {
    ETurn a;
    ETurn b;
    CVec3f offset;  // of b from a at the origin
    bool collide;
    const char* what;
  } kCases[] = {
      {NONE, NONE, CVec3f(1.0f, 0, 0), true, "faces touching collide"},
      {NONE, NONE, CVec3f(1.0001f, 0, 0), false, "no tolerance"},
      {NONE, NONE, CVec3f(0.3f, -0.9f, 0.99f), true, "overlapping"},
      {NONE, NONE, CVec3f(0, 0, -1.0001f), false, "apart on z"},
      {NONE, Z45, CVec3f(1.2f, 0, 0), true, "b's corner inside a"},
      {NONE, Z45, CVec3f(1.25f, 0, 0), false, "a's own axis separates"},
      {Z45, NONE, CVec3f(1.25f, 0, 0), false, "b's axis separates"},
      {Z45, X45, CVec3f(0, 1.4f, 0), true, "crossed ridges cut into each other"},
      {Z45, X45, CVec3f(0, 1.5f, 0), false, "only a cross axis separates the ridges"},
  };
  for (const auto& c : kCases) {
    const CObjectOrientedBB a = UnitBox(c.a, CVec3f());
    const CObjectOrientedBB b = UnitBox(c.b, c.offset);
    EXPECT_EQ(a.CollidesWith(b), c.collide) << c.what;
    EXPECT_EQ(b.CollidesWith(a), c.collide) << c.what << " (other way)";
  }
}

// A zero extent leaves a zero axis, and the other box's offset is measured on this box's
// axes: with both unturned nothing separates along the flat direction.
TEST(CObjectOrientedBBTest, AFlatBoxCannotBeSeparatedAcrossItsPlane) {
  const CObjectOrientedBB flat(CVec3f(-0.5f, -0.5f, 0), CVec3f(0.5f, 0.5f, 0), CVec3f(), nullptr);
  EXPECT_TRUE(flat.CollidesWith(UnitBox(NONE, CVec3f(0, 0, 5))));
  EXPECT_FALSE(flat.CollidesWith(UnitBox(NONE, CVec3f(1.0001f, 0, 0))));
  EXPECT_FALSE(flat.CollidesWith(UnitBox(Z45, CVec3f(0, 1.25f, 0))));
}

}  // namespace
