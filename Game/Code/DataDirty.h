// The unsaved-data flags word. Placeholder until the save-data screens land: their save
// code replaces this file (and clears the word after a save or a load).
#pragma once

#include "Console/Types.h"

void gSetDataDirty(u32 mask);
u32 gIsDataDirty();
void gClearDirtyData();
