#include "Game/Code/CustomizeManager.h"

#include "System/Core/SysAssert.h"
#include "Table/Table.h"

CCustomizeManager* CCustomizeManager::Get() {
  static CCustomizeManager s_Manager;
  return &s_Manager;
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
