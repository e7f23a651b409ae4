/*
 * Turns reads at any file position into copies out of 16 KB cache blocks. ProcessRead walks the
 * range block by block: it looks for a cached copy, fills a block on a miss, then copies the part
 * it needs. A compressed member also needs its offset list, which must have been placed with
 * GetBlockOffsetBuffer before the first read and is given up with ClearBlockOffsets. Data and
 * lists compete for the same blocks through m_NextBlock, and busy blocks are passed over.
 */
#include "System/File/CacheManager.h"

#include <zlib.h>

#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/CachedFile.h"

namespace {
// A zlib stream: a 2-byte header, raw deflate data, a 4-byte trailer (not checked).
const u32 kZlibHeader = 2;
const u32 kZlibOverhead = 6;

// One raw-deflate decoder for every block, made once, so that reads allocate nothing.
z_stream* Inflater() {
  static z_stream s_Stream;
  static bool s_bReady = false;
  if (!s_bReady) {
    std::memset(&s_Stream, 0, sizeof(s_Stream));
    // Negative window bits make zlib expect raw deflate data, which is why callers strip the
    // header and trailer first.
    SysAssert(inflateInit2(&s_Stream, -MAX_WBITS) == Z_OK, "CCacheManager - cannot start the decoder\n");
    s_bReady = true;
  }
  return &s_Stream;
}

// Inflates one block into at most 16 KB: 0, or zlib's error (Z_BUF_ERROR for data that does
// not end within the block's input or output).
int InflateBlock(const u8* src, u32 srcLength, u8* dest, u32& produced) {
  z_stream* z = Inflater();
  // Drops whatever the previous block left behind, even after an error, but keeps the decoder's
  // memory.
  inflateReset(z);
  z->next_in = const_cast<Bytef*>(src);
  z->avail_in = srcLength;
  z->next_out = dest;
  z->avail_out = CCacheManager::kBlockSize;
  // Input and output are both given whole, so a good block ends in this one call with
  // Z_STREAM_END.
  const int result = inflate(z, Z_FINISH);
  produced = CCacheManager::kBlockSize - z->avail_out;
  if (result == Z_STREAM_END) {
    return 0;
  }
  // Z_OK here means the stream did not end, and as 0 it would pass for success, so it becomes an
  // error.
  return result == Z_OK ? Z_BUF_ERROR : result;
}

// Compares in 64 bits. The result fits u32 because one of the two arguments is always bounded by a
// block's size.
u32 Min(u64 a, u64 b) { return static_cast<u32>(a < b ? a : b); }
}  // namespace

// kOffsetListBlock in m_uAsyncCacheBlock equals no index from 0 to 7, so IsBusy holds back no
// block on its account.
CCacheManager::CCacheManager()
    : m_NextBlock(0), m_pAsyncFile(nullptr), m_uAsyncBlock(kOffsetListBlock), m_uAsyncCacheBlock(kOffsetListBlock) {
  for (SCacheBlock& block : m_Cache) {
    block.fileName = 0;
    block.blockNumber = 0;
    block.flags = BLOCK_CLEAR;
    block.amountFilled = 0;
    block.listUsers = 0;
  }
}

CCacheManager* CCacheManager::GetDefaultCache() {
  static CCacheManager s_DefaultCache;
  return &s_DefaultCache;
}

bool CCacheManager::IsBusy(u32 index) const {
  return (m_Cache[index].flags & (BLOCK_LOCKED | BLOCK_IO_PENDING)) != 0 || index == m_uAsyncCacheBlock;
}

