// The platform graphics layer on Mesa's software renderer: the scene drawn through the layer,
// its cameras and lights, ended by the frame end, whose retrace copies it to the display;
// the displayed picture against the reference picture.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "Console/VI/VI.h"
#include "Support/EngineTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Graphics/Support/PlatformGfxScene.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
const char kReference[] = VORN_TEST_DATA_DIR "/gx/platformgfx.png";
const u32 kFastPermHeap = 0x13C5CEBB;

TEST(PlatformGfxPictureTest, SceneMatchesTheReferencePicture) {
  gxtest::UseHeadlessGL();
  HostGetOptions().fast = true;
  OSInit();
  VIInit();
  MemAliasHeap(kFastPermHeap, STRATEGY_PERM, CStringToID("HeapTest"));
  MemAliasHeap(CStringToID("HeapRwGlobal"), STRATEGY_PERM, CStringToID("HeapTest"));
  CSystem system;
  system.m_fSystemStep = 1.0f / 30.0f;
  CSystem::s_pCSystem = &system;
  CGfxSys gfx;
  CSystem::s_pCGfxSys = &gfx;
  gfx.SetupScreenSizeAndRasterSize();
  ASSERT_TRUE(gfx.Init(nullptr));

  gxtest::PlatformGfxScene scene;
  gxtest::PlatformGfxScene::SetUpLights();
  char path[] = "/tmp/platformgfxXXXXXX.png";
  close(mkstemps(path, 4));
  HostGetOptions().screenshot = path;
  scene.Draw();
  GXDrawDone();
  GXHostWriteScreenshot();
  HostGetOptions().screenshot.clear();
  gxtest::Picture shown;
  ASSERT_TRUE(gxtest::ReadPng(path, shown));
  std::remove(path);
  ASSERT_EQ(shown.width, 640u);
  ASSERT_EQ(shown.height, 480u);
  gxtest::ExpectMatchesReference(shown, kReference);

  VISetPreRetraceCallback(nullptr);
  VISetPostRetraceCallback(nullptr);
  CSystem::s_pCGfxSys = nullptr;
  CSystem::s_pCSystem = nullptr;
}
}  // namespace
