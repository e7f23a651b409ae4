// The animation controller: switching, holding and cycling, and the cross-fade, seen through
// an animatable object that records every pose it is given.
#include <gtest/gtest.h>

#include <vector>

#include "Assets/AnimatableObject.h"
#include "Assets/AssetManager.h"
#include "System/KYVGfx/AnimController.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tools/ModelTool/CharacterGen.h"

namespace asset_test {
namespace {
// Plays two one-second animations, A and B, on an object that stores each pose instead of moving
// bones, so a test can read which animation was applied, at what time and with what weight. The
// controller finds an animation by its ID in the asset manager, so SetUp registers both before
// anything plays. Play starts or fades, UpdateAnimation advances the time and poses the object,
// and during a fade the incoming animation waits in m_pBlendAnimation beside the current one.
struct SPose {
  const CAnimation* a;
  f32 time;
  const CAnimation* b;  // null for a plain pose
  f32 weight;
};

class CRecordingObject : public CAnimatableObject {
 public:
  void ApplyPose(CAnimation* anim, float time) override { m_Poses.push_back({anim, time, nullptr, 0.0f}); }
  void ApplyBlendedPose(CAnimation* a, float ta, CAnimation* b, float weight) override {
    m_Poses.push_back({a, ta, b, weight});
  }
  void FinishAnimation() override {}
  std::vector<SPose> m_Poses;
};

class AnimControllerTest : public CAssetTest {
 protected:
  void SetUp() override {
    CAssetTest::SetUp();
    for (int i = 0; i < 2; ++i) {
      const u32 name = CStringToID(i == 0 ? "A" : "B");
      SAnimationSource source;
      source.boneNames = {CStringToID("bone")};
      // Both keys hold the same default pose; they serve only to give the animation a duration of
      // 1 s.
      source.keys = {{0.0f, {SBoneTransformUnpacked()}}, {1.0f, {SBoneTransformUnpacked()}}};
      m_pAnims[i] = new CAnimation;
      gBuildAnimation(source, name, *m_pAnims[i]);
      ASSERT_TRUE(CAssetManager::s_pGlobalAssetManager->AddLoadedAnimation(m_pAnims[i], name));
    }
    m_Controller.AttachToObject(&m_Object);
  }
  void TearDown() override {
    for (const char* name : {"A", "B"}) {
      // RemoveAnimation hands the animation back without freeing it, so the test deletes it.
      delete CAssetManager::s_pGlobalAssetManager->RemoveAnimation(CStringToID(name));
    }
    CAssetTest::TearDown();
  }
  void Play(const char* name, f32 blend, eAnimLoopingType loop = LOOPING_HOLD) {
    m_Controller.PlayAnimation(CStringToID(name), blend, loop);
  }
  // Needs at least one recorded pose, since back() on an empty vector is undefined.
  const SPose& Last() const { return m_Object.m_Poses.back(); }

  CAnimation* m_pAnims[2] = {nullptr, nullptr};
  CRecordingObject m_Object;
  CAnimController m_Controller;
};

TEST_F(AnimControllerTest, PlayingWithoutAFadeSwitchesAtOnce) {
  Play("B", 0.0f);
  m_Controller.UpdateAnimation(0.4f);
  Play("A", 0.0f);
  EXPECT_EQ(m_Controller.m_pCurrentAnimation, m_pAnims[0]);
  EXPECT_EQ(Last().a, m_pAnims[0]);
  EXPECT_FLOAT_EQ(Last().time, 0.0f) << "from the start";
  EXPECT_EQ(Last().b, nullptr);
  EXPECT_EQ(m_Controller.m_AnimName, CStringToID("A"));
  m_Controller.PlayAnimation(CStringToID("none"), 0.0f, LOOPING_HOLD);
  EXPECT_EQ(m_Controller.m_pCurrentAnimation, m_pAnims[0]) << "an id without an asset changes nothing";
  CAnimationAsset empty;
  EXPECT_DEATH(m_Controller.PlayAnimation(empty, 0.0f, LOOPING_HOLD), "not valid");
}

TEST_F(AnimControllerTest, CyclingRestartsAfterShowingTheOvershootAndHoldingStops) {
  Play("A", 0.0f, LOOPING_CYCLE);
  m_Controller.UpdateAnimation(0.6f);
  // 0.6 + 0.6 = 1.2 s passes the end at 1 s; the pose is applied first and the time then reset, to
  // 0 rather than 0.2.
  m_Controller.UpdateAnimation(0.6f);
  EXPECT_FLOAT_EQ(Last().time, 1.2f) << "the pose at the overshooting time";
  EXPECT_FLOAT_EQ(m_Controller.m_Time, 0.0f) << "the remainder is dropped";
  Play("B", 0.0f, LOOPING_HOLD);
  m_Controller.UpdateAnimation(0.6f);
  m_Controller.UpdateAnimation(0.6f);
  EXPECT_FLOAT_EQ(m_Controller.m_Time, 1.0f) << "held at the duration";
  m_Controller.m_Speed = 0.5f;
  // Half speed adds 0.5 s to the held 1.0, and the pose again goes past the end before the time is
  // held.
  m_Controller.UpdateAnimation(1.0f);
  EXPECT_FLOAT_EQ(Last().time, 1.5f);
}

TEST_F(AnimControllerTest, AFadeWeighsTheIncomingAnimationUpAndThenTakesOver) {
  Play("A", 0.0f);
  m_Controller.UpdateAnimation(0.3f);
  Play("B", 0.5f);
  EXPECT_EQ(m_Controller.m_pCurrentAnimation, m_pAnims[0]) << "the old one plays underneath";
  EXPECT_EQ(m_Controller.m_pBlendAnimation, m_pAnims[1]);
  EXPECT_EQ(m_Controller.m_AnimName, CStringToID("B"));
  // Drops the poses left by the calls above, so that the three updates are counted alone.
  m_Object.m_Poses.clear();
  for (int i = 0; i < 3; ++i) {
    m_Controller.UpdateAnimation(0.25f);
  }
  ASSERT_EQ(m_Object.m_Poses.size(), 3u);
  // The weight is taken before the fade time advances: 0 / 0.5, 0.25 / 0.5 and 0.5 / 0.5. The
  // third update reaches full weight and swaps the animations.
  const f32 weights[] = {0.0f, 0.5f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m_Object.m_Poses[i].b, m_pAnims[1]);
    EXPECT_FLOAT_EQ(m_Object.m_Poses[i].weight, weights[i]) << i;
    EXPECT_FLOAT_EQ(m_Object.m_Poses[i].time, 0.3f) << "the outgoing animation stays frozen";
  }
  EXPECT_EQ(m_Controller.m_pCurrentAnimation, m_pAnims[1]) << "the third update ends the fade";
  EXPECT_EQ(m_Controller.m_pBlendAnimation, nullptr);
  EXPECT_FLOAT_EQ(m_Controller.m_Time, 0.0f);

  // A second fade during a fade completes the first at once.
  Play("A", 0.5f);
  // A becomes the current animation although no update has run, and B, the one just left, fades in
  // over it.
  Play("B", 0.5f);
  EXPECT_EQ(m_Controller.m_pCurrentAnimation, m_pAnims[0]);
  EXPECT_EQ(m_Controller.m_pBlendAnimation, m_pAnims[1]);
  m_Controller.StopAnimation();
  m_Object.m_Poses.clear();
  m_Controller.UpdateAnimation(0.1f);
  EXPECT_TRUE(m_Object.m_Poses.empty()) << "nothing plays after a stop";
}
}  // namespace
}  // namespace asset_test
