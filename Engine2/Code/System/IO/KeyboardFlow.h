// The keyboard flow object: the key queue, caps-lock and connected flags the USB keyboard
// (Console/KBD/KBD.h) feeds to the text-entry screens, and the choice between typing and
// emulating the pad. Each update moves the characters typed since the last one into the
// queue (a character that finds it full is dropped) and reads the two flags. The last flow
// object in the update order.
#pragma once

#include "Console/Types.h"
#include "Flow/FlowObjectWithStates.h"

// Keeps the keyboard's script functions in the program.
extern bool g_bDoNotStripCKeyboardScriptFuncs;

class CKeyboardFlow : public CFlowObjectWithStates {
 public:
  static const u32 kKeyQueueSize = 8;

  // Makes sure the script-function registry exists, then creates the one keyboard flow
  // into g_pKeyboardFlow; a second call stops the program.
  static void Instantiate();

  u32 GetType() const override;
  bool Init() override;
  // Reads the keyboard, then runs the states with a step of 0, whatever the frame's step.
  bool Update(f32 step) override;

  // Turns the keyboard's text entry on while the pad is not emulated, moves the typed
  // characters into the queue and reads the connected and caps-lock flags.
  void ReadKeyboard();
  // Takes the oldest queued character; false when the queue is empty.
  bool GetQueuedKey(u32& key);
  void FlushKeyQueue();
  void SetDebounceJoypad(bool bDebounce);

  static bool KeyboardState_Init(CFlowObjectWithStates* object);
  static bool KeyboardState_Idle(CFlowObjectWithStates* object);
  static bool KeyboardState_Active(CFlowObjectWithStates* object);

  static CKeyboardFlow* g_pKeyboardFlow;

  bool m_bKeyboardConnected;
  bool m_bKeyboardCapsLock;
  bool m_bEmulateJoypad;
  bool m_bDebounceJoypad;
  u32 m_eLanguageMap;
  u32 m_aKeyQueue[kKeyQueueSize];
  u32 m_iKeyAddIndex;
  u32 m_iKeyRmvIndex;  // the queue is empty when both are equal, full one short of that

 protected:
  CKeyboardFlow();
  // The base update with the given step (tests see the step here).
  virtual bool UpdateStates(f32 step);
};
