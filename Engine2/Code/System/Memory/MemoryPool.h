// Pools of equal-sized items carved from the current heap, the pool manager that keeps them
// in one ring and shares them by item size, and POOLABLE_CLASS for classes that allocate
// their objects from a shared pool.
#pragma once

#include <cstddef>

#include "Console/Types.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

class CMemoryPool {
 public:
  // Allocates the chunk array and the one chunk the pool ever has (fatal on failure).
  // An alignment of 0 means the heap's default.
  CMemoryPool(u32 itemLength, int itemsPerChunk, int maxChunks, u32 creatorId, u32 align);
  // Fatal while items are allocated.
  ~CMemoryPool();

  // A size other than the item length goes to the general heap (operator new). An empty
  // pool is fatal, or gives null when m_bAssertOnPoolFull has been cleared.
  void* AllocItem(u32 size);
  // Null is ignored; a size other than the item length goes to operator delete.
  void FreeItem(void* p, u32 size);
  bool IsWithinPool(const void* p) const;

  // Inserts p, which must be a ring of its own, just before this pool.
  void AddPrevInList(CMemoryPool* p);
  // Takes this pool out of its ring and leaves it a ring of one.
  void UnlinkFromList();

  CMemoryPool* m_pPrev;
  CMemoryPool* m_pNext;
  u32 m_iPoolCreatorID;
  s32 m_iMaxChunksInPool;
  u32 m_iChunkItemAlign;
  u32 m_iChunkItemLength;
  s32 m_iNumItemsInChunk;
  s32 m_iNumActiveChunks;
  s32 m_iNumAllocatedItems;
  s32 m_iMaxAllocatedItems;
  void** m_aChunkArray;
  void* m_pFreeListHead;  // FIFO threaded through the first word of each free item
  void* m_pFreeListTail;
  u8 m_bAssertOnPoolFull;
  s32 m_iUsageCount;  // -1: unique; otherwise the users of a shared pool
  u32 m_aClientName[6];

 private:
  void AllocNewChunk();
  // Items are at least a pointer apart so that a free item can hold the list link.
  u32 ItemStride() const;
};

class CMemoryPoolManager {
 public:
  virtual ~CMemoryPoolManager();

  // A pool that is never shared.
  static CMemoryPool* CreateUniquePool(u32 itemLength, int itemsPerChunk, int maxChunks, u32 creatorId, u32 align);
  // The shared pool of this item length when there is one (its own chunk size, alignment and
  // creator stay), else a new shared pool.
  static CMemoryPool* CreateSharedPool(u32 itemLength, int itemsPerChunk, int maxChunks, u32 creatorId, u32 align);
  // Null is ignored; the pool is destroyed when its last user gives it back.
  static void DestroyPool(CMemoryPool* pool);
  static void ShowStatistics();

  CMemoryPool* m_pPoolList;  // the first pool of the ring; null when there is none

 private:
  CMemoryPoolManager();
  static CMemoryPoolManager& Get();
  CMemoryPool* NewPool(u32 itemLength, int itemsPerChunk, int maxChunks, u32 creatorId, u32 align);
};

// Inside a class body: the class gets s_pMemoryPool, RegisterPoolableClass(items, chunks),
// which asks for a shared pool of its size named after the class (a second call does
// nothing), and operator new and delete that go to the pool with the requested size, so
// objects of derived classes of another size come from the heap. What follows it is public.
#define POOLABLE_CLASS(ClassName)                                                                    \
 public:                                                                                             \
  inline static CMemoryPool* s_pMemoryPool = nullptr;                                                \
  static void RegisterPoolableClass(int iNumItemsInChunk, int iMaxChunksInPool) {                    \
    if (s_pMemoryPool == nullptr) {                                                                  \
      s_pMemoryPool = CMemoryPoolManager::CreateSharedPool(sizeof(ClassName), iNumItemsInChunk,      \
                                                           iMaxChunksInPool, ConstCStringToID(#ClassName), 0); \
    }                                                                                                \
  }                                                                                                  \
  static void* operator new(size_t size) noexcept {                                                  \
    SysAssert(s_pMemoryPool != nullptr, "%s has no memory pool yet\n", #ClassName);                  \
    return s_pMemoryPool->AllocItem(static_cast<u32>(size));                                         \
  }                                                                                                  \
  static void operator delete(void* p, size_t size) { s_pMemoryPool->FreeItem(p, static_cast<u32>(size)); }
