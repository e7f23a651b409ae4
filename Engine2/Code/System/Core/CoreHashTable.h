// The engine's associative container: SysID keys to data pointers, chained
// buckets with items from a CCoreHashItemPool.
#pragma once

#include "Console/Types.h"
#include "System/Core/CoreHashItemPool.h"

class CCoreHashTable {
 public:
  // Chain lengths and search depths of 15 and more are counted together.
  static constexpr int kNumDepthCounters = 16;

  CCoreHashTable();
  virtual ~CCoreHashTable();
  CCoreHashTable(const CCoreHashTable&) = delete;
  CCoreHashTable& operator=(const CCoreHashTable&) = delete;

  // numBuckets must be a power of two; a null pool means the global pool.
  void InitHashTable(int numBuckets, CCoreHashItemPool* pool);

  // Null when added; when the key is present nothing changes and its data is returned.
  // Data may not be null (null marks the end of an iteration).
  void* AddItem(u32 key, void* data);
  CCoreHashItem* GetItemRef(u32 key);
  void* GetItem(u32 key);
  // Null-tolerant accessors of an item's data.
  static void SetItemData(CCoreHashItem* item, void* data);
  static void* GetItemData(const CCoreHashItem* item);
  // The removed item's data, or null when the key is absent.
  void* RemoveItem(u32 key);
  // Returns every item to the pool; without bClear the buckets keep pointing at them.
  void RemoveAllItems(bool bClear);
  // Empties the buckets and resets the counters without freeing the items.
  void ClearTable();

  // Bucket-order walk, null at the end. The item just returned may be removed.
  void* IterateFirst(u32* pKey);
  void* IterateNext(u32* pKey);

 protected:
  CCoreHashItemPool* m_pHashItemPool;
  CCoreHashItem** m_aHashTable;
  int m_iNumEntries;
  int m_iSearchIndex;
  CCoreHashItem* m_pIterateNext;
  // Buckets by chain length, and lookups by the depth where they ended.
  u32 m_aChainDepth[kNumDepthCounters];
  u32 m_aSearchDepth[kNumDepthCounters];

 private:
  CCoreHashItem** GetBucket(u32 key);
  void MoveChainDepth(int fromLength, int toLength);
  void AdvanceIterator();
};
