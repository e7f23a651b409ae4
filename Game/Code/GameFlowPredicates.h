// What the rest of the game asks about the running game, beside gIsCareerGame
// (AI/TableFlowServices.h) and gIsAnyCutScene (GameFlowCharacters.h).
#pragma once

// The current save data is a fantasy event's.
bool gIsFantasyGame();
// The current save data is a heads-up game's.
bool gIsHeadsUpGame();
