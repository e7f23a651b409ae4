// The level side of the level manager: the level tables, lock states and the current level.
#include "Game/Code/LevelManager.h"

#include <strings.h>

#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/Unlockables.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Several names may share a level, as "Chargers" and "MROne" do. CheckToUnlockLevel returns the
// row number plus 1, so reordering or inserting rows changes the results its callers see.
const SLevelLookup gLevelLookup[] = {
    {"Chargers", "level_02"},  {"MROne", "level_02"},       {"MRTwo", "level_10"},     {"MRThree", "level_11"},
    {"FeaturedT", "level_01"}, {"FinalVORN", "level_13"},   {"Spades", "level_09"},    {"TheDen", "level_16"},
    {"Nugget", "level_05"},    {"TheSign", "level_15"},     {"Maui", "level_14"},      {"Konichiwa", "level_12"},
    {"Amigo", "level_04"},     {"DragonsLair", "level_07"}, {"Tombstone", "level_03"}, {"Sand", "level_08"},
    {"O2", "level_06"},
};
const int gNumLevelLookups = sizeof gLevelLookup / sizeof gLevelLookup[0];

namespace {

const u32 kLevelLockTable = SYSID("LevelLockTable");
const u32 kDisplayName = SYSID("displayName");
const u32 kChipPrize = SYSID("ChipPrize");
const u32 kAmbience = SYSID("Ambience");
const u32 kNone = SYSID("none");
const u32 kNext = SYSID("next");
const u32 kPrevious = SYSID("previous");

CTable* Global() { return CTable::s_pGlobalTable; }

}  // namespace

CLevelManager* CLevelManager::Get() {
  static CLevelManager s_Manager;
  return &s_Manager;
}

// The two level tables are looked up here once and their pointers kept, while the lock table is
// fetched again on each use. Current level 0 means none chosen, since GetLevelTable gives null for
// it. The peer receives the address of a member, which stays valid because the manager is a static
// object.
void CLevelManager::Init(const char* allLevelsKey, const char* menuLevelsKey, const char* lockTableKey) {
  (void)lockTableKey;  // the lock table is always the one under "LevelLockTable"
  m_pAllLevelsTable = Global()->GetTable(CStringToID(allLevelsKey), true);
  m_pMenuLevelsTable = Global()->GetTable(CStringToID(menuLevelsKey), true);
  m_pLevelLockTable = nullptr;
  GetLevelLockTable();
  m_iCurrentLevel = 0;
  CNetGamePeer::Get().SetConnectionPayload(&m_conPayload);
}

// Looked up again on every use: the global table's lock table may have been replaced (a
// loaded career), and the cached pointer is never read before it is found there.
CTable* CLevelManager::GetLevelLockTable() {
  CTable* locks = Global()->GetTable(kLevelLockTable, false);
  // A missing lock table is created empty. LevelIsLocked then reports every level as locked,
  // because no index lies inside the table.
  if (locks == nullptr) {
    locks = Global()->AddTable(kLevelLockTable);
    locks->DeleteAllItems();
  }
  m_pLevelLockTable = locks;
  return locks;
}

// Nonzero means locked. An index outside the lock table counts as locked too, so a level without
// an entry is never offered as open.
int CLevelManager::LevelIsLocked(int menuIndex) {
  CTable* locks = GetLevelLockTable();
  if (menuIndex < 0 || menuIndex >= locks->m_iNumItems) {
    return 1;
  }
  return locks->GetIntegerByIndex(menuIndex, false);
}

// The argument's type selects the overload: an int is a menu index, an unsigned long is a level
// id. The id is turned into an index first, and an id that is not found counts as locked.
int CLevelManager::LevelIsLocked(unsigned long levelId) {
  const int index = FindMenuLevelIndexByID(static_cast<u32>(levelId));
  return index < 0 ? 1 : LevelIsLocked(index);
}

// Writes 0 for unlocked, where LockLevel writes 1. An index outside the table is ignored, so the
// table never grows here.
void CLevelManager::UnlockLevel(int menuIndex) {
  CTable* locks = GetLevelLockTable();
  if (menuIndex >= 0 && menuIndex < locks->m_iNumItems) {
    locks->SetIntegerByIndex(menuIndex, 0, false);
  }
}

void CLevelManager::LockLevel(int menuIndex) {
  CTable* locks = GetLevelLockTable();
  if (menuIndex >= 0 && menuIndex < locks->m_iNumItems) {
    locks->SetIntegerByIndex(menuIndex, 1, false);
  }
}

int CLevelManager::UnlockLevel(unsigned long levelId) {
  const int index = FindMenuLevelIndexByID(static_cast<u32>(levelId));
  if (index >= 0) {
    UnlockLevel(index);
  }
  return index;
}

