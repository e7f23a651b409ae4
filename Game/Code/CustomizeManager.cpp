/*
 * Binds the tables a customisation session works on and hands out options over them. Init stores
 * the blueprint, definitions and menu, and the accessors then fill a caller's option with pointers
 * into those same tables, so such an option must not be used after the tables are gone. Exit drops
 * the pointers without freeing anything.
 */
#include "Game/Code/CustomizeManager.h"

#include <algorithm>
#include <iterator>

#include "Game/Code/CustomizeKeys.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

using namespace Customize;

namespace {
// The game's option tables.
const u32 kLocalOptionTables[] = {SYSID("CustomPlayerOptions")};
}  // namespace

CCustomizeManager* CCustomizeManager::ms_pTestInstance = nullptr;

CCustomizeManager* CCustomizeManager::Get() {
  static CCustomizeManager s_Manager;
  return ms_pTestInstance != nullptr ? ms_pTestInstance : &s_Manager;
}

void CCustomizeManager::Init(CTable* blueprint, CTable* optionDefs, CTable* menuStructure) {
  m_pBlueprintTable = blueprint;
  m_pOptionDefTable = optionDefs;
  m_pMenuStructure = menuStructure;
  if (menuStructure != nullptr) {
    PushMenu(menuStructure, 0);
  }
  // Raised before validation, since GetNumOptions and other members stop on a manager that is not
  // bound.
  m_bInitialized = true;
  ValidateOptionValues();
}

void CCustomizeManager::Exit() {
  SysAssert(m_bInitialized, "CCustomizeManager - Member called without being initialized\n");
  m_pBlueprintTable = nullptr;
  m_pOptionDefTable = nullptr;
  m_pMenuStructure = nullptr;
  ClearMenuStack();
  m_bInitialized = false;
}

int CCustomizeManager::GetNumOptions() const {
  SysAssert(m_bInitialized, "CCustomizeManager - Member called without being initialized\n");
  return m_pOptionDefTable != nullptr ? m_pOptionDefTable->m_iNumItems : 0;
}

int CCustomizeManager::GetOption(u32 optionId, CCustomizeOption& out) const {
  CTable* definition = nullptr;
  if (m_pOptionDefTable == nullptr || !m_pOptionDefTable->TryToGetTable(optionId, definition)) {
    return 0;
  }
  out.m_pOptionDef = definition;
  out.m_pBlueprint = m_pBlueprintTable;
  return 1;
}

int CCustomizeManager::GetOptionByIndex(int index, CCustomizeOption& out) const {
  CTableItem* item = m_pOptionDefTable != nullptr && index >= 0 ? m_pOptionDefTable->GetItemByIndex(index) : nullptr;
  // An item that is not a table is refused here, as the cast below checks nothing.
  if (item == nullptr || item->GetType() != CTable::ms_iTypeID) {
    return 0;
  }
  out.m_pOptionDef = static_cast<CTable*>(item);
  out.m_pBlueprint = m_pBlueprintTable;
  return 1;
}

int CCustomizeManager::CountAvailableValues(u32 optionId) {
  CCustomizeOption option;
  if (GetOption(optionId, option) == 0 || option.GetType() != OPTION_VALUE || !option.IsEnabled()) {
    return 0;
  }
  int count = 0;
  // An id of 0 ends the walk, which is what GetValueByIndex gives past the last entry; a list of 3
  // values therefore takes four calls.
  for (int index = 0; const u32 value = option.GetValueByIndex(index); ++index) {
    count += IsOptionValueValid(optionId, value) ? 1 : 0;
  }
  return count;
}

CTable* CCustomizeManager::GetOptionDefsOf(const CTable* blueprint) {
  u32 named = kLocalOptionTables[0];
  if (blueprint != nullptr) {
    blueprint->TryToGetSysID(kCustomizeOptions, named);
  }
  const bool local = std::find(std::begin(kLocalOptionTables), std::end(kLocalOptionTables), named) !=
                     std::end(kLocalOptionTables);
  // A missing key leaves the default in named, and a name outside the list falls back to it here,
  // so the global lookup only sees ids from kLocalOptionTables.
  const u32 chosen = local ? named : kLocalOptionTables[0];
  CTable* options = nullptr;
  return CTable::s_pGlobalTable->TryToGetTable(chosen, options) ? options : nullptr;
}
