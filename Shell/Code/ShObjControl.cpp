/*
 * Turns each frame's pad input into input events for the focused object and drives the cursor tied
 * to the control source. An Input message reaches ProcMessage, which calls ProcMsgInput; that
 * points m_pPad at one accepted pad after another and runs the pad handler, by default
 * PassPadEvents. Handlers answer through m_bAbortInput, which ends the loop, and m_eTriggerSFX,
 * which is copied to the manager. m_bUpdateCursor says that the control has a cursor in use,
 * m_bCursorDisabledTemporarily that this cursor is only hidden for now.
 */
#include "Shell/Code/ShObjControl.h"

#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShVariable.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "Table/Table.h"

namespace {
u32 ID(const char* pName) { return CStringToID(pName); }

bool IsWii() { return g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_WII; }

// The input event of a pad button and the one sent when the first was not handled.
struct SPadEvents {
  const char* pFirst;
  // Null when the button has no follow-up event.
  const char* pSecond;
};

SPadEvents EventsOf(int button) {
  // Indexed by button number, so the rows must stay in the order of the PAD_ values. The caller
  // must pass a button below PAD_BUTTONS.
  static const SPadEvents s_aEvents[PAD_BUTTONS] = {
      {"Start", "Choose"}, {"Select", nullptr}, {"Choose", nullptr}, {"Back", nullptr},
      {"BackSpace", "Button1"}, {"Space", "Button2"}, {"L2", nullptr}, {"R2", nullptr},
      {"L1", nullptr}, {"R1", nullptr}, {"Up", nullptr}, {"Down", nullptr},
      {"left", nullptr}, {"right", nullptr}, {"stick", nullptr}, {"substick", nullptr},
      {"Black", "R1"}, {"White", "L1"}, {"Back", "Select"}, {"Up", nullptr},
      {"Down", nullptr}, {"left", nullptr}, {"right", nullptr}, {"C_Up", nullptr},
      {"C_Down", nullptr}, {"C_Left", nullptr}, {"C_Right", nullptr},
  };
  SPadEvents events = s_aEvents[button];
  // On the Wii the start button loses its follow-up event, and PAD_BACK yields no event at all:
  // PassPadEvents still clears its latch but sends nothing.
  if (IsWii() && button == PAD_START) {
    events.pSecond = nullptr;
  } else if (IsWii() && button == PAD_BACK) {
    events = {nullptr, nullptr};
  }
  return events;
}

// Sends an input event; whether a receiver stopped it.
bool SendInputEvent(CShObject* pTarget, u32 event, bool bDepthFirst) {
  return pTarget->RecvMessage(ShMsg().InputEvent, static_cast<int>(event), nullptr, nullptr, bDepthFirst) != 0;
}

constexpr u32 kDirectionBits = (1u << PAD_D_UP) | (1u << PAD_D_DOWN) | (1u << PAD_D_LEFT) | (1u << PAD_D_RIGHT);
constexpr u32 kStickDirectionBits = (1u << PAD_UP) | (1u << PAD_DOWN) | (1u << PAD_LEFT) | (1u << PAD_RIGHT);
// Pointer travel on one axis must exceed this in either direction; exactly 30 does not wake a
// hidden cursor.
constexpr f32 kPointerWakeDistance = 30.0f;

// Lists PassPadEvents under the name that Init falls back to when the table has no PadsFunc. The
// null pair ends the list.
CScriptFuncEntry s_aFuncControl[] = {{"PassPadEvents", PassPadEvents}, {nullptr, nullptr}};
CScriptFuncTable s_cFuncControl(s_aFuncControl);
}  // namespace

u32 CShObjControl::GetType() const {
  static const u32 s_iType = ID("CShObjControl");
  return s_iType;
}

CShObjControl* CShObjControl::FromNamedClass(CNamedClass* pClass) {
  SysAssert(pClass != nullptr, "FromNamedClass() - NULL object!\n");
  // The type ID must match exactly, so a derived class that returns its own type would be refused
  // as well.
  SysAssert(pClass->GetType() == ID("CShObjControl"), "FromNamedClass() - Wrong object type!\n");
  return static_cast<CShObjControl*>(pClass);
}

