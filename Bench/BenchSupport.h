// Helpers the benchmarks share.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "Console/GX/GX.h"
#include "Console/GX/GXHost.h"
#include "Console/Host/Options.h"
#include "Console/Types.h"
#include "System/Platform/Main.h"

// The engine's and the peer's seconds over the run as microseconds an iteration and their
// ratio, with the label.
inline void ReportRatio(benchmark::State& state, double engine, double peer, const char* label) {
  state.counters["engine_us"] = 1e6 * engine / static_cast<double>(state.iterations());
  state.counters["peer_us"] = 1e6 * peer / static_cast<double>(state.iterations());
  state.counters["ratio"] = engine / peer;
  state.SetLabel(label);
}

// CPU time of the calling thread, in seconds.
inline f64 ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<f64>(now.tv_sec) + static_cast<f64>(now.tv_nsec) * 1e-9;
}

// CPU time of every thread of the process, in seconds.
inline f64 ProcessSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<f64>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<f64>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The real start-up, once, in virtual time (--fast): headless, or in a 960x720 window; extra
// words follow (e.g. --input SCRIPT).
inline void StartEngine(bool bWindowed, const std::vector<std::string>& extra = {}) {
  static bool s_bStarted = false;
  if (s_bStarted) {
    return;
  }
  static std::vector<std::string> s_words;
  s_words = {"bench", "--fast", "--skip-intro"};
  if (bWindowed) {
    s_words.insert(s_words.end(), {"--window", "960x720"});
  } else {
    s_words.push_back("--headless");
  }
  s_words.insert(s_words.end(), extra.begin(), extra.end());
  static std::vector<char*> s_argv;
  for (std::string& word : s_words) {
    s_argv.push_back(word.data());
  }
  s_argv.push_back(nullptr);
  int argc = static_cast<int>(s_words.size());
  std::string error;
  HostParseOptions(argc, s_argv.data(), error);
  EngineStartUp(argc, s_argv.data());
  // The engine's threads run on after the benchmarks: the process ends as the program's
  // power-off ends it, without the static destructors of what those threads still use.
  std::atexit([] {
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(0);
  });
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
