// The movie interface. Its volume (0 to 100) and the ramps toward a target are its own; the
// full-screen movie is still a placeholder that records the last movie asked for.
#pragma once

class CMovie {
 public:
  // Marks the player ready; every movie may be skipped when allSkippable.
  static void Init(bool allSkippable);

  // The target volume, clamped to 0..100: at once when seconds <= 0, else a ramp of
  // |target - current| / seconds a second.
  static void SetVolume(float volume, float seconds);
  // One frame of the ramp: the current volume moves toward the target by the ramp speed times
  // the frame's step.
  static void UpdateVolumeRamping();

  // Plays a movie file full screen; here it only records the path. 1.
  static int movie(const char* pPath, bool bBlocking, bool bSkippable, int audioType);

  static bool ms_bInitialized;
  static bool ms_bAllSkippable;
  static float ms_fCurrentVolume;
  static float ms_fTargetVolume;
  static float ms_fDeltaVolume;
  static char ms_aLastMovie[160];
};
