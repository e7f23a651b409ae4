// Sound banks, playing their samples, volumes and the master volume.
#include <gtest/gtest.h>

#include <cstring>

#include "AudioTestFixture.h"
#include "Audio/DspAdpcm.h"
#include "Audio/Music.h"
#include "Console/MIX/MIX.h"
#include "Support/AudioContent.h"
#include "System/Core/SysID.h"
#include "System/File/PakFile.h"
#include "System/Platform/HomeButtonManager.h"

namespace {
int Id(const char* name) { return static_cast<int>(CStringToID(name)); }

SVoiceID* Slot(int handle) { return VoiceFromHandle(handle); }
}  // namespace

TEST(AudioVolumes, DecibelsAndRatios) {
  // Results are tenths of a decibel: half volume is 20 * log10(0.5) = -6.02 dB, so -60. The last
  // case shows a floor: by the formula 0.05 would be about -660, but it counts as silence, the
  // same -904 as zero.
  const std::pair<float, int> decibels[] = {{100.0f, 0}, {50.0f, -60}, {1.0f, -400}, {0.0f, -904}, {0.05f, -904}};
  for (const auto& c : decibels) {
    EXPECT_EQ(CalculateVolumeDecibels(c.first), c.second) << c.first;
  }
  // The ratio is 16.16 fixed point against a 32000 Hz output: 16000 / 32000 * 65536 = 32768.
  EXPECT_EQ(DspAdpcmSrcRatio(32000), 65536u);
  EXPECT_EQ(DspAdpcmSrcRatio(16000), 32768u);
}

TEST_F(CAudioTest, BanksOpenByUpperCasedNameAndTheLaterOneWins) {
  const std::vector<u8> first = TestTone(2000, 500.0, 8000.0);
  const std::vector<u8> second = TestTone(2000, 900.0, 8000.0);
  const std::string longPath(120, 'a');
  const std::string traced = TestTraces([&] { EXPECT_EQ(CAudio::Get()->LoadBank(longPath.c_str(), "sfx"), -1); });
  EXPECT_NE(traced.find("Sound bank path and name too long\n"), std::string::npos);

  EXPECT_EQ(CAudio::Get()->LoadBank("Audio/none/", "none"), -1) << "no such file";
  // The returned bank numbers count from 1 while BankInfo counts from 0. Getting 1 here also shows
  // that the two failed loads above took no place.
  EXPECT_EQ(Bank("Audio/sfx/", "sfx", {{"Beep.vag", first}}), 1);
  EXPECT_TRUE(BankInfo[0].m_pPak->GetFileOffset("Beep.vag") != 0) << "Audio/sfx/SFX_WII.PAK";
  EXPECT_EQ(Bank("Audio/more/", "extra", {{"Beep.vag", second}}), 2);
  sVolume volume(100.0f);
  const int handle = CAudio::Get()->PlaySfx(Id("Beep.vag"), &volume, 100.0f, true);
  ASSERT_NE(handle, 0);
  const u8* image = static_cast<const u8*>(BankInfo[1].m_pPak->GetPakFile()->GetBuffer());
  // The voice address counts 4-bit nibbles, so half of it is a byte address that can be held
  // against the bank's image in memory.
  const u64 at = Slot(handle)->m_VID->pb.addr.currentAddress / 2;
  EXPECT_GE(at, reinterpret_cast<uintptr_t>(image)) << "plays from the second bank";
  EXPECT_LT(at, reinterpret_cast<uintptr_t>(image) + BankInfo[1].m_pPak->GetPakFile()->length());
  EXPECT_EQ(Bank("Audio/c/", "c", {{"X.vag", first}}), 3);
  EXPECT_EQ(Bank("Audio/d/", "d", {{"X.vag", first}}), 4);
  EXPECT_EQ(Bank("Audio/e/", "e", {{"X.vag", first}}), -1) << "a fifth bank";
}

TEST_F(CAudioTest, APlayedSampleComesOutOfTheMixerAtItsVolume) {
  const std::vector<u8> tone = TestTone(400, 700.0, 9000.0);
  ASSERT_EQ(Bank("Audio/sfx/", "sfx", {{"Beep.vag", tone}}), 1);
  const std::vector<s16> reference = TestDecode(tone);
  CAudio::Get()->SetSfxMasterVolume(50.0f, 0.0f);
  sVolume volume(100.0f);
  const int handle = CAudio::Get()->PlaySfx(Id("Beep.vag"), &volume, 100.0f, true);
  ASSERT_NE(handle, 0);
  EXPECT_TRUE(CAudio::Get()->IsPlaying(handle)) << "queued: playing before it runs";
  EXPECT_EQ(Slot(handle)->m_VoiceState, VOICE_STATE_START);
  EXPECT_EQ(MIXGetInput(Slot(handle)->m_VID), -60) << "volume 100 with master 50";
  // At 160 samples a frame this is 640 stereo pairs, so the 400-sample tone ends in the third
  // frame and silence follows within the same buffer.
  const std::vector<s16> out = Frames(4);
  const float gain = MIXHostGain(-60);
  for (size_t i = 0; i < reference.size(); ++i) {
    // Rounding to a whole sample can move the result by 0.5; the extra 0.01 is for float error.
    ASSERT_NEAR(out[2 * i], reference[i] * gain, 0.51f) << "sample " << i;
    ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "centred";
  }
  EXPECT_EQ(out[2 * 400], 0);
  EXPECT_FALSE(CAudio::Get()->IsPlaying(handle)) << "ended with its last sample";
}

TEST_F(CAudioTest, MembersThatPointOutsideThemselvesAreRefused) {
  const std::vector<u8> good = TestTone(300, 700.0, 9000.0);
  DSPADPCM header;
  DspAdpcmRead(good.data(), &header);
  const u32 data = static_cast<u32>(good.size() - DSPADPCM_HEADER_SIZE);
  // Writes a changed header over the start of a copy of the good file, so a member made this way
  // differs from it in header fields alone.
  auto with = [&](auto change) {
    DSPADPCM h = header;
    change(h);
    std::vector<u8> bytes = good;
    DspAdpcmWrite(h, bytes.data());
    return bytes;
  };
  // Header addresses count nibbles, two to a byte, so the last one inside the data is 2 * data -
  // 1. EndPast goes one past it, Nibbles claims one nibble more than there is, StartPastEnd and
  // LoopPastEnd put the start or the loop behind the end, and Short is cut off inside the header.
  const std::map<std::string, std::vector<u8>> members = {
      {"Good.vag", good},
      {"EndPast.vag", with([&](DSPADPCM& h) { h.ea = 2 * data; })},
      {"StartPastEnd.vag", with([&](DSPADPCM& h) { h.ca = h.ea + 1; })},
      {"LoopPastEnd.vag", with([&](DSPADPCM& h) { h.loop_flag = 1; h.sa = h.ea + 5; })},
      {"Nibbles.vag", with([&](DSPADPCM& h) { h.num_adpcm_nibbles = 2 * data + 1; })},
      {"Short.vag", std::vector<u8>(good.begin(), good.begin() + 40)},
  };
  ASSERT_EQ(Bank("Audio/sfx/", "sfx", members), 1);
  sVolume volume(100.0f);
  EXPECT_NE(CAudio::Get()->PlaySfx(Id("Good.vag"), &volume, 100.0f, true), 0);
  for (const char* bad : {"EndPast.vag", "StartPastEnd.vag", "LoopPastEnd.vag", "Nibbles.vag", "Short.vag", "None.vag"}) {
    EXPECT_EQ(CAudio::Get()->PlaySfx(Id(bad), &volume, 100.0f, true), 0) << bad;
  }
  Frames(3);
}

