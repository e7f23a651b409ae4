/*
 * Tracks which items can be unlocked and how many of each the user owns, with both kept as tables
 * under the global table. Init reads the UnlockableInfo rows into arrays indexed by type, and the
 * other methods work through those arrays, so it has to run before them. Owned counts sit under
 * SavedUnlockables by item id. The giving methods go through GiveUnlockableToUser, and awards also
 * enter a dispatch queue. Shutdown deletes the item and series tables but leaves the saved counts
 * in place.
 */
#include "Game/Code/Unlockables.h"

#include <initializer_list>
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/GameOptions.h"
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
const u32 kSavedUnlockLevels = 0x829BB2DE;
const u32 kBlueprintKey = 0x86D0948F;
const u32 kDisplayName = SYSID("displayName");
const u32 kSeriesName = SYSID("SeriesName");

// The eight clothing keys of a blueprint's gender, with their types.
struct SClothing {
  const char* male;
  const char* female;
  int type;
};
const SClothing kClothing[] = {
    {"Male_Bling", "Female_Bling", eUNLOCKABLE_BLING},
    {"Male_Glasses", "Female_Glasses", eUNLOCKABLE_GLASSES},
    {"Male_Hat", "Female_Hat", eUNLOCKABLE_HATS},
    {"Male_Headphones", "Female_Headphones", eUNLOCKABLE_HEADPHONES},
    {"Male_Pants", "Female_Pants", eUNLOCKABLE_PANTS},
    {"Male_Shirt", "Female_Shirt", eUNLOCKABLE_SHIRTS},
    {"Male_Shoes", "Female_Shoes", eUNLOCKABLE_SHOES},
    {"Male_Socks", "Female_Socks", eUNLOCKABLE_SOCKS},
};

// Lets a first run without saved data work: the missing table is created empty instead of being
// treated as an error.
CTable* SubTableOrAdd(CTable* parent, u32 name) {
  CTable* table = parent->GetTable(name, false);
  return table != nullptr ? table : parent->AddTable(name);
}

// List entries can be of other kinds, so the type id is checked before the cast. Null and
// non-table entries both give null.
const CTable* AsTable(const CTableItem* item) {
  return item != nullptr && item->GetType() == CTable::ms_iTypeID ? static_cast<const CTable*>(item) : nullptr;
}

CTable* Global() { return CTable::s_pGlobalTable; }

}  // namespace

// InfoTable is a path of ids walked down from the global table. With entries A and B, the result
// is the table B inside the table A, and m_InfoTableID is B. If a step is missing, the walk stops
// and both the id and the pointer are cleared, so a half-followed path is not kept.
void CUnlockable::Init(CTable* table) {
  static const u32 kInfoTable = SYSID("InfoTable");
  m_pUnlockableTable = table;
  m_InfoTableID = 0;
  m_pAdditionalInfoTable = nullptr;
  const CTable* path = table != nullptr ? table->GetTable(kInfoTable, false) : nullptr;
  CTable* at = path != nullptr ? Global() : nullptr;
  for (int i = 0; at != nullptr && i < path->m_iNumItems; ++i) {
    u32 id = 0;
    at = path->TryToGetSysIDByIndex(i, id) ? at->GetTable(id, false) : nullptr;
    m_InfoTableID = at != nullptr ? id : 0;
  }
  m_pAdditionalInfoTable = at;
}

u32 CUnlockable::GetName() const { return m_pUnlockableTable != nullptr ? m_pUnlockableTable->GetName() : 0; }

// Returns 0 when there is no table or no such key, so for the getters below 0 means "none".
u32 CUnlockable::IDUnder(u32 key) const {
  u32 id = 0;
  if (m_pUnlockableTable != nullptr) {
    m_pUnlockableTable->TryToGetSysID(key, id);
  }
  return id;
}

