// CCamera on the recording back end: what BeginUpdate loads into the processor, the frustum
// it builds, and the matrix operations.
#include <gtest/gtest.h>

#include <cmath>

#include "Assets/Animation.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LightManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/OS/System.h"
#include "Tests/Graphics/Support/GfxRecorderTest.h"

namespace {
// Compares each component by absolute difference. The 1e-6 default suits unit rows; results near
// 1000 need a wider one, since neighbouring floats there are already about 6e-5 apart.
void ExpectVec(const CVec3f& v, f32 x, f32 y, f32 z, f32 tolerance = 1e-6f) {
  EXPECT_NEAR(v.mAxis[0], x, tolerance);
  EXPECT_NEAR(v.mAxis[1], y, tolerance);
  EXPECT_NEAR(v.mAxis[2], z, tolerance);
}

// Lends its own graphics system to CSystem for the length of one test and creates the camera on
// it. Tests set a pose, call BeginUpdate, then read what reached the recorder through State().
class CameraTest : public CGfxRecorderTest {
 protected:
  void SetUp() override {
    CGfxRecorderTest::SetUp();
    // The 448 lines set here are the console height that the frustum test divides by; the camera's
    // own default height is 480.
    m_Gfx.SetupScreenSizeAndRasterSize();  // 640 x 448
    // Kept so TearDown can put it back: m_Gfx dies with the fixture, and the global pointer must
    // not outlive it.
    m_pSavedGfx = CSystem::s_pCGfxSys;
    CSystem::s_pCGfxSys = &m_Gfx;
    // A fatal failure in SetUp makes gtest skip the test body, which would otherwise go through
    // the pointer that Platform() dereferences unchecked.
    ASSERT_TRUE(m_Camera.Create());
  }
  void TearDown() override {
    CSystem::s_pCGfxSys = m_pSavedGfx;
    CLightManager::Shutdown();  // the graphics system made it
    CGfxRecorderTest::TearDown();
  }
  CPlatformCamera& Platform() { return *m_Camera.m_Camera; }
  // GXDrawDone comes first so that queued commands have reached the recorder before its state is
  // read. The result refers to the recorder's own state, not a copy, so later commands show
  // through it.
  const GXState& State() {
    GXDrawDone();
    return Recorder().state;
  }
  // A world point through gs_CurrentViewMatrix and the recorded perspective projection:
  // true when it lands inside the clip volume; clipY is its height on the screen (+ up).
  bool Visible(const GXState& s, const CVec3f& p, f32* clipY = nullptr) {
    // Eye-space position: the 3 x 4 view matrix times the point, with the point's w taken as 1, so
    // column 3 adds the translation.
    f32 e[3];
    for (int r = 0; r < 3; ++r) {
      e[r] = gs_CurrentViewMatrix[r][0] * p.mAxis[0] + gs_CurrentViewMatrix[r][1] * p.mAxis[1] +
             gs_CurrentViewMatrix[r][2] * p.mAxis[2] + gs_CurrentViewMatrix[r][3];
    }
    // Six numbers stand for the whole perspective matrix: a scale and a z term for x, the same for
    // y, then scale and offset for depth.
    const f32* q = s.projection;
    const f32 x = q[0] * e[0] + q[1] * e[2];
    const f32 y = q[2] * e[1] + q[3] * e[2];
    const f32 z = q[4] * e[2] + q[5];
    // The view looks down -z, so points ahead have negative e[2] and get a positive w.
    const f32 w = -e[2];
    // The division runs before w is tested, so the height means something only when the function
    // returns true.
    if (clipY != nullptr) {
      *clipY = y / w;
    }
    // Depth runs from -w at the near plane to 0 at the far plane, not from -w to w. With clips 1
    // and 1000, eye z -1 gives -1/1 and eye z -1000 gives 0.
    return w > 0 && std::fabs(x) <= w && std::fabs(y) <= w && z >= -w && z <= 0;
  }

