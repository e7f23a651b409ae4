// The main menu's launches and the state they share with the career and the game flow.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameParameters.h"

// 1 only while a hold'em-or-fold'em game is being launched.
extern int gHoldemFoldemFlag;
// Set on the main menu's first entry.
extern int gFirstTimeFlag;
// The hint the loading screen shows.
extern char gLoadingHintString[256];

// The end of a fresh launch whose set-up the level manager holds: the level (an owned item of
// the unlockable type), the opponents and the trigger, returning to the current screen.
void gStartSetUpGame(int unlockableType, ePMAssignmentTypes assignment, int players, u32 featuredPro, bool flag);

// The attract demo's launch, the demo manager's callback.
int StartVORNDemo(int unused);
