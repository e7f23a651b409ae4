/*
 * Looks up a morph table by id in the global table and records the latest pointer per id in a hash
 * table. GetMorph returns the fresh result, and until Instantiate has created the cache it does
 * the same look-up without recording anything.
 */
#include "Shell/Code/ShMorphManager.h"

#include "Table/Table.h"

CMorphManager* CMorphManager::ms_pCachedMorphs = nullptr;

CMorphManager::CMorphManager() { InitHashTable(128, nullptr); }

void CMorphManager::Instantiate() {
  if (ms_pCachedMorphs == nullptr) {
    ms_pCachedMorphs = new CMorphManager;
  }
}

CTable* CMorphManager::GetMorph(u32 id) {
  if (id == 0 || CTable::s_pGlobalTable == nullptr) {
    return nullptr;
  }
  CTable* pCurrent = nullptr;
  CTable::s_pGlobalTable->TryToGetTable(id, pCurrent);
  if (ms_pCachedMorphs == nullptr) {
    return pCurrent;
  }
  // The cached pointer is only compared, never followed: the table it named may be gone.
  void* pCached = ms_pCachedMorphs->GetItem(id);
  if (pCached != pCurrent) {
    if (pCached != nullptr) {
      ms_pCachedMorphs->RemoveItem(id);
    }
    if (pCurrent != nullptr) {
      ms_pCachedMorphs->AddItem(id, pCurrent);
    }
  }
  return pCurrent;
}
