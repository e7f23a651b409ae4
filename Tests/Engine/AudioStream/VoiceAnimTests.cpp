// A character's voice line: the preloaded stream starts when the first mouth shape is taken
// (or, for a character never updated, after the wait limit), shapes follow the stream's clock,
// and the end of one line's stream stops every lip-sync.
#include <gtest/gtest.h>

#include <vector>

#include "Audio/Music.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "StreamTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/File/ItemSwap.h"
#include "Table/Table.h"

namespace {
const u32 kOpen = 0x0FE11001;

class VoiceAnimTest : public CStreamTest {
 protected:
  void SetUp() override {
    CStreamTest::SetUp();
    PutLittleEndian32(reinterpret_cast<u8*>(&m_Shapes[0]), kMouthRestShape);
    PutLittleEndian32(reinterpret_cast<u8*>(&m_Shapes[1]), kOpen);
    g_pMouthAnimShapes = m_Shapes;
    g_uNumMouthAnimShapes = 2;
    g_pMouthAnimData = m_Track;
    g_uMouthAnimDataSize = sizeof m_Track;
    GetAnimSyncedVoicesTable()->AddTable(RememberCStringToID("VO"))->AddInteger(RememberCStringToID("Line"), 0);
    m_cSystem.m_iTimeOfFrame = 5000;
  }
  void TearDown() override {
    CTable::s_pGlobalTable->Delete(kAnimSyncedVoices);
    g_pMouthAnimShapes = nullptr;
    g_pMouthAnimData = nullptr;
    g_uMouthAnimDataSize = g_uNumMouthAnimShapes = 0;
    CStreamTest::TearDown();
  }
  // The stream is read on the audio thread: frames run until it is preloaded.
  void WaitPreloaded() {
    StartPump();
    ASSERT_TRUE(WaitUntil([] { return CMusic::Get()->IsPreLoaded(E_VOICE2); }));
    StopPump();
  }
  void At(u32 ms) { m_cSystem.m_iTimeOfFrame = 5000 + ms; }

  u32 m_Shapes[2];
  u8 m_Track[3] = {0, 1 + 100, 255};  // rest at frame 0, open at 10
};

TEST_F(VoiceAnimTest, TheStreamStartsWithTheFirstShapeAndShapesFollowItsClock) {
  CVoiceAnimComponent voice("VO");
  ASSERT_EQ(voice.StartVoiceAnim(E_VOICE2, 0, "Line", 0, nullptr), 1);
  EXPECT_TRUE(voice.IsAnimRunning());
  EXPECT_EQ(voice.m_currentVoiceAnimID, CStringToID("Line"));
  EXPECT_EQ(voice.GetCurAnimID(), kMouthRestShape);
  WaitPreloaded();
  At(0);  // the frames that preloaded the stream moved the clock
  for (int i = 0; i < 10; ++i) voice.Update();  // waiting for the character: nothing moves
  EXPECT_NE(voice.m_waitingForVoiceSync, 0);
  ASSERT_TRUE(voice.IsCurAnimNew());
  voice.NotifyCurAnimStarted();  // the character takes the rest: the stream starts now
  EXPECT_EQ(voice.m_waitingForVoiceSync, 0);
  EXPECT_EQ(voice.m_Time, 5000u);
  EXPECT_FALSE(voice.IsCurAnimNew());
  At(333);  // 10 frames are 333.7 ms
  voice.Update();
  EXPECT_EQ(voice.GetCurAnimID(), kMouthRestShape);
  voice.NotifyCurAnimStarted();
  At(334);
  voice.Update();
  EXPECT_EQ(voice.GetCurAnimID(), kOpen);
  EXPECT_TRUE(voice.IsCurAnimNew());
  voice.NotifyCurAnimStarted();
  voice.Update();
  EXPECT_FALSE(voice.IsAnimRunning()) << "the track's last shape was taken";
}

TEST_F(VoiceAnimTest, ABusyChannelOrAMissingPrefixStartsNothing) {
  CMusic* music = CMusic::Get();
  ASSERT_TRUE(music->Play(E_VOICE2, "A", false, false, false, 0, false));
  CVoiceAnimComponent voice("VO");
  EXPECT_EQ(voice.StartVoiceAnim(E_VOICE2, 0, "Line", 0, nullptr), 0);
  EXPECT_FALSE(voice.IsAnimRunning());
  StartPump();
  music->Stop(E_VOICE2, true);
  StopPump();
  CVoiceAnimComponent stranger("Nobody");
  EXPECT_EQ(stranger.StartVoiceAnim(E_VOICE2, 0, "Line", 0, nullptr), 0) << "no table for the prefix";
  EXPECT_FALSE(music->IsPlaying(E_VOICE2));
}

TEST_F(VoiceAnimTest, ALineWhoseCharacterIsNeverUpdatedStartsAfterTheWaitLimit) {
  CVoiceAnimComponent voice("VO");
  ASSERT_EQ(voice.StartVoiceAnim(E_VOICE2, 0, "Line", 0, nullptr), 1);
  WaitPreloaded();
  for (int i = 1; i < CVoiceAnimComponent::kMaxSyncWait - 1; ++i) voice.Update();
  EXPECT_NE(voice.m_waitingForVoiceSync, 0);
  voice.Update();
  EXPECT_EQ(voice.m_waitingForVoiceSync, 0) << "started without its character";
  EXPECT_TRUE(CMusic::Get()->IsPlaying(E_VOICE2));
  EXPECT_TRUE(voice.IsAnimRunning());
}

TEST_F(VoiceAnimTest, WhenOneLinesStreamEndsEveryLipSyncStops) {
  CVoiceAnimComponent first("VO");
  CVoiceAnimComponent second("VO");
  ASSERT_EQ(first.StartVoiceAnim(E_VOICE2, 0, "Line", 0, nullptr), 1);
  second.m_bAnimIsRunning = true;  // speaking on another channel
  WaitPreloaded();
  first.NotifyCurAnimStarted();
  StartPump();
  CMusic::Get()->Stop(E_VOICE2, true);
  StopPump();
  first.Update();
  EXPECT_FALSE(first.IsAnimRunning());
  EXPECT_FALSE(second.IsAnimRunning());
}
}  // namespace
