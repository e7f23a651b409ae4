// What the table's rules use of the career that it does not offer yet: stand-ins that
// answer as a game outside any career event would. The career manager replaces this file
// when it lands.
#pragma once

#include "Console/Types.h"

class CPokerGame;
class CTable;

// The career's current event is one of its key events.
bool gIsCurrentEventKeyEvent();
// The cut scene of a featured professional, 0 for none.
u32 gGetProPlayerCutScene(u32 proID);
// The professional's unlockable of that kind (the item of that name in his table), 0 for none.
u32 gGetProPlayerUnlockableObject(u32 proID, u32 kind);
// The unlockables manager holds unlockables waiting to be shown.
bool gHasUnlockablesToShow();
// The unlockables list's item whose id (0xe181f1e9) is the one given; the list is empty
// before the unlockables land.
const CTable* gFindUnlockableByID(u32 id);
// A career game (that game, when one is given, being the focused one): a career event's
// save data, no demo, the player in the career's area (GameFlowPredicates.cpp).
bool gIsCareerGame(const CPokerGame* game);
