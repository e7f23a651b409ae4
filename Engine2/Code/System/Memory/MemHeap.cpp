// Heap and area records, heap management and the per-thread heap stacks.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/MemHeapRecords.h"
#include "System/Memory/MemTracker.h"
#include "System/Memory/Memory.h"

namespace {
// Records come from these fixed tables and are threaded on free lists, so taking one needs no
// allocation. A heap points at its area, several heaps may share one area, and each thread claims
// one heap stack that holds its current heap.
MEMAREA_S s_aAreas[MAX_AREAS];
MEMHEAP_S s_aHeaps[MAX_HEAPS];
HEAPSTACKINFO_S s_aHeapStacks[NUM_HEAP_STACKS];

MEMAREA_S* s_pFreeAreaHead = nullptr;
MEMAREA_S* s_pFreeAreaTail = nullptr;
MEMHEAP_S* s_pFreeHeapHead = nullptr;
MEMHEAP_S* s_pFreeHeapTail = nullptr;
MEMHEAP_S* s_pFirstHeap = nullptr;

// Bounds of every area created since MemInitSystem, read without the lock by delete.
std::atomic<uintptr_t> s_uAreasLow{UINTPTR_MAX};
// The range starts inverted, low at the maximum and high at 0, so no address falls inside it
// before the first heap is created.
std::atomic<uintptr_t> s_uAreasHigh{0};

// Never destroyed: operator delete may run after static destructors.
std::recursive_mutex& AllocatorMutex() {
  // Placement new into raw storage registers no destructor, and the function-local static below is
  // constructed once even when threads race to the first call.
  alignas(std::recursive_mutex) static unsigned char s_aStorage[sizeof(std::recursive_mutex)];
  static std::recursive_mutex* s_pMutex = new (s_aStorage) std::recursive_mutex;
  return *s_pMutex;
}

// The thread's id for its heap stack: the address of a thread-local. The allocator does not
// ask the OS layer, which may allocate the first time a thread asks.
uintptr_t CurrentThreadID() {
  // Live threads have distinct addresses here and none is 0, which leaves 0 to mark an unclaimed
  // heap stack.
  thread_local char t_cThreadTag;
  return reinterpret_cast<uintptr_t>(&t_cThreadTag);
}

MEMAREA_S* MemAllocAreaStruct() {
  MEMAREA_S* area = s_pFreeAreaHead;
  SysAssert(area != nullptr, "MemAllocAreaStruct - Error: No free area structs.  Increase MAX_AREAS\n");
  s_pFreeAreaHead = area->m_pNextFreeArea;
  // Taking the last record must clear the tail too, or the next MemFreeAreaStruct would link onto
  // a record in use and leave the head null.
  if (s_pFreeAreaHead == nullptr) {
    s_pFreeAreaTail = nullptr;
  }
  area->m_pNextFreeArea = nullptr;
  return area;
}

void MemFreeAreaStruct(MEMAREA_S* area) {
  *area = MEMAREA_S();
  // The reset has already cleared the link and the heap count, so the record can become the tail
  // as it is. Appending there makes the longest-free record the next one handed out.
  if (s_pFreeAreaTail != nullptr) {
    s_pFreeAreaTail->m_pNextFreeArea = area;
  } else {
    s_pFreeAreaHead = area;
  }
  s_pFreeAreaTail = area;
}

MEMHEAP_S* MemAllocHeapStruct() {
  MEMHEAP_S* heap = s_pFreeHeapHead;
  SysAssert(heap != nullptr, "MemAllocHeapStruct - Error: No free heap structs.  Increase MAX_HEAPS\n");
  s_pFreeHeapHead = heap->m_pNextFreeHeap;
  if (s_pFreeHeapHead == nullptr) {
    s_pFreeHeapTail = nullptr;
  }
  heap->m_pNextFreeHeap = nullptr;
  return heap;
}

// Wipes the record before queueing it at the tail; the null m_pArea this leaves is what hides it
// from MemFindHeap.
void MemFreeHeapStruct(MEMHEAP_S* heap) {
  *heap = MEMHEAP_S();
  if (s_pFreeHeapTail != nullptr) {
    s_pFreeHeapTail->m_pNextFreeHeap = heap;
  } else {
    s_pFreeHeapHead = heap;
  }
  s_pFreeHeapTail = heap;
}

void InitHeapRecord(MEMHEAP_S* heap, u32 id, u32 strategy, MEMAREA_S* area) {
  *heap = MEMHEAP_S();
  heap->m_iHeapID = id;
  heap->m_pArea = area;
  heap->m_iStrategy = strategy;
}

MEMHEAP_S* FindHeapOrDie(u32 id, const char* caller) {
  MEMHEAP_S* heap = MemFindHeap(id);
  SysAssert(heap != nullptr, "%s - Error: heap %s does not exist\n", caller, GetStringFromSysID(id));
  return heap;
}

// Returns the calling thread's slot, claiming the first free one on first use. Only MemInitSystem
// gives slots back, so NUM_HEAP_STACKS bounds the distinct thread ids seen between two
// initialisations.
HEAPSTACKINFO_S* MemGetHeapStack() {
  const uintptr_t me = CurrentThreadID();
  HEAPSTACKINFO_S* freeSlot = nullptr;
  for (HEAPSTACKINFO_S& stack : s_aHeapStacks) {
    if (stack.m_uThreadID == me) {
      return &stack;
    }
    // The free slot is only remembered, because the thread's own slot may still follow; claiming
    // it at once could give one thread two stacks.
    if (stack.m_uThreadID == 0 && freeSlot == nullptr) {
      freeSlot = &stack;
    }
  }
  SysAssert(freeSlot != nullptr, "CMemory : Run out of NUM_HEAP_STACKS!");
  freeSlot->m_uThreadID = me;
  return freeSlot;
}

// A freed heap record must not stay current anywhere: the next allocation there would
// write into a block its owner has released. Such a stack is left without a current heap.
void ForgetHeapInStacks(const MEMHEAP_S* heap) {
  for (HEAPSTACKINFO_S& stack : s_aHeapStacks) {
    if (stack.m_pCurrHeap == heap) {
      stack.m_pCurrHeap = nullptr;
    }
    // Saved entries matter as much as the current heap, since MemPopHeap would make them current
    // again.
    for (MEMHEAP_S*& saved : stack.m_aHeapStack) {
      if (saved == heap) {
        saved = nullptr;
      }
    }
  }
  if (s_pFirstHeap == heap) {
    s_pFirstHeap = nullptr;
  }
}

bool SideIsEmpty(const MEMSTAT_S& s) {
  return s.m_iUsedBlocks == 0 && s.m_iUsedMemory == 0 && s.m_iFreeBlocks == 0 && s.m_iFreeMemory == 0;
}
}  // namespace

