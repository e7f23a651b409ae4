/*
 * Turns the console's two memory arenas into the engine's named heaps and makes HeapDefault the
 * calling thread's current heap. Each arena becomes one parent heap, and the working heaps are
 * carved out of the parents or aliased onto them. The order matters: a restricted debug heap takes
 * its share before HeapPerm claims all that is left, aliases follow their targets, and operator
 * new is routed only once HeapDefault is current.
 */
#include "System/Platform/EngineMemory.h"

#include <cstdlib>

#include "Console/OS/OS.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/MemTracker.h"
#include "System/Memory/Memory.h"

const u32 g_iFinalBuildHeapSize = 0x03100000;

namespace {
const u32 kArenaReserve = 1024;
// The debug heap of a development console: 12 MB, and the room the tracker's records take
// beyond the console's 144 bytes each (here they hold pointer-sized links and call stacks).
const u32 kDebugHeapSize = 0xC00000 + NUM_TRACKER_BLOCKS * static_cast<u32>(sizeof(CMemTrackerBlock) - 144);

u32 ArenaSize(void* lo, void* hi) {
  return static_cast<u32>(static_cast<u8*>(hi) - static_cast<u8*>(lo));
}
}  // namespace

void InitEngineMemory() {
  const u32 mem2Size = ArenaSize(OSGetMEM2ArenaLo(), OSGetMEM2ArenaHi()) - kArenaReserve;
  void* mem2 = OSAllocFromMEM2ArenaLo(mem2Size, 32);
  SysMessage("\nThe KYV Engine Main heap size is %d KBytes.\n\n", static_cast<int>(mem2Size / 1024));
  const u32 mem1Size = ArenaSize(OSGetMEM1ArenaLo(), OSGetMEM1ArenaHi()) - kArenaReserve;
  void* mem1 = OSAllocFromMEM1ArenaLo(mem1Size, 32);
  SysMessage("\nThe KYV Engine Fast heap size is %d KBytes.\n\n", static_cast<int>(mem1Size / 1024));
  SysAssert(mem2 != nullptr && mem1 != nullptr, "InitEngineMemory - Unable to allocate the memory arenas!\n");

  const u32 heapMEM2 = SYSID("HeapMEM2");
  const u32 heapMEM1 = SYSID("HeapMEM1");
  const u32 heapPerm = SYSID("HeapPerm");
  const u32 heapPermFast = SYSID("HeapPermFast");
  const u32 heapDebug = SYSID("HeapDebug");

  MemInitSystem();
  MemCreateHeap(heapMEM2, STRATEGY_HI_LO, mem2, mem2Size);
  MemCreateHeap(heapMEM1, STRATEGY_HI_LO, mem1, mem1Size);

  // When restricted, the debug heap is cut out of the MEM2 heap so that the final budget remains:
  // with 60 MB free it asks for 11 MB and leaves 49 MB. The check before the subtraction keeps it
  // from wrapping.
  if (g_cEngineConfig.m_bGotExtraMemory) {
    if (g_cEngineConfig.m_bRestrictMemory) {
      const u32 freeMem2 = MemGetHeapFreeMemory(heapMEM2);
      SysAssert(freeMem2 > g_iFinalBuildHeapSize,
                "InitEngineMemory - Not enough memory to restrict to the retail budget!\n");
      MemAllocHeap(heapDebug, STRATEGY_LO_HI, freeMem2 - g_iFinalBuildHeapSize);
    } else {
      // The development kit's memory beyond the console's arenas; it lasts for the run.
      void* debug = std::aligned_alloc(32, kDebugHeapSize);
      SysAssert(debug != nullptr, "InitEngineMemory - Unable to allocate the debug heap!\n");
      MemCreateHeap(heapDebug, STRATEGY_LO_HI, debug, kDebugHeapSize);
    }
  }

  MemSetHeapStrategy(heapMEM2, STRATEGY_HI_LO);
  MemSetHeapStrategy(heapMEM1, STRATEGY_HI_LO);

  MemAllocHeap(heapPerm, STRATEGY_LO_HI, MemGetHeapFreeMemory(heapMEM2));

  const u32 fastFree = MemGetHeapFreeMemory(heapMEM1);
  // HeapPermFast must come out of the MEM1 heap, so that heap is made current for the call, and
  // the pop restores the previous one.
  MemPushHeap(heapMEM1);
  MemAllocHeap(heapPermFast, STRATEGY_LO_HI, fastFree);
  MemPopHeap();

  // HeapDefault and HeapTemp share one heap's memory but allocate from opposite ends, which keeps
  // short-lived blocks from splitting up the lasting ones.
  MemAliasHeap(SYSID("HeapDefault"), STRATEGY_LO_HI, heapPerm);
  MemAliasHeap(SYSID("HeapTemp"), STRATEGY_HI_LO, heapPerm);
  MemAliasHeap(SYSID("HeapTempFast"), STRATEGY_HI_LO, heapPermFast);
  // Without extra memory nothing has created heapDebug; the alias makes the name usable anyway and
  // gives HeapOverflow below a target.
  if (!MemHeapExists(heapDebug)) {
    MemAliasHeap(heapDebug, STRATEGY_LO_HI, heapPerm);
  }
  MemAliasHeap(SYSID("HeapOverflow"), STRATEGY_LO_HI, heapDebug);

  MemPushHeap(SYSID("HeapDefault"));
  MemRouteOperatorNew(true);
}