u32 CUnlockable::GetTypeName() const { return IDUnder(kTypeName); }
u32 CUnlockable::GetSeriesName() const { return IDUnder(kSeriesName); }
u32 CUnlockable::GetModelName() const { return IDUnder(SYSID("modelName")); }
u32 CUnlockable::GetThumbnailName() const { return IDUnder(SYSID("Thumbnail")); }

const char* CUnlockable::GetDisplayName() const {
  const char* name = nullptr;
  if (m_pUnlockableTable == nullptr) {
    return "";
  }
  // The additional info table is asked first, then the item's own table, and last the text of its
  // id. The result is not null, so it can be printed directly.
  if ((m_pAdditionalInfoTable == nullptr || !m_pAdditionalInfoTable->TryToGetString(kDisplayName, name)) &&
      !m_pUnlockableTable->TryToGetString(kDisplayName, name)) {
    name = GetStringFromSysID(m_pUnlockableTable->GetName());
  }
  return name != nullptr ? name : "";
}

// Unlike an item's display name this can be null, when there is no series table or no such string.
const char* CUnlockableSeries::GetDisplayName() const {
  return m_pSeriesTable != nullptr ? m_pSeriesTable->GetString(kDisplayName, false) : nullptr;
}

const char* CUnlockableSeries::GetDescriptiveName() const {
  return m_pSeriesTable != nullptr ? m_pSeriesTable->GetString(SYSID("DescriptiveName"), false) : nullptr;
}

// Looks through all loaded types, not just the series' own type, and adds 1 for an item whose
// SeriesName equals this table's name.
int CUnlockableSeries::GetNumUnlockablesInSeries() const {
  const CUnlockablesManager& manager = CUnlockablesManager::Get();
  int count = 0;
  for (int type = 0; m_pSeriesTable != nullptr && type < manager.m_NumLockableTypes; ++type) {
    for (int i = 0; i < manager.GetNumUnlockables(type); ++i) {
      const CTable* item = manager.m_apItems[type]->GetTableByIndex(i, false);
      u32 series = 0;
      count += item != nullptr && item->TryToGetSysID(kSeriesName, series) && series == m_pSeriesTable->GetName();
    }
  }
  return count;
}

u32 CUnlockableSeries::GetUnlockableNameBySeriesIndex(int index) const {
  const CUnlockablesManager& manager = CUnlockablesManager::Get();
  u32 typeName = 0;
  if (m_pSeriesTable == nullptr || !m_pSeriesTable->TryToGetSysID(kTypeName, typeName)) {
    return 0;
  }
  for (int type = 0; type < manager.m_NumLockableTypes; ++type) {
    for (int i = 0; manager.m_aTypeNames[type] == typeName && i < manager.GetNumUnlockables(type); ++i) {
      const CTable* item = manager.m_apItems[type]->GetTableByIndex(i, false);
      u32 series = 0;
      // The countdown comes last in the condition, so index drops only on items of this series.
      // With index 2 the first two matches take it to 0 and the third is returned. An index past
      // the end gives 0.
      if (item != nullptr && item->TryToGetSysID(kSeriesName, series) && series == m_pSeriesTable->GetName() &&
          index-- == 0) {
        return item->GetName();
      }
    }
  }
  return 0;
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
    m_aTypeIDs[i] = 0;
    m_apSeries[i] = nullptr;
    m_apTypeDisplayNames[i] = nullptr;
  }
}

// Built on the first call and empty until Init runs.
CUnlockablesManager& CUnlockablesManager::Get() {
  static CUnlockablesManager s_Manager;
  return s_Manager;
}

