// The string pool that holds the characters of every table string: fixed chunks cut into
// blocks of power-of-two sizes, split on demand and merged back with their buddies on
// request, so that strings come and go without touching the heaps.
#pragma once

#include <cstring>

#include "Console/Types.h"

class CStringPool;

// One block, reached through a cast of pool memory. The first word is 32 bits wide on every
// platform, so a string of n characters needs n + 5 bytes and the size classes are the
// console's: 0 to 11 characters take 16 bytes, 12 to 27 take 32, ..., 1,020 to 2,042 take 2,048.
class CStringPoolItem {
 public:
  static constexpr int kHeaderSize = 4;

  // The free list's link, kept after the free mark at an aligned offset.
  CStringPoolItem* GetNextFree() const {
    CStringPoolItem* pNext;
    std::memcpy(&pNext, m_aString + 4, sizeof(pNext));
    return pNext;
  }
  void SetNextFree(CStringPoolItem* pNext) { std::memcpy(m_aString + 4, &pNext, sizeof(pNext)); }

  // The index of the block's size class in its pool's class array.
  u32 m_iMyBucket;
  // The characters, NUL-terminated, up to the end of the block. A free block has 0x7F
  // first and the free list's link 4 bytes further on.
  char m_aString[2048 - kHeaderSize];
};

// One size class: a stack of free blocks of one size.
class CStringPoolBucket {
 public:
  // A block of this class, split from the next larger class when the free list is empty;
  // null when no larger class has one either. The block counts as neither used nor free.
  CStringPoolItem* AllocItem();
  // Pushes a block that belongs to no list onto the free list.
  void NewItem(CStringPoolItem* pItem);
  // Gives back a block of this class that holds a string (fatal for a block of another class).
  void FreeItem(CStringPoolItem* pItem);
  // Buddy merge: pairs of neighbouring free blocks move to the next larger class.
  void MergeFreeItems();

  int Index() const;

  s32 m_iNumFree;
  s32 m_iNumUsed;
  s32 m_iMaxUsed;
  s32 m_iItemSize;  // 0 marks the end of the class array
  CStringPoolItem* m_pFreeList;
  CStringPool* m_pStringPool;
};

class CStringPool {
 public:
  static constexpr int kNumBuckets = 13;      // block sizes 1 to 2,048 bytes, then the end mark
  static constexpr int kMinStringBucket = 4;  // 16-byte blocks
  static constexpr int kMaxBucket = 11;       // 2,048-byte blocks
  static constexpr int kMaxStringLength = 2042;

  // Creates the global pool; a second call is fatal.
  static void Allocate(int iPoolChunkLength, int iMaxChunksInPool);
  static CStringPool* s_pGlobalStringPool;

  // Takes the first chunk from the current heap.
  CStringPool(int iPoolChunkLength, int iMaxChunksInPool);
  // Gives the chunks back (the global pool lives for the whole run).
  ~CStringPool();
  CStringPool(const CStringPool&) = delete;
  CStringPool& operator=(const CStringPool&) = delete;

  // Stores the string in pItem when its size class fits, else in a new block (pItem is
  // then freed; pItem may be null). The string may lie inside pItem. A string longer than
  // kMaxStringLength and a full pool are fatal.
  CStringPoolItem* AddCString(CStringPoolItem* pItem, const char* pString);
  CStringPoolItem* AddPString(CStringPoolItem* pItem, const char* pString, int iStringLength);
  // Gives a block holding a string back to its class.
  void FreeString(CStringPoolItem* pItem);

  // Whether a new string of this length can be stored without stopping the program.
  bool CanAddString(int iStringLength) const;
  // The size class for a string of this length (-1 when it is too long).
  static int BucketForLength(int iStringLength);

  void MergeFreeSpace(bool bShowStatistics);
  // Reports the classes and checks the bookkeeping against the free lists (fatal when they
  // disagree).
  void ShowStatistics();

  // The start of the chunk that holds p (fatal when none does).
  u8* GetBaseChunkAddress(const void* p) const;

  s32 m_iCurMemoryUsed;
  s32 m_iMaxMemoryUsed;
  CStringPoolBucket m_aPoolBucket[kNumBuckets];
  u32 m_iPoolChunkLength;
  s32 m_iMaxChunksInPool;
  s32 m_iNumActiveChunks;
  u8** m_aChunkArray;

 private:
  void AllocNewChunk();
};
