#include <gtest/gtest.h>

#include <cmath>

#include "Geometry/Cone.h"
#include "Geometry/Plane.h"
#include "Geometry/Sphere.h"

namespace {

TEST(Plane, SetThroughThreePoints) {
  struct Case {
    CVec3f a, b, c, normal;
    f32 distance;
  };
  const Case cases[] = {
      {{0, 0, 3}, {2, 0, 3}, {0, 2, 3}, {0, 0, 1}, 3},
      // Clockwise seen from +z: the normal points down.
      {{0, 0, 3}, {0, 2, 3}, {2, 0, 3}, {0, 0, -1}, -3},
      {{1, 0, 0}, {1, 5, 0}, {1, 5, 5}, {1, 0, 0}, 1},
      // A normal too short to divide is left as it is.
      {{0, 0, 0}, {1e-4f, 0, 0}, {1e-4f, 1e-4f, 0}, {0, 0, 1e-8f}, 0},
      {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, 0},
  };
  for (const Case& k : cases) {
    CPlane plane;
    plane.Set(k.a, k.b, k.c);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(plane.m_vecNormal.mAxis[i], k.normal.mAxis[i]) << "axis " << i;
    }
    EXPECT_FLOAT_EQ(plane.m_fDistance, k.distance);
  }
}

TEST(Cone, CachedValues) {
  const CCone cone(CVec3f(), g_vAt, 0.5f);
  EXPECT_FLOAT_EQ(cone.m_OneOverSinOfAngle, 1.0f / std::sin(0.5f));
  EXPECT_FLOAT_EQ(cone.m_SinOfAngleSquared, std::sin(0.5f) * std::sin(0.5f));
  EXPECT_FLOAT_EQ(cone.m_CosOfAngleSquared, std::cos(0.5f) * std::cos(0.5f));
  EXPECT_EQ(CCone(CVec3f(), g_vAt, 0.0f).m_OneOverSinOfAngle, 0.0f);
}

TEST(Cone, IntersectsWithSphere) {
  // 45 degrees about +z from (1, 1, 1) (the cases are given relative to the apex).
  const CVec3f apex(1, 1, 1);
  const CCone cone(apex, g_vAt, 0.78539816f);
  struct Case {
    const char* name;
    CVec3f center;
    f32 radius;
    bool touches;
  };
  const Case cases[] = {
      {"on the axis", {0, 0, 10}, 1, true},
      {"far outside", {10, 0, 1}, 1, false},
      // 1.414 from the surface.
      {"reaching the surface", {6, 0, 4}, 1.5f, true},
      {"short of the surface", {6, 0, 4}, 1.3f, false},
      {"behind the apex, over it", {0, 0, -0.5f}, 1, true},
      {"behind the apex, short of it", {0, 0, -3}, 1, false},
      {"beside the apex, short of the surface", {1.2f, 0, -0.8f}, 1, false},
      {"beside the apex, reaching the surface", {1.2f, 0, -0.8f}, 1.5f, true},
  };
  for (const Case& c : cases) {
    const CSphere sphere(apex + c.center, c.radius);
    EXPECT_EQ(cone.IntersectsWith(&sphere), c.touches) << c.name;
  }
}

TEST(Cone, HalfAngleZeroKeepsTheApex) {
  const CCone cone(CVec3f(), g_vAt, 0.0f);
  const CSphere onAxis(CVec3f(0, 0, 5), 1);
  EXPECT_TRUE(cone.IntersectsWith(&onAxis));
  // The apex is not moved back, so a sphere centred behind it is missed even
  // when it covers the apex.
  const CSphere overApex(CVec3f(0, 0, -0.5f), 1);
  EXPECT_FALSE(cone.IntersectsWith(&overApex));
}

}  // namespace
