// The block allocator: low-to-high and high-to-low allocation and freeing with coalescing.
#include "System/Core/SysAssert.h"
#include "System/Memory/MemHeapRecords.h"
#include "System/Memory/Memory.h"

namespace {
const char kUnderrun[] = "WARNING - Memory underrun detected during free()\n";

// The check value is tested first, since the used bit of a damaged header means nothing.
void VerifyUsed(const MEMCHUNK_S* x) {
  SysAssert(MemChunkIsValid(x), "%s", kMemInvalidBlock);
  SysAssert(MemChunkIsUsed(x), "WARNING - Attempt to free an already free memory block\n");
}

// Padding units that put the data of a block cut from the bottom of x on align.
u64 PadLoHi(const MEMCHUNK_S* x, u32 align) {
  // Data starts one unit after the header. For x at 0x1000 and an alignment of 64, data would be
  // at 0x1010, so 3 units of padding move it to 0x1040. The outer remainder turns a full alignment
  // step into 0 when the data already fits.
  const u64 data = reinterpret_cast<uintptr_t>(x) + MEM_UNIT;
  return ((align - data % align) % align) / MEM_UNIT;
}

// Padding units that move a block of n units cut from the top of x (s units) down to align.
u64 PadHiLo(const MEMCHUNK_S* x, u64 s, u64 n, u32 align) {
  // The block would start s - n units into x, with its data one unit later. For x at 0x1000, s 10,
  // n 4 and an alignment of 64, data falls at 0x1070. Padding of 3 makes the block 7 units long
  // and moves its data down to 0x1040.
  const u64 data = reinterpret_cast<uintptr_t>(x) + MEM_UNIT * (s + 1 - n);
  return (data % align) / MEM_UNIT;
}

// An exact fit is refused for m_pFreeBlock, so that chunk keeps at least one unit and the pointer
// always has a free chunk to name.
bool Fits(const MEMCHUNK_S* x, u64 units, const MEMAREA_S* area) {
  const u64 s = MemChunkUnits(x);
  return s > units || (s == units && x != area->m_pFreeBlock);
}

// The size shown includes header and padding: a request of 100 bytes without padding is 8 units
// and is reported as 0x80.
[[noreturn]] void AllocationFailed(u64 units, const char* strategy) {
  SysMessage("\nCurrent Heap is %s\n", MemGetHeapStructName(MemGetCurrentHeap()));
  SysMessage("******************************************************************\n");
  SysError("**** UNABLE TO ALLOCATE 0x%08llX BYTES in %s****\n", static_cast<unsigned long long>(units * MEM_UNIT),
           strategy);
}

// Called after the free block and the side's free counts have their new values, so the low-water
// note at the end sees the finished allocation.
void CountAllocation(MEMHEAP_S* heap, MEMAREA_S* area, MEMSTAT_S* side, u32 units) {
  ++heap->m_iUsedBlocks;
  MemAddUsed(&heap->m_iUsedMemory, &heap->m_iMostMemory, units);
  ++side->m_iUsedBlocks;
  MemAddUsed(&side->m_iUsedMemory, &side->m_iMostMemory, units);
  MemNoteLeastFree(area);
}
}  // namespace

void MemVerifyChunk(const MEMCHUNK_S* chunk, const char* message) {
  SysAssert(MemChunkIsValid(chunk), "%s", message);
}

// Checks the header it lands on, so a walk stops at the first damaged chunk instead of following
// its length.
MEMCHUNK_S* MemStepForward(MEMCHUNK_S* x) {
  MEMCHUNK_S* next = MemChunkNext(x);
  MemVerifyChunk(next);
  return next;
}

// A back link of 0 belongs to the head guard alone, so meeting it here means the walk has left the
// area or a link is damaged.
MEMCHUNK_S* MemStepBack(MEMCHUNK_S* x) {
  MEMCHUNK_S* last = MemChunkLast(x);
  SysAssert(last != nullptr, "%s", kMemCorruptHeader);
  MemVerifyChunk(last);
  return last;
}

