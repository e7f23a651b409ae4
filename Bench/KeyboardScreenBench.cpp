// One keyboard-screen frame after a typed character (the typing, which sets all the key caps
// again, the shell's update and the frame's passes drawing into the recording back end)
// against the same frame's passes drawing the keyboard's 61 strings (60 caps and the text)
// directly through the text layer. Both run after the real start-up on the sample disc; the
// keyboard frame reports its time as a multiple of the direct one ("ratio_to_direct").
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Bench/BenchSupport.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "Game/Code/Shell/ScrKeyboardMenu.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjString.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {
GXRecorder& Recorder() {
  static GXRecorder s_recorder;
  return s_recorder;
}

// The key caps and the text line, drawn by the text layer under the shell.
class CDirectStrings : public CFlowObject {
 public:
  CDirectStrings() {
    m_bIsRenderingEnabled = 0;
    m_uRendered2D = 1;
  }
  void Collect(CShObject* pObject) {
    for (CShObject* p = pObject; p != nullptr;) {
      if (p->GetType() == CStringToID("CShObjString") && p->m_cTags.ContainsInteger(CStringToID("KeyCol"))) {
        m_aStrings.push_back(static_cast<CShObjString*>(p));
      }
      Collect(p->GetChildObject());
      p = p->m_pNextSiblingObject;
      if (p == pObject) {
        break;
      }
    }
  }
  bool Render() override {
    if (CSystem::GetGfxDevice()->GetRenderMode() == RENDER_SHELL) {
      for (CShObjString* pString : m_aStrings) {
        pString->m_FontText.Draw(pString->m_fCurrentX, pString->m_fCurrentY, false);
      }
    }
    return true;
  }
  std::vector<CShObjString*> m_aStrings;
};

CDirectStrings& Direct() {
  static CDirectStrings s_Direct;
  return s_Direct;
}

void Frames(int count) {
  for (int i = 0; i < count; ++i) {
    CFlowManager::Get().Update(0.0f);
    CRenderManager::s_pRenderManager->RenderAll();
  }
}

// The keyboard screen up for a career's name, drawing on the recorder; false when the sample
// disc or its screen is missing.
bool StartKeyboard() {
  static int s_iStarted = 0;
  if (s_iStarted != 0) {
    return s_iStarted > 0;
  }
  s_iStarted = -1;
  StartEngineHeadless();
  CShManager* pShell = CShManager::Get();
  if (pShell == nullptr || CTable::s_pGlobalTable == nullptr) {
    return false;
  }
  for (int i = 0; i < 60 && pShell->m_eShellState != SHELL_PROC_SCREEN; ++i) {
    Frames(1);
  }
  CTable params;
  params.AddString(CStringToID("KeyboardString"), "");
  params.AddSysID(CStringToID("KeyboardMode"), CStringToID("CareerName"));
  CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID("LaunchKeyboardMenu"), nullptr, &params, false, false);
  Frames(60);
  CShObject* pText = CShManager::GetShObject(CStringToID("ObjCurrentString"), false);
  if (pShell->m_eCurrentScreen != CStringToID("ScrKeyboardMenu") || pText == nullptr) {
    return false;
  }
  GXHostSetBackend(&Recorder());
  GXInit(nullptr, 0);
  Direct().Collect(CShManager::GetShObject(CStringToID("KeyboardRows"), false));
  Direct().m_aStrings.push_back(static_cast<CShObjString*>(pText));
  CFlowManager::Get().Add(&Direct());
  s_iStarted = 1;
  return true;
}

// Types a letter; a full name (12 letters) starts again.
void TypeOne() {
  const char* pText = CTable::s_pGlobalTable->GetString(CStringToID("KeyboardString"), false);
  if (pText == nullptr || std::strlen(pText) >= 12) {
    CTable::s_pGlobalTable->AddString(CStringToID("KeyboardString"), "");
  }
  gKeyboardTypeCharacter('k');
}

f64 s_dDirectSeconds = 0.0;

void BM_DirectKeyboardStrings(benchmark::State& state) {
  if (!StartKeyboard()) {
    state.SkipWithError("no keyboard screen: build the sample disc (Tools/build-disc.sh)");
    return;
  }
  CShManager* pShell = CShManager::Get();
  pShell->m_bDrawScreen = false;
  Direct().m_bIsRenderingEnabled = 1;
  const f64 start = ThreadSeconds();
  for (auto _ : state) {
    CRenderManager::s_pRenderManager->RenderAll();
    Recorder().Clear();
  }
  s_dDirectSeconds = (ThreadSeconds() - start) / static_cast<f64>(state.iterations());
  Direct().m_bIsRenderingEnabled = 0;
  pShell->m_bDrawScreen = true;
  state.counters["strings"] = static_cast<double>(Direct().m_aStrings.size());
}
BENCHMARK(BM_DirectKeyboardStrings)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_KeyboardFrameAfterATypedCharacter(benchmark::State& state) {
  if (!StartKeyboard()) {
    state.SkipWithError("no keyboard screen: build the sample disc (Tools/build-disc.sh)");
    return;
  }
  const f64 start = ThreadSeconds();
  for (auto _ : state) {
    TypeOne();
    CShManager::Get()->Update();
    CRenderManager::s_pRenderManager->RenderAll();
    Recorder().Clear();
  }
  const f64 seconds = (ThreadSeconds() - start) / static_cast<f64>(state.iterations());
  state.counters["strings"] = static_cast<double>(Direct().m_aStrings.size());
  if (seconds > 0.0 && s_dDirectSeconds > 0.0) {
    state.counters["ratio_to_direct"] = seconds / s_dDirectSeconds;
  }
}
BENCHMARK(BM_KeyboardFrameAfterATypedCharacter)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
}  // namespace
