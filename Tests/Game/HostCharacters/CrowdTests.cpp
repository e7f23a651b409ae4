// Crowd members: the idle that breathes four times between two crowd idles, the cheer after a
// random delay of up to two seconds, and the pose filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Game/Code/Components/NonPlayerComponent.h"
#include "Math/Random.h"
#include "Support/FakeAnimationAssets.h"
#include "Table/Table.h"

namespace {
// Steps one crowd member frame by frame on fake clips short enough for whole sequences to pass
// within a few hundred frames. A test asks for a sequence with PlayAnimSequence, advances the
// parent object with Frames, then reads the component's sequence state, timer and delay, and the
// clip on its body channel.
class CCrowdTest : public CFakeAnimationAssets {
 protected:
  void SetUp() override {
    CFakeAnimationAssets::SetUp();
    AddAnim(CNonPlayerComponent::kCrowdIdle, 0.2f);
    AddAnim(CNonPlayerComponent::kCrowdBreathe, 0.2f);
    AddAnim(CNonPlayerComponent::kCrowdCheer, 0.5f);
    m_pCrowd = Place(new CNonPlayerComponent(nullptr, nullptr, false));
  }
  CCompositeObject* Object() const { return m_pCrowd->GetParentObject(); }
  // A clip that starts again under its own name looks no different here, so the idle test watches
  // the sequence state as well.
  u32 BodyClip() const { return m_pCrowd->m_pAnimControl->m_AnimChannels[1].m_AnimName; }

  CNonPlayerComponent* m_pCrowd = nullptr;
};

TEST_F(CCrowdTest, TheIdleBreathesFourTimesBetweenTwoCrowdIdles) {
  m_pCrowd->PlayAnimSequence(kAnimSeqIdle);
  std::vector<u32> picks;
  for (int frame = 0; frame < 2000 && picks.size() < 16; ++frame) {
    // Read before the frame runs: a frame entered in state 1 is the one that picks a clip, so a
    // pick counts even when it repeats the last one.
    const bool picking = m_pCrowd->m_iAnimSeqState == 1;
    Frames(Object(), 1);
    if (picking) {
      picks.push_back(BodyClip());
    }
  }
  ASSERT_EQ(picks.size(), 16u);
  const size_t first = std::find(picks.begin(), picks.end(), CNonPlayerComponent::kCrowdIdle) - picks.begin();
  EXPECT_TRUE(first == 0 || first == 1 || first == 4) << first << ": the count starts at 0, 1 or 2";
  for (size_t i = 0; i < picks.size(); ++i) {
    // With first at 4, the idles are picks 4, 9 and 14. The test i >= first keeps the unsigned
    // difference from wrapping: pick 3 would otherwise give a huge number divisible by 5 and pass
    // for an idle.
    const bool idle = i >= first && (i - first) % 5 == 0;
    EXPECT_EQ(picks[i], idle ? CNonPlayerComponent::kCrowdIdle : CNonPlayerComponent::kCrowdBreathe) << "pick " << i;
  }
}

TEST_F(CCrowdTest, ACheerStartsAfterARandomDelayOfUpToTwoSeconds) {
  // The fixed seed makes the hundred delays the same on each run, so the spread checks cannot fail
  // by chance.
  EngRandom32.SetSeed(20261227);
  float shortest = 10.0f, longest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    m_pCrowd->PlayAnimSequence(CNonPlayerComponent::kCheerSequence);
    Frames(Object(), 1);
    shortest = std::min(shortest, m_pCrowd->m_fDelayTime);
    longest = std::max(longest, m_pCrowd->m_fDelayTime);
  }
  EXPECT_GE(shortest, 0.0f);
  EXPECT_LE(longest, CNonPlayerComponent::kMaxCheerDelay);
  EXPECT_LT(shortest, 0.2f) << "the delays spread over the range";
  EXPECT_GT(longest, 1.8f);

  // The loop's last cheer is still waiting, and its first frame has already run, hence the count
  // from 1.
  const float delay = m_pCrowd->m_fDelayTime;
  int frames = 1;
  while (BodyClip() != CNonPlayerComponent::kCrowdCheer && frames < 200) {
    Frames(Object(), 1);
    ++frames;
  }
  ASSERT_EQ(BodyClip(), CNonPlayerComponent::kCrowdCheer);
  EXPECT_GE(m_pCrowd->m_SequenceTimer.m_fTimer, delay) << "not before its delay";
  EXPECT_LT(m_pCrowd->m_SequenceTimer.m_fTimer, delay + 2 * kFrameStep) << "and at once after it";
  while (m_pCrowd->m_iAnimSequenceID == CNonPlayerComponent::kCheerSequence && frames < 400) {
    Frames(Object(), 1);
    ++frames;
  }
  EXPECT_EQ(m_pCrowd->m_iAnimSequenceID, kAnimSeqIdle) << "the cheer ends with its clip, back to the idle";
}

TEST_F(CCrowdTest, OnlyAScriptNeedingAnotherPoseIsFiltered) {
  CTable script;
  EXPECT_FALSE(m_pCrowd->IsAnimFiltered(nullptr));
  EXPECT_FALSE(m_pCrowd->IsAnimFiltered(&script)) << "a script that needs no pose";
  script.AddInteger(kScriptNeededPoseID, static_cast<int>(m_pCrowd->m_uAnimPose));
  EXPECT_FALSE(m_pCrowd->IsAnimFiltered(&script));
  // The old entry goes first, so that only the differing pose can be found under the id.
  script.Delete(kScriptNeededPoseID);
  script.AddInteger(kScriptNeededPoseID, static_cast<int>(m_pCrowd->m_uAnimPose) + 1);
  EXPECT_TRUE(m_pCrowd->IsAnimFiltered(&script));
}
}  // namespace
