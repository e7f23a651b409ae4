// The roster's build from the player lists of the data, the professionals among them and
// the professionals added later, and the saved players' statistics.
#include "Game/Code/AI/GameStats.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Builds the lists of ids that the opponent roster rests on and fills the roster from them. Lists
// of lists are flattened into the pro list and the all-players list, whose usable profiles become
// the default ids, with generic profiles making up the rest. The m_Inited flag guards the build,
// so changing the added pros means clearing it and running InitAllPlayers again, which also wipes
// the records and counts. The saved players' statistics are reset here too, apart from the roster.
const u32 kCharacterProfiles = 0x2CCE935E;
const u32 kProListOfLists = 0xB2DDF8FC;
const u32 kAllPlayersList = 0x7B4CC4C4;
const u32 kAllPlayersListOfLists = 0xC0C3D3D9;
const u32 kAddedPros = 0x9FDDC002;
const u32 kAdditionalPros = 0x2960895C;
const u32 kGenericFemale = 0x70857CDB;
const u32 kGenericMale = 0x933A90AA;
const u32 kSavedPlayerStats = 0x3FB014EF;
const u32 kSavedPlayerLists = 0x901EA19C;

CTable* Global() { return CTable::s_pGlobalTable; }

CTable* GlobalTable(u32 id) { return Global()->GetTable(id, false); }

CTable* ProList() { return GlobalTable(SYSID("ThePros")); }

// The value starts as false, so a profile without the key counts as not flagged.
bool Flag(const CTable* profile, u32 key) {
  bool value = false;
  profile->TryToGetBoolean(key, value);
  return value;
}

// Every id of list named in lists joins out; ids that are not names are skipped.
int AppendIDs(CTable& out, const CTable& list) {
  int count = 0;
  for (int i = 0; i < list.m_iNumItems; ++i) {
    u32 id = 0;
    if (!list.TryToGetSysIDByIndex(i, id)) {
      SysWarning("CPlayerManager - WARNING! item %d of list %08X is not a player id\n", i, list.GetName());
    } else if (id != 0) {
      out.AddSysIDToTail(id);
      ++count;
    }
  }
  return count;
}

}  // namespace

CTable* gGetProPlayerTable() { return Global() != nullptr ? ProList() : nullptr; }

// The target is emptied before the list of lists is looked up, so a missing list of lists leaves
// it empty rather than stale. Named lists that do not exist are passed over, and an id found in
// two lists is appended and counted twice.
int CPlayerManager::BuildAnyPlayerList(u32 list, u32 listOfLists) {
  CTable* out = GlobalTable(list);
  if (out == nullptr) {
    out = Global()->AddTable(list);
  }
  out->DeleteAllItems();
  const CTable* lists = GlobalTable(listOfLists);
  if (lists == nullptr) {
    SysWarning("CPlayerManager::BuildAnyPlayerList - WARNING! no list of lists %08X\n", listOfLists);
    return 0;
  }
  int count = 0;
  for (int i = 0; i < lists->m_iNumItems; ++i) {
    u32 name = 0;
    SysAssert(lists->TryToGetSysIDByIndex(i, name), "CPlayerManager::BuildAnyPlayerList - item %d of %08X is no id\n",
              i, listOfLists);
    // A list naming itself is passed over; AppendIDs would otherwise append to the table it is
    // walking, and its item count would grow with the loop.
    const CTable* named = name != list ? GlobalTable(name) : nullptr;
    if (named != nullptr) {
      count += AppendIDs(*out, *named);
    }
  }
  return count;
}

CTable* CPlayerManager::GetAllPlayersTable() const { return GlobalTable(kAllPlayersList); }

void CPlayerManager::ClearRoster() {
  for (int i = 0; i < kNumTournPlayers; ++i) {
    m_DefaultPlayerIDs[i] = 0;
    m_RandomizedIndexes[i] = static_cast<u16>(i);
    m_PMTournPlayerList[i].Clear();
  }
  m_PlayerCount = 0;
  m_NumPros = 0;
  m_NumHumans = 0;
  m_NumPredefinedPlayers = 0;
  m_AssignedCount = 0;
  ClearNameCounts();
  for (u16& count : m_VoiceCount) {
    count = 0;
  }
}

u32 CPlayerManager::GenericProfileID() const {
  // A percentage of 0 gives the male profile for any draw, which is what NonRandomizeNames relies
  // on.
  return GameRandom.GetRandom(101) < m_FemalePercentage ? kGenericFemale : kGenericMale;
}

