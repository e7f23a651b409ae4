#include "Game/Code/Unlockables.h"

#include <strings.h>

#include <cstdio>

#include "Game/Code/DataDirty.h"
#include "Math/Random.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

const u32 kDirtyItemWon = 0x01;
const u32 kUnlockableInfo = SYSID("UnlockableInfo");
const u32 kSavedUnlockables = SYSID("SavedUnlockables");
const u32 kTypeName = SYSID("TypeName");
const u32 kAvailableByDefault = SYSID("AvailableByDefault");
const u32 kUnlockedScratchList = 0xED3C9531;

CTable* Global() { return CTable::s_pGlobalTable; }

}  // namespace

u32 CUnlockable::GetName() const { return m_pUnlockableTable != nullptr ? m_pUnlockableTable->GetName() : 0; }

u32 CUnlockable::GetSeriesName() const {
  u32 series = 0;
  if (m_pUnlockableTable != nullptr) {
    m_pUnlockableTable->TryToGetSysID(SYSID("SeriesName"), series);
  }
  return series;
}

u32 CUnlockable::GetTypeName() const {
  u32 type = 0;
  if (m_pUnlockableTable != nullptr) {
    m_pUnlockableTable->TryToGetSysID(kTypeName, type);
  }
  return type;
}

const char* CUnlockable::GetDisplayName() const {
  static const u32 kDisplayName = SYSID("DisplayName");
  const char* name = nullptr;
  if (m_pUnlockableTable == nullptr) {
    return "";
  }
  if (!m_pUnlockableTable->TryToGetString(kDisplayName, name)) {
    name = GetStringFromSysID(m_pUnlockableTable->GetName());
  }
  return name != nullptr ? name : "";
}

CUnlockablesManager::CUnlockablesManager()
    : m_NumLockableTypes(0),
      m_bInitialized(false),
      m_UnlockLevel(0),
      m_aDispatchQueue(),
      m_NumInDispatchQueue(0),
      m_Calls(),
      m_NumCalls(0) {
  for (int i = 0; i < MAX_UNLOCKABLE_TYPES; ++i) {
    m_apItems[i] = nullptr;
    m_apOwned[i] = nullptr;
    m_aTypeNames[i] = 0;
    m_apSeries[i] = nullptr;
    m_apTypeDisplayNames[i] = nullptr;
  }
}

CUnlockablesManager& CUnlockablesManager::Get() {
  static CUnlockablesManager s_Manager;
  return s_Manager;
}

void CUnlockablesManager::Init(bool force) {
  if (m_bInitialized && !force) {
    return;
  }
  CTable* info = Global()->GetTable(kUnlockableInfo, true);
  CTable* saved = Global()->GetTable(kSavedUnlockables, false);
  if (saved == nullptr) {
    saved = Global()->AddTable(kSavedUnlockables);
  }
  m_NumLockableTypes = info->m_iNumItems < MAX_UNLOCKABLE_TYPES ? info->m_iNumItems : MAX_UNLOCKABLE_TYPES;
  if (m_NumLockableTypes != MAX_UNLOCKABLE_TYPES) {
    SysMessage("CUnlockablesManager::Init - %d unlockable types of %d\n", m_NumLockableTypes, MAX_UNLOCKABLE_TYPES);
  }
  for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
    m_apItems[type] = nullptr;
    m_apOwned[type] = nullptr;
    m_aTypeNames[type] = 0;
    m_apSeries[type] = nullptr;
    m_apTypeDisplayNames[type] = nullptr;
    const CTable* row = type < m_NumLockableTypes ? info->GetTableByIndex(type, false) : nullptr;
    u32 itemsID = 0;
    u32 ownedID = 0;
    if (row == nullptr || !row->TryToGetSysIDByIndex(0, itemsID) || !row->TryToGetSysIDByIndex(2, ownedID)) {
      continue;
    }
    CTable* items = Global()->GetTable(itemsID, true);
    const CTable* first = items->GetTableByIndex(0, false);
    SysAssert(first != nullptr, "CUnlockablesManager::Init - type %d has no items!\n", type);
    m_aTypeNames[type] = first->GetSysID(kTypeName, true);
    m_apItems[type] = items;
    u32 seriesID = 0;
    if (row->TryToGetSysIDByIndex(1, seriesID) && seriesID != 0) {
      m_apSeries[type] = Global()->GetTable(seriesID, false);
    }
    const char* typeName = nullptr;
    m_apTypeDisplayNames[type] = row->TryToGetStringByIndex(3, typeName) ? typeName : nullptr;
    if (ownedID != 0) {
      CTable* owned = saved->GetTable(ownedID, false);
      m_apOwned[type] = owned != nullptr ? owned : saved->AddTable(ownedID);
    }
  }
  MakeUnlockablesAvailableByDefault();
  m_bInitialized = true;
}

