// The allocation tracker's records and rings, and call stacks.
#include "System/Memory/MemTracker.h"

#include <execinfo.h>

#include <new>

#include "System/Core/SysAssert.h"
#include "System/Core/ThreadMutex.h"
#include "System/Memory/MemHeapRecords.h"
#include "System/Memory/MemMapFile.h"
#include "System/Memory/MemRing.h"
#include "System/Memory/Memory.h"

namespace {
// Owner words from here on name tracker records; heap records use 1 to MAX_HEAPS.
const u32 kTrackerOwnerBase = 0x10000;
// Upper limit on the frames taken in one walk, counting the tracker's own; deeper callers are
// dropped.
const int kMaxWalk = 64;

// A null array means the tracker is off. Otherwise each record is in exactly one ring: the used
// ring, headed by the newest allocation, or the free ring, headed by the record to be reused next.
// Free records keep their old contents and so double as the history.
CMemTrackerBlock* s_pMemoryInfoArray = nullptr;
u32 s_uMemoryInfoCount = 0;
CMemTrackerBlock* s_pUsedMemoryInfo = nullptr;
CMemTrackerBlock* s_pFreeMemoryInfo = nullptr;

// Takes the head of a ring off it; the ring's head moves to next or prev.
CMemTrackerBlock* Unlink(CMemTrackerBlock*& head, CMemTrackerBlock* block, bool headToPrev) {
  if (block == head) {
    // The new head must be read before unlinking, which points the record's links at itself. A
    // lone record leaves the ring empty.
    head = block->IsAlone() ? nullptr : (headToPrev ? block->m_pPrev : block->m_pNext);
  }
  block->UnlinkFromList();
  return block;
}

void ShowRecord(const CMemTrackerBlock* block) {
  const u32 bytes = block->m_uChunkSize * MEM_UNIT;
  SysMessage("Block at 0x%08llX, size %4dK (0x%08X), heap %s\n",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(block->m_pChunkAddr)),
             static_cast<int>((bytes + 1023) / 1024), bytes, MemGetHeapStructName(block->m_pChunkHeap));
}
}  // namespace

CMemTrackerBlock::CMemTrackerBlock()
    : m_pNext(this), m_pPrev(this), m_pChunkAddr(nullptr), m_pChunkHeap(nullptr), m_uChunkSize(0), m_aCallStack() {}

void CMemTrackerBlock::AddPrevInList(CMemTrackerBlock* p) {
  SysAssert(p->IsAlone(), "CMemTrackerBlock::AddPrevInList - block is already in a list!\n");
  // Inserting after the predecessor puts p just before this record; called on a ring's head, that
  // is the ring's tail.
  MemRingInsertAfter(m_pPrev, p);
}

void CMemTrackerBlock::AddNextInList(CMemTrackerBlock* p) {
  SysAssert(p->IsAlone(), "CMemTrackerBlock::AddNextInList - block is already in a list!\n");
  MemRingInsertAfter(this, p);
}

void CMemTrackerBlock::UnlinkFromList() { MemRingUnlink(this); }

void MemEnableTracker(u32 count) {
  CMemLock lock;
  if (s_pMemoryInfoArray != nullptr || count == 0) {
    return;
  }
  // The first walk may load the unwinder; do it before any allocation relies on it.
  uintptr_t warm[2];
  SaveCallStack(warm, 2);
  // The array is allocated while s_pMemoryInfoArray is still null, so the tracker does not record
  // its own memory.
  void* records = MemMalloc(count * static_cast<u32>(sizeof(CMemTrackerBlock)));
  CMemTrackerBlock* array = static_cast<CMemTrackerBlock*>(records);
  for (u32 i = 0; i < count; ++i) {
    new (&array[i]) CMemTrackerBlock;
    if (i > 0) {
      // Each record joins at the tail, so they are handed out in index order.
      array[0].AddPrevInList(&array[i]);
    }
  }
  s_uMemoryInfoCount = count;
  s_pFreeMemoryInfo = &array[0];
  s_pUsedMemoryInfo = nullptr;
  s_pMemoryInfoArray = array;
}

