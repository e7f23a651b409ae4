// The graphics system: start-up, screen sizes, viewports, the deferred list, depth modes and
// the UV-animation pool.
#include <gtest/gtest.h>

#include <cmath>

#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Camera/wii/PlatformCamera.h"
#include "Container/BitSet.h"
#include "Renderware/RsGlobal.h"
#include "Support/EngineTestEnvironment.h"
#include "System/KYVGfx/UVAnim.h"
#include "Tests/Graphics/Support/GfxSysFixture.h"

// Drives CGfxSys through its public calls and checks the state they leave in its fields, its
// cameras and the render state manager. The fixture supplies a graphics system for each test.
// Viewport settings pass from a configuration number to active flags and then to camera
// rectangles, while deferred models pass from a list with two bits each to an opaque and a
// translucent pass. Limits that abort are checked with death tests, which run in a child process
// and leave the state here untouched.
VORN_ENGINE_TEST_ENVIRONMENT();

namespace {

// 90 * 0.017454689, slightly more than the 1.570796 of pi / 2.
const f32 kFov90 = 1.570922f;

using GfxSysTest = CGfxSysTest;

TEST_F(GfxSysTest, InitBuildsTheCameras) {
  CGfxSys& gfx = *m_pGfx;
  for (u32 i = 0; i < CGfxSys::kNumViewports; ++i) {
    const CPlatformCamera* camera = gfx.m_pCamera[i].m_Camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->m_NearClip, 5.0f);
    EXPECT_FLOAT_EQ(camera->m_FarClip, 55000.0f);
    EXPECT_FLOAT_EQ(gfx.m_HFOV[i], kFov90) << "the field-of-view factor is 0.017454689, not pi / 180";
    // Only the first viewport starts active, though all of them have a camera.
    EXPECT_EQ(gfx.m_bViewportActive[i], i == 0);
  }
  EXPECT_FLOAT_EQ(gfx.m_pCamera[0].m_Camera->m_HorizFOV, kFov90);
  EXPECT_EQ(gfx.m_pCamera[0].m_Camera->m_uWidth, 640u);
  EXPECT_EQ(gfx.m_pCamera[0].m_Camera->m_uHeight, 448u);
  EXPECT_FLOAT_EQ(gfx.GetShell3DCamera()->m_Camera->m_NearClip, 0.1f);
  EXPECT_FLOAT_EQ(gfx.m_Shell3DHFOV, 60.0f * 0.017454689f);
  EXPECT_FLOAT_EQ(gfx.GetShellParticleCamera()->m_Camera->m_HorizFOV, kFov90);
  EXPECT_NE(gfx.GetHudCamera()->m_Camera, nullptr);
  // The CCamera object exists, but it has no platform camera behind it.
  EXPECT_EQ(gfx.GetShadowCamera()->m_Camera, nullptr) << "constructed, never created";
  EXPECT_EQ(gfx.m_ViewportConfig, 1u);
  EXPECT_EQ(gfx.m_colClear.m_uRGBA, 0u);
}

