#include "Game/Code/AnimLoader.h"

#include "Table/Table.h"
#include "Table/TableItems.h"

int CAnimLoader::LoadFromTable(u32, const char*, const char*, bool) { return 0; }

int CAnimLoader::UnloadFromTable(u32, const char*) { return 0; }

void CAnimLoader::FillAnimTableByType(CTable* destination, CTable* setTable, u32 typeId) {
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
