// The voice slots and the emitters that play through them.
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestFixture.h"
#include "Audio/AudioLists.h"
#include "Support/AudioContent.h"
#include "System/Core/SysID.h"

namespace {
int Id(const char* name) { return static_cast<int>(CStringToID(name)); }

// The plays argument is the number of plays, with 0 for endless. The emitter isn't positional, so
// it needs no position or listener.
SfxEmitter* Emit2D(int sfx, u8 plays, bool autoFree) {
  return CAudio::Get()->EmitSfx(7, sfx, 100.0f, 100.0f, plays, autoFree, false, 0.0f, nullptr, nullptr, 0,
                                DROPOFF_FUNC_STANDARD);
}

// Both positions are set alike, so a test that moves the listener later has to change both.
SfxListener* Listener(const CVec3f& at) {
  SfxListener* listener = AudioListTake(g_Listener_FreeList, g_Listener_UsedList);
  listener->m_position = listener->m_oldPosition = at;
  listener->m_at = CVec3f(0.0f, 0.0f, 1.0f);
  listener->m_right = CVec3f(1.0f, 0.0f, 0.0f);
  return listener;
}
}  // namespace

TEST_F(CAudioTest, SixtyFourVoiceSlotsAndTheirStates) {
  std::vector<SVoiceID*> slots;
  for (int i = 0; i < VOICEMAN_NUM_VOICES; ++i) {
    // Slot 0 alone is taken without auto-free, so one audio frame returns the other 63 and leaves
    // it in use until FreeVoice.
    slots.push_back(CVoiceMan::GetVoice(E_SFX_TYPE, i != 0));
    ASSERT_NE(slots.back(), nullptr);
  }
  EXPECT_EQ(CVoiceMan::GetVoice(E_SFX_TYPE, true), nullptr) << "the 65th";
  Frames(1);
  EXPECT_EQ(g_FreeList.m_Size, VOICEMAN_NUM_VOICES - 1) << "stopped auto-free slots return";
  EXPECT_EQ(g_UsedList.m_Begin, slots[0]) << "the slot without auto-free stays used";
  Frames(3);
  EXPECT_EQ(g_UsedList.m_Size, 1);
  CVoiceMan::FreeVoice(slots[0]);
  Frames(1);
  EXPECT_EQ(g_UsedList.m_Size, 0) << "free by the next audio frame";
}

TEST_F(CAudioTest, StoppingAVoiceReleasesItInTheNextFrame) {
  ASSERT_EQ(Bank("Audio/sfx/", "sfx", {{"Long.vag", TestTone(32000, 300.0, 9000.0)}}), 1);
  sVolume volume(100.0f);
  const int handle = CAudio::Get()->PlaySfx(Id("Long.vag"), &volume, 100.0f, false);
  SVoiceID* slot = VoiceFromHandle(handle);
  // Each of these two audio frames moves the voice one state on: START when queued, then STARTED,
  // then PLAYING.
  Frames(1);
  EXPECT_EQ(slot->m_VoiceState, VOICE_STATE_STARTED);
  Frames(1);
  EXPECT_EQ(slot->m_VoiceState, VOICE_STATE_PLAYING);
  // StopSfx only marks the slot; the mixer voice and the slot itself are given back by the next
  // audio frame.
  CAudio::Get()->StopSfx(handle);
  EXPECT_EQ(slot->m_VoiceState, VOICE_STATE_STOP);
  Frames(1);
  EXPECT_EQ(slot->m_VID, nullptr);
  EXPECT_EQ(slot->m_Type, E_NULL_TYPE) << "back in the pool";
}

TEST_F(CAudioTest, TheSixtyFifthEmitterIsRefusedWithAWarning) {
  for (int i = 0; i < AUDIO_NUM_EMITTERS; ++i) {
    // The name is in no bank, so nothing sounds, yet each emitter holds a record, and without
    // auto-free it keeps it.
    ASSERT_NE(Emit2D(Id("Nothing.vag"), 1, false), nullptr);
  }
  // A value that isn't null, so the check below shows that the call itself returned null.
  SfxEmitter* extra = reinterpret_cast<SfxEmitter*>(1);
  const std::string traced = TestTraces([&] { extra = Emit2D(Id("Nothing.vag"), 1, false); });
  EXPECT_EQ(extra, nullptr);
  EXPECT_NE(traced.find("Ran out of SFX room!!\n"), std::string::npos);
}

