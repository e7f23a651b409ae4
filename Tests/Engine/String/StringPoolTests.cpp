// The string pool: size classes, splitting, buddy merging and the bookkeeping checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "System/String/StringPool.h"

namespace {
// 140 blocks of 2048 bytes, the largest size class: 286720 / 2048 = 140 with no remainder.
const int kChunkLength = 286720;
const int kBlocksPerChunk = kChunkLength / 2048;

// A pool of its own for each test, as start-up makes the global one.
class CStringPoolTest : public ::testing::Test {
 protected:
  CStringPool m_cPool{kChunkLength, 1};

  // Stores iLength characters in a new block, or rewrites pItem when one is given. After a rewrite
  // use only the returned pointer, because the text may have moved to another block.
  CStringPoolItem* Add(int iLength, CStringPoolItem* pItem = nullptr) {
    const std::string cText(static_cast<size_t>(iLength), 'x');
    return m_cPool.AddPString(pItem, cText.data(), iLength);
  }
  int BlockSize(const CStringPoolItem* pItem) const { return m_cPool.m_aPoolBucket[pItem->m_iMyBucket].m_iItemSize; }
  // Byte distance of the block from the start of its chunk. The buddy rule works on this offset
  // and not on the address.
  int Offset(const CStringPoolItem* pItem) const {
    return static_cast<int>(reinterpret_cast<const u8*>(pItem) - m_cPool.GetBaseChunkAddress(pItem));
  }
  int NumFree(int iBucket) const { return m_cPool.m_aPoolBucket[iBucket].m_iNumFree; }
};

// "hello" needs 5 + 5 = 10 bytes and so a 16-byte block. Halving one 2048-byte block down to it
// leaves one free block each of 1024, 512, 256, 128, 64, 32 and 16 bytes: 2032 free bytes plus the
// 16 in use make 2048 again.
TEST_F(CStringPoolTest, TheFirstShortStringSplitsOneLargeBlockDownTo16Bytes) {
  CStringPoolItem* pItem = m_cPool.AddCString(nullptr, "hello");
  EXPECT_STREQ(pItem->m_aString, "hello");
  EXPECT_EQ(BlockSize(pItem), 16);
  // The classes below kMinStringBucket hold no strings, so splitting must not leave anything in
  // them.
  for (int i = 0; i < CStringPool::kMinStringBucket; ++i) {
    EXPECT_EQ(NumFree(i), 0) << "class " << i;
  }
  for (int i = CStringPool::kMinStringBucket; i < CStringPool::kMaxBucket; ++i) {
    EXPECT_EQ(NumFree(i), 1) << "class " << i;
  }
  EXPECT_EQ(NumFree(CStringPool::kMaxBucket), kBlocksPerChunk - 1);
  EXPECT_EQ(m_cPool.m_iCurMemoryUsed, 16);
  EXPECT_EQ(m_cPool.m_aPoolBucket[CStringPool::kMinStringBucket].m_iNumUsed, 1);
  m_cPool.ShowStatistics();

  m_cPool.FreeString(pItem);
  // A single pass has to carry the freed block through every size from 16 to 2048, each merge
  // providing half of the next.
  m_cPool.MergeFreeSpace(false);
  for (int i = 0; i < CStringPool::kMaxBucket; ++i) {
    EXPECT_EQ(NumFree(i), 0) << "class " << i;
  }
  EXPECT_EQ(NumFree(CStringPool::kMaxBucket), kBlocksPerChunk);
  EXPECT_EQ(m_cPool.m_iCurMemoryUsed, 0);
  // The peak stays at 16 after the string is gone; only the current use goes back to 0.
  EXPECT_EQ(m_cPool.m_iMaxMemoryUsed, 16);
  m_cPool.ShowStatistics();
}

// The lengths sit on both sides of each class limit: 11 + 5 = 16 still fits 16 bytes, while 12 + 5
// = 17 needs 32. The largest class ends one character earlier than the sum suggests: 2042 is the
// longest string, and 2043 has no class although 2043 + 5 = 2048.
TEST_F(CStringPoolTest, StringsTakeTheSmallestClassOfLengthPlusFiveBytes) {
  const struct {
    int m_iLength;
    int m_iBlockSize;
  } aCases[] = {{0, 16},    {11, 16},   {12, 32},   {27, 32},   {28, 64},    {59, 64},     {60, 128},    {123, 128},
                {124, 256}, {251, 256}, {252, 512}, {507, 512}, {508, 1024}, {1019, 1024}, {1020, 2048}, {2042, 2048}};
  for (const auto& cCase : aCases) {
    CStringPoolItem* pItem = Add(cCase.m_iLength);
    EXPECT_EQ(BlockSize(pItem), cCase.m_iBlockSize) << cCase.m_iLength << " characters";
    // AddPString gets a pointer and a length, so the pool itself has to write the terminator.
    EXPECT_EQ(pItem->m_aString[cCase.m_iLength], '\0');
    EXPECT_EQ(static_cast<int>(std::string(pItem->m_aString).size()), cCase.m_iLength);
  }
  EXPECT_EQ(CStringPool::BucketForLength(2043), -1);
  EXPECT_EQ(CStringPool::BucketForLength(-1), -1);
  m_cPool.ShowStatistics();
}

TEST_F(CStringPoolTest, AStringOf2043CharactersStopsTheProgram) {
  EXPECT_DEATH(Add(2043), "A string of 2043 characters does not fit in the pool");
}

TEST_F(CStringPoolTest, ARewriteKeepsItsBlockWithinTheSizeClass) {
  CStringPoolItem* pItem = Add(10);
  // 10 + 5 = 15 and 11 + 5 = 16 share the 16-byte class, so the pointer stays the same. With 12
  // characters the need is 17 bytes, and the text moves to a 32-byte block.
  EXPECT_EQ(Add(11, pItem), pItem);
  CStringPoolItem* pMoved = Add(12, pItem);
  EXPECT_NE(pMoved, pItem);
  EXPECT_EQ(BlockSize(pMoved), 32);
  // The move gives the old block back: no 16-byte block is in use, and the memory count shows the
  // new 32 bytes alone, not 48.
  EXPECT_EQ(m_cPool.m_aPoolBucket[CStringPool::kMinStringBucket].m_iNumUsed, 0);
  EXPECT_EQ(m_cPool.m_iCurMemoryUsed, 32);
  m_cPool.ShowStatistics();
}

TEST_F(CStringPoolTest, ARewriteFromItsOwnTextKeepsTheCharactersWhenTheClassChanges) {
  CStringPoolItem* pItem = m_cPool.AddCString(nullptr, "abcdefghijklmnopqrst");
  ASSERT_EQ(BlockSize(pItem), 32);
  // The source lies in the very block that is being replaced, so its characters must be copied
  // before that block can be changed by freeing it. 20 characters take 32 bytes, 5 take 16.
  CStringPoolItem* pShort = m_cPool.AddPString(pItem, pItem->m_aString, 5);
  EXPECT_EQ(BlockSize(pShort), 16);
  EXPECT_STREQ(pShort->m_aString, "abcde");
  // Source and target now overlap in one block, two bytes apart; the copy must not overwrite
  // characters it has yet to read.
  CStringPoolItem* pSame = m_cPool.AddCString(pShort, pShort->m_aString + 2);
  EXPECT_EQ(pSame, pShort);
  EXPECT_STREQ(pSame->m_aString, "cde");
  EXPECT_EQ(m_cPool.m_iCurMemoryUsed, 16);
  m_cPool.ShowStatistics();
}

// In a fresh pool the first four 16-byte strings take the top 64 bytes of one large block,
// from the highest address down.
TEST_F(CStringPoolTest, OnlyEvenBuddiesMerge) {
  CStringPoolItem* aItems[4];
  for (CStringPoolItem*& pItem : aItems) {
    pItem = Add(3);
  }
  const int iBase = Offset(aItems[3]);
  // The merge checks below rely on this layout. The item at the lowest address is aItems[3], at a
  // multiple of 64, and the others follow at 16, 32 and 48.
  ASSERT_EQ(iBase % 64, 0);
  ASSERT_EQ(Offset(aItems[2]) - iBase, 16);
  ASSERT_EQ(Offset(aItems[1]) - iBase, 32);
  ASSERT_EQ(Offset(aItems[0]) - iBase, 48);
  const int iClass16 = CStringPool::kMinStringBucket;

  // Offsets 16 and 32: 16 / 16 is odd, so they are no buddies.
  m_cPool.FreeString(aItems[2]);
  m_cPool.FreeString(aItems[1]);
  m_cPool.MergeFreeSpace(false);
  // The two free blocks touch, but a 32-byte block at offset 16 would not start at a multiple of
  // its own size. Class 32 was empty before: the third string split its only free block.
  EXPECT_EQ(NumFree(iClass16), 2);
  EXPECT_EQ(NumFree(iClass16 + 1), 0);

  // With 48 free as well, 32 and 48 merge into one 32-byte block at 32; 16 stays.
  m_cPool.FreeString(aItems[0]);
  m_cPool.MergeFreeSpace(false);
  ASSERT_EQ(NumFree(iClass16), 1);
  EXPECT_EQ(Offset(m_cPool.m_aPoolBucket[iClass16].m_pFreeList) - iBase, 16);
  ASSERT_EQ(NumFree(iClass16 + 1), 1);
  // The merge ends here, because the lower half of the 64 bytes still holds aItems[3] at offset 0.
  EXPECT_EQ(Offset(m_cPool.m_aPoolBucket[iClass16 + 1].m_pFreeList) - iBase, 32);
  m_cPool.ShowStatistics();
}

TEST_F(CStringPoolTest, FreeingEverythingInAnyOrderMergesBackInOnePass) {
  // The fixed seed gives the same lengths in every run. Lengths of 0 to 299 take about 228 bytes
  // each on average, so 600 strings need roughly half of the chunk; 600 blocks of the largest size
  // involved, 512 bytes, would not fit.
  std::mt19937 cRandom(7);
  std::vector<CStringPoolItem*> aItems;
  for (int i = 0; i < 600; ++i) {
    aItems.push_back(Add(static_cast<int>(cRandom() % 300)));
  }
  std::shuffle(aItems.begin(), aItems.end(), cRandom);
  for (CStringPoolItem* pItem : aItems) {
    m_cPool.FreeString(pItem);
  }
  m_cPool.MergeFreeSpace(false);
  EXPECT_EQ(NumFree(CStringPool::kMaxBucket), kBlocksPerChunk);
  for (int i = 0; i < CStringPool::kMaxBucket; ++i) {
    EXPECT_EQ(NumFree(i), 0) << "class " << i;
  }
  m_cPool.ShowStatistics();
}

TEST_F(CStringPoolTest, StoringMoreThanTheChunkStopsTheProgram) {
  for (int i = 0; i < kBlocksPerChunk; ++i) {
    Add(2042);
  }
  // Memory is counted in whole blocks, not characters: 140 * 2048 = 286720, although the strings
  // hold only 2042 characters each.
  EXPECT_EQ(m_cPool.m_iCurMemoryUsed, kChunkLength);
  EXPECT_FALSE(m_cPool.CanAddString(0));
  EXPECT_DEATH(Add(0), "Error - String pool is full!");
}

TEST_F(CStringPoolTest, CanAddStringTellsWhetherAnAddWouldStopTheProgram) {
  EXPECT_TRUE(m_cPool.CanAddString(0));
  EXPECT_TRUE(m_cPool.CanAddString(2042));
  EXPECT_FALSE(m_cPool.CanAddString(2043));
  EXPECT_FALSE(m_cPool.CanAddString(-1));
  CStringPoolItem* aItems[kBlocksPerChunk];
  for (CStringPoolItem*& pItem : aItems) {
    // 1020 + 5 = 1025 bytes need a whole 2048-byte block, so 140 such strings leave not even 16
    // bytes free.
    pItem = Add(1020);
  }
  EXPECT_FALSE(m_cPool.CanAddString(5));
  m_cPool.FreeString(aItems[0]);
  EXPECT_TRUE(m_cPool.CanAddString(2042));
  // The short string splits the one free block, which leaves 1024 bytes as the largest piece: 1000
  // characters fit there, while 1020 would need 2048.
  Add(3);
  EXPECT_TRUE(m_cPool.CanAddString(1000));
  EXPECT_FALSE(m_cPool.CanAddString(1020));
}

// Each death statement runs in a child process, so the counters changed there stay correct here
// and the next case starts from a sound pool.
TEST_F(CStringPoolTest, BookkeepingFaultsStopTheProgram) {
  CStringPoolItem* pItem = Add(3);
  // The item came from the 16-byte class and is handed to the next one; FreeItem notices because
  // the block remembers its class.
  EXPECT_DEATH(m_cPool.m_aPoolBucket[CStringPool::kMinStringBucket + 1].FreeItem(pItem), "given back to class 5");
  EXPECT_DEATH(
      {
        ++m_cPool.m_aPoolBucket[CStringPool::kMinStringBucket].m_iNumFree;
        m_cPool.ShowStatistics();
      },
      "Error in CStringPool free count!");
  EXPECT_DEATH(
      {
        m_cPool.m_iCurMemoryUsed += 16;
        m_cPool.ShowStatistics();
      },
      "Error in CStringPool free count!");
  char aOutside[32];
  EXPECT_DEATH(m_cPool.GetBaseChunkAddress(aOutside), "CStringPool::GetBaseChunkAddress error!");
}

TEST(CGlobalStringPoolTest, StartUpMakesItOnceOnly) {
  // No test in this file calls Allocate successfully, so the global pool must already exist when
  // the tests start.
  ASSERT_NE(CStringPool::s_pGlobalStringPool, nullptr);
  EXPECT_EQ(CStringPool::s_pGlobalStringPool->m_iPoolChunkLength, static_cast<u32>(kChunkLength));
  EXPECT_EQ(CStringPool::s_pGlobalStringPool->m_iMaxChunksInPool, 1);
  EXPECT_DEATH(CStringPool::Allocate(kChunkLength, 1), "The string pool already exists");
}
}  // namespace
