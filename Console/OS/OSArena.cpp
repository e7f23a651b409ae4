/*
 * Maps two fixed blocks of zeroed memory and hands out space from them by moving a low and a high
 * bound. The public functions are thin wrappers that pass the chosen arena to one set of helpers.
 * The helpers that touch the bounds map both blocks first, so that a bound set early is not
 * overwritten by a later mapping, then take the lock that both arenas share. The block addresses
 * stay put once stored, which lets the address test run without that lock and without mapping
 * anything.
 */
#include "Console/OS/OSArena.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {
const u32 kMem1ArenaSize = 0x01600000;
const u32 kMem2ArenaSize = 0x03C00000;
const u32 kRetailMem2Size = 0x04000000;

struct Arena {
  const u32 size;
  std::atomic<u8*> block{nullptr};  // set once; read without a lock by OSIsArenaAddress
  u8* lo = nullptr;
  u8* hi = nullptr;
};

Arena s_mem1{kMem1ArenaSize};
Arena s_mem2{kMem2ArenaSize};
std::mutex s_lock;  // guards lo and hi

u8* MapBlock(u32 size) {
  // Pages come zeroed and are committed only when touched.
  void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) {
    std::fprintf(stderr, "OS: cannot map a memory arena of %u bytes\n", size);
    std::abort();
  }
  return static_cast<u8*>(block);
}

// Both blocks are taken on the first use of either arena.
void MapArenas() {
  static std::once_flag s_mapped;
  std::call_once(s_mapped, [] {
    for (Arena* a : {&s_mem1, &s_mem2}) {
      u8* block = MapBlock(a->size);
      a->lo = block;
      a->hi = block + a->size;
      // Stored last, so an address test that sees the block finds it mapped.
      a->block = block;
    }
  });
}

void* GetLo(Arena& arena) {
  MapArenas();
  std::lock_guard<std::mutex> guard(s_lock);
  return arena.lo;
}

void* GetHi(Arena& arena) {
  MapArenas();
  std::lock_guard<std::mutex> guard(s_lock);
  return arena.hi;
}

void SetLo(Arena& arena, void* lo) {
  MapArenas();
  std::lock_guard<std::mutex> guard(s_lock);
  arena.lo = static_cast<u8*>(lo);
}

void SetHi(Arena& arena, void* hi) {
  MapArenas();
  std::lock_guard<std::mutex> guard(s_lock);
  arena.hi = static_cast<u8*>(hi);
}

uintptr_t RoundUp(uintptr_t value, u32 align) { return (value + align - 1) & ~static_cast<uintptr_t>(align - 1); }

void* AllocLo(Arena& arena, u32 size, u32 align) {
  if (align == 0 || (align & (align - 1)) != 0) {
    return nullptr;
  }
  MapArenas();
  std::lock_guard<std::mutex> guard(s_lock);
  const uintptr_t lo = reinterpret_cast<uintptr_t>(arena.lo);
  const uintptr_t hi = reinterpret_cast<uintptr_t>(arena.hi);
  const uintptr_t start = RoundUp(lo, align);
  // Checking start against hi first keeps the subtraction from wrapping; start < lo catches a
  // round-up that ran past the top of the address space.
  if (start < lo || start > hi || size > hi - start) {
    return nullptr;
  }
  // From a Lo of 0x1000, 0x30 bytes at align 0x20 end at 0x1030 and Lo becomes 0x1040; when only
  // the padding passes Hi, Lo stops at Hi.
  const uintptr_t end = RoundUp(start + size, align);
  arena.lo = reinterpret_cast<u8*>(end < hi ? end : hi);
  return reinterpret_cast<void*>(start);
}

// False before the first mapping, when block is still null.
bool InBlock(const Arena& arena, const void* p) {
  const u8* block = arena.block.load();
  const u8* address = static_cast<const u8*>(p);
  return block != nullptr && address >= block && address < block + arena.size;
}
}  // namespace

void* OSGetMEM1ArenaLo() { return GetLo(s_mem1); }
void* OSGetMEM1ArenaHi() { return GetHi(s_mem1); }
void OSSetMEM1ArenaLo(void* lo) { SetLo(s_mem1, lo); }
void OSSetMEM1ArenaHi(void* hi) { SetHi(s_mem1, hi); }
void* OSGetMEM2ArenaLo() { return GetLo(s_mem2); }
void* OSGetMEM2ArenaHi() { return GetHi(s_mem2); }
void OSSetMEM2ArenaLo(void* lo) { SetLo(s_mem2, lo); }
void OSSetMEM2ArenaHi(void* hi) { SetHi(s_mem2, hi); }

void* OSAllocFromMEM1ArenaLo(u32 size, u32 align) { return AllocLo(s_mem1, size, align); }
void* OSAllocFromMEM2ArenaLo(u32 size, u32 align) { return AllocLo(s_mem2, size, align); }

u32 OSGetConsoleSimulatedMem2Size() { return kRetailMem2Size; }
u32 OSGetPhysicalMem2Size() { return kRetailMem2Size; }

bool OSIsArenaAddress(const void* p) { return InBlock(s_mem1, p) || InBlock(s_mem2, p); }
