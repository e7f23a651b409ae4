// What the table's rules use of the game flow and the career that those subsystems do not
// offer yet: stand-ins that answer as a game outside any career event would. The game
// flow's globals and the career manager replace this file when they land.
#pragma once

#include "Console/Types.h"

// The focused table's session index, written by that table's update.
extern int gFocusedGameIndex;
// Session updates between updates of a table that is not focused; 1 at start-up.
extern int gPokerSessionTimeSlice;

// The game-speed option (0 standard, 1 fast, 2 maximum; 0 when missing).
int gGetGameSpeedOption();
// Asks the game flow to leave the game with a reason code; the last one stays readable.
void gSetLeaveDemoFlag(int reason);
int gGetLeaveDemoFlag();

// The career's current event is one of its key events.
bool gIsCurrentEventKeyEvent();
// The cut scene of a featured professional, 0 for none.
u32 gGetProPlayerCutScene(u32 proID);
// The unlockables manager holds unlockables waiting to be shown.
bool gHasUnlockablesToShow();