// A second call does nothing unless forced; a forced one reads all the tables again.
void CUnlockablesManager::Init(bool force) {
  if (m_bInitialized && !force) {
    return;
  }
  CTable* info = Global()->GetTable(kUnlockableInfo, true);
  // Info rows past the size of the arrays are ignored, since a type number indexes them all.
  m_NumLockableTypes = info->m_iNumItems < MAX_UNLOCKABLE_TYPES ? info->m_iNumItems : MAX_UNLOCKABLE_TYPES;
  if (m_NumLockableTypes != MAX_UNLOCKABLE_TYPES) {
    SysMessage("CUnlockablesManager::Init - %d unlockable types of %d\n", m_NumLockableTypes, MAX_UNLOCKABLE_TYPES);
  }
  // Runs over all slots, not just the types found, so that a forced call leaves no pointers from
  // the earlier one.
  for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
    m_apItems[type] = nullptr;
    m_apOwned[type] = nullptr;
    m_aTypeNames[type] = 0;
    m_aTypeIDs[type] = 0;
    m_apSeries[type] = nullptr;
    m_apTypeDisplayNames[type] = nullptr;
    const CTable* row = type < m_NumLockableTypes ? info->GetTableByIndex(type, false) : nullptr;
    u32 itemsID = 0;
    u32 ownedID = 0;
    // Column 0 names the items table, 1 the series, 2 the owned counts and 3 the type's display
    // name. Columns 0 and 2 are required; without them the slot stays empty and the other types
    // still load.
    if (row == nullptr || !row->TryToGetSysIDByIndex(0, itemsID) || !row->TryToGetSysIDByIndex(2, ownedID)) {
      continue;
    }
    CTable* items = Global()->GetTable(itemsID, true);
    const CTable* first = items->GetTableByIndex(0, false);
    // The type takes its name from its first item, so an items table must start with one.
    SysAssert(first != nullptr, "CUnlockablesManager::Init - type %d has no items!\n", type);
    m_aTypeNames[type] = first->GetSysID(kTypeName, true);
    m_aTypeIDs[type] = itemsID;
    m_apItems[type] = items;
    u32 seriesID = 0;
    // Series are optional: an absent or zero id leaves the pointer null, which the series lookups
    // test for.
    if (row->TryToGetSysIDByIndex(1, seriesID) && seriesID != 0) {
      m_apSeries[type] = Global()->GetTable(seriesID, false);
    }
    u32 typeName = 0;
    if (row->TryToGetSysIDByIndex(3, typeName) && typeName != 0) {
      m_apTypeDisplayNames[type] = Global()->GetString(typeName, true);
    }
    SetSavedUnlockedTablePtr(type);
  }
  // Must follow the loop, because a default item's blueprint can give clothing of other types,
  // whose tables have to be loaded by then.
  MakeUnlockablesAvailableByDefault();
  CTable* events = Global()->GetTable(SYSID("CareerEvents"), false);
  CTable* featured = events != nullptr ? SubTableOrAdd(Global(), SYSID("ListOfFeaturedPros")) : nullptr;
  if (featured != nullptr) {
    // Emptied before it is refilled, so a forced Init does not list the pros twice.
    featured->DeleteAllItems();
  }
  for (const CTableItem* event = events != nullptr ? events->m_pItemListHead : nullptr; event != nullptr;
       event = event->GetNextItem()) {
    u32 pro = 0;
    // Events that are not tables or name no pro are skipped. A pro featured in two events is added
    // twice.
    if (AsTable(event) != nullptr && AsTable(event)->TryToGetSysID(SYSID("FeaturedPro"), pro) && pro != 0) {
      featured->AddSysIDToTail(pro);
    }
  }
  m_bInitialized = true;
}

// Finds the type's owned table again under SavedUnlockables, creating both levels when absent. An
// id of 0 leaves the pointer null, and ownership of that type is then not counted.
void CUnlockablesManager::SetSavedUnlockedTablePtr(int type) {
  const CTable* row = Global()->GetTable(kUnlockableInfo, true)->GetTableByIndex(type, false);
  u32 ownedID = 0;
  m_apOwned[type] = nullptr;
  if (row != nullptr && row->TryToGetSysIDByIndex(2, ownedID) && ownedID != 0) {
    m_apOwned[type] = SubTableOrAdd(SubTableOrAdd(Global(), kSavedUnlockables), ownedID);
  }
}