bool CPlayerManager::InitAllPlayers() {
  if (m_Inited) {
    return true;
  }
  const int pros = BuildAnyPlayerList(SYSID("ThePros"), kProListOfLists);
  // Set from 27 entries on; 26 still gives false. It is written before the all-players check, so
  // it is current even when the build fails.
  Global()->AddBoolean(SYSID("MoreThan25Pros"), pros > 26);
  if (GlobalTable(kAllPlayersListOfLists) == nullptr) {
    SysWarning("CPlayerManager::InitAllPlayers - WARNING! no all-players list\n");
    // m_Inited stays false here, so the next call tries the build again.
    m_PlayerCount = 0;
    return false;
  }
  ClearRoster();
  // Must come before the fill: the name-entry code can set the female percentage to 0, and
  // GenericProfileID reads it for the generic entries.
  RandomizeAllNames();
  BuildAnyPlayerList(kAllPlayersList, kAllPlayersListOfLists);
  mp_AllPlayerProfiles = GlobalTable(kCharacterProfiles);
  SysAssert(mp_AllPlayerProfiles != nullptr, "CPlayerManager::InitAllPlayers - no character profiles table\n");

  const CTable* all = GetAllPlayersTable();
  // next walks the list while m_PlayerCount counts accepted profiles, so a rejected id uses up no
  // roster place. A list of 64 ids with 4 rejected gives 60 entries, and the remaining 40 are
  // drawn from the generic profiles.
  for (int next = 0; m_PlayerCount < kNumTournPlayers; ++next) {
    const bool listed = next < all->m_iNumItems;
    const u32 id = listed ? all->GetSysIDByIndex(next, false) : GenericProfileID();
    CTable* profile = nullptr;
    if (id == 0 || !mp_AllPlayerProfiles->TryToGetTable(id, profile) || profile == nullptr ||
        Flag(profile, SYSID("TestOnly"))) {
      // Past the list only the generic profiles are drawn: without one the fill ends.
      if (!listed) {
        break;
      }
      continue;
    }
    m_DefaultPlayerIDs[m_PlayerCount++] = id;
    // A profile flagged both ways counts as a pro only. RandomizePlayers takes its range of pro
    // indexes from this count, so it has to agree with the entries stored.
    if (Flag(profile, SYSID("Pro"))) {
      ++m_NumPros;
    } else if (Flag(profile, SYSID("HUMAN"))) {
      ++m_NumHumans;
    }
  }
  if (m_PlayerCount < kNumTournPlayers) {
    SysWarning("CPlayerManager::InitAllPlayers - WARNING! a generic profile is missing: %d players\n", m_PlayerCount);
  }
  // A roster that came out short is still marked as built; its remaining ids are 0 from
  // ClearRoster.
  m_Inited = true;
  m_AssignedCount = 0;
  return true;
}

// The second argument is not read. The pro list is rebuilt first, so the copy holds exactly count
// ids, which the swaps below index.
int CPlayerManager::RandomizePros(u32 list, int) {
  const int count = BuildAnyPlayerList(SYSID("ThePros"), kProListOfLists);
  const CTable* pros = ProList();
  CTable* copy = GlobalTable(list);
  if (copy == nullptr) {
    copy = Global()->AddTable(list);
  }
  copy->CopyTable(*pros);
  // Position i swaps with a draw from 0 to i and is then final. With 4 pros i runs 3, 2, 1; with
  // none or one there is no swap.
  for (int i = count - 1; i > 0; --i) {
    const int j = GameRandom.GetRandom(i + 1);
    const u32 a = copy->GetSysIDByIndex(i, false);
    copy->SetSysIDByIndex(i, copy->GetSysIDByIndex(j, false), false);
    copy->SetSysIDByIndex(j, a, false);
  }
  return count;
}

bool CPlayerManager::IsThisProAvailable(u32 pro) const {
  const CTable* pros = gGetProPlayerTable();
  return pros != nullptr && pro != 0 && pros->ContainsSysID(pro);
}

// An id already in the pro, added or all-players list is reported and left out. Accepted ids go
// into the added list at once, so a repeat within the source table is caught as well.
int CPlayerManager::AddAdditionalPros(u32 table) {
  const CTable* source = GlobalTable(table);
  if (source == nullptr) {
    return 0;
  }
  CTable* added = GlobalTable(kAddedPros);
  if (added == nullptr) {
    added = Global()->AddTable(kAddedPros);
  }
  const CTable* all = GetAllPlayersTable();
  int count = 0;
  for (int i = 0; i < source->m_iNumItems; ++i) {
    u32 id = 0;
    if (!source->TryToGetSysIDByIndex(i, id) || id == 0) {
      continue;
    }
    if (IsThisProAvailable(id) || added->ContainsSysID(id) || (all != nullptr && all->ContainsSysID(id))) {
      // The profiles table is null until the first build, and the name serves only the message.
      const CTable* profile = mp_AllPlayerProfiles != nullptr ? mp_AllPlayerProfiles->GetTable(id, false) : nullptr;
      const char* name = profile != nullptr ? profile->GetString(SYSID("displayName"), false) : nullptr;
      SysMessage("=== Warning ---  Pro %s (%x) already exist on Pro List ====\n", name != nullptr ? name : "", id);
      continue;
    }
    added->AddSysIDToTail(id);
    ++count;
  }
  // The rebuild throws away the current records, so it is run only when something was added.
  if (count > 0) {
    m_Inited = false;
    InitAllPlayers();
  }
  return count;
}

int CPlayerManager::AddAllMissingPros() { return AddAdditionalPros(kAdditionalPros); }

// The rebuild runs even when there was no added list, so the current field is cleared in either
// case.
void CPlayerManager::RestoreDefaultPros() {
  CTable* added = GlobalTable(kAddedPros);
  if (added != nullptr) {
    added->DeleteAllItems();
  }
  m_Inited = false;
  InitAllPlayers();
}

int gBuildandClearSavedPlayerStats() {
  CTable* stats = Global() != nullptr ? GlobalTable(kSavedPlayerStats) : nullptr;
  const CTable* lists = Global() != nullptr ? GlobalTable(kSavedPlayerLists) : nullptr;
  if (stats == nullptr || lists == nullptr) {
    return 0;
  }
  // Reached only when both tables exist; a missing one leaves the old statistics untouched.
  stats->DeleteAllItems();
  const CGameStats cleared;
  int count = 0;
  for (int i = 0; i < lists->m_iNumItems; ++i) {
    u32 name = 0;
    const CTable* list = lists->TryToGetSysIDByIndex(i, name) ? GlobalTable(name) : nullptr;
    for (int j = 0; list != nullptr && j < list->m_iNumItems; ++j) {
      u32 id = 0;
      if (list->TryToGetSysIDByIndex(j, id) && id != 0) {
        cleared.BuildStatsForSaving(stats->AddTable(id));
        ++count;
      }
    }
  }
  return count;
}
