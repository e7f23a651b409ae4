// The HUD's title line: the name of the game its table plays.
#pragma once

#include "Game/Code/AI/GameTypes.h"

// Writes the name of gameType into the HUD's title; in the mixed game, "HORSE - " and the
// name of the game of the moment.
void gHUDShowGameTitle(ePokerGameType gameType);