  CGfxSys m_Gfx;
  CGfxSys* m_pSavedGfx = nullptr;
  CCamera m_Camera;
};

TEST_F(CameraTest, NewCameraHasThePlatformDefaults) {
  const CPlatformCamera& c = Platform();
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(c.m_ViewMatrix.Element(r, k), r == k ? 1.0f : 0.0f);
      EXPECT_EQ(m_Camera.m_ExtraTransform.Element(r, k), r == k ? 1.0f : 0.0f);
    }
  }
  EXPECT_EQ(c.m_NearClip, 1.0f);
  EXPECT_EQ(c.m_FarClip, 1000.0f);
  // Pi / 4, or 45 degrees. The two tangents below are still plain 1 at this point; BeginUpdate
  // works them out from the angle.
  EXPECT_EQ(c.m_HorizFOV, 0.7853982f);
  EXPECT_EQ(c.m_fTanHorizHalfFOV, 1.0f);
  EXPECT_EQ(c.m_fInverseTanHorizHalfFOV, 1.0f);
  EXPECT_EQ(c.m_fLodScale, 1.0f);
  EXPECT_EQ(c.m_uOffsetX + c.m_uOffsetY, 0);
  EXPECT_EQ(c.m_uWidth, 640);
  EXPECT_EQ(c.m_uHeight, 480);
  EXPECT_EQ(c.m_uAspectX, 4);
  EXPECT_EQ(c.m_uAspectY, 3);
  EXPECT_EQ(c.m_fTargetDistance + c.m_fNearRange + c.m_fFarRange, 0.0f);
  // Starts raised, so the first BeginUpdate has a projection to load.
  EXPECT_TRUE(c.m_bUpdateProjectionMatrix);
  EXPECT_EQ(c.m_ProjectionMode, CPlatformCamera::PERSPECTIVE);
  EXPECT_FALSE(c.m_bFogEnabled);
  EXPECT_EQ(c.m_fStartZ, 1.0f);
  EXPECT_EQ(c.m_fEndZ, 1000.0f);
  EXPECT_EQ(c.m_uColor, 0u);
  EXPECT_EQ(c.m_pRaster, nullptr);
}

TEST_F(CameraTest, FirstBeginUpdateLoadsViewportAndA37AndAHalfDegreeProjection) {
  ASSERT_TRUE(m_Camera.BeginUpdate());
  const CPlatformCamera& c = Platform();
  // Half the 45 degree field is 0.3926991; times 640 / 480 and over 1.1111112 that is 0.4712389
  // radians, or 27 degrees, whose tangent is 0.5095254.
  EXPECT_NEAR(c.m_fTanHorizHalfFOV, 0.5095254f, 1e-6f);
  EXPECT_NEAR(c.m_fInverseTanHorizHalfFOV, 1.0f / 0.5095254f, 1e-5f);
  EXPECT_NEAR(c.m_fLodScale, 0.5095254f, 1e-6f);
  // Loading the projection lowers the flag again.
  EXPECT_FALSE(c.m_bUpdateProjectionMatrix);

  const GXState& s = State();
  EXPECT_EQ(s.projectionType, GX_PERSPECTIVE);
  // projection[2] is the cotangent of half the vertical field, so the arc tangent of its inverse,
  // doubled and turned into degrees, gives the full angle.
  const f32 fovY = 2.0f * std::atan(1.0f / s.projection[2]) * 57.29578f;
  EXPECT_NEAR(fovY, 37.5f, 1e-4f);
  // The 4:3 aspect makes the horizontal scale three quarters of the vertical one.
  EXPECT_NEAR(s.projection[0], s.projection[2] * 0.75f, 1e-6f);
  // With near 1 and far 1000 the depth terms are -n / (f - n) and -f * n / (f - n), which map the
  // clip range to -1 through 0.
  EXPECT_NEAR(s.projection[4], -1.0f / 999.0f, 1e-7f);
  EXPECT_NEAR(s.projection[5], -1000.0f / 999.0f, 1e-6f);
  EXPECT_EQ(s.viewport.left + s.viewport.top, 0.0f);
  EXPECT_EQ(s.viewport.width, 640.0f);
  EXPECT_EQ(s.viewport.height, 480.0f);
  EXPECT_EQ(s.viewport.nearZ, 0.0f);
  EXPECT_EQ(s.viewport.farZ, 1.0f);
  EXPECT_EQ(s.scissor.left + s.scissor.top, 0u);
  EXPECT_EQ(s.scissor.width, 640u);
  EXPECT_EQ(s.scissor.height, 480u);

  // The identity camera looks along +z from the origin: 5 ahead is 5 down the view's -z.
  const CVec3f ahead(0, 0, 5);
  // For (0, 0, 5) only column 2 and the translation count. Both sums being zero puts the point on
  // the view axis.
  for (int r = 0; r < 2; ++r) {
    EXPECT_NEAR(gs_CurrentViewMatrix[r][2] * 5 + gs_CurrentViewMatrix[r][3], 0.0f, 1e-6f);
  }
  EXPECT_NEAR(gs_CurrentViewMatrix[2][2] * 5 + gs_CurrentViewMatrix[2][3], -5.0f, 1e-6f);
  EXPECT_TRUE(Visible(s, ahead));
}