// Takes the first fit while walking from m_pFreeBlock down to the head guard. Normally the large
// free block is tried first and the fragments below it after that. With STRATEGY_PREFER_FRAGMENTS
// the fragments come first and the free block is the last resort.
void* MemMallocLoHi(u32 size, u32 align, MEMHEAP_S* heap, MEMAREA_S* area) {
  if (size == 0) {
    return nullptr;
  }
  MEMCHUNK_S* rover = area->m_pFreeBlock;
  MemVerifyChunk(rover);
  const u64 n = MemUnitsFor(size);
  const bool preferFragments = (heap->m_iStrategy & STRATEGY_PREFER_FRAGMENTS) != 0;
  MEMSTAT_S* side = &area->m_aHeapStats[MEMSIDE_LOWER];

  MEMCHUNK_S* x = preferFragments && side->m_iFreeBlocks > 0 ? MemStepBack(rover) : rover;
  u64 pad = 0;
  for (;;) {
    // The guard ends the walk. Only the fragment strategy may have skipped the free block at the
    // start, so only it tries that block now.
    if (x == area->m_pHeadGuard) {
      pad = PadLoHi(rover, align);
      if (preferFragments && Fits(rover, n + pad, area)) {
        x = rover;
        break;
      }
      AllocationFailed(n + pad, "MemMallocLoHi");
    }
    if (!MemChunkIsUsed(x)) {
      // Worked out anew for each chunk, because the padding depends on the chunk's address.
      pad = PadLoHi(x, align);
      if (Fits(x, n + pad, area)) {
        break;
      }
    }
    x = MemStepBack(x);
  }

  const u32 units = static_cast<u32>(n + pad);
  const u32 s = MemChunkUnits(x);
  // Must come before the alignment header and padding are poisoned at the end, or it would open
  // them up again.
  MemUnpoison(MemChunkData(x), (units - 1) * MEM_UNIT);
  // Fits never allows an exact fit of m_pFreeBlock, so this is a fragment and leaves the side's
  // free counts entirely.
  if (s == units) {
    --side->m_iFreeBlocks;
    side->m_iFreeMemory -= units;
  } else {
    // Splits x: of 10 units with 4 wanted, the upper 6 become the free rest, and the following
    // chunk's back link moves from x to it.
    MEMCHUNK_S* next = MemChunkNext(x);
    MEMCHUNK_S* rest = MemChunkAt(x, units);
    MemSetChunk(rest, s - units, x, 0);
    MemSetChunkLast(next, rest);
    // The side's free counts cover fragments only. When the block is cut from m_pFreeBlock they
    // stay as they are and the pointer moves up to the rest.
    if (x == rover) {
      area->m_pFreeBlock = rest;
    } else {
      side->m_iFreeMemory -= units;
    }
  }
  MemSetChunk(x, MEMCHUNK_USED | units, MemChunkLast(x), MemTrackAllocation(x, heap, units));
  CountAllocation(heap, area, side, units);

  if (pad == 0) {
    return MemChunkData(x);
  }
  // A used header of length 0 right before the data, linked back to x, lets MemGetUsedChunk find
  // the real block from the caller's pointer. With a padding of 3 it sits at unit 3, and the
  // poisoned 48 bytes cover units 1 to 3, header included.
  MEMCHUNK_S* alignment = MemChunkAt(x, pad);
  MemSetChunk(alignment, MEMCHUNK_USED, x, MemHeapOwnerWord(heap));
  MemPoison(MemChunkData(x), static_cast<u32>(pad) * MEM_UNIT);
  return MemChunkData(alignment);
}

// The mirror of MemMallocLoHi: walks up to the tail guard and cuts from the top of a chunk. The
// padding ends up behind the data, so the block's own header stays right before it and no
// alignment header is needed.
void* MemMallocHiLo(u32 size, u32 align, MEMHEAP_S* heap, MEMAREA_S* area) {
  if (size == 0) {
    return nullptr;
  }
  MEMCHUNK_S* rover = area->m_pFreeBlock;
  MemVerifyChunk(rover);
  const u64 n = MemUnitsFor(size);
  const bool preferFragments = (heap->m_iStrategy & STRATEGY_PREFER_FRAGMENTS) != 0;
  MEMSTAT_S* side = &area->m_aHeapStats[MEMSIDE_UPPER];

  MEMCHUNK_S* x = preferFragments && side->m_iFreeBlocks > 0 ? MemStepForward(rover) : rover;
  u64 pad = 0;
  for (;;) {
    // PadHiLo needs s to be at least n, otherwise the block would start below x.
    if (x == area->m_pTailGuard) {
      const u64 s = MemChunkUnits(rover);
      pad = s >= n ? PadHiLo(rover, s, n, align) : 0;
      if (preferFragments && s >= n && Fits(rover, n + pad, area)) {
        x = rover;
        break;
      }
      AllocationFailed(n + pad, "MemMallocHiLo");
    }
    const u64 s = MemChunkUnits(x);
    if (!MemChunkIsUsed(x) && s >= n) {
      pad = PadHiLo(x, s, n, align);
      if (Fits(x, n + pad, area)) {
        break;
      }
    }
    x = MemStepForward(x);
  }

  const u32 units = static_cast<u32>(n + pad);
  const u32 s = MemChunkUnits(x);
  MEMCHUNK_S* used = x;
  if (s == units) {
    MemSetChunk(x, MEMCHUNK_USED | units, MemChunkLast(x), MemTrackAllocation(x, heap, units));
    --side->m_iFreeBlocks;
    side->m_iFreeMemory -= units;
  } else {
    // Found before x is shortened, because the next chunk is located from the length of x.
    MEMCHUNK_S* next = MemChunkNext(x);
    used = MemChunkAt(x, s - units);
    MemSetChunkSize(x, s - units);
    MemSetChunk(used, MEMCHUNK_USED | units, x, MemTrackAllocation(used, heap, units));
    MemSetChunkLast(next, used);
    // x keeps its address and only shrinks, so m_pFreeBlock needs no update, and its units are not
    // in the fragment counts.
    if (x != rover) {
      side->m_iFreeMemory -= units;
    }
  }
  MemUnpoison(MemChunkData(used), (units - 1) * MEM_UNIT);
  CountAllocation(heap, area, side, units);
  return MemChunkData(used);
}

