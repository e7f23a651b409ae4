// The allocator's records (areas, heaps, heap stacks) and the calls its files share.
// Every function here expects the caller to hold the allocator lock (CMemLock).
#pragma once

#include "Console/Types.h"
#include "System/Memory/MemChunk.h"

const int MAX_AREAS = 60;
const int MAX_HEAPS = 200;
const int NUM_HEAP_STACKS = 20;
const int HEAP_STACK_DEPTH = 13;

// Statistics of one side of an area; the free counts cover fragments, not the rover.
struct MEMSTAT_S {
  s32 m_iUsedBlocks;
  u32 m_iUsedMemory;  // units
  u32 m_iMostMemory;  // units
  s32 m_iFreeBlocks;
  u32 m_iFreeMemory;  // units
};

enum { MEMSIDE_LOWER = 0, MEMSIDE_UPPER = 1 };

struct MEMAREA_S {
  MEMCHUNK_S* m_pFreeBlock;  // the rover
  MEMCHUNK_S* m_pHeadGuard;
  MEMCHUNK_S* m_pTailGuard;
  void* m_pAreaStart;
  s32 m_iHeapCount;  // 0 while the record is free
  u32 m_iLeastFree;  // units
  MEMSTAT_S m_aHeapStats[2];
  MEMAREA_S* m_pNextFreeArea;
};

struct MEMHEAP_S {
  u32 m_iHeapID;
  MEMAREA_S* m_pArea;  // null while the record is free
  u32 m_iStrategy;
  s32 m_iUsedBlocks;
  u32 m_iUsedMemory;  // units
  u32 m_iMostMemory;  // units
  MEMHEAP_S* m_pNextFreeHeap;
};

struct HEAPSTACKINFO_S {
  uintptr_t m_uThreadID;  // 0: slot free
  u32 m_uStackTop;
  MEMHEAP_S* m_pCurrHeap;
  MEMHEAP_S* m_aHeapStack[HEAP_STACK_DEPTH];
};

// The process-wide allocator lock, held for the life of the object (recursive).
class CMemLock {
 public:
  CMemLock();
  ~CMemLock();
  CMemLock(const CMemLock&) = delete;
  CMemLock& operator=(const CMemLock&) = delete;
};

// Heaps by id (first match), the caller's current heap (fatal when it has none), and
// the owner word of used chunks.
MEMHEAP_S* MemFindHeap(u32 id);
MEMHEAP_S* MemGetCurrentHeap();
u32 MemHeapOwnerWord(const MEMHEAP_S* heap);
// The heap named by a used chunk's owner word, directly or through its tracker record (a
// record that does not point back at the chunk, or a word naming neither, is fatal).
MEMHEAP_S* MemChunkOwnerHeap(const MEMCHUNK_S* chunk);
// The owner word of a new used chunk: a filled tracker record when the tracker gives one,
// else the heap.
u32 MemTrackAllocation(MEMCHUNK_S* chunk, MEMHEAP_S* heap, u32 units);
// Before a tracked chunk is freed: its owner becomes its heap again, the free joins the
// history (unless the heap tracks allocations only) and its record is released.
void MemTrackFree(MEMCHUNK_S* chunk);
// A tracked chunk resized in place: its record takes the new size and the caller's stack.
void MemTrackResize(MEMCHUNK_S* chunk);

// The statistics of the side of the area that chunk lies on (below the rover: lower).
MEMSTAT_S* MemSideStats(MEMAREA_S* area, const MEMCHUNK_S* chunk);
// Adds units to a used-memory count and its high-water mark.
void MemAddUsed(u32* used, u32* most, u32 units);
// Records the rover's size in m_iLeastFree when it is the smallest yet.
void MemNoteLeastFree(MEMAREA_S* area);

// True for an address inside a live area (any heap's memory).
bool MemIsHeapAddress(const void* p);

// The two strategies and the dispatch on a heap's strategy; size 0 gives null.
void* MemMallocLoHi(u32 size, u32 align, MEMHEAP_S* heap, MEMAREA_S* area);
void* MemMallocHiLo(u32 size, u32 align, MEMHEAP_S* heap, MEMAREA_S* area);
void* MemMallocFromHeap(u32 size, u32 align, MEMHEAP_S* heap);

// The used chunk behind a block given to MemFree or MemRealloc (fatal when corrupt or
// free). An alignment header is passed through to its chunk; *pAligned tells.
MEMCHUNK_S* MemGetUsedChunk(void* p, bool* pAligned);
// Gives a used chunk back to its heap and merges it with free neighbours.
void MemFreeChunk(MEMCHUNK_S* chunk);
// Merges the free chunk after x into the free chunk x (MemFree's forward merge).
void MemMergeFollowing(MEMAREA_S* area, MEMSTAT_S* side, MEMCHUNK_S* x);

// The stop messages of damaged headers.
inline constexpr char kMemCorruptHeader[] = "CMemory : Corrupt memory block header!\n";
inline constexpr char kMemInvalidBlock[] = "WARNING - Attempt to free an invalid or corrupt memory block\n";
inline constexpr char kMemOverrun[] = "WARNING - Memory overrun detected during free()\n";

// Reads a header the allocator is about to rely on; a bad check value is fatal.
void MemVerifyChunk(const MEMCHUNK_S* chunk, const char* message = kMemCorruptHeader);
// The physically following and preceding chunks, verified.
MEMCHUNK_S* MemStepForward(MEMCHUNK_S* x);
MEMCHUNK_S* MemStepBack(MEMCHUNK_S* x);