TEST_F(CameraTest, ViewportOffsetsReachTheProcessorAndScaleTheLod) {
  CPlatformCamera& c = Platform();
  c.m_uOffsetX = 320;
  c.m_uOffsetY = 224;
  c.m_uWidth = 320;
  c.m_uHeight = 224;
  ASSERT_TRUE(m_Camera.BeginUpdate());
  // The angle follows the viewport's shape: 0.3926991 * (320 / 224) / 1.1111112 is about 0.5049
  // radians, with a tangent near 0.5527.
  const f32 tanH = std::tan(0.5f * 0.7853982f * (320.0f / 224.0f) / 1.1111112f);
  EXPECT_NEAR(c.m_fTanHorizHalfFOV, tanH, 1e-6f);
  // Half the 640 width doubles the scale. At full width, in the test above, it equals the tangent
  // itself.
  EXPECT_NEAR(c.m_fLodScale, tanH * 2.0f, 1e-6f);
  const GXState& s = State();
  // Viewport and scissor must carry the same rectangle, or drawing would be cut off or spill
  // outside the camera's window.
  EXPECT_EQ(s.viewport.left, 320.0f);
  EXPECT_EQ(s.viewport.top, 224.0f);
  EXPECT_EQ(s.viewport.width, 320.0f);
  EXPECT_EQ(s.viewport.height, 224.0f);
  EXPECT_EQ(s.scissor.left, 320u);
  EXPECT_EQ(s.scissor.top, 224u);
  EXPECT_EQ(s.scissor.width, 320u);
  EXPECT_EQ(s.scissor.height, 224u);
}

TEST_F(CameraTest, ParallelModeLoadsIdentityViewAndPixelOrtho) {
  CPlatformCamera& c = Platform();
  c.m_ProjectionMode = CPlatformCamera::PARALLEL;
  c.m_uHeight = 448;
  // A position that must have no effect: in parallel mode the loaded view is the identity wherever
  // the camera stands.
  m_Camera.SetPosition(CVec3f(5, 6, 7));
  // A stale value planted in the matrix, so the identity found below has to come from BeginUpdate
  // writing it.
  gs_CurrentViewMatrix[0][3] = 99.0f;
  ASSERT_TRUE(m_Camera.BeginUpdate());
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(gs_CurrentViewMatrix[r][k], r == k ? 1.0f : 0.0f);
    }
  }
  const GXState& s = State();
  EXPECT_EQ(s.projectionType, GX_ORTHOGRAPHIC);
  // Pixel (0, 0) is the top left, (640, 448) the bottom right; depth 0 to 16777215.
  EXPECT_FLOAT_EQ(s.projection[0], 2.0f / 640.0f);
  // x maps as 2x / 640 - 1: pixel 0 goes to -1 and pixel 640 to 1.
  EXPECT_FLOAT_EQ(s.projection[1], -1.0f);
  // The negative scale turns y over: row 0 goes to 1, the top, and row 448 to -1.
  EXPECT_FLOAT_EQ(s.projection[2], -2.0f / 448.0f);
  EXPECT_FLOAT_EQ(s.projection[3], 1.0f);
  // 16777215 is the largest 24-bit value. Eye z 0 gives -1, the near end, and eye z -16777215
  // gives 0, the far end.
  EXPECT_FLOAT_EQ(s.projection[4], -1.0f / 16777215.0f);
  EXPECT_FLOAT_EQ(s.projection[5], -1.0f);
  EXPECT_FALSE(c.m_bUpdateProjectionMatrix);
}