void CUnlockablesManager::Shutdown() {
  if (!m_bInitialized) {
    return;
  }
  // Several types may share one table (the disc's empty series): each goes once, by name, so
  // that no type's pointer is read after its table went with another type's.
  u32 tables[2 * MAX_UNLOCKABLE_TYPES];
  int count = 0;
  for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
    for (const CTable* table : {m_apItems[type], m_apSeries[type]}) {
      if (table != nullptr) {
        tables[count++] = table->GetName();
      }
    }
  }
  for (int i = 0; i < count; ++i) {
    Global()->Delete(tables[i]);
  }
  for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
    m_apItems[type] = nullptr;
    m_apSeries[type] = nullptr;
    // Just the pointer is dropped. The owned table is not among those deleted, so the saved counts
    // outlast the shutdown.
    m_apOwned[type] = nullptr;
    m_aTypeNames[type] = 0;
    m_aTypeIDs[type] = 0;
    m_apTypeDisplayNames[type] = nullptr;
  }
  m_NumInDispatchQueue = 0;
  m_bInitialized = false;
}

// A valid type is returned as it is, without checking that id belongs to it. Otherwise the types
// are searched in order and the lowest one containing id wins. Callers test the result for being
// below 0, so the unknown value must stay negative.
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

// On failure item is left untouched, so callers have to check the result before using it.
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

// Returns how many copies are owned, so a plain test for non-zero means "has it". An unknown id
// and a type without an owned table also give 0.
int CUnlockablesManager::DoesUserHaveUnlockable(u32 id, int type) const {
  type = ValidateUnlockableType(id, type);
  int count = 0;
  if (type >= 0 && m_apOwned[type] != nullptr) {
    m_apOwned[type]->TryToGetInteger(id, count);
  }
  return count;
}

// Fails only for an unknown item. A type without an owned table returns true with nothing counted.
bool CUnlockablesManager::GiveUnlockableToUser(u32 id, int type) {
  type = ValidateUnlockableType(id, type);
  if (type < 0 || !m_apItems[type]->ContainsTable(id)) {
    return false;
  }
  if (m_apOwned[type] != nullptr) {
    // Stores the new total under the id: 2 owned becomes 3. Limits on the number of copies are the
    // caller's to check.
    m_apOwned[type]->AddInteger(id, DoesUserHaveUnlockable(id, type) + 1);
    gSetDataDirty(kDirtyItemWon);
  }
  return true;
}

// Adds at most one copy per item per call, and only to items below max: with max 1, just the ones
// not yet owned. The result is 1 whatever was given.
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
      u32 blueprint = 0;
      // The order of these tests matters. The owned check keeps repeated calls from raising
      // counts, and the blueprint is reached only when the item has just been given, so its
      // clothes are not handed out again on later calls.
      if (item != nullptr && item->TryToGetBoolean(kAvailableByDefault, byDefault) && byDefault &&
          DoesUserHaveUnlockable(item->GetName(), type) == 0 && GiveUnlockableToUser(item->GetName(), type) &&
          item->TryToGetSysID(kBlueprintKey, blueprint) && blueprint != 0) {
        GiveBlueprintItems(blueprint, true);
      }
    }
  }
  const CTable* stock = Global()->GetTable(SYSID("StockPlayersUsed"), false);
  if (stock == nullptr) {
    SysMessage("CUnlockablesManager - no StockPlayersUsed list\n");
  }
  // The clothes of the stock players' blueprints are given as well. A missing list is reported
  // above and skipped here.
  for (int i = 0; stock != nullptr && i < stock->m_iNumItems; ++i) {
    u32 blueprint = 0;
    if (stock->TryToGetSysIDByIndex(i, blueprint)) {
      GiveBlueprintItems(blueprint, true);
    }
  }
  // Uses the plain sum, not ComputeUnlockLevel, so this internal refresh adds nothing to the
  // recorded calls.
  SumUnlockLevel();
}

