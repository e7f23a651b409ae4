// The attract-demo manager. Placeholder until the shell subsystem replaces it: only the
// demo start countdown exists.
#pragma once

class CCountdownTimer {
 public:
  float m_fCurrTime = 0.0f;  // the time left
  float m_fInitTime = 0.0f;  // the full time
  bool m_TimerOn = false;    // counting
};

class CDemoManager {
 public:
  static CDemoManager* Get();

  CCountdownTimer mDemoStartTimer;
};