// The far corners lie at the far clip, 1000, without fog and at the fog's end, 500, with it. The
// same end is set in both cases, so only the flag decides.
TEST_F(CameraTest, FrustumUsesConsoleSizeAndEndsAtTheFogWhenFogIsOn) {
  const struct {
    bool fog;
    f32 endZ;
    f32 far;
  } cases[] = {{false, 500.0f, 1000.0f}, {true, 500.0f, 500.0f}};
  for (const auto& k : cases) {
    CPlatformCamera& c = Platform();
    c.m_bFogEnabled = k.fog;
    c.m_fEndZ = k.endZ;
    ASSERT_TRUE(m_Camera.BeginUpdate());
    const f32 tanH = c.m_fTanHorizHalfFOV;
    // 480 x 4 / (640 x 3) = 1 for the viewport, 480 x 640 / (448 x 640) for the console.
    const f32 tanV = tanH * 480.0f / 448.0f;
    // Corners are depth times tangent, and the corner named top has negative y. Unfogged, x is
    // about 509.5 and y about -545.9, large enough to need the wider tolerance.
    ExpectVec(m_Camera.m_Frustum.m_vecBackRightTop, k.far * tanH, -k.far * tanV, k.far, 1e-3f);
    // The near corner sits at the near clip, 1, in both cases, so its x and y are the bare
    // tangents.
    ExpectVec(m_Camera.m_Frustum.m_vecFrontLeftBottom, -tanH, tanV, 1.0f, 1e-6f);
  }
}

TEST_F(CameraTest, WhatTheProcessorShowsLiesInsideTheFrustum) {
  // The shell's form, with the up hint pointing down: the up row is the world's up.
  m_Camera.LookAt(CVec3f(2, 3, 40), CVec3f(0, 1, 0), CVec3f(0, -1, 0));
  // Comes after LookAt, because the view matrix and the frustum compared below are both built here
  // from the current pose.
  ASSERT_TRUE(m_Camera.BeginUpdate());
  const GXState& s = State();
  int visible = 0;
  // Walks a grid of 31 x 31 x 54 points reaching from behind the camera at z 40 to beyond the far
  // clip.
  for (int x = -60; x <= 60; x += 4) {
    for (int y = -60; y <= 60; y += 4) {
      for (int z = -1000; z <= 60; z += 20) {
        const CVec3f p(static_cast<f32>(x), static_cast<f32>(y), static_cast<f32>(z));
        if (Visible(s, p)) {
          ++visible;
          // A sphere of radius 0 tests the bare point. The check goes one way only: the frustum is
          // wider than the picture, with tangents of about 0.51 and 0.55 against 0.45 and 0.34, so
          // it may keep points that are not shown.
          ASSERT_NE(m_Camera.m_Frustum.TestSphere(CSphere(p, 0.0f)), CCameraFrustum::m_kAllOut)
              << x << ", " << y << ", " << z;
        }
      }
    }
  }
  // Without a minimum count the loop would pass even if no point were ever visible.
  EXPECT_GT(visible, 1000);
  // The camera stands at z 40 and looks towards z 0, so z 80 is at its back.
  const CVec3f behind(4, 5, 80);
  EXPECT_FALSE(Visible(s, behind));
  EXPECT_EQ(m_Camera.m_Frustum.TestSphere(CSphere(behind, 1.0f)), CCameraFrustum::m_kAllOut);
  f32 above = 0.0f;
  // This point is 5 above the target, so it belongs in the upper half of the picture.
  EXPECT_TRUE(Visible(s, CVec3f(0, 6, 0), &above));
  EXPECT_GT(above, 0.0f) << "world up shows at the top";
}

