/*
 * Walks animation lists held in data tables and loads or releases each named animation through the
 * global asset manager. Loading compares the free heap before and after a file to keep a running
 * average size, from which the optional low-memory stop judges whether another one fits. Unloading
 * applies the same skip test to the list and releases by the same name ids. FillAnimTableByType
 * only merges tables and loads nothing.
 */
#include "Game/Code/AnimLoader.h"

#include <cstdio>

#include "Assets/AssetManager.h"
#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

// Zero until a first load, so the low-memory stop then rests on kLowMemoryGuard alone.
u32 CAnimLoader::ms_uAvgOneAnimUsage = 0;

namespace {
// The item's text; a non-string item stops the program.
const char* ItemText(const CTableItem* item) {
  SysAssert(item->GetType() == CTableString::ms_iTypeID, "CAnimLoader - item 0x%08X of an animation list is not a string!\n",
            item->GetName());
  return static_cast<const CTableString*>(item)->GetString();
}
}  // namespace

int CAnimLoader::LoadFromTable(const CTable* table, const char* pathPrefix, const char*, bool stopWhenLow) {
  SysAssert(table != nullptr, "CAnimLoader::LoadFromTable - no animation list!\n");
  SysAssert(table->IsStruct(), "CAnimLoader::LoadFromTable - an animation list must be a struct!\n");
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  const u32 heap = assets->GetAnimationAllocDesc().heapAnimation;
  u32 freeBefore = MemGetHeapFreeMemory(heap);
  u32 used = 0;
  int count = 0;
  for (const CTableItem* item = table->m_pItemListHead; item != nullptr; item = item->GetNextItem()) {
    // Runs before the name test, so even an item without a name must be a string.
    const char* text = ItemText(item);
    if (item->GetName() == 0 || text == nullptr || text[0] == '\0') {
      continue;
    }
    // With an average of 50000, loading ends once 254800 or less is free, and the rest of the list
    // stays unloaded.
    if (stopWhenLow && MemGetHeapFreeMemory(heap) <= ms_uAvgOneAnimUsage + kLowMemoryGuard) {
      break;
    }
    char fileName[CAssetManager::kAssetFileNameSize];
    std::snprintf(fileName, sizeof fileName, "%s%s.vqd", pathPrefix != nullptr ? pathPrefix : "", text);
    if (!assets->LoadAnimation(fileName, item->GetName(), true, true)) {
      continue;  // a file that does not read is not counted
    }
    ++count;
    const u32 freeAfter = MemGetHeapFreeMemory(heap);
    // Counting a rise in free memory as 0 keeps the unsigned difference from wrapping to a huge
    // value.
    used += freeBefore > freeAfter ? freeBefore - freeAfter : 0;
    freeBefore = freeAfter;
    ms_uAvgOneAnimUsage = used / static_cast<u32>(count);
  }
  return count;
}

int CAnimLoader::LoadFromTable(u32 tableId, const char* pathPrefix, const char* setName, bool stopWhenLow) {
  CTable* table = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(tableId, table)) {
    return 0;
  }
  return LoadFromTable(table, pathPrefix, setName, stopWhenLow);
}

int CAnimLoader::UnloadFromTable(u32 tableId, const char*) {
  CTable* table = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(tableId, table)) {
    return 0;
  }
  SysAssert(table->IsStruct(), "CAnimLoader::UnloadFromTable - an animation list must be a struct!\n");
  int count = 0;
  for (const CTableItem* item = table->m_pItemListHead; item != nullptr; item = item->GetNextItem()) {
    const char* text = ItemText(item);
    if (item->GetName() != 0 && text != nullptr && text[0] != '\0') {
      CAssetManager::s_pGlobalAssetManager->ReleaseAnimation(item->GetName());
      ++count;
    }
  }
  return count;
}

// Looks three levels down: set entry, group, then the list under typeId. Two entries of three
// groups each give up to six merges, in index order; null entries and groups without that type are
// passed over.
void CAnimLoader::FillAnimTableByType(CTable* destination, const CTable* setTable, u32 typeId) {
  if (destination == nullptr || setTable == nullptr) {
    return;
  }
  for (int i = 0; i < setTable->m_iNumItems; ++i) {
    CTable* entry = setTable->GetTableByIndex(i, false);
    for (int j = 0; entry != nullptr && j < entry->m_iNumItems; ++j) {
      CTable* group = entry->GetTableByIndex(j, false);
      CTable* typed = nullptr;
      if (group != nullptr && group->TryToGetTable(typeId, typed)) {
        destination->MergeTable(*typed);
      }
    }
  }
}
