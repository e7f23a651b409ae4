// The frame clock the side games read: a CSystem whose last frame took a set time.
#pragma once

#include "System/OS/System.h"

class CSideGameClock {
 public:
  explicit CSideGameClock(float frameSeconds = 1.0f / 30.0f) : m_pSaved(CSystem::s_pCSystem) {
    m_System.m_LastFrameTime = frameSeconds;
    CSystem::s_pCSystem = &m_System;
  }
  ~CSideGameClock() { CSystem::s_pCSystem = m_pSaved; }
  void SetFrame(float seconds) { m_System.m_LastFrameTime = seconds; }

 private:
  CSystem m_System;
  CSystem* m_pSaved;
};
