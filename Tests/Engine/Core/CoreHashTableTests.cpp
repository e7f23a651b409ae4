/*
 * Tests a chained hash table that maps u32 keys to non-null data pointers and draws its items from
 * a pool. Most cases use a fixture with 16 buckets and a pool of 64 items, so keys that differ by
 * a multiple of 16 land in one chain. The pool's allocated count serves as a second witness: it
 * shows whether adding, removing or destroying really took or returned items.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Support/EngineTestEnvironment.h"
#include "System/Core/CoreHashTable.h"

namespace {
// Exposes the diagnostic counters.
class CProbeHashTable : public CCoreHashTable {
 public:
  u32 ChainDepth(int depth) const { return m_aChainDepth[depth]; }
  u32 SearchDepth(int depth) const { return m_aSearchDepth[depth]; }
};

// Turns a number into a pointer that is compared but never dereferenced. Use values from 1 up,
// because 0 gives null, which AddItem treats as fatal.
void* Data(uintptr_t value) { return reinterpret_cast<void*>(value); }

class CoreHashTable : public ::testing::Test {
 protected:
  static constexpr int kBuckets = 16;

  // The table owns its pool and destroys it.
  void SetUp() override { m_cTable.InitHashTable(kBuckets, m_pPool); }

  // Declared before the table and still valid when SetUp passes it on. The fixture keeps the
  // pointer only to read counts and must not delete it.
  CCoreHashItemPool* m_pPool = new CCoreHashItemPool(64, 1);
  CProbeHashTable m_cTable;
};
}  // namespace

TEST_F(CoreHashTable, AddingAKeyTwiceKeepsTheFirstData) {
  EXPECT_EQ(nullptr, m_cTable.AddItem(7, Data(1)));
  // A refused add returns the data already stored, while a successful one returns null. The count
  // of 1 below shows that the refused add kept no item.
  EXPECT_EQ(Data(1), m_cTable.AddItem(7, Data(2)));
  EXPECT_EQ(Data(1), m_cTable.GetItem(7));
  EXPECT_EQ(1, m_pPool->GetNumAllocatedItems());
}

TEST_F(CoreHashTable, KeysSharingABucketStayApart) {
  // Keys 5, 21, 37 and 53 all fall into bucket 5. Taking 21 out of the middle must leave the links
  // to the other three intact.
  const u32 keys[] = {5, 5 + kBuckets, 5 + 2 * kBuckets, 5 + 3 * kBuckets};
  for (u32 key : keys) {
    m_cTable.AddItem(key, Data(key));
  }
  EXPECT_EQ(Data(keys[1]), m_cTable.RemoveItem(keys[1]));
  EXPECT_EQ(nullptr, m_cTable.RemoveItem(keys[1]));
  EXPECT_EQ(nullptr, m_cTable.GetItem(keys[1]));
  for (u32 key : {keys[0], keys[2], keys[3]}) {
    EXPECT_EQ(Data(key), m_cTable.GetItem(key)) << key;
  }
  EXPECT_EQ(3, m_pPool->GetNumAllocatedItems());
}

TEST_F(CoreHashTable, ItemAccessorsTolerateNull) {
  m_cTable.AddItem(3, Data(1));
  CCoreHashItem* item = m_cTable.GetItemRef(3);
  CCoreHashTable::SetItemData(item, Data(9));
  EXPECT_EQ(Data(9), m_cTable.GetItem(3));
  EXPECT_EQ(nullptr, m_cTable.GetItemRef(4));
  CCoreHashTable::SetItemData(nullptr, Data(9));
  EXPECT_EQ(nullptr, CCoreHashTable::GetItemData(nullptr));
}

TEST_F(CoreHashTable, IterationWalksBucketsInOrderAndGivesKeys) {
  m_cTable.AddItem(3, Data(30));
  m_cTable.AddItem(1, Data(10));
  // Key 18 falls into bucket 2, between keys 1 and 3. The walk therefore gives 10, 20, 30, which
  // is neither the order of adding nor the order of the keys.
  m_cTable.AddItem(2 + kBuckets, Data(20));
  u32 key = 0;
  EXPECT_EQ(Data(10), m_cTable.IterateFirst(&key));
  EXPECT_EQ(1u, key);
  EXPECT_EQ(Data(20), m_cTable.IterateNext(&key));
  EXPECT_EQ(2u + kBuckets, key);
  EXPECT_EQ(Data(30), m_cTable.IterateNext(nullptr));
  EXPECT_EQ(nullptr, m_cTable.IterateNext(&key));
}

TEST(CoreHashTableIteration, RemovingEachReturnedKeyVisitsEveryItemOnce) {
  CCoreHashItemPool* pool = new CCoreHashItemPool(1000, 1);
  CCoreHashTable table;
  table.InitHashTable(64, pool);
  int visits[1000] = {};
  std::srand(1234);
  int added = 0;
  while (added < 1000) {
    // A key drawn twice makes AddItem return the earlier data, so it is not counted and another is
    // drawn. The data values end up as exactly 1 to 1000, and the pool of 1000 is full.
    u32 key = static_cast<u32>(std::rand()) * 2654435761u;
    if (key != 0 && table.AddItem(key, Data(added + 1)) == nullptr) {
      ++added;
    }
  }
  u32 key = 0;
  // The item just returned is removed before the walk goes on, so IterateNext cannot depend on
  // that item still being in its chain. Data n is counted in visits[n - 1].
  for (void* data = table.IterateFirst(&key); data != nullptr; data = table.IterateNext(&key)) {
    ++visits[reinterpret_cast<uintptr_t>(data) - 1];
    ASSERT_EQ(data, table.RemoveItem(key));
  }
  for (int count : visits) {
    ASSERT_EQ(1, count);
  }
  EXPECT_EQ(0, pool->GetNumAllocatedItems());
  EXPECT_EQ(nullptr, table.IterateFirst(&key));
}

TEST_F(CoreHashTable, RemovingTheNextItemDuringIterationIsSafe) {
  m_cTable.AddItem(1, Data(1));
  m_cTable.AddItem(1 + kBuckets, Data(2));
  m_cTable.AddItem(2, Data(3));
  void* first = m_cTable.IterateFirst(nullptr);
  // Keys 1 and 17 share bucket 1. Whichever came first, the other one is removed, so a walk that
  // had already stored a pointer to its next item would follow a freed one. The only item left to
  // visit is key 2.
  m_cTable.RemoveItem(first == Data(2) ? 1 : 1 + kBuckets);
  EXPECT_EQ(Data(3), m_cTable.IterateNext(nullptr));
  EXPECT_EQ(nullptr, m_cTable.IterateNext(nullptr));
}

TEST_F(CoreHashTable, RemoveAllItemsEmptiesTheTableForReuse) {
  for (u32 key = 1; key <= 20; ++key) {
    m_cTable.AddItem(key, Data(key));
  }
  m_cTable.RemoveAllItems(true);
  EXPECT_EQ(0, m_pPool->GetNumAllocatedItems());
  EXPECT_EQ(nullptr, m_cTable.GetItem(5));
  EXPECT_EQ(nullptr, m_cTable.IterateFirst(nullptr));
  EXPECT_EQ(nullptr, m_cTable.AddItem(5, Data(5)));
  EXPECT_EQ(Data(5), m_cTable.GetItem(5));
}

// ChainDepth(n) is the number of buckets whose chain holds n items, so all 16 start at depth 0.
// SearchDepth(n) is the number of lookups that passed n items. Adding keys 4, 20 and 36 moves one
// bucket from depth 0 to depth 3, and removing one moves it down to 2. Adds do not count as
// lookups.
TEST_F(CoreHashTable, DepthCountersFollowChainsAndLookups) {
  EXPECT_EQ(static_cast<u32>(kBuckets), m_cTable.ChainDepth(0));
  for (u32 i = 0; i < 3; ++i) {
    m_cTable.AddItem(4 + i * kBuckets, Data(1));
  }
  EXPECT_EQ(static_cast<u32>(kBuckets - 1), m_cTable.ChainDepth(0));
  EXPECT_EQ(1u, m_cTable.ChainDepth(3));
  m_cTable.GetItem(4);  // added first, so last in its chain
  m_cTable.GetItem(5);
  EXPECT_EQ(1u, m_cTable.SearchDepth(2));
  EXPECT_EQ(1u, m_cTable.SearchDepth(0));
  m_cTable.RemoveItem(4);
  EXPECT_EQ(0u, m_cTable.ChainDepth(3));
  EXPECT_EQ(1u, m_cTable.ChainDepth(2));
}

TEST_F(CoreHashTable, LongChainsAreCountedAtFifteen) {
  for (u32 i = 0; i < 20; ++i) {
    // Keys 0, 16, 32 and so on up to 304 all go to bucket 0, and key 0 is a valid key. The last
    // counter collects every depth from 15 up, so a chain of 20 and a lookup that passes 19 items
    // both count there.
    m_cTable.AddItem(i * kBuckets, Data(1));
  }
  EXPECT_EQ(1u, m_cTable.ChainDepth(15));
  EXPECT_EQ(0u, m_cTable.ChainDepth(14));
  m_cTable.GetItem(0);
  EXPECT_EQ(1u, m_cTable.SearchDepth(15));
}

TEST_F(CoreHashTable, NullDataIsFatal) {
  EXPECT_DEATH(m_cTable.AddItem(1, nullptr), "Null data for key 0x00000001");
}

TEST(CoreHashTableMisuse, FatalCases) {
  CCoreHashTable table;
  EXPECT_DEATH(table.GetItem(1), "InitHashTable has not been called");
  EXPECT_DEATH(table.AddItem(1, Data(1)), "InitHashTable has not been called");
  EXPECT_DEATH(table.IterateFirst(nullptr), "InitHashTable has not been called");
  EXPECT_DEATH(table.InitHashTable(24, nullptr), "24 buckets is not a power of two");
  // The fatal calls above ran in child processes, so this table is still uninitialised here and
  // the first real initialisation succeeds.
  table.InitHashTable(8, nullptr);
  EXPECT_DEATH(table.InitHashTable(8, nullptr), "Already initialised");
}

TEST(CoreHashTableGlobalPool, NullPoolMeansTheGlobalPool) {
  CCoreHashItemPool* global = CCoreHashItemPool::s_cGlobalHashItemPool;
  int before = global->GetNumAllocatedItems();
  {
    CCoreHashTable table;
    table.InitHashTable(8, nullptr);
    table.AddItem(1, Data(1));
    table.AddItem(2, Data(2));
    EXPECT_EQ(before + 2, global->GetNumAllocatedItems());
  }
  // The destructor gives the items back but keeps the global pool.
  EXPECT_EQ(before, global->GetNumAllocatedItems());
  EXPECT_EQ(global, CCoreHashItemPool::s_cGlobalHashItemPool);
}
