/*
 * Maps 32-bit keys to data pointers through an array of singly linked chains whose items are
 * borrowed from a pool. InitHashTable must run before any other use; it fixes the pool and the
 * bucket count, and adding, finding and removing then reach their chain through GetBucket. The
 * walk keeps its position in the table itself, one item ahead of the item last returned, so a
 * table supports one walk at a time.
 */
#include "System/Core/CoreHashTable.h"

#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"

namespace {
int CapDepth(int depth) {
  return depth < CCoreHashTable::kNumDepthCounters ? depth : CCoreHashTable::kNumDepthCounters - 1;
}
}  // namespace

CCoreHashTable::CCoreHashTable()
    : m_pHashItemPool(nullptr),
      m_aHashTable(nullptr),
      m_iNumEntries(0),
      m_iSearchIndex(0),
      m_pIterateNext(nullptr),
      m_aChainDepth(),
      m_aSearchDepth() {}

CCoreHashTable::~CCoreHashTable() {
  // A table that was never initialised has no buckets and no pool, and RemoveAllItems would assert
  // on it.
  if (m_aHashTable == nullptr) {
    return;
  }
  RemoveAllItems(false);
  MemFree(m_aHashTable);
  // The table owns any pool but the global one, so a pool given to InitHashTable must come from
  // new and must not be shared with another table.
  if (m_pHashItemPool != CCoreHashItemPool::s_cGlobalHashItemPool) {
    delete m_pHashItemPool;
  }
}

void CCoreHashTable::InitHashTable(int numBuckets, CCoreHashItemPool* pool) {
  SysAssert(m_aHashTable == nullptr, "CCoreHashTable::InitHashTable - Already initialised!\n");
  // n & (n - 1) is 0 for a power of two: 1024 & 1023 is 0, but 1000 & 999 is 992. The mask in
  // GetBucket depends on this.
  SysAssert(numBuckets > 0 && (numBuckets & (numBuckets - 1)) == 0,
            "CCoreHashTable::InitHashTable - %d buckets is not a power of two!\n", numBuckets);
  if (pool == nullptr) {
    pool = CCoreHashItemPool::s_cGlobalHashItemPool;
    SysAssert(pool != nullptr, "CCoreHashTable::InitHashTable - No global hash item pool!\n");
  }
  m_pHashItemPool = pool;
  m_aHashTable = static_cast<CCoreHashItem**>(MemMalloc(sizeof(CCoreHashItem*) * numBuckets));
  SysAssert(m_aHashTable != nullptr, "CCoreHashTable::InitHashTable - Unable to allocate %d buckets!\n",
            numBuckets);
  m_iNumEntries = numBuckets;
  // Needs m_iNumEntries, which gives the number of buckets to null and to count as empty chains.
  ClearTable();
}

CCoreHashItem** CCoreHashTable::GetBucket(u32 key) {
  SysAssert(m_aHashTable != nullptr, "CCoreHashTable - InitHashTable has not been called!\n");
  // Keeps the low bits of the key: with 1024 buckets, key 0x12345678 goes to bucket 0x278.
  return &m_aHashTable[key & static_cast<u32>(m_iNumEntries - 1)];
}

// One bucket moves from one counter to another, so the counters keep adding up to the number of
// buckets.
void CCoreHashTable::MoveChainDepth(int fromLength, int toLength) {
  --m_aChainDepth[CapDepth(fromLength)];
  ++m_aChainDepth[CapDepth(toLength)];
}

void* CCoreHashTable::AddItem(u32 key, void* data) {
  SysAssert(data != nullptr, "CCoreHashTable::AddItem - Null data for key 0x%08X!\n", key);
  CCoreHashItem** bucket = GetBucket(key);
  int length = 0;
  // Walking the whole chain both rules out a duplicate and gives the old length for
  // MoveChainDepth.
  for (CCoreHashItem* item = *bucket; item != nullptr; item = item->m_pNext, ++length) {
    if (item->m_iKey == key) {
      return item->m_pData;
    }
  }
  CCoreHashItem* item = m_pHashItemPool->AllocItem();
  item->m_iKey = key;
  item->m_pData = data;
  item->m_pNext = *bucket;
  *bucket = item;
  MoveChainDepth(length, length + 1);
  return nullptr;
}

