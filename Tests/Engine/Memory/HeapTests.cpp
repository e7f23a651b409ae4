// Heap records, areas, heap stacks per thread and the allocator lock.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "MemoryTestFixture.h"
#include "Support/WaitUntil.h"
#include "System/Config/EngineConfig.h"

TEST_F(CMemoryTest, AHeapFillsItsBlockBetweenTwoGuards) {
  EXPECT_TRUE(MemHeapExists(ID("HeapTest")));
  EXPECT_FALSE(MemHeapExists(ID("HeapMissing")));
  EXPECT_EQ(MemGetHeapFreeMemory(ID("HeapMissing")), 0u);

  MEMAREA_S* area = Area("HeapTest");
  // The guards are one-unit chunks marked as used, so a merge at either end of the area meets a
  // used neighbour. The head guard has nothing before it, and the tail guard links back to the
  // rover.
  EXPECT_EQ(MemChunkSizeWord(area->m_pHeadGuard), MEMCHUNK_USED | 1);
  EXPECT_EQ(MemChunkSizeWord(area->m_pTailGuard), MEMCHUNK_USED | 1);
  EXPECT_EQ(MemChunkLast(area->m_pHeadGuard), nullptr);
  EXPECT_EQ(MemChunkLast(area->m_pTailGuard), area->m_pFreeBlock);
  EXPECT_EQ(area->m_pFreeBlock, area->m_pHeadGuard + 1);
  EXPECT_EQ(RoverUnits("HeapTest"), kHeapSize / MEM_UNIT - 2);
  EXPECT_EQ(area->m_iLeastFree, kHeapSize / MEM_UNIT - 2);
  // Two units go to the guards, one to a block's header and one stays in the rover, which makes
  // the 4 units taken off.
  EXPECT_EQ(MemGetHeapFreeMemory(ID("HeapTest")), kHeapSize - 4 * MEM_UNIT);

  // A block off the unit grid: the guards move inside it.
  static u8 s_aBlock[1024 + MEM_UNIT];
  // Steps to the next unit boundary, a whole unit on if already there, and then 8 bytes past it.
  // That is at most 24 bytes in, so the 1000 bytes used below fit into the 1040.
  u8* block = s_aBlock + MEM_UNIT - reinterpret_cast<uintptr_t>(s_aBlock) % MEM_UNIT + 8;
  MemCreateHeap(ID("HeapOdd"), STRATEGY_LO_HI, block, 1000);
  EXPECT_EQ(reinterpret_cast<u8*>(Area("HeapOdd")->m_pHeadGuard), block + 8);
  EXPECT_EQ(reinterpret_cast<u8*>(Area("HeapOdd")->m_pTailGuard), block + 8 + 976);
  // From block + 8 to block + 1000 there are 992 bytes, or 62 units. The guards take two, which
  // leaves 60 for the rover.
  EXPECT_EQ(RoverUnits("HeapOdd"), 60u);
  EXPECT_EQ(MemGetHeapFreeMemory(ID("HeapOdd")), 58u * MEM_UNIT);
  // After 8 bytes lost to rounding, 32 of the 40 remain, which the two guards would fill, with
  // nothing left for a rover.
  EXPECT_DEATH(MemCreateHeap(ID("HeapTiny"), STRATEGY_LO_HI, block, 40), "too small");
}

// Pushes nest, and each pop brings back the heap that was current before the matching push. With
// the stack empty, the first heap is current again.
TEST_F(CMemoryTest, PushedHeapsTakeTheAllocationsUntilPopped) {
  CreateHeap("HeapOther", STRATEGY_LO_HI);
  MemPushHeap(ID("HeapOther"));
  void* other = MemMalloc(16);
  MemPushHeap(ID("HeapTest"));
  void* test = MemMalloc(16);
  MemPopHeap();
  void* otherAgain = MemMalloc(16);
  MemPopHeap();
  void* first = MemMalloc(16);
  EXPECT_EQ(Owner(other), Heap("HeapOther"));
  EXPECT_EQ(Owner(test), Heap("HeapTest"));
  EXPECT_EQ(Owner(otherAgain), Heap("HeapOther"));
  EXPECT_EQ(Owner(first), Heap("HeapTest"));
}

