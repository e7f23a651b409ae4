// One frame of the render manager on the recording back end: a flow object draws 500 sprites
// in the shell pass and 50 in the front-shell pass through CGfxSys::DrawSpriteUV4, all twelve
// passes run and the frame is shown (in virtual time). Its peer draws the same 550 quads
// straight through CPlatformGfx::RenderImmediateQuad and ends the frame. Reports the CPU time
// of a frame of each and the render manager's cost as a ratio of its peer's.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Bench/BenchSupport.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"

namespace {
const int kShellSprites = 500;
const int kFrontSprites = 50;
const int kFramesPerIteration = 20;

GXRecorder& Recorder() {
  static GXRecorder s_recorder;
  return s_recorder;
}

void Start() {
  GXHostSetBackend(&Recorder());
  StartEngineHeadless();
}

f32 SpriteX(int i) { return static_cast<f32>((i * 37) % 600); }
f32 SpriteY(int i) { return static_cast<f32>((i * 53) % 420); }

class CSpriteFlowObject : public CFlowObject {
 public:
  CSpriteFlowObject() {
    m_bIsRenderingEnabled = 1;
    m_uRendered2D = 1;
  }
  bool Render() override {
    CGfxSys* gfx = CSystem::GetGfxDevice();
    const bool front = gfx->GetRenderMode() == RENDER_SHELL_FRONT;
    const int count = front ? kFrontSprites : kShellSprites;
    for (int i = 0; i < count; ++i) {
      SPolyT4 poly(0, 0, 1, 0, 1, 1, 0, 1);
      gfx->DrawSpriteUV4(SpriteX(i), SpriteY(i), 24, 16, poly, gColor4(255, 200, 100, 50), 0, 0, 0, false, front);
    }
    return true;
  }
};

// CPU seconds a frame; the recorder is emptied between frames (outside the measure), since it
// keeps every draw with its state.
template <class DrawFrame>
f64 CpuSecondsPerFrame(benchmark::State& state, DrawFrame drawFrame) {
  // One frame first, unmeasured, so that neither side pays for the recorder's first growth.
  drawFrame();
  GXDrawDone();
  Recorder().Clear();
  f64 seconds = 0.0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerIteration; ++i) {
      const f64 start = ThreadSeconds();
      drawFrame();
      seconds += ThreadSeconds() - start;
      GXDrawDone();
      Recorder().Clear();
    }
  }
  return seconds / (static_cast<f64>(state.iterations()) * kFramesPerIteration);
}

f64 s_DirectSecondsPerFrame = 0.0;

void BM_DirectQuads(benchmark::State& state) {
  Start();
  const u32 colour = CPlatformGfx::Color4To32(gColor4(255, 200, 100, 50));
  // The sprites' untextured quads draw with a white texel; so do these.
  alignas(32) static u8 s_White[64];
  std::memset(s_White, 0xFF, sizeof s_White);
  GXTexObj white;
  GXInitTexObj(&white, s_White, 1, 1, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  s_DirectSecondsPerFrame = CpuSecondsPerFrame(state, [&] {
    CPlatformGfx::Begin2D();
    GXLoadTexObj(&white, GX_TEXMAP0);
    for (int i = 0; i < kShellSprites + kFrontSprites; ++i) {
      const f32 x = SpriteX(i % kShellSprites);
      const f32 y = SpriteY(i % kShellSprites);
      const Vertex2DFormat quad[4] = {{x, y, -5, 0, 0, colour},
                                      {x, y + 16, -5, 0, 1, colour},
                                      {x + 24, y, -5, 1, 0, colour},
                                      {x + 24, y + 16, -5, 1, 1, colour}};
      CPlatformGfx::RenderImmediateQuad(quad, Color4());
    }
    CPlatformGfx::EndFrame();
  });
  state.counters["cpu_ms_per_frame"] = s_DirectSecondsPerFrame * 1000.0;
}
BENCHMARK(BM_DirectQuads)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RenderAllSprites(benchmark::State& state) {
  Start();
  static CSpriteFlowObject s_sprites;
  static bool s_bAdded = CFlowManager::Get().Add(&s_sprites);
  (void)s_bAdded;
  const f64 perFrame = CpuSecondsPerFrame(state, [] { CRenderManager::s_pRenderManager->RenderAll(); });
  state.counters["cpu_ms_per_frame"] = perFrame * 1000.0;
  if (s_DirectSecondsPerFrame > 0.0) {
    state.counters["ratio_to_direct_quads"] = perFrame / s_DirectSecondsPerFrame;
  }
}
BENCHMARK(BM_RenderAllSprites)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace
