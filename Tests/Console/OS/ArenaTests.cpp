// Memory arenas and host allocations.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <thread>

#include "Console/OS/OS.h"

namespace {
// Runs the same steps on both memory arenas through a table of function pointers, then checks the
// per-thread marks for host allocations and engine threads. The arenas belong to the whole
// process, so the case that uses each one up has to put its low end back for the cases after it.
// Address turns pointers into integers so that distances and alignment can be worked out across
// blocks.
uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

struct ArenaCase {
  const char* name;
  void* (*getLo)();
  void* (*getHi)();
  void (*setLo)(void*);
  void* (*alloc)(u32, u32);
  u32 size;
};

const ArenaCase kArenas[] = {
    {"MEM1", OSGetMEM1ArenaLo, OSGetMEM1ArenaHi, OSSetMEM1ArenaLo, OSAllocFromMEM1ArenaLo, 0x01600000},
    {"MEM2", OSGetMEM2ArenaLo, OSGetMEM2ArenaHi, OSSetMEM2ArenaLo, OSAllocFromMEM2ArenaLo, 0x03C00000},
};

TEST(Arena, HasTheConsoleSizesAndAllocatesFromItsLowEnd) {
  for (const ArenaCase& arena : kArenas) {
    SCOPED_TRACE(arena.name);
    void* const lo = arena.getLo();
    void* const hi = arena.getHi();
    // The sizes are 22 MiB for MEM1 and 60 MiB for MEM2.
    EXPECT_EQ(Address(hi) - Address(lo), arena.size);
    EXPECT_EQ(Address(lo) % 32, 0u);

    void* const first = arena.alloc(100, 32);
    EXPECT_EQ(first, lo);
    EXPECT_EQ(Address(arena.getLo()), Address(lo) + 128) << "Lo moves past the block, rounded up";
    // Offset 128 already lies on a 64-byte boundary, so the block starts there without a gap; its
    // end, 129, is rounded up to 192.
    void* const second = arena.alloc(1, 64);
    EXPECT_EQ(Address(second), Address(lo) + 128);
    EXPECT_EQ(Address(arena.getLo()), Address(lo) + 192);

    void* const before = arena.getLo();
    // In MEM1 this is 0x01600000 - 192 = 0x015FFF40, a multiple of 32, so rounding the end of the
    // last block cannot push it past Hi.
    const u32 rest = static_cast<u32>(Address(hi) - Address(before));
    EXPECT_EQ(arena.alloc(rest + 1, 32), nullptr);
    EXPECT_EQ(arena.alloc(16, 3), nullptr) << "not a power of two";
    EXPECT_EQ(arena.alloc(16, 0), nullptr);
    EXPECT_EQ(arena.getLo(), before) << "a refused allocation leaves Lo";
    EXPECT_EQ(arena.alloc(rest, 32), before) << "exactly what is left fits";
    EXPECT_EQ(arena.getLo(), hi);
    EXPECT_EQ(arena.alloc(1, 1), nullptr);
    arena.setLo(lo);
  }
  EXPECT_EQ(OSGetConsoleSimulatedMem2Size(), 0x04000000u);
  EXPECT_EQ(OSGetPhysicalMem2Size(), 0x04000000u);
}

TEST(Arena, TellsArenaMemoryFromOtherMemory) {
  for (const ArenaCase& arena : kArenas) {
    SCOPED_TRACE(arena.name);
    EXPECT_TRUE(OSIsArenaAddress(arena.getLo()));
    // Hi is one past the end, so the last byte of the arena is Hi - 1.
    EXPECT_TRUE(OSIsArenaAddress(static_cast<u8*>(arena.getHi()) - 1));
  }
  void* heap = std::malloc(64);
  int local = 0;
  EXPECT_FALSE(OSIsArenaAddress(heap));
  EXPECT_FALSE(OSIsArenaAddress(&local));
  EXPECT_FALSE(OSIsArenaAddress(nullptr));
  std::free(heap);
}

TEST(HostAllocation, ScopesNestPerThreadAndEngineThreadsAreKnown) {
  OSInit();
  EXPECT_TRUE(OSIsEngineThread());
  EXPECT_FALSE(OSIsHostAllocation());
  {
    OSHostAllocScope outer;
    {
      OSHostAllocScope inner;
      EXPECT_TRUE(OSIsHostAllocation());
      // Starts as true so that the check below passes only if the thread has run and written
      // false.
      bool otherThread = true;
      std::thread other([&] { otherThread = OSIsHostAllocation() || OSIsEngineThread(); });
      other.join();
      EXPECT_FALSE(otherThread);
    }
    // The end of the inner scope must not clear the mark that the outer one still holds.
    EXPECT_TRUE(OSIsHostAllocation());
  }
  EXPECT_FALSE(OSIsHostAllocation());
}
}  // namespace
