// The ten player slots' heaps: one block from the fast bank's temporary end per slot, the
// slot's geometry heap over it and its texture and skin names as aliases, so all of one
// player's model data share the block.
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kFastTempHeap = SYSID("HeapTempFast");
const u32 kPlayerHeapSize = 0xE1000;
const u32 kCareerHomeGameEvent = 0x6EED9C44;

// The career's home game seats its two hosts' characters elsewhere: slots 0 and 2 have no heap.
bool SlotGetsHeap(int slot) {
  const bool homeGame = gGetCurrentSaveDataType() == SAVED_DATA_VORN_EVENT && gIsDemoMode() == 0 &&
                        gInCareerGameArea() && CCareerManager::Get()->m_iCurrentEvent == kCareerHomeGameEvent;
  return !(homeGame && (slot == 0 || slot == 2));
}
}  // namespace

void CGameFlow::CreatePlayerHeaps() {
  MemPushHeap(kFastTempHeap);
  for (int slot = 0; slot < 10; ++slot) {
    if (!SlotGetsHeap(slot)) {
      continue;
    }
    m_pPlayerHeapMem[slot] = MemMalloc(kPlayerHeapSize);
    MemCreateHeap(ms_iPlayerHeapGeometryNames[slot], STRATEGY_PERM, m_pPlayerHeapMem[slot], kPlayerHeapSize);
    MemAliasHeap(ms_iPlayerHeapTextureNames[slot], STRATEGY_PERM, ms_iPlayerHeapGeometryNames[slot]);
    MemAliasHeap(ms_iPlayerHeapSkinNames[slot], STRATEGY_PERM, ms_iPlayerHeapGeometryNames[slot]);
  }
  MemPopHeap();
}

// Frees the slots that got a heap when they were made, whatever the career says now.
void CGameFlow::DestroyPlayerHeaps() {
  for (int slot = 0; slot < 10; ++slot) {
    if (m_pPlayerHeapMem[slot] == nullptr) {
      continue;
    }
    MemFreeHeap(ms_iPlayerHeapSkinNames[slot]);
    MemFreeHeap(ms_iPlayerHeapTextureNames[slot]);
    MemFreeHeap(ms_iPlayerHeapGeometryNames[slot]);
    MemFree(m_pPlayerHeapMem[slot]);
    m_pPlayerHeapMem[slot] = nullptr;
  }
}
