// The movie interface. Placeholder until the movie subsystem replaces it: it records the
// movie volume and the time of its last move, and the last full-screen movie asked for.
#pragma once

class CMovie {
 public:
  // Marks the player ready; every movie may be skipped when allSkippable.
  static void Init(bool allSkippable);

  // The movie volume (0 to 100) moved over seconds (here at once).
  static void SetVolume(float volume, float seconds);

  // Plays a movie file full screen; here it only records the path. 1.
  static int movie(const char* pPath, bool bBlocking, bool bSkippable, int audioType);

  static bool ms_bInitialized;
  static bool ms_bAllSkippable;
  static float ms_fVolume;
  static char ms_aLastMovie[160];
  static float ms_fFadeSeconds;
};
