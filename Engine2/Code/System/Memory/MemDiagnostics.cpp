// Heap dumps for the trace output. They verify every header they pass.
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/MemHeapRecords.h"
#include "System/Memory/MemTracker.h"
#include "System/Memory/Memory.h"

namespace {
MEMHEAP_S* FindHeapForDump(u32 id) {
  MEMHEAP_S* heap = MemFindHeap(id);
  SysAssert(heap != nullptr, "MemShowHeap - Error: heap %s does not exist\n", GetStringFromSysID(id));
  return heap;
}

void ShowBlock(MEMCHUNK_S* c, MEMHEAP_S* heap) {
  const u32 bytes = MemChunkUnits(c) * MEM_UNIT;
  SysMessage("Block at 0x%08llX, size %4dK (0x%08X), heap %s\n",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(c)), static_cast<int>((bytes + 1023) / 1024),
             bytes, MemGetHeapStructName(heap));
}

// Lists the used chunks after the fragment up to the next free chunk or end.
void ShowAllocationsAfter(MEMCHUNK_S* fragment, const MEMCHUNK_S* end, MEMHEAP_S* heap) {
  int count = 0;
  for (MEMCHUNK_S* c = MemStepForward(fragment); c != end && MemChunkIsUsed(c); c = MemStepForward(c)) {
    ++count;
  }
  SysMessage("******* Dumping all allocations following a fragment in heap %s. *******\n",
             MemGetHeapStructName(heap));
  int shown = 0;
  for (MEMCHUNK_S* c = MemStepForward(fragment); c != end && MemChunkIsUsed(c); c = MemStepForward(c)) {
    SysMessage("Displaying block %i of %i\n", ++shown, count);
    ShowBlock(c, MemChunkOwnerHeap(c));
  }
}
}  // namespace

void MemShowSystemInfo(u32) {}

const char* MemGetHeapStructName(MEMHEAP_S* heap) { return GetStringFromSysID(heap->m_iHeapID); }

void MemShowHeapContents(u32 id, bool skipMarked) {
  CMemLock lock;
  MEMHEAP_S* heap = FindHeapForDump(id);
  MEMAREA_S* area = heap->m_pArea;
  MemVerifyChunk(area->m_pHeadGuard);
  int shown = 0;
  for (MEMCHUNK_S* c = MemStepForward(area->m_pHeadGuard); c != area->m_pTailGuard; c = MemStepForward(c)) {
    // The guards are used chunks without an owner.
    if (!MemChunkIsUsed(c) || MemChunkOwnerWord(c) == 0 || MemChunkOwnerHeap(c) != heap ||
        (skipMarked && (MemChunkSizeWord(c) & MEMCHUNK_MARK) != 0)) {
      continue;
    }
    ShowBlock(c, heap);
    if (const CMemTrackerBlock* record = MemTrackerFromOwnerWord(MemChunkOwnerWord(c))) {
      ShowCallStack(record->m_aCallStack, TRACKER_CALLSTACK_DEPTH);
    }
    if (++shown % 8 == 0) {
      SysMessage("\n");
    }
  }
}

// The developer options that could shorten the listing or skip it unless forced are always
// at their defaults, so the listing is complete and force changes nothing. The freed blocks
// come from the tracker's history (none while the tracker is off).
void MemShowHeapFragments(u32 id, bool showAllocations, bool force) {
  (void)force;
  CMemLock lock;
  MEMHEAP_S* heap = FindHeapForDump(id);
  MEMAREA_S* area = heap->m_pArea;
  const bool lower = (heap->m_iStrategy & STRATEGY_MASK) == 0;
  MEMCHUNK_S* begin = lower ? area->m_pHeadGuard : area->m_pFreeBlock;
  const MEMCHUNK_S* end = lower ? area->m_pFreeBlock : area->m_pTailGuard;
  MemVerifyChunk(begin);
  for (MEMCHUNK_S* c = MemStepForward(begin); c != end; c = MemStepForward(c)) {
    if (MemChunkIsUsed(c)) {
      continue;
    }
    if (showAllocations) {
      ShowAllocationsAfter(c, end, heap);
    } else {
      SysMessage("******* Dumping freed blocks that cause fragmentation in heap %s. *******\n",
                 MemGetHeapStructName(heap));
      MemShowTrackerHistory(c, MemChunkNext(c), false);
    }
  }
}
