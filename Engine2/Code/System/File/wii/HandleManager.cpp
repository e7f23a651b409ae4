/*
 * Hands out slots of a fixed table by linear scan; the used flag and the count change together,
 * because the count decides whether a free slot is looked for.
 */
#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/File/wii/FileHandle.h"

CHandleManager::CHandleManager() : m_NumUsed(0) { std::memset(m_FileHandles, 0, sizeof(m_FileHandles)); }

CHandleManager& CHandleManager::Get() {
  static CHandleManager s_HandleManager;
  return s_HandleManager;
}

SFileHandle* CHandleManager::AcquireHandle() {
  if (m_NumUsed < kNumFileHandles) {
    for (SFileHandle& handle : m_FileHandles) {
      if (!handle.used) {
        ++m_NumUsed;
        // ReleaseHandle leaves the old contents, so preloadName and sharers of the last user are
        // wiped here.
        std::memset(&handle, 0, sizeof(handle));
        handle.info.entrynum = -1;
        handle.fd = -1;
        handle.used = true;
        return &handle;
      }
    }
  }
  SysMessage("ERROR: Ran out of file handles prematurely. Count still says %d.\n", m_NumUsed);
  return nullptr;
}

void CHandleManager::ReleaseHandle(SFileHandle* handle) {
  handle->used = false;
  --m_NumUsed;
}

bool CHandleManager::IsPreloaded(u32 name) { return GetPreloadedHandle(name) != nullptr; }

SFileHandle* CHandleManager::GetPreloadedHandle(u32 name) {
  for (SFileHandle& handle : m_FileHandles) {
    // A 0 name is refused, since ordinary open files carry it too.
    if (handle.used && handle.preloadName == name && name != 0) {
      return &handle;
    }
  }
  return nullptr;
}
