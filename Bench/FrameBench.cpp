// One empty frame of the loop in virtual time (--fast), after the real start-up.
#include <benchmark/benchmark.h>

#include "Bench/BenchSupport.h"
#include "System/Platform/Main.h"

static void BM_EmptyFrame(benchmark::State& state) {
  StartEngineHeadless();
  for (auto _ : state) {
    EngineFrame();
  }
  state.SetLabel("one frame: flow update, render pass, retrace in virtual time");
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