// The rows expected here fit at = target - position, right = at x up and up = at x right, each
// scaled to length 1. The up row therefore points against the hint: hint (0, 1, 0) looking down -z
// gives right (1, 0, 0) and up (0, -1, 0). A hint of length 3 gives unit rows too.
TEST_F(CameraTest, LookAtRows) {
  const struct {
    CVec3f position, target, up;
    CVec3f right, upRow, at;
  } cases[] = {
      {CVec3f(0, 0, 0), CVec3f(0, 0, -1), CVec3f(0, 1, 0), CVec3f(1, 0, 0), CVec3f(0, -1, 0), CVec3f(0, 0, -1)},
      {CVec3f(1, 2, 3), CVec3f(1, 2, -7), CVec3f(0, -1, 0), CVec3f(-1, 0, 0), CVec3f(0, 1, 0), CVec3f(0, 0, -1)},
      {CVec3f(0, 0, 0), CVec3f(0, 0, 8), CVec3f(0, 3, 0), CVec3f(-1, 0, 0), CVec3f(0, -1, 0), CVec3f(0, 0, 1)},
      // Degenerate: the rows stay unscaled and collapse to zero.
      {CVec3f(4, 4, 4), CVec3f(4, 4, 4), CVec3f(0, 1, 0), CVec3f(0, 0, 0), CVec3f(0, 0, 0), CVec3f(0, 0, 0)},
      {CVec3f(0, 0, 0), CVec3f(0, 5, 0), CVec3f(0, 1, 0), CVec3f(0, 0, 0), CVec3f(0, 0, 0), CVec3f(0, 1, 0)},
  };
  for (const auto& c : cases) {
    // Adds the index of the failing case to the messages, since the checks are shared by all of
    // them.
    SCOPED_TRACE(testing::Message() << &c - cases);
    m_Camera.LookAt(c.position, c.target, c.up);
    ExpectVec(m_Camera.GetRight(), c.right.mAxis[0], c.right.mAxis[1], c.right.mAxis[2]);
    ExpectVec(m_Camera.GetUp(), c.upRow.mAxis[0], c.upRow.mAxis[1], c.upRow.mAxis[2]);
    ExpectVec(m_Camera.GetAt(), c.at.mAxis[0], c.at.mAxis[1], c.at.mAxis[2]);
    ExpectVec(m_Camera.GetPosition(), c.position.mAxis[0], c.position.mAxis[1], c.position.mAxis[2]);
    const CMtx4x4f& m = Platform().m_ViewMatrix;
    // The fourth column must stay 0, 0, 0, 1 for the matrix to remain a plain rotation and
    // translation.
    EXPECT_EQ(m.mRight.mAxis[3] + m.mUp.mAxis[3] + m.mAt.mAxis[3], 0.0f);
    EXPECT_EQ(m.mTrans.mAxis[3], 1.0f);
  }
  // The two-argument form takes the world up.
  m_Camera.LookAt(CVec3f(0, 0, 0), CVec3f(0, 0, -1));
  ExpectVec(m_Camera.GetUp(), 0, -1, 0);
}

TEST_F(CameraTest, RotateTakesDegreesAndTurnsThePositionAboutTheOrigin) {
  m_Camera.SetPosition(CVec3f(0, 0, 5));
  // A quarter turn about y takes +z to +x, so the at row becomes (1, 0, 0) and the position (0, 0,
  // 5) swings to (5, 0, 0) instead of staying put.
  m_Camera.Rotate(CVec3f(0, 1, 0), 90.0f);
  ExpectVec(m_Camera.GetRight(), 0, 0, -1);
  ExpectVec(m_Camera.GetUp(), 0, 1, 0);
  ExpectVec(m_Camera.GetAt(), 1, 0, 0);
  ExpectVec(m_Camera.GetPosition(), 5, 0, 0, 1e-5f);
  EXPECT_EQ(Platform().m_ViewMatrix.mTrans.mAxis[3], 1.0f);

  // A default matrix is the identity, so this drops the first rotation and the next one starts
  // afresh.
  m_Camera.UpdateMatrix(CMtx4x4f());
  m_Camera.Rotate(CVec3f(0, 0, 1), 30.0f);
  // Cosine and sine of 30 degrees.
  ExpectVec(m_Camera.GetRight(), 0.8660254f, 0.5f, 0);
  ExpectVec(m_Camera.GetUp(), -0.5f, 0.8660254f, 0);
}

