/*
 * Hands out hash items from chunks allocated in one piece, so that single items need no heap call.
 * Unused items wait in a linked list: AllocItem takes from the head, FreeItem returns to the tail.
 * A marker in the key field tells free items from used ones, and the checks on both paths rely on
 * it. The pool starts with one chunk and grows only on machines with extra memory.
 */
#include "System/Core/CoreHashItemPool.h"

#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

CCoreHashItemPool* CCoreHashItemPool::s_cGlobalHashItemPool = nullptr;

// A second call warns and keeps the first pool, whatever sizes it asks for.
void CCoreHashItemPool::AllocGlobalPool(int itemsPerChunk, int maxChunks) {
  if (s_cGlobalHashItemPool != nullptr) {
    SysWarning("CCoreHashItemPool::AllocGlobalPool has already been called !\n");
    return;
  }
  s_cGlobalHashItemPool = new CCoreHashItemPool(itemsPerChunk, maxChunks);
}

CCoreHashItemPool::CCoreHashItemPool(int itemsPerChunk, int maxChunks)
    : m_iMaxChunksInPool(maxChunks),
      m_iNumItemsInChunk(itemsPerChunk),
      m_iNumActiveChunks(0),
      m_iNumAllocatedItems(0),
      m_iMaxAllocatedItems(0),
      m_aChunkArray(nullptr),
      m_pFreeListHead(nullptr),
      m_pFreeListTail(nullptr) {
  SysAssert(itemsPerChunk > 0 && maxChunks > 0, "CCoreHashItemPool - Bad pool size %d x %d!\n",
            itemsPerChunk, maxChunks);
  SysMessage("CCoreHashItemPool - Creating pool max size = %5d, size now = %d.\n\n",
             itemsPerChunk * maxChunks, itemsPerChunk);
  // Sized for the maximum at once, as it does not grow later. AddChunk does not test the bound;
  // AllocItem does so before calling it.
  m_aChunkArray = static_cast<CCoreHashItem**>(MemMalloc(sizeof(CCoreHashItem*) * maxChunks));
  SysAssert(m_aChunkArray != nullptr, "CCoreHashItemPool - Unable to allocate the chunk array!\n");
  AddChunk();
}

// Items still handed out vanish with their chunks, so none may be in use by now.
CCoreHashItemPool::~CCoreHashItemPool() {
  for (int i = 0; i < m_iNumActiveChunks; ++i) {
    MemFree(m_aChunkArray[i]);
  }
  MemFree(m_aChunkArray);
}

void CCoreHashItemPool::AddChunk() {
  CCoreHashItem* chunk =
      static_cast<CCoreHashItem*>(MemMalloc(sizeof(CCoreHashItem) * m_iNumItemsInChunk));
  SysAssert(chunk != nullptr, "CCoreHashItemPool - Unable to allocate a chunk!\n");
  m_aChunkArray[m_iNumActiveChunks++] = chunk;
  for (int i = 0; i < m_iNumItemsInChunk; ++i) {
    // No constructor runs on the raw memory; this call sets the item's three fields.
    AppendToFreeList(&chunk[i]);
  }
}

void CCoreHashItemPool::AppendToFreeList(CCoreHashItem* item) {
  // A used item must not have the marker as its key, or FreeItem would take it for one freed
  // twice.
  item->m_iKey = kFreeItemMarker;
  item->m_pNext = nullptr;
  item->m_pData = nullptr;
  if (m_pFreeListTail != nullptr) {
    m_pFreeListTail->m_pNext = item;
  } else {
    m_pFreeListHead = item;
  }
  m_pFreeListTail = item;
}

CCoreHashItem* CCoreHashItemPool::AllocItem() {
  if (m_pFreeListHead == nullptr) {
    // With 100 items per chunk and 4 chunks, the limit is 400 with extra memory and 100 without.
    if (!g_cEngineConfig.m_bGotExtraMemory || m_iNumActiveChunks >= m_iMaxChunksInPool) {
      SysError("Error - CCoreHashItemPool is full!\n");
    }
    // Chunks added later come from the overflow heap instead of whichever heap the caller has
    // pushed.
    MemPushHeap(SYSID("HeapOverflow"));
    AddChunk();
    MemPopHeap();
  }
  CCoreHashItem* item = m_pFreeListHead;
  SysAssert(item->m_iKey == kFreeItemMarker, "CCoreHashItemPool - Free list is damaged!\n");
  m_pFreeListHead = item->m_pNext;
  if (m_pFreeListHead == nullptr) {
    // A stale tail would make the next freed item link behind one already handed out, while the
    // head stayed null.
    m_pFreeListTail = nullptr;
  }
  ++m_iNumAllocatedItems;
  if (m_iNumAllocatedItems > m_iMaxAllocatedItems) {
    m_iMaxAllocatedItems = m_iNumAllocatedItems;
  }
  // Taking the marker off is what lets FreeItem accept the item later.
  item->m_iKey = 0;
  item->m_pNext = nullptr;
  item->m_pData = nullptr;
  return item;
}

void CCoreHashItemPool::FreeItem(CCoreHashItem* item) {
  SysAssert(item != nullptr, "CCoreHashItemPool - Freeing a null item!\n");
  SysAssert(item->m_iKey != kFreeItemMarker, "CCoreHashItemPool - Item freed twice!\n");
  AppendToFreeList(item);
  --m_iNumAllocatedItems;
}

int CCoreHashItemPool::GetNumAllocatedItems() const { return m_iNumAllocatedItems; }

int CCoreHashItemPool::GetMaxAllocatedItems() const { return m_iMaxAllocatedItems; }

void CCoreHashItemPool::ShowStatistics() const {
  // Size counts the chunks allocated so far, not the maximum.
  SysMessage("CCoreHashItemPool - Size = %5d, Most = %5d, Used = %5d\n\n",
             m_iNumActiveChunks * m_iNumItemsInChunk, m_iMaxAllocatedItems, m_iNumAllocatedItems);
}
