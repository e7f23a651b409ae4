// The movie interface. Placeholder until the movie subsystem replaces it: it records the
// movie volume and the time of its last move.
#pragma once

class CMovie {
 public:
  // The movie volume (0 to 100) moved over seconds (here at once).
  static void SetVolume(float volume, float seconds);

  static float ms_fVolume;
  static float ms_fFadeSeconds;
};
