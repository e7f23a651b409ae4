// The whole path on Mesa's software renderer: the test scene through the library, the
// display copy, the displayed picture written as PNG, against the reference picture.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "Tests/Console/GX/GXTestScene.h"
#include "Tests/Console/GX/GXTestSupport.h"

namespace {
using gxtest::Picture;

// Checks complete displayed pictures: the test scene against a stored reference, the picture's
// width for a wide display, and which picture a screenshot holds.
const char kReference[] = VORN_TEST_DATA_DIR "/gx/scene.png";

TEST(GXPictureTest, SceneMatchesTheReferencePicture) {
  gxtest::UseHeadlessGL();
  GXInit(nullptr, 0);
  gxtest::TestScene scene;
  static u8 xfb[32];
  // The buffer address given here is the one shown next, which ties the display copy to the
  // displayed picture.
  scene.Draw(xfb);
  const Picture shown = gxtest::ShowAndCapture(xfb);
  ASSERT_EQ(shown.width, 640u);
  ASSERT_EQ(shown.height, 480u);
  gxtest::ExpectMatchesReference(shown, kReference);
}

TEST(GXPictureTest, TheDisplayedPictureKeepsTheDisplaysAspectRatio) {
  gxtest::UseHeadlessGL();
  HostGetOptions().aspect = SC_ASPECT_RATIO_16x9;
  const Picture shown = gxtest::DrawAndCapture({0, 0, 0, 255}, [] {
    gxtest::Set2D();
    gxtest::Rect2D(0, 0, 320, 480, 0xFF0000FF);
    gxtest::Rect2D(320, 0, 320, 480, 0x0000FFFF);
  });
  // The option is global, so it is put back before the assertions, which may leave the test early.
  HostGetOptions().aspect = SC_ASPECT_RATIO_4x3;
  // 480 x 16 / 9 is 853.3, cut to 853; the colours meet near column 426, between the two probes.
  ASSERT_EQ(shown.width, 853u);
  ASSERT_EQ(shown.height, 480u);
  EXPECT_EQ(shown.At(200, 240).r, 255);
  EXPECT_EQ(shown.At(650, 240).b, 255);
}

TEST(GXPictureTest, TheScreenshotIsTheLastPictureShownNotTheBlankScreenAfterIt) {
  gxtest::UseHeadlessGL();
  gxtest::DrawAndCapture({255, 255, 255, 255}, [] {});
  const Picture shown = gxtest::ShowAndCapture(nullptr);
  ASSERT_EQ(shown.width, 640u);
  EXPECT_EQ(shown.At(320, 240).r, 255);
}
}  // namespace
