// Named heaps over memory areas, heap stacks per thread, and the block allocator.
#pragma once

#include "Console/Types.h"

enum MEM_STRATEGY {
  STRATEGY_LO_HI = 0,
  STRATEGY_PERM = 0,
  STRATEGY_HI_LO = 1,
  STRATEGY_TEMP = 1,
  STRATEGY_MASK = 3,
  STRATEGY_PREFER_FRAGMENTS = 4,
  STRATEGY_TRACK_ALLOC_ONLY = 8,
  STRATEGY_REALLOC_MOVE_NOT_SHRINK = 16,
  STRATEGY_REALLOC_SAME_NOT_SHRINK = 32,
};

struct MEMHEAP_S;

// Heap management.
void MemInitSystem();
void MemCreateHeap(u32 id, u32 strategy, void* block, u32 size);
void MemAllocHeap(u32 id, u32 strategy, u32 size);
void MemAliasHeap(u32 aliasId, u32 strategy, u32 targetId);
void MemSetHeapStrategy(u32 id, u32 strategy);
void MemFreeHeap(u32 id);
bool MemHeapExists(u32 id);
u32 MemGetHeapFreeMemory(u32 id);
// The bytes of the blocks allocated through this heap (not its aliases) and not yet freed; 0
// for a heap that does not exist.
u32 MemGetHeapUsedMemory(u32 id);
void MemPushHeap(u32 id);
void MemPopHeap();

// Allocation from the calling thread's current heap. A failed allocation stops the program.
void* MemMalloc(u32 size);
void* MemMallocAligned(u32 size, u32 align);
void* MemCalloc(u32 count, u32 size);
void* MemRealloc(void* p, u32 size);
void MemFree(void* p);

// Global operator new goes to MemMalloc (size 0 becomes 1) only while routing is on and the
// calling thread is an engine thread outside a host-allocation scope; otherwise to malloc.
// Operator delete tells the two apart by address: memory inside a heap goes to MemFree.
// So a heap's raw block must not be released while its heap exists.
void MemRouteOperatorNew(bool route);

// Diagnostics (trace output only).
void MemShowSystemInfo(u32);
void MemShowHeapContents(u32 id, bool skipMarked);
void MemShowHeapFragments(u32 id, bool showAllocations, bool force);
const char* MemGetHeapStructName(MEMHEAP_S* heap);