CMemLock::CMemLock() { AllocatorMutex().lock(); }

CMemLock::~CMemLock() { AllocatorMutex().unlock(); }

MEMHEAP_S* MemFindHeap(u32 id) {
  for (MEMHEAP_S& heap : s_aHeaps) {
    // A free record has id 0 and no area, so the area test keeps a search for id 0 from returning
    // it.
    if (heap.m_pArea != nullptr && heap.m_iHeapID == id) {
      return &heap;
    }
  }
  return nullptr;
}

MEMHEAP_S* MemGetCurrentHeap() {
  MEMHEAP_S* heap = MemGetHeapStack()->m_pCurrHeap;
  SysAssert(heap != nullptr, "CMemory : No current heap!");
  return heap;
}

// The table index plus one: the record at index 4 gives 5. Word 0 is left for chunks without an
// owner, such as the rover and the guards.
u32 MemHeapOwnerWord(const MEMHEAP_S* heap) { return static_cast<u32>(heap - s_aHeaps) + 1; }

MEMHEAP_S* MemChunkOwnerHeap(const MEMCHUNK_S* chunk) {
  const u32 owner = MemChunkOwnerWord(chunk);
  // Tracker words are tried first; the record must point back at this chunk, which catches a stale
  // or overwritten owner word.
  if (const CMemTrackerBlock* record = MemTrackerFromOwnerWord(owner)) {
    SysAssert(record->m_pChunkAddr == chunk, "%s", kMemInvalidBlock);
    return record->m_pChunkHeap;
  }
  MEMHEAP_S* heap = owner >= 1 && owner <= static_cast<u32>(MAX_HEAPS) ? &s_aHeaps[owner - 1] : nullptr;
  SysAssert(heap != nullptr && heap->m_pArea != nullptr, "%s", kMemInvalidBlock);
  return heap;
}

MEMSTAT_S* MemSideStats(MEMAREA_S* area, const MEMCHUNK_S* chunk) {
  // The rover itself is not below m_pFreeBlock, so it falls on the upper side.
  return &area->m_aHeapStats[chunk < area->m_pFreeBlock ? MEMSIDE_LOWER : MEMSIDE_UPPER];
}

void MemAddUsed(u32* used, u32* most, u32 units) {
  *used += units;
  if (*used > *most) {
    *most = *used;
  }
}

void MemNoteLeastFree(MEMAREA_S* area) {
  const u32 roverUnits = MemChunkUnits(area->m_pFreeBlock);
  if (roverUnits < area->m_iLeastFree) {
    area->m_iLeastFree = roverUnits;
  }
}

