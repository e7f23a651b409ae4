// The block allocator: the rover, both strategies, coalescing, header checks, alignment.
#include <cstdio>
#include <cstring>

#include "MemoryTestFixture.h"

namespace {
const u32 kStrategies[] = {STRATEGY_LO_HI, STRATEGY_HI_LO};

// Bits outside STRATEGY_MASK are ignored, so flags held there do not change the name.
const char* StrategyName(u32 strategy) { return (strategy & STRATEGY_MASK) == 0 ? "LO_HI" : "HI_LO"; }

// Under the address sanitizer a write into the next header is caught as it happens; without
// it, when the block is freed.
#if defined(VORN_ASAN)
const char kOverrunMessage[] = "use-after-poison";
#else
// EXPECT_DEATH takes a regular expression, so the parentheses are escaped to match as plain text.
const char kOverrunMessage[] = "WARNING - Memory overrun detected during free\\(\\)";
#endif
}  // namespace

// A block costs one header unit plus its size rounded up to whole units, and the rover must keep
// at least one unit. The reported free memory is therefore the rover less two units: for the fresh
// 1 MB heap, 65534 - 2 = 65532 units. Taking them uses 65533 with the header and leaves a rover of
// one.
TEST_F(CMemoryTest, AllocatingTheFreeMemoryLeavesAOneUnitRover) {
  for (u32 strategy : kStrategies) {
    SCOPED_TRACE(StrategyName(strategy));
    MemSetHeapStrategy(ID("HeapTest"), strategy);
    const u32 units = RoverUnits("HeapTest");
    const u32 freeBytes = MemGetHeapFreeMemory(ID("HeapTest"));
    EXPECT_EQ(freeBytes, (units - 2) * MEM_UNIT);

    void* p = MemMalloc(freeBytes);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(RoverUnits("HeapTest"), 1u);
    EXPECT_EQ(MemGetHeapFreeMemory(ID("HeapTest")), 0u);
    EXPECT_EQ(Area("HeapTest")->m_iLeastFree, 1u);
    MemFree(p);
    EXPECT_EQ(RoverUnits("HeapTest"), units);
    ExpectEmpty("HeapTest");
  }
}

// With its header, a request of units - 1 data units would need the whole rover. The message gives
// the size with the header included, so 65534 units appear as 0x000FFFE0, and it ends in the
// routine for the strategy's direction.
TEST_F(CMemoryTest, TheRoverIsNeverHandedOutWhole) {
  const u32 units = RoverUnits("HeapTest");
  char expected[96];
  for (u32 strategy : kStrategies) {
    MemSetHeapStrategy(ID("HeapTest"), strategy);
    std::snprintf(expected, sizeof(expected), "UNABLE TO ALLOCATE 0x%08X BYTES in MemMalloc%s", units * MEM_UNIT,
                  strategy == STRATEGY_LO_HI ? "LoHi" : "HiLo");
    // The statement runs in a child process, so the parent's heap is still whole for the next
    // strategy.
    EXPECT_DEATH(MemMalloc((units - 1) * MEM_UNIT), expected);
  }
}

TEST_F(CMemoryTest, RequestsBeyondFourGigabytesFailInsteadOfWrapping) {
  // Rounded up to whole units in 32 bits, this size would wrap to 0.
  EXPECT_DEATH(MemMalloc(0xFFFFFFFFu), "UNABLE TO ALLOCATE");
  // The product is 0x100010000. Cut to 32 bits it would be 0x10000, or 64 KB, which this heap
  // could supply, so the overflow has to be caught before the size is narrowed.
  EXPECT_DEATH(MemCalloc(0x10000, 0x10001), "more than a heap can hold");
}

// MemFree accepts the null that a zero size gives. MemRealloc covers both ends: from null it
// allocates, and to size 0 it frees the block and returns null.
TEST_F(CMemoryTest, ZeroSizesGiveNull) {
  EXPECT_EQ(MemMalloc(0), nullptr);
  EXPECT_EQ(MemMallocAligned(0, 64), nullptr);
  EXPECT_EQ(MemCalloc(0, 8), nullptr);
  EXPECT_EQ(MemCalloc(8, 0), nullptr);
  MemFree(nullptr);
  void* p = MemRealloc(nullptr, 40);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Heap("HeapTest")->m_iUsedBlocks, 1);
  EXPECT_EQ(MemRealloc(p, 0), nullptr);
  ExpectEmpty("HeapTest");
}