TEST_F(CameraTest, RowSettersTranslateAndUpdateMatrix) {
  CMtx4x4f m;
  // The odd w of 7 in both rows is a marker that shows which calls copy it and which replace it.
  m.mRight = CVec4f(1, 2, 3, 7);
  m.mTrans = CVec4f(4, 5, 6, 7);
  m_Camera.UpdateMatrix(m);
  EXPECT_EQ(Platform().m_ViewMatrix.mRight.mAxis[3], 7.0f) << "replaced whole";
  m_Camera.SetRight(CVec3f(0, 0, 1));
  m_Camera.SetUp(CVec3f(0, 1, 0));
  m_Camera.SetAt(CVec3f(1, 0, 0));
  m_Camera.Translate(CVec3f(1, 1, 1));
  const CMtx4x4f& v = Platform().m_ViewMatrix;
  // SetRight has replaced the 7 that UpdateMatrix copied in.
  EXPECT_EQ(v.mRight.mAxis[3], 0.0f);
  EXPECT_EQ(v.mTrans.mAxis[3], 1.0f);
  ExpectVec(m_Camera.GetRight(), 0, 0, 1);
  ExpectVec(m_Camera.GetAt(), 1, 0, 0);
  // The step is simply added, (4, 5, 6) + (1, 1, 1); the old w of 7 does not scale it.
  ExpectVec(m_Camera.GetPosition(), 5, 6, 7);
  m_Camera.SetPosition(CVec3f(-1, -2, -3));
  ExpectVec(m_Camera.GetPosition(), -1, -2, -3);
  ExpectVec(m_Camera.GetAt(), 1, 0, 0);
}

TEST_F(CameraTest, DistanceLodIsDistanceTimesLodScale) {
  m_Camera.SetPosition(CVec3f(1, 2, 3));
  // Written directly, with no BeginUpdate afterwards, which would work the scale out anew.
  Platform().m_fLodScale = 0.5f;
  // The offset is (6, 8, 0), a distance of 10, and half of that is 5.
  EXPECT_FLOAT_EQ(m_Camera.CalculateDistanceLOD(CVec3f(7, 10, 3)), 5.0f);
}

TEST_F(CameraTest, EndUpdateSendsNothing) {
  ASSERT_TRUE(m_Camera.BeginUpdate());
  // Takes away what BeginUpdate sent, so the next call sees only EndUpdate's share.
  Commands();
  EXPECT_TRUE(m_Camera.EndUpdate());
  EXPECT_TRUE(Commands().empty());
}

// A one-keyframe animation of the camera's three channels.
void SetChannels(CAnimation& anim, const CVec3f& position, const CQuat& rotation, const CVec3f& lens,
                 const CVec3f& ranges) {
  // Bone 0 carries the camera's position and rotation. Bone 1's position holds the field of view
  // in degrees in x and the target distance in y; bone 2's holds the near and far ranges in x and
  // y.
  anim.CreateEmptyAnim(3);
  SBoneTransformUnpacked* bones = anim.m_pKeyFrameList[0].pTransformListUnpacked;
  bones[0].position = position;
  bones[0].rotation = rotation;
  bones[1].position = lens;
  bones[2].position = ranges;
}