void* MemMallocFromHeap(u32 size, u32 align, MEMHEAP_S* heap) {
  if ((heap->m_iStrategy & STRATEGY_MASK) == 0) {
    return MemMallocLoHi(size, align, heap, heap->m_pArea);
  }
  return MemMallocHiLo(size, align, heap, heap->m_pArea);
}

// Turns a caller's pointer into the header of the block that owns it, and reports whether an
// alignment header stood in between.
MEMCHUNK_S* MemGetUsedChunk(void* p, bool* pAligned) {
  MEMCHUNK_S* x = MemChunkFromData(p);
  VerifyUsed(x);
  *pAligned = MemChunkUnits(x) == 0;
  // Length 0 marks an alignment header. Its back link leads to the block, which must be in use and
  // have a length of its own.
  if (*pAligned) {
    x = MemChunkLast(x);
    SysAssert(x != nullptr, "%s", kMemInvalidBlock);
    VerifyUsed(x);
    SysAssert(MemChunkUnits(x) != 0, "%s", kMemInvalidBlock);
  }
  return x;
}

// Joins x, already free and counted as a fragment, with a free chunk after it. Two fragments of 4
// and 6 units become one, with the free memory still 10. If the next chunk is m_pFreeBlock, x
// takes over that role and its 4 units leave the fragment count.
void MemMergeFollowing(MEMAREA_S* area, MEMSTAT_S* side, MEMCHUNK_S* x) {
  MEMCHUNK_S* next = MemChunkNext(x);
  MemVerifyChunk(next, kMemOverrun);
  if (MemChunkIsUsed(next)) {
    return;
  }
  if (next == area->m_pFreeBlock) {
    area->m_pFreeBlock = x;
    side->m_iFreeMemory -= MemChunkUnits(x);
  }
  MEMCHUNK_S* after = MemStepForward(next);
  const u32 units = MemChunkUnits(x) + MemChunkUnits(next);
  // The absorbed header stays readable but loses its used bit, so a stale pointer to it is refused
  // by the used check.
  MemSetChunkSize(next, MEMCHUNK_DEAD);
  MemSetChunkSize(x, units);
  MemSetChunkLast(after, x);
  --side->m_iFreeBlocks;
}

// Frees a whole block and joins it with free neighbours on both sides. The tracker and the owner
// lookup come first, because the owner word is set to 0 when the header is rewritten as free.
void MemFreeChunk(MEMCHUNK_S* x) {
  MemTrackFree(x);
  MEMHEAP_S* heap = MemChunkOwnerHeap(x);
  MEMAREA_S* area = heap->m_pArea;
  MEMSTAT_S* side = MemSideStats(area, x);
  const u32 s = MemChunkUnits(x);
  --heap->m_iUsedBlocks;
  heap->m_iUsedMemory -= s;
  --side->m_iUsedBlocks;
  side->m_iUsedMemory -= s;
  ++side->m_iFreeBlocks;
  side->m_iFreeMemory += s;
  MemSetChunk(x, s, MemChunkLast(x), 0);
  MemPoison(MemChunkData(x), (s - 1) * MEM_UNIT);

  // Runs before the backward merge, which has to know whether x has just become m_pFreeBlock.
  MemMergeFollowing(area, side, x);

  MEMCHUNK_S* prev = MemChunkLast(x);
  SysAssert(prev != nullptr, "%s", kUnderrun);
  MemVerifyChunk(prev, kUnderrun);
  if (MemChunkIsUsed(prev)) {
    return;
  }
  // If the previous chunk is m_pFreeBlock, all of x leaves the fragment count, including what it
  // absorbed above. If x is, the previous chunk's units leave instead and the pointer moves down
  // to it. Between two plain fragments the free memory is unchanged and only the block count
  // drops.
  if (prev == area->m_pFreeBlock) {
    side->m_iFreeMemory -= MemChunkUnits(x);
  } else if (x == area->m_pFreeBlock) {
    side->m_iFreeMemory -= MemChunkUnits(prev);
    area->m_pFreeBlock = prev;
  }
  MEMCHUNK_S* after = MemChunkNext(x);
  const u32 units = MemChunkUnits(prev) + MemChunkUnits(x);
  MemSetChunkSize(x, MEMCHUNK_DEAD);
  MemSetChunkSize(prev, units);
  MemSetChunkLast(after, prev);
  --side->m_iFreeBlocks;
}