TEST_F(CMemoryTest, CallocClearsTheWholeDataPart) {
  u8* dirty = static_cast<u8*>(MemMalloc(40));
  // 40 bytes round up to three units of data, so all 48 bytes belong to the block. MemCalloc(5, 8)
  // must clear all 48 as well, not just the 40 asked for.
  std::memset(dirty, 0xAB, 48);
  MemFree(dirty);
  u8* p = static_cast<u8*>(MemCalloc(5, 8));
  // The zero check proves something only if the dirty memory is handed out again.
  ASSERT_EQ(p, dirty);
  for (int i = 0; i < 48; ++i) {
    EXPECT_EQ(p[i], 0) << i;
  }
}

TEST_F(CMemoryTest, NeighboursFreedInEitherOrderMergeBackIntoTheRover) {
  for (u32 strategy : kStrategies) {
    for (bool firstBlockFirst : {true, false}) {
      SCOPED_TRACE(testing::Message() << StrategyName(strategy) << (firstBlockFirst ? " a, b" : " b, a"));
      MemSetHeapStrategy(ID("HeapTest"), strategy);
      MEMCHUNK_S* rover = Area("HeapTest")->m_pFreeBlock;
      const u32 units = RoverUnits("HeapTest");
      void* a = MemMalloc(64);
      void* b = MemMalloc(64);
      // LO_HI places a below b and HI_LO places b below a, so the order is taken from the
      // addresses.
      MEMCHUNK_S* lower = Header(a) < Header(b) ? Header(a) : Header(b);
      ASSERT_EQ(MemChunkNext(lower), lower == Header(a) ? Header(b) : Header(a));

      MemFree(firstBlockFirst ? a : b);
      EXPECT_EQ(Heap("HeapTest")->m_iUsedBlocks, 1);
      MemFree(firstBlockFirst ? b : a);

      EXPECT_EQ(Area("HeapTest")->m_pFreeBlock, rover);
      EXPECT_EQ(RoverUnits("HeapTest"), units);
      for (MEMCHUNK_S* h : {Header(a), Header(b)}) {
        // A header swallowed by a merge is marked MEMCHUNK_DEAD. Under LO_HI, a was cut from the
        // front of the rover, so after the merge its header is the rover's again and is left out
        // here.
        if (h != rover) {
          EXPECT_EQ(MemChunkSizeWord(h), MEMCHUNK_DEAD);
        }
      }
      ExpectEmpty("HeapTest");
    }
  }
}

// MemFree checks the block's own header and those of both neighbours, and each kind of damage must
// give its own message. Damage and free both run in the child process, so each case starts from an
// undamaged heap.
TEST_F(CMemoryTest, DamagedHeadersStopFree) {
  struct Case {
    const char* what;
    void (*damage)(u8* a, u8* b);
    const char* message;
  };
  const Case cases[] = {
      {"one byte past the block", [](u8*, u8* b) { b[32] ^= 1; }, kOverrunMessage},
      {"the next block's link back", [](u8*, u8* b) { OpenHeader(reinterpret_cast<MEMCHUNK_S*>(b + 32))->m_pLast ^= 16; },
       "WARNING - Memory overrun detected during free\\(\\)"},
      {"the block's own check value", [](u8*, u8* b) { OpenHeader(Header(b))->m_iCSum ^= 1; },
       "WARNING - Attempt to free an invalid or corrupt memory block"},
      {"the block's owner word", [](u8*, u8* b) { OpenHeader(Header(b))->m_cData ^= 1; },
       "WARNING - Attempt to free an invalid or corrupt memory block"},
      {"the preceding block's header", [](u8* a, u8*) { OpenHeader(Header(a))->m_iCSum ^= 1; },
       "WARNING - Memory underrun detected during free\\(\\)"},
      {"a second free", [](u8*, u8* b) { MemFree(b); }, "WARNING - Attempt to free an already free memory block"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(
        {
          u8* a = static_cast<u8*>(MemMalloc(32));
          u8* b = static_cast<u8*>(MemMalloc(32));
          MemMalloc(32);
          c.damage(a, b);
          MemFree(b);
        },
        c.message);
  }
}

TEST_F(CMemoryTest, AlignedBlocksHonourTheirAlignment) {
  // An alignment has to be a multiple of MEM_UNIT but not a power of two, as 48 and 80 show.
  const u32 aligns[] = {16, 32, 64, 128, 256, 1024, 4096, 48, 80};
  for (u32 strategy : kStrategies) {
    MemSetHeapStrategy(ID("HeapTest"), strategy);
    for (u32 align : aligns) {
      // Each 16-byte block moves the rover's edge by two units, so the same alignment needs
      // different padding in each round.
      for (int offsetBlocks = 0; offsetBlocks < 3; ++offsetBlocks) {
        SCOPED_TRACE(testing::Message() << StrategyName(strategy) << " align " << align << " after " << offsetBlocks);
        // Slots that stay null are passed to MemFree too, which ignores them.
        void* offsets[3] = {};
        for (int i = 0; i < offsetBlocks; ++i) {
          offsets[i] = MemMalloc(16);
        }
        const u32 units = RoverUnits("HeapTest");
        u8* p = static_cast<u8*>(MemMallocAligned(100, align));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u);
        std::memset(p, 0x5A, 100);
        MemFree(p);
        for (void* q : offsets) {
          MemFree(q);
        }
        // units was read while the offset blocks were in use, so the rover may end up larger once
        // they are freed.
        EXPECT_GE(RoverUnits("HeapTest"), units);
        ExpectEmpty("HeapTest");
      }
    }
  }
}

