// The 3-D set-up of one object on the recording back end: its matrices, the frustum brought
// into its space, and the two kinds of lights.
#include <gtest/gtest.h>

#include <cmath>

#include "Assets/SceneLights.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Geometry/Sphere.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LightManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/OS/System.h"
#include "Tests/Graphics/Support/GfxColors.h"
#include "Tests/Graphics/Support/GfxRecorderTest.h"

namespace {
// Checks what CPlatformGfx::Begin3D programs for one object: the position matrix, the frustum in
// object space, the colour channel, the stages and the lights. The fixture makes a graphics system
// and a posed camera current; a test then calls Begin3D with or without a model matrix, lit or
// unlit, and reads the recorded state. Expected values come by a separate route, from the camera's
// own frustum, the view matrix or the model matrix. Lit objects use the current CSceneLights if
// one is set and the light manager's set otherwise, so these globals decide which path a test
// takes.
const u32 kLightSet = 0xBD09DA3F;

// The globals borrow the address of a member here, so it has to stay in place from SetUp to
// TearDown.
class PlatformGfx3DTest : public CGfxRecorderTest {
 protected:
  void SetUp() override {
    CGfxRecorderTest::SetUp();
    m_Gfx.SetupScreenSizeAndRasterSize();
    CSystem::s_pCGfxSys = &m_Gfx;
    ASSERT_TRUE(m_Camera.Create());
    m_Camera.m_Camera->m_uHeight = 448;
    // From a camera at z -20 the far plane lies near z 180: in kSpheres, the sphere of radius 30
    // at z 180 straddles it and the one at z 250 is beyond.
    m_Camera.m_Camera->m_FarClip = 200.0f;
    // The pose comes before BeginUpdate and SetCurrentCamera, so that the view and frustum used by
    // Begin3D belong to it.
    m_Camera.LookAt(CVec3f(0.0f, 2.0f, -20.0f), CVec3f(0.0f, 0.0f, 0.0f), CVec3f(0.0f, -1.0f, 0.0f));
    m_Camera.BeginUpdate();
    m_Gfx.SetCurrentCamera(&m_Camera);
    Commands();
  }
  void TearDown() override {
    // Drops the pointer to a test's local light set; left in place, it would send the next lit
    // test down the scene path.
    CSceneLights::m_pCurrentLightSet = nullptr;
    CSystem::s_pCGfxSys = nullptr;
    CLightManager::Shutdown();
    CGfxRecorderTest::TearDown();
  }
  // Waits for the queued commands first. The result refers to the recorder's live state, so later
  // graphics calls change what it shows.
  const GXState& State() {
    GXDrawDone();
    return Recorder().state;
  }
  // Rows 0-2 of position matrix 0 applied to p.
  CVec3f LoadedPosition(const CVec3f& p) {
    const GXState& s = State();
    f32 out[3];
    for (int r = 0; r < 3; ++r) {
      // A 3 x 4 matrix: each row's dot product with p, plus the fourth column as the move.
      out[r] = s.posTexMem[r][0] * p.mAxis[0] + s.posTexMem[r][1] * p.mAxis[1] + s.posTexMem[r][2] * p.mAxis[2] +
               s.posTexMem[r][3];
    }
    return CVec3f(out[0], out[1], out[2]);
  }
  // The expected side of the comparison, worked out from the view matrix in memory rather than
  // from what was loaded into the hardware state.
  static CVec3f ViewOf(const CVec3f& p) {
    f32 out[3];
    for (int r = 0; r < 3; ++r) {
      out[r] = gs_CurrentViewMatrix[r][0] * p.mAxis[0] + gs_CurrentViewMatrix[r][1] * p.mAxis[1] +
               gs_CurrentViewMatrix[r][2] * p.mAxis[2] + gs_CurrentViewMatrix[r][3];
    }
    return CVec3f(out[0], out[1], out[2]);
  }
  static void ExpectNear(const CVec3f& a, const CVec3f& b, f32 tolerance) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(a.mAxis[i], b.mAxis[i], tolerance) << "component " << i;
    }
  }
  // A turn, a uniform scale of 2 and a move.
  static CMtx4x4f ModelMatrix() {
    CMtx4x4f m;
    m.SetFromAngles(0.3f, 1.1f, -0.4f);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        // Only the 3 x 3 part is doubled, leaving the move alone. The same factor on every axis
        // keeps a sphere a sphere, which the culling comparison needs.
        m.Element(r, c) *= 2.0f;
      }
    }
    m.mTrans = CVec4f(3.0f, -1.0f, 4.0f, 1.0f);
    return m;
  }

  CGfxSys m_Gfx;
  CCamera m_Camera;
};