bool MemIsHeapAddress(const void* p) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(p);
  // This lock-free test turns away addresses outside the outermost bounds. Passing it proves
  // little, because the range also spans gaps between areas and areas already freed, so the table
  // is searched next under the lock.
  if (a < s_uAreasLow.load(std::memory_order_relaxed) || a >= s_uAreasHigh.load(std::memory_order_relaxed)) {
    return false;
  }
  CMemLock lock;
  for (const MEMAREA_S& area : s_aAreas) {
    if (area.m_iHeapCount > 0 && a >= reinterpret_cast<uintptr_t>(area.m_pHeadGuard) &&
        a < reinterpret_cast<uintptr_t>(area.m_pTailGuard + 1)) {
      return true;
    }
  }
  return false;
}

void MemInitSystem() {
  CMemLock lock;
  // The lists must be empty before the records are queued, or a repeated call would append to the
  // old chains.
  s_pFreeAreaHead = s_pFreeAreaTail = nullptr;
  s_pFreeHeapHead = s_pFreeHeapTail = nullptr;
  for (MEMAREA_S& area : s_aAreas) {
    MemFreeAreaStruct(&area);
  }
  for (MEMHEAP_S& heap : s_aHeaps) {
    MemFreeHeapStruct(&heap);
  }
  for (HEAPSTACKINFO_S& stack : s_aHeapStacks) {
    stack = HEAPSTACKINFO_S();
  }
  s_pFirstHeap = nullptr;
  s_uAreasLow.store(UINTPTR_MAX);
  s_uAreasHigh.store(0);
}

void MemCreateHeap(u32 id, u32 strategy, void* block, u32 size) {
  CMemLock lock;
  MEMAREA_S* area = MemAllocAreaStruct();
  MEMHEAP_S* heap = MemAllocHeapStruct();

  const uintptr_t start = reinterpret_cast<uintptr_t>(block);
  // The head rounds up and the tail rounds down to whole units. If a unit were 16 bytes, a block
  // at 0x1004 of 0x100 bytes would give head 0x1010 and tail 0x10F0, 14 units apart, and so a
  // rover of 13 units.
  const uintptr_t head = (start + MEM_UNIT - 1) & ~static_cast<uintptr_t>(MEM_UNIT - 1);
  const uintptr_t tail = ((start + size) & ~static_cast<uintptr_t>(MEM_UNIT - 1)) - MEM_UNIT;
  // Two units between the guards leave the rover at least its header; the last comparison rejects
  // a tail that wrapped below zero.
  SysAssert(block != nullptr && tail >= head + 2 * MEM_UNIT && tail < start + size,
            "MemCreateHeap - Error: a block of %u bytes is too small for heap %s\n", size, GetStringFromSysID(id));
  MemUnpoison(block, size);

  MEMCHUNK_S* headGuard = reinterpret_cast<MEMCHUNK_S*>(head);
  MEMCHUNK_S* tailGuard = reinterpret_cast<MEMCHUNK_S*>(tail);
  MEMCHUNK_S* rover = headGuard + 1;
  const u32 roverUnits = static_cast<u32>((tail - head) / MEM_UNIT) - 1;
  // Both guards are marked used, so a search for a free neighbour stops at the ends of the area
  // instead of running out of it.
  MemSetChunk(headGuard, MEMCHUNK_USED | 1, nullptr, 0);
  MemSetChunk(rover, roverUnits, headGuard, 0);
  MemSetChunk(tailGuard, MEMCHUNK_USED | 1, rover, 0);
  MemPoison(MemChunkData(rover), (roverUnits - 1) * MEM_UNIT);

  area->m_pFreeBlock = rover;
  area->m_pHeadGuard = headGuard;
  area->m_pTailGuard = tailGuard;
  area->m_pAreaStart = block;
  area->m_iHeapCount = 1;
  area->m_iLeastFree = roverUnits;
  InitHeapRecord(heap, id, strategy, area);

  // The first heap becomes current in every slot, unclaimed ones included, so a thread that claims
  // its slot later starts with a current heap.
  if (s_pFirstHeap == nullptr) {
    s_pFirstHeap = heap;
    for (HEAPSTACKINFO_S& stack : s_aHeapStacks) {
      stack.m_pCurrHeap = heap;
    }
  }
  if (head < s_uAreasLow.load()) {
    s_uAreasLow.store(head);
  }
  if (tail + MEM_UNIT > s_uAreasHigh.load()) {
    s_uAreasHigh.store(tail + MEM_UNIT);
  }
}

