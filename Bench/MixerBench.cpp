// One second of output (200 audio frames) with 64 voices playing DSP-ADPCM at 22.05 kHz
// (decoding, resampling, mixing), against a raw loop that only decodes the same ADPCM to
// PCM. Reports nanoseconds per output sample of each and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "Audio/DspAdpcm.h"
#include "Console/AI/AI.h"
#include "Console/AX/AX.h"
#include "Console/AX/AXAdpcm.h"
#include "Console/AX/AXHost.h"
#include "Console/MIX/MIX.h"
#include "Tools/DspAdpcm/DspAdpcmEncoder.h"

namespace {
// Times the mixer by driving it by hand: the benchmark starts the audio libraries once, points 64
// voices at a shared looping tone, and asks for one second of frames on each pass. The encoded
// tone lives in a static that both the voices and the raw loop read, so the two sides decode the
// same data. The raw loop runs after the passes, and the voices are then handed back.
const u32 kVoices = 64;
const u32 kFramesPerSecond = 200;
const u32 kRate = 22050;
const u32 kOutputSamples = kFramesPerSecond * AX_FRAME_SAMPLES;

// A looping tone a little over a second long, so every voice decodes all the time.
const std::vector<u8>& Sample() {
  static const std::vector<u8> s_Sample = [] {
    std::vector<s16> pcm(kRate + 1000);
    for (size_t i = 0; i < pcm.size(); ++i) {
      pcm[i] = static_cast<s16>(9000.0 * std::sin(2.0 * M_PI * 440.0 * i / kRate));
    }
    SDspAdpcmLoop loop;
    loop.enabled = true;
    // The loop end is the index of the last sample, not a count: 22050 + 1000 samples give 23049.
    loop.end = static_cast<u32>(pcm.size() - 1);
    return DspAdpcmEncode(pcm, kRate, loop);
  }();
  return s_Sample;
}

// Seconds the raw loop takes for the ADPCM samples of one mixed second: 64 voices' worth.
double RawDecodeSeconds() {
  const std::vector<u8>& sample = Sample();
  DSPADPCM header;
  DspAdpcmRead(sample.data(), &header);
  s16 coef[16];
  std::memcpy(coef, header.coef, sizeof(coef));
  std::vector<s16> out(kRate);
  const int rounds = 5;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r) {
    for (u32 v = 0; v < kVoices; ++v) {
      // Each voice starts at the first ADPCM byte after the header with zero history, so one round
      // decodes 64 x 22050 = 1,411,200 samples.
      AXAdpcmDecode(sample.data() + DSPADPCM_HEADER_SIZE, kRate, coef, 0, 0, out.data());
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_Mix64Voices(benchmark::State& state) {
  // The library may call this function several times while it settles on an iteration count, so
  // the start-up sits in a static and runs once.
  static const bool s_bStarted = [] {
    AXHostSetDriver(AX_HOST_DRIVER_MANUAL, 512);
    AIInit(nullptr);
    AXInit();
    MIXInit();
    return true;
  }();
  (void)s_bStarted;
  const std::vector<u8>& sample = Sample();
  DSPADPCM header;
  DspAdpcmRead(sample.data(), &header);
  // Voice addresses count 4-bit nibbles, so the byte address is doubled: byte 0x1000 becomes
  // nibble 0x2000. The header's sa, ea and ca are nibble offsets already and are added unscaled.
  const u64 base = 2ull * reinterpret_cast<uintptr_t>(sample.data() + DSPADPCM_HEADER_SIZE);
  std::vector<AXVPB*> voices;
  for (u32 v = 0; v < kVoices; ++v) {
    AXVPB* voice = AXAcquireVoice(AX_PRIORITY_NODROP, nullptr, 0);
    AXPBADDR addr = {1, 0, base + header.sa, base + header.ea, base + header.ca};
    AXPBADPCM adpcm = {};
    std::memcpy(adpcm.a, header.coef, sizeof(adpcm.a));
    adpcm.pred_scale = header.ps;
    const AXPBADPCMLOOP loop = {header.lps, static_cast<s16>(header.lyn1), static_cast<s16>(header.lyn2)};
    const u32 ratio = DspAdpcmSrcRatio(kRate);
    AXPBSRC src = {};
    // The 16.16 ratio is split into halves: 0x00018000, or 1.5, would give ratioHi 1 and ratioLo
    // 0x8000.
    src.ratioHi = static_cast<u16>(ratio >> 16);
    src.ratioLo = static_cast<u16>(ratio);
    AXSetVoiceAddr(voice, &addr);
    AXSetVoiceAdpcm(voice, &adpcm);
    AXSetVoiceAdpcmLoop(voice, &loop);
    AXSetVoiceSrcType(voice, AX_SRC_TYPE_LINEAR);
    AXSetVoiceSrc(voice, &src);
    MIXInitChannel(voice, MIX_MODE_NORMAL, -120, MIX_SILENCE, MIX_SILENCE, MIX_SILENCE, static_cast<int>(v * 2), 127, 0);
    AXSetVoiceState(voice, AX_PB_STATE_RUN);
    voices.push_back(voice);
  }
  // Two s16 values per output sample; the counters divide by kOutputSamples, so a stereo pair
  // counts as one sample.
  std::vector<s16> out(2 * kOutputSamples);
  double mixed = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    AXHostRunFrames(kFramesPerSecond, out.data());
    benchmark::DoNotOptimize(out.data());
    mixed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double perSecond = mixed / static_cast<double>(state.iterations());
  const double raw = RawDecodeSeconds();
  state.counters["ns_per_output_sample"] = 1e9 * perSecond / kOutputSamples;
  state.counters["raw_decode_ns_per_output_sample"] = 1e9 * raw / kOutputSamples;
  state.counters["ratio_to_raw_decode"] = perSecond / raw;
  for (AXVPB* voice : voices) {
    // The mixer channel is released while its voice is still held. Giving the voices back lets the
    // next call of this function acquire 64 again.
    MIXReleaseChannel(voice);
    AXFreeVoice(voice);
  }
}
}  // namespace

BENCHMARK(BM_Mix64Voices)->Unit(benchmark::kMillisecond)->MinTime(2.0);
