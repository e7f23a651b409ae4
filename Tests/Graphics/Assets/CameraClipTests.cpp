// Camera clips as the model tool writes them, read back packed and taken by the table camera:
// the view the camera gets is the one CCamera::LookAt makes for each key frame, with its field
// of view; recipes that are not key frames are refused.
#include <gtest/gtest.h>

#include <cmath>

#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Tests/Graphics/Assets/AnimationTestFiles.h"
#include "Tools/ModelTool/CameraClips.h"
#include "Tools/ModelTool/ModelRecipes.h"

namespace asset_test {
namespace {
using CameraClipTest = CAnimationTest;

// A frame line holds the time, the camera's position, its target and the field of view in degrees,
// the same values the table below repeats. The pose taken from the clip is compared with what
// LookAt makes of them.
TEST_F(CameraClipTest, TheCameraTakesEachKeyFramesLookAndLens) {
  SMeshGenParams recipe;
  std::string error;
  ASSERT_TRUE(gParseMeshGenParams("kind camera\nout Animations/Camera/Test.vqd\n"
                                  "frame0 0 0 360 170 0 70 -5 62\n"
                                  "frame1 2 -150 185 0 160 105 20 50\n",
                                  recipe, error))
      << error;
  std::string bytes;
  ASSERT_TRUE(gMakeRecipe(recipe, ".", bytes, error)) << error;
  const AnimationPtr clip = Load(bytes, true);
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->m_NumBones, 3u);
  CCamera* camera = m_pGfx->GetCamera(0);
  const struct {
    f32 time;
    CVec3f position, target;
    f32 fov;
  } frames[] = {{0.0f, CVec3f(0, 360, 170), CVec3f(0, 70, -5), 62.0f}, {2.0f, CVec3f(-150, 185, 0), CVec3f(160, 105, 20), 50.0f}};
  for (const auto& f : frames) {
    camera->ApplyPose(clip.get(), f.time);
    camera->FinishAnimation();
    // Copied by value, because LookAt below overwrites this same matrix; a reference here would
    // compare LookAt's result with itself.
    const CMtx4x4f view = camera->m_Camera->m_ViewMatrix;
    camera->LookAt(f.position, f.target, CVec3f(0.0f, -1.0f, 0.0f));
    const CMtx4x4f& expected = camera->m_Camera->m_ViewMatrix;
    const std::string what = "frame at " + std::to_string(f.time);
    ExpectNear(view.mRight, expected.mRight, what + " right", 2e-3f);
    ExpectNear(view.mUp, expected.mUp, what + " up", 2e-3f);
    ExpectNear(view.mAt, expected.mAt, what + " at", 2e-3f);
    // Looser than the axes: these are distances in the hundreds of units, while the axes have
    // length one.
    ExpectNear(view.mTrans, expected.mTrans, what + " position", 0.05f);
    // Degrees to radians: 62 becomes about 1.082.
    EXPECT_NEAR(camera->m_Camera->m_HorizFOV, f.fov * 0.017453293f, 1e-3f) << what;
    EXPECT_NEAR(camera->m_Camera->m_fTargetDistance, gLength(f.target - f.position), 0.05f) << what;
  }
}

// The parser takes all four texts, even the one with a word among its numbers; the refusal comes
// from gMakeRecipe, and its message must contain the text given for the case. In order: no frame
// at all, seven values instead of eight, a word for a number, and a second frame at time 0 after a
// first at time 1.
TEST_F(CameraClipTest, RecipesThatAreNotKeyFramesAreRefused) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"kind camera\nout a.vqd\n", "no frames"},
      {"kind camera\nout a.vqd\nframe0 0 1 2 3 4 5 6\n", "frame0 is not"},
      {"kind camera\nout a.vqd\nframe0 0 1 2 3 4 5 six 7\n", "six is not a number"},
      {"kind camera\nout a.vqd\nframe0 1 0 0 0 0 0 1 50\nframe1 0 0 0 0 0 0 1 50\n", "goes back in time"},
  };
  for (const auto& c : cases) {
    SMeshGenParams recipe;
    std::string error, bytes;
    ASSERT_TRUE(gParseMeshGenParams(c.text, recipe, error)) << c.text;
    EXPECT_FALSE(gMakeRecipe(recipe, ".", bytes, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}
}  // namespace
}  // namespace asset_test
