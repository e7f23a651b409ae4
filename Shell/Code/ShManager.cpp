#include "Shell/Code/ShManager.h"

#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

CShManager* CShManager::s_pShManager = nullptr;

CShManager* CShManager::Instantiate() {
  if (s_pShManager == nullptr) {
    s_pShManager = new CShManager;
  }
  return s_pShManager;
}

CShManager* CShManager::Get() { return s_pShManager; }

CShManager::CShManager()
    : m_iPendingScreen(0), m_iPendingLink(0), m_bPendingIsBackward(false), m_iInitiatorPadNumber(0),
      m_bIgnoreInput(false) {
  for (STaskSlot& slot : m_aTasks) {
    slot.bInUse = false;
    slot.pCaller = nullptr;
    slot.iFunction = 0;
  }
}

void CShManager::ForewardToShellScreen(u32 screen, u32 link) {
  m_iPendingScreen = screen;
  m_iPendingLink = link;
  m_bPendingIsBackward = false;
}

void CShManager::BackwardToShellScreen(u32 screen) {
  m_iPendingScreen = screen;
  m_iPendingLink = 0;
  m_bPendingIsBackward = true;
}

CShObjMenu* CShManager::GetShObjMenu(u32 name, bool) {
  CShObject* pObject = CShObjectList::GetShObject(name);
  return pObject != nullptr && pObject->IsCShObjMenu() ? static_cast<CShObjMenu*>(pObject) : nullptr;
}

CShObject* CShManager::GetShObject(u32 name, bool) { return CShObjectList::GetShObject(name); }

void CShManager::AddShellTask(CNamedClass* pCaller, u32 function, CTable* pParams) {
  for (u32 i = 0; i < kNumTaskSlots; ++i) {
    STaskSlot& slot = m_aTasks[i];
    if (slot.bInUse) {
      continue;
    }
    slot.cParams.DeleteAllItems();
    if (pParams != nullptr) {
      slot.cParams.CopyTable(*pParams);
    }
    slot.cParams.AddSysID(CStringToID("TaskFunc"), function);
    slot.cParams.AddInteger(CStringToID("ThreadID"), static_cast<int>(i + 1));
    slot.pCaller = pCaller;
    slot.iFunction = function;
    slot.bInUse = true;
    return;
  }
  SysError("Unable to AddShellTask!\n");
}

void CShManager::RunShellTasks() {
  const u32 destroyTask = CStringToID("DestroyTask");
  const u32 ignoreInput = CStringToID("IgnoreInput");
  m_bIgnoreInput = false;
  for (STaskSlot& slot : m_aTasks) {
    if (!slot.bInUse) {
      continue;
    }
    CScriptFunctions::Instantiate();
    CScriptFunctions::g_pScriptFunctions->CallFunction(slot.iFunction, slot.pCaller, &slot.cParams, false, false);
    bool bFlag = false;
    if (slot.cParams.TryToGetBoolean(ignoreInput, bFlag) && bFlag) {
      m_bIgnoreInput = true;
    }
    bFlag = false;
    if (slot.cParams.TryToGetBoolean(destroyTask, bFlag) && bFlag) {
      slot.cParams.DeleteAllItems();
      slot.bInUse = false;
      slot.pCaller = nullptr;
    }
  }
}

u32 CShManager::GetNumShellTasks() const {
  u32 n = 0;
  for (const STaskSlot& slot : m_aTasks) {
    n += slot.bInUse ? 1 : 0;
  }
  return n;
}

void CShManager::Update() {
  m_cScreenMessageBox.Draw();
  RunShellTasks();
}
