/*
 * Keeps each counter in the hash item's data pointer itself, so no separate storage is allocated
 * for the value. Instantiate must run before ms_pCache is used, as the pointer is null until then.
 */
#include "Game/Code/AnimTimeStampManager.h"

#include <cstdint>

CAnimTimeStampManager* CAnimTimeStampManager::ms_pCache = nullptr;

namespace {
const int kBuckets = 1024;
}

int CAnimTimeStampManager::Instantiate() {
  if (ms_pCache == nullptr) {
    ms_pCache = new CAnimTimeStampManager;
    ms_pCache->InitHashTable(kBuckets, nullptr);
  }
  return 1;
}

int CAnimTimeStampManager::GetAnimTimeStamp(u32 id) {
  if (id == 0) {
    return 0;
  }
  return static_cast<int>(reinterpret_cast<intptr_t>(GetItem(id)));
}

// A counter of 0 is no item: the table holds no null data.
void CAnimTimeStampManager::SetAnimTimeStamp(u32 id, int value) {
  void* data = reinterpret_cast<void*>(static_cast<intptr_t>(value));
  CCoreHashItem* item = GetItemRef(id);
  if (value == 0) {
    if (item != nullptr) {
      RemoveItem(id);
    }
  } else if (item != nullptr) {
    SetItemData(item, data);
  } else {
    AddItem(id, data);
  }
}

// Reaching 0 removes the item: a count of 3 with amount -3 leaves the id absent.
void CAnimTimeStampManager::IncAnimTimeStamp(u32 id, int amount) { SetAnimTimeStamp(id, GetAnimTimeStamp(id) + amount); }
