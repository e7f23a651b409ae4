// Named profiling records. Nothing measures with them; they exist and construct.
#pragma once

#include "Console/Types.h"

class CTimer {
 public:
  CTimer() {}
  char m_Name[32];
  u32 m_Time;
  u32 m_StartTime;
  u32 m_StopTime;
  u32 m_ElapsedTime;
  u32 m_CummulativeTime;
  f32 m_Percentage;
  f32 m_CummulativePercentageTime;
  u32 m_CalledCount;
  u8 m_bProcStarted;
};

class CTimerManager {
 public:
  static const int NUM_TIMERS = 128;
  static CTimer ms_pTimers[NUM_TIMERS];
};
