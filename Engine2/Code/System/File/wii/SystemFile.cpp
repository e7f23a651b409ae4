/*
 * Opens, reads, seeks and closes one file, whose state lives in the shared handle table rather
 * than in the object. open picks the source: a handle already serving the name from memory, a new
 * memory handle, or the disc; m_Flags keeps that choice and sends read, lseek and close down the
 * matching path. Memory reads advance the position, while disc reads leave it, so a disc caller
 * seeks between reads. CloseMemory and close settle together who frees a shared memory handle.
 */
#include "System/File/wii/SystemFile.h"

#include <cstring>

#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/ReadErrorCheck.h"
#include "System/KYVGfx/LoadingScreen.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kOverridePathSize = 128;
const s32 kReadPriority = 2;

// The override directories, by effective platform (a platform's SysID is its name's).
const char* const kPlatformDirectories[] = {"wii", "gcn", "ps2", "ps3", "psp", "xbox", "x360", "win32", "ds"};

const char* PlatformDirectory() {
  for (const char* name : kPlatformDirectories) {
    if (CStringToID(name) == static_cast<u32>(g_cEngineConfig.m_eEffectivePlatform)) {
      return name;
    }
  }
  return nullptr;
}

u64 RoundUp32(u64 n) { return (n + 31) & ~static_cast<u64>(31); }
}  // namespace

CSystemFile::CSystemFile() : m_FileHandle(nullptr), m_Flags(HOST), m_WasPreloaded(false) {}

CSystemFile::~CSystemFile() {}

bool CSystemFile::exists(const char* path) { return DVDConvertPathToEntrynum(path) >= 0; }

void CSystemFile::FixupPath(const char* path, const char* fileName, const char* ext, char* dest) {
  // dest needs room for the parts, a possible leading slash and the terminator. Slashes are
  // converted last, so the test on fileName accepts both kinds.
  dest[0] = '\0';
  if (path != nullptr) {
    std::strcat(dest, path);
  } else if (fileName != nullptr && fileName[0] != '\\' && fileName[0] != '/') {
    std::strcat(dest, "/");
  }
  if (fileName != nullptr) {
    std::strcat(dest, fileName);
  }
  if (ext != nullptr) {
    std::strcat(dest, ext);
  }
  for (char* p = dest; *p != '\0'; ++p) {
    if (*p == '\\') {
      *p = '/';
    }
  }
}

void CSystemFile::GetPlatformOverridePath(const char* path, char* out, u32 size) {
  SysAssert(out != nullptr, "CSystemFile::GetPlatformOverridePath - no output buffer\n");
  const size_t length = std::strlen(path);
  const char* lastSlash = std::strrchr(path, '/');
  const char* directory = PlatformDirectory();
  if (lastSlash == nullptr || directory == nullptr || g_cEngineConfig.m_bDisablePathOverride) {
    if (length < size) {
      std::memcpy(out, path, length + 1);
    } else if (size > 0) {
      out[0] = '\0';
    }
    return;
  }
  const size_t head = static_cast<size_t>(lastSlash - path) + 1;
  const size_t dirLength = std::strlen(directory);
  // The result needs the path, the directory, one slash and the terminator: for "Shell/Vars.vqs"
  // and "wii" that is 14 + 3 + 1 + 1 = 19 bytes, so a size of 18 gives an empty string.
  if (length + dirLength + 1 >= size) {
    if (size > 0) {
      out[0] = '\0';
    }
    return;
  }
  std::memcpy(out, path, head);
  std::memcpy(out + head, directory, dirLength);
  out[head + dirLength] = '/';
  std::memcpy(out + head + dirLength + 1, lastSlash + 1, length - head + 1);
}

bool CSystemFile::open(const char* name, OpenFlags flags, bool) {
  const u32 id = CStringToID(name);
  CHandleManager& handles = CHandleManager::Get();
  // A memory open brings bytes of its own, so it never takes over a preloaded handle.
  SFileHandle* preloaded = flags != MEMORY ? handles.GetPreloadedHandle(id) : nullptr;
  if (preloaded != nullptr) {
    m_FileHandle = preloaded;
    // The position belongs to the handle, so this open rewinds it for the owner and the other
    // sharers too.
    preloaded->position = 0;
    ++preloaded->sharers;
    m_Flags = MEMORY;
    m_WasPreloaded = true;
    return true;
  }
  m_FileHandle = handles.AcquireHandle();
  if (m_FileHandle == nullptr) {
    SysMessage("Out of file handles! Couldn't open %s\n", name);
    return false;
  }
  m_WasPreloaded = false;
  if (flags == MEMORY) {
    // Later opens of the name find this handle from here on. Its length is still 0, so reads give
    // nothing until the caller has set length and fd.
    m_FileHandle->preloadName = id;
    m_Flags = MEMORY;
    return true;
  }
  if (g_cEngineConfig.m_bRunFromCD) {
    flags = DISK;
  }
  m_Flags = flags;
  char overridePath[kOverridePathSize];
  GetPlatformOverridePath(name, overridePath, kOverridePathSize);
  DVDFileInfo& info = m_FileHandle->info;
  const bool opened = (overridePath[0] != '\0' && exists(overridePath) && DVDOpen(overridePath, &info)) ||
                      (exists(name) && DVDOpen(name, &info));
  if (!opened) {
    handles.ReleaseHandle(m_FileHandle);
    m_FileHandle = nullptr;
    return false;
  }
  m_FileHandle->position = 0;
  m_FileHandle->length = info.length;
  return true;
}

