#include "Audio/Music.h"

#include "System/Platform/HomeButtonManager.h"

CMusic* CMusic::Get() {
  static CMusic s_cMusic;
  return &s_cMusic;
}

void CMusic::SetVolume(E_MUSIC_TYPE channel, float volume, float seconds) {
  CHomeButtonManager* home = CHomeButtonManager::Get();
  if (home->m_bIsCurrentlyDisplayed) {
    home->SetMusicResumeVolume(channel, volume);
    return;
  }
  m_Channels[channel].m_fVolume = volume;
  m_Channels[channel].m_fFadeSeconds = seconds;
}

float CMusic::GetVolume(E_MUSIC_TYPE channel) const { return m_Channels[channel].m_fVolume; }

bool CMusic::IsPaused(E_MUSIC_TYPE channel) const { return m_Channels[channel].m_bPaused; }

void CMusic::Pause(E_MUSIC_TYPE channel) {
  m_Channels[channel].m_bPaused = true;
  ++m_Channels[channel].m_uPauseCalls;
}

void CMusic::Resume(E_MUSIC_TYPE channel) {
  m_Channels[channel].m_bPaused = false;
  ++m_Channels[channel].m_uResumeCalls;
}
