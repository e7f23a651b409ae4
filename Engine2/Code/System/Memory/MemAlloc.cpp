// Allocation from the calling thread's current heap, and the global operator new and
// delete. They live in one file so that every program that allocates from the heaps links
// the replacement operators, whatever other library also defines them.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Console/OS/OS.h"
#include "System/Core/SysAssert.h"
#include "System/Memory/MemHeapRecords.h"
#include "System/Memory/Memory.h"

// The lock is held for the whole search and split of the heap's chunks. A size of 0 comes back as
// null from the block allocator.
void* MemMalloc(u32 size) {
  CMemLock lock;
  return MemMallocFromHeap(size, MEM_UNIT, MemGetCurrentHeap());
}

void* MemMallocAligned(u32 size, u32 align) {
  SysAssert(align != 0, "MemMallocAligned - Error: alignment 0\n");
  // Smaller alignments are raised to one unit, the least the heap works in. 4 or 8 becomes 16,
  // while 3 is refused because it does not divide 16.
  if (align < MEM_UNIT) {
    SysAssert(MEM_UNIT % align == 0, "MemMallocAligned - Error: alignment %u does not divide %u\n", align, MEM_UNIT);
    align = MEM_UNIT;
  }
  // The padding is counted in whole units, so the alignment must be too. It need not be a power of
  // two: 48 passes.
  SysAssert(align % MEM_UNIT == 0, "MemMallocAligned - Error: alignment %u is not a multiple of %u\n", align,
            MEM_UNIT);
  CMemLock lock;
  return MemMallocFromHeap(size, align, MemGetCurrentHeap());
}

void* MemCalloc(u32 count, u32 size) {
  // Multiplied in 64 bits, since 0x10000 x 0x10000 would wrap to 0 in 32 bits and slip past the
  // check below.
  const u64 bytes = static_cast<u64>(count) * size;
  // Must return here, because the allocator gives null for 0 bytes and the memset below would look
  // for a chunk header in front of it.
  if (bytes == 0) {
    return nullptr;
  }
  SysAssert(bytes <= 0xFFFFFFFFu, "MemCalloc - Error: %u x %u bytes is more than a heap can hold\n", count, size);
  CMemLock lock;
  void* p = MemMallocFromHeap(static_cast<u32>(bytes), MEM_UNIT, MemGetCurrentHeap());
  // Clears the whole data area, not just the request: 20 bytes take 3 units with the header, so 32
  // bytes are cleared. Reading the header right before p works because an alignment of one unit
  // never adds padding.
  std::memset(p, 0, (MemChunkUnits(MemChunkFromData(p)) - 1) * MEM_UNIT);
  return p;
}

void MemFree(void* p) {
  if (p == nullptr) {
    return;
  }
  CMemLock lock;
  bool aligned = false;
  MEMCHUNK_S* x = MemGetUsedChunk(p, &aligned);
  MEMCHUNK_S* alignment = MemChunkFromData(p);
  // p then follows a zero-length alignment header inside the block. Clearing its used bit makes a
  // second free of the same pointer fail the used check.
  if (aligned) {
    MemSetChunkSize(alignment, 0);
  }
  MemFreeChunk(x);
}

// Operator new and delete.

namespace {
// Off at the start, so operator new uses the host allocator until MemRouteOperatorNew turns
// routing on.
std::atomic<bool> s_bRouteOperatorNew{false};

void* HostAlloc(size_t size, size_t align) {
  if (align <= MEM_UNIT) {
    return std::malloc(size);
  }
  // aligned_alloc wants a size that is a multiple of the alignment, so 100 bytes on 64 are rounded
  // up to 128.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

// Chooses between the engine heaps and the host allocator for each call. nothrow matters on the
// host path only, since a heap request that does not fit ends in AllocationFailed, which does not
// return.
void* OperatorNew(size_t size, size_t align, bool nothrow) {
  // operator new must give a non-null pointer even for 0 bytes, whereas MemMalloc(0) gives null.
  if (size == 0) {
    size = 1;
  }
  if (s_bRouteOperatorNew.load(std::memory_order_relaxed) && OSIsEngineThread() && !OSIsHostAllocation()) {
    // The heap functions take 32-bit values, so this has to come before the casts below.
    SysAssert(size <= 0xFFFFFFFFu && align <= 0x80000000u,
              "operator new - Error: %zu bytes aligned on %zu is more than a heap can hold\n", size, align);
    // The forms without an alignment pass 0 and take this branch, which keeps them clear of the
    // alignment 0 assertion in MemMallocAligned.
    if (align <= MEM_UNIT) {
      return MemMalloc(static_cast<u32>(size));
    }
    return MemMallocAligned(static_cast<u32>(size), static_cast<u32>(align));
  }
  void* p = HostAlloc(size, align);
  SysAssert(p != nullptr || nothrow, "operator new - Error: out of memory for %zu bytes\n", size);
  return p;
}

void OperatorDelete(void* p) {
  if (p == nullptr) {
    return;
  }
  // The address decides, not the routing flag, so a block made before routing was switched still
  // goes back to the allocator it came from.
  if (MemIsHeapAddress(p)) {
    MemFree(p);
    return;
  }
  SysAssert(!OSIsArenaAddress(p), "operator delete - Error: %p is arena memory outside every heap\n", p);
  std::free(p);
}

size_t Align(std::align_val_t align) { return static_cast<size_t>(align); }
}  // namespace

// Affects later allocations only. Blocks already handed out can still be deleted after a switch.
void MemRouteOperatorNew(bool route) { s_bRouteOperatorNew.store(route); }

void* operator new(size_t size) { return OperatorNew(size, 0, false); }
void* operator new[](size_t size) { return OperatorNew(size, 0, false); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return OperatorNew(size, 0, true); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return OperatorNew(size, 0, true); }
void* operator new(size_t size, std::align_val_t align) { return OperatorNew(size, Align(align), false); }
void* operator new[](size_t size, std::align_val_t align) { return OperatorNew(size, Align(align), false); }
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return OperatorNew(size, Align(align), true);
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return OperatorNew(size, Align(align), true);
}

// All forms of delete ignore the size and alignment they are given, because a heap block's length
// and padding are found from its headers.
void operator delete(void* p) noexcept { OperatorDelete(p); }
void operator delete[](void* p) noexcept { OperatorDelete(p); }
void operator delete(void* p, size_t) noexcept { OperatorDelete(p); }
void operator delete[](void* p, size_t) noexcept { OperatorDelete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { OperatorDelete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { OperatorDelete(p); }
void operator delete(void* p, std::align_val_t) noexcept { OperatorDelete(p); }
void operator delete[](void* p, std::align_val_t) noexcept { OperatorDelete(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { OperatorDelete(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { OperatorDelete(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { OperatorDelete(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { OperatorDelete(p); }
