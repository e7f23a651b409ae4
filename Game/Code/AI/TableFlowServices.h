// What the table's rules use of the game flow and the career that those subsystems do not
// offer yet: stand-ins that answer as a game outside any career event would. The game
// flow's globals and the career manager replace this file when they land.
#pragma once

#include "Console/Types.h"

class CPokerGame;

// The focused table's session index, written by that table's update.
extern int gFocusedGameIndex;
// Session updates between updates of a table that is not focused; 1 at start-up.
extern int gPokerSessionTimeSlice;

// The career's current event is one of its key events.
bool gIsCurrentEventKeyEvent();
// The cut scene of a featured professional, 0 for none.
u32 gGetProPlayerCutScene(u32 proID);
// The unlockables manager holds unlockables waiting to be shown.
bool gHasUnlockablesToShow();
// A career game (that game, when one is given, being the focused one): none runs before
// the career's save data exists.
bool gIsCareerGame(const CPokerGame* game);