int CLevelManager::LockLevel(unsigned long levelId) {
  const int index = FindMenuLevelIndexByID(static_cast<u32>(levelId));
  if (index >= 0) {
    LockLevel(index);
  }
  return index;
}

// The menu and lock tables run in parallel: only the menu entries with a lock entry count.
int CLevelManager::FindMenuLevelIndexByID(u32 levelId) {
  // The lock count bounds the search: with 10 menu entries and 8 locks, the last two levels are
  // not found. The count is read once, as nothing in the loop changes it.
  const int locks = GetLevelLockTable()->m_iNumItems;
  for (int i = 0; m_pMenuLevelsTable != nullptr && i < locks; ++i) {
    u32 id = 0;
    if (m_pMenuLevelsTable->TryToGetSysIDByIndex(i, id) && id == levelId) {
      return i;
    }
  }
  SysMessage("Can't find level ID %x in m_pMenuLevelsTable\n", levelId);
  return -1;
}

int CLevelManager::CheckToUnlockLevel(const char* name) {
  for (int row = 0; name != nullptr && row < gNumLevelLookups; ++row) {
    if (strcasecmp(gLevelLookup[row].m_pName, name) == 0) {
      // The cast picks the overload that takes a level id instead of a menu index. Its result is
      // dropped, so a name that matches still returns its row when the level is not in the menu.
      UnlockLevel(static_cast<unsigned long>(CStringToID(gLevelLookup[row].m_pLevelID)));
      return row + 1;
    }
  }
  return 0;
}

// Two separate records are updated. The lock entries serve LevelIsLocked, while the unlockables
// serve ChooseOwnedLevel. Levels of the multi-table type are not given here.
void CLevelManager::UnlockAllLevels() {
  CTable* locks = GetLevelLockTable();
  for (int i = 0; i < locks->m_iNumItems; ++i) {
    locks->SetIntegerByIndex(i, 0, false);
  }
  CUnlockablesManager::Get().GiveAllUnlockablesOfSpecifiedType(eUNLOCKABLE_LEVELS, 1);
}

// The shared check behind the level getters and SetCurrentLevel: null for id 0, for an unknown id
// and when there is no all-levels table.
CTable* CLevelManager::GetLevelTable(u32 levelId) const {
  return m_pAllLevelsTable != nullptr && levelId != 0 ? m_pAllLevelsTable->GetTable(levelId, false) : nullptr;
}

// An id without a table returns 0 and leaves the current level as it was.
int CLevelManager::SetCurrentLevel(u32 levelId) {
  if (GetLevelTable(levelId) == nullptr) {
    return 0;
  }
  m_iCurrentLevel = levelId;
  return 1;
}

// Returns 1 whether or not the level changed, so a caller that needs to know must compare the
// current level id.
int CLevelManager::SetCurrentLevelByIndex(int menuIndex) {
  u32 id = 0;
  if (m_pMenuLevelsTable != nullptr && m_pMenuLevelsTable->TryToGetSysIDByIndex(menuIndex, id)) {
    SetCurrentLevel(id);
  }
  return 1;
}

