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
#include "Tests/Graphics/Support/HeadlessGfx.h"
#include "Tests/Graphics/Support/PlatformGfxScene.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
const char kReference[] = VORN_TEST_DATA_DIR "/gx/platformgfx.png";

TEST(PlatformGfxPictureTest, SceneMatchesTheReferencePicture) {
  CHeadlessGfx gfx;
  ASSERT_TRUE(gfx.Start());
  gxtest::PlatformGfxScene scene;
  gxtest::PlatformGfxScene::SetUpLights();
  const gxtest::Picture shown = CHeadlessGfx::Capture([&] { scene.Draw(); });
  ASSERT_EQ(shown.width, 640u);
  ASSERT_EQ(shown.height, 480u);
  gxtest::ExpectMatchesReference(shown, kReference);
}
}  // namespace