TEST_F(CMemoryTest, LowToHighPaddingIsMarkedByAZeroLengthHeader) {
  // The fresh rover's data would start 32 bytes into a 4096-aligned block: two units of padding.
  MEMCHUNK_S* chunk = Area("HeapTest")->m_pFreeBlock;
  const u32 units = RoverUnits("HeapTest");
  // The rover's header is at offset 16 of the block. The first data address on a 64-byte boundary
  // with room for a header before it is 64, so that header sits at 48, two units after the chunk.
  void* p = MemMallocAligned(100, 64);
  MEMCHUNK_S* alignment = Header(p);
  EXPECT_EQ(alignment, chunk + 2);
  EXPECT_EQ(MemChunkSizeWord(alignment), MEMCHUNK_USED);
  // The data pointer leads to the zero-length header, and its back link leads on to the real
  // chunk, which holds the length.
  EXPECT_EQ(MemChunkLast(alignment), chunk);
  // Two units of padding, one of header and seven of data (100 bytes rounded up to 112) make 10.
  EXPECT_EQ(MemChunkUnits(chunk), 10u);
  EXPECT_EQ(Owner(p), Heap("HeapTest"));
  MemFree(p);
  EXPECT_EQ(Area("HeapTest")->m_pFreeBlock, chunk);
  EXPECT_EQ(RoverUnits("HeapTest"), units);
  ExpectEmpty("HeapTest");
}

// Alignments of 1, 2, 4 and 8 are met by the unit grid, so the block has an ordinary header with a
// length and no zero-length marker. Zero, and values such as 24 that are neither in that group nor
// multiples of 16, stop the program.
TEST_F(CMemoryTest, SmallAlignmentsAreRaisedAndInvalidOnesStop) {
  for (u32 align : {1u, 2u, 4u, 8u}) {
    void* p = MemMallocAligned(20, align);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % MEM_UNIT, 0u) << align;
    EXPECT_NE(MemChunkSizeWord(Header(p)), MEMCHUNK_USED) << align;
    MemFree(p);
  }
  for (u32 align : {0u, 3u, 5u, 24u, 40u, 100u}) {
    EXPECT_DEATH(MemMallocAligned(20, align), "MemMallocAligned - Error") << align;
  }
}

TEST_F(CMemoryTest, ReallocGrowsInPlaceIntoAFreeNeighbour) {
  u8* p = static_cast<u8*>(MemMalloc(32));
  for (int i = 0; i < 32; ++i) {
    p[i] = static_cast<u8>(i);
  }
  // 200 bytes take 13 data units and a header, 14 in all. The rover directly behind p supplies the
  // 11 units missing from the old 3.
  EXPECT_EQ(MemRealloc(p, 200), p);
  EXPECT_EQ(MemChunkUnits(Header(p)), 14u);
  EXPECT_EQ(Area("HeapTest")->m_pFreeBlock, MemChunkNext(Header(p)));
  EXPECT_EQ(Heap("HeapTest")->m_iUsedMemory, 14u);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(p[i], i);
  }

  // Into a fragment: what is left of it stays a fragment.
  void* gap = MemMalloc(64);
  // Separates gap from the rover, so that freeing gap leaves a fragment behind p instead of
  // merging into the rover.
  MemMalloc(16);
  MemFree(gap);
  // 220 bytes need 15 units, one more than before. The gap had 5 units (64 bytes and a header), so
  // 4 are left.
  EXPECT_EQ(MemRealloc(p, 220), p);
  EXPECT_EQ(MemChunkUnits(Header(p)), 15u);
  EXPECT_EQ(Side("HeapTest", MEMSIDE_LOWER).m_iFreeBlocks, 1);
  EXPECT_EQ(Side("HeapTest", MEMSIDE_LOWER).m_iFreeMemory, 4u);
}

