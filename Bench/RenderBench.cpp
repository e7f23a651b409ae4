// The table frame a user sees, drawn by the render manager through the OpenGL back end,
// against the same draws issued as raw OpenGL in the same run. The program starts on the
// sample disc and a pad script plays Quick Play to the player's first decision: the sample
// level and the HUD with its betting bar; the table, chip stacks, cards and a character are
// placed at the level's table places as the level picture test places them. One frame is
// recorded as it goes to the back end (start-up's frames are drawn, not kept), and its raw
// peer draws those primitives with the same textures and raster state from a context of its
// own. Both report the process's CPU time a frame (the software renderer on one thread,
// LP_NUM_THREADS=0, in both) and the render manager's figure as a ratio of the peer's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Bench/BenchSupport.h"
#include "Bench/CaptureBackend.h"
#include "Bench/RawGLFrame.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXHost.h"
#include "Console/Host/GLContext.h"
#include "Console/OS/OSHostAlloc.h"
#include "Flow/FlowManager.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/AI/PokerNodeManager.h"
#include "Game/Code/PokerHUD.h"
#include "Scene/World.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/Platform/Main.h"
#include "Tests/Graphics/Support/TableScene.h"

namespace {
const int kFramesPerIteration = 20;
// Quick Play reaches the first decision at frame 1,000 or so.
const int kMaxFramesToTheTable = 6000;
// The betting bar's slide-in after it takes the input.
const int kSettleFrames = 60;

CCaptureBackend& Capture() {
  static CCaptureBackend s_capture;
  return s_capture;
}

// Empty until the table frame is reached and recorded; then why not, or "".
std::string s_Failure = "not started";

bool AtTheDecision() {
  const CPokerHUD* hud = CPokerHUD::Get();
  return hud->m_iCurrentControllerIndex == HUD_CONTROL_MENUBAR && !hud->m_bIsMenubarHidden;
}

// Starts the program with the pad script, plays to the table, places the table scene and
// records one frame of it; once.
bool StartAtTheTable() {
  static bool s_bTried = false;
  if (s_bTried) {
    return s_Failure.empty();
  }
  s_bTried = true;
  UseSoftwareGL();
  setenv("LP_NUM_THREADS", "0", 0);
  GXHostSetBackend(&Capture());
  StartEngine(false, {"--input", VORN_SOURCE_DIR "/Tests/Game/Data/quickplay-turn.pads"});
  int frame = 0;
  while (frame < kMaxFramesToTheTable && !AtTheDecision()) {
    EngineFrame();
    ++frame;
  }
  if (!AtTheDecision()) {
    s_Failure = "Quick Play did not reach the first decision in " + std::to_string(frame) + " frames";
    return false;
  }
  for (int i = 0; i < kSettleFrames; ++i) {
    EngineFrame();
  }
  if (CWorld::Instance()->m_NumLoadedWorlds == 0) {
    s_Failure = "the table has no level";
    return false;
  }
  // The level's table places, read as the level picture test reads them (the game's table
  // scene does not read them yet).
  static CPokerNodeManager s_Nodes;
  if (s_Nodes.Initialize("Levels/Sample/Sample.ain", 9) != 1) {
    s_Failure = "the sample level's node file did not read";
    return false;
  }
  gSetupPermanentAssetLoading();
  static CTableSceneFlowObject s_Scene;
  if (!s_Scene.Load(s_Nodes)) {
    s_Failure = "the table scene's models did not load";
    return false;
  }
  CFlowManager::Get().Add(&s_Scene);
  // Two frames unrecorded, so that the recorded one finds every texture and program made.
  for (int i = 0; i < 2; ++i) {
    CRenderManager::s_pRenderManager->RenderAll();
  }
  GXDrawDone();
  Capture().StartRecording();
  CRenderManager::s_pRenderManager->RenderAll();
  GXDrawDone();
  Capture().StopRecording();
  s_Failure.clear();
  return true;
}

// Process CPU seconds a frame of drawFrame, finished by finish at the end of each iteration.
template <class DrawFrame, class Finish>
f64 CpuSecondsPerFrame(benchmark::State& state, DrawFrame drawFrame, Finish finish) {
  f64 seconds = 0.0;
  for (auto _ : state) {
    const f64 start = ProcessSeconds();
    for (int i = 0; i < kFramesPerIteration; ++i) {
      drawFrame();
    }
    finish();
    seconds += ProcessSeconds() - start;
  }
  return seconds / (static_cast<f64>(state.iterations()) * kFramesPerIteration);
}

f64 s_RawSecondsPerFrame = 0.0;

void BM_RawGLTableFrame(benchmark::State& state) {
  if (!StartAtTheTable()) {
    state.SkipWithError(s_Failure.c_str());
    return;
  }
  std::string error;
  // The context's own allocations are the host's, as everything GL does here.
  OSHostAllocScope host;
  if (!HostGLOpenOffscreen(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  static CRawGLFrame s_Raw;
  static bool s_bBuilt = false;
  if (!s_bBuilt) {
    s_Raw.Build(Capture().Frame(), Capture().Textures());
    s_bBuilt = true;
  }
  s_Raw.Draw();
  glFinish();
  s_RawSecondsPerFrame = CpuSecondsPerFrame(state, [] { s_Raw.Draw(); }, [] { glFinish(); });
  state.counters["cpu_ms_per_frame"] = s_RawSecondsPerFrame * 1000.0;
  state.counters["gl_draws_per_frame"] = static_cast<f64>(s_Raw.Calls());
  state.counters["triangles"] = static_cast<f64>(s_Raw.Triangles());
  state.SetLabel("raw GL: the recorded table frame's primitives, textures and raster state");
}
BENCHMARK(BM_RawGLTableFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_RenderManagerTableFrame(benchmark::State& state) {
  if (!StartAtTheTable()) {
    state.SkipWithError(s_Failure.c_str());
    return;
  }
  const GXHostStats before = GXHostGetStats();
  const f64 perFrame = CpuSecondsPerFrame(
      state, [] { CRenderManager::s_pRenderManager->RenderAll(); }, [] { GXDrawDone(); });
  const GXHostStats after = GXHostGetStats();
  const f64 frames = static_cast<f64>(state.iterations()) * kFramesPerIteration;
  state.counters["cpu_ms_per_frame"] = perFrame * 1000.0;
  state.counters["gl_draws_per_frame"] = static_cast<f64>(after.draws - before.draws) / frames;
  state.counters["primitives_per_frame"] = static_cast<f64>(after.primitives - before.primitives) / frames;
  if (s_RawSecondsPerFrame > 0.0) {
    state.counters["ratio_to_raw_gl"] = perFrame / s_RawSecondsPerFrame;
  }
  state.SetLabel("the table frame through the render manager: level, table, chips, cards, character, HUD");
}
BENCHMARK(BM_RenderManagerTableFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
}  // namespace
