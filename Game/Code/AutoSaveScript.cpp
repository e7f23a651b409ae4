// The autosave's script functions: switching it off, a shell task that waits for it, the
// pending notices, and the pad handler of screens that stay open while it runs.
#include "Game/Code/AutoSaveManager.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShSound.h"
#include "Shell/Code/ShTask.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/IO/Pad.h"
#include "Table/Table.h"

namespace {

bool Saving() { return CAutoSaveManager::Get()->m_pCurrentProcess != nullptr; }

// Clears the latched buttons of mask on the pad, with the error sound for each.
void RefuseButtons(CPad& pad, u32 mask) {
  for (int button = 0; button < PAD_BUTTONS; ++button) {
    if ((mask & pad.m_iLatchedMapped & PadBit(button)) != 0) {
      pad.m_iLatchedMapped &= ~PadBit(button);
      PlayShellSound("MenuError");
    }
  }
}

int ScrDisableAutosave(CNamedClass*, CTable* params) {
  bool quiet = false;
  if (params != nullptr) {
    params->TryToGetBoolean(0x3E741F8D, quiet);
  }
  CAutoSaveManager* manager = CAutoSaveManager::Get();
  manager->DisableAutosaveWithoutNotify(!quiet, false);
  CTable::s_pGlobalTable->AddBoolean(SYSID("AutoSaveEnabled"), manager->m_bAutoSaveEnabled);
  return 1;
}

int WaitForAutosaveTask(CNamedClass* caller, CTable* params) {
  ShTaskBegin(params, "WaitForAutosaveTask - must be run as a shell task!\n");
  if (Saving()) {
    return 1;
  }
  ShTaskFinish(*params);
  ExecuteEventHandler(caller, params);
  return 1;
}

int ShowAutosaveNotifies(CNamedClass*, CTable*) {
  CAutoSaveManager::Get()->ShowPendingNotifies();
  return 1;
}

int WaitForAutosavePadsFunc(CNamedClass* caller, CTable* params) {
  if (Saving()) {
    const int index = CShObjControl::FromNamedClass(caller)->PadIndex();
    RefuseButtons(CInputSys::Get()->m_aPads[index],
                  PadBit(PAD_START) | PadBit(PAD_A) | PadBit(PAD_B) | PadBit(PAD_BACK));
    RefuseButtons(CInputSys::Get()->m_aMousePad[index], PadBit(PAD_A) | PadBit(PAD_B));
  }
  return PassPadEvents(caller, params);
}

CScriptFuncEntry s_aFuncAutoSave[] = {
    {"ScrDisableAutosave", ScrDisableAutosave},
    {"WaitForAutosaveTask", WaitForAutosaveTask},
    {"ShowAutosaveNotifies", ShowAutosaveNotifies},
    {"WaitForAutosavePadsFunc", WaitForAutosavePadsFunc},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncAutoSave(s_aFuncAutoSave);

}  // namespace
