// Hash items and the fixed-size pools they come from.
#pragma once

#include "Console/Types.h"

// One key-to-data entry of a hash table's bucket chain (or of a pool's free list).
struct CCoreHashItem {
  u32 m_iKey;
  CCoreHashItem* m_pNext;
  void* m_pData;
};

// Items in chunks with a FIFO free list. A pool grows by further chunks only on a
// console with extra memory; otherwise an empty free list is fatal.
class CCoreHashItemPool {
 public:
  // The key of an item while it is in the free list.
  static constexpr u32 kFreeItemMarker = 0x3C35DC74;

  CCoreHashItemPool(int itemsPerChunk, int maxChunks);
  virtual ~CCoreHashItemPool();
  CCoreHashItemPool(const CCoreHashItemPool&) = delete;
  CCoreHashItemPool& operator=(const CCoreHashItemPool&) = delete;

  // A zeroed item; fatal when the pool is exhausted.
  virtual CCoreHashItem* AllocItem();
  // Freeing an item twice is fatal.
  virtual void FreeItem(CCoreHashItem* item);
  virtual int GetNumAllocatedItems() const;
  virtual int GetMaxAllocatedItems() const;

  void ShowStatistics() const;

  // Creates s_cGlobalHashItemPool once; later calls only warn.
  static void AllocGlobalPool(int itemsPerChunk, int maxChunks);
  // The pool of every table without one of its own; null until created.
  static CCoreHashItemPool* s_cGlobalHashItemPool;

 private:
  void AddChunk();
  void AppendToFreeList(CCoreHashItem* item);

  int m_iMaxChunksInPool;
  int m_iNumItemsInChunk;
  int m_iNumActiveChunks;
  int m_iNumAllocatedItems;
  int m_iMaxAllocatedItems;
  CCoreHashItem** m_aChunkArray;
  CCoreHashItem* m_pFreeListHead;
  CCoreHashItem* m_pFreeListTail;
};