// Spheres inside, across and outside the camera's frustum.
const CSphere kSpheres[] = {{CVec3f(0, 0, 0), 1.0f},    {CVec3f(0, 0, -30), 1.0f}, {CVec3f(40, 0, 10), 2.0f},
                            {CVec3f(0, 0, 250), 5.0f},  {CVec3f(8, 0, 0), 2.0f},   {CVec3f(0, -9, 5), 3.0f},
                            {CVec3f(0, 0, 180), 30.0f}, {CVec3f(-6, 4, 30), 1.0f}};

TEST_F(PlatformGfx3DTest, WithoutAMatrixTheViewIsLoadedAndTheFrustumStaysTheCameras) {
  CPlatformGfx::Begin3D(nullptr, true, false, false, false);
  int kinds[3] = {};
  for (const CSphere& s : kSpheres) {
    const CCameraFrustum::CullResult expected = m_Camera.m_Frustum.TestSphere(s);
    EXPECT_EQ(CPlatformGfx::TestSphereLocal(s), expected);
    // Counts the results by kind. If the spheres all fell on one side, two tests that always gave
    // the same answer would agree as well.
    ++kinds[expected];
  }
  EXPECT_GT(kinds[CCameraFrustum::m_kAllOut], 0);
  EXPECT_GT(kinds[CCameraFrustum::m_kPartial], 0);
  EXPECT_GT(kinds[CCameraFrustum::m_kAllIn], 0);
  ExpectNear(LoadedPosition(CVec3f(1, 2, 3)), ViewOf(CVec3f(1, 2, 3)), 1e-5f);
  const GXState& s = State();
  // Unlit objects take three stages; the lit tests below expect four.
  EXPECT_EQ(s.numTevStages, 3);
  EXPECT_EQ(s.chan[0].enable, GX_FALSE);
  EXPECT_EQ(s.chan[0].matSrc, GX_SRC_VTX);
  EXPECT_EQ(s.blend.type, GX_BM_BLEND);
  EXPECT_EQ(s.blend.src, GX_BL_SRCALPHA);
  EXPECT_EQ(s.blend.dst, GX_BL_INVSRCALPHA);
  EXPECT_EQ(CPlatformGfx::GetVertexDesc(), CPlatformGfx::VERT_3D);
}

TEST_F(PlatformGfx3DTest, AnObjectMatrixMovesTheFrustumIntoTheObjectsSpace) {
  const CMtx4x4f model = ModelMatrix();
  CPlatformGfx::Begin3D(&model, true, false, false, false);
  // An object-space sphere culls as the same sphere placed in the world.
  for (const CSphere& s : kSpheres) {
    // The sphere at the origin with radius 1 becomes one at (3, -1, 4) with radius 2, the 2 being
    // ModelMatrix's scale.
    const CSphere world(model.TransformVector(s.m_vecCenter), s.m_fRadius * 2.0f);
    EXPECT_EQ(CPlatformGfx::TestSphereLocal(s), m_Camera.m_Frustum.TestSphere(world));
  }
  // The position matrix takes object points through the model and the view.
  const CVec3f p(0.5f, -2.0f, 1.5f);
  ExpectNear(LoadedPosition(p), ViewOf(model.TransformVector(p)), 1e-4f);
}

TEST_F(PlatformGfx3DTest, ASingularMatrixOnlyWarnsAndDrawingGoesOn) {
  CMtx4x4f flat;
  // A zero axis makes the determinant 0, so there is no inverse to bring the frustum into object
  // space.
  flat.mAt = CVec4f(0.0f, 0.0f, 0.0f, 0.0f);
  CPlatformGfx::Begin3D(&flat, true, false, false, false);
  EXPECT_EQ(CPlatformGfx::GetVertexDesc(), CPlatformGfx::VERT_3D);
}

