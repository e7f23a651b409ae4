// The shell's particle-emitter and static-world objects: the emitter they register and give
// back, the settings a morph moves, a shared name, and a world that is not loaded.
#include <gtest/gtest.h>

#include <cmath>

#include "Assets/AssetManager.h"
#include "Particles/ParticleEmitter.h"
#include "Particles/ParticleManager.h"
#include "Shell/Code/ShManager.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Shell/Code/ShObjCamera.h"
#include "Shell/Code/ShObjCameraAnim.h"
#include "Shell/Code/ShObjParticleEmitter.h"
#include "Shell/Code/ShObjPicInPic.h"
#include "Shell/Code/ShObjStaticWorld.h"
#include "Shell/Code/ShObjWebcam.h"
#include "Shell/ShellTestDisc.h"
#include "Support/DiscTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/WebCam/WebCam.h"
#include "Table/Table.h"

namespace {
// Shell objects are set up from small tables with Init, moved by Update or DoMorphStep and ended
// with Exit, while the tests watch what they change in shared engine state: emitters, cameras,
// viewports and the webcam. The fixtures build on one another, from the particle manager to the
// shell's 3D camera to the viewport cameras. Managers and devices are created only when absent and
// outlive a test, so emitters are released in TearDown and the webcam's settings are copied and
// put back.
class SceneryObjectTest : public CShellTestOn<CDiscTest> {
 protected:
  void SetUp() override {
    CShellTestOn<CDiscTest>::SetUp();
    if (!MemHeapExists(CStringToID("HeapParticleManager"))) {
      MemAliasHeap(CStringToID("HeapParticleManager"), STRATEGY_PERM, CStringToID("HeapTest"));
    }
    if (CParticleManager::Get() == nullptr) {
      CParticleManager::Initialize(64);
    }
    // The state matters: while the shell is still in SHELL_INIT_MANAGER a missing world is
    // accepted, and in this one it stops the program.
    StartShell().m_eShellState = SHELL_PROC_SCREEN;
  }
  void TearDown() override {
    // The manager stays for the next test, so an emitter left in it could still be found there
    // under its name.
    CParticleManager::Get()->ReleaseEmitters();
    CShellTestOn<CDiscTest>::TearDown();
  }
};

TEST_F(SceneryObjectTest, AnEmitterObjectRegistersItsEmitterWithItsOverridesAndGivesItBack) {
  CTable table;
  table.AddInteger(CStringToID("EmitPerSecond"), 7);
  // 0x1C8 is 456; keeping the low 8 bits drops the 0x100 and leaves 0xC8, or 200.
  table.AddInteger(CStringToID("BaseAlpha"), 0x1C8);
  CShObjParticleEmitter object;
  object.Init(table);
  // The table gives no name, so the emitter is registered as DefaultEmitter.
  CParticleEmitter* emitter = CParticleManager::Get()->GetEmitter(CStringToID("DefaultEmitter"));
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(object.Emitter(), emitter);
  const EmitterControls& c = emitter->GetParentControls();
  EXPECT_EQ(c.m_EmitterPosition.mAxis[2], -10.0f) << "the origin without a position";
  EXPECT_EQ(c.m_EmitPerSecond, 7u);
  EXPECT_EQ(c.m_BaseColor.m_RGBA.alpha, 0xC8) << "the low 8 bits";
  EXPECT_EQ(emitter->m_bIsShellEmitter, 1);
  object.Exit();
  EXPECT_EQ(CParticleManager::Get()->GetEmitter(CStringToID("DefaultEmitter")), nullptr);
}

TEST_F(SceneryObjectTest, AnObjectWhoseEmitterWasReplacedUsesTheOneUnderItsName) {
  CTable table;
  CShObjParticleEmitter first;
  CShObjParticleEmitter second;
  first.Init(table);
  second.Init(table);
  EXPECT_EQ(first.Emitter(), second.Emitter()) << "the second replaced the first under the shared name";
  second.Exit();
  // The object finds its emitter by name and does not hold on to the old one, so once the second
  // object has taken it away the result is null. The morph step and Exit below have to cope with
  // that.
  EXPECT_EQ(first.Emitter(), nullptr);
  CTable morph;
  morph.AddInteger(CStringToID("EmitPerSecond"), 50);
  first.m_fTotalTime = 1.0f;
  first.m_fMorphTime = 0.5f;
  first.DoMorphStep(&morph, 0.1f);  // nothing left to move, nothing touched
  first.Exit();
}

TEST_F(SceneryObjectTest, AMorphMovesTheRateAStepAtATimeAndEndsOnItsTarget) {
  CTable table;
  table.AddInteger(CStringToID("EmitPerSecond"), 10);
  CShObjParticleEmitter object;
  object.Init(table);
  CTable morph;
  morph.AddInteger(CStringToID("EmitPerSecond"), 20);
  morph.AddVec3f(CStringToID("position"), 0.0f, 4.0f, 0.0f);
  object.m_fTotalTime = 1.0f;
  // The morph time is set by hand to the point reached after the step. At 0.5 of 1.0 the rate goes
  // from 10 to 15 on its way to 20, y from 0 to 2 on its way to 4, and z from its default -10 to
  // -5 on its way to 0.
  object.m_fMorphTime = 0.5f;
  object.DoMorphStep(&morph, 0.5f);
  const EmitterControls& c = object.Emitter()->GetParentControls();
  EXPECT_EQ(c.m_EmitPerSecond, 15u) << "half of the way";
  EXPECT_FLOAT_EQ(c.m_EmitterPosition.mAxis[1], 2.0f);
  EXPECT_FLOAT_EQ(c.m_EmitterPosition.mAxis[2], -5.0f);
  // Morph time now equals total time, so the values must land on the target itself and not merely
  // near it.
  object.m_fMorphTime = 1.0f;
  object.DoMorphStep(&morph, 0.5f);
  EXPECT_EQ(c.m_EmitPerSecond, 20u);
  EXPECT_FLOAT_EQ(c.m_EmitterPosition.mAxis[2], 0.0f);
  object.Exit();
}

TEST_F(SceneryObjectTest, AWorldThatIsNotLoadedStopsTheProgramOutsideTheShellsStart) {
  if (!MemHeapExists(CStringToID("HeapAssetManager"))) {
    MemAliasHeap(CStringToID("HeapAssetManager"), STRATEGY_PERM, CStringToID("HeapTest"));
  }
  // The fixtures do not start an asset manager, so this test starts one for the world lookup and
  // shuts it down at its end.
  CAssetManager::Initialize(16, 8, 16, 4, 4, 4);
  CRenderManager::Initialize();
  CTable table;
  table.AddSysID(CStringToID("worldFileName"), RememberCStringToID("MissingWorld"));
  CShObjStaticWorld world;
  // Init dies in a child process, so the same object can be initialised again below.
  EXPECT_DEATH(world.Init(table), "Static world\\(MissingWorld\\) not loaded, table is outdated!");
  CShManager::Get()->m_eShellState = SHELL_INIT_MANAGER;
  world.Init(table);  // the empty placeholder while the shell starts
  world.Exit();
  EXPECT_EQ(g_VisibleWorld, nullptr);
  CAssetManager::Shutdown();
}
}  // namespace