TEST_F(GfxSysTest, ScreenSizesFollowThePlatform) {
  // PAL matters in the Wii rows: the screen becomes 512 by 512 with an aspect of 40 by 21, while
  // the raster stays 640 by 448. The PSP and GCN rows set PAL and still get their ordinary sizes,
  // and GCN gets the same values as a Wii without PAL.
  const struct {
    u32 platform;
    u8 pal;
    f32 screenW, screenH, rasterW, rasterH;
    u32 aspectX, aspectY;
  } cases[] = {
      {MAJOR_PLATFORM_WII, 0, 640, 448, 640, 448, 24, 18}, {MAJOR_PLATFORM_WII, 1, 512, 512, 640, 448, 40, 21},
      {MAJOR_PLATFORM_X360, 0, 1280, 720, 1280, 720, 16, 9}, {MAJOR_PLATFORM_WIN32, 0, 640, 480, 640, 480, 24, 18},
      {MAJOR_PLATFORM_PSP, 1, 480, 272, 480, 272, 6, 6},     {CStringToID("GCN"), 1, 640, 448, 640, 448, 24, 18},
  };
  for (const auto& c : cases) {
    g_cEngineConfig.m_eEffectivePlatform = static_cast<EMajorPlatform>(c.platform);
    g_cEngineConfig.m_bIsPAL = c.pal;
    m_pGfx->SetupScreenSizeAndRasterSize();
    EXPECT_EQ(m_pGfx->m_ScreenPixelSize.x, c.screenW) << std::hex << c.platform << " pal " << int(c.pal);
    EXPECT_EQ(m_pGfx->m_ScreenPixelSize.y, c.screenH) << std::hex << c.platform;
    EXPECT_EQ(m_pGfx->m_RasterPixelSize.x, c.rasterW) << std::hex << c.platform;
    EXPECT_EQ(m_pGfx->m_RasterPixelSize.y, c.rasterH) << std::hex << c.platform;
    EXPECT_EQ(m_pGfx->m_uAspectX, c.aspectX) << std::hex << c.platform;
    EXPECT_EQ(m_pGfx->m_uAspectY, c.aspectY) << std::hex << c.platform;
    // The global width follows the screen and not the raster, so it is 512 in the PAL row.
    EXPECT_EQ(RsGlobalGetWidth(), static_cast<int>(c.screenW));
  }
}

TEST_F(GfxSysTest, ViewportConfigurationsLayOutTheirViewports) {
  CGfxSys& gfx = *m_pGfx;
  const f32 f0 = gfx.m_HFOV[0];
  // Half the width at the same distance halves the tangent of the half angle, not the angle: from
  // about 90 degrees this gives 2 * atan(0.5), roughly 0.927 radians or 53 degrees.
  const f32 narrow = 2.0f * std::atan(0.5f * std::tan(f0 / 2.0f));
  struct Rect {
    u16 x, y, w, h, ax, ay;
    f32 fov;
  };
  // The aspect follows the shape of a viewport: half height gives 24 by 9, half width 12 by 18
  // with the narrow field of view, and a quarter keeps 24 by 18. Configuration 4 stretches its
  // third viewport over the bottom, while 5 leaves the bottom right quarter empty.
  const struct {
    u32 config;
    u32 active;
    Rect rects[4];
  } cases[] = {
      {1, 1, {{0, 0, 640, 448, 24, 18, f0}}},
      {2, 2, {{0, 0, 640, 224, 24, 9, f0}, {0, 224, 640, 224, 24, 9, f0}}},
      {3, 2, {{0, 0, 320, 448, 12, 18, narrow}, {320, 0, 320, 448, 12, 18, narrow}}},
      {4, 3, {{0, 0, 320, 224, 24, 18, f0}, {320, 0, 320, 224, 24, 18, f0}, {0, 224, 640, 224, 24, 9, f0}}},
      {5, 3, {{0, 0, 320, 224, 24, 18, f0}, {320, 0, 320, 224, 24, 18, f0}, {0, 224, 320, 224, 24, 18, f0}}},
      {6,
       4,
       {{0, 0, 320, 224, 24, 18, f0},
        {320, 0, 320, 224, 24, 18, f0},
        {0, 224, 320, 224, 24, 18, f0},
        {320, 224, 320, 224, 24, 18, f0}}},
      {7, 1, {{0, 0, 640, 448, 24, 18, f0}}},  // only by a direct call
  };
  for (const auto& c : cases) {
    if (c.config <= 6) {
      gfx.SetViewportsConfig(c.config);
      // Checked between the two calls because SetViewportsConfig sets the count on its own, before
      // ViewportsConfig lays out the cameras.
      EXPECT_EQ(gfx.m_NumActiveViewports, c.active) << "config " << c.config;
      gfx.ViewportsConfig(true, true);
    } else {
      // SetViewportsConfig aborts on 7, so this layout is reached by calling the setup itself.
      gfx.ViewportsSetup(c.config);
    }
    for (u32 i = 0; i < CGfxSys::kNumViewports; ++i) {
      EXPECT_EQ(gfx.m_bViewportActive[i], i < c.active) << "config " << c.config << " viewport " << i;
      if (i >= c.active) {
        // An inactive viewport yields no camera, so there is no rectangle to compare.
        EXPECT_EQ(gfx.GetCamera(i), nullptr);
        continue;
      }
      const CPlatformCamera& camera = *gfx.GetCamera(i)->m_Camera;
      const Rect& r = c.rects[i];
      EXPECT_EQ(camera.m_uOffsetX, r.x) << "config " << c.config << " viewport " << i;
      EXPECT_EQ(camera.m_uOffsetY, r.y) << "config " << c.config << " viewport " << i;
      EXPECT_EQ(camera.m_uWidth, r.w) << "config " << c.config << " viewport " << i;
      EXPECT_EQ(camera.m_uHeight, r.h) << "config " << c.config << " viewport " << i;
      EXPECT_EQ(camera.m_uAspectX, r.ax) << "config " << c.config << " viewport " << i;
      EXPECT_EQ(camera.m_uAspectY, r.ay) << "config " << c.config << " viewport " << i;
      EXPECT_FLOAT_EQ(camera.m_HorizFOV, r.fov) << "config " << c.config << " viewport " << i;
    }
  }
  // The expected message is a regular expression, so the brackets are escaped to match literally.
  EXPECT_DEATH(gfx.SetViewportsConfig(7), "Illegal Viewport Configuration \\[7\\]");
}

