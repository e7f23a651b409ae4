// The keyboard flow: one instance, its states, the step it gives them, its script function,
// and the typed text it queues from the USB keyboard.
#include <gtest/gtest.h>

#include <vector>

#include "Script/ScriptFunctions.h"
#include "Support/EngineTestEnvironment.h"
#include "Console/KBD/KBD.h"
#include "System/Core/SysID.h"
#include "System/IO/KeyboardFlow.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
// Sees the step the flow hands to its states.
class CStepRecordingKeyboardFlow : public CKeyboardFlow {
 public:
  f32 m_fStepSeen = -1.0f;

 protected:
  bool UpdateStates(f32 step) override {
    m_fStepSeen = step;
    return CKeyboardFlow::UpdateStates(step);
  }
};
}  // namespace

TEST(KeyboardFlow, InstantiateMakesOneWithItsDefaultsAndASecondStops) {
  ASSERT_EQ(CKeyboardFlow::g_pKeyboardFlow, nullptr);
  CKeyboardFlow::Instantiate();
  const CKeyboardFlow* keyboard = CKeyboardFlow::g_pKeyboardFlow;
  ASSERT_NE(keyboard, nullptr);
  EXPECT_NE(CScriptFunctions::g_pScriptFunctions, nullptr) << "the registry exists after it";
  EXPECT_FALSE(keyboard->m_bKeyboardConnected);
  EXPECT_FALSE(keyboard->m_bKeyboardCapsLock);
  EXPECT_TRUE(keyboard->m_bEmulateJoypad);
  EXPECT_TRUE(keyboard->m_bDebounceJoypad);
  EXPECT_EQ(keyboard->m_iKeyAddIndex, keyboard->m_iKeyRmvIndex);
  EXPECT_DEATH(CKeyboardFlow::Instantiate(), "already exists");
}

TEST(KeyboardFlow, UpdatePassesZeroAndSettlesInIdle) {
  CStepRecordingKeyboardFlow keyboard;
  keyboard.Init();
  keyboard.Update(0.5f);
  EXPECT_EQ(keyboard.m_fStepSeen, 0.0f);
  EXPECT_EQ(keyboard.GetState(), CStringToID("KeyboardState_Idle"));
  EXPECT_TRUE(g_bDoNotStripCKeyboardScriptFuncs);
  EXPECT_EQ(keyboard.GetType(), CStringToID("CKeyboardFlow"));
}

TEST(KeyboardFlow, ActiveStateWaitsForAPendingChange) {
  CStepRecordingKeyboardFlow keyboard;
  keyboard.Init();
  keyboard.Update(0.0f);
  keyboard.m_ePendingStateID = CStringToID("KeyboardState_Active");
  keyboard.Update(0.0f);
  EXPECT_EQ(keyboard.GetState(), CStringToID("KeyboardState_Active"));
  EXPECT_EQ(keyboard.GetSubstate(), 1);
  keyboard.Update(0.0f);
  EXPECT_EQ(keyboard.GetSubstate(), 1) << "nothing pending: the frame ends";

  // A change to the state it is in changes nothing; it waits again rather than spin.
  keyboard.m_ePendingStateID = CStringToID("KeyboardState_Active");
  keyboard.Update(0.0f);
  EXPECT_EQ(keyboard.GetSubstate(), 1);

  keyboard.m_ePendingStateID = CStringToID("KeyboardState_Idle");
  keyboard.Update(0.0f);
  EXPECT_EQ(keyboard.GetState(), CStringToID("KeyboardState_Idle"));
}

TEST(KeyboardFlow, FlushEmptiesTheQueueAndDebounceIsSet) {
  CStepRecordingKeyboardFlow keyboard;
  keyboard.FlushKeyQueue();
  EXPECT_EQ(keyboard.m_iKeyAddIndex, 0u);
  EXPECT_EQ(keyboard.m_iKeyRmvIndex, 0u);
  keyboard.m_iKeyAddIndex = 3;
  keyboard.FlushKeyQueue();
  EXPECT_EQ(keyboard.m_iKeyAddIndex, keyboard.m_iKeyRmvIndex);
  keyboard.SetDebounceJoypad(false);
  EXPECT_FALSE(keyboard.m_bDebounceJoypad);
}

TEST(KeyboardFlow, SetKeyboardModeIsRegisteredAndReturnsOne) {
  CScriptFunctions::Instantiate();
  ScriptFunction function = CScriptFunctions::g_pScriptFunctions->GetFunction(CStringToID("SetKeyboardMode"), false);
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(function(nullptr, nullptr), 1);
}

TEST(KeyboardFlow, TypedTextReachesTheQueueInTheFontsCodePage) {
  CStepRecordingKeyboardFlow keyboard;
  keyboard.Init();
  KBDHostTypeText("lost");
  keyboard.Update(0.0f);
  u32 key = 0;
  EXPECT_FALSE(keyboard.GetQueuedKey(key)) << "no keyboard connected: nothing typed";
  EXPECT_FALSE(keyboard.m_bKeyboardConnected);

  KBDHostSetConnected(true);
  KBDHostSetCapsLock(true);
  // A, e acute, capital Y with diaeresis, a euro sign (not Latin-1), a cut sequence, z.
  KBDHostTypeText("A\xC3\xA9\xC5\xB8\xE2\x82\xAC\xC3z");
  keyboard.Update(0.0f);
  EXPECT_TRUE(keyboard.m_bKeyboardConnected);
  EXPECT_TRUE(keyboard.m_bKeyboardCapsLock);
  std::vector<u32> typed;
  while (keyboard.GetQueuedKey(key)) {
    typed.push_back(key);
  }
  EXPECT_EQ(typed, (std::vector<u32>{'A', 0xE9, 0x9F, 'z'}));

  // The queue holds seven; the rest of a long burst is dropped, and a flush forgets all.
  KBDHostTypeText("0123456789");
  keyboard.Update(0.0f);
  typed.clear();
  while (keyboard.GetQueuedKey(key)) {
    typed.push_back(key);
  }
  EXPECT_EQ(typed, (std::vector<u32>{'0', '1', '2', '3', '4', '5', '6'}));
  KBDHostTypeText("abc");
  keyboard.FlushKeyQueue();
  keyboard.Update(0.0f);
  EXPECT_FALSE(keyboard.GetQueuedKey(key));
  KBDHostSetCapsLock(false);
  KBDHostSetConnected(false);

  // Text entry follows the pad's emulation.
  keyboard.m_bEmulateJoypad = false;
  keyboard.Update(0.0f);
  EXPECT_TRUE(KBDIsTextEntry());
  keyboard.m_bEmulateJoypad = true;
  keyboard.Update(0.0f);
  EXPECT_FALSE(KBDIsTextEntry());
}
