#include "Game/Code/StrapScreen.h"

#include "Shell/Code/ShManager.h"
#include "System/Platform/HomeButtonManager.h"

// The HOME menu, off since start-up, comes back; the movies come with the intro movies.
void PlayIntroMovies() { CHomeButtonManager::Get()->m_bIsEnabled = true; }
