// MemRealloc: grow in place into a free neighbour, shrink in place, or move.
#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/Memory/MemHeapRecords.h"
#include "System/Memory/Memory.h"

namespace {
// Moves the block to the calling thread's current heap, which need not be the block's own.
void* MoveBlock(void* p, u32 size, u32 bytesInBlock, MEMHEAP_S* heap) {
  MEMHEAP_S* current = MemGetCurrentHeap();
  void* q = MemMallocFromHeap(size, MEM_UNIT, current);
  // A chunk's unit count includes its one-unit header, hence the minus one.
  const u32 bytesInNew = (MemChunkUnits(MemChunkFromData(q)) - 1) * MEM_UNIT;
  // The originally requested size is not known here, so all the bytes the old block can hold are
  // copied, cut to what the new one holds.
  std::memcpy(q, p, bytesInBlock < bytesInNew ? bytesInBlock : bytesInNew);
  if (current->m_pArea != heap->m_pArea) {
    SysWarning("MemRealloc - WARNING! block moved from heap %s to heap %s\n", MemGetHeapStructName(heap),
               MemGetHeapStructName(current));
  }
  // The old block is freed only after the copy, so both exist for a moment and the heaps need room
  // for both.
  MemFree(p);
  return q;
}

void GrowInPlace(MEMHEAP_S* heap, MEMCHUNK_S* x, MEMCHUNK_S* next, u32 units) {
  MEMAREA_S* area = heap->m_pArea;
  MEMSTAT_S* side = MemSideStats(area, x);
  const u32 s = MemChunkUnits(x);
  const u32 grow = units - s;
  // The chunk beyond is found from next's header, which becomes part of x's data, so it must be
  // read before the sizes change.
  MEMCHUNK_S* after = MemChunkNext(next);
  MemVerifyChunk(after, kMemOverrun);
  MemAddUsed(&heap->m_iUsedMemory, &heap->m_iMostMemory, grow);
  MemAddUsed(&side->m_iUsedMemory, &side->m_iMostMemory, grow);
  // Free counts cover fragments only, so growing into the rover leaves them alone. A fragment
  // loses units but remains one block, and the block count stands.
  if (next != area->m_pFreeBlock) {
    side->m_iFreeMemory -= grow;
  }
  MEMCHUNK_S* rest = MemChunkAt(x, units);
  // The remainder keeps at least its header because the caller grows only when the growth is
  // smaller than next. From 5 to 8 units with 10 free behind, it has 7.
  MemSetChunk(rest, MemChunkUnits(next) - grow, x, 0);
  if (next == area->m_pFreeBlock) {
    area->m_pFreeBlock = rest;
  }
  MemSetChunkLast(after, rest);
  MemSetChunkSize(x, MEMCHUNK_USED | units);
  MemUnpoison(MemChunkAt(x, s), grow * MEM_UNIT);
  MemNoteLeastFree(area);
}

void ShrinkInPlace(MEMHEAP_S* heap, MEMCHUNK_S* x, MEMCHUNK_S* next, u32 units) {
  MEMAREA_S* area = heap->m_pArea;
  MEMSTAT_S* side = MemSideStats(area, x);
  const u32 cut = MemChunkUnits(x) - units;
  heap->m_iUsedMemory -= cut;
  side->m_iUsedMemory -= cut;
  // The cut-off part is first booked as a fragment of its own. Going from 8 to 5 units moves 3
  // units from used to free, and the merge at the end then joins it to a free follower.
  side->m_iFreeMemory += cut;
  ++side->m_iFreeBlocks;
  MemSetChunkSize(x, MEMCHUNK_USED | units);
  MEMCHUNK_S* rest = MemChunkAt(x, units);
  MemSetChunk(rest, cut, x, 0);
  MemSetChunkLast(next, rest);
  MemPoison(MemChunkData(rest), (cut - 1) * MEM_UNIT);
  MemMergeFollowing(area, side, rest);
}
}  // namespace

void* MemRealloc(void* p, u32 size) {
  CMemLock lock;
  if (size == 0) {
    MemFree(p);
    return nullptr;
  }
  if (p == nullptr) {
    return MemMallocFromHeap(size, MEM_UNIT, MemGetCurrentHeap());
  }
  bool aligned = false;
  MEMCHUNK_S* x = MemGetUsedChunk(p, &aligned);
  MEMHEAP_S* heap = MemChunkOwnerHeap(x);
  const u32 s = MemChunkUnits(x);
  // Measured from p and not from the chunk's data, so padding before an aligned block is left out.
  const u32 bytesInBlock = static_cast<u32>(reinterpret_cast<u8*>(MemChunkAt(x, s)) - static_cast<u8*>(p));
  const u64 n = MemUnitsFor(size);
  // A block with an alignment header does not start at its chunk's data: always move it.
  if (aligned) {
    return MoveBlock(p, size, bytesInBlock, heap);
  }
  if (n == s) {
    return p;
  }
  MEMCHUNK_S* next = MemChunkNext(x);
  MemVerifyChunk(next, kMemOverrun);
  if (n > s) {
    // The comparison is strict to leave room for the remainder's header. It also bounds n by
    // 32-bit sizes, so the cast below loses nothing.
    if (!MemChunkIsUsed(next) && n - s < MemChunkUnits(next)) {
      GrowInPlace(heap, x, next, static_cast<u32>(n));
      MemTrackResize(x);
      return p;
    }
    return MoveBlock(p, size, bytesInBlock, heap);
  }
  // This flag is tested first and wins when both are set. With neither, the block shrinks where it
  // is.
  if (heap->m_iStrategy & STRATEGY_REALLOC_MOVE_NOT_SHRINK) {
    return MoveBlock(p, size, bytesInBlock, heap);
  }
  if (heap->m_iStrategy & STRATEGY_REALLOC_SAME_NOT_SHRINK) {
    return p;
  }
  ShrinkInPlace(heap, x, next, static_cast<u32>(n));
  MemTrackResize(x);
  return p;
}