namespace {
// Adds a graphics device with the shell's 3D camera if the process has none. The device is not
// freed here, so the camera's state can carry over into the next test.
class ShellCameraTest : public SceneryObjectTest {
 protected:
  void SetUp() override {
    SceneryObjectTest::SetUp();
    if (CSystem::s_pCGfxSys == nullptr) {
      CSystem::s_pCGfxSys = new CGfxSys;
      CSystem::s_pCGfxSys->GetShell3DCamera()->Create();
    }
  }
  static CCamera& Camera() { return *CSystem::GetGfxDevice()->GetShell3DCamera(); }
};

TEST_F(ShellCameraTest, ACameraWithoutKeysHasTheDefaultFieldOfView) {
  CShObjCamera camera;
  camera.Init(CTable());
  // The factor is slightly more than pi / 180 (0.0174533). 75 degrees gives 1.30910 with it and
  // 1.30900 with the exact one, too far apart for this comparison, so the expected value must use
  // the same factor.
  EXPECT_FLOAT_EQ(Camera().m_Camera->m_HorizFOV, 75.0f * 0.0174546894f);
  EXPECT_EQ(gLength(camera.Get3DPosition()), 0.0f);
  EXPECT_DEATH(CShObjCamera::FromNamedClass(nullptr), "FromNamedClass\\(\\) - NULL object!");
}

TEST_F(ShellCameraTest, TheOffsetAngleIsTurnedAsRadiansOnceAndKeptByEveryUpdate) {
  CTable table;
  table.AddVec3f(CStringToID("position"), 0.0f, 0.0f, 10.0f);
  table.AddFloat(CStringToID("offsetAngle"), 90.0f);
  CShObjCamera camera;
  camera.Init(table);
  // This is a copy, so the checks after Update compare with the direction Init left. Converting or
  // adding the angle a second time would turn the camera away from it.
  const CVec3f at = Camera().GetAt();
  EXPECT_NEAR(std::fabs(at.mAxis[0]), 1.0f, 1e-4f) << "looking along -z turned a quarter turn";
  camera.Update();
  EXPECT_NEAR(Camera().GetAt().mAxis[0], at.mAxis[0], 1e-4f);
  EXPECT_NEAR(Camera().GetAt().mAxis[2], at.mAxis[2], 1e-4f);
}

TEST_F(ShellCameraTest, OrbitsMorphsTheBoundaryAndAMissingGlobalName) {
  CTable table;
  table.AddVec3f(CStringToID("position"), 0.0f, 0.0f, 10.0f);
  CShObjCamera camera;
  camera.Init(table);
  // A quarter turn in radians carries (0, 0, 10) to (10, 0, 0); the distance of 10 from the origin
  // is kept.
  camera.OrbitY(1.5707964f);
  EXPECT_NEAR(camera.Get3DPosition().mAxis[0], 10.0f, 1e-4f);
  EXPECT_NEAR(camera.Get3DPosition().mAxis[2], 0.0f, 1e-4f);

  CTable morph;
  morph.AddVec3f(CStringToID("position"), 0.0f, 0.0f, 0.0f);
  camera.m_fTotalTime = 1.0f;
  camera.m_fMorphTime = 0.5f;
  camera.DoMorphStep(&morph, 0.5f);
  // Half of the way from x = 10 to the target's 0.
  EXPECT_NEAR(camera.Get3DPosition().mAxis[0], 5.0f, 1e-4f);
  EXPECT_FALSE(camera.IsDoneMorphing());

  // The shell camera is placed directly, 200 past the limit; the free camera's update must pull x
  // back to 1000.
  Camera().SetPosition(CVec3f(1200.0f, 0.0f, 0.0f));
  camera.m_bFreeCamEnabled = 1;
  camera.UpdateFreeCam();
  EXPECT_FLOAT_EQ(Camera().GetPosition().mAxis[0], 1000.0f);

  CTable named;
  // A target given as a name is looked up in the global table, and a name not found there stops
  // the program.
  named.AddSysID(CStringToID("target"), RememberCStringToID("NoSuchTarget"));
  EXPECT_DEATH(camera.Init(named), "Cannot find NoSuchTarget in global CTable.");
}
}  // namespace

