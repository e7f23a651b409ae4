#include "Game/Code/StrapScreen.h"

#include "Shell/Code/ShGameHooks.h"
#include "System/Platform/HomeButtonManager.h"

namespace {

// The HOME menu, off since start-up, comes back; the movies come with the intro movies.
void PlayIntroMovies() { CHomeButtonManager::Get()->m_bIsEnabled = true; }

struct SRegistration {
  SRegistration() { g_ShGameHooks.m_pfnPlayIntroMovies = PlayIntroMovies; }
};
SRegistration s_Registration;

}  // namespace