u32 CCacheManager::ProcessRead(CCachedFile* file, u8* dest, u32 length, bool compressed, bool async) {
  SysAssert(file != nullptr, "CCacheManager::ProcessRead - no file\n");
  const u32 name = file->GetName();
  // Blocks of a stored member are counted from the start of the archive, though keyed by the
  // member's name. Position 100 of a member at offset 40000 is 40100: block 2, byte 7332. A
  // compressed member has read offset 0, so its blocks count inflated bytes. The sums are 64-bit
  // so that a huge length cannot wrap.
  u64 start = static_cast<u64>(file->ftell()) + file->GetReadOffset();
  u64 end = start + length;
  const u64 dataEnd = static_cast<u64>(file->length()) + file->GetReadOffset();
  if (end > dataEnd) {
    end = dataEnd;
  }
  if (start >= end) {
    return 0;
  }
  const u32* list = nullptr;
  if (compressed) {
    SysAssert(!async, "CCacheManager::ProcessRead - a compressed file cannot be read asynchronously\n");
    // Only looks the list up: no user is added, so a read needs no matching ClearBlockOffsets.
    list = GetBlockOffsetBuffer(name, length, false);
    SysAssert(list != nullptr, "CCacheManager::ProcessRead - %s has no block-offset list\n", GetStringFromSysID(name));
  }
  u32 copied = 0;
  while (start < end) {
    const u32 block = static_cast<u32>(start / kBlockSize);
    const u32 inBlock = static_cast<u32>(start % kBlockSize);
    SCacheBlock* cached = FindCacheBlock(name, block, async);
    if (cached != nullptr) {
      SysAssert(async || (cached->flags & BLOCK_IO_PENDING) == 0,
                "Cannot read the same file synchronously AND asynchronously at the same time. \"yet\"...\n");
      ++file->m_CacheHits;
      file->m_CachedBytes += Min(end - start, kBlockSize);
    } else {
      ++file->m_CacheFetches;
      cached = compressed ? FillCompressedBlock(file, list, block) : FillBlock(file, block, async);
      if (cached == nullptr) {
        break;
      }
    }
    // A block filled for an async read becomes locked once used, and so stays out of the round
    // robin until ClearBlockOffsets is called for its name.
    if ((cached->flags & BLOCK_IO_PENDING) != 0) {
      cached->flags = BLOCK_LOCKED;
    }
    // A short or empty block has nothing at this position. Going on would wrap the unsigned
    // subtraction below, or copy 0 bytes for ever.
    if (cached->amountFilled <= inBlock) {
      break;
    }
    // Reading 20000 bytes from byte 7332 of a full block takes 9052 bytes here and the other 10948
    // from the next block.
    const u32 n = Min(cached->amountFilled - inBlock, end - start);
    std::memcpy(dest + copied, cached->cache + inBlock, n);
    copied += n;
    start += n;
  }
  ++file->m_TotalReads;
  file->m_TotalBytes += copied;
  return copied;
}

// Searches backwards from m_NextBlock, so recently filled blocks come early: with m_NextBlock 2
// the order is 2, 1, 0, 7 and so on. A block with no bytes and no pending read is not a hit, so a
// read that delivered nothing is tried again.
SCacheBlock* CCacheManager::FindCacheBlock(u32 name, u32 block, bool allowLocked) {
  for (u32 i = 0; i < kNumBlocks; ++i) {
    SCacheBlock& b = m_Cache[(m_NextBlock + kNumBlocks - i) % kNumBlocks];
    const bool holdsData = b.amountFilled != 0 || (b.flags & BLOCK_IO_PENDING) != 0;
    if (b.fileName == name && b.blockNumber == block && holdsData &&
        (allowLocked || (b.flags & BLOCK_LOCKED) == 0)) {
      return &b;
    }
  }
  return nullptr;
}

// The block returned still carries its old key and bytes; the caller must set the key to match
// what it writes. With m_NextBlock 6 and block 6 busy, block 7 is returned and m_NextBlock becomes
// 0.
SCacheBlock* CCacheManager::TakeBlockToFill() {
  for (u32 i = 0; i < kNumBlocks; ++i) {
    const u32 index = (m_NextBlock + i) % kNumBlocks;
    if (!IsBusy(index)) {
      m_NextBlock = (index + 1) % kNumBlocks;
      return &m_Cache[index];
    }
  }
  SysError("CCacheManager - all eight cache blocks are busy\n");
}

SCacheBlock* CCacheManager::FillBlock(CCachedFile* file, u32 block, bool async) {
  SCacheBlock* b = TakeBlockToFill();
  file->lseek(static_cast<int>(block * kBlockSize), CSystemFile::SET);
  const int n = file->read(b->cache, kBlockSize, file->GetReadOffset());
  b->fileName = file->GetName();
  b->blockNumber = block;
  // A failed read leaves the block empty, which makes ProcessRead stop with the bytes copied so
  // far.
  b->amountFilled = n > 0 ? static_cast<u32>(n) : 0;
  b->flags = async ? BLOCK_IO_PENDING : BLOCK_CLEAR;
  return b;
}

