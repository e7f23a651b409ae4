/*
 * Hands out items of one fixed size from a single chunk of the current heap. The constructor
 * slices the chunk into a free list; AllocItem takes from its head and FreeItem appends to its
 * tail, so a freed item waits behind those already free before it is reused. Requests of another
 * size bypass the list in both directions, so a caller must free with the size it allocated.
 * Nothing here locks, so calls on one pool must not overlap.
 */
#include "System/Memory/MemoryPool.h"

#include <cstring>
#include <new>

#include "System/Memory/MemRing.h"
#include "System/Memory/Memory.h"

namespace {
// Goes through memcpy because an item need not be aligned for a pointer: with 8-byte pointers,
// 12-byte items start at offsets 0, 12 and 24.
void* NextOf(const void* item) {
  void* next;
  std::memcpy(&next, item, sizeof(next));
  return next;
}

void SetNextOf(void* item, void* next) { std::memcpy(item, &next, sizeof(next)); }
}  // namespace

// Starts as a ring of one with one user, which already suits a shared pool; CreateUniquePool
// overwrites the count with -1.
CMemoryPool::CMemoryPool(u32 itemLength, int itemsPerChunk, int maxChunks, u32 creatorId, u32 align)
    : m_pPrev(this),
      m_pNext(this),
      m_iPoolCreatorID(creatorId),
      m_iMaxChunksInPool(maxChunks),
      m_iChunkItemAlign(align),
      m_iChunkItemLength(itemLength),
      m_iNumItemsInChunk(itemsPerChunk),
      m_iNumActiveChunks(0),
      m_iNumAllocatedItems(0),
      m_iMaxAllocatedItems(0),
      m_aChunkArray(nullptr),
      m_pFreeListHead(nullptr),
      m_pFreeListTail(nullptr),
      m_bAssertOnPoolFull(true),
      m_iUsageCount(1),
      m_aClientName() {
  SysAssert(itemLength > 0 && itemsPerChunk > 0 && maxChunks > 0,
            "CMemoryPool - Error: bad pool shape (%u bytes x %d items x %d chunks) for \"%s\"\n", itemLength,
            itemsPerChunk, maxChunks, GetStringFromSysID(creatorId));
  m_aChunkArray = static_cast<void**>(MemMalloc(static_cast<u32>(sizeof(void*)) * static_cast<u32>(maxChunks)));
  SysAssert(m_aChunkArray != nullptr, "CMemoryPool - Error: no memory for the chunk array of \"%s\"\n",
            GetStringFromSysID(creatorId));
  AllocNewChunk();
}

// The pool must be out of its ring by now, as DestroyPool sees to, because its neighbours' links
// are not touched here.
CMemoryPool::~CMemoryPool() {
  SysAssert(m_iNumAllocatedItems == 0, "CMemoryPool - Error: pool for \"%s\" destroyed with %d items in use\n",
            GetStringFromSysID(m_iPoolCreatorID), m_iNumAllocatedItems);
  for (int i = 0; i < m_iNumActiveChunks; ++i) {
    MemFree(m_aChunkArray[i]);
  }
  MemFree(m_aChunkArray);
}

u32 CMemoryPool::ItemStride() const {
  return m_iChunkItemLength < sizeof(void*) ? static_cast<u32>(sizeof(void*)) : m_iChunkItemLength;
}

void CMemoryPool::AllocNewChunk() {
  SysAssert(m_iNumActiveChunks < m_iMaxChunksInPool, "CMemoryPool - Error: chunk array of \"%s\" is full\n",
            GetStringFromSysID(m_iPoolCreatorID));
  // Multiplied in 64 bits so that the check below sees the true size: 70000 x 70000 is
  // 4,900,000,000, which 32 bits would wrap to 605,032,704.
  const u64 bytes = static_cast<u64>(ItemStride()) * static_cast<u64>(m_iNumItemsInChunk);
  SysAssert(bytes <= 0xFFFFFFFFu, "CMemoryPool - Error: a chunk of \"%s\" is more than a heap can hold\n",
            GetStringFromSysID(m_iPoolCreatorID));
  u8* chunk = static_cast<u8*>(MemMallocAligned(static_cast<u32>(bytes), m_iChunkItemAlign != 0 ? m_iChunkItemAlign : 4));
  SysAssert(chunk != nullptr, "CMemoryPool - Error: no memory for a chunk of \"%s\"\n",
            GetStringFromSysID(m_iPoolCreatorID));
  m_aChunkArray[m_iNumActiveChunks++] = chunk;
  for (int i = 0; i < m_iNumItemsInChunk; ++i) {
    void* item = chunk + static_cast<size_t>(i) * ItemStride();
    SetNextOf(item, nullptr);
    if (m_pFreeListTail != nullptr) {
      SetNextOf(m_pFreeListTail, item);
    } else {
      m_pFreeListHead = item;
    }
    m_pFreeListTail = item;
  }
}

void* CMemoryPool::AllocItem(u32 size) {
  if (size != m_iChunkItemLength) {
    return ::operator new(size);
  }
  void* item = m_pFreeListHead;
  if (item == nullptr) {
    if (m_bAssertOnPoolFull) {
      CMemoryPoolManager::ShowStatistics();
      SysError("Error - Memory pool for \"%s\" is full!\n", GetStringFromSysID(m_iPoolCreatorID));
    }
    return nullptr;
  }
  m_pFreeListHead = NextOf(item);
  // With the last free item gone the tail must go too, or the next FreeItem would write its link
  // into an item in use and leave the head null.
  if (m_pFreeListHead == nullptr) {
    m_pFreeListTail = nullptr;
  }
  if (++m_iNumAllocatedItems > m_iMaxAllocatedItems) {
    m_iMaxAllocatedItems = m_iNumAllocatedItems;
  }
  return item;
}

void CMemoryPool::FreeItem(void* p, u32 size) {
  if (p == nullptr) {
    return;
  }
  if (size != m_iChunkItemLength) {
    ::operator delete(p);
    return;
  }
  // The link overwrites the item's first bytes, so its contents do not survive the free.
  SetNextOf(p, nullptr);
  if (m_pFreeListTail != nullptr) {
    SetNextOf(m_pFreeListTail, p);
  } else {
    m_pFreeListHead = p;
  }
  m_pFreeListTail = p;
  --m_iNumAllocatedItems;
}

// Tests address ranges only, so a free item or an address in the middle of one also counts.
bool CMemoryPool::IsWithinPool(const void* p) const {
  const u8* address = static_cast<const u8*>(p);
  const size_t chunkBytes = static_cast<size_t>(ItemStride()) * static_cast<size_t>(m_iNumItemsInChunk);
  for (int i = 0; i < m_iNumActiveChunks; ++i) {
    const u8* chunk = static_cast<const u8*>(m_aChunkArray[i]);
    if (address >= chunk && address < chunk + chunkBytes) {
      return true;
    }
  }
  return false;
}

void CMemoryPool::AddPrevInList(CMemoryPool* p) {
  SysAssert(p->m_pNext == p && p->m_pPrev == p, "CMemoryPool::AddPrevInList - Error: the pool is already in a list\n");
  MemRingInsertAfter(m_pPrev, p);
}

void CMemoryPool::UnlinkFromList() { MemRingUnlink(this); }