TEST_F(CMemoryTest, ReallocMovesWhenTheNeighbourIsUsed) {
  u8* a = static_cast<u8*>(MemMalloc(32));
  std::memset(a, 0x77, 32);
  // Occupies the space behind a, so the block cannot grow in place and its data has to be copied.
  MemMalloc(32);
  u8* q = static_cast<u8*>(MemRealloc(a, 100));
  EXPECT_NE(q, a);
  EXPECT_FALSE(MemChunkIsUsed(Header(a)));
  EXPECT_EQ(Heap("HeapTest")->m_iUsedBlocks, 2);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(q[i], 0x77);
  }
}

// By default a shrinking block stays where it is and gives back its tail.
// STRATEGY_REALLOC_MOVE_NOT_SHRINK moves it to a new block of the smaller size, and
// STRATEGY_REALLOC_SAME_NOT_SHRINK leaves block and size alone. Units include the header: 3 for 32
// bytes, 14 for 200.
TEST_F(CMemoryTest, ReallocShrinksByTheHeapsStrategy) {
  struct Case {
    u32 strategy;
    bool samePointer;
    u32 unitsAfter;
  };
  const Case cases[] = {
      {STRATEGY_LO_HI, true, 3},
      {STRATEGY_LO_HI | STRATEGY_REALLOC_MOVE_NOT_SHRINK, false, 3},
      {STRATEGY_LO_HI | STRATEGY_REALLOC_SAME_NOT_SHRINK, true, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strategy);
    MemSetHeapStrategy(ID("HeapTest"), c.strategy);
    const u32 units = RoverUnits("HeapTest");
    u8* p = static_cast<u8*>(MemMalloc(200));
    std::memset(p, 0x33, 200);
    u8* q = static_cast<u8*>(MemRealloc(p, 32));
    EXPECT_EQ(q == p, c.samePointer);
    EXPECT_EQ(MemChunkUnits(Header(q)), c.unitsAfter);
    EXPECT_EQ(Heap("HeapTest")->m_iUsedMemory, c.unitsAfter);
    for (int i = 0; i < 32; ++i) {
      EXPECT_EQ(q[i], 0x33);
    }
    MemFree(q);
    EXPECT_EQ(RoverUnits("HeapTest"), units);
    ExpectEmpty("HeapTest");
  }
}

// A realloc that has to move allocates from the heap current at the call, not from the block's
// owner. The old block is still given back to its own heap, which keeps just the blocking one.
TEST_F(CMemoryTest, ReallocMovesIntoTheCallersCurrentHeap) {
  CreateHeap("HeapOther", STRATEGY_LO_HI);
  void* a = MemMalloc(32);
  MemMalloc(32);
  MemPushHeap(ID("HeapOther"));
  void* q = MemRealloc(a, 100);
  MemPopHeap();
  EXPECT_EQ(Owner(q), Heap("HeapOther"));
  EXPECT_EQ(Heap("HeapTest")->m_iUsedBlocks, 1);
  EXPECT_EQ(Heap("HeapOther")->m_iUsedBlocks, 1);
}

TEST_F(CMemoryTest, ReallocOfAnAlignedBlockMovesItWithItsData) {
  // Growing to 300 and shrinking to 20 both move the block, since one behind a zero-length header
  // is not resized in place.
  for (u32 size : {300u, 20u}) {
    SCOPED_TRACE(size);
    u8* p = static_cast<u8*>(MemMallocAligned(100, 64));
    ASSERT_EQ(MemChunkSizeWord(Header(p)), MEMCHUNK_USED);
    for (int i = 0; i < 100; ++i) {
      p[i] = static_cast<u8>(i);
    }
    u8* q = static_cast<u8*>(MemRealloc(p, size));
    EXPECT_NE(q, p);
    for (u32 i = 0; i < 100 && i < size; ++i) {
      EXPECT_EQ(q[i], i);
    }
    EXPECT_EQ(Heap("HeapTest")->m_iUsedBlocks, 1);
    MemFree(q);
    ExpectEmpty("HeapTest");
  }
}

