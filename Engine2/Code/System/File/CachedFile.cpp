/*
 * Gives loose files, archive members and memory buffers one stdio-like interface. Opening sets
 * m_Name, which is the cache key, and a handle; fread then copies straight from memory or goes
 * through the cache manager, and moves m_Position. Preload reads the whole file, closes it and
 * opens it again as memory. The fields set on opening also decide how fclose gives up the handle,
 * so they must stay unchanged until then.
 */
#include "System/File/CachedFile.h"

#include <cstring>

#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/CacheManager.h"
#include "System/File/ItemSwap.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kPreloadGranule = 2048;
const u32 kPreloadAlign = 64;

bool HasLetter(const char* mode, char letter) { return mode != nullptr && std::strchr(mode, letter) != nullptr; }

// The tests run in order, so "dw" means the disc. With no source letter, or a null mode, the
// engine configuration chooses.
CSystemFile::OpenFlags SourceFromMode(const char* mode) {
  if (HasLetter(mode, 'd')) {
    return CSystemFile::DISK;
  }
  if (HasLetter(mode, 'h')) {
    return CSystemFile::HOST;
  }
  if (HasLetter(mode, 'w')) {
    return CSystemFile::HOSTREADWRITE;
  }
  if (HasLetter(mode, 's')) {
    return CSystemFile::MEMSTICK;
  }
  return g_cEngineConfig.m_bRunFromCD ? CSystemFile::DISK : CSystemFile::HOST;
}
}  // namespace

CCachedFile::CCachedFile() : m_pCache(CCacheManager::GetDefaultCache()) { ClearState(); }

CCachedFile::~CCachedFile() {}

// Leaves m_FileHandle, m_Flags and m_pCache alone; the constructor and fclose set the cache
// themselves.
void CCachedFile::ClearState() {
  m_IsCompressed = false;
  m_CompressedSize = 0;
  m_ReadOffset = 0;
  m_Name = 0;
  m_Position = 0;
  m_PakFile = nullptr;
  m_MemoryWasAllocated = false;
  m_CacheHits = 0;
  m_CacheFetches = 0;
  m_TotalReads = 0;
  m_TotalBytes = 0;
  m_CachedBytes = 0;
  m_TotalReadTime = 0;
  m_TotalDecompTime = 0;
}

bool CCachedFile::SetReadOffset(u32 name, u32 size, u32 readOffset, CCachedFile* pakFile) {
  m_Name = name;
  m_Position = 0;
  m_PakFile = pakFile;
  m_MemoryWasAllocated = false;
  m_ReadOffset = readOffset;
  m_IsCompressed = false;
  m_CompressedSize = 0;
  return AttachToArchive(size, pakFile);
}

bool CCachedFile::SetCompression(u32 name, u32 size, u32 compressedSize, CCachedFile* pakFile) {
  m_Name = name;
  m_Position = 0;
  m_PakFile = pakFile;
  m_MemoryWasAllocated = false;
  // Positions in a compressed member count inflated bytes from its own start; where the stored
  // bytes lie comes from the block-offset list.
  m_ReadOffset = 0;
  m_IsCompressed = true;
  m_CompressedSize = compressedSize;
  return AttachToArchive(size, pakFile);
}

// The new handle borrows the archive's record and descriptor but has the member's own length, so
// length() gives the member's size. Copying m_Flags lets members of an archive in memory take the
// memory path.
bool CCachedFile::AttachToArchive(u32 size, CCachedFile* pakFile) {
  SFileHandle* handle = CHandleManager::Get().AcquireHandle();
  if (handle == nullptr) {
    return false;
  }
  handle->info = pakFile->m_FileHandle->info;
  handle->fd = pakFile->m_FileHandle->fd;
  handle->length = size;
  m_FileHandle = handle;
  m_Flags = pakFile->m_Flags;
  m_WasPreloaded = false;
  return true;
}

// Lasts until fclose, which returns to the default cache.
bool CCachedFile::SetCacheManager(CCacheManager* cache) {
  m_pCache = cache;
  return true;
}

// Compression or a non-zero read offset is what marks a file as an archive member, here and in
// fclose.
CCachedFile* CCachedFile::GetPakFile() { return (m_IsCompressed || m_ReadOffset != 0) ? m_PakFile : nullptr; }

bool CCachedFile::fopen(const char* name, const char* mode, bool preloadFlag) {
  m_MemoryWasAllocated = false;
  m_Name = CStringToID(name);
  m_Position = 0;
  if (!open(name, SourceFromMode(mode), preloadFlag)) {
    return false;
  }
  return HasLetter(mode, 'm') ? Preload(name) : true;
}

bool CCachedFile::memopen(const char* name, const void* data, u32 size) {
  m_Name = CStringToID(name);
  m_Position = 0;
  if (!open(name, MEMORY, true)) {
    return false;
  }
  m_FileHandle->length = size;
  // For a file in memory the descriptor field holds the address of the bytes, which GetBuffer
  // hands out.
  m_FileHandle->fd = reinterpret_cast<intptr_t>(data);
  m_FileHandle->position = 0;
  return true;
}