// The control source and its variable are read before the cursor is enabled, because Cursor()
// finds the cursor through them. The cursor flags are likewise reset first, since EnableCursor
// sets them again.
int CShObjControl::Init(const CTable& table) {
  const int result = CShObject::Init(table);
  CShManager* pShell = CShManager::Get();
  u32 id = 0;
  m_pFuncPads = CShManager::GetFunction(table.TryToGetSysID(ID("PadsFunc"), id) ? id : ID("PassPadEvents"), false);
  m_eControlSource = table.TryToGetSysID(ID("ControlSource"), id) ? gControlSourceFromID(id) : CONTROL_ALL;
  m_pControlVariable = nullptr;
  if (table.TryToGetSysID(ID("ControlVariable"), id) && pShell != nullptr) {
    m_pControlVariable = pShell->m_cVariables.GetVariable(id);
  }
  m_iFocusedMenuID = 0;
  table.TryToGetSysID(ID("FocusedMenu"), m_iFocusedMenuID);
  m_pVariableArray = nullptr;
  if (table.TryToGetSysID(ID("VariableArray"), id) && pShell != nullptr) {
    m_pVariableArray = pShell->GetElement(id, false);
  }
  m_bUpdateCursor = m_bCursorDisabledTemporarily = m_bAbortInput = false;
  m_eTriggerSFX = ESFX_NONE;
  // The cursor defaults to on for Windows and off elsewhere; an EnableCursor entry in the table
  // overrides either default.
  bool bCursor = g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_WIN32;
  table.TryToGetBoolean(ID("EnableCursor"), bCursor);
  if (pShell != nullptr) {
    if (bCursor && pShell->m_eShellState != SHELL_INIT_MANAGER) {
      EnableCursor();
    }
    pShell->RegisterControlObject(this);
  }
  return result;
}

void CShObjControl::Exit() {
  // Must come before the base Exit: it may still send a last cursor move to the enclosing screen,
  // which is found through the parent links.
  DisableCursor();
  CShObject::Exit();
}

int CShObjControl::ProcMessage(EMessage& msg) {
  const SShMessageTypes& types = ShMsg();
  if (msg.eType == types.Init) {
    const int result = CShObject::ProcMessage(msg);
    // Runs after the base class has handled Init, because it gives the focus to a menu right away.
    FindFocusableMenu();
    return result;
  }
  if (msg.eType == ID("CShMsgSetPadsFunc")) {
    m_pFuncPads = CShManager::GetFunction(static_cast<u32>(msg.iParam), false);
    return 1;
  }
  if (msg.eType == types.Input) {
    // A hidden control ignores its pads but still returns 1, as a visible one does.
    if (!m_bHidden) {
      ProcMsgInput(msg);
    }
    return 1;
  }
  // Moves the focus in a fixed order: the old target hears LoseFocus while m_iFocusedMenuID still
  // names it, then the ID changes and the new target hears RecvFocus. A parameter of 0 leaves
  // nothing focused.
  if (msg.eType == kFocusChangeMessage) {
    msg.bStopMessage = 1;
    CShObject* pOld = m_iFocusedMenuID != 0 ? CShObjectList::Get()->GetShObject(m_iFocusedMenuID) : nullptr;
    if (pOld != nullptr) {
      pOld->RecvMessage(types.LoseFocus, 0, nullptr, nullptr, false);
    }
    m_iFocusedMenuID = static_cast<u32>(msg.iParam);
    CShObject* pNew = m_iFocusedMenuID != 0 ? CShObjectList::Get()->GetShObject(m_iFocusedMenuID) : nullptr;
    if (pNew != nullptr) {
      pNew->RecvMessage(types.RecvFocus, 0, nullptr, nullptr, false);
    }
    // Drops presses made before the move, so that the button that caused it does not act on the
    // new target too.
    CInputSys::Get()->ClearAllJustPressedButtons();
    CInputSys::Get()->ClearAllLatchedButtons();
    return 1;
  }
  return CShObject::ProcMessage(msg);
}

int CShObjControl::PadIndex() const {
  // The distance of m_pPad from the start of the pad array, so m_pPad must point into m_aPads.
  // Before any pad was handled the answer is 0.
  return m_pPad != nullptr ? static_cast<int>(m_pPad - &CInputSys::Get()->m_aPads[0]) : 0;
}

CShObject* CShObjControl::EnclosingScreen() const {
  const u32 screenType = ID("CShObjScreen");
  for (CShObject* p = m_pParentObject; p != nullptr; p = p->m_pParentObject) {
    if (p->GetType() == screenType) {
      return p;
    }
  }
  return nullptr;
}

CShCursor* CShObjControl::Cursor() const {
  const int index = gGetCursorIndexByControlSource(m_eControlSource, m_pControlVariable);
  CShManager* pShell = CShManager::Get();
  return index >= 0 && pShell != nullptr ? pShell->GetCursor(static_cast<u32>(index)) : nullptr;
}

void CShObjControl::SendCursorMoveToScreen(int cursor) const {
  CShObject* pScreen = EnclosingScreen();
  if (pScreen != nullptr) {
    pScreen->RecvMessage(ShMsg().CursorMove, cursor, nullptr, nullptr, false);
  }
}

