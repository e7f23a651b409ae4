#include "NetMemory.h"

#include "System/Memory/Memory.h"

namespace {
// A block costs its header and rounding on top of its size: two 16-byte units at most.
const u32 kBlockOverhead = 32;
}  // namespace

void* NetTryHeapAlloc(u32 iHeapID, u32 size) {
  // The heap's free block at its rover serves the request first, so it decides.
  if (size == 0 || MemGetHeapFreeMemory(iHeapID) < size + kBlockOverhead) {
    return nullptr;
  }
  MemPushHeap(iHeapID);
  void* p = MemMalloc(size);
  MemPopHeap();
  return p;
}
