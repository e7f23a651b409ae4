/*
 * Keeps the pools it creates in one ring and lets users with equal item sizes share a pool by
 * counting them. m_pPoolList is the ring's first pool, where the search and the statistics start
 * and end. A pool's chunk comes from the heap that is current when the pool is created, so the
 * first user of a shared pool settles where it lives.
 */
#include "System/Memory/MemoryPool.h"

CMemoryPoolManager::CMemoryPoolManager() : m_pPoolList(nullptr) {}

CMemoryPoolManager::~CMemoryPoolManager() {}

CMemoryPoolManager& CMemoryPoolManager::Get() {
  static CMemoryPoolManager s_cManager;
  return s_cManager;
}

CMemoryPool* CMemoryPoolManager::NewPool(u32 itemLength, int itemsPerChunk, int maxChunks, u32 creatorId,
                                         u32 align) {
  CMemoryPool* pool = new CMemoryPool(itemLength, itemsPerChunk, maxChunks, creatorId, align);
  if (m_pPoolList == nullptr) {
    m_pPoolList = pool;
  } else {
    // Just before the first pool is the end of the ring, so walks meet the pools in creation
    // order.
    m_pPoolList->AddPrevInList(pool);
  }
  return pool;
}

CMemoryPool* CMemoryPoolManager::CreateUniquePool(u32 itemLength, int itemsPerChunk, int maxChunks, u32 creatorId,
                                                  u32 align) {
  SysMessage("Creating unique pool (%6d items of size %5d) for %s\n", itemsPerChunk, static_cast<int>(itemLength),
             GetStringFromSysID(creatorId));
  CMemoryPool* pool = Get().NewPool(itemLength, itemsPerChunk, maxChunks, creatorId, align);
  pool->m_iUsageCount = -1;
  return pool;
}

CMemoryPool* CMemoryPoolManager::CreateSharedPool(u32 itemLength, int itemsPerChunk, int maxChunks, u32 creatorId,
                                                  u32 align) {
  CMemoryPoolManager& manager = Get();
  CMemoryPool* pool = manager.m_pPoolList;
  if (pool != nullptr) {
    do {
      // A count above 0 leaves out unique pools, which hold -1. The match is on item length alone,
      // so itemsPerChunk adds no room to a pool that is found.
      if (pool->m_iUsageCount > 0 && pool->m_iChunkItemLength == itemLength) {
        SysMessage("Aliasing shared pool (%6d items of size %5d) for %s\n", itemsPerChunk,
                   static_cast<int>(itemLength), GetStringFromSysID(creatorId));
        ++pool->m_iUsageCount;
        return pool;
      }
      pool = pool->m_pNext;
    } while (pool != manager.m_pPoolList);
  }
  SysMessage("Creating shared pool (%6d items of size %5d) for %s\n", itemsPerChunk, static_cast<int>(itemLength),
             GetStringFromSysID(creatorId));
  return manager.NewPool(itemLength, itemsPerChunk, maxChunks, creatorId, align);
}

void CMemoryPoolManager::DestroyPool(CMemoryPool* pool) {
  if (pool == nullptr) {
    return;
  }
  // A shared pool with two users goes to 1 and stays; the next call makes it 0 and destroys it. A
  // unique pool goes from -1 to -2 and is destroyed at once.
  if (--pool->m_iUsageCount > 0) {
    return;
  }
  CMemoryPoolManager& manager = Get();
  // Must come before the unlink, which points m_pNext back at the pool itself and so loses the
  // successor.
  if (manager.m_pPoolList == pool) {
    manager.m_pPoolList = pool->m_pNext != pool ? pool->m_pNext : nullptr;
  }
  pool->UnlinkFromList();
  delete pool;
}

void CMemoryPoolManager::ShowStatistics() {
  CMemoryPoolManager& manager = Get();
  CMemoryPool* pool = manager.m_pPoolList;
  if (pool == nullptr) {
    return;
  }
  SysMessage("CMemoryPool: ItmSize RoomFor MaxUsed CurUsed CreatedBy\n");
  do {
    SysMessage("CMemoryPool: %7d %7d %7d %7d %s\n", static_cast<int>(pool->m_iChunkItemLength),
               pool->m_iNumItemsInChunk * pool->m_iNumActiveChunks, pool->m_iMaxAllocatedItems,
               pool->m_iNumAllocatedItems, GetStringFromSysID(pool->m_iPoolCreatorID));
    pool = pool->m_pNext;
  } while (pool != manager.m_pPoolList);
  SysMessage("\n");
}
