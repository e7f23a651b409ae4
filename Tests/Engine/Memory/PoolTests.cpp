// Memory pools, the pool manager and poolable classes.
#include <cstdio>
#include <string>

#include "MemoryTestFixture.h"
#include "System/Core/SysAssert.h"
#include "System/Memory/MemoryPool.h"

namespace {
class CPoolTestA {
  POOLABLE_CLASS(CPoolTestA)
  u64 m_aWords[4];
};

// Its virtual table pointer and three words make 32 bytes on a 64-bit host, the size of
// CPoolTestA's four words, so the two can share a pool. The virtual destructor lets a
// CPoolTestBigB be deleted through a CPoolTestB pointer.
class CPoolTestB {
  POOLABLE_CLASS(CPoolTestB)
  virtual ~CPoolTestB() {}
  u64 m_aWords[3];
};

// Inherits its base's pool but is 40 bytes, so its objects do not fit the 32-byte items and must
// land outside the pool.
class CPoolTestBigB : public CPoolTestB {
 public:
  u64 m_uExtra;
};

std::string PoolFullMessage(u32 creator) {
  char text[96];
  std::snprintf(text, sizeof(text), "Error - Memory pool for \"%s\" is full!", GetStringFromSysID(creator));
  return text;
}
}  // namespace

// Every pool made in a test is given back before the test's heaps go away.
class CMemoryPoolTest : public CMemoryTest {
 protected:
  // Destroys in reverse order of Keep. A pool with items in use stops the program when it is
  // destroyed, so each test frees what it allocated first.
  void TearDown() override {
    while (m_iNumPools > 0) {
      CMemoryPoolManager::DestroyPool(m_apPools[--m_iNumPools]);
    }
    CMemoryTest::TearDown();
  }

  CMemoryPool* Unique(u32 length, int items) {
    return Keep(CMemoryPoolManager::CreateUniquePool(length, items, 1, ID("PoolTest"), 0));
  }
  // Call it once for each create, even when the same shared pool comes back twice: each create
  // counts as a use, and TearDown gives back one use per entry. There is room for eight entries.
  CMemoryPool* Keep(CMemoryPool* pool) {
    m_apPools[m_iNumPools++] = pool;
    return pool;
  }

 private:
  CMemoryPool* m_apPools[8] = {};
  int m_iNumPools = 0;
};

TEST_F(CMemoryPoolTest, AFullPoolStopsNamingItsCreator) {
  CMemoryPool* pool = Unique(32, 4);
  void* items[4];
  for (void*& item : items) {
    item = pool->AllocItem(32);
    EXPECT_TRUE(pool->IsWithinPool(item));
  }
  // The failing allocation runs in a child process, so this pool still holds four items
  // afterwards.
  EXPECT_DEATH(pool->AllocItem(32), PoolFullMessage(ID("PoolTest")));
  pool->m_bAssertOnPoolFull = false;
  EXPECT_EQ(pool->AllocItem(32), nullptr);
  for (void* item : items) {
    pool->FreeItem(item, 32);
  }
  EXPECT_EQ(pool->m_iNumAllocatedItems, 0);
  // The high-water mark survives the frees, and the refused fifth request is not counted in it.
  EXPECT_EQ(pool->m_iMaxAllocatedItems, 4);
}

TEST_F(CMemoryPoolTest, FreedItemsComeBackFirstInFirstOutAfterTheUnusedOnes) {
  CMemoryPool* pool = Unique(24, 4);
  void* a = pool->AllocItem(24);
  void* b = pool->AllocItem(24);
  void* c = pool->AllocItem(24);
  pool->FreeItem(b, 24);
  pool->FreeItem(a, 24);
  // The fourth item has not been handed out yet, so it goes before b and a, which then return in
  // the order they were freed.
  void* neverUsed = pool->AllocItem(24);
  EXPECT_NE(neverUsed, a);
  EXPECT_NE(neverUsed, b);
  EXPECT_NE(neverUsed, c);
  EXPECT_EQ(pool->AllocItem(24), b);
  EXPECT_EQ(pool->AllocItem(24), a);
  for (void* item : {a, b, c, neverUsed}) {
    pool->FreeItem(item, 24);
  }
}

// Four-byte items are narrower than a 64-bit pointer. With all three handed out, the second round
// comes entirely from freed items, so the order holds only if freeing one leaves its neighbours'
// chain intact.
TEST_F(CMemoryPoolTest, ItemsSmallerThanAPointerStillChain) {
  CMemoryPool* pool = Unique(4, 3);
  u32* items[3];
  for (u32*& item : items) {
    item = static_cast<u32*>(pool->AllocItem(4));
    *item = 0xFFFFFFFFu;
  }
  for (u32* item : items) {
    pool->FreeItem(item, 4);
  }
  for (u32* item : items) {
    EXPECT_EQ(pool->AllocItem(4), item);
  }
  for (u32* item : items) {
    pool->FreeItem(item, 4);
  }
}

