// The audio system. Placeholder until the audio subsystem replaces it: it records the
// sound-effect master volume (and the time of its last move), kills and the pause flag.
#pragma once

#include "Console/Types.h"

class CAudio {
 public:
  static CAudio* Get();

  // Stops every playing sound effect at once.
  void KillAllSfx();
  float GetSfxMasterVolume() const;
  // Moves the master volume over seconds (here at once); while the HOME-button menu is
  // open it only becomes the volume that closing the menu restores.
  void SetSfxMasterVolume(float volume, float seconds);
  // Sets ms_bIsPaused, stops all sound effects and pauses the music channels.
  void PauseAllAudio();
  // Clears ms_bIsPaused and resumes the music channels.
  void ResumeAllAudio();

  static bool ms_bIsPaused;

  u32 m_uKillAllSfxCalls = 0;
  u32 m_uPauseAllCalls = 0;
  u32 m_uResumeAllCalls = 0;
  float m_fSfxFadeSeconds = 0.0f;  // of the last master-volume move

 private:
  float m_fSfxMasterVolume = 1.0f;
};
