/*
 * Counts idle time in the front end, launches a demo through the callback given to Init, then
 * watches for a reason to end it. Init sets the flags and times that InitDemoParameters uses to
 * arm the idle timer, so they run in that order before the per-frame checks. CheckToStartDemo sets
 * mDemoMode and arms the end timer; CheckToLeaveDemo does nothing while that mode is off. Leaving
 * is only reported: the mode stays set until InitDemoParameters turns it off.
 */
#include "Shell/Code/DemoManager.h"

#include <initializer_list>

#include "Shell/Code/ShManager.h"
#include "System/Config/ConfigFile.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"

namespace {
const u32 kDisableDemosOption = 0xBE5044F7;
const float kShortIdleSeconds = 10.0f;
const int kTimeUp = 102;
const int kButtonPressed = 103;
const int kTestButton = 105;

// The button values are bit positions, not masks: a button with value 3 adds 1 << 3 = 8.
u32 Bits(std::initializer_list<EPadButton> buttons) {
  u32 bits = 0;
  for (EPadButton b : buttons) {
    bits |= 1u << b;
  }
  return bits;
}

// Buttons that keep the front end awake when just pressed, and the shoulders when held.
const u32 kWakeButtons = Bits({PAD_START, PAD_A, PAD_B, PAD_X, PAD_Y, PAD_D_UP, PAD_D_DOWN, PAD_D_LEFT, PAD_D_RIGHT,
                               PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT});
const u32 kHeldButtons = Bits({PAD_L, PAD_R});
// Buttons that end a demo.
const u32 kLeaveButtons = Bits({PAD_A, PAD_START, PAD_B, PAD_X, PAD_Y, PAD_SELECT, PAD_D_UP, PAD_D_DOWN, PAD_D_LEFT,
                                PAD_D_RIGHT, PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT, PAD_BACK, PAD_L, PAD_R, PAD_ZL,
                                PAD_ZR});
const int kNumPads = 4;

void Restart(CCountdownTimer& timer, float seconds) {
  // The full length is kept beside the running value so that CheckToStartDemo can refill the
  // countdown by copying it back.
  timer.m_fInitTime = seconds;
  timer.m_fCurrTime = seconds;
  timer.m_TimerOn = 1;
}
}  // namespace

CDemoManager* CDemoManager::Get() {
  static CDemoManager s_cDemoManager;
  return &s_cDemoManager;
}

bool CDemoManager::DemosDisabled() { return CConfigFile::GetInteger(kDisableDemosOption, 0) != 0; }

void CDemoManager::Init(int (*launcher)(int), float demoLength) {
  mDemoMode = DEMO_MODE_OFF;
  mDemoStartTime = 30.0f;
  mDemoEndTime = demoLength;
  mpAppSpecificDemo = launcher;
  if (g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_WIN32) {
    mDemoFlags = 0;
    return;
  }
  mDemoFlags = kDemosEnabled;
  if (CConfigFile::GetInteger(SYSID("TestDemo"), 0) != 0) {
    mDemoFlags |= kTestDemos;
  }
  if (CConfigFile::GetInteger(SYSID("QuickStartDemo"), 0) != 0) {
    mDemoFlags |= kShortIdle;
  }
  // Tested last so that it also clears the test and short-idle bits set above.
  if (DemosDisabled()) {
    mDemoFlags = 0;
  }
}

void CDemoManager::InitDemoParameters() {
  mDemoMode = DEMO_MODE_OFF;
  if (CSystem::s_pCSystem != nullptr) {  // none yet while screens are tried without the engine
    CSystem::s_pCSystem->m_LastFrameTime = 0.03f;
  }
  Restart(mDemoStartTimer, (mDemoFlags & kShortIdle) != 0 ? kShortIdleSeconds : mDemoStartTime);
}

bool CDemoManager::Activity() {
  const CInputSys* input = CInputSys::Get();
  for (int i = 0; i < kNumPads; ++i) {
    const CPad& pad = input->m_aPads[i];
    if ((pad.m_iJustPressedMapped & kWakeButtons) != 0 || (pad.m_iHeldNowUnmapped & kHeldButtons) != 0) {
      return true;
    }
  }
  const CShManager* shell = CShManager::Get();
  // An open message box counts as activity, so no demo starts while one is up.
  return shell != nullptr && (shell->m_cGlobalMessageBox.IsActive() || shell->m_cNetwrkMessageBox.IsActive() ||
                              shell->m_cScreenMessageBox.IsActive());
}

int CDemoManager::CheckToStartDemo() {
  if (Activity() || DemosDisabled() || mDemoMode != DEMO_MODE_OFF) {
    // Refills the countdown: with a 30 second wait, a press after 29 idle seconds puts it back to
    // 30. m_TimerOn is left alone.
    mDemoStartTimer.m_fCurrTime = mDemoStartTimer.m_fInitTime;
    return 0;
  }
  if (!mDemoStartTimer.UpdateAndTestTimer()) {
    return 0;
  }
  mDemoStartTimer.m_TimerOn = 0;
  mDemoStartTimer.m_fCurrTime = 0.0f;
  if (mpAppSpecificDemo == nullptr) {
    return 0;
  }
  const bool test = (mDemoFlags & kTestDemos) != 0;
  // Set before the launcher runs, so code called from it already sees the demo mode; a launcher
  // that returns 0 has it put back to off.
  mDemoMode = test ? DEMO_MODE_TEST : DEMO_MODE_NORMAL;
  const int started = mpAppSpecificDemo(test ? 1 : 0);
  if (started == 0) {
    mDemoMode = DEMO_MODE_OFF;
    return 0;
  }
  // Armed after the launcher returns, so time spent launching does not shorten the demo.
  Restart(mDemoEndTimer, mDemoEndTime);
  ++mDemoCount;
  SysMessage("CDemoManager - demo %d started\n", mDemoCount);
  return started;
}

int CDemoManager::CheckToLeaveDemo() {
  if (mDemoMode == DEMO_MODE_OFF) {
    return 0;
  }
  // A button found below replaces this value: time running out in the same frame as a press gives
  // 103, or 105 in test mode, not 102.
  int result = mDemoEndTimer.UpdateAndTestTimer() ? kTimeUp : 0;
  CInputSys* input = CInputSys::Get();
  for (int i = 0; i < kNumPads; ++i) {
    CPad& pad = input->m_aPads[i];
    if (mDemoMode == DEMO_MODE_TEST) {
      const u32 a = 1u << PAD_A;
      if ((pad.m_iLatchedUnmapped & a) != 0) {
        // The latched bit is used up here, so the press that ends the demo is not read again from
        // the latch.
        pad.m_iLatchedUnmapped &= ~a;
        result = kTestButton;
      }
    } else if ((pad.m_iLatchedUnmapped & kLeaveButtons) != 0) {
      pad.m_iLatchedUnmapped &= ~kLeaveButtons;
      result = kButtonPressed;
    }
  }
  if (result != 0) {
    SysMessage("CDemoManager - demo %d ends (%d)\n", mDemoCount, result);
  }
  return result;
}
