// One shell frame of the sample screen with its question open (the shell's update and input,
// then the frame's passes drawing the screen, the box and the pointer into the recording back
// end) against the same frame's passes drawing the same strings and pictures directly through
// the text and sprite layers. Both run after the real start-up on the sample disc; the shell
// frame reports its time as a multiple of the direct one ("ratio_to_direct").
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchSupport.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "Font/FontText.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {
// Times one frame of the sample screen and its message box twice: once drawn by the shell, once by
// a flow object that draws the same objects straight through their text and sprite layers.
// StartSample runs its work once, for whichever benchmark comes first: it brings the screen up,
// opens the question, switches drawing to the recorder and gathers the screen's objects into the
// direct drawer. BM_DirectDrawing is registered first because it leaves its seconds per frame in
// s_dDirectSeconds, which the shell benchmark divides by. Both clear the recorder after each
// frame, so a recording does not carry over into the next.
GXRecorder& Recorder() {
  static GXRecorder s_recorder;
  return s_recorder;
}

void ShellFrame() {
  CShManager::Get()->Update();
  CRenderManager::s_pRenderManager->RenderAll();
  Recorder().Clear();
}

// The strings and pictures of the shown screen, drawn by the layers under the shell.
class CDirectDrawing : public CFlowObject {
 public:
  // Starts disabled, since the object stays in the flow manager during the shell's benchmark too;
  // BM_DirectDrawing enables it just for its own loop.
  CDirectDrawing() {
    m_bIsRenderingEnabled = 0;
    m_uRendered2D = 1;
  }
  // Walks the siblings from pObject on and goes into each one's children before moving along; a
  // null pObject adds nothing. The lists borrow the shell's pointers, so the screen must stay
  // loaded while they are drawn. Sprites without an element are left out, which lets Render use
  // m_pElement unchecked.
  void Collect(CShObject* pObject) {
    for (CShObject* p = pObject; p != nullptr;) {
      if (p->GetType() == CStringToID("CShObjString")) {
        m_aStrings.push_back(static_cast<CShObjString*>(p));
      } else if (p->GetType() == CStringToID("CShObjSprite") && static_cast<CShObjSprite*>(p)->m_pElement != nullptr) {
        m_aSprites.push_back(static_cast<CShObjSprite*>(p));
      }
      Collect(p->GetChildObject());
      p = p->m_pNextSiblingObject;
      // Ends the walk when the sibling links lead back to the first object or on to an object of
      // another parent; following them further would loop or collect objects twice.
      if (p == pObject || (p != nullptr && p->m_pParentObject != pObject->m_pParentObject)) {
        break;
      }
    }
  }
  // Draws by the current render mode: the screen's objects in the shell pass, the box in the front
  // pass, nothing in other modes.
  bool Render() override {
    CGfxSys* pGfx = CSystem::GetGfxDevice();
    if (pGfx->GetRenderMode() == RENDER_SHELL) {
      for (CShObjString* pString : m_aStrings) {
        f32 x = pString->m_fCurrentX;
        f32 y = pString->m_fCurrentY;
        pString->m_FontText.Draw(x, y, false);
      }
      for (CShObjSprite* pSprite : m_aSprites) {
        pSprite->m_pElement->Draw(pSprite->m_fCurrentX, pSprite->m_fCurrentY, nullptr, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f,
                                  false);
      }
    } else if (pGfx->GetRenderMode() == RENDER_SHELL_FRONT) {
      DrawBox();
    }
    return true;
  }
  std::vector<CShObjString*> m_aStrings;
  std::vector<CShObjSprite*> m_aSprites;

 private:
  // The box's darkening, frame, title highlight, buttons and strings, each once.
  static void DrawBox() {
    CShManager* pShell = CShManager::Get();
    const CShMessageBox& box = pShell->m_cScreenMessageBox;
    const Color4 tint = gColor4(255, 192, 192, 192);
    // An id that has no element draws nothing.
    auto element = [&](u32 id, f32 x, f32 y, f32 sx, f32 sy) {
      CShElement* pElement = pShell->GetElement(id, false);
      if (pElement != nullptr) {
        pElement->Draw(x, y, &tint, sx, sy, 0.0f, 0.0f, 0.0f, true);
      }
    };
    element(CShMessageBox::kDarkeningElement, -20.0f, -20.0f, 81.0f, 61.0f);
    const u32* pIds = box.m_pCurrentGraphics->m_aElement;
    // Cells 0 to 8 form a 3 by 3 grid, and 9 to 11 lie over its top row again as the title
    // highlight. Cell 5 is row 1, column 2; cell 10 is row 0, column 1. The offsets are edges
    // measured from the centre at 320, 240, so three columns need four of them.
    for (int cell = 0; cell < 12; ++cell) {
      const int row = cell < 9 ? cell / 3 : 0;
      const int column = cell % 3;
      const f32 x0 = 320.0f + static_cast<f32>(box.m_aBoxOffset[column][0]);
      const f32 y0 = 240.0f + static_cast<f32>(box.m_aBoxOffset[row][1]);
      const f32 w = static_cast<f32>(box.m_aBoxOffset[column + 1][0] - box.m_aBoxOffset[column][0]);
      const f32 h = static_cast<f32>(box.m_aBoxOffset[row + 1][1] - box.m_aBoxOffset[row][1]);
      // The scale is the cell's size over the element's own size: a cell 64 wide with an element
      // 16 wide is drawn at 4.0.
      element(pIds[cell], x0, y0, w / box.m_aElementSize[cell][0], h / box.m_aElementSize[cell][1]);
    }
    for (int i = 0; i < box.m_iNumButtons; ++i) {
      const CMessageText& b = box.m_aButton[i];
      for (int part = 0; part < 3; ++part) {
        // A button is three pieces side by side, 16 units apart, from ids 15 to 17.
        element(pIds[15 + part], 320.0f + b.m_fDrawX + static_cast<f32>(part) * 16.0f, 240.0f + b.m_fDrawY, 1.0f, 1.0f);
      }
      DrawText(b, 320.0f + b.m_fDrawX + b.m_fDrawW / 2.0f, 240.0f + b.m_fDrawY + 17.0f);
    }
    for (int i = 0; i < box.m_iNumStrings; ++i) {
      DrawText(box.m_aString[i], 320.0f + box.m_aString[i].m_fDrawX, 240.0f + box.m_aString[i].m_fDrawY);
    }
  }
  // Lays the text out anew on each call, so the direct time includes that work for the box,
  // whereas the screen's strings are drawn from the layout they already hold. x is the middle of
  // the line and y its baseline.
  static void DrawText(const CMessageText& text, f32 x, f32 y) {
    CFontText layout;
    layout.SetFont(text.m_pFont);
    layout.m_eXAlignment = X_CENTER;
    layout.m_eYAlignment = Y_BASELINE;
    layout.SetText(text.m_pStringBuffer);
    layout.Draw(x, y, true);
  }
};

