// The model and animation-control components: channel bounds, when a channel counts as
// finished, holding channels pausing, and a model bound to geometry that is not loaded.
#include <gtest/gtest.h>

#include "Assets/Model.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Support/FakeAnimationAssets.h"
#include "Support/TableTestEnvironment.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {

class CAnimControlTest : public CFakeAnimationAssets {
 protected:
  void SetUp() override {
    CFakeAnimationAssets::SetUp();
    // Runs each death test in a freshly started process, which re-executes the test from its
    // beginning, instead of in a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AddAnim("short", 0.5f);
    AddAnim("long", 2.0f);
    // Without this the channels would have no object to pose. The body counts poses and finishes,
    // which the tests below read.
    m_Control.UpdateObject(&m_Body);
  }
  void Play(u32 channel, const char* anim, float blend, eAnimLoopingType loop = LOOPING_HOLD) {
    m_Control.PlayAnimOnChannel(channel, CStringToID(anim), blend, loop);
  }
  // The counts used with this rest on the frame length: 10 frames stay short of the 0.5 s clip and
  // 20 reach its end.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      m_Control.Update();
    }
  }

  CAnimControlComponent m_Control{false};
};

TEST_F(CAnimControlTest, AChannelPastTheFourthStopsTheProgram) {
  // Channel 3 is the last valid one and must play without stopping.
  Play(3, "short", 0.0f);
  EXPECT_DEATH(Play(4, "short", 0.0f), "no animation channel 4");
  // The overload that takes a loaded animation checks the channel as well, not only the one that
  // takes an id.
  EXPECT_DEATH(m_Control.PlayAnimOnChannel(7, CAssetManager::s_pGlobalAssetManager->GetAnimation(CStringToID("long")),
                                           0.0f, LOOPING_HOLD),
               "no animation channel 7");
}

TEST_F(CAnimControlTest, AChannelIsFinishedOnlyOnceItsBlendIsOverAndItsTimeReachedTheDuration) {
  Play(1, "short", 0.0f);
  EXPECT_FALSE(m_Control.IsFinished(1));
  Step(20);
  EXPECT_TRUE(m_Control.IsFinished(1)) << "held at the end of 0.5 s";
  Play(1, "long", 1.0f);
  // 5 s is past both clips' durations, so only the running blend can keep the channel from being
  // finished.
  m_Control.SetTime(1, 5.0f);
  EXPECT_TRUE(m_Control.IsBlending(1));
  EXPECT_FALSE(m_Control.IsFinished(1)) << "blending, although the time is past the duration";
  // Enough frames to end the 1 s blend. The channel then goes by the incoming clip's own time, not
  // the 5 s set above.
  Step(40);
  EXPECT_FALSE(m_Control.IsBlending(1));
  EXPECT_FALSE(m_Control.IsFinished(1)) << "the incoming 2 s animation has just started";
  Step(61);
  EXPECT_TRUE(m_Control.IsFinished(1));
}

TEST_F(CAnimControlTest, WithThreeChannelsPausedTheLastHoldingOnePausesAtItsEnd) {
  for (u32 channel = 0; channel < 3; ++channel) {
    Play(channel, "long", 0.0f);
    // Set by hand: with these three paused, channel 3 is the last one running.
    m_Control.m_AnimChannels[channel].m_bIsPaused = true;
  }
  Play(3, "short", 0.0f);
  Step(10);
  EXPECT_FALSE(m_Control.m_AnimChannels[3].m_bIsPaused) << "not yet at its end";
  EXPECT_FLOAT_EQ(m_Control.GetTime(0), 0.0f) << "paused channels do not advance";
  Step(10);
  EXPECT_TRUE(m_Control.m_AnimChannels[3].m_bIsPaused);
  const int poses = m_Body.m_iPoses;
  // All four channels are paused now, so the count of poses must stand still.
  Step(5);
  EXPECT_EQ(m_Body.m_iPoses, poses) << "a paused channel applies no pose";

  m_Control.m_AnimChannels[3].m_bIsPaused = false;
  Play(3, "short", 0.0f, LOOPING_CYCLE);
  // Long enough to pass the 0.5 s end at least once, the point where a holding channel was paused.
  Step(30);
  EXPECT_FALSE(m_Control.m_AnimChannels[3].m_bIsPaused) << "a cycling channel is never paused";
}

TEST_F(CAnimControlTest, FinishingThePoseIsTheComponentsOnlyWithTheFlag) {
  Play(0, "short", 0.0f);
  Step(3);
  EXPECT_EQ(m_Body.m_iFinishes, 0);
  // A second component on the same body, since the fixture's was made with false. Its update
  // finishes the pose once, and Reset does so once more.
  CAnimControlComponent finishing(true);
  finishing.UpdateObject(&m_Body);
  finishing.Update();
  EXPECT_EQ(m_Body.m_iFinishes, 1);
  finishing.Reset();
  EXPECT_EQ(m_Body.m_iFinishes, 2);
}

TEST_F(CAnimControlTest, AModelFollowsItsOwnerAndDrivesTheChannels) {
  CModel* body = new CModel;
  ASSERT_TRUE(CAssetManager::s_pGlobalAssetManager->AddGeometry(body, CStringToID("Followed"), 0));
  {
    // The block ends the object and its components before the geometry is removed and deleted
    // below.
    CCompositeObject object(1);
    CModelComponent* model = new CModelComponent(CStringToID("Followed"), true);
    object.AddComponent(model);
    CAnimControlComponent* control = new CAnimControlComponent(false);
    object.AddComponent(control);
    object.Finalize();
    EXPECT_TRUE(model->m_GeomObj.GetShadowCasting());
    // The control gets its target from the model component of the same object; even the last
    // channel points at the geometry.
    EXPECT_EQ(control->m_AnimChannels[3].m_pAnimatableObject, body);
    object.m_Pos = CVec3f(1, 2, 3);
    object.m_Matrix.SetRotateY(0.5f);
    object.Update();
    EXPECT_FLOAT_EQ(body->m_WorldMatrix.mTrans.mAxis[0], 1.0f);
    EXPECT_FLOAT_EQ(body->m_WorldMatrix.mTrans.mAxis[2], 3.0f);
    // The rotation has to arrive as well as the position, so the facing axis is compared with the
    // owner's.
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(body->m_WorldMatrix.mAt.mAxis[k], object.m_Matrix.mAt.mAxis[k]);
    }
    model->ClearGeometryPointer();
    EXPECT_EQ(model->m_GeomObj.GetGeom(), nullptr);
  }
  CAssetManager::s_pGlobalAssetManager->RemoveGeometry(CStringToID("Followed"));
  // The test made the model and frees it itself, after the asset manager has dropped it.
  delete body;
}

TEST_F(CAnimControlTest, AModelOfGeometryThatIsNotLoadedIsBoundToNothing) {
  CCompositeObject object(1);
  CModelComponent* model = new CModelComponent(CStringToID("NotLoaded"), true);
  object.AddComponent(model);
  CAnimControlComponent* control = new CAnimControlComponent(false);
  object.AddComponent(control);
  object.Finalize();
  EXPECT_EQ(model->m_GeomObj.GetGeom(), nullptr);
  EXPECT_EQ(control->m_AnimChannels[1].m_pAnimatableObject, nullptr) << "no model to drive";
  // Nothing to compare here: updating and drawing must simply get through without geometry.
  object.Update();
  object.Render();
}

}  // namespace
