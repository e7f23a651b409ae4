// The wrist-strap screen and the intro movies of start-up.
#pragma once

#include <cstddef>

#include "Console/Types.h"
#include "Movie/Movie.h"

// Shows the strap picture until it has faded out; once, during start-up. The PC option
// --skip-intro leaves it out.
void gProcessStrapScreen();

// The strap picture's file for a console language and aspect-ratio setting.
void gGetStrapPictureName(u8 language, u8 aspect, char* pName, size_t size);

// The strap screen's timing, in milliseconds of the system clock: the picture fades in,
// holds and fades out after a held button (once a second has passed) or after 15 s.
class CStrapFade {
 public:
  explicit CStrapFade(u32 now);
  // The start of a pass at time now: false once the fade-out is over.
  bool Begin(u32 now);
  // Whether this pass reads the remotes (strictly more than a second since the start).
  bool AcceptsInput() const;
  // The rest of the pass, after the clock's tick at time now: starts the fade-out when its
  // time has come or a button is held; the picture's alpha for this pass.
  u8 Decide(u32 now, bool bButtonHeld);
  bool IsFadingOut() const { return m_bFadingOut; }
  // Milliseconds from the start to the last Begin.
  u32 GetElapsed() const { return m_Elapsed; }

 private:
  u32 m_StartTime;
  u32 m_FadeStartTime;
  u32 m_Elapsed;
  f32 m_T;
  bool m_bFadingOut;
};

// Enables the HOME menu again and plays the intro movies through play (CMovie::movie in the
// game) unless the kiosk version is on or the developer option leaves them out. The game's
// start-up plays none with --skip-intro.
void gPlayIntroMovies(int (*play)(const char*, bool, MovieAudioType));
