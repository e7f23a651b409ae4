/*
 * Keeps strings in blocks whose sizes are powers of two, with one bucket for each size, cut from
 * large chunks. AddPString picks the bucket by length, reuses the caller's block if its class
 * still fits and otherwise takes another, adding a chunk when the bucket can supply none.
 * FreeString gives a block back to the bucket named in its header. Chunks are released only by the
 * destructor, so the pool never shrinks before that.
 */
#include "System/String/StringPool.h"

#include <cstdint>
#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"

CStringPool* CStringPool::s_pGlobalStringPool = nullptr;

namespace {
const int kChunkBlockSize = 2048;

// Compares addresses as integers, since C++ leaves the order of pointers to unrelated objects
// unspecified. The address just past the block is outside.
bool LiesInside(const void* p, const CStringPoolItem* pBlock, int iBlockSize) {
  const uintptr_t iAddress = reinterpret_cast<uintptr_t>(p);
  const uintptr_t iBlock = reinterpret_cast<uintptr_t>(pBlock);
  return iAddress >= iBlock && iAddress < iBlock + static_cast<uintptr_t>(iBlockSize);
}
}  // namespace

void CStringPool::Allocate(int iPoolChunkLength, int iMaxChunksInPool) {
  SysAssert(s_pGlobalStringPool == nullptr, "CStringPool::Allocate - The string pool already exists!\n");
  s_pGlobalStringPool = new CStringPool(iPoolChunkLength, iMaxChunksInPool);
}

CStringPool::CStringPool(int iPoolChunkLength, int iMaxChunksInPool)
    : m_iCurMemoryUsed(0),
      m_iMaxMemoryUsed(0),
      m_iPoolChunkLength(static_cast<u32>(iPoolChunkLength)),
      m_iMaxChunksInPool(iMaxChunksInPool),
      m_iNumActiveChunks(0),
      m_aChunkArray(nullptr) {
  // A whole number of 2048-byte blocks lets AllocNewChunk end exactly at the chunk's end; 8192
  // bytes give four.
  SysAssert(iPoolChunkLength > 0 && iPoolChunkLength % kChunkBlockSize == 0 && iMaxChunksInPool > 0,
            "CStringPool - Chunks of %d bytes (%d at most) cannot be cut into 2048-byte blocks!\n", iPoolChunkLength,
            iMaxChunksInPool);
  for (int i = 0; i < kNumBuckets; ++i) {
    CStringPoolBucket& cBucket = m_aPoolBucket[i];
    cBucket.m_iNumFree = 0;
    cBucket.m_iNumUsed = 0;
    cBucket.m_iMaxUsed = 0;
    // Bucket 5 holds blocks of 32 bytes, header included.
    cBucket.m_iItemSize = i <= kMaxBucket ? 1 << i : 0;
    cBucket.m_pFreeList = nullptr;
    cBucket.m_pStringPool = this;
  }
  // Sized for the maximum at once, so adding a chunk only fills the next entry.
  m_aChunkArray = static_cast<u8**>(MemMalloc(static_cast<u32>(sizeof(u8*)) * static_cast<u32>(iMaxChunksInPool)));
  SysAssert(m_aChunkArray != nullptr, "CStringPool - Cannot allocate the chunk array!\n");
  // Needs the buckets set up, as the chunk's blocks go into the largest one.
  AllocNewChunk();
}

CStringPool::~CStringPool() {
  // Strings still in use go with their chunks, so pointers to them are dead after this.
  for (int i = 0; i < m_iNumActiveChunks; ++i) {
    MemFree(m_aChunkArray[i]);
  }
  MemFree(m_aChunkArray);
}

int CStringPool::BucketForLength(int iStringLength) {
  if (iStringLength < 0 || iStringLength > kMaxStringLength) {
    return -1;
  }
  // The block holds the header, the text and the terminator. If that comes to 33 bytes, 32 is too
  // small and the 64-byte class is taken.
  const int iNeeded = iStringLength + CStringPoolItem::kHeaderSize + 1;
  int iBucket = kMinStringBucket;
  while ((1 << iBucket) < iNeeded) {
    ++iBucket;
  }
  return iBucket;
}

