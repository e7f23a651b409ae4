// The tracker's records: who allocated each live block, the history of frees, running out
// of records, heaps that track allocations only, and the record rings.
#include <thread>

#include "TrackerFixture.h"

// The block count is taken first because the pool of records already occupies the heap. It must be
// the same after the free, which shows that a record comes from that pool and costs no heap block
// of its own.
TEST_F(CTrackerTest, EachAllocationGetsARecordNamingItsChunkHeapAndCaller) {
  const s32 before = MemFindHeap(ID("HeapTracked"))->m_iUsedBlocks;  // the records themselves
  void* p = MemMalloc(100);
  CMemTrackerBlock* record = Record(p);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_pChunkAddr, MemChunkFromData(p));
  EXPECT_EQ(record->m_pChunkHeap, MemFindHeap(ID("HeapTracked")));
  // The size is kept in the chunk's own units, not as the 100 bytes asked for.
  EXPECT_EQ(record->m_uChunkSize, MemChunkUnits(MemChunkFromData(p)));
  EXPECT_NE(record->m_aCallStack[0], 0u);
  EXPECT_EQ(MemChunkOwnerHeap(MemChunkFromData(p)), MemFindHeap(ID("HeapTracked")));
  // Resizing in place keeps the record up to date.
  p = MemRealloc(p, 40);
  // The record is looked up again through the pointer MemRealloc returned, and its size must
  // follow the shrunken chunk.
  EXPECT_EQ(Record(p)->m_uChunkSize, MemChunkUnits(MemChunkFromData(p)));
  MemFree(p);
  EXPECT_EQ(MemFindHeap(ID("HeapTracked"))->m_iUsedBlocks, before);
}

// The pool holds kRecords = 3 records and each tracked block takes one, so the fourth allocation
// still succeeds but has no record.
TEST_F(CTrackerTest, BeyondTheLastRecordAllocationsGoUntrackedWithAWarning) {
  void* tracked[kRecords];
  for (void*& p : tracked) {
    p = MemMalloc(64);
    ASSERT_NE(Record(p), nullptr);
  }
  void* extra = nullptr;
  const std::string warning = Traced([&extra] { extra = MemMalloc(64); });
  EXPECT_NE(warning.find("Out of tracker blocks, increase NUM_TRACKER_BLOCKS.\n"), std::string::npos);
  EXPECT_EQ(Record(extra), nullptr);
  // Without a record the owner word is the heap's own, so the block can still be traced to its
  // heap.
  EXPECT_EQ(MemChunkOwnerWord(MemChunkFromData(extra)), MemHeapOwnerWord(MemFindHeap(ID("HeapTracked"))));
  // Its free needs no record: every record is still in use and nothing is warned.
  EXPECT_EQ(Traced([extra] { MemFree(extra); }), "");
  EXPECT_EQ(HistoryOf(extra), 0);
  for (void* p : tracked) {
    MemFree(p);
  }
}

// The allocation's record and one for the free make 2 of the 3 records, which leaves exactly one
// unused for q.
TEST_F(CTrackerTest, AFreeKeepsTheAllocationAndTheFreeAsHistory) {
  void* p = MemMalloc(64);
  MemFree(p);
  EXPECT_EQ(HistoryOf(p), 2);
  // History is reused last: the next allocation takes a record never used.
  void* q = MemMalloc(64);
  EXPECT_EQ(Record(q)->m_pChunkAddr, MemChunkFromData(q));
  // Had q taken a history record, this count would have dropped.
  EXPECT_EQ(HistoryOf(p), 2);
  MemFree(q);
}

TEST_F(CTrackerTest, AHeapTrackingAllocationsOnlyLeavesNoHistoryAndReusesTheRecordFirst) {
  MemSetHeapStrategy(ID("HeapTracked"), STRATEGY_LO_HI | STRATEGY_TRACK_ALLOC_ONLY);
  void* p = MemMalloc(64);
  const u32 word = MemChunkOwnerWord(MemChunkFromData(p));
  MemFree(p);
  EXPECT_EQ(HistoryOf(p), 0);
  void* q = MemMalloc(64);
  // The owner word leads to the record, so the same word means that q got the record p gave back.
  EXPECT_EQ(MemChunkOwnerWord(MemChunkFromData(q)), word);
  MemFree(q);
}

// The worker pushes the same heap the other tests allocate from, so the thread is what differs.
// The join comes before p is read.
TEST_F(CTrackerTest, OnlyTheMainThreadsAllocationsAreTracked) {
  void* p = nullptr;
  std::thread([&p] {
    MemPushHeap(CStringToID("HeapTracked"));
    p = MemMalloc(64);
    MemPopHeap();
  }).join();
  EXPECT_EQ(Record(p), nullptr);
  MemFree(p);
}

// 0x7E0 is 2016, the 2000 bytes asked for and 16 more. The second dump again counts 2 blocks, but
// now they are the allocation and the free of a; with b's record they use up the pool of 3. b
// stays live until that dump is done, since it is what makes the space of a a fragment.
TEST_F(CTrackerTest, DumpsListLiveBlocksAndTheFreesBehindAFragment) {
  void* a = MemMalloc(2000);
  void* b = MemMalloc(64);
  const std::string live = Traced([] { MemShowTrackerHistory(nullptr, reinterpret_cast<MEMCHUNK_S*>(~uintptr_t(0)), true); });
  EXPECT_NE(live.find("Displaying block 2 of 2\n"), std::string::npos);
  const std::string heapName = GetStringFromSysID(ID("HeapTracked"));
  EXPECT_NE(live.find("size    2K (0x000007E0), heap " + heapName + "\n\n"), std::string::npos) << live;
  MemFree(a);  // a fragment below b
  const std::string fragments = Traced([] { MemShowHeapFragments(CStringToID("HeapTracked"), false, true); });
  EXPECT_NE(fragments.find("Dumping freed blocks that cause fragmentation in heap " + heapName), std::string::npos);
  EXPECT_NE(fragments.find("Displaying block 2 of 2\n"), std::string::npos);
  MemFree(b);
}

// A record on its own counts as alone, and adding c before a places it after b, since the list is
// a ring. The death check runs in a child process, so the ring is intact when b is unlinked and
// its neighbours are joined.
TEST(CMemTrackerBlock, RingOperations) {
  CMemTrackerBlock a, b, c;
  EXPECT_TRUE(a.IsAlone());
  a.AddNextInList(&b);
  a.AddPrevInList(&c);  // a -> b -> c -> a
  EXPECT_EQ(a.m_pNext, &b);
  EXPECT_EQ(b.m_pNext, &c);
  EXPECT_EQ(c.m_pNext, &a);
  EXPECT_EQ(a.m_pPrev, &c);
  EXPECT_DEATH(a.AddNextInList(&b), "already in a list");
  b.UnlinkFromList();
  EXPECT_TRUE(b.IsAlone());
  EXPECT_EQ(a.m_pNext, &c);
  EXPECT_EQ(c.m_pPrev, &a);
}