TEST_F(CMemoryTest, FragmentPreferenceTakesTheNearestFragmentFirst) {
  for (u32 strategy : kStrategies) {
    SCOPED_TRACE(StrategyName(strategy));
    MemSetHeapStrategy(ID("HeapTest"), strategy);
    void* far = MemMalloc(48);
    // s1 and s2 stay in use, so far and near cannot merge with each other or with the rover. near
    // was allocated later and so lies closer to the rover.
    void* s1 = MemMalloc(16);
    void* near = MemMalloc(48);
    void* s2 = MemMalloc(16);
    MemFree(far);
    MemFree(near);
    ASSERT_EQ(Side("HeapTest", strategy == STRATEGY_LO_HI ? MEMSIDE_LOWER : MEMSIDE_UPPER).m_iFreeBlocks, 2);

    // Without the preference the rover comes first, then the fragments from the nearest.
    void* fromRover = MemMalloc(48);
    EXPECT_NE(fromRover, far);
    EXPECT_NE(fromRover, near);
    MemFree(fromRover);
    // Cuts the rover down to one unit, which leaves the two fragments as the only places for the
    // next requests.
    void* fill = MemMalloc(MemGetHeapFreeMemory(ID("HeapTest")));
    void* first = MemMalloc(48);
    void* second = MemMalloc(48);
    EXPECT_EQ(first, near);
    EXPECT_EQ(second, far);
    MemFree(first);
    MemFree(second);
    MemFree(fill);

    // With it the fragments come first, from the nearest, and the rover last.
    MemSetHeapStrategy(ID("HeapTest"), strategy | STRATEGY_PREFER_FRAGMENTS);
    first = MemMalloc(48);
    second = MemMalloc(48);
    // Both fragments are used up by now, so this one has to come from the rover.
    void* third = MemMalloc(48);
    EXPECT_EQ(first, near);
    EXPECT_EQ(second, far);
    EXPECT_NE(third, far);
    EXPECT_NE(third, near);
    for (void* p : {first, second, third, s1, s2}) {
      MemFree(p);
    }
    ExpectEmpty("HeapTest");
  }
}

// Two heaps share one area: HeapTest allocates from its low end and the alias from its high end.
// Heaps count their own blocks, while the sides count by position, all in units with headers.
TEST_F(CMemoryTest, StatisticsCountEachHeapAndEachSide) {
  MemAliasHeap(ID("HeapTestTemp"), STRATEGY_HI_LO, ID("HeapTest"));
  EXPECT_EQ(Area("HeapTest")->m_iHeapCount, 2);
  const u32 units = RoverUnits("HeapTest");
  void* perm = MemMalloc(100);
  MemPushHeap(ID("HeapTestTemp"));
  void* top = MemMalloc(16);
  void* below = MemMalloc(48);
  MemPopHeap();

  EXPECT_EQ(Heap("HeapTest")->m_iUsedBlocks, 1);
  // 100 bytes take 7 + 1 = 8 units. The alias's blocks take 2 for 16 bytes and 4 for 48, so 6, and
  // the rover has shrunk by 14.
  EXPECT_EQ(Heap("HeapTest")->m_iUsedMemory, 8u);
  EXPECT_EQ(Heap("HeapTestTemp")->m_iUsedBlocks, 2);
  EXPECT_EQ(Heap("HeapTestTemp")->m_iUsedMemory, 6u);
  EXPECT_EQ(Side("HeapTest", MEMSIDE_LOWER).m_iUsedBlocks, 1);
  EXPECT_EQ(Side("HeapTest", MEMSIDE_LOWER).m_iUsedMemory, 8u);
  EXPECT_EQ(Side("HeapTest", MEMSIDE_UPPER).m_iUsedBlocks, 2);
  EXPECT_EQ(Side("HeapTest", MEMSIDE_UPPER).m_iUsedMemory, 6u);
  EXPECT_EQ(Area("HeapTest")->m_iLeastFree, units - 14);

  MemFree(top);
  EXPECT_EQ(Heap("HeapTestTemp")->m_iUsedMemory, 4u);
  EXPECT_EQ(Heap("HeapTestTemp")->m_iMostMemory, 6u);
  // below still lies between top and the rover, so the freed top becomes a fragment on the upper
  // side.
  EXPECT_EQ(Side("HeapTest", MEMSIDE_UPPER).m_iFreeBlocks, 1);
  EXPECT_EQ(Side("HeapTest", MEMSIDE_UPPER).m_iFreeMemory, 2u);
  MemFree(below);
  MemFree(perm);
  EXPECT_EQ(RoverUnits("HeapTest"), units);
  // The peaks outlast the blocks: usage is back to zero, but m_iMostMemory keeps its highest
  // value.
  EXPECT_EQ(Side("HeapTest", MEMSIDE_UPPER).m_iMostMemory, 6u);
  EXPECT_EQ(Heap("HeapTest")->m_iMostMemory, 8u);
  ExpectEmpty("HeapTest");
  ExpectEmpty("HeapTestTemp");
  MemFreeHeap(ID("HeapTestTemp"));
  EXPECT_EQ(Area("HeapTest")->m_iHeapCount, 1);
}

