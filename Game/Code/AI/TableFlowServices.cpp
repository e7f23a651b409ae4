#include "Game/Code/AI/TableFlowServices.h"

bool gIsCurrentEventKeyEvent() { return false; }
u32 gGetProPlayerCutScene(u32) { return 0; }
bool gHasUnlockablesToShow() { return false; }
const CTable* gFindUnlockableByID(u32) { return nullptr; }
bool gIsCareerGame(const CPokerGame*) { return false; }