int CUnlockablesManager::ValidateUnlockableType(u32 id, int type) const {
  if (IsValidType(type)) {
    return type;
  }
  for (int i = 0; i < m_NumLockableTypes; ++i) {
    if (m_apItems[i] != nullptr && m_apItems[i]->ContainsTable(id)) {
      return i;
    }
  }
  return UNLOCKABLE_TYPE_UNKNOWN;
}

bool CUnlockablesManager::GetUnlockable(u32 id, CUnlockable& item, int type) const {
  type = ValidateUnlockableType(id, type);
  CTable* table = type >= 0 ? m_apItems[type]->GetTable(id, false) : nullptr;
  if (table == nullptr) {
    return false;
  }
  item.Init(table);
  return true;
}

bool CUnlockablesManager::GetUnlockableByIndex(int index, CUnlockable& item, int type) const {
  CTable* table = IsValidType(type) ? m_apItems[type]->GetTableByIndex(index, false) : nullptr;
  if (table == nullptr) {
    return false;
  }
  item.Init(table);
  return true;
}

int CUnlockablesManager::GetNumUnlockables(int type) const {
  return IsValidType(type) ? m_apItems[type]->m_iNumItems : 0;
}

int CUnlockablesManager::DoesUserHaveUnlockable(u32 id, int type) const {
  type = ValidateUnlockableType(id, type);
  int count = 0;
  if (type >= 0 && m_apOwned[type] != nullptr) {
    m_apOwned[type]->TryToGetInteger(id, count);
  }
  return count;
}

bool CUnlockablesManager::GiveUnlockableToUser(u32 id, int type) {
  type = ValidateUnlockableType(id, type);
  if (type < 0 || !m_apItems[type]->ContainsTable(id)) {
    return false;
  }
  if (m_apOwned[type] != nullptr) {
    m_apOwned[type]->AddInteger(id, DoesUserHaveUnlockable(id, type) + 1);
    gSetDataDirty(kDirtyItemWon);
  }
  return true;
}

int CUnlockablesManager::GiveAllUnlockablesOfSpecifiedType(int type, unsigned max) {
  const int count = GetNumUnlockables(type);
  for (int i = 0; i < count; ++i) {
    const u32 id = m_apItems[type]->GetItemByIndex(i)->GetName();
    if (static_cast<unsigned>(DoesUserHaveUnlockable(id, type)) < max) {
      GiveUnlockableToUser(id, type);
    }
  }
  return 1;
}

void CUnlockablesManager::MakeUnlockablesAvailableByDefault() {
  for (int type = 0; type < m_NumLockableTypes; ++type) {
    const int count = GetNumUnlockables(type);
    for (int i = 0; i < count; ++i) {
      const CTable* item = m_apItems[type]->GetTableByIndex(i, false);
      bool byDefault = false;
      if (item != nullptr && item->TryToGetBoolean(kAvailableByDefault, byDefault) && byDefault &&
          DoesUserHaveUnlockable(item->GetName(), type) == 0) {
        GiveUnlockableToUser(item->GetName(), type);
      }
    }
  }
}

u32 CUnlockablesManager::BuildUnlockedTable(int type, bool fallback) {
  CTable* scratch = Global()->GetTable(kUnlockedScratchList, false);
  if (scratch == nullptr) {
    scratch = Global()->AddTable(kUnlockedScratchList);
  }
  const int count = GetNumUnlockables(type);
  if (count == 0) {
    return 0;
  }
  scratch->DeleteAllItems();
  u32 last = 0;
  for (int i = 0; i < count; ++i) {
    last = m_apItems[type]->GetItemByIndex(i)->GetName();
    if (DoesUserHaveUnlockable(last, type) != 0) {
      scratch->AddSysIDToTail(last);
    }
  }
  if (scratch->m_iNumItems > 0) {
    return scratch->GetSysIDByIndex(EngAsyncRandom.GetRandom(scratch->m_iNumItems), true);
  }
  return fallback ? last : 0;
}