void CSystemFile::close() {
  SFileHandle* handle = m_FileHandle;
  if (handle == nullptr) {
    return;
  }
  m_FileHandle = nullptr;
  if (m_WasPreloaded) {
    // With two sharers and an owner that closed first, the first close here leaves the count at 1
    // and the second reaches 0 and releases the handle. While the owner is still open, a count of
    // 0 releases nothing.
    if (--handle->sharers == 0 && handle->ownerClosed) {
      if (handle->freeBytesAtLastClose) {
        MemFree(reinterpret_cast<void*>(handle->fd));
      }
      CHandleManager::Get().ReleaseHandle(handle);
    }
    return;
  }
  if (m_Flags == DISK) {
    DVDClose(&handle->info);
  }
  CHandleManager::Get().ReleaseHandle(handle);
}

void CSystemFile::CloseMemory(bool bFreeBytes) {
  SFileHandle* handle = m_FileHandle;
  if (!m_WasPreloaded && handle->sharers > 0) {
    // Clearing the name hides the handle from later opens, so the count of sharers can only fall.
    handle->preloadName = 0;
    handle->ownerClosed = true;
    handle->freeBytesAtLastClose = bFreeBytes;
    m_FileHandle = nullptr;
    return;
  }
  if (bFreeBytes) {
    MemFree(reinterpret_cast<void*>(handle->fd));
  }
  close();
}

int CSystemFile::read(u8* dest, u32 size, u32 offset) {
  SFileHandle* handle = m_FileHandle;
  if (handle == nullptr) {
    return 0;
  }
  if (m_Flags == MEMORY) {
    const u32 copied = memoryRead(dest, size, offset);
    CLoadingScreen::Get()->DrawAndRender(true);
    return static_cast<int>(copied);
  }
  SysAssert(size % 32 == 0 && handle->position % 4 == 0, "Unaligned read attempted!\n");
  // offset is where the data begins in the handle's positions, so the end includes it. With end
  // 100 and position 96, a request for 64 exceeds 128 - 96 = 32 and is cut to the last 4 bytes
  // rounded up, 32. At position 100 nothing is left and the size becomes 0.
  const u64 end = static_cast<u64>(offset) + handle->length;
  const u64 position = static_cast<u64>(handle->position);
  if (size > RoundUp32(end) - position) {
    size = static_cast<u32>(RoundUp32(end - position));
  }
  if (size == 0) {
    return 0;
  }
  if (!DVDReadAsyncPrio(&handle->info, dest, static_cast<s32>(size), handle->position, nullptr, kReadPriority)) {
    SysMessage("Disk read error: request not sent\n");
    return 0;
  }
  // Only the end state leaves the loop, so a disc error holds the caller here until the read
  // completes.
  for (;;) {
    const s32 status = DVDGetCommandBlockStatus(&handle->info.cb);
    if (status == DVD_STATE_END) {
      break;
    }
    if (status == DVD_STATE_BUSY || status == DVD_STATE_WAITING) {
      CLoadingScreen::Get()->DrawAndRender(true);
    } else {
      WakeReadErrorCheckThread();
    }
  }
  return static_cast<int>(size);
}

int CSystemFile::lseek(int offset, SeekWhence whence) {
  SFileHandle* handle = m_FileHandle;
  if (handle == nullptr) {
    return -1;
  }
  // 64 bits hold the sum before the range check. A seek to exactly the end is allowed: with length
  // 100 in memory, 100 is kept and 101 gives -1.
  s64 position = offset;
  if (whence == CUR) {
    position += handle->position;
  } else if (whence == END) {
    position += handle->length;
  }
  const s64 end = static_cast<s64>(handle->length) + (m_Flags == MEMORY ? 0 : GetReadOffset());
  handle->position = (position > end || position > 0x7FFFFFFF) ? -1 : static_cast<s32>(position);
  return handle->position;
}

u32 CSystemFile::length() const { return m_FileHandle != nullptr ? m_FileHandle->length : 0; }

u32 CSystemFile::memoryRead(u8* dest, u32 size, u32 offset) {
  SFileHandle* handle = m_FileHandle;
  if (handle->position < 0 || static_cast<u32>(handle->position) >= handle->length) {
    return 0;
  }
  const u32 available = handle->length - static_cast<u32>(handle->position);
  const u32 copied = size < available ? size : available;
  const u8* bytes = reinterpret_cast<const u8*>(handle->fd);
  std::memcpy(dest, bytes + offset + handle->position, copied);
  handle->position += static_cast<s32>(copied);
  return copied;
}

int CSystemFile::write(u8*, u32) { return 0; }
