/*
 * Keeps a shell task's state as keys in its parameter table, so nothing is stored here between
 * calls. A task function starts with ShTaskBegin, picks its step from the substate, stores the
 * next one and ends with ShTaskFinish. The message box functions go through the shell manager and
 * return false without one.
 */
#include "Shell/Code/ShTask.h"

#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

void ShTaskBegin(CTable* pParams, const char* pNotATaskMessage) {
  SysAssert(pParams != nullptr && pParams->GetItemByName(SYSID("TaskFunc")) != nullptr, "%s",
            pNotATaskMessage);
  pParams->AddBoolean(SYSID("IgnoreInput"), true);
}

int ShTaskGetSubstate(const CTable& params) {
  int iSubstate = 0;
  params.TryToGetInteger(SYSID("Substate"), iSubstate);
  return iSubstate;
}

void ShTaskSetSubstate(CTable& params, int iSubstate) { params.AddInteger(SYSID("Substate"), iSubstate); }

void ShTaskFinish(CTable& params) { params.AddBoolean(SYSID("DestroyTask"), true); }

bool ShTaskShowMessageBox(const CTable& params) {
  CTable* pBox = gShFindTable(params, SYSID("MessageBox"));
  if (pBox == nullptr || CShManager::Get() == nullptr) {
    return false;
  }
  CShManager::Get()->m_cScreenMessageBox.NewMessage(*pBox);
  return true;
}

bool ShIsScreenMessageBoxShown() {
  const CShManager* pShell = CShManager::Get();
  // At full alpha, a count of 3 still gives false and 4 gives true.
  return pShell != nullptr && pShell->m_cScreenMessageBox.m_iFadeAlpha == 255 &&
         pShell->m_cScreenMessageBox.m_uCyclesDrawnFull > 3;
}