namespace {
using ShellCameraAnimTest = ShellCameraTest;

TEST_F(ShellCameraAnimTest, TheFlyThroughPlacesTheCameraByTheTimeSinceInitAndExitPutsItBack) {
  // The table names just Two.vqs, while the file lies in ShellCamAnim. The camera goes from x = 0
  // to 10 in one second; the single target key leaves the point it looks at in place.
  WriteDisc("ShellCamAnim/Two.vqs",
            "CameraAnimations = { Camera01 = { TotalTime = 1.0;"
            " KeyFrames = [ { Time = 0.0; FOV = 40.0; Pos = <0, 0, 0>; }, { Time = 1.0; FOV = 60.0; Pos = <10, 0, 0>; } ];"
            " TargetKeyFrames = [ { Time = 0.0; Pos = <0, 0, 20>; } ]; }; };");
  // The three axes differ from each other and from the path's values, so a later check can tell
  // the restored position from one the fly-through left.
  Camera().SetPosition(CVec3f(7.0f, 8.0f, 9.0f));
  CTable table;
  table.AddString(CStringToID("fileName"), "Two.vqs");
  CShObjCameraAnim anim;
  CSystem::s_pCSystem->m_iTimeOfFrame = 1000;
  anim.Init(table);
  ASSERT_NE(anim.m_pCam, nullptr);
  // A slow read of the file pumps the loading screen, whose frame moves the clock: half a
  // second after the time Init took.
  CSystem::s_pCSystem->m_iTimeOfFrame = anim.m_startTime + 500;
  anim.Update();
  // At 0.5 of 1.0 seconds the path is at x = 5, and 5 * 0.8 = 4.
  EXPECT_NEAR(Camera().GetPosition().mAxis[0], 4.0f, 1e-4f) << "halfway, scaled by 0.8";
  anim.Exit();
  EXPECT_FLOAT_EQ(Camera().GetPosition().mAxis[1], 8.0f);

  CTable missing;
  missing.AddString(CStringToID("fileName"), "Absent.vqs");
  CShObjCameraAnim none;
  none.Init(missing);
  EXPECT_EQ(none.m_pCam, nullptr) << "a fly-through that does not load takes no camera";
  // With no camera taken, Update and Exit must leave the shell camera where it was.
  none.Update();
  none.Exit();
  EXPECT_FLOAT_EQ(Camera().GetPosition().mAxis[2], 9.0f);
}
}  // namespace

