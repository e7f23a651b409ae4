// The encoder against the console layer's decoder: fidelity, loops and the header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Audio/DspAdpcm.h"
#include "Console/AI/AI.h"
#include "Console/AX/AX.h"
#include "Console/AX/AXHost.h"
#include "Console/MIX/MIX.h"
#include "Console/AX/AXAdpcm.h"
#include "Tools/DspAdpcm/DspAdpcmEncoder.h"

namespace {
// Encodes synthetic recordings with DspAdpcmEncode and judges the result through the console
// layer's own decoder. Sine or a noise loop supplies the samples, and Decode splits the encoded
// file into header fields and decoded PCM. The tests then compare these with the input, with the
// raw file bytes or with a voice playing the file. Header offsets count nibbles from the start of
// the data behind the header, so the playback test rebases them onto the buffer's own address.
struct Decoded {
  DSPADPCM header;
  std::vector<s16> pcm;
};

Decoded Decode(const std::vector<u8>& file) {
  Decoded d;
  DspAdpcmRead(file.data(), &d.header);
  s16 coef[16];
  for (int i = 0; i < 16; ++i) {
    coef[i] = static_cast<s16>(d.header.coef[i]);
  }
  d.pcm.resize(d.header.num_samples);
  // The header's yn1 and yn2 seed the decoder's two-sample history, since each ADPCM sample is
  // predicted from the two before it.
  AXAdpcmDecode(file.data() + DSPADPCM_HEADER_SIZE, d.header.num_samples, coef, static_cast<s16>(d.header.yn1),
                static_cast<s16>(d.header.yn2), d.pcm.data());
  return d;
}

std::vector<s16> Sine(u32 samples, double hz, double amplitude) {
  std::vector<s16> pcm(samples);
  for (u32 i = 0; i < samples; ++i) {
    // The rate is fixed at 32000, so 1000 Hz repeats after 32 samples. The amplitude must stay
    // within 32767 for the cast to hold.
    pcm[i] = static_cast<s16>(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / 32000.0)));
  }
  return pcm;
}
}  // namespace

TEST(DspAdpcmEncoder, SineKeepsThirtyDecibelsOfSignalToNoise) {
  const std::vector<s16> pcm = Sine(32000, 1000.0, 12000.0);
  const Decoded d = Decode(DspAdpcmEncode(pcm, 32000, SDspAdpcmLoop()));
  ASSERT_EQ(d.pcm.size(), pcm.size());
  double signal = 0, noise = 0;
  for (size_t i = 0; i < pcm.size(); ++i) {
    signal += double(pcm[i]) * pcm[i];
    noise += double(d.pcm[i] - pcm[i]) * (d.pcm[i] - pcm[i]);
  }
  // 30 dB means the signal's energy is 1000 times the energy of the error.
  EXPECT_GE(10.0 * std::log10(signal / noise), 30.0);
}

TEST(DspAdpcmEncoder, HeaderDescribesTheDataAndRoundTrips) {
  const std::vector<s16> pcm = Sine(1000, 440.0, 8000.0);
  const std::vector<u8> file = DspAdpcmEncode(pcm, 22050, SDspAdpcmLoop());
  const Decoded d = Decode(file);
  EXPECT_EQ(d.header.num_samples, 1000u);
  EXPECT_EQ(d.header.sample_rate, 22050u);
  EXPECT_EQ(d.header.ca, 2u);
  EXPECT_EQ(d.header.ea, AXAdpcmSampleAddress(999));
  // The end address names the last nibble itself and counts from zero, hence the one added for the
  // total.
  EXPECT_EQ(d.header.num_adpcm_nibbles, d.header.ea + 1);
  EXPECT_EQ(d.header.ps, file[DSPADPCM_HEADER_SIZE]);
  EXPECT_EQ(file.size(), DSPADPCM_HEADER_SIZE + AXAdpcmBytesForSamples(1000));
  EXPECT_TRUE(DspAdpcmFits(d.header, static_cast<u32>(file.size() - DSPADPCM_HEADER_SIZE)));
  std::vector<u8> again(DSPADPCM_HEADER_SIZE);
  DspAdpcmWrite(d.header, again.data());
  EXPECT_EQ(0, std::memcmp(again.data(), file.data(), DSPADPCM_HEADER_SIZE));
}

