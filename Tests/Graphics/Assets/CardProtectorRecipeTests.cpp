// The player editor's card protector as the model tool makes it: the coin's model and its spin
// clip, read back packed: the coin stands facing the viewer at the start and has turned a
// quarter round the vertical a quarter of the spin later; a recipe without its clip's file is
// refused.
#include <gtest/gtest.h>

#include <cmath>

#include "Math/Mtx4x4f.h"
#include "Math/Quat.h"
#include "Tests/Graphics/Assets/AnimationTestFiles.h"
#include "Tools/ModelTool/ModelRecipes.h"

namespace asset_test {
namespace {
using CardProtectorRecipeTest = CAnimationTest;

// v turned as the engine turns a bone's vertices by its rotation.
CVec3f Turned(const CQuat& q, const CVec3f& v) {
  CMtx4x4f m;
  m.SetRotationFromQuat(q);
  return m.RotateVector(v);
}

TEST_F(CardProtectorRecipeTest, TheCoinStandsFacingTheViewerAndSpinsRoundTheVertical) {
  SMeshGenParams recipe;
  std::string error;
  ASSERT_TRUE(gParseMeshGenParams("kind cardprotector\nout Models/Coin.vqd\nanim Animations/Coin.vqd\nsize 22 3\nspin 2\n",
                                  recipe, error))
      << error;
  SRecipeFiles files;
  ASSERT_TRUE(gMakeRecipeFiles(recipe, ".", files, error)) << error;
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].first, "Models/Coin.vqd");
  ASSERT_EQ(files[1].first, "Animations/Coin.vqd");
  const AnimationPtr clip = Load(files[1].second, true);
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->m_NumBones, 2u) << "the protector's root and its coin";
  EXPECT_NEAR(clip->GetDuration(), 2.0f, 1e-3f);
  // The flat coin's faces look up and down; the clip stands it up, its faces along z (to and
  // from the editor's camera), then turns it.
  const CVec3f up(0.0f, 1.0f, 0.0f);
  const CVec3f start = Turned(clip->GetKeyRotation(0, 1), up);
  EXPECT_NEAR(std::fabs(start.mAxis[2]), 1.0f, 2e-2f) << "standing at the start";
  const CVec3f quarter = Turned(clip->GetKeyRotation(5, 1), up);
  EXPECT_NEAR(quarter.mAxis[1], 0.0f, 2e-2f);
  EXPECT_NEAR(quarter.mAxis[2], 0.0f, 2e-2f);
  EXPECT_NEAR(std::fabs(quarter.mAxis[0]), 1.0f, 2e-2f) << "a quarter round the vertical at half a second";
}

TEST_F(CardProtectorRecipeTest, ARecipeWithoutItsClipsFileIsRefused) {
  SMeshGenParams recipe;
  std::string error;
  ASSERT_TRUE(gParseMeshGenParams("kind cardprotector\nout Models/Coin.vqd\n", recipe, error)) << error;
  SRecipeFiles files;
  EXPECT_FALSE(gMakeRecipeFiles(recipe, ".", files, error));
  EXPECT_EQ(error, "no anim");
}
}  // namespace
}  // namespace asset_test
