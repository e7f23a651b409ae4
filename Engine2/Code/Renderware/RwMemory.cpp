/*
 * Sets up the named heaps of the render library: two blocks of their own, and many aliases that
 * lead to one of them or to a general heap. Aliases form chains, for example HeapRwTexture to
 * HeapRwEvent to HeapRwDriverInit to HeapRwGlobal. The order in InitRenderwareMemory follows the
 * chains, each target being set up before the names that point to it.
 */
#include "Renderware/RwMemory.h"

#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

const u32 g_iRwGlobalHeapSize = 40960000;
u32 g_iCurrentDriverHeap = 0;

namespace {
const u32 kRwLoadingScreenHeapSize = 614400;

// Heaps of the game's permanent and level allocation sets, known only by id.
const u32 gs_aRwAssetHeapIDs[] = {0x9A6D0EC7, 0x1C773A1B, 0xEDE867C0, 0x3363B368,
                                  0xCEB92B74, 0x004F7DA8, 0xAAB8B97A};

const char* const gs_aRwEventHeaps[] = {
    "HeapRwRasterModule", "HeapRwMatList", "HeapRwTexture",   "HeapRwMeshModule", "HeapRwCollTree",
    "HeapRwWorldPipe",    "HeapRwMaterial", "HeapRwFrameList", "HeapRwAnimAnim"};

// Aliased to HeapRwEvent like the list above, but registered after the two AnimFast heaps.
const char* const gs_aRwEventHeapsLate[] = {"HeapRwHAnimPlugin", "HeapRwGeometry", "HeapRwLight",
                                            "HeapRwSkin",        "HeapRwTexDict",  "HeapRwMatrix",
                                            "HeapRwPTank",       "HeapRwUserData"};

void Alias(const char* name, u32 strategy, const char* target) {
  MemAliasHeap(CStringToID(name), strategy, CStringToID(target));
}
}  // namespace

void InitRenderwareMemory() {
  Alias("HeapRenderware", STRATEGY_PERM, "HeapPerm");
  // HeapRenderware stays the current heap until the pop at the end, so both MemAllocHeap calls run
  // with it selected.
  MemPushHeap(SYSID("HeapRenderware"));
  Alias("HeapRwImage", STRATEGY_TEMP, "HeapTemp");
  Alias("HeapRwPngImage", STRATEGY_TEMP, "HeapTemp");
  // Must come before the aliases that name HeapRwGlobal as their target, directly or through
  // HeapRwDriverInit.
  MemAllocHeap(SYSID("HeapRwGlobal"), STRATEGY_PERM, g_iRwGlobalHeapSize);
  Alias("HeapRwFragments", STRATEGY_PERM, "HeapRwGlobal");
  Alias("HeapRwDriverInit", STRATEGY_PERM, "HeapRwGlobal");
  Alias("HeapRwDriverPerm", STRATEGY_PERM, "HeapRwDriverInit");
  Alias("HeapRwDriverTemp", STRATEGY_PERM, "HeapRwDriverInit");
  for (u32 id : gs_aRwAssetHeapIDs) {
    MemAliasHeap(id, STRATEGY_PERM, SYSID("HeapRwGlobal"));
  }
  Alias("HeapRwWorld", STRATEGY_PERM, "HeapRwDriverInit");
  Alias("HeapRwStream", STRATEGY_PERM, "HeapRwDriverInit");
  Alias("HeapRwDriverData", STRATEGY_TEMP, "HeapRwDriverInit");
  Alias("HeapRwEvent", STRATEGY_TEMP, "HeapRwDriverInit");
  for (const char* name : gs_aRwEventHeaps) {
    Alias(name, STRATEGY_TEMP, "HeapRwEvent");
  }
  Alias("HeapTempAnimFast", STRATEGY_TEMP, "HeapTempFast");
  Alias("HeapPermAnimFast", STRATEGY_PERM, "HeapPermFast");
  for (const char* name : gs_aRwEventHeapsLate) {
    Alias(name, STRATEGY_TEMP, "HeapRwEvent");
  }
  MemAllocHeap(SYSID("HeapRwLoadingScreen"), STRATEGY_PERM, kRwLoadingScreenHeapSize);
  // Leads to HeapPerm, unlike the other frame heap, HeapRwFrameList, which ends in HeapRwGlobal.
  Alias("HeapRwFrame", STRATEGY_TEMP, "HeapPerm");
  MemPopHeap();
}