TEST_F(CameraTest, APoseDrivesTheViewFieldOfViewAndRanges) {
  ASSERT_NE(m_Camera.m_pAnimation, nullptr);
  EXPECT_EQ(m_Camera.m_pAnimation->m_NumBones, 3u);
  const f32 h = std::sqrt(0.5f);
  // Sine and cosine of 45 degrees, half the turn, make a 90 degree rotation about y, with w last.
  const CQuat quarterAboutY(0, h, 0, h);
  m_Camera.m_ExtraTransform.mTrans = CVec4f(0, 0, 10, 1);
  struct Case {
    CVec3f lens, ranges;
    f32 fov, near;
  };
  const f32 kDefaultFOV = 0.7853982f;
  // The first case turns 30 degrees into radians. In the others a field of view of 0, or as close
  // to it as 0.0005, leaves the camera's angle alone, and a near range of -4 comes out as 0.
  const Case cases[] = {{CVec3f(30, 12, 0), CVec3f(5, 800, 0), 30 * 0.017453292f, 5},
                        {CVec3f(0, 12, 0), CVec3f(5, 800, 0), kDefaultFOV, 5},
                        {CVec3f(0.0005f, 12, 0), CVec3f(-4, 800, 0), kDefaultFOV, 0}};
  for (const Case& c : cases) {
    // Put back on each pass, since a pose without a field of view leaves the earlier angle
    // standing.
    Platform().m_HorizFOV = kDefaultFOV;
    // Lowered first, so that a raised flag can come only from this pose.
    Platform().m_bUpdateProjectionMatrix = false;
    CAnimation anim;
    SetChannels(anim, CVec3f(1, 2, 3), quarterAboutY, c.lens, c.ranges);
    m_Camera.ApplyPose(&anim, 0.5f);
    m_Camera.FinishAnimation();
    EXPECT_FLOAT_EQ(Platform().m_HorizFOV, c.fov) << c.lens.mAxis[0];
    EXPECT_EQ(Platform().m_bUpdateProjectionMatrix, c.fov != kDefaultFOV) << c.lens.mAxis[0];
    EXPECT_FLOAT_EQ(Platform().m_fTargetDistance, 12);
    EXPECT_FLOAT_EQ(Platform().m_fNearRange, c.near);
    EXPECT_FLOAT_EQ(Platform().m_fFarRange, 800);
    // Bone 0's rotation at (1, 2, 3), then moved by the extra transform.
    CMtx4x4f view;
    view.SetRotationFromQuat(quarterAboutY);
    view.mTrans = CVec4f(1, 2, 3, 1);
    // The extra transform is applied last, so its offset is not turned by the bone's rotation: z
    // is 3 + 10 = 13.
    view.PostMultiply(m_Camera.m_ExtraTransform);
    for (int r = 0; r < 4; ++r) {
      for (int col = 0; col < 4; ++col) {
        EXPECT_NEAR(Platform().m_ViewMatrix.Element(r, col), view.Element(r, col), 1e-6f) << r << "," << col;
      }
    }
    ExpectVec(m_Camera.GetPosition(), 1, 2, 13, 1e-6f);
    ExpectVec(m_Camera.GetUp(), 0, 1, 0, 1e-6f);
  }
}

TEST_F(CameraTest, ABlendedPoseMixesTheChannels) {
  CAnimation a, b;
  SetChannels(a, CVec3f(0, 0, 0), CQuat(), CVec3f(30, 10, 0), CVec3f(2, 100, 0));
  SetChannels(b, CVec3f(4, 0, 0), CQuat(), CVec3f(50, 20, 0), CVec3f(4, 300, 0));
  // Each result lies midway between the two poses: 30 and 50 degrees give 40, distances 10 and 20
  // give 15, and x 0 and 4 give 2.
  m_Camera.ApplyBlendedPose(&a, 0.0f, &b, 0.5f);
  m_Camera.FinishAnimation();
  EXPECT_NEAR(Platform().m_HorizFOV, 40 * 0.017453292f, 1e-6f);
  EXPECT_FLOAT_EQ(Platform().m_fTargetDistance, 15);
  EXPECT_FLOAT_EQ(Platform().m_fNearRange, 3);
  EXPECT_FLOAT_EQ(Platform().m_fFarRange, 200);
  ExpectVec(m_Camera.GetPosition(), 2, 0, 0);
}

using CameraDeathTest = CameraTest;

// SetUp has already made the camera, so this call is the second. The death runs in a child
// process, and gtest starts suites whose names end in DeathTest before the others.
TEST_F(CameraDeathTest, CreatingTwiceStops) {
  EXPECT_DEATH(m_Camera.Create(), "CCamera::Create - camera already created!");
}
}  // namespace
