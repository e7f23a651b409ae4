// The frame clock and the owner of the graphics and input systems.
#pragma once

#include "Console/Types.h"

class CGfxSys;
class CInputSys;

class CSystem {
 public:
  CSystem();

  // Creates the one CSystem with its graphics and input systems on the first call.
  static bool Instantiate();
  bool Init();

  // The frame step in seconds: the fixed system step, or the real time since the
  // last tick when the step is 0. Called once per frame.
  f32 Tick();
  // Tick with the current time given in milliseconds.
  f32 TickAt(u32 timeOfFrame);

  u32 GetTime() const { return m_iTimeOfFrame; }
  // Absolute distance in milliseconds between the frame time and since.
  s32 ElapsedTime(u32 since) const;

  void Render(u32 = 0);

  static CInputSys* GetInputDevice() { return s_pCInputSys; }
  static CGfxSys* GetGfxDevice() { return s_pCGfxSys; }

  // Where Tick reads the time in milliseconds: OSGetTickXXX, or a test's clock.
  static u32 (*s_pGetTickMs)();

  static CSystem* s_pCSystem;
  static CGfxSys* s_pCGfxSys;
  static CInputSys* s_pCInputSys;

  s32 m_FrameCounter;
  s32 m_FramesPerSecond;
  u32 m_FramesElapsed;
  u32 m_iTimeOfFrame;
  f32 m_DeltaTime;
  f32 m_LastFrameTime;
  u32 m_StableFrameCounter;
  f32 m_fSystemStep;

 private:
  bool m_bFirstCall;
  u32 m_uLastFrameTime;
  u32 m_uLastAnimTime;
};

// The OS time base in milliseconds, truncated to 32 bits.
u32 OSGetTickXXX();

// Counts real time (the clock's last frame time).
class CGameTimer {
 public:
  CGameTimer() : m_fTimer(0.0f) {}
  void UpdateTimer();
  f32 m_fTimer;
};

// Counts down by the frame step while on.
class CCountdownTimer {
 public:
  CCountdownTimer() : m_fCurrTime(0.0f), m_fInitTime(0.0f), m_TimerOn(0) {}
  bool UpdateAndTestTimer();
  f32 m_fCurrTime;
  f32 m_fInitTime;
  u8 m_TimerOn;
};