TEST_F(CMemoryTest, ASubHeapOfTheParentsFreeMemoryFits) {
  MemAllocHeap(ID("HeapSub"), STRATEGY_LO_HI, MemGetHeapFreeMemory(ID("HeapTest")));
  EXPECT_EQ(RoverUnits("HeapTest"), 1u);
  MemPushHeap(ID("HeapSub"));
  void* p = MemMalloc(1000);
  EXPECT_EQ(Owner(p), Heap("HeapSub"));
  MemFree(p);
  MemPopHeap();
  // Freeing the sub-heap does not return its block to the parent, so the address is fetched while
  // the record exists and the block is freed afterwards.
  void* block = Area("HeapSub")->m_pAreaStart;
  MemFreeHeap(ID("HeapSub"));
  MemFree(block);
  ExpectEmpty("HeapTest");
}

#if defined(VORN_ASAN)
TEST_F(CMemoryTest, TheSanitizerCatchesUseAfterFree) {
  // volatile keeps the compiler from dropping writes whose result is not read.
  volatile u8* p = static_cast<u8*>(MemMalloc(64));
  MemFree(const_cast<u8*>(p));
  EXPECT_DEATH(p[8] = 1, "use-after-poison");
  volatile u8* q = static_cast<u8*>(MemMalloc(64));
  // The same address comes back, so the write after it shows that allocating lifts the poison
  // again.
  EXPECT_EQ(q, p);
  q[8] = 1;
}

TEST_F(CMemoryTest, TheSanitizerCatchesWritesIntoHeadersAndFreeSpace) {
  struct Case {
    const char* what;
    u32 strategy;
    // Offsets count from the data pointer. The header fills -16 to -1, so -17 before an aligned
    // block falls in the padding. Behind 32 bytes of data the next header fills 32 to 47, and 100
    // lies well inside the rover.
    void (*write)();
  };
  const Case cases[] = {
      {"the block's own header", STRATEGY_LO_HI, [] { static_cast<volatile u8*>(MemMalloc(32))[-1] = 1; }},
      {"the rover's header after the block", STRATEGY_LO_HI, [] { static_cast<volatile u8*>(MemMalloc(32))[32] = 1; }},
      {"the rover's free space", STRATEGY_LO_HI, [] { static_cast<volatile u8*>(MemMalloc(32))[100] = 1; }},
      {"the tail guard after the top block", STRATEGY_HI_LO, [] { static_cast<volatile u8*>(MemMalloc(32))[32] = 1; }},
      {"the padding before an aligned block", STRATEGY_LO_HI,
       [] { static_cast<volatile u8*>(MemMallocAligned(100, 64))[-17] = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemSetHeapStrategy(ID("HeapTest"), c.strategy);
    EXPECT_DEATH(c.write(), "use-after-poison");
  }
  // What the blocks hand out stays writable.
  volatile u8* p = static_cast<u8*>(MemMallocAligned(100, 64));
  // 100 bytes round up to 112, so index 111 is the last writable byte.
  p[0] = p[111] = 1;
  MemFree(const_cast<u8*>(p));
}
#endif
