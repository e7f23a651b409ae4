/*
 * Keeps one flags word: setting adds bits, clearing drops them together.
 */
#include "Game/Code/DataDirty.h"

namespace {
u32 gDirtyDataFlag = 0;
}

void gSetDataDirty(u32 mask) { gDirtyDataFlag |= mask; }
u32 gIsDataDirty() { return gDirtyDataFlag; }
void gClearDirtyData() { gDirtyDataFlag = 0; }
