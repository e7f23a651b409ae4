// The music player's four channels. Placeholder until the audio subsystem replaces it: it
// records each channel's volume (and the time of its last move), pause state and
// pause/resume calls.
#pragma once

#include "Console/Types.h"

enum E_MUSIC_TYPE { E_AMBIENT = 0, E_MUSIC = 1, E_VOICE1 = 2, E_VOICE2 = 3, E_NUM_MUSIC_TYPES = 4 };

class CMusic {
 public:
  static CMusic* Get();

  // Moves a channel's volume over seconds (here at once); while the HOME-button menu is
  // open it only becomes the volume that closing the menu restores.
  void SetVolume(E_MUSIC_TYPE channel, float volume, float seconds);
  float GetVolume(E_MUSIC_TYPE channel) const;
  bool IsPaused(E_MUSIC_TYPE channel) const;
  void Pause(E_MUSIC_TYPE channel);
  void Resume(E_MUSIC_TYPE channel);

  struct SChannel {
    float m_fVolume = 1.0f;
    float m_fFadeSeconds = 0.0f;
    bool m_bPaused = false;
    u32 m_uPauseCalls = 0;
    u32 m_uResumeCalls = 0;
  };
  SChannel m_Channels[E_NUM_MUSIC_TYPES];
};
