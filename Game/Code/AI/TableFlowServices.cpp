#include "Game/Code/AI/TableFlowServices.h"

int gFocusedGameIndex = 0;
int gPokerSessionTimeSlice = 1;

bool gIsCurrentEventKeyEvent() { return false; }
u32 gGetProPlayerCutScene(u32) { return 0; }
bool gHasUnlockablesToShow() { return false; }
bool gIsCareerGame(const CPokerGame*) { return false; }
