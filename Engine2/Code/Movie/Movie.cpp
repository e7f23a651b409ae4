#include "Movie/Movie.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Math/MathHelpers.h"
#include "System/OS/System.h"

bool CMovie::ms_bInitialized = false;
bool CMovie::ms_bAllSkippable = false;
float CMovie::ms_fCurrentVolume = 100.0f;
float CMovie::ms_fTargetVolume = 100.0f;
float CMovie::ms_fDeltaVolume = 0.0f;
char CMovie::ms_aLastMovie[160] = {};

void CMovie::Init(bool allSkippable) {
  ms_bInitialized = true;
  ms_bAllSkippable = allSkippable;
}

void CMovie::SetVolume(float volume, float seconds) {
  ms_fTargetVolume = std::clamp(volume, 0.0f, 100.0f);
  if (seconds <= 0.0f) {
    ms_fCurrentVolume = ms_fTargetVolume;
    return;
  }
  ms_fDeltaVolume = std::fabs(ms_fTargetVolume - ms_fCurrentVolume) / seconds;
}

void CMovie::UpdateVolumeRamping() {
  if (ms_fTargetVolume != ms_fCurrentVolume) {
    MoveToward(ms_fCurrentVolume, ms_fTargetVolume, ms_fDeltaVolume * CSystem::s_pCSystem->m_DeltaTime);
  }
}

int CMovie::movie(const char* pPath, bool, bool, int) {
  std::snprintf(ms_aLastMovie, sizeof(ms_aLastMovie), "%s", pPath);
  return 1;
}
