#include "Movie/Movie.h"

float CMovie::ms_fVolume = 100.0f;
float CMovie::ms_fFadeSeconds = 0.0f;

void CMovie::SetVolume(float volume, float seconds) {
  ms_fVolume = volume;
  ms_fFadeSeconds = seconds;
}
