// One empty frame of the loop in virtual time (--fast), after the real start-up.
#include <benchmark/benchmark.h>

#include "Console/Host/Options.h"
#include "System/Platform/Main.h"

static void BM_EmptyFrame(benchmark::State& state) {
  static bool s_bStarted = false;
  if (!s_bStarted) {
    static char program[] = "bench_framebench";
    static char fast[] = "--fast";
    static char headless[] = "--headless";
    char* argv[] = {program, fast, headless, nullptr};
    int argc = 3;
    std::string error;
    HostParseOptions(argc, argv, error);
    EngineStartUp(argc, argv);
    s_bStarted = true;
  }
  for (auto _ : state) {
    EngineFrame();
  }
  state.SetLabel("one frame: flow update, render pass, retrace in virtual time");
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
