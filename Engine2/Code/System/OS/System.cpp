/*
 * Keeps the frame clock and derives two times from it: the step that drives the game and the real
 * time since the previous tick. Instantiate must run before the timers are used, since they read
 * the clock through s_pCSystem. They take the values of the latest Tick, so each should be updated
 * once per frame after it.
 */
#include "System/OS/System.h"

#include "Console/OS/OS.h"
#include "Flow/FlowManager.h"
#include "System/Core/SysAssert.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"

CSystem* CSystem::s_pCSystem = nullptr;
CGfxSys* CSystem::s_pCGfxSys = nullptr;
CInputSys* CSystem::s_pCInputSys = nullptr;
u32 (*CSystem::s_pGetTickMs)() = OSGetTickXXX;

u32 OSGetTickXXX() {
  return static_cast<u32>(OSGetTime() / (OS_TIMER_CLOCK / 1000));
}

CSystem::CSystem()
    : m_FrameCounter(0),
      m_FramesPerSecond(0),
      m_FramesElapsed(0),
      m_iTimeOfFrame(0),
      m_DeltaTime(0.0f),
      m_LastFrameTime(0.0f),
      m_StableFrameCounter(0),
      m_fSystemStep(1.0f / 30.0f),
      m_bFirstCall(true),
      m_uLastFrameTime(0),
      m_uLastAnimTime(0) {}

bool CSystem::Instantiate() {
  if (s_pCSystem == nullptr) {
    s_pCSystem = new CSystem;
    s_pCGfxSys = new CGfxSys;
    s_pCInputSys = CInputSys::Get();
  }
  return s_pCSystem != nullptr;
}

bool CSystem::Init() {
  SysMessage("KYV: System\n");
  SysMessage("Init()\n");
  SysMessage("...");
  return true;
}

f32 CSystem::Tick() { return TickAt(s_pGetTickMs()); }

f32 CSystem::TickAt(u32 timeOfFrame) {
  m_iTimeOfFrame = timeOfFrame;
  // Without this the first tick would measure from time 0; instead its real frame time is 0.
  if (m_bFirstCall) {
    m_bFirstCall = false;
    m_uLastFrameTime = m_iTimeOfFrame;
    m_uLastAnimTime = m_iTimeOfFrame;
  }
  // With ticks every 33 ms, the 31st after the first, at 1023 ms, is the first past 1000 and
  // stores the 31 frames counted before it.
  if (m_iTimeOfFrame - m_uLastFrameTime > 1000u) {
    m_uLastFrameTime = m_iTimeOfFrame;
    m_FramesPerSecond = m_FrameCounter;
    m_FrameCounter = 0;
  }
  // Unsigned subtraction survives the wrap of the millisecond count: from 0xFFFFFFF0 to 0x10 is 32
  // ms, or 0.032 s.
  m_LastFrameTime = 0.001f * static_cast<f32>(m_iTimeOfFrame - m_uLastAnimTime);
  f32 step = m_fSystemStep;
  if (step == 0.0f) {
    step = m_LastFrameTime;
  }
  ++m_FrameCounter;
  ++m_StableFrameCounter;
  ++m_FramesElapsed;
  m_DeltaTime = step;
  m_uLastAnimTime = m_iTimeOfFrame;
  return step;
}

s32 CSystem::ElapsedTime(u32 since) const {
  s32 diff = static_cast<s32>(m_iTimeOfFrame - since);
  // Negated in u32 because negating the smallest s32 would overflow.
  return diff < 0 ? static_cast<s32>(0u - static_cast<u32>(diff)) : diff;
}

void CSystem::Render(u32) {
  CFlowManager::Get();
  CRenderManager::s_pRenderManager->RenderAll();
}

void CGameTimer::UpdateTimer() { m_fTimer += CSystem::s_pCSystem->m_LastFrameTime; }

bool CCountdownTimer::UpdateAndTestTimer() {
  if (!m_TimerOn) {
    return false;
  }
  m_fCurrTime -= CSystem::s_pCSystem->m_DeltaTime;
  // An expired timer stays on, so later calls return true too until m_TimerOn is cleared or a new
  // time is set. From 0.05 s with a 1/30 s step, the second call is the first to return true.
  return m_fCurrTime <= 0.0f;
}
