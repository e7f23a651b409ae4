#include "Game/Code/AI/TableFlowServices.h"

#include "Game/Code/Shell/GameOptions.h"

namespace {

const u32 kGameSpeedOption = 0x46E91D3E;
int s_LeaveDemoFlag = 0;

}  // namespace

int gFocusedGameIndex = 0;
int gPokerSessionTimeSlice = 1;

int gGetGameSpeedOption() { return gGetGameOption(kGameSpeedOption); }

void gSetLeaveDemoFlag(int reason) { s_LeaveDemoFlag = reason; }
int gGetLeaveDemoFlag() { return s_LeaveDemoFlag; }

bool gIsCurrentEventKeyEvent() { return false; }
u32 gGetProPlayerCutScene(u32) { return 0; }
bool gHasUnlockablesToShow() { return false; }
