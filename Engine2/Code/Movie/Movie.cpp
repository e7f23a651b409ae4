#include "Movie/Movie.h"

#include <cstdio>

float CMovie::ms_fVolume = 100.0f;
float CMovie::ms_fFadeSeconds = 0.0f;
char CMovie::ms_aLastMovie[160] = {};

void CMovie::SetVolume(float volume, float seconds) {
  ms_fVolume = volume;
  ms_fFadeSeconds = seconds;
}

int CMovie::movie(const char* pPath, bool, bool, int) {
  std::snprintf(ms_aLastMovie, sizeof(ms_aLastMovie), "%s", pPath);
  return 1;
}