bool CUnlockablesManager::AwardUnlockable(u32 id, int type, u32 count) {
  Record(CALL_AWARD, id, type);
  if (DoesUserHaveUnlockable(id, type) != 0) {
    return false;
  }
  bool given = false;
  for (u32 i = 0; i < count; ++i) {
    given = GiveUnlockableToUser(id, type) || given;
  }
  if (given && m_NumInDispatchQueue < kMaxDispatchQueue) {
    m_aDispatchQueue[m_NumInDispatchQueue++] = id;
  }
  return given;
}

int CUnlockablesManager::CheckForUnlockablesBasedOnConditions(int value, u32 condition, int) {
  Record(CALL_CONDITIONS, condition, value);
  return 0;
}

void CUnlockablesManager::ComputeUnlockLevel() { Record(CALL_UNLOCK_LEVEL, 0, m_UnlockLevel); }

void CUnlockablesManager::MakeBlueprintItemsAvailable(u32 blueprint) { Record(CALL_BLUEPRINT, blueprint, 0); }

int CUnlockablesManager::DispatchNextUnlockable() {
  if (m_NumInDispatchQueue == 0) {
    return 0;
  }
  for (int i = 1; i < m_NumInDispatchQueue; ++i) {
    m_aDispatchQueue[i - 1] = m_aDispatchQueue[i];
  }
  return --m_NumInDispatchQueue;
}

int CUnlockablesManager::GetCompositeStringForUnlockable(u32 id, char* buffer, int size, int type) const {
  static const u32 kDisplayName = CStringToID("DisplayName");
  CUnlockable item;
  if (buffer == nullptr || size <= 0 || !GetUnlockable(id, item, type)) {
    return 0;
  }
  type = ValidateUnlockableType(id, type);
  const char* name = nullptr;
  if (!item.m_pUnlockableTable->TryToGetString(kDisplayName, name) || m_apTypeDisplayNames[type] == nullptr) {
    return 0;
  }
  std::snprintf(buffer, static_cast<size_t>(size), "%s %s", name, m_apTypeDisplayNames[type]);
  return 1;
}

const char* CUnlockablesManager::GetSeriesDisplayName(u32 series, int type) const {
  static const u32 kDisplayName = CStringToID("DisplayName");
  for (int i = 0; i < m_NumLockableTypes; ++i) {
    const CTable* entry = (type < 0 || i == type) && m_apSeries[i] != nullptr ? m_apSeries[i]->GetTable(series, false)
                                                                              : nullptr;
    if (entry != nullptr) {
      return entry->GetString(kDisplayName, false);
    }
  }
  return nullptr;
}

bool CUnlockablesManager::SetCurrentWagerUnlockable(u32 id, int type) {
  if (type != eUNLOCKABLE_COLLECTOR_CHIPS) {
    return false;
  }
  m_CurrentWagerChip = id;
  return true;
}

bool CUnlockablesManager::SetCurrentWagerUnlockableSeries(u32 id, int type) {
  if (type != eUNLOCKABLE_COLLECTOR_CHIPS) {
    return false;
  }
  m_CurrentWagerSeries = id;
  return true;
}

void CUnlockablesManager::RemoveAllUnlockablesOfSpecifiedType(int type) {
  if (type >= 0 && type < MAX_UNLOCKABLE_TYPES && m_apOwned[type] != nullptr) {
    m_apOwned[type]->DeleteAllItems();
    gSetDataDirty(kDirtyItemWon);
    MakeUnlockablesAvailableByDefault();
  }
}

void CUnlockablesManager::RemoveAllUnlockables() {
  for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
    RemoveAllUnlockablesOfSpecifiedType(type);
  }
}

int CUnlockablesManager::GiveUnlockablesToUserBasedOnUnlockCode(const char* code) {
  static const u32 kUnlockCode = SYSID("UnlockCode");
  int given = 0;
  for (int type = 0; code != nullptr && *code != '\0' && type < m_NumLockableTypes; ++type) {
    for (int i = 0; i < GetNumUnlockables(type); ++i) {
      const CTable* item = m_apItems[type]->GetTableByIndex(i, false);
      const char* itemCode = nullptr;
      if (item != nullptr && item->TryToGetString(kUnlockCode, itemCode) && strcasecmp(itemCode, code) == 0 &&
          GiveUnlockableToUser(item->GetName(), type)) {
        ++given;
      }
    }
  }
  return given;
}

void CUnlockablesManager::ClearRecordedCalls() {
  m_NumCalls = 0;
  m_NumInDispatchQueue = 0;
}

void CUnlockablesManager::Record(eCallKind kind, u32 id, int value) {
  if (m_NumCalls < kMaxRecordedCalls) {
    m_Calls[m_NumCalls++] = {kind, id, value};
  }
}
