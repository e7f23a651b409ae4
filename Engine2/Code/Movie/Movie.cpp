#include "Movie/Movie.h"

#include <cstdio>

bool CMovie::ms_bInitialized = false;
bool CMovie::ms_bAllSkippable = false;
float CMovie::ms_fVolume = 100.0f;
float CMovie::ms_fFadeSeconds = 0.0f;
char CMovie::ms_aLastMovie[160] = {};

void CMovie::Init(bool allSkippable) {
  ms_bInitialized = true;
  ms_bAllSkippable = allSkippable;
}

void CMovie::SetVolume(float volume, float seconds) {
  ms_fVolume = volume;
  ms_fFadeSeconds = seconds;
}

int CMovie::movie(const char* pPath, bool, bool, int) {
  std::snprintf(ms_aLastMovie, sizeof(ms_aLastMovie), "%s", pPath);
  return 1;
}
