// What one empty frame of the loop costs in CPU (every thread of the process, Mesa's
// software renderer included), after the real start-up: headless, or in a 960x720 window
// when a display is named (DISPLAY, as under xvfb-run). Beside it, in the same run, the
// peer it is measured against: a raw OpenGL clear of the 640x448 drawing buffer and one
// bilinear copy of it to 960x720, in a context of its own. Targets: headless under 2 ms a
// frame; in a window within 1.5 times one such copy. The renderer draws on one thread
// (LP_NUM_THREADS=0) unless the environment says otherwise.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Bench/BenchSupport.h"
#include "Bench/RawGLTarget.h"
#include "Console/GX/GXGL.h"
#include "Console/Host/GLContext.h"
#include "System/Platform/Main.h"

namespace {
const int kFrames = 120;
const int kCopies = 60;

bool s_bWindowed = false;

// One renderer thread, unless the environment says otherwise; a window when there is a display.
void StartFrames() {
  UseSoftwareGL();
  setenv("LP_NUM_THREADS", "0", 0);
  s_bWindowed = HostHasDisplay();
  StartEngine(s_bWindowed);
}

void BM_EmptyFrame(benchmark::State& state) {
  StartFrames();
  f64 cpu = 0.0;
  for (auto _ : state) {
    const f64 start = ProcessSeconds();
    for (int i = 0; i < kFrames; ++i) {
      EngineFrame();
    }
    GXDrawDone();
    cpu += ProcessSeconds() - start;
  }
  state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / (static_cast<f64>(state.iterations()) * kFrames);
  state.SetLabel(s_bWindowed ? "empty frame in a 960x720 window (target: 1.5 x the raw copy)"
                             : "empty frame headless (target: under 2 ms)");
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_RawClearAndCopy(benchmark::State& state) {
  StartFrames();  // the same process as the frames, so the two figures meet the same machine
  static bool s_bOpened = false;
  std::string error;
  if (!s_bOpened && !HostGLOpenOffscreen(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  s_bOpened = true;
  static const GLuint s_drawing = RawGLFramebuffer(640, 448, false);
  static const GLuint s_window = RawGLFramebuffer(960, 720, false);
  f64 cpu = 0.0;
  for (auto _ : state) {
    const f64 start = ProcessSeconds();
    for (int i = 0; i < kCopies; ++i) {
      glBindFramebuffer(GL_FRAMEBUFFER, s_drawing);
      glClearColor(0.0f, 0.0f, static_cast<f32>(i % 2), 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, s_drawing);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s_window);
      glBlitFramebuffer(0, 0, 640, 448, 0, 0, 960, 720, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glFinish();
    cpu += ProcessSeconds() - start;
  }
  state.counters["cpu_ms_per_copy"] = cpu * 1000.0 / (static_cast<f64>(state.iterations()) * kCopies);
  state.SetLabel("raw GL: clear 640x448, bilinear copy to 960x720");
}
BENCHMARK(BM_RawClearAndCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}  // namespace