TEST_F(CMemoryTest, HeapStacksHoldThirteenHeaps) {
  // The heap a thread starts on takes no slot, so HEAP_STACK_DEPTH pushes succeed on top of it. It
  // cannot be popped either, so one pop beyond the pushes is an underflow.
  for (int i = 0; i < HEAP_STACK_DEPTH; ++i) {
    MemPushHeap(ID("HeapTest"));
  }
  EXPECT_DEATH(MemPushHeap(ID("HeapTest")), "MemPushHeap\\(\\) stack overflow!");
  for (int i = 0; i < HEAP_STACK_DEPTH; ++i) {
    MemPopHeap();
  }
  EXPECT_DEATH(MemPopHeap(), "MemPopHeap\\(\\) stack underflow!");
}

TEST_F(CMemoryTest, PushingABadHeapStops) {
  EXPECT_DEATH(MemPushHeap(0), "MemPushHeap - Error");
  EXPECT_DEATH(MemPushHeap(ID("HeapMissing")), "does not exist");

  CreateHeap("HeapOverflow", STRATEGY_LO_HI);
  // g_cEngineConfig is global and outlives the test, so the flag is put back at the end.
  // HeapOverflow may be pushed only while the flag is set.
  const u8 saved = g_cEngineConfig.m_bGotExtraMemory;
  g_cEngineConfig.m_bGotExtraMemory = 0;
  EXPECT_DEATH(MemPushHeap(ID("HeapOverflow")), "Error - Using HeapOverflow without extra memory!");
  g_cEngineConfig.m_bGotExtraMemory = 1;
  MemPushHeap(ID("HeapOverflow"));
  MemPopHeap();
  g_cEngineConfig.m_bGotExtraMemory = saved;
}

TEST_F(CMemoryTest, EachThreadStartsOnTheFirstHeapWithAStackOfItsOwn) {
  CreateHeap("HeapOther", STRATEGY_LO_HI);
  MemPushHeap(ID("HeapOther"));
  MEMHEAP_S* threadOwner = nullptr;
  MEMHEAP_S* threadPushedOwner = nullptr;
  std::thread thread([&] {
    void* p = MemMalloc(16);
    // The owner is read before MemFree, while the header still describes a used block.
    threadOwner = MemChunkOwnerHeap(MemChunkFromData(p));
    MemFree(p);
    MemPushHeap(ID("HeapOther"));
    MemPushHeap(ID("HeapTest"));
    p = MemMalloc(16);
    threadPushedOwner = MemChunkOwnerHeap(MemChunkFromData(p));
    MemFree(p);
  });
  thread.join();
  EXPECT_EQ(threadOwner, Heap("HeapTest"));
  EXPECT_EQ(threadPushedOwner, Heap("HeapTest"));
  void* mine = MemMalloc(16);
  EXPECT_EQ(Owner(mine), Heap("HeapOther"));
  MemPopHeap();
  // The thread ended with two pushes not popped. The main thread's stack had just its own one, so
  // a second pop underflows.
  EXPECT_DEATH(MemPopHeap(), "stack underflow");
}

