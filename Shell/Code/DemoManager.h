// The attract demo: an idle countdown in the front end that launches a computer-played game
// through the game's launcher, and the demo's own timer and the buttons that end it.
#pragma once

#include "System/OS/System.h"

enum eDemoModes {
  DEMO_MODE_OFF = 0,
  DEMO_MODE_NORMAL = 1,
  DEMO_MODE_TEST = 2,
};

class CDemoManager {
 public:
  // mDemoFlags.
  static const int kDemosEnabled = 1;
  static const int kTestDemos = 2;
  static const int kShortIdle = 4;

  static CDemoManager* Get();

  // The game's demo launcher (called with 1 for a test demo; non-zero when a demo started) and
  // the demo length in seconds.
  void Init(int (*launcher)(int), float demoLength);
  // Mode off; the idle countdown restarts and runs.
  void InitDemoParameters();
  // One front-end frame of the idle countdown; the launcher's answer, or 0.
  int CheckToStartDemo();
  // One frame of a running demo: 102 when its time is up, 103 when a button ended it (105 for
  // the test-mode button), else 0.
  int CheckToLeaveDemo();

  int mDemoMode = DEMO_MODE_OFF;
  CCountdownTimer mDemoStartTimer;
  float mDemoStartTime = 30.0f;
  CCountdownTimer mDemoEndTimer;
  float mDemoEndTime = 0.0f;
  int mDemoCount = 0;
  int mDemoFlags = kDemosEnabled;
  int (*mpAppSpecificDemo)(int) = nullptr;

 private:
  static bool DemosDisabled();
  static bool Activity();
};
