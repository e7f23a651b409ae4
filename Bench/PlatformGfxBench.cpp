// The platform graphics layer's test scene (Tests/Graphics/Support/PlatformGfxScene.h) drawn
// 100 times a run after the real start-up, headless on Mesa's software renderer, each frame
// ended by the frame end in virtual time. Reports the CPU time the drawing thread spends in
// our layers per frame, the time the OpenGL back end spends on its own thread, and the
// programs generated: the same after the first frame as after the last, since each set-up
// makes its program once.
#include <benchmark/benchmark.h>

#include "Bench/BenchSupport.h"
#include "Tests/Graphics/Support/PlatformGfxScene.h"

namespace {
void BM_PlatformGfxScene(benchmark::State& state) {
  UseSoftwareGL();
  StartEngineHeadless();
  gxtest::PlatformGfxScene scene;
  gxtest::PlatformGfxScene::SetUpLights();
  scene.Draw();
  GXDrawDone();
  state.counters["programs_after_frame_1"] = GXHostGetStats().programs;
  MeasureFrames(state, 100, [&] { scene.Draw(); });
}
BENCHMARK(BM_PlatformGfxScene)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}  // namespace
