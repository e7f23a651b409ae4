/*
 * Ties a shell task to the life of a menu object. Init checks that the task function exists, the
 * show message starts the task with this object as its owner, and the close message or the
 * destructor ends it. Both messages are consumed here, while others go on to the vertical menu.
 */
#include "Game/Code/Shell/ShObjAwardDisplay.h"

#include "Game/Code/CareerScript.h"
#include "Game/Code/CollectorChipDisplay.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kTaskFunc = SYSID("TaskFunc");
const u32 kTaskFuncParams = SYSID("TaskFuncParams");

void EndTask(const CShObject* object) {
  // The shell manager may be gone by the time the destructor runs.
  if (CShManager* shell = CShManager::Get()) {
    shell->EndShellTasks(object);
  }
}

}  // namespace

CShObjAwardDisplay::~CShObjAwardDisplay() { EndTask(this); }

u32 CShObjAwardDisplay::GetType() const { return SYSID("CShObjAwardDisplay"); }

int CShObjAwardDisplay::Init(const CTable& table) {
  u32 function = 0;
  SysAssert(table.TryToGetSysID(kTaskFunc, function) && CShManager::GetFunction(function, true) != nullptr,
            "CShObjAwardDisplay %s - TaskFunc names no function!\n", GetStringFromSysID(GetName()));
  return CShObjMenuV::Init(table);
}

int CShObjAwardDisplay::ProcMessage(EMessage& msg) {
  if (msg.eType == kShowCollectorChips) {
    // Ending the old task first keeps a repeated show message from leaving two running.
    EndTask(this);
    CTable* params = nullptr;
    m_cTags.TryToGetTable(kTaskFuncParams, params);
    CShManager::Get()->AddShellTask(this, m_cTags.GetSysID(kTaskFunc, false), params);
    msg.bStopMessage = 1;
    return 1;
  }
  if (msg.eType == kCloseCollectorChips) {
    EndTask(this);
    gHideEarnedCollectorChips(this);
    msg.bStopMessage = 1;
    return 1;
  }
  return CShObjMenuV::ProcMessage(msg);
}

CShObject* AllocCShObjAwardDisplay(const char*) { return new CShObjAwardDisplay; }