bool CCachedFile::Preload(const char* name) {
  SysAssert(m_FileHandle != nullptr, "CCachedFile::Preload - %s is not open\n", name);
  if (m_Flags == MEMORY) {
    return true;
  }
  const u32 fileLength = length();
  // Rounds up to whole granules, because the direct read below asks for the rounded size: 5000
  // bytes need a buffer of 6144.
  const u32 rounded = (fileLength + kPreloadGranule - 1) / kPreloadGranule * kPreloadGranule;
  u8* buffer = static_cast<u8*>(MemMallocAligned(rounded, kPreloadAlign));
  bool bRead;
  // One disc read for a file of its own or a stored member at a disc-aligned offset; a
  // compressed member (or a stored one the disc cannot start at) through the cache.
  if (m_IsCompressed || m_ReadOffset % 4 != 0) {
    bRead = fread(buffer, 1, fileLength) == fileLength;
  } else {
    lseek(static_cast<int>(m_ReadOffset), SET);
    // The rounded read may deliver bytes beyond the file's end, so any count from fileLength up is
    // enough.
    bRead = static_cast<u32>(read(buffer, rounded, m_ReadOffset)) >= fileLength;
  }
  // Closing first also clears the compression flag and read offset. Otherwise memopen's file would
  // be read as the archive member, not as plain bytes from 0.
  fclose();
  if (bRead && memopen(name, buffer, fileLength)) {
    // Must follow fclose, which clears it. It later tells CloseMemory that the bytes were
    // allocated here.
    m_MemoryWasAllocated = true;
    return true;
  }
  // The buffer was not handed over, so it is freed here.
  MemFree(buffer);
  m_MemoryWasAllocated = false;
  return false;
}

void* CCachedFile::GetBuffer() const {
  return (m_FileHandle != nullptr && m_Flags == MEMORY) ? reinterpret_cast<void*>(m_FileHandle->fd) : nullptr;
}

u32 CCachedFile::fread(void* dest, u32 size, u32 count) {
  if (size == 0 || m_FileHandle == nullptr) {
    return 0;
  }
  // Multiplied in 64 bits and capped, so a large size and count cannot wrap to a small request.
  const u64 wanted = static_cast<u64>(size) * count;
  const u32 bytes = wanted > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<u32>(wanted);
  u32 delivered;
  // A compressed member of an archive in memory still has to be inflated, so it goes through the
  // cache too.
  if (!m_IsCompressed && m_Flags == MEMORY) {
    // A preloaded handle may be shared, so each reader starts from its own position.
    m_FileHandle->position = static_cast<s32>(m_Position);
    delivered = static_cast<u32>(read(static_cast<u8*>(dest), bytes, m_ReadOffset));
  } else {
    delivered = m_pCache->ProcessRead(this, static_cast<u8*>(dest), bytes, m_IsCompressed, false);
  }
  m_Position += delivered;
  // A partly read item is not counted, though the position has passed it: 10 bytes with size 4
  // return 2 and move on by 10.
  return delivered / size;
}

u32 CCachedFile::fread_swap(void* dest, u32 size, u32 count) {
  const u32 items = fread(dest, size, count);
  // Swaps only the whole items; the bytes of a partial last item stay as read.
  SwapItemsFromLittleEndian(dest, size, items);
  return items;
}

u32 CCachedFile::fwrite(const void* src, u32 size, u32 count) {
  m_Position += static_cast<u32>(write(const_cast<u8*>(static_cast<const u8*>(src)), size * count));
  return 0;
}

// Negative offsets work through unsigned wrapping: from position 10, CUR with -4 gives 6. With -20
// it gives 4294967286, which is past the end, so seeking before the start also returns -1.
int CCachedFile::fseek(int offset, SeekWhence whence) {
  if (whence == SET) {
    m_Position = static_cast<u32>(offset);
  } else if (whence == CUR) {
    m_Position += static_cast<u32>(offset);
  } else {
    m_Position = length() + static_cast<u32>(offset);
  }
  if (m_Position > length()) {
    return -1;
  }
  if (m_Flags == MEMORY && m_FileHandle != nullptr) {
    m_FileHandle->position = static_cast<s32>(m_Position);
  }
  return 0;
}

// Reads at once, so the data is there on return and fread_completed can always answer true. That
// call leaves its result argument unwritten.
u32 CCachedFile::fread_async(void* dest, u32 size, u32 count) { return fread(dest, size, count); }

bool CCachedFile::fread_completed(u32*) { return true; }

void CCachedFile::fflush() {}

void CCachedFile::fclose() {
  if (m_FileHandle != nullptr) {
    if (m_Flags == DISK || m_Flags == HOST) {
      // Must come before the cache is reset below, since the read would be recorded in the cache
      // this file used.
      m_pCache->InvalidateAsyncRead(m_Name);
    }
    m_pCache = CCacheManager::GetDefaultCache();
    if (m_Flags == MEMORY) {
      CloseMemory(m_MemoryWasAllocated);
    } else if (m_IsCompressed || m_ReadOffset != 0) {
      // The record and descriptor belong to the archive file, which stays open, so a member gives
      // back only its handle.
      CHandleManager::Get().ReleaseHandle(m_FileHandle);
      m_FileHandle = nullptr;
    } else {
      close();
    }
  }
  // Comes last because the branches above still need these fields.
  ClearState();
}
