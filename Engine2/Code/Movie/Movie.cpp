#include "Movie/Movie.h"

float CMovie::ms_fVolume = 100.0f;

void CMovie::SetVolume(float volume, float) { ms_fVolume = volume; }
