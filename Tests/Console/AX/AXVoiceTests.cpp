// The software voices: decoding by nibble address, loops, resampling, gains and pan.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Console/AI/AI.h"
#include "Console/AX/AX.h"
#include "Console/AX/AXAdpcm.h"
#include "Console/AX/AXHost.h"
#include "Console/MIX/MIX.h"

namespace {
// Two frames worked out by hand: pair 0 is y = y1, pair 1 is y = 2 y1 - y2.
const s16 kCoef[16] = {2048, 0, 4096, -2048};
// Byte 0 of each 8-byte frame is a header: the high nibble picks the coefficient pair, the low one
// the shift. The other seven bytes hold 14 signed nibbles. With 0x01, nibbles 1, 2, -1 are doubled
// and added up to give 2, 6, 4.
alignas(32) const u8 kFrames[16] = {0x01, 0x12, 0xF0, 0x78, 0x00, 0x00, 0x00, 0x00,
                                    0x13, 0x11, 0x00, 0x00, 0x00, 0x00, 0x99, 0x99};
// The second frame has header 0x13, so nibbles are scaled by 8 and pair 1 applies. From a history
// of 2 and 2, nibble 1 gives 8 + 4 - 2 = 10, then 8 + 20 - 2 = 26.
const s16 kDecoded[28] = {2,  6,  4,  4,   18,  2,   2,   2,   2,   2,   2,   2,   2,    2,
                          10, 26, 42, 58,  74,  90,  106, 122, 138, 154, 114, 18,  -134, -342};

// Voice addresses count nibbles, two to a byte.
u64 Nibble(const void* p) { return 2ull * reinterpret_cast<uintptr_t>(p); }

class AXVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library is started once for the whole process and stays up between tests, so a test has
    // to free the voices it takes.
    static const bool s_bStarted = [] {
      AXHostSetDriver(AX_HOST_DRIVER_MANUAL, 512);
      AIInit(nullptr);
      AXInit();
      MIXInit();
      MIXSetSoundMode(MIX_SOUND_MODE_STEREO);
      return true;
    }();
    (void)s_bStarted;
    AXRegisterCallback(nullptr);
  }

  // A running voice over data at unity gain and the given pan.
  AXVPB* Voice(const u8* data, u32 samples, bool loop, u32 loopSample, u32 ratio, int pan = 64) {
    AXVPB* voice = AXAcquireVoice(AX_PRIORITY_NODROP, nullptr, 0);
    EXPECT_NE(voice, nullptr);
    AXPBADDR addr = {};
    addr.loopFlag = loop ? 1 : 0;
    // Play starts past the two header nibbles, which is why the header itself goes in through
    // pred_scale below. The end address is that of the last sample, not one past it.
    addr.currentAddress = Nibble(data) + 2;
    addr.endAddress = Nibble(data) + AXAdpcmSampleAddress(samples - 1);
    addr.loopAddress = Nibble(data) + AXAdpcmSampleAddress(loopSample);
    AXPBADPCM adpcm = {};
    std::memcpy(adpcm.a, kCoef, sizeof(kCoef));
    adpcm.pred_scale = data[0];
    AXPBSRC src = {};
    // The ratio is 16.16 fixed point: 0x10000 takes one input sample per output sample, 0x8000
    // half of one.
    src.ratioHi = static_cast<u16>(ratio >> 16);
    src.ratioLo = static_cast<u16>(ratio);
    AXSetVoiceType(voice, AX_PB_TYPE_NORMAL);
    AXSetVoiceAddr(voice, &addr);
    AXSetVoiceAdpcm(voice, &adpcm);
    AXSetVoiceSrcType(voice, AX_SRC_TYPE_LINEAR);
    AXSetVoiceSrc(voice, &src);
    MIXInitChannel(voice, MIX_MODE_NORMAL, 0, MIX_SILENCE, MIX_SILENCE, MIX_SILENCE, pan, 127, 0);
    // The voice is set running last, when its addresses, decoder, ratio and mix are in place.
    AXSetVoiceState(voice, AX_PB_STATE_RUN);
    return voice;
  }

  // The output interleaves left and right, so sample i is at out[2 * i] and out[2 * i + 1].
  std::vector<s16> Frames(u32 count) {
    std::vector<s16> out(2 * AX_FRAME_SAMPLES * count);
    AXHostRunFrames(count, out.data());
    return out;
  }
};
}  // namespace

TEST_F(AXVoiceTest, DecoderMatchesTheHandComputedFrames) {
  s16 out[28];
  AXAdpcmDecode(kFrames, 28, kCoef, 0, 0, out);
  for (int i = 0; i < 28; ++i) {
    EXPECT_EQ(out[i], kDecoded[i]) << "sample " << i;
  }
}

