// The frustum on its own: plane naming and orientation, the sphere test's boundaries, and
// moving it into an object's space.
#include <gtest/gtest.h>

#include <cmath>

#include "Camera/CameraFrustum.h"
#include "Support/EngineTestEnvironment.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
const f32 kNoOffsets[6] = {0, 0, 0, 0, 0, 0};

CMtx4x4f Rows(const CVec3f& right, const CVec3f& up, const CVec3f& at, const CVec3f& pos) {
  CMtx4x4f m;
  m.mRight = CVec4f(right.mAxis[0], right.mAxis[1], right.mAxis[2], 0);
  m.mUp = CVec4f(up.mAxis[0], up.mAxis[1], up.mAxis[2], 0);
  m.mAt = CVec4f(at.mAxis[0], at.mAxis[1], at.mAxis[2], 0);
  m.mTrans = CVec4f(pos.mAxis[0], pos.mAxis[1], pos.mAxis[2], 1);
  return m;
}

// A camera at (0, 0, 10) looking down -z with its y axis pointing down the world (what
// LookAt gives for the up (0, 1, 0)); tangents 0.5 and 0.4, near 1, far 100.
CCameraFrustum KnownFrustum() {
  CCameraFrustum frustum;
  frustum.Set(Rows(CVec3f(1, 0, 0), CVec3f(0, -1, 0), CVec3f(0, 0, -1), CVec3f(0, 0, 10)), 0.5f, 0.4f, 1.0f,
              100.0f, 0.0f, kNoOffsets);
  return frustum;
}

// The planes the point lies outside of, as CullPlaneBitmask bits.
u32 OutsidePlanes(const CCameraFrustum& frustum, const CVec3f& p) {
  u32 bits = 0;
  for (int i = 0; i < CCameraFrustum::m_kNumPlanes; ++i) {
    if (gDot(frustum.m_aPlanes[i].m_vecNormal, p) - frustum.m_aPlanes[i].m_fDistance > 0) {
      bits |= 1u << i;
    }
  }
  return bits;
}

TEST(CameraFrustum, KnownCameraClassifiesPointsAndNamesThePlanes) {
  const CCameraFrustum frustum = KnownFrustum();
  // 10 units in front the half-width is 5 and the half-height 4.
  const struct {
    CVec3f point;
    u32 outside;
  } cases[] = {{CVec3f(0, 0, 0), 0},
               {CVec3f(4.9f, -3.9f, 0), 0},
               {CVec3f(0, 0, 9.5f), CCameraFrustum::m_kFrontBit},  // nearer than the near plane
               // Behind the camera: the side planes meet at the eye, so it is outside them too.
               {CVec3f(0, 0, 20), CCameraFrustum::m_kFrontBit | CCameraFrustum::m_kLeftBit |
                                      CCameraFrustum::m_kRightBit | CCameraFrustum::m_kBottomBit |
                                      CCameraFrustum::m_kTopBit},
               {CVec3f(0, 0, -95), CCameraFrustum::m_kBackBit},
               {CVec3f(-5.1f, 0, 0), CCameraFrustum::m_kLeftBit},
               {CVec3f(5.1f, 0, 0), CCameraFrustum::m_kRightBit},
               {CVec3f(0, -4.1f, 0), CCameraFrustum::m_kBottomBit},  // the camera's +y
               {CVec3f(0, 4.1f, 0), CCameraFrustum::m_kTopBit}};
  for (const auto& c : cases) {
    const CVec3f& p = c.point;
    SCOPED_TRACE(testing::Message() << p.mAxis[0] << ", " << p.mAxis[1] << ", " << p.mAxis[2]);
    EXPECT_EQ(OutsidePlanes(frustum, p), c.outside);
    EXPECT_EQ(frustum.TestSphere(CSphere(p, 0.0f)),
              c.outside ? CCameraFrustum::m_kAllOut : CCameraFrustum::m_kAllIn);
  }
  EXPECT_EQ(frustum.TestSphere(CSphere(CVec3f(5.1f, 0, 0), 0.5f)), CCameraFrustum::m_kPartial);
  EXPECT_EQ(frustum.TestSphere(CSphere(CVec3f(0, 0, 0), 3.0f)), CCameraFrustum::m_kAllIn);
  EXPECT_EQ(frustum.TestSphere(CSphere(CVec3f(0, 0, 0), 5.0f)), CCameraFrustum::m_kPartial);

  // Front-left-bottom: near plane, camera -x, camera +y; back-right-top: far, +x, -y.
  const CVec3f flb = frustum.m_vecFrontLeftBottom;
  const CVec3f brt = frustum.m_vecBackRightTop;
  EXPECT_FLOAT_EQ(flb.mAxis[0], -0.5f);
  EXPECT_FLOAT_EQ(flb.mAxis[1], -0.4f);
  EXPECT_FLOAT_EQ(flb.mAxis[2], 9.0f);
  EXPECT_FLOAT_EQ(brt.mAxis[0], 50.0f);
  EXPECT_FLOAT_EQ(brt.mAxis[1], 40.0f);
  EXPECT_FLOAT_EQ(brt.mAxis[2], -90.0f);
}

TEST(CameraFrustum, OffsetsPullThePlanesIn) {
  CCameraFrustum frustum;
  const f32 offsets[6] = {1, 10, 0.5f, 0.5f, 0.25f, 0.25f};
  frustum.Set(CMtx4x4f(), 0.5f, 0.5f, 1.0f, 100.0f, 0.0f, offsets);
  // Near at 2, far at 90; at z 10 the sides stand at 4.5 and the y sides at 4.75.
  EXPECT_EQ(OutsidePlanes(frustum, CVec3f(0, 0, 1.9f)), u32(CCameraFrustum::m_kFrontBit));
  EXPECT_EQ(OutsidePlanes(frustum, CVec3f(0, 0, 90.1f)), u32(CCameraFrustum::m_kBackBit));
  EXPECT_EQ(OutsidePlanes(frustum, CVec3f(0, 0, 2.1f)), 0u);
  EXPECT_EQ(OutsidePlanes(frustum, CVec3f(-4.6f, 4.8f, 10)),
            u32(CCameraFrustum::m_kLeftBit | CCameraFrustum::m_kBottomBit));
  EXPECT_EQ(OutsidePlanes(frustum, CVec3f(4.4f, -4.7f, 10)), 0u);
}

