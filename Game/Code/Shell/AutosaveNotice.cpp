// The shell functions that show and hide the autosave notice: its two objects and the
// global boolean "AutoSaveInProgress".
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kNoticeObjects[] = {0xD4060AD5, 0x3262B23A};

// Brings both objects to the wanted state, then records it in the global table.
void ShowNotice(bool shown) {
  for (u32 id : kNoticeObjects) {
    CShObject* notice = CShObjectList::Get()->GetShObject(id);
    // Skips an object already in the wanted state: with shown true and m_bHidden 0 the two sides
    // match, so a repeated call neither restarts it nor forces an update.
    if (notice == nullptr || (notice->m_bHidden == 0) == shown) {
      continue;
    }
    notice->m_bHidden = shown ? 0 : 1;
    if (shown) {
      notice->UnHide();
    } else {
      notice->Hide();
    }
    notice->m_bForceUpdate = 1;
  }
  // Written on every call, even when neither object was found or changed.
  CTable::s_pGlobalTable->AddBoolean(SYSID("AutoSaveInProgress"), shown);
}

int ScrShowAutosaveNotify(CNamedClass*, CTable*) {
  ShowNotice(true);
  return 1;
}

int ScrHideAutosaveNotify(CNamedClass*, CTable*) {
  ShowNotice(false);
  return 1;
}

CScriptFuncEntry s_aFuncAutosaveNotice[] = {
    {"ScrShowAutosaveNotify", ScrShowAutosaveNotify},
    {"ScrHideAutosaveNotify", ScrHideAutosaveNotify},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncAutosaveNotice(s_aFuncAutosaveNotice);

}  // namespace
