#include "Game/Code/CustomizeManager.h"

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
const u32 kOptionType = SYSID("OptionType");
const u32 kEnabled = SYSID("Enabled");
const u32 kValues = SYSID("Values");
}  // namespace

CCustomizeManager* CCustomizeManager::ms_pTestInstance = nullptr;

CCustomizeManager* CCustomizeManager::Get() {
  static CCustomizeManager s_Manager;
  return ms_pTestInstance != nullptr ? ms_pTestInstance : &s_Manager;
}

int CCustomizeManager::GetNumOptions() const {
  SysAssert(m_bInitialized, "CCustomizeManager - Member called without being initialized\n");
  return m_pOptionDefTable != nullptr ? m_pOptionDefTable->m_iNumItems : 0;
}

int CCustomizeManager::GetOptionByIndex(int index, CCustomizeOption& out) const {
  CTableItem* item = m_pOptionDefTable != nullptr && index >= 0 ? m_pOptionDefTable->GetItemByIndex(index) : nullptr;
  if (item == nullptr || item->GetType() != CTable::ms_iTypeID) {
    return 0;
  }
  out.m_pOptionDef = static_cast<CTable*>(item);
  out.m_pBlueprint = m_pBlueprintTable;
  return 1;
}

u32 CCustomizeOption::GetType() const {
  u32 type = 0;
  m_pOptionDef->TryToGetSysID(kOptionType, type);
  return type;
}

u32 CCustomizeOption::GetName() const { return m_pOptionDef->m_iName; }

bool CCustomizeOption::IsEnabled() const {
  bool enabled = true;
  m_pOptionDef->TryToGetBoolean(kEnabled, enabled);
  return enabled;
}

int CCustomizeOption::GetBlueprintValue(unsigned long& value) {
  CTable* values = nullptr;
  if (GetType() != OPTION_VALUE || m_pBlueprint == nullptr) {
    return 0;
  }
  u32 stored = 0;
  if (!m_pBlueprint->TryToGetSysID(GetName(), stored) && m_pOptionDef->TryToGetTable(kValues, values) &&
      values->GetItemByIndex(0) != nullptr) {
    stored = values->GetItemByIndex(0)->m_iName;
    m_pBlueprint->AddSysID(GetName(), stored);
  }
  value = stored;
  return 1;
}

void CCustomizeManager::Init(CTable* blueprint, CTable* optionDefs, CTable* menuStructure) {
  m_pBlueprintTable = blueprint;
  m_pOptionDefTable = optionDefs;
  m_pMenuStructure = menuStructure;
  m_bInitialized = true;
}

void CCustomizeManager::Exit() {
  SysAssert(m_bInitialized, "CCustomizeManager - Member called without being initialized\n");
  m_pBlueprintTable = nullptr;
  m_pOptionDefTable = nullptr;
  m_pMenuStructure = nullptr;
  m_bInitialized = false;
}

void CCustomizeManager::RandomizeBlueprint(CTable* colourCombinations, CTable* baseBlueprint) {
  (void)colourCombinations;
  SysAssert(m_bInitialized, "CCustomizeManager - Member called without being initialized\n");
  m_pBlueprintTable->DeleteAllItems();
  if (baseBlueprint != nullptr) {
    m_pBlueprintTable->CopyTable(*baseBlueprint);
  }
}

void CCustomizeManager::SetModelVisualProperties(CGObject* object) { (void)object; }

bool CCustomizeManager::IsOptionValueValid(u32 option, u32 value) {
  (void)option;
  (void)value;
  return true;
}

bool CCustomizeManager::EvaluateOptionConditions(CTable* conditions) {
  (void)conditions;
  return true;
}