TEST_F(GfxSysTest, ViewportSwitchesAndFieldsOfView) {
  CGfxSys& gfx = *m_pGfx;
  // Configuration 0 leaves the viewports to the caller, so the one activated next survives
  // ViewportsConfig.
  gfx.SetViewportsConfig(0);
  gfx.ActivateViewportCamera(1);
  gfx.ViewportsConfig(true, true);
  EXPECT_TRUE(gfx.CameraIsActive(1)) << "config 0 keeps what the callers set";
  gfx.m_ActiveViewport = 1;
  EXPECT_EQ(gfx.GetActiveViewportCamera(), &gfx.m_pCamera[1]);
  gfx.ToggleViewportCamera(1);
  EXPECT_FALSE(gfx.CameraIsActive(1));
  // Switching off the viewport that was the active one makes viewport 0 active again.
  EXPECT_EQ(gfx.m_ActiveViewport, 0u);
  gfx.ToggleViewportCamera(1);
  EXPECT_TRUE(gfx.CameraIsActive(1));

  // Viewport 1 is still on from the toggle above; a fixed configuration overrides such manual
  // switches when it is applied.
  gfx.SetViewportsConfig(1);
  gfx.ViewportsConfig(true, true);
  EXPECT_FALSE(gfx.CameraIsActive(1)) << "config 1 lays out one viewport each frame";

  const f32 before = gfx.m_pCamera[2].m_Camera->m_HorizFOV;
  // The angle is given in degrees and stored in radians, here about 0.7855, but it reaches the
  // camera only if the viewport is active, as for viewport 0 below.
  gfx.SetHFOV(2, 45.0f);
  EXPECT_FLOAT_EQ(gfx.m_HFOV[2], 45.0f * 0.017454689f);
  EXPECT_EQ(gfx.m_pCamera[2].m_Camera->m_HorizFOV, before) << "an inactive viewport's camera is left alone";
  gfx.SetHFOV(0, 90.0f);
  EXPECT_FLOAT_EQ(gfx.m_pCamera[0].m_Camera->m_HorizFOV, 1.570922f);

  // Viewport 0 cannot be switched off, and 5 lies beyond the last index.
  EXPECT_DEATH(gfx.DeactivateViewportCamera(0), "out of range");
  EXPECT_DEATH(gfx.ActivateViewportCamera(5), "out of range");
}