CDirectDrawing& Direct() {
  static CDirectDrawing s_Direct;
  return s_Direct;
}

// The sample screen shown with its question, drawing on the recorder; false when the sample
// disc or its screen is missing.
bool StartSample() {
  // 0 is not tried yet, -1 failed, 1 ready. It is set to -1 before the work, so an early return is
  // remembered and the second benchmark does not start the engine again.
  static int s_iStarted = 0;
  if (s_iStarted != 0) {
    return s_iStarted > 0;
  }
  s_iStarted = -1;
  StartEngineHeadless();
  CShManager* pShell = CShManager::Get();
  CTable* pQuestion = nullptr;
  if (pShell == nullptr || CTable::s_pGlobalTable == nullptr ||
      !CTable::s_pGlobalTable->TryToGetTable(CStringToID("MsgBox_SampleQuestion"), pQuestion)) {
    return false;
  }
  // Gives the shell at most 60 frames to reach its running state. Running out is not reported
  // here; the check of the current screen further down decides.
  for (int i = 0; i < 60 && pShell->m_eShellState != SHELL_PROC_SCREEN; ++i) {
    CFlowManager::Get().Update(0.0f);
    CRenderManager::s_pRenderManager->RenderAll();
  }
  pShell->ForewardToShellScreen(CStringToID("ScrShellSample"), 0);
  for (int i = 0; i < 60; ++i) {
    CFlowManager::Get().Update(0.0f);
    CRenderManager::s_pRenderManager->RenderAll();
  }
  if (pShell->m_eCurrentScreen != CStringToID("ScrShellSample")) {
    return false;
  }
  pShell->m_cScreenMessageBox.NewMessage(*pQuestion);
  // Frames for the box to fade in before anything is timed; the counter box_shown tells whether it
  // got there.
  for (int i = 0; i < 20; ++i) {
    ShellFrame();
  }
  GXHostSetBackend(&Recorder());
  GXInit(nullptr, 0);
  // Collected only now that the sample screen is up, as the pointers must be those of the objects
  // being drawn.
  Direct().Collect(pShell->m_pRootOfShell->GetChildObject());
  CFlowManager::Get().Add(&Direct());
  s_iStarted = 1;
  return true;
}

// Seconds per direct frame; stays 0 when a filter leaves BM_DirectDrawing out, and then no ratio
// is reported.
f64 s_dDirectSeconds = 0.0;

void BM_DirectDrawing(benchmark::State& state) {
  if (!StartSample()) {
    state.SkipWithError("no sample screen: build the sample disc (Tools/build-disc.sh)");
    return;
  }
  CShManager* pShell = CShManager::Get();
  // The shell's own screen and box are switched off so that the passes draw the direct object
  // alone. Both are put back after the loop, because the shell's benchmark needs them on the same
  // screen.
  pShell->m_bDrawScreen = false;
  pShell->m_cScreenMessageBox.m_bIsDisplayed = false;
  Direct().m_bIsRenderingEnabled = 1;
  const f64 start = ThreadSeconds();
  for (auto _ : state) {
    CRenderManager::s_pRenderManager->RenderAll();
    Recorder().Clear();
  }
  s_dDirectSeconds = (ThreadSeconds() - start) / static_cast<f64>(state.iterations());
  Direct().m_bIsRenderingEnabled = 0;
  pShell->m_cScreenMessageBox.m_bIsDisplayed = true;
  pShell->m_bDrawScreen = true;
  state.counters["strings"] = static_cast<double>(Direct().m_aStrings.size());
  state.counters["sprites"] = static_cast<double>(Direct().m_aSprites.size());
}
BENCHMARK(BM_DirectDrawing)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ShellFrameWithMessageBox(benchmark::State& state) {
  if (!StartSample()) {
    state.SkipWithError("no sample screen: build the sample disc (Tools/build-disc.sh)");
    return;
  }
  const f64 start = ThreadSeconds();
  for (auto _ : state) {
    ShellFrame();
  }
  const f64 seconds = (ThreadSeconds() - start) / static_cast<f64>(state.iterations());
  // 0 here means the box was not at full alpha at the end, so the ratio is not that of a fully
  // shown box.
  state.counters["box_shown"] = CShManager::Get()->m_cScreenMessageBox.m_iFadeAlpha == 255 ? 1.0 : 0.0;
  if (s_dDirectSeconds > 0.0) {
    state.counters["ratio_to_direct"] = seconds / s_dDirectSeconds;
  }
}
BENCHMARK(BM_ShellFrameWithMessageBox)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
}  // namespace