TEST(DspAdpcmEncoder, LoopContextIsTheDecoderStateAtTheLoopStart) {
  const std::vector<s16> pcm = Sine(5000, 250.0, 10000.0);
  SDspAdpcmLoop loop;
  loop.enabled = true;
  loop.start = 1234;
  // The end is inclusive: 3999 keeps 4000 samples, and the last 1000 of the 5000 are cut off.
  loop.end = 3999;
  const std::vector<u8> file = DspAdpcmEncode(pcm, 32000, loop);
  const Decoded d = Decode(file);
  EXPECT_EQ(d.header.num_samples, 4000u) << "the sample ends at the loop end";
  EXPECT_EQ(d.header.loop_flag, 1);
  EXPECT_EQ(d.header.sa, AXAdpcmSampleAddress(1234));
  // A frame packs 14 samples into 8 bytes, the first being its predictor and scale. Sample 1234
  // lies in frame 88, whose header is at byte 704 of the data.
  EXPECT_EQ(d.header.lps, file[DSPADPCM_HEADER_SIZE + (1234 / 14) * 8]);
  EXPECT_EQ(static_cast<s16>(d.header.lyn1), d.pcm[1233]);
  EXPECT_EQ(static_cast<s16>(d.header.lyn2), d.pcm[1232]);
}

TEST(DspAdpcmEncoder, LoopedCrowdPlaysAcrossItsLoopWithoutAClick) {
  // A crowd-like murmur: low-passed noise, looped over the whole recording.
  std::vector<s16> pcm(16000);
  u32 seed = 12345;
  double y = 0;
  for (s16& s : pcm) {
    seed = seed * 1664525u + 1013904223u;
    // The centred noise spans about -9830 to 9830 and each step moves y a twentieth of the way
    // towards it, so y stays inside the s16 range. The fixed seed repeats the same recording on
    // each run.
    y += 0.05 * ((static_cast<s32>(seed >> 16) - 32768) * 0.3 - y);
    s = static_cast<s16>(y);
  }
  SDspAdpcmLoop loop;
  loop.enabled = true;
  loop.end = static_cast<u32>(pcm.size() - 1);
  std::vector<u8> file = DspAdpcmEncode(pcm, 32000, loop);
  const Decoded d = Decode(file);

  AXHostSetDriver(AX_HOST_DRIVER_MANUAL, 512);
  AIInit(nullptr);
  AXInit();
  MIXInit();
  AXVPB* voice = AXAcquireVoice(AX_PRIORITY_NODROP, nullptr, 0);
  ASSERT_NE(voice, nullptr);
  // Voice addresses count nibbles, two to a byte, so the pointer is doubled, in 64 bits to keep
  // its high part.
  const u64 data = 2ull * reinterpret_cast<uintptr_t>(file.data() + DSPADPCM_HEADER_SIZE);
  AXPBADDR addr = {1, 0, data + d.header.sa, data + d.header.ea, data + d.header.ca};
  AXPBADPCM adpcm = {};
  std::memcpy(adpcm.a, d.header.coef, sizeof(adpcm.a));
  adpcm.pred_scale = d.header.ps;
  // On the jump back, the decoder needs the predictor and history that belong to the loop start.
  // With the values left over from the end, the second pass would decode differently.
  const AXPBADPCMLOOP context = {d.header.lps, static_cast<s16>(d.header.lyn1), static_cast<s16>(d.header.lyn2)};
  AXSetVoiceAddr(voice, &addr);
  AXSetVoiceAdpcm(voice, &adpcm);
  AXSetVoiceAdpcmLoop(voice, &context);
  MIXInitChannel(voice, MIX_MODE_NORMAL, 0, MIX_SILENCE, MIX_SILENCE, MIX_SILENCE, 64, 127, 0);
  AXSetVoiceState(voice, AX_PB_STATE_RUN);
  const u32 frames = 250;  // 40,000 samples: two and a half times round
  std::vector<s16> out(2 * AX_FRAME_SAMPLES * frames);
  AXHostRunFrames(frames, out.data());
  AXFreeVoice(voice);
  MIXReleaseChannel(voice);

  int largestStep = 0;
  for (size_t i = 1; i < d.pcm.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(d.pcm[i] - d.pcm[i - 1]));
  }
  const size_t n = d.pcm.size();
  // The 33000 samples checked cross the seam twice, at 16000 and 32000. Even positions of out hold
  // the left channel, and i % n is right because the loop covers the whole sample.
  for (size_t i = 0; i < 2 * n + 1000; ++i) {
    ASSERT_EQ(out[2 * i], d.pcm[i % n]) << "sample " << i << " plays the loop again exactly";
  }
  // The jump from the last sample to the first may be no larger than the largest step inside the
  // recording.
  EXPECT_LE(std::abs(out[2 * n] - out[2 * (n - 1)]), largestStep) << "no click at the seam";
}