TEST_F(PlatformGfx3DTest, LitWithoutASceneSetTheBuiltInSetIsProgrammedInTheObjectsSpace) {
  CLightManager::SwitchToLightSet(kLightSet);
  CLightManager::CLightSet* set = CLightManager::gs_pCurrentLightSet;
  ASSERT_EQ(set->m_nSysID, kLightSet);
  for (int i = 0; i < 4; ++i) {
    // Each light has its own colour, so a mix-up of indices shows. The alpha of 7 must not come
    // through: the programmed colours carry 255.
    set->m_aLights[i].m_Color =
        MakeColor(7, static_cast<u8>(10 + i), static_cast<u8>(20 + i), static_cast<u8>(30 + i));
    set->m_aLights[i].m_Angles = CVec3f(0.2f * i, 0.5f * i, 0.0f);
    set->m_aLights[i].Suspend(false);
  }
  CMtx4x4f model;
  model.SetRotateY(0.7f);
  model.mTrans = CVec4f(5.0f, 0.0f, 0.0f, 1.0f);
  CPlatformGfx::Begin3D(&model, false, false, false, false);

  const GXState& s = State();
  EXPECT_EQ(s.numTevStages, 4);
  EXPECT_EQ(s.ambColor[0].r, 10);
  EXPECT_EQ(s.ambColor[0].g, 20);
  EXPECT_EQ(s.ambColor[0].b, 30);
  EXPECT_EQ(s.ambColor[0].a, 255);
  for (int i = 0; i < 3; ++i) {
    // Entry 0 of the set supplies the ambient colour, so hardware light i comes from entry i + 1:
    // light 0 has red 11, from 10 + 1.
    const CLight& light = set->m_aLights[i + 1];
    // The model turns about Y, which leaves a vertical direction unchanged. Requiring an x or z
    // part makes the check below able to tell object space from world space.
    ASSERT_GT(std::fabs(light.m_Direction.mAxis[0]) + std::fabs(light.m_Direction.mAxis[2]), 0.1f);
    // Back into the world, the light sits far along the negative direction.
    const CVec3f world = model.RotateVector(CVec3f(s.light[i].pos[0], s.light[i].pos[1], s.light[i].pos[2]));
    // Only the rotation is undone, since the object's move must not shift a directional light. The
    // tolerance of 1 is small against a distance of 100000.
    ExpectNear(world, light.m_Direction * -100000.0f, 1.0f);
    EXPECT_EQ(s.light[i].color.r, 11 + i);
    EXPECT_EQ(s.light[i].color.b, 31 + i);
    EXPECT_EQ(s.light[i].color.a, 255);
  }
  EXPECT_EQ(s.chan[0].enable, GX_TRUE);
  EXPECT_EQ(s.chan[0].ambSrc, GX_SRC_REG);
  EXPECT_EQ(s.chan[0].matSrc, GX_SRC_VTX);
  EXPECT_EQ(s.chan[0].lightMask, GX_LIGHT0 | GX_LIGHT1 | GX_LIGHT2);
  EXPECT_EQ(s.chan[0].diffFn, GX_DF_CLAMP);
  EXPECT_EQ(s.chan[0].attnFn, GX_AF_NONE);
}

TEST_F(PlatformGfx3DTest, LitWithASceneSetTheSetGetsTheInverseMatrixAndUploads) {
  CSceneLights scene;
  scene.m_AmbientColor = CVec3f(1.0f, 0.5f, 0.0f);
  CSceneLights::m_pCurrentLightSet = &scene;
  const CMtx4x4f model = ModelMatrix();
  CPlatformGfx::Begin3D(&model, false, false, false, false);

  ASSERT_EQ(scene.m_pCurrentInverseWorldspaceMatrix, &scene.m_InverseWorldspaceMatrix_NeverReadFromThis);
  const CVec3f p(1.0f, 2.0f, 3.0f);
  // Taking a point through the model and then the stored inverse must give it back, scale and move
  // included.
  ExpectNear(scene.m_pCurrentInverseWorldspaceMatrix->TransformVector(model.TransformVector(p)), p, 1e-4f);
  // Begin3D has already sent the set's lights, so nothing is left pending.
  EXPECT_FALSE(scene.m_bNeedsUpload);
  const GXState& s = State();
  EXPECT_EQ(s.numTevStages, 4);
  EXPECT_EQ(s.ambColor[0].r, 255);
  // Half of 255 is 127.5, and the conversion cuts it to 127 instead of rounding up.
  EXPECT_EQ(s.ambColor[0].g, 127);
  EXPECT_EQ(s.ambColor[0].b, 0);
}
}  // namespace
