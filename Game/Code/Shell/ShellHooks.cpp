// The game's side of the shell manager: the hooks it calls at start-up, per session, per
// screen and per frame.
#include "Shell/Code/ShManager.h"

int g_iDisableControllerUnplugged = -1;

// The game registers no shell object classes of its own yet.
int CShManager::GameInit() { return 1; }
void CShManager::GameExit() {}
int CShManager::GameInitSession() { return 1; }
int CShManager::GameExitSession() { return 1; }
int CShManager::ProcBackground() { return 1; }
int CShManager::DrawBackground() { return 1; }

void SetupShellController() {}

bool HandleMessageBoxes() {
  if (g_iDisableControllerUnplugged > 0) {
    --g_iDisableControllerUnplugged;
  }
  // The game shows no controller-removed message of its own yet.
  return false;
}

// Team games: the away team and the defence are never a player's, the home team and the
// offence always are.
bool DoesPadControlAwayTeam(int) { return false; }
bool DoesPadControlHomeTeam(int) { return true; }
bool DoesPadControlOffense(int) { return true; }
bool DoesPadControlDefense(int) { return false; }