// Fills one shared scratch list with the ids owned of this type and returns a random one of them.
// With none owned it returns the type's last item if fallback is set, else 0. The next call for a
// type with items replaces the list.
u32 CUnlockablesManager::BuildUnlockedTable(int type, bool fallback) {
  CTable* scratch = Global()->GetTable(kUnlockedScratchList, false);
  if (scratch == nullptr) {
    scratch = Global()->AddTable(kUnlockedScratchList);
  }
  const int count = GetNumUnlockables(type);
  // A type without items returns before the list is cleared, so the list then still holds the
  // previous call's ids.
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

bool CUnlockablesManager::AwardUnlockable(u32 id, int type, u32 max) {
  // Recorded before the checks, with the type as passed in, so refused awards appear in the record
  // too.
  Record(CALL_AWARD, id, type);
  type = ValidateUnlockableType(id, type);
  // Ownership is compared with max before giving: with max 1 a second award of the same item is
  // refused and not queued.
  if (type < 0 || static_cast<u32>(DoesUserHaveUnlockable(id, type)) >= max || !GiveUnlockableToUser(id, type)) {
    return false;
  }
  Queue(id);
  return true;
}

void CUnlockablesManager::Queue(u32 id) {
  // When the queue is full the id is dropped from it, but the item stays owned.
  if (m_NumInDispatchQueue < kMaxDispatchQueue) {
    m_aDispatchQueue[m_NumInDispatchQueue++] = id;
  }
}

bool CUnlockablesManager::RemoveUnlockableFromUser(u32 id, int type) {
  type = ValidateUnlockableType(id, type);
  const int count = DoesUserHaveUnlockable(id, type);
  // An unknown type has a count of 0, so the test ends before m_apOwned is read with a negative
  // index.
  if (count <= 0 || m_apOwned[type] == nullptr) {
    // With nothing to remove, the defaults are restored instead. This cannot loop through
    // GiveBlueprintItems, because the defaults call it with give set, which does not come back
    // here.
    MakeUnlockablesAvailableByDefault();
    return false;
  }
  // Takes away one copy: an item owned 3 times is still owned twice.
  m_apOwned[type]->AddInteger(id, count - 1);
  return true;
}

// Gives the members of a group item that the user lacks and returns how many were new. An id that
// is not a group, or a group without a list, gives 0.
int CUnlockablesManager::UnlockGroupOfUnlockables(u32 group) {
  static const u32 kItemList = SYSID("ItemList");
  CUnlockable item;
  const CTable* members = GetUnlockable(group, item, eUNLOCKABLE_GROUPS)
                              ? item.m_pUnlockableTable->GetTable(kItemList, false)
                              : nullptr;
  int given = 0;
  for (int i = 0; members != nullptr && i < members->m_iNumItems; ++i) {
    const CTable* member = members->GetTableByIndex(i, false);
    u32 id = 0;
    u32 itemsTable = 0;
    if (member == nullptr || !member->TryToGetSysID(SYSID("Unlockable"), id)) {
      continue;
    }
    // Without a Type the id stays 0 and GetTypeFromID answers unknown; the calls below then search
    // the types for the item.
    member->TryToGetSysID(SYSID("Type"), itemsTable);
    const int type = GetTypeFromID(itemsTable);
    if (DoesUserHaveUnlockable(id, type) == 0 && GiveUnlockableToUser(id, type)) {
      ++given;
    }
  }
  return given;
}

// Tries all rows of the conditions table against one value and adds up their results. A missing
// table gives 0.
int CUnlockablesManager::CheckForUnlockablesBasedOnConditions(int value, u32 conditions, int index) {
  Record(CALL_CONDITIONS, conditions, value);
  const CTable* rows = Global()->GetTable(conditions, false);
  int count = 0;
  for (int i = 0; rows != nullptr && i < rows->m_iNumItems; ++i) {
    const CTable* row = rows->GetTableByIndex(i, false);
    if (row != nullptr) {
      count += AwardByCondition(*row, value, index);
    }
  }
  return count;
}

// Handles one row. Here value is what the player reached, and index matters only to the "Table"
// condition.
int CUnlockablesManager::AwardByCondition(const CTable& row, int value, int index) {
  const u32 condition = row.GetSysID(SYSID("Condition"), true);
  u32 id = 0;
  u32 itemsTable = 0;
  row.TryToGetSysID(SYSID("Unlockable"), id);
  row.TryToGetSysID(SYSID("Type"), itemsTable);
  const int type = GetTypeFromID(itemsTable);
  int threshold = 0;
  row.TryToGetInteger(SYSID("value"), threshold);
  switch (condition) {
    case SYSID("Points"):
    case SYSID("HandsWon"):
    case SYSID("HandsPlayed"):
    case 0xA5F054F4:
      // A row without a value has threshold 0. With a threshold of 1000, a value of 1200 awards
      // the item once; the limit of 1 makes later checks return 0.
      return id != 0 && value >= threshold && AwardUnlockable(id, type, 1) ? 1 : 0;
    case SYSID("Table"): {
      const CTable* values = row.GetTable(SYSID("ValueTable"), false);
      // The threshold depends on index: with values 100 and 250, index 1 and a value of 200,
      // nothing is awarded since 200 is below 250. An index outside the list awards nothing.
      return values != nullptr && index >= 0 && index < values->m_iNumItems && id != 0 &&
                     value >= values->GetIntegerByIndex(index, false) && AwardUnlockable(id, type, 1)
                 ? 1
                 : 0;
    }
    case 0x3232AB14: {
      int difficulty = 0;
      row.TryToGetInteger(SYSID("DifficultySetting"), difficulty);
      // The row's difficulty is a minimum; a lower game setting gets nothing. The owned test makes
      // this a one-time gift.
      if (id == 0 || difficulty > gGetDifficultyMode() || DoesUserHaveUnlockable(id, type) != 0 || value < threshold ||
          !GiveUnlockableToUser(id, type)) {
        return 0;
      }
      Queue(id);
      // The result counts the group's members newly given, not the group item itself, which was
      // given and queued just before.
      return UnlockGroupOfUnlockables(id);
    }
    default:
      // No return follows, so this relies on SysError not coming back.
      SysError("CUnlockablesManager::CheckForUnlockablesBasedOnConditions() ... Erroneous Condition:\n\t'%s'\n",
               GetStringFromSysID(condition));
  }
}

// The recording form for outside callers; internal refreshes call SumUnlockLevel directly.
void CUnlockablesManager::ComputeUnlockLevel() {
  SumUnlockLevel();
  Record(CALL_UNLOCK_LEVEL, 0, m_UnlockLevel);
}

void CUnlockablesManager::SumUnlockLevel() {
  const CTable* saved = Global()->GetTable(kSavedUnlockables, false);
  const CTable* levels = saved != nullptr ? saved->GetTable(kSavedUnlockLevels, false) : nullptr;
  // Starts again from 0, so repeated calls do not add up. Entries that are not tables or have no
  // level are passed over, and without saved levels the total stays 0.
  m_UnlockLevel = 0;
  for (const CTableItem* entry = levels != nullptr ? levels->m_pItemListHead : nullptr; entry != nullptr;
       entry = entry->GetNextItem()) {
    int level = 0;
    if (AsTable(entry) != nullptr && AsTable(entry)->TryToGetInteger(SYSID("UnlockLevel"), level)) {
      m_UnlockLevel += level;
    }
  }
}

// Records the call and then does the work; the defaults call GiveBlueprintItems directly and so
// are not recorded.
int CUnlockablesManager::MakeBlueprintItemsAvailable(u32 blueprint) {
  Record(CALL_BLUEPRINT, blueprint, 0);
  return GiveBlueprintItems(blueprint, true);
}

int CUnlockablesManager::RemoveBlueprintItems(u32 blueprint) {
  Record(CALL_REMOVE_BLUEPRINT, blueprint, 0);
  return GiveBlueprintItems(blueprint, false);
}

// Returns how many clothing items changed. An unknown blueprint is reported and gives 0.
int CUnlockablesManager::GiveBlueprintItems(u32 blueprint, bool give) {
  const CTable* table = Global()->GetTable(blueprint, false);
  if (table == nullptr) {
    SysMessage("CUnlockablesManager - blueprint %s not found\n", GetStringFromSysID(blueprint));
    return 0;
  }
  const char* gender = nullptr;
  // The match is exact, so a missing gender or any other spelling reads the female keys.
  const bool male = table->TryToGetString(SYSID("Gender"), gender) && std::strcmp(gender, "Male") == 0;
  int changed = 0;
  for (const SClothing& clothing : kClothing) {
    u32 id = 0;
    if (!table->TryToGetSysID(CStringToID(male ? clothing.male : clothing.female), id) || id == 0) {
      continue;
    }
    // Giving skips items already owned, so it does not pile up copies. Removing takes one copy,
    // even if the item did not come from this blueprint.
    if (give ? DoesUserHaveUnlockable(id, clothing.type) == 0 && GiveUnlockableToUser(id, clothing.type)
             : RemoveUnlockableFromUser(id, clothing.type)) {
      ++changed;
    }
  }
  return changed;
}

// Counts entries, not copies: one item owned three times counts once.
int CUnlockablesManager::GetNumUnlockablesEarned(int type) const {
  return IsValidType(type) && m_apOwned[type] != nullptr ? m_apOwned[type]->m_iNumItems : 0;
}

bool CUnlockablesManager::GetUnlockableSeries(u32 series, CUnlockableSeries& handle, int type) const {
  for (int i = 0; i < m_NumLockableTypes; ++i) {
    // A valid type limits the search to its own series table; any other value searches them all
    // and takes the first match.
    CTable* table = (!IsValidType(type) || i == type) && m_apSeries[i] != nullptr
                        ? m_apSeries[i]->GetTable(series, false)
                        : nullptr;
    if (table != nullptr) {
      handle.Init(table);
      return true;
    }
  }
  return false;
}

bool CUnlockablesManager::GetUnlockableSeriesByIndex(int index, CUnlockableSeries& handle, int type) const {
  CTable* table = IsValidType(type) && m_apSeries[type] != nullptr ? m_apSeries[type]->GetTableByIndex(index, false)
                                                                   : nullptr;
  if (table == nullptr) {
    return false;
  }
  handle.Init(table);
  return true;
}

bool CUnlockablesManager::GetArrayIndexFromSysIDForSeriesTable(u32 typeName, unsigned& index) const {
  for (int type = 0; type < m_NumLockableTypes; ++type) {
    // Empty slots hold 0, so a name of 0 must not match them.
    if (m_aTypeNames[type] == typeName && typeName != 0) {
      index = static_cast<unsigned>(type);
      return true;
    }
  }
  return false;
}

// Matches the id of a type's items table, as the Type fields of groups and conditions give it, not
// the type's name. An id of 0 would match empty slots and is refused.
int CUnlockablesManager::GetTypeFromID(u32 itemsTable) const {
  for (int type = 0; itemsTable != 0 && type < m_NumLockableTypes; ++type) {
    if (m_aTypeIDs[type] == itemsTable) {
      return type;
    }
  }
  return UNLOCKABLE_TYPE_UNKNOWN;
}

bool CUnlockablesManager::DoesUserHaveUnlockablesSeries(u32 series, int type) const {
  int count = 0;
  return IsValidType(type) && m_apSeries[type] != nullptr && m_apSeries[type]->TryToGetInteger(series, count) &&
         count != 0;
}

// Removes the oldest entry and returns how many remain, not its id: with 3 queued it gives 2.
// Emptying the queue and finding it empty both give 0. Read the first entry before calling, as the
// shift overwrites it.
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
  // Hides the file-level constant of the same name, which is made from "displayName" with a small
  // d.
  static const u32 kDisplayName = CStringToID("DisplayName");
  CUnlockable item;
  if (buffer == nullptr || size <= 0 || !GetUnlockable(id, item, type)) {
    return 0;
  }
  // GetUnlockable resolved the type only for itself, so it is resolved again here to index the
  // display names. It cannot be unknown now, since the item was found.
  type = ValidateUnlockableType(id, type);
  const char* name = nullptr;
  if (!item.m_pUnlockableTable->TryToGetString(kDisplayName, name) || m_apTypeDisplayNames[type] == nullptr) {
    return 0;
  }
  // Joins the item and type names, such as "Dragon" and "Chip" to "Dragon Chip", cut to fit size.
  std::snprintf(buffer, static_cast<size_t>(size), "%s %s", name, m_apTypeDisplayNames[type]);
  return 1;
}