bool CStringPool::CanAddString(int iStringLength) const {
  const int iBucket = BucketForLength(iStringLength);
  if (iBucket < 0) {
    return false;
  }
  // A further chunk brings blocks of the largest class, enough for any length accepted above.
  if (m_iNumActiveChunks < m_iMaxChunksInPool) {
    return true;
  }
  // Larger classes count too, but smaller free blocks do not, even if they could be merged.
  for (int i = iBucket; i <= kMaxBucket; ++i) {
    if (m_aPoolBucket[i].m_iNumFree > 0) {
      return true;
    }
  }
  return false;
}

CStringPoolItem* CStringPool::AddCString(CStringPoolItem* pItem, const char* pString) {
  // Measures up to the first null, so text with a null inside needs AddPString.
  return AddPString(pItem, pString, static_cast<int>(std::strlen(pString)));
}

// pItem is the string's present block, or null for a new string. With an unchanged class the text
// is replaced in place; otherwise the old block is freed, so the caller must go on with the
// returned pointer.
CStringPoolItem* CStringPool::AddPString(CStringPoolItem* pItem, const char* pString, int iStringLength) {
  const int iBucket = BucketForLength(iStringLength);
  SysAssert(iBucket >= 0, "CStringPool::AddPString - A string of %d characters does not fit in the pool!\n",
            iStringLength);
  CStringPoolBucket& cBucket = m_aPoolBucket[iBucket];

  // A block of another class is given back, after the copy when the text lies inside it.
  CStringPoolItem* pOldItem = nullptr;
  if (pItem != nullptr && pItem->m_iMyBucket != static_cast<u32>(iBucket)) {
    // Happens when a string is cut down to a part of itself; freeing the block first could let the
    // text be overwritten before it is copied.
    if (LiesInside(pString, pItem, m_aPoolBucket[pItem->m_iMyBucket].m_iItemSize)) {
      pOldItem = pItem;
    } else {
      FreeString(pItem);
    }
    pItem = nullptr;
  }

  if (pItem == nullptr) {
    pItem = cBucket.AllocItem();
    // A new chunk adds blocks to the largest bucket only, so the second AllocItem has to get its
    // block from there.
    if (pItem == nullptr) {
      AllocNewChunk();
      pItem = cBucket.AllocItem();
      SysAssert(pItem != nullptr, "CStringPool::AddPString - No block after a new chunk!\n");
    }
    if (++cBucket.m_iNumUsed > cBucket.m_iMaxUsed) {
      cBucket.m_iMaxUsed = cBucket.m_iNumUsed;
    }
    // Counts the whole block, not the length of the text.
    m_iCurMemoryUsed += cBucket.m_iItemSize;
    if (m_iCurMemoryUsed > m_iMaxMemoryUsed) {
      m_iMaxMemoryUsed = m_iCurMemoryUsed;
    }
  }

  // Source and target may overlap when the block is reused, as when a string loses its first
  // character in place, so memcpy would not do.
  std::memmove(pItem->m_aString, pString, static_cast<size_t>(iStringLength));
  pItem->m_aString[iStringLength] = '\0';
  if (pOldItem != nullptr) {
    FreeString(pOldItem);
  }
  return pItem;
}

void CStringPool::FreeString(CStringPoolItem* pItem) {
  // The class is an array index below, so a damaged header has to be caught before it is used.
  SysAssert(
      pItem->m_iMyBucket >= static_cast<u32>(kMinStringBucket) && pItem->m_iMyBucket <= static_cast<u32>(kMaxBucket),
      "CStringPool::FreeString - Block with a bad size class %u!\n", pItem->m_iMyBucket);
  m_aPoolBucket[pItem->m_iMyBucket].FreeItem(pItem);
}

