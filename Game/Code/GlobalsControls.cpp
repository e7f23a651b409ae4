// The default control pad, menu highlighting and the error sound.
#include "Audio/Audio.h"
#include "Game/Code/Globals.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObject.h"
#include "Shell/Code/ShVariable.h"
#include "System/IO/InputSys.h"

unsigned gs_DefaultControlPad = 0;

namespace {

const u32 kControlSourceVariable = 0x17839D3B;
const int kControlPad0 = 1;
const int kControlAll = 13;
const int kErrorSfx = 0x5D001471;

// A shell without the variable is left alone, and the pad locking done by the callers still goes
// ahead.
void SetControlSource(int source) {
  CShVariable* variable = CShManager::Get()->m_cVariables.GetVariable(kControlSourceVariable);
  if (variable != nullptr) {
    variable->SetValue(source);
  }
}

}  // namespace

unsigned gGetDefaultControlPadNumber() { return gs_DefaultControlPad; }

// The index is used unchecked, so it must lie within the pad array.
CPad* gGetDefaultControlPad() { return &CInputSys::Get()->m_aPads[gs_DefaultControlPad]; }

void gSetDeferredControlPad(unsigned pad) { gs_DefaultControlPad = pad; }

// The index is stored first because the locking step reads it from gs_DefaultControlPad.
void gSetDefaultControlPad(unsigned pad, bool unused) {
  gs_DefaultControlPad = pad;
  gLockDeferredControlPad(unused);
}

void gLockDeferredControlPad(bool) {
  // Pad sources are numbered from 1, so pad index 2 becomes source 3.
  SetControlSource(kControlPad0 + static_cast<int>(gs_DefaultControlPad));
  CPad* pad = gGetDefaultControlPad();
  pad->m_bIsLocked = true;
  pad->m_bPreservedLockState = true;
}

// gs_DefaultControlPad keeps its value, so gGetDefaultControlPad still returns the last chosen pad
// after the unlock.
void gClearDefaultControlPad(bool) {
  SetControlSource(kControlAll);
  CInputSys::Get()->UnlockAllPads();
}

// Only making an object focusable again returns 1; greying one out returns 0, as does a call that
// finds the object already in the wanted state.
int gHighlightMenuOption(bool highlight, u32 object, u32 menu) {
  CShObject* item = CShManager::GetShObject(object, false);
  if (item == nullptr) {
    return 0;
  }
  if (!highlight && item->m_bFocusable) {
    item->RecvMessage(ShMsg().SetUnfocusable, 0, nullptr, nullptr, false);
    CShObjMenu* owner = CShManager::GetShObjMenu(menu, false);
    // The selection moves only if it rests on the object just greyed out; a selection elsewhere in
    // the menu stays.
    if (owner != nullptr && owner->m_pSelection == item) {
      owner->SelectItemByIndex(0);
    }
  } else if (highlight && !item->m_bFocusable) {
    item->RecvMessage(ShMsg().SetFocusable, 0, nullptr, nullptr, false);
    return 1;
  }
  return 0;
}

void gKillScreenMessageBox() {
  CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
  if (box.IsActive()) {
    box.ExitMessage();
  }
}

void gPlayErrorSfx() {
  CAudio::Get()->EmitSfx(0, kErrorSfx, 100.0f, 100.0f, 1, true, false, 0.0f, nullptr, nullptr, 0,
                         DROPOFF_FUNC_STANDARD);
}