TEST(CameraFrustum, CentreExactlyRadiusOutsideIsPartialJustBeyondIsOut) {
  CCameraFrustum frustum;
  frustum.Set(CMtx4x4f(), 0.5f, 0.5f, 1.0f, 100.0f, 0.0f, kNoOffsets);
  // The near plane is z = 1 with its normal (0, 0, -1).
  EXPECT_EQ(frustum.TestSphere(CSphere(CVec3f(0, 0, 0.5f), 0.5f)), CCameraFrustum::m_kPartial);
  // One step of d's precision further out.
  EXPECT_EQ(frustum.TestSphere(CSphere(CVec3f(0, 0, 0.5f - std::ldexp(1.0f, -24)), 0.5f)),
            CCameraFrustum::m_kAllOut);
  // Exactly the radius inside is partial too; further in is in.
  EXPECT_EQ(frustum.TestSphere(CSphere(CVec3f(0, 0, 1.5f), 0.5f)), CCameraFrustum::m_kPartial);
  EXPECT_EQ(frustum.TestSphere(CSphere(CVec3f(0, 0, std::nextafter(1.5f, 2.0f)), 0.5f)),
            CCameraFrustum::m_kAllIn);
}

TEST(CameraFrustum, MovedIntoObjectSpaceMatchesTheWorldSpaceTest) {
  CCameraFrustum world;
  world.Set(Rows(CVec3f(0.6f, 0, -0.8f), CVec3f(0, -1, 0), CVec3f(-0.8f, 0, -0.6f), CVec3f(3, 2, 15)), 0.55f,
            0.45f, 1.0f, 60.0f, 0.0f, kNoOffsets);

  const CVec3f axes[] = {CVec3f(0, 1, 0), CVec3f(1, 0, 0), gNormalizeIfLong(CVec3f(1, 2, 3))};
  const f32 angles[] = {0.3f, 1.9f, -2.4f};
  const CVec3f moves[] = {CVec3f(0, 0, 0), CVec3f(-4, 1, 2), CVec3f(7, -3, -20)};
  // Uniform scales, as a particle's size gives its model: the world radius scales too.
  const f32 scales[] = {1.0f, 0.5f, 3.0f};
  int in = 0, partial = 0, out = 0;
  for (int k = 0; k < 3; ++k) {
    CMtx4x4f object;
    object.SetScale(scales[k], scales[k], scales[k]);
    CMtx4x4f rotation;
    rotation.SetRotation(axes[k], angles[k]);
    object.PostMultiply(rotation);
    object.mTrans = CVec4f(moves[k].mAxis[0], moves[k].mAxis[1], moves[k].mAxis[2], 1);
    CMtx4x4f inverse;
    inverse.Invert(object);
    CCameraFrustum local = world;
    local.Transform(inverse);

    for (int x = -30; x <= 30; x += 3) {
      for (int y = -20; y <= 20; y += 4) {
        for (int z = -60; z <= 20; z += 4) {
          const CSphere sphere(CVec3f(f32(x), f32(y), f32(z)), 1.5f);
          const CSphere inWorld(object.TransformVector(sphere.m_vecCenter), sphere.m_fRadius * scales[k]);
          // Leave out spheres that touch a boundary within rounding.
          bool nearBoundary = false;
          for (const CPlane& plane : world.m_aPlanes) {
            const f32 d = gDot(plane.m_vecNormal, inWorld.m_vecCenter) - plane.m_fDistance;
            nearBoundary |= std::fabs(std::fabs(d) - inWorld.m_fRadius) < 1e-3f;
          }
          if (nearBoundary) {
            continue;
          }
          const CCameraFrustum::CullResult expected = world.TestSphere(inWorld);
          ASSERT_EQ(local.TestSphere(sphere), expected) << k << ": " << x << ", " << y << ", " << z;
          (expected == CCameraFrustum::m_kAllIn ? in : expected == CCameraFrustum::m_kPartial ? partial : out)++;
        }
      }
    }
  }
  EXPECT_GT(in, 50);
  EXPECT_GT(partial, 50);
  EXPECT_GT(out, 50);
}

TEST(CameraFrustum, DefaultHasZeroCornersAndAssignmentCopiesEverything) {
  const CCameraFrustum empty;
  EXPECT_FLOAT_EQ(gLength(empty.m_vecFrontLeftBottom), 0.0f);
  EXPECT_FLOAT_EQ(gLength(empty.m_vecBackRightTop), 0.0f);
  CCameraFrustum copy;
  copy = KnownFrustum();
  const CCameraFrustum known = KnownFrustum();
  for (int i = 0; i < CCameraFrustum::m_kNumPlanes; ++i) {
    EXPECT_FLOAT_EQ(copy.m_aPlanes[i].m_fDistance, known.m_aPlanes[i].m_fDistance);
    EXPECT_FLOAT_EQ(gDot(copy.m_aPlanes[i].m_vecNormal, known.m_aPlanes[i].m_vecNormal), 1.0f);
  }
  EXPECT_FLOAT_EQ(copy.m_vecBackRightTop.mAxis[2], known.m_vecBackRightTop.mAxis[2]);
}
}  // namespace
