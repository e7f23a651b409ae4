// The game's side of the shell manager: the hooks it calls at start-up, per session, per
// screen and per frame.
#include "Game/Code/Shell/ShObjMenuQuad.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"

int g_iDisableControllerUnplugged = -1;

namespace {
// The game's shell object classes built so far; the 3D ones join as they land.
CShObjClassEntry s_aGameClassList[] = {
    {"CShObjMenuQuad", AllocCShObjMenuQuad, 0},
    {nullptr, nullptr, 0},
};
CShObjClassTable s_cGameClassTable = {nullptr, s_aGameClassList};
}  // namespace

int CShManager::GameInit() {
  if (m_cClassTypes.AddClassTable(&s_cGameClassTable) == 0) {
    SysError("CShManager::GameInit - Bad class list!\n");
  }
  return 1;
}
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
