/*
 * Keeps the registered flow objects in a fixed array and walks it from slot 0 for updates and for
 * drawing. Init empties the array, Add fills the next slot, and both walks skip null slots. Flags
 * on the objects decide whether they take part, so apart from the one Update in Add a new object
 * stays idle until its flags are set.
 */
#include "Flow/FlowManager.h"

#include "Flow/FlowObject.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

namespace {

// The shadow pass leaves out just the 2D objects, while the default case leaves out shell 3D ones
// too: with m_uRenderedShell3D set and m_uRendered2D clear, an object is drawn in the shadow pass
// but not in a default one.
bool IsDrawnInMode(const CFlowObject* object, int mode) {
  switch (mode) {
    case RENDER_SHADOW_MAP:
      return object->m_uRendered2D == 0;
    case RENDER_SHELL:
    case RENDER_SHELL_FRONT:
      return object->m_uRendered2D != 0;
    case RENDER_PRESHELL_GEOMETRY_SHELLCAM:
    case RENDER_POSTSHELL_GEOMETRY:
      return object->m_uRenderedShell3D != 0;
    default:
      return object->m_uRendered2D == 0 && object->m_uRenderedShell3D == 0;
  }
}

}  // namespace

CFlowManager::CFlowManager() { Init(); }

CFlowManager::~CFlowManager() {}

CFlowManager& CFlowManager::Get() {
  static CFlowManager s_Manager;
  return s_Manager;
}

bool CFlowManager::Init() {
  m_FlowObjectIndex = 0;
  m_bRepeatUpdate = 0;
  m_bRestartUpdate = 0;
  for (CFlowObject*& slot : m_FlowObjects) {
    slot = nullptr;
  }
  return true;
}

bool CFlowManager::Add(CFlowObject* object) {
  SysAssert(object != nullptr, "CFlowManager::Add - NULL pointer.\n");
  SysAssert(m_FlowObjectIndex < kMaxFlowObjects, "CFlowManager::Add - No room for more than %u objects.\n",
            kMaxFlowObjects);
  m_FlowObjects[m_FlowObjectIndex++] = object;
  object->Update(0.0f);
  return true;
}

bool CFlowManager::Update(f32 step) {
  do {
    m_bRepeatUpdate = 0;
    m_bRestartUpdate = 0;
    for (CFlowObject* object : m_FlowObjects) {
      if (object == nullptr || !object->m_bIsUpdateEnabled) {
        continue;
      }
      object->Update(step);
      // Objects before this one run again in the same call with the same step. Both flags are
      // cleared at the top of the pass, which lets the loop end.
      if (m_bRestartUpdate) {
        m_bRepeatUpdate = 1;
        break;
      }
    }
  } while (m_bRepeatUpdate);
  return true;
}

bool CFlowManager::Render() {
  const int mode = CSystem::s_pCGfxSys->GetRenderMode();
  for (CFlowObject* object : m_FlowObjects) {
    if (object != nullptr && object->m_bIsRenderingEnabled && IsDrawnInMode(object, mode)) {
      object->Render();
    }
  }
  return true;
}