const char* CUnlockablesManager::GetSeriesDisplayName(u32 series, int type) const {
  static const u32 kDisplayName = CStringToID("DisplayName");
  for (int i = 0; i < m_NumLockableTypes; ++i) {
    // A negative type searches all types in order; otherwise only that slot is tried.
    const CTable* entry = (type < 0 || i == type) && m_apSeries[i] != nullptr ? m_apSeries[i]->GetTable(series, false)
                                                                              : nullptr;
    if (entry != nullptr) {
      return entry->GetString(kDisplayName, false);
    }
  }
  return nullptr;
}

// Only collector chips can be wagered. Another type is refused and the current choice stays.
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
    // Comes after the clearing, so default items of this type are given again instead of being
    // wiped.
    MakeUnlockablesAvailableByDefault();
  }
}

void CUnlockablesManager::RemoveAllUnlockables() {
  for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
    RemoveAllUnlockablesOfSpecifiedType(type);
  }
  CTable* saved = Global()->GetTable(kSavedUnlockables, false);
  CTable* levels = saved != nullptr ? saved->GetTable(kSavedUnlockLevels, false) : nullptr;
  if (levels != nullptr) {
    levels->DeleteAllItems();
  }
  // The calls above summed the levels while the saved list was still full, so the total has to be
  // taken again after it is emptied.
  SumUnlockLevel();
}