// A model of one empty mesh whose owner culled it away: a pass that has work for it culls
// (m_eCullResult becomes m_kAllOut) and draws nothing.
struct CCulledModel : public CModel {
  // The two flags decide which pass has work for the model. The parent's result is all out from
  // the start, so a pass that handles the model copes with an empty mesh.
  CCulledModel(bool opaque, bool alpha) {
    m_NumSubGeoms = 1;
    m_pSubGeomList = new CMesh[1];
    m_bGeomListVolatile = 0;
    m_bHasOpaque = opaque;
    m_bHasAlpha = alpha;
    m_eParentCullResult = CCameraFrustum::m_kAllOut;
  }
  // Tells whether the last pass handled this model and resets the mark, so it must be asked
  // exactly once after each pass; a second call returns false.
  bool Drew() {
    const bool drew = m_eCullResult == CCameraFrustum::m_kAllOut;
    m_eCullResult = CCameraFrustum::m_kPartial;
    return drew;
  }
};

TEST_F(GfxSysTest, DeferredModelsDrawByTheirOpaqueAndTranslucentBits) {
  CGfxSys& gfx = *m_pGfx;
  CCulledModel opaque(true, false), translucent(false, true), both(true, true), neither(false, false);
  // The order of adding fixes the bits: slot 0 has the top two, with the opaque bit before the
  // translucent one.
  for (CModel* model : {&opaque, &translucent, &both, &neither}) {
    gfx.AddGeometryToScene(model);
  }
  // Two bits a model from the top of byte 0: 10 01 11 00.
  EXPECT_EQ(gfx.m_setDeferredRenderModelsOpaqueAlpha->m_pData[0], 0x9C);
  const struct {
    CCulledModel* model;
    bool opaque, alpha;
  } expected[] = {{&opaque, true, false}, {&translucent, false, true}, {&both, true, true}, {&neither, false, false}};
  // False runs the opaque pass and true the translucent one; a model with both bits takes part in
  // both.
  gfx.RenderDeferredGeometry(false);
  for (const auto& e : expected) {
    EXPECT_EQ(e.model->Drew(), e.opaque);
  }
  gfx.RenderDeferredGeometry(true);
  for (const auto& e : expected) {
    EXPECT_EQ(e.model->Drew(), e.alpha);
  }

  // A slot reused by a model without the bits does not draw as the old one.
  gfx.m_NumDeferredRenderModels = 0;
  // This model lands in slot 0, where the bits 10 of the opaque model stood. Adding must clear
  // them as well as set them, or it would be drawn here.
  gfx.AddGeometryToScene(&neither);
  gfx.RenderDeferredGeometry(false);
  EXPECT_FALSE(neither.Drew());

  gfx.m_NumDeferredRenderModels = 0;
  // Fills the list to its last slot. The same model may be added repeatedly and takes a slot each
  // time; one more than the limit aborts.
  for (u32 i = 0; i < CGfxSys::kMaxDeferredModels; ++i) {
    gfx.AddGeometryToScene(&opaque);
  }
  EXPECT_DEATH(gfx.AddGeometryToScene(&opaque), "Deferred render list out of space!\n");
}

