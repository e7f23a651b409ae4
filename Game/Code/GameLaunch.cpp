// The last step of every launch: the front end hands the new game to the master flow.
#include "Game/Code/CareerManager.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Shell/ScrMainMenu.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Stores the launch choices in the career and level managers, takes the career name from the
// player blueprint and moves the shell on last, once everything else is set.
void gTriggerStartofNewGame(u32 returnScreen, int simultaneousGames) {
  CCareerManager::Get()->m_HoldemFoldemMode = gHoldemFoldemFlag;
  CLevelManager::Get()->m_SimultaneousGames = simultaneousGames;
  gSetInitialFrontendScreen(returnScreen);
  const CTable* blueprint = CTable::s_pGlobalTable->GetTable(SYSID("CustomPlayerBlueprint"), false);
  const char* name = nullptr;
  // Without the table or its display name, no new career name is set.
  if (blueprint != nullptr && blueprint->TryToGetString(SYSID("displayName"), name)) {
    CCareerManager::Get()->SetUserCareerName(name);
  }
  gSetGameOption(SYSID("SitOutOption"), 0);
  CShManager* shell = CShManager::Get();
  gSetDefaultControlPad(static_cast<unsigned>(shell->m_iInitiatorPadNumber), true);
  shell->ForewardToShellScreen(0, 0);
}
