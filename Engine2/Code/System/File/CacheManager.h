// The read cache under every cached file: eight 16 KB blocks reused round robin. A block
// holds 16 KB of a file (a loose file's or an archive's bytes, or the inflated bytes of one
// block of a compressed member), or, locked, the block-offset list of an open compressed
// member. Blocks are keyed by the SysID of the name the file was opened with.
#pragma once

#include "Console/Types.h"

class CCachedFile;

enum CacheBlockFlags { BLOCK_CLEAR = 0, BLOCK_LOCKED = 1, BLOCK_IO_PENDING = 2 };

struct SCacheBlock {
  u32 fileName;
  u32 blockNumber;  // position / 16384 in the file's positions; kOffsetListBlock for a list
  u32 flags;
  u32 amountFilled;
  u32 listUsers;  // open members sharing this block-offset list
  alignas(64) u8 cache[16384];
};

class CCacheManager {
 public:
  static constexpr u32 kNumBlocks = 8;
  static constexpr u32 kBlockSize = 16384;
  static constexpr u32 kSpareSize = 17203;  // a stored compressed block is shorter
  static constexpr u32 kMaxBlocksPerFile = kBlockSize / 4;
  static constexpr u32 kOffsetListBlock = 0xFFFFFFFF;

  // The cache of every cached file unless told otherwise, built on first use.
  static CCacheManager* GetDefaultCache();

  // Delivers up to length bytes of file from its position on, inflating the blocks of a
  // compressed member; returns the bytes delivered (fewer for a block that cannot be read
  // or inflated).
  u32 ProcessRead(CCachedFile* file, u8* dest, u32 length, bool compressed, bool async);
  SCacheBlock* FindCacheBlock(u32 name, u32 block, bool allowLocked);
  // The block-offset list of the compressed member name (of size bytes). With allocate, an
  // existing list gains a user, or a new one is placed in a free block; placing it where no
  // other block would be left for data is fatal. Null for a member of more than 4,096
  // blocks, and without allocate when there is no list.
  u32* GetBlockOffsetBuffer(u32 name, u32 size, bool allocate);
  // Gives up one use of name's list (cleared at the last) and clears other locked blocks of
  // name.
  void ClearBlockOffsets(u32 name);
  void InvalidateAsyncRead(u32 name);
  // Forgets every data block (the lists stay): the open archives have changed, so a name may
  // now stand for other bytes.
  void InvalidateDataBlocks();

  SCacheBlock m_Cache[kNumBlocks];
  u8 m_SpareCache[kSpareSize];
  u32 m_NextBlock;
  CCachedFile* m_pAsyncFile;  // never armed in this system
  u32 m_uAsyncBlock;
  u32 m_uAsyncCacheBlock;

 private:
  CCacheManager();
  bool IsBusy(u32 index) const;
  // The next block to fill, round robin from m_NextBlock; all eight busy is fatal.
  SCacheBlock* TakeBlockToFill();
  SCacheBlock* FillBlock(CCachedFile* file, u32 block, bool async);
  SCacheBlock* FillCompressedBlock(CCachedFile* file, const u32* list, u32 block);
};