TEST_F(GfxSysTest, ZModesMapToTheRenderStates) {
  CRenderStateManager& states = *CRenderStateManager::s_pRenderStateManager;
  // The last row is a value outside the listed functions, which falls back to never passing.
  const struct {
    eZModeFunc func;
    eKYVCompare compare;
  } cases[] = {{ZM_LESS, KYVCMP_LESS},       {ZM_LEQUAL, KYVCMP_LESSEQUAL},   {ZM_EQUAL, KYVCMP_EQUAL},
               {ZM_NEQUAL, KYVCMP_NOTEQUAL}, {ZM_GEQUAL, KYVCMP_GREATEREQUAL}, {ZM_GREATER, KYVCMP_GREATER},
               {ZM_ALWAYS, KYVCMP_ALWAYS},   {ZM_NEVER, KYVCMP_NEVER},         {static_cast<eZModeFunc>(42), KYVCMP_NEVER}};
  for (const auto& c : cases) {
    m_pGfx->SetZMode(ZM_COMPARE_ON, c.func, ZM_WRITE_OFF);
    EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ZCOMPARE), c.compare) << c.func;
  }
  // These two still reflect the last call of the loop: comparison on, writing off.
  EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ZENABLE), KYV_ENABLE);
  EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ZWRITE), KYV_DISABLE);
  // Comparison and writing are switched independently, so writing can be on while the test is off.
  m_pGfx->SetZMode(ZM_COMPARE_OFF, ZM_LESS, ZM_WRITE_ON);
  EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ZENABLE), KYV_DISABLE);
  EXPECT_EQ(states.GetRenderState(CRenderStateManager::RS_ZWRITE), KYV_ENABLE);
}

TEST_F(GfxSysTest, TheUVAnimationPoolHasTwoHundredSlots) {
  CGfxSys& gfx = *m_pGfx;
  CUVAnim* first = gfx.GetNextUVAnim();
  ASSERT_NE(first, nullptr);
  first->m_Type = 0x6DF1EECB;
  first->m_HSpeed = 0.25f;
  // Starts at 1 because the slot fetched above is already one of the pool.
  for (u32 i = 1; i < CGfxSys::kNumUVAnims; ++i) {
    ASSERT_NE(gfx.GetNextUVAnim(), nullptr) << i;
  }
  // An exhausted pool returns null and the count stays at 200, so callers have to check the
  // result.
  EXPECT_EQ(gfx.GetNextUVAnim(), nullptr);
  EXPECT_EQ(gfx.m_UVAnimCount, 200u);

  // Showing the frame advances the slots in use.
  gfx.Show(false);
  // One shown frame adds the horizontal speed once: 0 + 0.25.
  EXPECT_FLOAT_EQ(first->m_Pos.mAxis[0], 0.25f);

  gfx.ResetUVAnims();
  // After a reset the pool hands out its slots from the start again, so an old pointer refers to
  // the same slot as the new one.
  EXPECT_EQ(gfx.GetNextUVAnim(), first);
  EXPECT_EQ(first->m_Type, 0u) << "a slot handed out again is reset";
  EXPECT_EQ(first->m_Pos.mAxis[0], 0.0f);
}

TEST_F(GfxSysTest, ConsoleDrawingUsesTheHudCameraOverTheScreen) {
  CGfxSys& gfx = *m_pGfx;
  // The null camera selects the HUD camera. The 100 by 100 asked for does not shrink anything: the
  // camera covers the 640 by 448 screen at a scale of 1.
  ASSERT_TRUE(gfx.InitConsole(100.0f, 100.0f, nullptr));
  EXPECT_EQ(gfx.GetCurrentCamera(), gfx.GetHudCamera());
  const CPlatformCamera& hud = *gfx.GetHudCamera()->m_Camera;
  EXPECT_EQ(hud.m_ProjectionMode, CPlatformCamera::PARALLEL);
  EXPECT_EQ(hud.m_uWidth, 640u);
  EXPECT_EQ(hud.m_uHeight, 448u);
  EXPECT_FLOAT_EQ(gfx.m_xScale, 1.0f);
  EXPECT_FLOAT_EQ(gfx.m_yScale, 1.0f);
  gfx.EndConsole(nullptr);
  // Ending the console leaves no current camera, so drawing that needs one has to set it again.
  EXPECT_EQ(gfx.GetCurrentCamera(), nullptr);

  // A camera that was constructed but never created cannot be used for the console, and
  // InitConsole reports this by returning false.
  CCamera uncreated;
  EXPECT_FALSE(gfx.InitConsole(0.0f, 0.0f, &uncreated));
  short w = 0, h = 0;
  // The dimensions are those of the screen, available even after the failed start above.
  EXPECT_TRUE(gfx.GetConsoleDims(w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 448);
}

}  // namespace