int CUnlockablesManager::GiveUnlockablesToUserBasedOnUnlockCode(const char* code) {
  static const u32 kUnlockCode = SYSID("UnlockCode");
  int given = 0;
  // An empty code is turned away so that it cannot match items whose own code is empty.
  for (int type = 0; code != nullptr && *code != '\0' && type < m_NumLockableTypes; ++type) {
    for (int i = 0; i < GetNumUnlockables(type); ++i) {
      const CTable* item = m_apItems[type]->GetTableByIndex(i, false);
      const char* itemCode = nullptr;
      // Letter case is ignored. The search goes on after a match, so one code can unlock several
      // items; those already owned are skipped and not counted.
      if (item != nullptr && item->TryToGetString(kUnlockCode, itemCode) && strcasecmp(itemCode, code) == 0 &&
          DoesUserHaveUnlockable(item->GetName(), type) == 0 && GiveUnlockableToUser(item->GetName(), type)) {
        ++given;
      }
    }
  }
  return given;
}

// Resetting the counts is enough, since entries past them are not read. Awards still waiting for
// dispatch are dropped too, but stay owned.
void CUnlockablesManager::ClearRecordedCalls() {
  m_NumCalls = 0;
  m_NumInDispatchQueue = 0;
}

void CUnlockablesManager::Record(eCallKind kind, u32 id, int value) {
  // Once full, the record keeps its oldest calls and ignores later ones.
  if (m_NumCalls < kMaxRecordedCalls) {
    m_Calls[m_NumCalls++] = {kind, id, value};
  }
}
