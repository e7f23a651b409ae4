#include "Shell/Code/DemoManager.h"

CDemoManager* CDemoManager::Get() {
  static CDemoManager s_cDemoManager;
  return &s_cDemoManager;
}

void CDemoManager::Init(int (*launcher)(int), float demoLength) {
  mDemoMode = DEMO_MODE_OFF;
  mLauncher = launcher;
  mDemoLength = demoLength;
}

void CDemoManager::InitDemoParameters() {
  mDemoMode = DEMO_MODE_OFF;
  mDemoStartTimer.m_fInitTime = mIdleTime;
  mDemoStartTimer.m_fCurrTime = mIdleTime;
  mDemoStartTimer.m_TimerOn = true;
}

// The countdown and the launch come with the demo manager itself.
int CDemoManager::CheckToStartDemo() { return 0; }
