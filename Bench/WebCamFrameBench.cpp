// A camera frame's conversion and upload against a plain copy of the frame, in the same run.
// Workload: a 320 x 240 RGB frame scaled to the 160 x 112 picture (ZOOM_1X and ZOOM_2X
// alternately) and tiled into the picture's RGBA8 texture, as each new frame is; the peer is
// memcpy of the same frame. Counters: microseconds per frame each way and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Assets/wii/HWImageTexels.h"
#include "Console/GX/GXEnum.h"
#include "System/WebCam/WebCamFrame.h"

namespace {
const u32 kFrameW = 320;
const u32 kFrameH = 240;
const u32 kPictureW = 160;
const u32 kPictureH = 112;
const int kFrames = 256;

void BM_FrameConvertAndUploadVsCopy(benchmark::State& state) {
  std::vector<u8> frame(kFrameW * kFrameH * 3);
  for (size_t i = 0; i < frame.size(); ++i) {
    frame[i] = static_cast<u8>(i * 7);
  }
  std::vector<u8> scaled(kPictureW * kPictureH * 3);
  std::vector<u8> texels(gHWTiledSize(GX_TF_RGBA8, kPictureW, kPictureH));
  std::vector<u8> copy(frame.size());
  double convertNs = 0;
  double copyNs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      gWebCamScaleFrame(frame.data(), kFrameW, kFrameH, scaled.data(), kPictureW, kPictureH,
                        i % 2 == 0 ? CWebCam::ZOOM_1X : CWebCam::ZOOM_2X);
      gHWTileRGBA8(scaled.data(), 3, kPictureW, kPictureH, texels.data());
      benchmark::ClobberMemory();
    }
    convertNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      std::memcpy(copy.data(), frame.data(), frame.size());
      benchmark::ClobberMemory();
    }
    copyNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["convert_us_per_frame"] = convertNs / frames / 1000.0;
  state.counters["copy_us_per_frame"] = copyNs / frames / 1000.0;
  state.counters["convert_to_copy"] = convertNs / copyNs;
  state.SetLabel("320x240 RGB frame scaled to 160x112 and tiled to RGBA8 vs memcpy of the frame");
}
}  // namespace

BENCHMARK(BM_FrameConvertAndUploadVsCopy)->Unit(benchmark::kMillisecond)->Iterations(20);
