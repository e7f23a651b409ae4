// The shell manager's game hooks and the game's answers, through what the game filled in.
#include "Shell/Code/ShGameHooks.h"

#include "Shell/Code/ShControlSource.h"
#include "Shell/Code/ShManager.h"

// Null pointers are constant initialisation, done before any static constructor runs, so hooks
// filled in by such constructors are not wiped afterwards.
SShGameHooks g_ShGameHooks = {};

int g_iDisableControllerUnplugged = -1;

namespace {

// A missing hook counts as a step that succeeded, so the manager can go through its start-up,
// sessions and background without a game attached.
int Step(int (*pfnHook)(CShManager&), CShManager& shell) { return pfnHook != nullptr ? pfnHook(shell) : 1; }
bool Ask(bool (*pfnHook)(int), int pad) { return pfnHook != nullptr && pfnHook(pad); }

}  // namespace

int CShManager::GameInit() { return Step(g_ShGameHooks.m_pfnInit, *this); }
void CShManager::GameExit() {
  // Tested here rather than through Step, because this hook returns nothing.
  if (g_ShGameHooks.m_pfnExit != nullptr) {
    g_ShGameHooks.m_pfnExit(*this);
  }
}
int CShManager::GameInitSession() { return Step(g_ShGameHooks.m_pfnInitSession, *this); }
int CShManager::GameExitSession() { return Step(g_ShGameHooks.m_pfnExitSession, *this); }
int CShManager::ProcBackground() { return Step(g_ShGameHooks.m_pfnProcBackground, *this); }
int CShManager::DrawBackground() { return Step(g_ShGameHooks.m_pfnDrawBackground, *this); }

void SetupShellController() {
  if (g_ShGameHooks.m_pfnSetupController != nullptr) {
    g_ShGameHooks.m_pfnSetupController();
  }
}
// The null test must come first: && stops there, so an empty hook is never called.
bool HandleMessageBoxes() {
  return g_ShGameHooks.m_pfnHandleMessageBoxes != nullptr && g_ShGameHooks.m_pfnHandleMessageBoxes();
}
void PlayIntroMovies() {
  if (g_ShGameHooks.m_pfnPlayIntroMovies != nullptr) {
    g_ShGameHooks.m_pfnPlayIntroMovies();
  }
}

// The four questions are independent hooks. With none filled in, a pad controls neither team and
// is on neither offense nor defense.
bool DoesPadControlAwayTeam(int pad) { return Ask(g_ShGameHooks.m_pfnDoesPadControlAwayTeam, pad); }
bool DoesPadControlHomeTeam(int pad) { return Ask(g_ShGameHooks.m_pfnDoesPadControlHomeTeam, pad); }
bool DoesPadControlOffense(int pad) { return Ask(g_ShGameHooks.m_pfnDoesPadControlOffense, pad); }
bool DoesPadControlDefense(int pad) { return Ask(g_ShGameHooks.m_pfnDoesPadControlDefense, pad); }
