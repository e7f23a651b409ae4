// The graphics library's test scene (Tests/Console/GX/GXTestScene.h) drawn 100 times a run on
// Mesa's software renderer without a window. Reports the CPU time the drawing thread spends
// in the library per frame (vertex decoding, state, textures, records), the time the OpenGL
// back end spends carrying the frame out on its own thread, and the programs generated.
#include <benchmark/benchmark.h>

#include "Bench/BenchSupport.h"
#include "Console/GX/GXHost.h"
#include "Console/Host/Options.h"
#include "Tests/Console/GX/GXTestScene.h"

namespace {
void BM_GXTestScene(benchmark::State& state) {
  UseSoftwareGL();
  HostGetOptions().headless = true;
  GXInit(nullptr, 0);
  gxtest::TestScene scene;
  static u8 xfb[32];
  scene.Draw(xfb);  // programs generated, textures decoded
  GXDrawDone();
  MeasureFrames(state, 100, [&] { scene.Draw(xfb); });
}
BENCHMARK(BM_GXTestScene)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}  // namespace
