// The render library's heaps: every graphics allocation goes to one of the names made here.
#pragma once

#include "Console/Types.h"

// The size of "HeapRwGlobal", the block that most graphics heaps share.
extern const u32 g_iRwGlobalHeapSize;
// The graphics driver's current heap (a SysID).
extern u32 g_iCurrentDriverHeap;

// Makes the graphics heaps and their aliases, once, after "HeapPerm", "HeapTemp",
// "HeapPermFast" and "HeapTempFast" exist.
void InitRenderwareMemory();
