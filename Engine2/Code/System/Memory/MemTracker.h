// The allocation tracker: one record per live allocation (block, heap, size, call stack)
// and the records of recent frees as a history. Active only after MemEnableTracker, which
// start-up calls on a development console.
#pragma once

#include "Console/Types.h"

struct MEMCHUNK_S;
struct MEMHEAP_S;

const u32 NUM_TRACKER_BLOCKS = 49152;
const int TRACKER_CALLSTACK_DEPTH = 31;

class CMemTrackerBlock {
 public:
  // A lone record (its ring is itself).
  CMemTrackerBlock();

  // Insert the lone record p just before / just after this one; p not alone is fatal.
  void AddPrevInList(CMemTrackerBlock* p);
  void AddNextInList(CMemTrackerBlock* p);
  // Takes this record out of its ring and leaves it alone.
  void UnlinkFromList();
  bool IsAlone() const { return m_pNext == this; }

  CMemTrackerBlock* m_pNext;
  CMemTrackerBlock* m_pPrev;
  MEMCHUNK_S* m_pChunkAddr;
  MEMHEAP_S* m_pChunkHeap;
  u32 m_uChunkSize;  // units
  uintptr_t m_aCallStack[TRACKER_CALLSTACK_DEPTH];  // innermost first, 0 ends a shorter one
};

// Creates the records in the current heap and puts them all in the free ring; later calls
// do nothing. The count is NUM_TRACKER_BLOCKS outside tests.
void MemEnableTracker(u32 count = NUM_TRACKER_BLOCKS);
// Gives every tracked block its heap back as owner and frees the records (tests).
void MemDisableTracker();
bool MemIsTrackerEnabled();

// A record from the head of the free ring, made the newest of the used ring; null when the
// tracker is off, off the main thread, or with every record in use (a warning).
CMemTrackerBlock* MemAllocTrackerBlock();
// Moves a record from the used ring to the end of the free ring (history), or with
// reuseFirst to its head.
void MemFreeTrackerBlock(CMemTrackerBlock* block, bool reuseFirst);
// Traces the used (used = true) or free ring's records whose chunk lies in [from, to).
void MemShowTrackerHistory(MEMCHUNK_S* from, MEMCHUNK_S* to, bool used);

// Chunk owner words of tracked blocks: record numbers above every heap record's word.
u32 MemTrackerOwnerWord(const CMemTrackerBlock* block);
// The record an owner word names, or null when it names none.
CMemTrackerBlock* MemTrackerFromOwnerWord(u32 owner);

// The return addresses of the caller's call chain, innermost first, at most count; a
// shorter list ends with 0. Nothing for count below 1.
void SaveCallStack(uintptr_t* buffer, int count);
// Traces the symbol name of each entry up to a 0 entry or count entries.
void ShowCallStack(const uintptr_t* buffer, int count);
