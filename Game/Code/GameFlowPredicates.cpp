/*
 * Answers which kind of game is running from the current save data type; the career check also
 * requires no demo, the career area and, if a game is given, its focus.
 */
#include "Game/Code/GameFlowPredicates.h"

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/Globals.h"

bool gIsCareerGame(const CPokerGame* game) {
  if (gGetCurrentSaveDataType() != SAVED_DATA_VORN_EVENT || gIsDemoMode() != 0 || !gInCareerGameArea()) {
    return false;
  }
  return game == nullptr || game->IsFocusedGame();
}

bool gIsFantasyGame() { return gGetCurrentSaveDataType() == SAVED_DATA_FANTASY_EVENT; }

bool gIsHeadsUpGame() { return gGetCurrentSaveDataType() == SAVED_DATA_HEADSUP; }
