#include "Game/Code/AI/PlayerManager.h"

#include <cstdio>

#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const char* const gs_FemaleNames[] = {"Ann", "Beth", "Cora", "Dana"};
const char* const gs_MaleNames[] = {"Al", "Bob", "Carl", "Dave"};
const char* const gs_LastNames[] = {"Adams", "Baker", "Clark", "Davis", "Evans"};

template <size_t N>
const char* Rotate(const char* const (&names)[N], int n) {
  return names[n % N];
}

}  // namespace

CPlayerManager gPlayerManager;

CTournamentPlayer::CTournamentPlayer()
    : m_Name(), m_PlayerSysID(0), m_InUse(false), m_Pro(false), m_Sex(SEX_MALE), m_VoiceIndex(0), m_Cash(0) {}

CTournamentPlayer* CPlayerManager::GetPMTournPlayer(int i) {
  return (i >= 0 && i < kNumTournPlayers) ? &m_PMTournPlayerList[i] : nullptr;
}

eSexType CPlayerManager::GetNameAndSexFromProfile(const CTable* profile, char* name) {
  static const u32 kFemale = SYSID("Female");
  static const u32 kRandom = SYSID("Random");
  static const u32 kDisplayName = SYSID("displayName");
  bool female = false;
  bool random = false;
  const char* display = "";
  if (profile != nullptr) {
    profile->TryToGetBoolean(kFemale, female);
    profile->TryToGetBoolean(kRandom, random);
    profile->TryToGetString(kDisplayName, display);
  }
  const eSexType sex = female ? SEX_FEMALE : SEX_MALE;
  if (random) {
    AssignRandomName(name, sex);
  } else {
    snprintf(name, CTournamentPlayer::kNameSize, "%s", display);
  }
  return sex;
}

void CPlayerManager::AssignRandomName(char* name, eSexType sex) {
  const char* first = sex == SEX_FEMALE ? Rotate(gs_FemaleNames, m_NameCount) : Rotate(gs_MaleNames, m_NameCount);
  snprintf(name, CTournamentPlayer::kNameSize, "%s %s", first, Rotate(gs_LastNames, m_NameCount));
  ++m_NameCount;
}

int gGetScaledVoiceIndexFromProfile(const CTable* profile) {
  static const u32 kVoiceIndex = SYSID("VoiceIndex");
  int voice = 0;
  if (profile != nullptr) {
    profile->TryToGetInteger(kVoiceIndex, voice);
  }
  return voice;
}

int gConvertToBaseVoiceIndex(int voice) {
  if (voice >= 1 && voice <= 30) {
    return voice;
  }
  if (voice >= 101 && voice <= 118) {
    return voice - 70;
  }
  if (voice >= 201 && voice <= 209) {
    return voice - 152;
  }
  return 0;
}

void CPlayerManager::AddAdditionalPros(u32 key) {
  const CTable* pros = CTable::s_pGlobalTable != nullptr ? CTable::s_pGlobalTable->GetTable(key, false) : nullptr;
  m_LastAdditionalProsKey = key;
  m_NumAdditionalPros = 0;
  for (const CTableItem* item = pros != nullptr ? pros->m_pItemListHead : nullptr; item != nullptr;
       item = item->GetNextItem()) {
    ++m_NumAdditionalPros;
  }
}

void CPlayerManager::InitAllPlayers() {
  static const u32 kCharacterProfiles = 0x2CCE935E;
  const CTable* profiles =
      CTable::s_pGlobalTable != nullptr ? CTable::s_pGlobalTable->GetTable(kCharacterProfiles, false) : nullptr;
  const int count = profiles != nullptr ? profiles->m_iNumItems : 0;
  for (int i = 0; i < kNumTournPlayers; ++i) {
    CTournamentPlayer& entry = m_PMTournPlayerList[i];
    const CTable* profile = count > 0 ? profiles->GetTableByIndex(i % count, false) : nullptr;
    entry.m_PlayerSysID = profile != nullptr ? profile->GetName() : 0;
    entry.m_Sex = GetNameAndSexFromProfile(profile, entry.m_Name);
    AssignRandomName(entry.m_Name, entry.m_Sex);
    entry.m_VoiceIndex = gConvertToBaseVoiceIndex(gGetScaledVoiceIndexFromProfile(profile));
    entry.m_InUse = false;
    entry.m_Pro = false;
    entry.m_Cash = 0;
  }
}

void CPlayerManager::AssignPlayersForGame(u32 playerTable, ePMAssignmentTypes assignment, int players, u32,
                                          bool seatUser) {
  const u32 kAssignedPlayers = 0xB3C27DAD;
  const u32 kProfileID = SYSID("ID");
  const u32 kUserProfile = 0xE5F7E890;
  if (CTable::s_pGlobalTable == nullptr) {
    return;
  }
  CTable* assigned = CTable::s_pGlobalTable->AddTable(kAssignedPlayers);
  assigned->DeleteAllItems();
  if (assignment == PM_ASSIGN_SAVED_PLAYERS) {
    // The saved list holds the user's own row at his seat.
    const CTable* saved = CTable::s_pGlobalTable->GetTable(playerTable, false);
    for (int i = 0; saved != nullptr && i < saved->m_iNumItems && i < players; ++i) {
      const CTable* row = saved->GetTableByIndex(i, false);
      u32 profile = 0;
      if (row != nullptr && row->TryToGetSysID(kProfileID, profile)) {
        assigned->AddTableToTail()->AddSysID(kProfileID, profile);
      }
    }
    return;
  }
  if (seatUser) {
    assigned->AddTableToTail()->AddSysID(kProfileID, kUserProfile);
  }
}