void CStringPool::AllocNewChunk() {
  if (m_iNumActiveChunks == m_iMaxChunksInPool) {
    // Printed before the error, so the log shows which sizes filled the pool.
    ShowStatistics();
    SysError("Error - String pool is full!\n");
  }
  u8* pChunk = static_cast<u8*>(MemMalloc(m_iPoolChunkLength));
  SysAssert(pChunk != nullptr, "CStringPool::AllocNewChunk - Cannot allocate a chunk!\n");
  m_aChunkArray[m_iNumActiveChunks++] = pChunk;
  CStringPoolBucket& cLargest = m_aPoolBucket[kMaxBucket];
  for (u32 iOffset = 0; iOffset < m_iPoolChunkLength; iOffset += kChunkBlockSize) {
    cLargest.NewItem(reinterpret_cast<CStringPoolItem*>(pChunk + iOffset));
  }
}

// Searches chunk by chunk, since each comes from its own MemMalloc and their addresses follow no
// pattern.
u8* CStringPool::GetBaseChunkAddress(const void* p) const {
  const uintptr_t iAddress = reinterpret_cast<uintptr_t>(p);
  for (int i = 0; i < m_iNumActiveChunks; ++i) {
    const uintptr_t iChunk = reinterpret_cast<uintptr_t>(m_aChunkArray[i]);
    if (iAddress >= iChunk && iAddress < iChunk + m_iPoolChunkLength) {
      return m_aChunkArray[i];
    }
  }
  SysError("CStringPool::GetBaseChunkAddress error!\n");
}

void CStringPool::MergeFreeSpace(bool bShowStatistics) {
  if (bShowStatistics) {
    SysMessage("Before merging free space in string pool ...\n");
    ShowStatistics();
  }
  // Works from small to large, so blocks joined at one size can be joined again at the next. The
  // largest class has none above it to merge into, and a single free block has no partner.
  for (int i = 0; i < kMaxBucket; ++i) {
    if (m_aPoolBucket[i].m_iNumFree > 1) {
      m_aPoolBucket[i].MergeFreeItems();
    }
  }
  if (bShowStatistics) {
    SysMessage("After merging free space in string pool ...\n");
    ShowStatistics();
  }
}

void CStringPool::ShowStatistics() {
  // Starts as all chunk bytes not in use; the loop takes off each free block, and zero must
  // remain. With one 2048-byte chunk and a 64-byte block in use, the free lists must account for
  // 1984.
  s64 iFreeBytes = static_cast<s64>(m_iPoolChunkLength) * m_iNumActiveChunks - m_iCurMemoryUsed;
  SysMessage("String Memory:   Size   Most   Used   Free\n");
  SysMessage("String Memory: %6d %6d %6d %6d\n", static_cast<int>(m_iPoolChunkLength * m_iNumActiveChunks),
             m_iMaxMemoryUsed, m_iCurMemoryUsed, static_cast<int>(iFreeBytes));
  bool bReporting = false;
  for (int i = 0; i <= kMaxBucket; ++i) {
    const CStringPoolBucket& cBucket = m_aPoolBucket[i];
    int iCount = 0;
    for (const CStringPoolItem* pItem = cBucket.m_pFreeList; pItem != nullptr; pItem = pItem->GetNextFree()) {
      ++iCount;
      iFreeBytes -= cBucket.m_iItemSize;
    }
    SysAssert(iCount == cBucket.m_iNumFree, "Error in CStringPool free count!\n");
    // Skips the small buckets up to the first one ever used; after it even unused ones are listed.
    bReporting = bReporting || cBucket.m_iMaxUsed != 0;
    if (bReporting) {
      SysMessage("String Bucket: %6d %6d %6d %6d\n", cBucket.m_iItemSize, cBucket.m_iMaxUsed, cBucket.m_iNumUsed,
                 cBucket.m_iNumFree);
    }
  }
  SysMessage("\n");
  SysAssert(iFreeBytes == 0, "Error in CStringPool free count!\n");
}
