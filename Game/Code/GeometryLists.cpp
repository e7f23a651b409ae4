/*
 * Loads models listed in a global table and changes how meshes of a loaded model are drawn. The
 * two entry points meet only in the asset manager: the first stores each model under its item's
 * name, the second looks a model up by id and returns without effect if there is none, so loading
 * has to come first. Marking descends from a blueprint's option list to each option's mesh names
 * and then to those of its variants.
 */
#include "Game/Code/GeometryLists.h"

#include "Assets/AssetManager.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

// fileName serves only the assertion messages; nothing is opened by that name.
int gLoadGeometryViaTable(u32 tableId, const char* fileName, bool flag) {
  CTable* table = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(tableId, table)) {
    return 0;
  }
  SysAssert(table->IsStruct(), "Table %s MUST be a struct!\n", fileName);
  const u32 heap = SYSID("HeapRwGeometry");
  int loaded = 0;
  for (int i = 0; i < table->m_iNumItems; ++i) {
    const CTableItem* item = table->GetItemByIndex(i);
    SysAssert(item->GetType() == CTableString::ms_iTypeID, "%s - %s is not a string!\n", fileName,
              GetStringFromSysID(item->GetName()));
    const char* model = static_cast<const CTableString*>(item)->GetString();
    // A failed load is left out of the count and the loop goes on, so three items with one failure
    // return 2.
    if (CAssetManager::s_pGlobalAssetManager->LoadGeometry(model, item->GetName(), 0, flag, heap)) {
      ++loaded;
    }
  }
  return loaded;
}

namespace {
const u32 kOptionListKey = 0xC558B319;
const u32 kMeshNamesKey = 0x3E50F225;
const u32 kVariantsKey = 0x02E28305;
const u32 kVariantConditionKey = 0x422977BC;

// Each SysID of the array marks the model's mesh of that name, when it has one.
void MarkMeshes(CModel& model, const CTable* names) {
  if (names == nullptr) {
    return;
  }
  for (int i = 0; i < names->m_iNumItems; ++i) {
    const CTableItem* item = names->GetItemByIndex(i);
    if (item->GetType() != CTableSysID::ms_iTypeID) {
      continue;
    }
    if (CMesh* mesh = model.GetMeshByName(static_cast<const CTableSysID*>(item)->m_iValue)) {
      // The flags are set and not cleared here, so a mesh named by several options is simply
      // marked again, and marks from earlier calls remain.
      mesh->m_bDrawBackFaces = 1;
      mesh->m_bHasSpecularLighting = 1;
    }
  }
}

// Turns a missing sub-table into null, which the callers treat as an empty list.
const CTable* SubTable(const CTable& table, u32 key) {
  CTable* sub = nullptr;
  return table.TryToGetTable(key, sub) ? sub : nullptr;
}
}  // namespace

void gSetGeoms2Sided(u32 geometryId, CTable* blueprint) {
  CGeometryAsset* geometry = blueprint != nullptr ? CAssetManager::s_pGlobalAssetManager->GetGeometry(geometryId, false)
                                                  : nullptr;
  const CTable* options = blueprint != nullptr ? SubTable(*blueprint, kOptionListKey) : nullptr;
  if (geometry == nullptr || geometry->m_pAsset == nullptr || options == nullptr) {
    return;
  }
  CModel& model = *static_cast<CModel*>(geometry->m_pAsset);
  for (int i = 0; i < options->m_iNumItems; ++i) {
    const CTable* option = options->GetTableByIndex(i, false);
    if (option == nullptr) {
      continue;
    }
    MarkMeshes(model, SubTable(*option, kMeshNamesKey));
    const CTable* variants = SubTable(*option, kVariantsKey);
    for (int v = 0; variants != nullptr && v < variants->m_iNumItems; ++v) {
      const CTable* variant = variants->GetTableByIndex(v, false);
      // Only the presence of the condition is tested, not its value: a conditional variant is
      // marked whether or not its condition holds now.
      if (variant != nullptr && variant->GetItemByName(kVariantConditionKey) != nullptr) {
        MarkMeshes(model, SubTable(*variant, kMeshNamesKey));
      }
    }
  }
}
