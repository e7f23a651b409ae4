// The graphics library's test scene (Tests/Console/GX/GXTestScene.h) drawn 100 times a run on
// Mesa's software renderer without a window. Reports the CPU time the drawing thread spends
// in the library per frame (vertex decoding, state, textures, records), the time the OpenGL
// back end spends carrying the frame out on its own thread, and the programs generated.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdlib>

#include "Console/GX/GXHost.h"
#include "Console/Host/Options.h"
#include "Tests/Console/GX/GXTestScene.h"

namespace {
f64 ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<f64>(now.tv_sec) + static_cast<f64>(now.tv_nsec) * 1e-9;
}

void BM_GXTestScene(benchmark::State& state) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  HostGetOptions().headless = true;
  GXInit(nullptr, 0);
  gxtest::TestScene scene;
  static u8 xfb[32];
  scene.Draw(xfb);  // programs generated, textures decoded
  GXDrawDone();
  const int kFrames = 100;
  f64 layer = 0.0;
  u64 backend = 0;
  u64 draws = 0;
  u64 primitives = 0;
  for (auto _ : state) {
    const GXHostStats before = GXHostGetStats();
    const f64 start = ThreadSeconds();
    for (int i = 0; i < kFrames; ++i) {
      scene.Draw(xfb);
    }
    layer += ThreadSeconds() - start;
    GXDrawDone();
    const GXHostStats after = GXHostGetStats();
    backend += after.backendMicroseconds - before.backendMicroseconds;
    draws += after.draws - before.draws;
    primitives += after.primitives - before.primitives;
  }
  const f64 frames = static_cast<f64>(state.iterations()) * kFrames;
  state.counters["layer_ms_per_frame"] = layer * 1000.0 / frames;
  state.counters["gl_ms_per_frame"] = static_cast<f64>(backend) / 1000.0 / frames;
  state.counters["gl_draws_per_frame"] = static_cast<f64>(draws) / frames;
  state.counters["primitives_per_frame"] = static_cast<f64>(primitives) / frames;
  state.counters["programs"] = GXHostGetStats().programs;
}
BENCHMARK(BM_GXTestScene)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}  // namespace
