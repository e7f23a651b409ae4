/*
 * Stands between the keyboard driver and the screens that take text. Each update first drains the
 * driver into a small ring buffer and then runs the state machine, so the states see this frame's
 * characters; the screens take them out with GetQueuedKey. Init moves on to Idle at once, and
 * Active rests until another state is requested. ReadKeyboard advances the add index and
 * GetQueuedKey the remove index; a flush resets both.
 */
#include "System/IO/KeyboardFlow.h"

#include "Console/KBD/KBD.h"

#include "Script/ScriptFunctions.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

bool g_bDoNotStripCKeyboardScriptFuncs = false;
CKeyboardFlow* CKeyboardFlow::g_pKeyboardFlow = nullptr;

namespace {
CFlowObjectState g_aKeyboardFlowStates[] = {
    {0, "KeyboardState_Init", &CKeyboardFlow::KeyboardState_Init},
    {0, "KeyboardState_Idle", &CKeyboardFlow::KeyboardState_Idle},
    {0, "KeyboardState_Active", &CKeyboardFlow::KeyboardState_Active},
    {0, nullptr, nullptr},
};

u32 KeyboardFlowType() {
  static const u32 s_uType = NoRememberCStringToID("CKeyboardFlow");
  return s_uType;
}

CKeyboardFlow* AsKeyboardFlow(CFlowObjectWithStates* object) {
  // The cast below is unchecked, so the type is tested first.
  SysAssert(object != nullptr && object->GetType() == KeyboardFlowType(),
            "CKeyboardFlow - state run on an object that is not a CKeyboardFlow!\n");
  return static_cast<CKeyboardFlow*>(object);
}

// No keyboard on this platform: the mode the screens ask for changes nothing.
int SetKeyboardMode(CNamedClass*, CTable*) { return 1; }

CScriptFuncEntry s_aFuncCKeyboardScriptFuncs[] = {
    {"SetKeyboardMode", SetKeyboardMode},
    {nullptr, nullptr},
};
CScriptFuncTable s_cKeyboardScriptFuncs(s_aFuncCKeyboardScriptFuncs);
}  // namespace

CKeyboardFlow::CKeyboardFlow()
    : m_bKeyboardConnected(false),
      m_bKeyboardCapsLock(false),
      m_bEmulateJoypad(true),
      m_bDebounceJoypad(true),
      m_eLanguageMap(g_cEngineConfig.m_eLanguage),
      m_aKeyQueue(),
      m_iKeyAddIndex(0),
      m_iKeyRmvIndex(0) {}

void CKeyboardFlow::Instantiate() {
  CScriptFunctions::Instantiate();
  SysAssert(g_pKeyboardFlow == nullptr, "CKeyboardFlow::Instantiate - already exists!\n");
  g_pKeyboardFlow = new CKeyboardFlow;
}

u32 CKeyboardFlow::GetType() const { return KeyboardFlowType(); }

bool CKeyboardFlow::Init() {
  // The state table is handed over only while no list is held; a later Init runs on the list
  // already there.
  if (m_pStateList == nullptr) {
    return CFlowObjectWithStates::Init(g_aKeyboardFlowStates);
  }
  return CFlowObjectWithStates::Init();
}

bool CKeyboardFlow::Update(f32) {
  ReadKeyboard();
  return UpdateStates(0.0f);
}

void CKeyboardFlow::ReadKeyboard() {
  // Set again at each read, so a change of m_bEmulateJoypad takes effect on the next update.
  KBDSetTextEntry(!m_bEmulateJoypad);
  m_bKeyboardConnected = KBDIsConnected();
  m_bKeyboardCapsLock = KBDIsCapsLock();
  u8 c = 0;
  while (KBDGetChar(&c)) {
    const u32 next = (m_iKeyAddIndex + 1) % kKeyQueueSize;
    // One slot stays empty to tell full from empty, so 8 slots hold 7 characters. With add at 7
    // and remove at 0, next is 0 and the character is dropped, but the loop still empties the
    // driver.
    if (next != m_iKeyRmvIndex) {
      m_aKeyQueue[m_iKeyAddIndex] = c;
      m_iKeyAddIndex = next;
    }
  }
}

bool CKeyboardFlow::GetQueuedKey(u32& key) {
  if (m_iKeyRmvIndex == m_iKeyAddIndex) {
    return false;
  }
  key = m_aKeyQueue[m_iKeyRmvIndex];
  m_iKeyRmvIndex = (m_iKeyRmvIndex + 1) % kKeyQueueSize;
  return true;
}

bool CKeyboardFlow::UpdateStates(f32 step) { return CFlowObjectWithStates::Update(step); }

void CKeyboardFlow::FlushKeyQueue() {
  // The driver is flushed too, or its waiting characters would fill the queue again at the next
  // read.
  KBDFlush();
  m_iKeyAddIndex = 0;
  m_iKeyRmvIndex = 0;
}

void CKeyboardFlow::SetDebounceJoypad(bool bDebounce) { m_bDebounceJoypad = bDebounce; }

bool CKeyboardFlow::KeyboardState_Init(CFlowObjectWithStates* object) {
  CKeyboardFlow* keyboard = AsKeyboardFlow(object);
  g_bDoNotStripCKeyboardScriptFuncs = true;
  keyboard->SetState(SYSID("KeyboardState_Idle"), 0);
  return true;
}

bool CKeyboardFlow::KeyboardState_Idle(CFlowObjectWithStates* object) {
  return AsKeyboardFlow(object)->DefaultIdleFunction();
}

bool CKeyboardFlow::KeyboardState_Active(CFlowObjectWithStates* object) {
  CKeyboardFlow* keyboard = AsKeyboardFlow(object);
  switch (keyboard->GetSubstate()) {
    case 0:
      keyboard->SetSubstate(1);
      return true;
    case 1:
      // The state rests here, returning false, until a change is pending; substate 2 then carries
      // it out.
      if (keyboard->m_ePendingStateID != 0) {
        keyboard->SetSubstate(2);
        return true;
      }
      return false;
    case 2:
      // A change back to this state changes nothing: wait again instead of spinning here.
      if (!keyboard->DoPendingStateChange()) {
        keyboard->SetSubstate(1);
        return false;
      }
      return true;
    default:
      return false;
  }
}
