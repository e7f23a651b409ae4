// The control object: the invisible object of a screen (or the HUD) that takes each frame's
// pad input, calls its pad handler for every pad its control source lets act, and owns the
// screen's pad cursor. The default handler PassPadEvents turns latched buttons into input
// events for the focused menu and the pointer's buttons into clicks on the screen.
#pragma once

#include "Shell/Code/ShControlSource.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObject.h"

class CPad;
class CShVariable;
class CShElement;

class CShObjControl : public CShObject {
 public:
  // The message that moves the input focus; its integer parameter names the new target.
  static constexpr u32 kFocusChangeMessage = 0x6F5B765E;

  u32 GetType() const override;
  int ProcMessage(EMessage& msg) override;
  int Init(const CTable& table) override;
  void Exit() override;

  // A null object or another class is fatal.
  static CShObjControl* FromNamedClass(CNamedClass* pClass);
  int ProcMsgInput(EMessage& msg);
  int FindFocusableMenu();
  void EnableCursor();
  void DisableCursor();
  void EnableCursorTemporarily();
  void DisableCursorTemporarily();
  void ResetVariableArrayToDefault() {}
  void DefaultPadHandler();
  // The index of the pad being handled.
  int PadIndex() const;
  // The nearest enclosing screen, or null.
  CShObject* EnclosingScreen() const;
  // The cursor of the control's source, or null (none, or one of the missing 4..7).
  CShCursor* Cursor() const;

  EShControlSource m_eControlSource = CONTROL_ALL;
  CShVariable* m_pControlVariable = nullptr;
  u32 m_iFocusedMenuID = 0;
  ScriptFunction m_pFuncPads = nullptr;
  CPad* m_pPad = nullptr;
  EMessage* m_pMessage = nullptr;
  bool m_bUpdateCursor = false;
  bool m_bCursorDisabledTemporarily = false;
  CShElement* m_pVariableArray = nullptr;
  bool m_bAbortInput = false;
  EShellSFX m_eTriggerSFX = ESFX_NONE;

 private:
  void SendCursorMoveToScreen(int cursor) const;
};

// The default pad handler: one pad's pointer clicks and latched buttons as input events.
int PassPadEvents(CNamedClass* pControl, CTable* pParams);

CShObject* AllocCShObjControl(const char* pName);