void CShObjControl::DefaultPadHandler() { SysError("DefaultPadHandler() should never be called anymore!\n"); }

int CShObjControl::ProcMsgInput(EMessage& msg) {
  EShControlSource source = gResolveControlSource(m_eControlSource, m_pControlVariable);
  // A source that still reads as "variable" after resolving gives no definite pad, so every pad is
  // let in.
  if (source == CONTROL_VARIABLE) {
    source = CONTROL_ALL;
  }
  m_bAbortInput = false;
  m_eTriggerSFX = ESFX_NONE;
  CTable* pParams = nullptr;
  m_cTags.TryToGetTable(ID("PadsFuncParams"), pParams);
  // m_bAbortInput is tested before each pad: once a handler sets it, the pads with higher numbers
  // are not handled in this call.
  for (int pad = 0; pad < kInputChannels && !m_bAbortInput; ++pad) {
    if (!gIsPadValidForControlSource(pad, source, nullptr)) {
      continue;
    }
    m_pPad = &CInputSys::Get()->m_aPads[pad];
    if (m_pFuncPads != nullptr) {
      m_pFuncPads(this, pParams);
    } else {
      DefaultPadHandler();
    }
  }
  CShManager* pShell = CShManager::Get();
  if (m_eTriggerSFX != ESFX_NONE && pShell != nullptr) {
    pShell->m_eTriggerSFX = m_eTriggerSFX;
  }
  const CShCursor* pCursor = Cursor();
  // Checked after the handlers, because one of them may just have hidden the cursor or brought it
  // back.
  if (m_bUpdateCursor && !m_bCursorDisabledTemporarily && pCursor != nullptr && pCursor->m_bMovedThisFrame) {
    SendCursorMoveToScreen(gGetCursorIndexByControlSource(m_eControlSource, m_pControlVariable));
  }
  if (m_bAbortInput) {
    msg.bStopMessage = 1;
  }
  return 1;
}

int CShObjControl::FindFocusableMenu() {
  // A FocusedMenu tag takes precedence. Without one, a find message goes out with iParam 0; a
  // focusable CShObjMenu that receives it writes its own name there and stops it, so 0 afterwards
  // means that none answered.
  if (!m_cTags.TryToGetSysID(ID("FocusedMenu"), m_iFocusedMenuID)) {
    EMessage find = {ID("CShMsgFindFirstMenu"), 0, 0, 0, nullptr, nullptr, 0};
    RecvMessage(find);
    m_iFocusedMenuID = static_cast<u32>(find.iParam);
  }
  CShObject* pTarget = m_iFocusedMenuID != 0 ? CShObjectList::Get()->GetShObject(m_iFocusedMenuID) : nullptr;
  // A target named by the tag gets no second chance: if it does not exist or cannot take focus,
  // the ID is cleared and no search follows.
  if (pTarget == nullptr || !pTarget->m_bFocusable) {
    m_iFocusedMenuID = 0;
    const CShObject* pScreen = EnclosingScreen();
    SysWarning("WARNING: Screen %s has no focusable child or menu\n",
               pScreen != nullptr ? GetStringFromSysID(pScreen->GetName()) : "?");
    return 1;
  }
  pTarget->SetFocus(true);
  return 1;
}

void CShObjControl::EnableCursor() {
  CShCursor* pCursor = Cursor();
  if (pCursor == nullptr) {
    return;
  }
  u32 name = ID("Default");
  m_cTags.TryToGetSysID(ID("Cursor"), name);
  // The flags change only when Enable reports success, so after a failure m_bUpdateCursor keeps
  // its old value.
  if (pCursor->Enable(name, m_eControlSource, m_pControlVariable) != 0) {
    // A cursor enabled again after a full disable shows at once, whatever hid it before.
    m_bUpdateCursor = true;
    m_bCursorDisabledTemporarily = false;
  }
}

void CShObjControl::DisableCursor() {
  CShCursor* pCursor = Cursor();
  if (pCursor == nullptr) {
    return;
  }
  // Read before Disable() so that the result does not depend on what that call does to the flag. A
  // move made in this frame is still reported to the screen.
  const bool bMoved = pCursor->m_bMovedThisFrame;
  pCursor->Disable();
  if (bMoved) {
    SendCursorMoveToScreen(gGetCursorIndexByControlSource(m_eControlSource, m_pControlVariable));
  }
  m_bUpdateCursor = false;
}

// Unlike DisableCursor, this leaves m_bUpdateCursor set. EnableCursorTemporarily relies on that to
// tell a hidden cursor from one that was never enabled or was fully disabled.
void CShObjControl::DisableCursorTemporarily() {
  CShCursor* pCursor = Cursor();
  if (!m_bUpdateCursor || pCursor == nullptr) {
    return;
  }
  m_bCursorDisabledTemporarily = true;
  pCursor->Disable();
}

