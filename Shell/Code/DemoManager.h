// The attract-demo manager. Placeholder until the shell subsystem replaces it: the launcher,
// the demo length, the idle countdown and the running flag are kept; no countdown runs and
// nothing starts a demo yet.
#pragma once

#include "System/OS/System.h"

// Values of mDemoMode.
enum {
  DEMO_MODE_OFF = 0,
  DEMO_MODE_ON = 1,
  DEMO_MODE_TEST = 2,
};

class CDemoManager {
 public:
  static CDemoManager* Get();

  // The game's demo launcher (called with 1 for a test demo) and the demo length in seconds.
  void Init(int (*launcher)(int), float demoLength);
  // Mode off; the idle countdown restarts.
  void InitDemoParameters();
  // One front-end frame of the idle countdown; the launcher's answer, or 0.
  int CheckToStartDemo();
  // While a demo runs: 102 when its time is up, 103 when a button ended it (105 for the
  // test-mode button), else 0. No demo runs yet, so there is never one to leave.
  int CheckToLeaveDemo() { return 0; }

  CCountdownTimer mDemoStartTimer;
  int (*mLauncher)(int) = nullptr;
  float mDemoLength = 0.0f;
  float mIdleTime = 30.0f;
  int mDemoMode = DEMO_MODE_OFF;  // nonzero while a demo runs
  int mDemoCount = 0;
};