void MemDisableTracker() {
  CMemLock lock;
  if (s_pMemoryInfoArray == nullptr) {
    return;
  }
  CMemTrackerBlock* array = s_pMemoryInfoArray;
  // Cleared before MemFree at the end, which would otherwise try to track the release of the
  // records themselves.
  s_pMemoryInfoArray = nullptr;
  if (CMemTrackerBlock* head = s_pUsedMemoryInfo) {
    CMemTrackerBlock* block = head;
    do {
      MEMCHUNK_S* chunk = block->m_pChunkAddr;
      // Live chunks still name their records, so each owner word is turned back into its heap's.
      // Left as it was, the word would match neither a record nor a heap, and the next free would
      // be fatal.
      MemSetChunk(chunk, MemChunkSizeWord(chunk), MemChunkLast(chunk), MemHeapOwnerWord(block->m_pChunkHeap));
      block = block->m_pNext;
    } while (block != head);
  }
  s_pUsedMemoryInfo = s_pFreeMemoryInfo = nullptr;
  s_uMemoryInfoCount = 0;
  MemFree(array);
}

bool MemIsTrackerEnabled() { return s_pMemoryInfoArray != nullptr; }

CMemTrackerBlock* MemAllocTrackerBlock() {
  // Only the main thread's allocations are recorded; chunks of other threads name their heap
  // directly.
  if (s_pMemoryInfoArray == nullptr || !CThreadManager::IsMainThread()) {
    return nullptr;
  }
  if (s_pFreeMemoryInfo == nullptr) {
    SysWarning("Out of tracker blocks, increase NUM_TRACKER_BLOCKS.\n");
    return nullptr;
  }
  CMemTrackerBlock* block = Unlink(s_pFreeMemoryInfo, s_pFreeMemoryInfo, false);
  if (s_pUsedMemoryInfo != nullptr) {
    // The record goes in after the old head and becomes the head itself, so m_pPrev leads from the
    // newest record to older ones. That is why freeing the head moves it to prev.
    s_pUsedMemoryInfo->AddNextInList(block);
  }
  s_pUsedMemoryInfo = block;
  return block;
}

void MemFreeTrackerBlock(CMemTrackerBlock* block, bool reuseFirst) {
  Unlink(s_pUsedMemoryInfo, block, true);
  if (reuseFirst) {
    // Not history: it records nothing any more.
    block->m_pChunkAddr = nullptr;
  }
  if (s_pFreeMemoryInfo == nullptr) {
    s_pFreeMemoryInfo = block;
    return;
  }
  // Joining at the tail keeps a freed record as history for as long as possible. Moving the head
  // onto it instead makes it the next one taken.
  s_pFreeMemoryInfo->AddPrevInList(block);
  if (reuseFirst) {
    s_pFreeMemoryInfo = block;
  }
}

void MemShowTrackerHistory(MEMCHUNK_S* from, MEMCHUNK_S* to, bool used) {
  CMemLock lock;
  CMemTrackerBlock* head = used ? s_pUsedMemoryInfo : s_pFreeMemoryInfo;
  if (head == nullptr) {
    return;
  }
  int total = 0;
  CMemTrackerBlock* block = head;
  do {
    // The range is half-open: a chunk at from counts, one at to does not. This pass only counts,
    // so the second can print "i of total"; it ends back at the head, where the second starts.
    total += block->m_pChunkAddr >= from && block->m_pChunkAddr < to ? 1 : 0;
    block = block->m_pNext;
  } while (block != head);
  int shown = 0;
  do {
    if (block->m_pChunkAddr >= from && block->m_pChunkAddr < to) {
      SysMessage("Displaying block %i of %i\n", ++shown, total);
      ShowRecord(block);
      SysMessage("\n");
    }
    block = block->m_pNext;
  } while (block != head);
}

u32 MemTrackerOwnerWord(const CMemTrackerBlock* block) {
  // The base plus the record's index: record 3 gives 0x10003, well above the heap words, so the
  // two kinds cannot be confused.
  return kTrackerOwnerBase + static_cast<u32>(block - s_pMemoryInfoArray);
}

