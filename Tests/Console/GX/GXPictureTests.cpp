// The whole path on Mesa's software renderer: the test scene through the library, the
// display copy, the displayed picture written as PNG, against the reference picture.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "Tests/Console/GX/GXTestScene.h"
#include "Tests/Console/GX/GXTestSupport.h"

namespace {
using gxtest::Picture;

const char kReference[] = VORN_TEST_DATA_DIR "/gx/scene.png";

TEST(GXPictureTest, SceneMatchesTheReferencePicture) {
  gxtest::UseHeadlessGL();
  GXInit(nullptr, 0);
  gxtest::TestScene scene;
  static u8 xfb[32];
  scene.Draw(xfb);
  const Picture shown = gxtest::ShowAndCapture(xfb);
  ASSERT_EQ(shown.width, 640u);
  ASSERT_EQ(shown.height, 480u);
  if (std::getenv("VORN_UPDATE_REFERENCES") != nullptr) {
    ASSERT_TRUE(gxtest::WritePng(kReference, shown));
  }
  Picture expected;
  ASSERT_TRUE(gxtest::ReadPng(kReference, expected));
  ASSERT_EQ(expected.width, shown.width);
  ASSERT_EQ(expected.height, shown.height);
  // Software rendering is repeatable; the tolerance allows a driver's rounding at edges.
  size_t off = 0;
  int worst = 0;
  for (size_t i = 0; i < shown.texels.size(); ++i) {
    const gxtest::Rgba& a = shown.texels[i];
    const gxtest::Rgba& b = expected.texels[i];
    const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    worst = std::max(worst, d);
    off += d > 3 ? 1 : 0;
  }
  EXPECT_LE(off, shown.texels.size() / 1000) << "worst difference " << worst;
}

TEST(GXPictureTest, TheDisplayedPictureKeepsTheDisplaysAspectRatio) {
  gxtest::UseHeadlessGL();
  HostGetOptions().aspect = SC_ASPECT_RATIO_16x9;
  const Picture shown = gxtest::DrawAndCapture({0, 0, 0, 255}, [] {
    gxtest::Set2D();
    gxtest::Rect2D(0, 0, 320, 480, 0xFF0000FF);
    gxtest::Rect2D(320, 0, 320, 480, 0x0000FFFF);
  });
  HostGetOptions().aspect = SC_ASPECT_RATIO_4x3;
  ASSERT_EQ(shown.width, 853u);
  ASSERT_EQ(shown.height, 480u);
  EXPECT_EQ(shown.At(200, 240).r, 255);
  EXPECT_EQ(shown.At(650, 240).b, 255);
}

TEST(GXPictureTest, ABlackPictureWithoutAFrameBuffer) {
  gxtest::UseHeadlessGL();
  gxtest::DrawAndCapture({255, 255, 255, 255}, [] {});
  const Picture shown = gxtest::ShowAndCapture(nullptr);
  ASSERT_EQ(shown.width, 640u);
  EXPECT_EQ(shown.At(320, 240).r, 0);
}
}  // namespace
