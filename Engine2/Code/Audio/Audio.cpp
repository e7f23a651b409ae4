#include "Audio/Audio.h"

#include "System/Platform/HomeButtonManager.h"

bool CAudio::ms_bIsPaused = false;

CAudio* CAudio::Get() {
  static CAudio s_cAudio;
  return &s_cAudio;
}

void CAudio::KillAllSfx() { ++m_uKillAllSfxCalls; }

float CAudio::GetSfxMasterVolume() const { return m_fSfxMasterVolume; }

void CAudio::SetSfxMasterVolume(float volume, float seconds) {
  CHomeButtonManager* home = CHomeButtonManager::Get();
  if (home->m_bIsCurrentlyDisplayed) {
    home->SetSfxResumeVolume(volume);
    return;
  }
  m_fSfxMasterVolume = volume;
  m_fSfxFadeSeconds = seconds;
}

void CAudio::PauseAllAudio() {
  ms_bIsPaused = true;
  ++m_uPauseAllCalls;
}

void CAudio::ResumeAllAudio() {
  ms_bIsPaused = false;
  ++m_uResumeAllCalls;
}
