// The memory arenas: two blocks taken once per process with the console's sizes (MEM1
// 0x01600000 bytes, MEM2 0x03C00000 bytes), 32-byte aligned. Lo and Hi bound what is free
// in each; allocations from the low end move Lo up.
#pragma once

#include "Console/Types.h"

void* OSGetMEM1ArenaLo();
void* OSGetMEM1ArenaHi();
void OSSetMEM1ArenaLo(void* lo);
void OSSetMEM1ArenaHi(void* hi);
void* OSGetMEM2ArenaLo();
void* OSGetMEM2ArenaHi();
void OSSetMEM2ArenaLo(void* lo);
void OSSetMEM2ArenaHi(void* hi);

// size bytes at Lo rounded up to align (a power of two); Lo moves past them, rounded up to
// align. Null, Lo unchanged, when they do not fit below Hi or align is not a power of two.
void* OSAllocFromMEM1ArenaLo(u32 size, u32 align);
void* OSAllocFromMEM2ArenaLo(u32 size, u32 align);

// The second memory of a retail console: 0x04000000 bytes.
u32 OSGetConsoleSimulatedMem2Size();
u32 OSGetPhysicalMem2Size();

// True when p lies in either arena block, whatever Lo and Hi are now.
bool OSIsArenaAddress(const void* p);