TEST_F(CMemoryTest, TheTwentyFirstThreadFindsNoHeapStack) {
  EXPECT_DEATH(
      {
        std::atomic<int> claimed{0};
        std::atomic<bool> done{false};
        std::thread threads[NUM_HEAP_STACKS];
        MemFree(MemMalloc(16));
        for (std::thread& t : threads) {
          t = std::thread([&] {
            MemFree(MemMalloc(16));
            ++claimed;
            // Threads that got a stack stay alive until done is set, so that all claims exist at
            // the same time.
            while (!done) {
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
          });
        }
        WaitUntil([&] { return claimed == NUM_HEAP_STACKS; });
        done = true;
        for (std::thread& t : threads) {
          t.join();
        }
      },
      "CMemory : Run out of NUM_HEAP_STACKS!");
}

TEST_F(CMemoryTest, FreeingAHeapChecksItIsEmpty) {
  EXPECT_DEATH(MemFreeHeap(ID("HeapMissing")), "does not exist");
  MemAliasHeap(ID("HeapTestTemp"), STRATEGY_HI_LO, ID("HeapTest"));
  MemPushHeap(ID("HeapTestTemp"));
  void* p = MemMalloc(16);
  MemPopHeap();
  // The count is kept per heap: the alias is refused because of its own block, though HeapTest in
  // the same area has none. Freeing the alias later leaves the area to HeapTest.
  EXPECT_DEATH(MemFreeHeap(ID("HeapTestTemp")), "still has 1 used blocks");
  MemFree(p);
  MemFreeHeap(ID("HeapTestTemp"));
  EXPECT_FALSE(MemHeapExists(ID("HeapTestTemp")));
  EXPECT_TRUE(MemHeapExists(ID("HeapTest")));
  EXPECT_EQ(Area("HeapTest")->m_iHeapCount, 1);
  EXPECT_DEATH(MemAliasHeap(ID("HeapAlias"), STRATEGY_LO_HI, ID("HeapMissing")), "does not exist");
  EXPECT_DEATH(MemSetHeapStrategy(ID("HeapMissing"), STRATEGY_HI_LO), "does not exist");
}

TEST_F(CMemoryTest, AFreedHeapIsCurrentNowhere) {
  CreateHeap("HeapOther", STRATEGY_LO_HI);
  MemPushHeap(ID("HeapOther"));
  MemFreeHeap(ID("HeapOther"));
  // The stack entry of the freed heap stays but names no heap, so allocation stops and does not
  // fall back to the heap below. The pop is still needed to reach HeapTest.
  EXPECT_DEATH(MemMalloc(16), "CMemory : No current heap!");
  MemPopHeap();
  EXPECT_EQ(Owner(MemMalloc(16)), Heap("HeapTest"));
}

TEST_F(CMemoryTest, RecordsRunOutAtTheirCapacity) {
  alignas(16) static u8 s_aBlocks[MAX_AREAS][64];
  // HeapTest already holds one area, hence the start at 1. Each 64-byte block is four units: two
  // guards and a rover of two.
  for (int i = 1; i < MAX_AREAS; ++i) {
    MemCreateHeap(ID("HeapSmall") + i, STRATEGY_LO_HI, s_aBlocks[i], sizeof(s_aBlocks[i]));
  }
  EXPECT_DEATH(MemCreateHeap(ID("HeapOneTooMany"), STRATEGY_LO_HI, s_aBlocks[0], sizeof(s_aBlocks[0])),
               "MemAllocAreaStruct - Error: No free area structs.  Increase MAX_AREAS");
  // An alias takes a heap record but no area, so the heap records can be used up after the areas
  // have run out.
  for (int i = MAX_AREAS; i < MAX_HEAPS; ++i) {
    MemAliasHeap(ID("HeapAlias") + i, STRATEGY_LO_HI, ID("HeapTest"));
  }
  EXPECT_DEATH(MemAliasHeap(ID("HeapOneTooMany"), STRATEGY_LO_HI, ID("HeapTest")),
               "MemAllocHeapStruct - Error: No free heap structs.  Increase MAX_HEAPS");
}

// A new heap does not get the record freed just before, so an old pointer to that record does not
// at once refer to another heap.
TEST_F(CMemoryTest, FreedRecordsAreReusedLast) {
  MemAliasHeap(ID("HeapA"), STRATEGY_LO_HI, ID("HeapTest"));
  MEMHEAP_S* a = Heap("HeapA");
  MemFreeHeap(ID("HeapA"));
  MemAliasHeap(ID("HeapB"), STRATEGY_LO_HI, ID("HeapTest"));
  EXPECT_NE(Heap("HeapB"), a);
}

TEST_F(CMemoryTest, ThreadsShareOneHeapSafely) {
  MemAliasHeap(ID("HeapTestTemp"), STRATEGY_HI_LO, ID("HeapTest"));
  std::thread threads[4];
  for (int t = 0; t < 4; ++t) {
    threads[t] = std::thread([t] {
      // Odd threads allocate from the high end through the alias and even ones from the low end,
      // so all four work on the same rover.
      if (t % 2 == 1) {
        MemPushHeap(CStringToID("HeapTestTemp"));
      }
      for (int i = 0; i < 2000; ++i) {
        u8* p = static_cast<u8*>(MemMalloc(16 + (i % 32) * 16));
        p[0] = static_cast<u8>(i);
        // Sizes run from 16 to 512 bytes before the call and from 48 to 144 after it, so blocks
        // both grow and shrink.
        p = static_cast<u8*>(MemRealloc(p, 48 + (i % 7) * 16));
        MemFree(p);
      }
    });
  }
  for (std::thread& t : threads) {
    t.join();
  }
  ExpectEmpty("HeapTest");
  ExpectEmpty("HeapTestTemp");
  EXPECT_EQ(RoverUnits("HeapTest"), kHeapSize / MEM_UNIT - 2);
}