// Reads the stored bytes into m_SpareCache and inflates them into a cache block. The list gives
// each block's offset in the archive file.
SCacheBlock* CCacheManager::FillCompressedBlock(CCachedFile* file, const u32* list, u32 block) {
  const u32 name = file->GetName();
  const bool last = static_cast<u64>(block + 1) * kBlockSize >= file->length();
  const u64 from = list[block];
  // The last block has no following entry, so its end is the first block's offset plus the whole
  // compressed size. In a 40000-byte member that is block 2.
  const u64 to = last ? static_cast<u64>(list[0]) + file->CompressedSize() : list[block + 1];
  // The first test also keeps the subtraction from going below zero; the second keeps the stored
  // bytes within m_SpareCache. Offsets 1000 and 9000 give 8000 stored bytes, 7994 of them deflate
  // data.
  if (to < from + kZlibOverhead || to - from >= kSpareSize) {
    SysWarning("CCacheManager::ProcessRead - WARNING! Block %u of %s has a bad length\n", block,
               GetStringFromSysID(name));
    return nullptr;
  }
  const u32 stored = static_cast<u32>(to - from);
  CCachedFile* pak = file->GetPakFile();
  SysAssert(pak != nullptr, "CCacheManager::ProcessRead - compressed %s has no archive\n", GetStringFromSysID(name));
  if (pak->fseek(static_cast<int>(from), CSystemFile::SET) != 0 || pak->fread(m_SpareCache, 1, stored) != stored) {
    SysWarning("CCacheManager::ProcessRead - WARNING! Block %u of %s lies outside its archive\n", block,
               GetStringFromSysID(name));
    return nullptr;
  }
  file->m_TotalReadTime += pak->m_TotalReadTime;
  // Taken only after the archive read, because that read may fill blocks of this same cache.
  SCacheBlock* b = TakeBlockToFill();
  u32 produced = 0;
  const int error = InflateBlock(m_SpareCache + kZlibHeader, stored - kZlibOverhead, b->cache, produced);
  if (error != 0) {
    SysWarning("puff returned error %d!\n", error);
    // The failed inflate may have overwritten the block's old bytes, so its old key must go as
    // well.
    b->fileName = 0;
    b->amountFilled = 0;
    return nullptr;
  }
  b->fileName = name;
  b->blockNumber = block;
  b->amountFilled = produced;
  b->flags = BLOCK_CLEAR;
  return b;
}

// A list has one u32 per block and must fit in one cache block, hence the limit of 4096 blocks, or
// 64 MB. A new list comes back unfilled, for the caller to write. The pointer leads into the cache
// and holds until the last user calls ClearBlockOffsets.
u32* CCacheManager::GetBlockOffsetBuffer(u32 name, u32 size, bool allocate) {
  if ((static_cast<u64>(size) + kBlockSize - 1) / kBlockSize > kMaxBlocksPerFile) {
    SysWarning("File is too big for CCacheManager to open!\n");
    return nullptr;
  }
  for (SCacheBlock& b : m_Cache) {
    if ((b.flags & BLOCK_LOCKED) != 0 && b.fileName == name && b.blockNumber == kOffsetListBlock) {
      if (allocate) {
        ++b.listUsers;
      }
      return reinterpret_cast<u32*>(b.cache);
    }
  }
  if (!allocate) {
    return nullptr;
  }
  u32 free = 0;
  for (u32 i = 0; i < kNumBlocks; ++i) {
    free += IsBusy(i) ? 0 : 1;
  }
  // A list never takes the last free block: data reads need one.
  if (free >= 2) {
    for (u32 step = 0; step < 3 * kNumBlocks; ++step) {
      m_NextBlock = (m_NextBlock + 1) % kNumBlocks;
      if (!IsBusy(m_NextBlock)) {
        SCacheBlock& b = m_Cache[m_NextBlock];
        b.flags = BLOCK_LOCKED;
        b.fileName = name;
        b.blockNumber = kOffsetListBlock;
        // Zero keeps FindCacheBlock from ever offering the list as file data.
        b.amountFilled = 0;
        b.listUsers = 1;
        m_NextBlock = (m_NextBlock + 1) % kNumBlocks;
        return reinterpret_cast<u32*>(b.cache);
      }
    }
  }
  SysError("Could not find or allocate block offset list.\n");
}

void CCacheManager::ClearBlockOffsets(u32 name) {
  for (SCacheBlock& b : m_Cache) {
    if ((b.flags & BLOCK_LOCKED) == 0 || b.fileName != name) {
      continue;
    }
    // Other open members still read through this list, so only the count goes down.
    if (b.blockNumber == kOffsetListBlock && b.listUsers > 1) {
      --b.listUsers;
      continue;
    }
    b.flags = BLOCK_CLEAR;
    b.fileName = 0;
    b.listUsers = 0;
  }
}

// The name is ignored: whichever async read is recorded is forgotten.
void CCacheManager::InvalidateAsyncRead(u32) {
  if (m_pAsyncFile != nullptr) {
    m_pAsyncFile = nullptr;
    m_uAsyncBlock = kOffsetListBlock;
    m_uAsyncCacheBlock = kOffsetListBlock;
  }
}

void CCacheManager::InvalidateDataBlocks() {
  for (u32 i = 0; i < kNumBlocks; ++i) {
    // Locked blocks must stay, since open members depend on their lists.
    if (!IsBusy(i)) {
      m_Cache[i].fileName = 0;
      m_Cache[i].amountFilled = 0;
    }
  }
}
