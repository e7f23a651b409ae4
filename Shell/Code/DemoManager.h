// The attract-demo manager. Placeholder until the shell subsystem replaces it: the demo
// start countdown and the running flag exist; nothing starts a demo yet.
#pragma once

#include "System/OS/System.h"

class CDemoManager {
 public:
  static CDemoManager* Get();

  // While a demo runs: 102 when its time is up, 103 when a button ended it (105 for the
  // test-mode button), else 0. No demo runs yet, so there is never one to leave.
  int CheckToLeaveDemo() { return 0; }

  CCountdownTimer mDemoStartTimer;
  int mDemoMode = 0;  // nonzero while a demo runs
  int mDemoCount = 0;
};
