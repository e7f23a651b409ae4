// One HUD frame in a betting turn (the HUD's update, the ticker's update, the shell's idle
// update, which updates the HUD's objects, and the shell pass drawing the HUD into the
// recording back end) against the same pass drawing the HUD's shown strings and sprites
// directly through the text and sprite layers. Quick Play is played to the human's first
// decision with the betting bar up; both run there in one process, with only the shell pass
// drawing, and the HUD frame reports its time as a multiple of the direct one ("ratio").
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchSupport.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/Ticker.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/KYVGfx/RenderPasses/RenderPass.h"
#include "System/Platform/Main.h"
#include "System/OS/System.h"

namespace {

const int kMaxFramesToTheTurn = 6000;
const int kSettleFrames = 60;

GXRecorder& Recorder() {
  static GXRecorder s_recorder;
  return s_recorder;
}

bool AtTheDecision() {
  const CPokerHUD* hud = CPokerHUD::Get();
  return hud->m_iCurrentControllerIndex == HUD_CONTROL_MENUBAR && !hud->m_bIsMenubarHidden;
}

// The HUD's shown strings and sprites, drawn in the shell pass by the layers under the shell.
class CDirectHUD : public CFlowObject {
 public:
  CDirectHUD() {
    m_bIsRenderingEnabled = 0;
    m_uRendered2D = 1;
  }
  void Collect(CShObject* first) {
    CShObject* p = first;
    while (p != nullptr) {
      if (!p->m_bHidden) {
        if (p->GetType() == CStringToID("CShObjString")) {
          m_aStrings.push_back(static_cast<CShObjString*>(p));
        } else if (p->GetType() == CStringToID("CShObjSprite") &&
                   static_cast<CShObjSprite*>(p)->m_pElement != nullptr) {
          m_aSprites.push_back(static_cast<CShObjSprite*>(p));
        }
        Collect(p->GetChildObject());
      }
      p = p->m_pNextSiblingObject;
      if (p == first) {
        break;
      }
    }
  }
  bool Render() override {
    if (CSystem::GetGfxDevice()->GetRenderMode() != RENDER_SHELL) {
      return true;
    }
    for (CShObjString* string : m_aStrings) {
      string->m_FontText.Draw(string->m_fCurrentX, string->m_fCurrentY, false);
    }
    for (CShObjSprite* sprite : m_aSprites) {
      sprite->m_pElement->Draw(sprite->m_fCurrentX, sprite->m_fCurrentY, nullptr, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f,
                               false);
    }
    return true;
  }
  std::vector<CShObjString*> m_aStrings;
  std::vector<CShObjSprite*> m_aSprites;
};

CDirectHUD& Direct() {
  static CDirectHUD s_direct;
  return s_direct;
}

// Only the shell pass draws while the benchmarks run.
void KeepOnlyTheShellPass() {
  CRenderManager* manager = CRenderManager::s_pRenderManager;
  for (u32 i = 0; i < manager->m_NumPasses; ++i) {
    CRenderPass* pass = manager->m_pPassList[i];
    pass->m_bActive = pass->m_eRenderMode == RENDER_SHELL;
  }
}

std::string s_Failure = "not started";

bool StartAtTheTurn() {
  static bool s_bTried = false;
  if (s_bTried) {
    return s_Failure.empty();
  }
  s_bTried = true;
  StartEngine(false, {"--input", VORN_SOURCE_DIR "/Tests/Game/Data/quickplay-turn.pads"});
  int frame = 0;
  while (frame < kMaxFramesToTheTurn && !AtTheDecision()) {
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
  GXHostSetBackend(&Recorder());
  GXInit(nullptr, 0);
  KeepOnlyTheShellPass();
  CShManager* shell = CShManager::Get();
  if (shell->m_pRootOfHUD == nullptr || shell->m_pRootOfHUD->GetChildObject() == nullptr) {
    s_Failure = "the HUD is not up";
    return false;
  }
  Direct().Collect(shell->m_pRootOfHUD->GetChildObject());
  CFlowManager::Get().Add(&Direct());
  s_Failure.clear();
  return true;
}

void HUDFrame() {
  CPokerHUD::Get()->Update();
  gGetTicker()->Update();
  CShManager::Get()->Update();
  CRenderManager::s_pRenderManager->RenderAll();
  Recorder().Clear();
}

f64 s_dDirectSeconds = 0.0;

void BM_DirectHUDDrawing(benchmark::State& state) {
  if (!StartAtTheTurn()) {
    state.SkipWithError(s_Failure.c_str());
    return;
  }
  CShManager* shell = CShManager::Get();
  shell->m_bDisplayHUDOverlay = false;
  Direct().m_bIsRenderingEnabled = 1;
  const f64 start = ThreadSeconds();
  for (auto _ : state) {
    CRenderManager::s_pRenderManager->RenderAll();
    Recorder().Clear();
  }
  s_dDirectSeconds = (ThreadSeconds() - start) / static_cast<f64>(state.iterations());
  Direct().m_bIsRenderingEnabled = 0;
  shell->m_bDisplayHUDOverlay = true;
  state.counters["strings"] = static_cast<double>(Direct().m_aStrings.size());
  state.counters["sprites"] = static_cast<double>(Direct().m_aSprites.size());
}
BENCHMARK(BM_DirectHUDDrawing)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_HUDFrameInABettingTurn(benchmark::State& state) {
  if (!StartAtTheTurn()) {
    state.SkipWithError(s_Failure.c_str());
    return;
  }
  if (s_dDirectSeconds <= 0.0) {
    state.SkipWithError("the direct drawing did not run first");
    return;
  }
  const f64 start = ThreadSeconds();
  for (auto _ : state) {
    HUDFrame();
  }
  const f64 seconds = ThreadSeconds() - start;
  ReportRatio(state, seconds, s_dDirectSeconds * static_cast<f64>(state.iterations()), "HUD frame / direct drawing");
}
BENCHMARK(BM_HUDFrameInABettingTurn)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