TEST_F(CAudioTest, MasterVolumeRampsAndPlayingVoicesFollow) {
  const std::vector<u8> tone = TestTone(32000, 300.0, 9000.0);
  ASSERT_EQ(Bank("Audio/sfx/", "sfx", {{"Long.vag", tone}}), 1);
  sVolume volume(100.0f);
  const int handle = CAudio::Get()->PlaySfx(Id("Long.vag"), &volume, 100.0f, true);
  ASSERT_NE(handle, 0);
  // From 100 to 0 in 0.5 seconds is 200 a second: 0.1 s leaves 80, another 0.2 s leaves 40, and
  // the full second after that would reach -160 without the stop at the target.
  CAudio::Get()->SetSfxMasterVolume(0.0f, 0.5f);
  EXPECT_FLOAT_EQ(CAudio::Get()->GetSfxMasterVolume(), 0.0f) << "the target";
  Tick(0.1f);
  EXPECT_FLOAT_EQ(CAudio::ms_fSfxMasterVolume, 80.0f) << "200 a second";
  EXPECT_EQ(MIXGetInput(Slot(handle)->m_VID), CalculateVolumeDecibels(80.0f));
  Tick(0.2f);
  EXPECT_FLOAT_EQ(CAudio::ms_fSfxMasterVolume, 40.0f);
  Tick(1.0f);
  EXPECT_FLOAT_EQ(CAudio::ms_fSfxMasterVolume, 0.0f) << "stops on the target";

  CHomeButtonManager* home = CHomeButtonManager::Get();
  // While the home menu is shown, a new master volume goes to m_fResumeSfxMasterVolume and the
  // current target stays as it is. The flag is cleared before the checks because the manager
  // outlives this test.
  home->m_bIsCurrentlyDisplayed = 1;
  CAudio::Get()->SetSfxMasterVolume(70.0f, 0.0f);
  home->m_bIsCurrentlyDisplayed = 0;
  EXPECT_FLOAT_EQ(CAudio::Get()->GetSfxMasterVolume(), 0.0f) << "only the volume to restore changes";
  EXPECT_FLOAT_EQ(home->m_fResumeSfxMasterVolume, 70.0f);
}

TEST_F(CAudioTest, PauseStopsEffectsAndResumeDoesNotRestartThem) {
  const std::vector<u8> tone = TestTone(32000, 300.0, 9000.0);
  ASSERT_EQ(Bank("Audio/sfx/", "sfx", {{"Long.vag", tone}}), 1);
  // One play, freeing itself, not positional. The tone lasts 200 frames of 160 samples and the
  // test runs only a few, so the voice can't end on its own.
  SfxEmitter* emitter = CAudio::Get()->EmitSfx(1, Id("Long.vag"), 100.0f, 100.0f, 1, true, false, 0.0f, nullptr,
                                               nullptr, 0, DROPOFF_FUNC_STANDARD);
  ASSERT_NE(emitter, nullptr);
  const int handle = emitter->m_handle;
  Frames(2);
  CAudio::Get()->PauseAllAudio();
  EXPECT_TRUE(CAudio::ms_bIsPaused);
  Frames(2);
  CAudio::Get()->ResumeAllAudio();
  EXPECT_FALSE(CAudio::ms_bIsPaused);
  // The pause ended the voice and the emitter has used its one play, so these ticks must free it
  // instead of starting the tone again.
  Tick(0.03f);
  Frames(2);
  EXPECT_FALSE(CAudio::Get()->IsPlaying(handle));
  Tick(0.03f);
  EXPECT_FALSE(emitter->m_isValid) << "the one-shot emitter freed itself";
  EXPECT_EQ(g_SfxEmitter_UsedList.m_Size, 0);
  const std::vector<s16> out = Frames(1);
  for (s16 sample : out) {
    ASSERT_EQ(sample, 0) << "nothing plays again";
  }
}

