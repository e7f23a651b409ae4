#include "Game/Code/GeometryLists.h"

#include "Assets/AssetManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

int gLoadGeometryViaTable(u32 tableId, const char* fileName, bool flag) {
  CTable* table = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(tableId, table)) {
    return 0;
  }
  SysAssert(table->IsStruct(), "Table %s MUST be a struct!\n", fileName);
  const u32 heap = CStringToID("HeapRwGeometry");
  int loaded = 0;
  for (int i = 0; i < table->m_iNumItems; ++i) {
    const CTableItem* item = table->GetItemByIndex(i);
    SysAssert(item->GetType() == CTableString::ms_iTypeID, "%s - %s is not a string!\n", fileName,
              GetStringFromSysID(item->GetName()));
    const char* model = static_cast<const CTableString*>(item)->GetString();
    if (CAssetManager::s_pGlobalAssetManager->LoadGeometry(model, item->GetName(), 0, flag, heap)) {
      ++loaded;
    }
  }
  return loaded;
}

void gSetGeoms2Sided(u32, CTable*) {}