// The depth is the number of items passed over: 0 for a match at the head or an empty bucket, the
// full chain length for a miss.
CCoreHashItem* CCoreHashTable::GetItemRef(u32 key) {
  int depth = 0;
  CCoreHashItem* item = *GetBucket(key);
  while (item != nullptr && item->m_iKey != key) {
    item = item->m_pNext;
    ++depth;
  }
  ++m_aSearchDepth[CapDepth(depth)];
  return item;
}

void* CCoreHashTable::GetItem(u32 key) { return GetItemData(GetItemRef(key)); }

void CCoreHashTable::SetItemData(CCoreHashItem* item, void* data) {
  if (item != nullptr) {
    item->m_pData = data;
  }
}

void* CCoreHashTable::GetItemData(const CCoreHashItem* item) {
  return item != nullptr ? item->m_pData : nullptr;
}

void* CCoreHashTable::RemoveItem(u32 key) {
  CCoreHashItem** link = GetBucket(key);
  int length = 0;
  CCoreHashItem* found = nullptr;
  // Goes on to the end after a match, because the counters need the full length. link ends up at
  // the pointer that leads to the item, so the head and later items are unlinked the same way.
  for (CCoreHashItem** next = link; *next != nullptr; next = &(*next)->m_pNext, ++length) {
    if (found == nullptr && (*next)->m_iKey == key) {
      link = next;
      found = *next;
    }
  }
  if (found == nullptr) {
    return nullptr;
  }
  // The walk must step on while the item's m_pNext still leads along the chain; otherwise it would
  // resume at a freed item.
  if (found == m_pIterateNext) {
    AdvanceIterator();
  }
  *link = found->m_pNext;
  MoveChainDepth(length, length - 1);
  void* data = found->m_pData;
  m_pHashItemPool->FreeItem(found);
  return data;
}

void CCoreHashTable::RemoveAllItems(bool bClear) {
  SysAssert(m_aHashTable != nullptr, "CCoreHashTable - InitHashTable has not been called!\n");
  for (int i = 0; i < m_iNumEntries; ++i) {
    CCoreHashItem* item = m_aHashTable[i];
    while (item != nullptr) {
      // Read before FreeItem, because the pool's free list uses the same m_pNext.
      CCoreHashItem* next = item->m_pNext;
      m_pHashItemPool->FreeItem(item);
      item = next;
    }
  }
  if (bClear) {
    ClearTable();
  }
}

void CCoreHashTable::ClearTable() {
  SysAssert(m_aHashTable != nullptr, "CCoreHashTable - InitHashTable has not been called!\n");
  for (int i = 0; i < m_iNumEntries; ++i) {
    m_aHashTable[i] = nullptr;
  }
  for (int d = 0; d < kNumDepthCounters; ++d) {
    m_aChainDepth[d] = 0;
    m_aSearchDepth[d] = 0;
  }
  m_aChainDepth[0] = static_cast<u32>(m_iNumEntries);
  m_iSearchIndex = 0;
  m_pIterateNext = nullptr;
}

// Moves to the next item of the chain, or else to the head of the next bucket that has one. At the
// end m_pIterateNext is null.
void CCoreHashTable::AdvanceIterator() {
  if (m_pIterateNext != nullptr && m_pIterateNext->m_pNext != nullptr) {
    m_pIterateNext = m_pIterateNext->m_pNext;
    return;
  }
  m_pIterateNext = nullptr;
  while (++m_iSearchIndex < m_iNumEntries) {
    if (m_aHashTable[m_iSearchIndex] != nullptr) {
      m_pIterateNext = m_aHashTable[m_iSearchIndex];
      return;
    }
  }
}

void* CCoreHashTable::IterateFirst(u32* pKey) {
  SysAssert(m_aHashTable != nullptr, "CCoreHashTable - InitHashTable has not been called!\n");
  m_iSearchIndex = 0;
  m_pIterateNext = m_aHashTable[0];
  // AdvanceIterator increments the index before looking, so bucket 0 has to be tried here.
  if (m_pIterateNext == nullptr) {
    AdvanceIterator();
  }
  return IterateNext(pKey);
}

void* CCoreHashTable::IterateNext(u32* pKey) {
  SysAssert(m_aHashTable != nullptr, "CCoreHashTable - InitHashTable has not been called!\n");
  CCoreHashItem* item = m_pIterateNext;
  if (item == nullptr) {
    return nullptr;
  }
  // Stepping on before returning is what lets the caller remove the returned item.
  AdvanceIterator();
  if (pKey != nullptr) {
    *pKey = item->m_iKey;
  }
  return item->m_pData;
}
