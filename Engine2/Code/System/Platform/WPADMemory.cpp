/*
 * Allocates from HeapPerm, pushed just for the call; freeing always reports TRUE.
 */
#include "System/Platform/WPADMemory.h"

#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

void* WPAD_MemMalloc(u32 size) {
  MemPushHeap(SYSID("HeapPerm"));
  void* p = MemMalloc(size);
  MemPopHeap();
  return p;
}

BOOL WPAD_MemFree(void* p) {
  MemFree(p);
  return TRUE;
}