// Works in two stages: the parameters give a starting level, then a search over the unlockables
// runs if that level cannot be used as it is or a direction was asked for. The current level is
// set at the very end, so each early return leaves it unchanged.
int CLevelManager::ChooseOwnedLevel(CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CUnlockablesManager* unlockables = &CUnlockablesManager::Get();
  // Tournaments and network multi-table games draw from their own list of levels, and every lookup
  // below uses this same type.
  const int type = (m_iIsTournament != TOURNAMENT_NONE || IsNetMultiTableGame()) ? eUNLOCKABLE_MULTITABLE_LEVELS
                                                                                 : eUNLOCKABLE_LEVELS;
  const int count = unlockables->GetNumUnlockables(type);
  bool wrap = false;
  params->TryToGetBoolean(SYSID("WrapAround"), wrap);
  u32 level = 0;
  u32 direction = 0;
  u32 from = 0;
  bool random = false;
  CUnlockable item;
  // The first key present wins: "direction" starts from the current level, "level" names one
  // directly, "LevelFrom" names a global entry that holds the id, and "Random" draws an index
  // below count. The count test keeps an empty list away from the random draw.
  if (params->TryToGetSysID(SYSID("direction"), direction)) {
    level = m_iCurrentLevel;
  } else if (params->TryToGetSysID(SYSID("level"), level)) {
  } else if (params->TryToGetSysID(SYSID("LevelFrom"), from)) {
    Global()->TryToGetSysID(from, level);
  } else if (params->TryToGetBoolean(SYSID("Random"), random) && random && count > 0 &&
             unlockables->GetUnlockableByIndex(GameRandom.GetRandom(count), item, type)) {
    level = item.GetName();
  }
  // The id "none" counts as a success that keeps the current level.
  if (level == kNone) {
    return 1;
  }
  // Without a starting level the search simply goes forward. A level given without a direction is
  // taken as it is if it exists, has the right type and is owned; otherwise the search looks for
  // the next owned one and may wrap.
  if (level == 0) {
    direction = kNext;
  } else if (direction == 0) {
    if (!unlockables->GetUnlockable(level, item, type) || unlockables->ValidateUnlockableType(level, type) != type ||
        unlockables->DoesUserHaveUnlockable(level, type) == 0) {
      wrap = true;
      direction = kNext;
    }
  }
  if (direction != 0) {
    int position = -1;
    for (int i = 0; level != 0 && i < count; ++i) {
      if (unlockables->GetUnlockableByIndex(i, item, type) && item.GetName() == level) {
        position = i;
        break;
      }
    }
    // A start that is not in the list is replaced by the last position, going forward with wrap,
    // so the first step lands on the first entry: with 5 entries, position 4 steps to 5 and wraps
    // to 0. This overrides a "previous" direction as well.
    if (position < 0) {
      wrap = true;
      direction = kNext;
      position = count - 1;
    }
    const int step = direction == kPrevious ? -1 : 1;
    // At most one pass over the list: with nothing owned the level stays as it is.
    bool found = false;
    // The position moves before it is tested, so the starting entry comes last: with 4 entries,
    // wrap on and a start at 2, the order is 3, 0, 1, 2. If the start is the one owned level, it
    // is found again.
    for (int steps = 0; steps < count && !found; ++steps) {
      position += step;
      if (position < 0 || position >= count) {
        // Without wrap, stepping past either end gives up with 0, even if owned levels lie on the
        // other side.
        if (!wrap) {
          return 0;
        }
        position = position < 0 ? count - 1 : 0;
      }
      found = unlockables->GetUnlockableByIndex(position, item, type) &&
              unlockables->DoesUserHaveUnlockable(item.GetName(), type) != 0;
    }
    if (!found) {
      return 0;
    }
    level = item.GetName();
  }
  SetCurrentLevel(level);
  return 1;
}

bool CLevelManager::GetCurrentLevel(CLevel& level) const { return GetLevel(m_iCurrentLevel, level); }

// On failure the handle passed in is left as it was, so callers must check the result before using
// its table.
bool CLevelManager::GetLevel(u32 levelId, CLevel& level) const {
  CTable* table = GetLevelTable(levelId);
  if (table == nullptr) {
    return false;
  }
  level.m_pLevelTable = table;
  return true;
}

bool CLevelManager::GetLevelByIndex(int menuIndex, CLevel& level) const {
  u32 id = 0;
  return m_pMenuLevelsTable != nullptr && m_pMenuLevelsTable->TryToGetSysIDByIndex(menuIndex, id) &&
         GetLevel(id, level);
}

// This index counts in the all-levels table, not in the menu. GetLevelByIndex takes the menu's
// index, and the two must not be mixed.
bool CLevelManager::GetLevelByAllLevelsIndex(int index, CLevel& level) const {
  CTable* table = m_pAllLevelsTable != nullptr ? m_pAllLevelsTable->GetTableByIndex(index, false) : nullptr;
  if (table == nullptr) {
    return false;
  }
  level.m_pLevelTable = table;
  return true;
}

// The inverse of GetLevelByAllLevelsIndex: the position of the id in the all-levels table, or -1
// if it is not there.
int CLevelManager::GetAllLevelsIndexOfLevel(u32 levelId) const {
  for (int i = 0; m_pAllLevelsTable != nullptr && i < m_pAllLevelsTable->m_iNumItems; ++i) {
    if (m_pAllLevelsTable->GetItemByIndex(i)->GetName() == levelId) {
      return i;
    }
  }
  return -1;
}

// Counts the menu's levels, not the all-levels table, so it bounds the indexes of GetLevelByIndex.
int CLevelManager::GetNumberOfLevels() const { return m_pMenuLevelsTable != nullptr ? m_pMenuLevelsTable->m_iNumItems : 0; }

const char* CLevelManager::GetLevelDisplayName(u32 levelId) const {
  const CTable* table = GetLevelTable(levelId);
  return table != nullptr ? table->GetString(kDisplayName, true) : "Level 1";
}

u32 CLevelManager::GetLevelChipPrize(u32 levelId) const {
  const CTable* table = GetLevelTable(levelId);
  u32 prize = 0;
  if (table != nullptr) {
    table->TryToGetSysID(kChipPrize, prize);
  }
  return prize;
}

// Null when the current level has no table, for instance before any level is chosen, so callers
// must check before using the string.
const char* CLevelManager::GetCurrentLevelAmbience() const {
  const CTable* table = GetLevelTable(m_iCurrentLevel);
  const char* ambience = nullptr;
  if (table != nullptr) {
    table->TryToGetString(kAmbience, ambience);
  }
  return ambience;
}
