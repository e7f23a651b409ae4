#include "Audio/Audio.h"

bool CAudio::ms_bIsPaused = false;

CAudio* CAudio::Get() {
  static CAudio s_cAudio;
  return &s_cAudio;
}

void CAudio::KillAllSfx() { ++m_uKillAllSfxCalls; }

float CAudio::GetSfxMasterVolume() const { return m_fSfxMasterVolume; }

void CAudio::SetSfxMasterVolume(float volume, float) { m_fSfxMasterVolume = volume; }

void CAudio::PauseAllAudio() {
  ms_bIsPaused = true;
  ++m_uPauseAllCalls;
}

void CAudio::ResumeAllAudio() {
  ms_bIsPaused = false;
  ++m_uResumeAllCalls;
}
