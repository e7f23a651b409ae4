#include "Game/Code/CharacterBlueprints.h"

#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
const u32 kCustomizeOptions = 0x68250197;
const u32 kOptionValues = 0xC558B319;  // "Values"
const u32 kValueMeshes = 0x3E50F225;
const u32 kVoiceOption = 0x1804A7C4;  // "Voice"
const u32 kDefaultVoice = 0xD14F27DF;  // "VM1"
const u32 kVoicePrefix = 0x6C4E7971;

CTable* GlobalList(u32 name) {
  CTable* list = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(name, list)) {
    list = CTable::s_pGlobalTable->AddTable(name);
  }
  return list;
}

// The table of the value an option has in a blueprint, or null.
CTable* ValueTable(const CTable* options, u32 option, u32 value) {
  CTable* entry = nullptr;
  CTable* values = nullptr;
  CTable* chosen = nullptr;
  return options->TryToGetTable(option, entry) && entry->TryToGetTable(kOptionValues, values) &&
                 values->TryToGetTable(value, chosen)
             ? chosen
             : nullptr;
}
}  // namespace

void gCreateMeshListFromBlueprint(CTable* blueprint) {
  CTable* list = GlobalList(kBlueprintMeshList);
  CTable* options = nullptr;
  if (blueprint == nullptr || !CTable::s_pGlobalTable->TryToGetTable(kCustomizeOptions, options)) {
    return;
  }
  for (CTableItem* item = blueprint->GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
    if (item->GetType() != CTableSysID::ms_iTypeID) {
      continue;
    }
    const CTable* value = ValueTable(options, item->GetName(), static_cast<CTableSysID*>(item)->m_iValue);
    CTable* meshes = nullptr;
    if (value == nullptr || !value->TryToGetTable(kValueMeshes, meshes)) {
      continue;
    }
    for (CTableItem* mesh = meshes->GetItemByIndex(0); mesh != nullptr; mesh = mesh->GetNextItem()) {
      if (mesh->GetType() == CTableSysID::ms_iTypeID) {
        const u32 id = static_cast<CTableSysID*>(mesh)->m_iValue;
        if (!list->ContainsInteger(id)) {
          list->AddInteger(id, 0);
        }
      }
    }
  }
}

void gCreateTextureSwapListFromBlueprint(CTable*) { GlobalList(kBlueprintTextureSwapList); }

const char* gGetVoicePrefix(CTable* options, CTable* blueprint) {
  const char* prefix = "VM1";
  if (options == nullptr || blueprint == nullptr) {
    return prefix;
  }
  u32 voice = kDefaultVoice;
  blueprint->TryToGetSysID(kVoiceOption, voice);
  const CTable* entry = ValueTable(options, kVoiceOption, voice);
  if (entry != nullptr) {
    entry->TryToGetString(kVoicePrefix, prefix);
  }
  return prefix;
}
