/*
 * Serves blocks of one size from a stack of free blocks, splitting a larger block when the stack
 * is empty and joining neighbours again on request. Allocation recurses up the class array until
 * some class has a free block; on the way back each class that had none keeps the lower half and
 * passes the upper half down. Merging moves pairs up by one class. The free list runs through the
 * free blocks themselves, and NewItem does the pushing and counting, so m_iNumFree matches the
 * list's length.
 */
#include <cstdint>

#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"
#include "System/String/StringPool.h"

namespace {
const char kFreeMark = 0x7F;

// Comb-sort gaps, each about 1.25 times the one before, and an end mark.
const s32 g_aCombSortGapTable[64] = {
    1,      1,      2,      3,      4,      5,      6,      7,      8,      9,      11,     13,        17,
    22,     26,     34,     43,     53,     67,     83,     103,    128,    159,    197,    245,       304,
    378,    469,    583,    724,    899,    1117,   1387,   1722,   2138,   2655,   3298,   4095,      5086,
    6316,   7843,   9740,   12095,  15020,  18653,  23164,  28766,  35723,  44362,  55091,  68414,     84959,
    105506, 131022, 162709, 202059, 250926, 311610, 386971, 480557, 596776, 741103, 920333, 2147483647};

uintptr_t Address(const CStringPoolItem* pItem) { return reinterpret_cast<uintptr_t>(pItem); }

void SortByAddress(CStringPoolItem** aItems, int iNumItems) {
  int iTopGap = 0;
  // For 10 items the sweep starts at gap 9, as the next entry, 11, is too wide.
  while (g_aCombSortGapTable[iTopGap + 1] < iNumItems) {
    ++iTopGap;
  }
  bool bSwapped;
  do {
    bSwapped = false;
    for (int iGapIndex = iTopGap; iGapIndex >= 0; --iGapIndex) {
      const int iGap = g_aCombSortGapTable[iGapIndex];
      // Cleared for each gap, so after the sweep it tells of the last pass alone, which has gap 1:
      // the loop ends once that pass finds the neighbours in order.
      bSwapped = false;
      for (int i = 0; i + iGap < iNumItems; ++i) {
        if (Address(aItems[i]) > Address(aItems[i + iGap])) {
          CStringPoolItem* pSwap = aItems[i];
          aItems[i] = aItems[i + iGap];
          aItems[i + iGap] = pSwap;
          bSwapped = true;
        }
      }
    }
  } while (bSwapped);
}

CStringPoolItem* ItemAt(CStringPoolItem* pItem, int iOffset) {
  return reinterpret_cast<CStringPoolItem*>(reinterpret_cast<u8*>(pItem) + iOffset);
}
}  // namespace

int CStringPoolBucket::Index() const { return static_cast<int>(this - m_pStringPool->m_aPoolBucket); }

CStringPoolItem* CStringPoolBucket::AllocItem() {
  if (m_pFreeList != nullptr) {
    CStringPoolItem* pItem = m_pFreeList;
    m_pFreeList = pItem->GetNextFree();
    --m_iNumFree;
    pItem->m_iMyBucket = static_cast<u32>(Index());
    return pItem;
  }
  CStringPoolBucket* pLarger = this + 1;
  if (m_iItemSize == 0 || pLarger->m_iItemSize == 0) {
    return nullptr;
  }
  // With free blocks of 64 bytes only, a request for 16 takes the one at offset 128: the 32-byte
  // class keeps 128 and returns 160, then this class keeps 160 and returns 176.
  CStringPoolItem* pLower = pLarger->AllocItem();
  if (pLower == nullptr) {
    return nullptr;
  }
  NewItem(pLower);
  CStringPoolItem* pUpper = ItemAt(pLower, m_iItemSize);
  pUpper->m_iMyBucket = static_cast<u32>(Index());
  return pUpper;
}

void CStringPoolBucket::NewItem(CStringPoolItem* pItem) {
  pItem->m_iMyBucket = static_cast<u32>(Index());
  pItem->m_aString[0] = kFreeMark;
  pItem->SetNextFree(m_pFreeList);
  m_pFreeList = pItem;
  ++m_iNumFree;
}

void CStringPoolBucket::FreeItem(CStringPoolItem* pItem) {
  // Checked before NewItem, which overwrites the class index.
  SysAssert(pItem->m_iMyBucket == static_cast<u32>(Index()),
            "CStringPoolBucket::FreeItem - Block of class %u given back to class %d!\n", pItem->m_iMyBucket, Index());
  NewItem(pItem);
  --m_iNumUsed;
  m_pStringPool->m_iCurMemoryUsed -= m_iItemSize;
}

void CStringPoolBucket::MergeFreeItems() {
  SysAssert(m_iItemSize != 0, "CStringPoolBucket::MergeFreeItems - Cannot merge the end of the class array!\n");
  CStringPoolBucket* pLarger = this + 1;
  if (pLarger->m_iItemSize == 0 || m_iNumFree <= 1) {
    return;
  }
  const int iNumItems = m_iNumFree;
  CStringPoolItem** aItems =
      static_cast<CStringPoolItem**>(MemMalloc(static_cast<u32>(sizeof(CStringPoolItem*)) * iNumItems));
  for (int i = 0; i < iNumItems; ++i) {
    aItems[i] = m_pFreeList;
    m_pFreeList = m_pFreeList->GetNextFree();
  }
  m_pFreeList = nullptr;
  m_iNumFree = 0;
  SortByAddress(aItems, iNumItems);

  int i = 0;
  while (i < iNumItems) {
    CStringPoolItem* pItem = aItems[i];
    const uintptr_t iOffset = Address(pItem) - reinterpret_cast<uintptr_t>(m_pStringPool->GetBaseChunkAddress(pItem));
    // Only an even block and the one after it are halves of one larger block. With free 16-byte
    // blocks at offsets 16, 32, 48 and 64, the pair 32 and 48 moves up, while 16 and 64 go back on
    // this list.
    const bool bEvenBuddy = (iOffset / static_cast<uintptr_t>(m_iItemSize)) % 2 == 0;
    if (bEvenBuddy && i + 1 < iNumItems && aItems[i + 1] == ItemAt(pItem, m_iItemSize)) {
      pLarger->NewItem(pItem);
      i += 2;
    } else {
      NewItem(pItem);
      ++i;
    }
  }
  MemFree(aItems);
}
