// Helpers the benchmarks share.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Console/GX/GX.h"
#include "Console/GX/GXHost.h"
#include "Console/Host/Options.h"
#include "Console/Types.h"
#include "System/Platform/Main.h"

// CPU time of the calling thread, in seconds.
inline f64 ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<f64>(now.tv_sec) + static_cast<f64>(now.tv_nsec) * 1e-9;
}

// The real start-up, once, in virtual time (--fast): headless, or in a 960x720 window.
inline void StartEngine(bool bWindowed) {
  static bool s_bStarted = false;
  if (s_bStarted) {
    return;
  }
  static char program[] = "bench";
  static char fast[] = "--fast";
  static char headless[] = "--headless";
  static char window[] = "--window";
  static char size[] = "960x720";
  char* argvHeadless[] = {program, fast, headless, nullptr};
  char* argvWindow[] = {program, fast, window, size, nullptr};
  int argc = bWindowed ? 4 : 3;
  std::string error;
  HostParseOptions(argc, bWindowed ? argvWindow : argvHeadless, error);
  EngineStartUp(argc, bWindowed ? argvWindow : argvHeadless);
  s_bStarted = true;
}

inline void StartEngineHeadless() { StartEngine(false); }

// Draws `frames` frames per iteration and reports per frame: the CPU time the drawing thread
// spends in our layers, the time the OpenGL back end spends on its own thread, its draws and
// primitives, and the programs generated so far.
template <class DrawFrame>
void MeasureFrames(benchmark::State& state, int frames, DrawFrame drawFrame) {
  f64 layer = 0.0;
  u64 backend = 0;
  u64 draws = 0;
  u64 primitives = 0;
  for (auto _ : state) {
    const GXHostStats before = GXHostGetStats();
    const f64 start = ThreadSeconds();
    for (int i = 0; i < frames; ++i) {
      drawFrame();
    }
    layer += ThreadSeconds() - start;
    GXDrawDone();
    const GXHostStats after = GXHostGetStats();
    backend += after.backendMicroseconds - before.backendMicroseconds;
    draws += after.draws - before.draws;
    primitives += after.primitives - before.primitives;
  }
  const f64 total = static_cast<f64>(state.iterations()) * frames;
  state.counters["layer_ms_per_frame"] = layer * 1000.0 / total;
  state.counters["gl_ms_per_frame"] = static_cast<f64>(backend) / 1000.0 / total;
  state.counters["gl_draws_per_frame"] = static_cast<f64>(draws) / total;
  state.counters["primitives_per_frame"] = static_cast<f64>(primitives) / total;
  state.counters["programs"] = GXHostGetStats().programs;
}

// Mesa's software renderer, as CI draws.
inline void UseSoftwareGL() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
}