TEST_F(CMemoryPoolTest, OtherSizesGoToTheGeneralHeap) {
  CMemoryPool* pool = Unique(32, 4);
  void* p = pool->AllocItem(40);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(pool->IsWithinPool(p));
  EXPECT_EQ(pool->m_iNumAllocatedItems, 0);
  // The size passed to FreeItem must be the one allocated with: 40 sends the block back to the
  // general heap, not to the pool.
  pool->FreeItem(p, 40);
  pool->FreeItem(nullptr, 32);
  EXPECT_EQ(pool->m_iNumAllocatedItems, 0);
}

TEST_F(CMemoryPoolTest, PoolsTakeTheirMemoryFromTheCurrentHeapAndGiveItBack) {
  CMemoryPool* pool = CMemoryPoolManager::CreateUniquePool(48, 10, 2, ID("PoolTest"), 128);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(pool->m_aChunkArray[0]) % 128, 0u);
  EXPECT_EQ(pool->m_iNumActiveChunks, 1);
  EXPECT_EQ(Heap("HeapTest")->m_iUsedBlocks, 2);
  CMemoryPoolManager::DestroyPool(pool);
  CMemoryPoolManager::DestroyPool(nullptr);
  ExpectEmpty("HeapTest");
}

TEST_F(CMemoryPoolTest, ClassesOfOneSizeShareOnePool) {
  static_assert(sizeof(CPoolTestA) == sizeof(CPoolTestB), "the two classes must have one size");
  CPoolTestA::RegisterPoolableClass(8, 1);
  // A pool of this size already exists, so 100 and 50 are ignored and the chunk keeps 8 items.
  // Registering CPoolTestB twice adds one use, which gives 2 and not 3.
  CPoolTestB::RegisterPoolableClass(100, 1);
  CPoolTestB::RegisterPoolableClass(50, 1);
  CMemoryPool* pool = Keep(CPoolTestA::s_pMemoryPool);
  Keep(CPoolTestB::s_pMemoryPool);
  EXPECT_EQ(CPoolTestB::s_pMemoryPool, pool);
  EXPECT_EQ(pool->m_iNumItemsInChunk, 8);
  EXPECT_EQ(pool->m_iUsageCount, 2);
  EXPECT_EQ(pool->m_iPoolCreatorID, ID("CPoolTestA"));

  CPoolTestA* a = new CPoolTestA;
  CPoolTestB* b = new CPoolTestB;
  CPoolTestB* big = new CPoolTestBigB;
  EXPECT_TRUE(pool->IsWithinPool(a));
  EXPECT_TRUE(pool->IsWithinPool(b));
  EXPECT_FALSE(pool->IsWithinPool(big));
  EXPECT_EQ(pool->m_iNumAllocatedItems, 2);
  delete a;
  delete b;
  delete big;
  EXPECT_EQ(pool->m_iNumAllocatedItems, 0);
  // TearDown destroys the pool, so the classes must not keep pointing at it.
  CPoolTestA::s_pMemoryPool = nullptr;
  CPoolTestB::s_pMemoryPool = nullptr;

  // A unique pool is never shared.
  CMemoryPool* unique = Unique(40, 2);
  EXPECT_NE(Keep(CMemoryPoolManager::CreateSharedPool(40, 2, 1, ID("PoolShared"), 0)), unique);
}

TEST_F(CMemoryPoolTest, StatisticsListThePoolsInRingOrder) {
  CMemoryPool* first = Unique(16, 4);
  CMemoryPool* shared = Keep(CMemoryPoolManager::CreateSharedPool(64, 2, 1, ID("PoolTwo"), 0));
  // Joins the 64-byte pool: its 2 items and the creator PoolTwo stay, and no row for PoolThree is
  // expected below.
  EXPECT_EQ(Keep(CMemoryPoolManager::CreateSharedPool(64, 9, 1, ID("PoolThree"), 0)), shared);
  void* items[3];
  for (void*& item : items) {
    item = first->AllocItem(16);
  }
  // Three taken and one returned: MaxUsed 3, CurUsed 2.
  first->FreeItem(items[2], 16);

  char expected[512];
  std::snprintf(expected, sizeof(expected),
                "CMemoryPool: ItmSize RoomFor MaxUsed CurUsed CreatedBy\n"
                "CMemoryPool:      16       4       3       2 %s\n"
                "CMemoryPool:      64       2       0       0 %s\n"
                "\n",
                GetStringFromSysID(ID("PoolTest")), GetStringFromSysID(ID("PoolTwo")));
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  CMemoryPoolManager::ShowStatistics();
  const std::string text = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_EQ(text, expected);
  first->FreeItem(items[0], 16);
  first->FreeItem(items[1], 16);
}

TEST_F(CMemoryPoolTest, MisusedPoolsStop) {
  CMemoryPool* pool = Unique(32, 2);
  CMemoryPool* other = Unique(32, 2);
  void* item = pool->AllocItem(32);
  EXPECT_DEATH(CMemoryPoolManager::DestroyPool(pool), "destroyed with 1 items in use");
  // Creating a pool has already linked it into the manager's ring.
  EXPECT_DEATH(pool->AddPrevInList(other), "already in a list");
  pool->FreeItem(item, 32);
}
