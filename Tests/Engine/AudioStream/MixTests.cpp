// What comes out of the mixer: an effect and a stream started together against an offline
// mix of their reference decodes with the same gains and pan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Audio/Stream.h"
#include "Console/MIX/MIX.h"
#include "StreamTestEnvironment.h"
#include "Support/AudioContent.h"
#include "System/Core/SysID.h"

TEST_F(CStreamTest, AnEffectAndAStreamMixAsTheirReferenceDecodes) {
  CMusic* music = CMusic::Get();
  music->SetVolume(E_MUSIC, 50.0f, 0.0f);
  ASSERT_TRUE(music->Play(E_MUSIC, "Long", false, false, true, CStringToID("Voice"), false));
  ASSERT_TRUE(WaitUntil([&] { return music->IsPreLoaded(E_MUSIC); }));
  sVolume volume(100.0f);
  ASSERT_NE(CAudio::Get()->PlaySfx(static_cast<int>(CStringToID("MenuSelect.vag")), &volume, 100.0f, true), 0);
  music->StartPreLoaded(E_MUSIC);

  const u32 frames = 400;  // 64,000 samples: past both halves of the play buffer and round again
  const std::vector<s16> out = Frames(frames);
  const std::vector<s16> effect = TestDecode(StreamFile("MenuSelect.vag"));
  const std::vector<s16> stream = TestDecode(StreamFile("voice/dsp/Long.dsp"));
  const float effectGain = MIXHostGain(CalculateVolumeDecibels(100.0f));
  const float streamGain = MIXHostGain(CalculateVolumeDecibels(50.0f));
  int worst = 0;
  for (u32 i = 0; i < frames * 160; ++i) {
    const float mixed = (i < effect.size() ? effect[i] * effectGain : 0.0f) + stream[i] * streamGain;
    const int expected = static_cast<int>(std::lround(mixed));
    worst = std::max(worst, std::max(std::abs(out[2 * i] - expected), std::abs(out[2 * i + 1] - expected)));
  }
  EXPECT_LE(worst, 2) << "largest difference in LSB";
}
