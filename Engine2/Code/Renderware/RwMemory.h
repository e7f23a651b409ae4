// Memory set-up of the render library. Placeholder until the graphics layer's
// heaps land.
#pragma once

#include "Console/Types.h"

// The graphics driver's current heap (a SysID).
extern u32 g_iCurrentDriverHeap;

void InitRenderwareMemory();