void CShObjControl::EnableCursorTemporarily() {
  if (!m_bUpdateCursor) {
    return;
  }
  m_bCursorDisabledTemporarily = false;
  EnableCursor();
}

// Handles the pointer first, then the latched buttons, then the wake-up of a hidden cursor.
// Returns 1 when a receiver stopped a button event, which also ends ProcMsgInput's loop over the
// pads.
int PassPadEvents(CNamedClass* pCaller, CTable*) {
  CShObjControl* pControl = CShObjControl::FromNamedClass(pCaller);
  CShManager* pShell = CShManager::Get();
  const int index = pControl->PadIndex();
  if (pShell != nullptr) {
    // Set before any event is sent: a menu that gets a click reads this number to test whether the
    // acting pad's cursor is over an item or arrow.
    pShell->m_iInitiatorPadNumber = index;
  }
  CPad& pad = CInputSys::Get()->m_aPads[index];
  CPad& pointer = CInputSys::Get()->m_aMousePad[index];
  const u32 focused = pControl->m_iFocusedMenuID;
  CShObject* pTarget = focused != 0 ? CShObjectList::Get()->GetShObject(focused) : nullptr;
  if (pControl->m_bUpdateCursor && !pControl->m_bCursorDisabledTemporarily) {
    CShObject* pScreen = pControl->EnclosingScreen();
    if (pScreen != nullptr) {
      const struct {
        int button;
        const char* pClick;
        const char* pEvent;
      } clicks[] = {{PAD_A, "LeftClick", "Choose"}, {PAD_B, "RightClick", "Back"}};
      for (const auto& click : clicks) {
        if ((pointer.m_iLatchedMapped & PadBit(click.button)) == 0) {
          continue;
        }
        // A click goes to the whole screen depth first, not just to the focused menu. On the Wii
        // an untaken click is then repeated to the focused object as "Choose" or "Back".
        const bool bTaken = SendInputEvent(pScreen, ID(click.pClick), true);
        if (IsWii() && !bTaken && pTarget != nullptr) {
          SendInputEvent(pTarget, ID(click.pEvent), false);
        }
        pointer.m_iLatchedMapped &= ~PadBit(click.button);
      }
    }
    const f32 scroll = pointer.Axis(PAD_SUBSTICK_Y);
    if (scroll != 0.0f && pTarget != nullptr) {
      pTarget->RecvMessage(CShObjMenu::kCursorScrollMessage, static_cast<int>(scroll), nullptr, nullptr, false);
    }
    // On the Wii a direction press hides the pointer. The pad's own bits are only read here, so
    // the button loop below still sends that press as an event.
    if (IsWii() && ((pointer.m_iLatchedMapped & kDirectionBits) != 0 || (pad.m_iLatchedMapped & kStickDirectionBits) != 0)) {
      pControl->DisableCursorTemporarily();
    }
    // Leftover pointer presses are discarded, which has to wait until the direction test above has
    // read them.
    pointer.m_iLatchedMapped = 0;
  }
  for (int button = 0; button < PAD_BUTTONS && !pControl->m_bAbortInput; ++button) {
    if ((pad.m_iLatchedMapped & PadBit(button)) == 0) {
      continue;
    }
    // The latch is cleared before sending, so a button counts as used even with no target or no
    // event. Buttons after a stopped one are not reached and keep their bits.
    pad.m_iLatchedMapped &= ~PadBit(button);
    const SPadEvents events = EventsOf(button);
    if (pTarget == nullptr || events.pFirst == nullptr) {
      continue;
    }
    // With the row {"Start", "Choose"}, the target gets "Start" first and "Choose" only if nobody
    // stopped "Start".
    bool bStopped = SendInputEvent(pTarget, ID(events.pFirst), false);
    if (!bStopped && events.pSecond != nullptr) {
      bStopped = SendInputEvent(pTarget, ID(events.pSecond), false);
    }
    pControl->m_bAbortInput = bStopped;
  }
  const f32 dx = pointer.Axis(PAD_STICK_X);
  const f32 dy = pointer.Axis(PAD_STICK_Y);
  if ((dx > kPointerWakeDistance || dx < -kPointerWakeDistance || dy > kPointerWakeDistance ||
       dy < -kPointerWakeDistance) &&
      pControl->m_bCursorDisabledTemporarily) {
    pControl->EnableCursorTemporarily();
  }
  return pControl->m_bAbortInput ? 1 : 0;
}

CShObject* AllocCShObjControl(const char*) { return new CShObjControl; }
