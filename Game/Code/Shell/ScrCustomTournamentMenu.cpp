// The custom tournament's set-up screen: its lines step the level manager's set-up, and its
// start launches the tournament so set up, as the test tournament is launched (the
// custom-tournament slot, a venue the player owns and a random tournament field), but with the
// player seated at it.
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Shell/ScrMainMenu.h"
#include "Game/Code/Unlockables.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"

namespace {

// A set-up left by another screen is no tournament: nothing starts.
int LaunchCustomTournament(CNamedClass*, CTable*) {
  CLevelManager* levels = CLevelManager::Get();
  if (levels->m_iIsTournament == TOURNAMENT_NONE || levels->m_iIsNetGame != 0) {
    PlayShellSound("MenuError");
    return 0;
  }
  SysMessage("Custom tournament - %s, %d tables, buy-in %u, blind %u\n", gGetGameName(levels->m_eGameType),
             levels->GetNumberOfTables(), levels->m_iBuyIn, levels->m_iBlind);
  gSetCurrentSaveDataType(SAVED_DATA_CUSTOM_TOURNAMENT);
  gHoldemFoldemFlag = 0;
  gStartSetUpGame(eUNLOCKABLE_LEVELS, PM_ASSIGN_RANDOM_TOURNAMENT, levels->GetNumberOfPlayers(), 0, true);
  return 1;
}

CScriptFuncEntry s_aFuncCustomTournamentMenu[] = {
    {"LaunchCustomTournament", LaunchCustomTournament},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncCustomTournamentMenu(s_aFuncCustomTournamentMenu);

}  // namespace
