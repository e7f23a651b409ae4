// The start-up layout of the engine heaps over the console's two memory arenas.
#pragma once

#include "Console/Types.h"

// Retail memory budget left to the game when the debug heap is restricted.
extern const u32 g_iFinalBuildHeapSize;

void InitEngineMemory();