TEST_F(CAudioTest, EmittersPlayTheirCountOrRepeatForever) {
  ASSERT_EQ(Bank("Audio/sfx/", "sfx", {{"Short.vag", TestTone(100, 700.0, 9000.0)}}), 1);
  SfxEmitter* once = Emit2D(Id("Short.vag"), 1, true);
  SfxEmitter* forever = Emit2D(Id("Short.vag"), 0, true);
  int foreverPlays = 0;
  int lastHandle = forever->m_handle;
  for (int frame = 0; frame < 12; ++frame) {
    // 100 samples fit in one 160-sample frame, so three frames end the sound, and the ticks
    // between them let the emitter see that and play again.
    Frames(3);
    Tick(0.016f);
    // A new play shows as a handle that is neither zero nor the one seen last, so the first play,
    // made by Emit2D, isn't counted.
    if (forever->m_handle != 0 && forever->m_handle != lastHandle) {
      ++foreverPlays;
    }
    lastHandle = forever->m_handle;
  }
  EXPECT_FALSE(once->m_isValid) << "played once and freed itself";
  EXPECT_TRUE(forever->m_isValid);
  EXPECT_GE(foreverPlays, 3) << "played again after each end";
}

TEST_F(CAudioTest, DropOffFunctionsAtHalfTheDistance) {
  // With r = 50 / 100 the values agree with 100 * (1 - r * r)^2 = 56.25, 100 * (1 - r) = 50, 100 *
  // (1 - r)^2 = 25 and 100 * sqrt(1 - r) = 70.7107.
  const std::pair<EDropoffFunc, float> cases[] = {{DROPOFF_FUNC_STANDARD, 56.25f},
                                                  {DROPOFF_FUNC_LINEAR, 50.0f},
                                                  {DROPOFF_FUNC_EXPONENTIAL, 25.0f},
                                                  {DROPOFF_FUNC_INV_EXPONENTIAL, 70.7107f}};
  const CVec3f at(0.0f, 0.0f, 1.0f);
  const CVec3f right(1.0f, 0.0f, 0.0f);
  for (const auto& c : cases) {
    sVolume volume;
    CAudio::Get()->CalculatePositionalVolume(&volume, CVec3f(50.0f, 0.0f, 0.0f), 100.0f, CVec3f(), at, right, c.first);
    EXPECT_NEAR(volume.m_speakers[0], c.second, 0.001f) << c.first;
    EXPECT_NEAR(volume.panValue, 0.0f, 1e-6f) << "fully to the right";
    // At 100 of 100 the ratio is 1, and all four curves must give exactly zero.
    CAudio::Get()->CalculatePositionalVolume(&volume, CVec3f(0.0f, 0.0f, 100.0f), 100.0f, CVec3f(), at, right,
                                             c.first);
    EXPECT_EQ(volume.m_speakers[0], 0.0f) << "silent at the drop-off distance";
  }
}

TEST_F(CAudioTest, ThreeDEmittersCutBeyondAndRestartWithinTheirDropOff) {
  ASSERT_EQ(Bank("Audio/sfx/", "sfx", {{"Long.vag", TestTone(64000, 300.0, 9000.0)}}), 1);
  CVec3f origin;
  SfxEmitter* unheard = CAudio::Get()->EmitSfx(1, Id("Long.vag"), 100.0f, 100.0f, 1, false, true, 100.0f, &origin,
                                               nullptr, 0, DROPOFF_FUNC_LINEAR);
  EXPECT_EQ(unheard->m_handle, 0) << "no listener: never plays";
  // An emitter that can't be heard hasn't used up its one play, neither here nor after a tick.
  EXPECT_EQ(unheard->m_numTimesPlayed, 0);
  Tick(0.016f);
  EXPECT_EQ(unheard->m_numTimesPlayed, 0);

  SfxListener* listener = Listener(CVec3f(10.0f, 0.0f, 0.0f));
  SfxEmitter* emitter = CAudio::Get()->EmitSfx(2, Id("Long.vag"), 100.0f, 100.0f, 0, false, true, 100.0f, &origin,
                                               listener, 0, DROPOFF_FUNC_LINEAR);
  ASSERT_NE(emitter->m_handle, 0);
  Frames(2);
  const int handle = emitter->m_handle;
  // Beyond means distance less drop-off: 350 - 100 = 250. The cut comes somewhere above 250 and no
  // later than 300, while a cut emitter is still off at 160 and is back once inside, so it doesn't
  // switch on and off around a single edge.
  listener->m_position = listener->m_oldPosition = CVec3f(350.0f, 0.0f, 0.0f);  // 250 beyond
  Tick(0.016f);
  EXPECT_EQ(emitter->m_handle, handle) << "keeps its voice, silent";
  listener->m_position = listener->m_oldPosition = CVec3f(400.0f, 0.0f, 0.0f);  // 300 beyond
  Tick(0.016f);
  EXPECT_EQ(emitter->m_handle, 0) << "cut";
  Frames(2);
  listener->m_position = listener->m_oldPosition = CVec3f(260.0f, 0.0f, 0.0f);  // 160 beyond
  Tick(0.016f);
  EXPECT_EQ(emitter->m_handle, 0) << "not yet back";
  listener->m_position = listener->m_oldPosition = CVec3f(90.0f, 0.0f, 0.0f);  // inside
  Tick(0.016f);
  EXPECT_NE(emitter->m_handle, 0) << "plays again within the drop-off";
}