void MemAllocHeap(u32 id, u32 strategy, u32 size) {
  CMemLock lock;
  // The new heap's memory is an ordinary used chunk of the current heap, and it counts as used
  // there.
  void* block = MemMallocFromHeap(size, MEM_UNIT, MemGetCurrentHeap());
  SysAssert(block != nullptr, "MemAllocHeap - Error: no memory for heap %s\n", GetStringFromSysID(id));
  MemCreateHeap(id, strategy, block, size);
}

void MemAliasHeap(u32 aliasId, u32 strategy, u32 targetId) {
  CMemLock lock;
  MEMHEAP_S* target = FindHeapOrDie(targetId, "MemAliasHeap");
  MEMHEAP_S* heap = MemAllocHeapStruct();
  InitHeapRecord(heap, aliasId, strategy, target->m_pArea);
  // The alias has its own id, strategy and usage counts but allocates from the target's area,
  // which must outlive both records.
  ++target->m_pArea->m_iHeapCount;
}

void MemSetHeapStrategy(u32 id, u32 strategy) {
  CMemLock lock;
  FindHeapOrDie(id, "MemSetHeapStrategy")->m_iStrategy = strategy;
}

void MemFreeHeap(u32 id) {
  CMemLock lock;
  MEMHEAP_S* heap = FindHeapOrDie(id, "MemFreeHeap");
  SysAssert(heap->m_iUsedBlocks == 0 && heap->m_iUsedMemory == 0,
            "MemFreeHeap - Error: heap %s still has %d used blocks (%u bytes)\n", GetStringFromSysID(id),
            heap->m_iUsedBlocks, heap->m_iUsedMemory * MEM_UNIT);
  MEMAREA_S* area = heap->m_pArea;
  // The area record goes back only with its last heap. By then both sides must be empty, fragments
  // included, leaving just the rover.
  if (--area->m_iHeapCount == 0) {
    SysAssert(SideIsEmpty(area->m_aHeapStats[MEMSIDE_LOWER]) && SideIsEmpty(area->m_aHeapStats[MEMSIDE_UPPER]),
              "MemFreeHeap - Error: the area of heap %s still has used or free blocks\n", GetStringFromSysID(id));
    MemFreeAreaStruct(area);
  }
  // This must come before the record is wiped and queued, since a later heap may reuse the same
  // address.
  ForgetHeapInStacks(heap);
  MemFreeHeapStruct(heap);
}

bool MemHeapExists(u32 id) {
  CMemLock lock;
  return MemFindHeap(id) != nullptr;
}

u32 MemGetHeapFreeMemory(u32 id) {
  CMemLock lock;
  MEMHEAP_S* heap = MemFindHeap(id);
  if (heap == nullptr) {
    return 0;
  }
  // Only the rover counts, not the free fragments, and heaps sharing an area report the same
  // figure. A rover of 10 units gives 8 units in bytes; 2 units or fewer give 0.
  const u32 units = MemChunkUnits(heap->m_pArea->m_pFreeBlock);
  return units > 2 ? (units - 2) * MEM_UNIT : 0;
}

u32 MemGetHeapUsedMemory(u32 id) {
  CMemLock lock;
  const MEMHEAP_S* heap = MemFindHeap(id);
  return heap != nullptr ? heap->m_iUsedMemory * MEM_UNIT : 0;
}

void MemPushHeap(u32 id) {
  CMemLock lock;
  SysAssert(id != 0, "MemPushHeap - Error: heap id 0\n");
  static const u32 s_iHeapOverflow = SYSID("HeapOverflow");
  SysAssert(id != s_iHeapOverflow || g_cEngineConfig.m_bGotExtraMemory,
            "Error - Using HeapOverflow without extra memory!\n");
  MEMHEAP_S* heap = FindHeapOrDie(id, "MemPushHeap");
  HEAPSTACKINFO_S* stack = MemGetHeapStack();
  SysAssert(stack->m_uStackTop < static_cast<u32>(HEAP_STACK_DEPTH), "MemPushHeap() stack overflow!");
  // The previous current heap is saved, not the new one: with A current, pushing B stores A and
  // makes B current, and the pop brings A back.
  stack->m_aHeapStack[stack->m_uStackTop++] = stack->m_pCurrHeap;
  stack->m_pCurrHeap = heap;
}

void MemPopHeap() {
  CMemLock lock;
  HEAPSTACKINFO_S* stack = MemGetHeapStack();
  SysAssert(stack->m_uStackTop > 0, "MemPopHeap() stack underflow!");
  // The restored heap is null when it was freed while saved; MemGetCurrentHeap then stops the next
  // allocation that relies on it.
  stack->m_pCurrHeap = stack->m_aHeapStack[--stack->m_uStackTop];
}