TEST_F(AXVoiceTest, OneShotVoicePlaysTheSamplesOnBothSidesThenStops) {
  AXVPB* voice = Voice(kFrames, 28, false, 0, 0x10000);
  const std::vector<s16> out = Frames(1);
  for (int i = 0; i < 28; ++i) {
    ASSERT_EQ(out[2 * i], kDecoded[i]) << "left " << i;
    ASSERT_EQ(out[2 * i + 1], kDecoded[i]) << "right " << i;
  }
  EXPECT_EQ(out[2 * 28], 0) << "silence after the end";
  EXPECT_EQ(voice->pb.state, AX_PB_STATE_STOP);
  AXFreeVoice(voice);
}

TEST_F(AXVoiceTest, LoopingVoiceTakesTheLoopContextAtItsLoopPoint) {
  // Sample 14 opens the second frame, so the context is that frame's header and the last two
  // samples of the first, 2 and 2. Carrying on from -342 and -134 instead would make it 8 - 684 +
  // 134 = -542, not 10.
  AXVPB* voice = Voice(kFrames, 28, true, 14, 0x10000);
  // Looping to sample 14 with the context the decoder had there plays the second frame again.
  const AXPBADPCMLOOP loop = {0x13, 2, 2};
  AXSetVoiceAdpcmLoop(voice, &loop);
  const std::vector<s16> out = Frames(1);
  for (int i = 28; i < 28 + 14; ++i) {
    ASSERT_EQ(out[2 * i], kDecoded[i - 14]) << "sample " << i;
  }
  EXPECT_EQ(voice->pb.state, AX_PB_STATE_RUN);
  AXFreeVoice(voice);
}

TEST_F(AXVoiceTest, HalfRatioInterpolatesBetweenSamples) {
  AXVPB* voice = Voice(kFrames, 28, false, 0, 0x8000);
  const std::vector<s16> out = Frames(1);
  // Input sample k comes out at position 2k, and the halfway point to its neighbour at 2k + 1. For
  // k = 0 that is 2, then 2 + (4 >> 1) = 4. The last sample has no neighbour, so the loop stops
  // before it.
  for (int k = 0; k + 1 < 28; ++k) {
    ASSERT_EQ(out[4 * k], kDecoded[k]);
    const int a = kDecoded[k];
    const int b = kDecoded[k + 1];
    ASSERT_EQ(out[4 * k + 2], a + (((b - a) * 0x8000) >> 16)) << "between " << k;
  }
  AXFreeVoice(voice);
}

TEST_F(AXVoiceTest, AttenuationAndPanScaleEachSide) {
  struct Case {
    int input;
    int pan;
    f32 left;
    f32 right;
  };
  // Input levels are in tenths of a decibel: -60 is -6 dB, a gain of 0.5012. Pan 64 is the centre;
  // below it the left stays full and the right falls, to 32 / 64 = 0.5 at pan 32.
  const Case cases[] = {{-60, 64, 0.5012f, 0.5012f}, {0, 0, 1.0f, 0.0f}, {0, 127, 0.0f, 1.0f},
                        {0, 32, 1.0f, 0.5f},         {-904, 64, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    AXVPB* voice = Voice(kFrames, 28, false, 0, 0x10000, c.pan);
    MIXSetInput(voice, c.input);
    MIXUpdateSettings();
    const std::vector<s16> out = Frames(1);
    // Sample 4 is 18, the largest of the first frame. The tolerance lets a product such as 18 *
    // 0.5012 = 9.02 round to a whole sample.
    EXPECT_NEAR(out[2 * 4], 18 * c.left, 0.51f) << c.input << " " << c.pan;
    EXPECT_NEAR(out[2 * 4 + 1], 18 * c.right, 0.51f) << c.input << " " << c.pan;
    MIXReleaseChannel(voice);
    AXFreeVoice(voice);
  }
}

TEST_F(AXVoiceTest, AcquiringTakesBackOnlyLowerPriorities) {
  std::vector<AXVPB*> voices;
  static int s_iDropped = 0;
  for (int i = 0; i < AX_MAX_VOICES; ++i) {
    // One voice has priority 5 and the rest cannot be dropped, so there is a single candidate to
    // take back.
    voices.push_back(AXAcquireVoice(i == 0 ? 5 : AX_PRIORITY_NODROP, [](void*) { ++s_iDropped; }, 0));
    ASSERT_NE(voices.back(), nullptr);
  }
  EXPECT_EQ(AXAcquireVoice(5, nullptr, 0), nullptr) << "nothing below priority 5";
  AXVPB* taken = AXAcquireVoice(AX_PRIORITY_NODROP, nullptr, 0);
  // The voice taken back is the same pointer as voices[0], so the loop below frees it too.
  EXPECT_EQ(taken, voices[0]);
  EXPECT_EQ(s_iDropped, 1);
  for (AXVPB* voice : voices) {
    AXFreeVoice(voice);
  }
}