namespace {
// Adds the cameras of viewports 0 and 1, creating only those still missing because the device
// outlives a test, and activates viewport 0.
class PicInPicTest : public ShellCameraTest {
 protected:
  void SetUp() override {
    ShellCameraTest::SetUp();
    for (u32 i = 0; i < 2; ++i) {
      if (Gfx().m_pCamera[i].m_Camera == nullptr) {
        Gfx().m_pCamera[i].Create();
      }
    }
    Gfx().ActivateViewportCamera(0);
  }
  static CGfxSys& Gfx() { return *CSystem::GetGfxDevice(); }
};

TEST_F(PicInPicTest, AWindowOnViewportOneTakesItsFieldOfViewAndIsOffUntilAMorphMovesIt) {
  CTable table;
  // 7 is outside the range and becomes 1, not the nearer end 4.
  table.AddInteger(CStringToID("camIndex"), 7);
  table.AddVec3f(CStringToID("screenSize"), 160.0f, 120.0f, 0.0f);
  CShObjPicInPic picture;
  picture.Init(table);
  EXPECT_EQ(picture.camIndex, 1) << "only viewports 1 to 4";
  ASSERT_EQ(picture.m_pCam, &Gfx().m_pCamera[1]);
  const CPlatformCamera& window = *Gfx().m_pCamera[1].m_Camera;
  // This is 60 times the degree factor used for the camera's default field of view, 0.0174546894.
  EXPECT_FLOAT_EQ(window.m_HorizFOV, 1.0472814f);
  EXPECT_EQ(window.m_FarClip, 50000.0f);
  EXPECT_EQ(window.m_uWidth, 160);
  EXPECT_FALSE(Gfx().CameraIsActive(1));
  picture.m_fScaleX = picture.m_fScaleY = 2.0f;
  picture.SetScreenSize(320, 240);
  // The size is taken as given: the scale of 2 does not turn 240 into 480.
  EXPECT_EQ(window.m_uHeight, 240);
  picture.Exit();
  EXPECT_FALSE(Gfx().CameraIsActive(1));
}
}  // namespace

namespace {
TEST_F(SceneryObjectTest, AWebcamObjectTakesTheCamerasSizeAndRefusesARemoteIndexItDoesNotHave) {
  CWebCam& webcam = *CWebCam::Get();
  // The webcam is one shared object, so its whole state is copied here and written back at the
  // end.
  const CWebCam saved = webcam;
  webcam.m_eResolution = CWebCam::RES_320X240;
  webcam.m_iTargetWidth = 160;
  webcam.m_iTargetHeight = 120;
  webcam.m_iNumRemoteTargets = 1;
  CShObjWebcam local;
  CTable table;
  local.Init(table);
  local.m_fCurScaleX = local.m_fCurScaleY = 2.0f;
  // 160 * 2 = 320, and for the height 120 * 2 = 240.
  EXPECT_EQ(local.GetWidth(), 320.0f) << "the camera's target size at scale 2";
  EXPECT_EQ(local.GetHeight(), 240.0f);
  local.Exit();
  CTable remote;
  // With one remote target the only valid index is 0, so 1 is the first one past the end.
  remote.AddInteger(CStringToID("RemoteVideoIndex"), 1);
  CShObjWebcam other;
  EXPECT_DEATH(other.Init(remote), "CShObjWebcam::Init - RemoteVideoIndex is invalid!");
  webcam = saved;
}
}  // namespace
