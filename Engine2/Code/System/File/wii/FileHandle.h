// The 15 file handles of the file layer and the manager that hands them out. A handle holds
// one open file's disc record or, for a file in memory, the address of its bytes.
#pragma once

#include <cstdint>

#include "Console/DVD/DVD.h"
#include "Console/Types.h"

struct SFileHandle {
  s32 position;  // next byte to read; -1 after a seek past the end
  u32 length;    // bytes of the file's data (a pak member's size)
  DVDFileInfo info;
  intptr_t fd;  // a memory handle's bytes; -1 after acquisition
  bool used;
  u32 preloadName;  // SysID of the name served from memory by this handle; 0 when none
  // A preloaded handle is shared by later opens of its name. When its owner closes first,
  // the handle lives on for them: the last one closes it (and frees its bytes if asked).
  u32 sharers;
  bool ownerClosed;
  bool freeBytesAtLastClose;
};

class CHandleManager {
 public:
  static constexpr int kNumFileHandles = 15;

  // The one handle manager, built on first use with every handle free.
  static CHandleManager& Get();

  // The first free handle, reset; null (with a trace message) when all 15 are taken.
  SFileHandle* AcquireHandle();
  void ReleaseHandle(SFileHandle* handle);
  bool IsPreloaded(u32 name);
  SFileHandle* GetPreloadedHandle(u32 name);

  SFileHandle m_FileHandles[kNumFileHandles];
  s32 m_NumUsed;

 private:
  CHandleManager();
};
