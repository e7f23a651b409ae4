/*
 * Exercises the pool that supplies hash items: AllocItem takes one, FreeItem gives it back, and
 * freed items queue for reuse. The constructor takes the items per chunk and the largest number of
 * chunks, and chunks after the first need extra memory. Misuse stops the program, so those cases
 * make their last call in a death test's child process.
 */
#include <gtest/gtest.h>

#include "Support/EngineTestEnvironment.h"
#include "System/Core/CoreHashItemPool.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

TEST(CoreHashItemPool, ItemsComeZeroedAndTheCountsFollow) {
  CCoreHashItemPool pool(4, 1);
  CCoreHashItem* a = pool.AllocItem();
  CCoreHashItem* b = pool.AllocItem();
  EXPECT_EQ(0u, a->m_iKey);
  EXPECT_EQ(nullptr, a->m_pNext);
  EXPECT_EQ(nullptr, a->m_pData);
  EXPECT_NE(a, b);
  pool.FreeItem(a);
  // Two items were taken and one returned, so the current count is 1 while the maximum stays at
  // its peak of 2.
  EXPECT_EQ(1, pool.GetNumAllocatedItems());
  EXPECT_EQ(2, pool.GetMaxAllocatedItems());
  EXPECT_EQ(CCoreHashItemPool::kFreeItemMarker, a->m_iKey);
}

TEST(CoreHashItemPool, FreedItemsAreReusedInFreeingOrder) {
  CCoreHashItemPool pool(3, 1);
  CCoreHashItem* items[3];
  for (CCoreHashItem*& item : items) {
    item = pool.AllocItem();
  }
  // All three items are in use, so the free list holds just these two and their order of return
  // can be seen.
  pool.FreeItem(items[2]);
  pool.FreeItem(items[0]);
  EXPECT_EQ(items[2], pool.AllocItem());
  EXPECT_EQ(items[0], pool.AllocItem());
}

TEST(CoreHashItemPool, FullPoolWithoutExtraMemoryIsFatal) {
  CScopedExtraMemory noExtra(false);
  CCoreHashItemPool pool(4, 8);
  for (int i = 0; i < 4; ++i) {
    pool.AllocItem();
  }
  EXPECT_DEATH(pool.AllocItem(), "Error - CCoreHashItemPool is full!");
}

TEST(CoreHashItemPool, ExtraMemoryGrowsThePoolFromHeapOverflowUpToItsChunks) {
  CScopedExtraMemory extra(true);
  CCoreHashItemPool pool(64, 3);
  u32 overflowFree = MemGetHeapFreeMemory(CStringToID("HeapOverflow"));
  for (int i = 0; i < 64; ++i) {
    pool.AllocItem();
  }
  EXPECT_EQ(overflowFree, MemGetHeapFreeMemory(CStringToID("HeapOverflow")));
  // The first 64 items left HeapOverflow alone. These 128 need the second and third chunks, and 3
  // * 64 = 192 is the limit.
  for (int i = 0; i < 128; ++i) {
    pool.AllocItem();
  }
  EXPECT_LT(MemGetHeapFreeMemory(CStringToID("HeapOverflow")), overflowFree);
  EXPECT_EQ(192, pool.GetNumAllocatedItems());
  EXPECT_DEATH(pool.AllocItem(), "Error - CCoreHashItemPool is full!");
}

TEST(CoreHashItemPool, FreeingTwiceIsFatal) {
  CCoreHashItemPool pool(2, 1);
  CCoreHashItem* item = pool.AllocItem();
  pool.FreeItem(item);
  EXPECT_DEATH(pool.FreeItem(item), "freed twice");
}

TEST(CoreHashItemPool, ItemWrittenAfterFreeingIsFatalWhenReached) {
  CCoreHashItemPool pool(2, 1);
  CCoreHashItem* item = pool.AllocItem();
  pool.FreeItem(item);
  item->m_iKey = 0x1234;
  // Freed items join the end of the list, so this call gets the untouched item and only the next
  // one reaches the overwritten marker.
  pool.AllocItem();
  EXPECT_DEATH(pool.AllocItem(), "Free list is damaged");
}

TEST(CoreHashItemPool, GlobalPoolIsCreatedOnce) {
  CCoreHashItemPool* global = CCoreHashItemPool::s_cGlobalHashItemPool;
  ASSERT_NE(nullptr, global);
  CCoreHashItemPool::AllocGlobalPool(16, 1);
  EXPECT_EQ(global, CCoreHashItemPool::s_cGlobalHashItemPool);
}