CMemTrackerBlock* MemTrackerFromOwnerWord(u32 owner) {
  if (s_pMemoryInfoArray == nullptr || owner < kTrackerOwnerBase || owner - kTrackerOwnerBase >= s_uMemoryInfoCount) {
    return nullptr;
  }
  return &s_pMemoryInfoArray[owner - kTrackerOwnerBase];
}

void SaveCallStack(uintptr_t* buffer, int count) {
  if (count < 1) {
    return;
  }
  // The walk starts inside this function (and, under a sanitizer, its interceptor): the list
  // starts at the return address into the caller.
  void* frames[kMaxWalk];
  const int got = backtrace(frames, kMaxWalk);
  void* const caller = __builtin_return_address(0);
  int first = 0;
  while (first < got && frames[first] != caller) {
    ++first;
  }
  // If the caller's address is not among the frames, only this function's own frame is skipped.
  if (first == got) {
    first = 1;
  }
  int stored = 0;
  for (; stored < count && first + stored < got && frames[first + stored] != nullptr; ++stored) {
    buffer[stored] = reinterpret_cast<uintptr_t>(frames[first + stored]);
  }
  // A zero ends a list shorter than the buffer; a full buffer has none, so readers must stop at
  // count as well. With room for 4 and 2 frames found, the third entry is 0 and the fourth is
  // untouched.
  if (stored < count) {
    buffer[stored] = 0;
  }
}

void ShowCallStack(const uintptr_t* buffer, int count) {
  for (int i = 0; i < count && buffer[i] != 0; ++i) {
    SysMessage("   %s\n", SearchMapFileForSymbol(reinterpret_cast<const void*>(buffer[i])));
  }
}

// The allocator's side.

u32 MemTrackAllocation(MEMCHUNK_S* chunk, MEMHEAP_S* heap, u32 units) {
  CMemTrackerBlock* record = MemAllocTrackerBlock();
  if (record == nullptr) {
    return MemHeapOwnerWord(heap);
  }
  record->m_pChunkAddr = chunk;
  record->m_pChunkHeap = heap;
  record->m_uChunkSize = units;
  SaveCallStack(record->m_aCallStack, TRACKER_CALLSTACK_DEPTH);
  return MemTrackerOwnerWord(record);
}

void MemTrackFree(MEMCHUNK_S* chunk) {
  CMemTrackerBlock* record = MemTrackerFromOwnerWord(MemChunkOwnerWord(chunk));
  if (record == nullptr) {
    return;
  }
  // The heap must be looked up while the owner word still names the record, because the next line
  // overwrites that word.
  MEMHEAP_S* heap = MemChunkOwnerHeap(chunk);
  MemSetChunk(chunk, MemChunkSizeWord(chunk), MemChunkLast(chunk), MemHeapOwnerWord(heap));
  const bool allocOnly = (heap->m_iStrategy & STRATEGY_TRACK_ALLOC_ONLY) != 0;
  if (!allocOnly) {
    // The free gets a record of its own with the freeing call stack, passed straight on to the
    // history. If no record is left, the free goes unrecorded and the release below still happens.
    if (CMemTrackerBlock* freed = MemAllocTrackerBlock()) {
      freed->m_pChunkAddr = chunk;
      freed->m_pChunkHeap = heap;
      freed->m_uChunkSize = MemChunkUnits(chunk);
      SaveCallStack(freed->m_aCallStack, TRACKER_CALLSTACK_DEPTH);
      MemFreeTrackerBlock(freed, false);
    }
  }
  // The allocation's record follows into the history, or, for a heap that tracks allocations only,
  // is cleared and reused first.
  MemFreeTrackerBlock(record, allocOnly);
}

void MemTrackResize(MEMCHUNK_S* chunk) {
  if (CMemTrackerBlock* record = MemTrackerFromOwnerWord(MemChunkOwnerWord(chunk))) {
    record->m_uChunkSize = MemChunkUnits(chunk);
    // The stack of the original allocation is overwritten, so the record shows who last resized
    // the block.
    SaveCallStack(record->m_aCallStack, TRACKER_CALLSTACK_DEPTH);
  }
}
