// The game's movie interface over the movie player: full-screen movies that play in a loop
// of their own until they end, are skipped or fail; the looping shell movie that plays
// while the frame loop goes on and that shell objects draw into their rectangles; and the
// movie sound's volume (0 to 100) with its ramps. One movie at a time.
#pragma once

#include "Console/GX/GXStruct.h"
#include "Console/THP/THP.h"
#include "Movie/THPFile.h"

class CTextureAsset;

enum MovieAudioType { MOVIE_AUDIO_NONE = 0, MOVIE_AUDIO_STEREO = 1 };

struct shellMovieResources {
  THPVideoInfo videoInfo;
  THPAudioInfo audioInfo;
  u32 x;  // the frame centred on the screen
  u32 y;
  const GXRenderModeObj* rmode;
  u8* pBuffer;  // the player's work buffer, null while no movie holds one
};

class CMovie {
 public:
  // Every full-screen movie may be skipped when allSkippable.
  static void Init(bool allSkippable);

  // Plays "/Movies/" + name + ".thp" full screen: 0 once it ended or was skipped (A just
  // pressed on an attached pad, when skippable or all movies are), and at once before Init;
  // -1 for a movie that cannot be opened or prepared, or that fails while playing.
  static int movie(const char* name, bool skippable, MovieAudioType type);

  // Opens, prepares and starts name + ".thp" looping: 0, or -1 when it cannot be opened or
  // prepared. A work buffer not given back stops the program.
  static int startShellMovie(const char* name, unsigned long, CTextureAsset*);
  static int stopShellMovie();
  // 0 stopped or in error, 1 prepared, 2 playing, finished or paused.
  static int isShellMoviePlaying();
  // The shell movie's current frame scaled into the rectangle.
  static void DrawFrame(unsigned long x, unsigned long y, unsigned long w, unsigned long h);
  // The shell movie is drawn straight into the frame: no texture asset.
  static CTextureAsset* CreateShellTexAsset() { return nullptr; }
  static void DestroyShellTexAsset(CTextureAsset*) {}

  // The target volume, clamped to 0..100: at once when seconds <= 0 (both movie voices
  // follow), else a ramp of |target - current| / seconds a second.
  static void SetVolume(float volume, float seconds);
  // One frame of the ramp (full-screen movies only).
  static void UpdateVolumeRamping();

  static bool ms_bInited;
  static bool ms_bAllMoviesSkippable;
  static float ms_fCurrentVolume;
  static float ms_fTargetVolume;
  static float ms_fDeltaVolume;
  static shellMovieResources rsrcs;
};
