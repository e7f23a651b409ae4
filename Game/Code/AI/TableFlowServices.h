// What the table's rules ask of the game around them: the career's key events, the
// unlockables waiting to be shown, a professional's unlockable item and whether a game is a
// career game.
#pragma once

#include "Console/Types.h"

class CPokerGame;
class CTable;

// The career's current event is one of its key events; a professional's tip cut scene
// (false when he has no profile) and his unlockable of that kind (0 for none). The career
// defines these.
bool gIsCurrentEventKeyEvent();
bool gGetProPlayerCutScene(u32 proID, u32& cutScene);
u32 gGetProPlayerUnlockableObject(u32 proID, u32 kind);
// The unlockables manager holds unlockables waiting to be shown.
bool gHasUnlockablesToShow();
// The unlockables list's item whose id (0xe181f1e9) is the one given; the list is empty
// before the unlockables land.
const CTable* gFindUnlockableByID(u32 id);
// A career game (that game, when one is given, being the focused one): a career event's
// save data, no demo, the player in the career's area (GameFlowPredicates.cpp).
bool gIsCareerGame(const CPokerGame* game);
