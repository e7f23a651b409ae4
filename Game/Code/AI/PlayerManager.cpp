// The roster's records: the tournament players, their names, sexes and voices from the
// character profiles, and the voices in use at the table.
#include "Game/Code/AI/PlayerManager.h"

#include <cstdio>
#include <cstring>

#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kCharacterProfiles = 0x2CCE935E;
const u32 kBlueprintKey = 0x3F9C649B;
const u32 kVoiceMap = 0xB98CA120;
const u32 kGenericFemale = 0x70857CDB;
const u32 kGenericMale = 0x933A90AA;

bool ProfileFlag(const CTable* profile, u32 key) {
  bool value = false;
  profile->TryToGetBoolean(key, value);
  return value;
}

// "Gender" as a name or a text.
bool IsMale(const CTable* blueprint) {
  u32 gender = 0;
  const char* text = nullptr;
  // The text form must match "Male" exactly, case included; a missing or different gender makes
  // the answer false.
  return (blueprint->TryToGetSysID(SYSID("Gender"), gender) && gender == SYSID("Male")) ||
         (blueprint->TryToGetString(SYSID("Gender"), text) && text != nullptr && std::strcmp(text, "Male") == 0);
}

// Gives null while no global table exists, so callers can treat that case like a missing table.
const CTable* GlobalTable(u32 id) {
  return CTable::s_pGlobalTable != nullptr ? CTable::s_pGlobalTable->GetTable(id, false) : nullptr;
}

}  // namespace

CPlayerManager gPlayerManager;

// Clears member by member because the class has virtual functions: a memset over the whole object
// would overwrite its vtable pointer as well.
void CTournamentPlayer::Clear() {
  std::memset(m_Name, 0, sizeof m_Name);
  m_PlayerSysID = 0;
  m_InUse = false;
  m_Pro = false;
  m_Sex = SEX_NONE;
  m_VoiceIndex = 0;
  m_Cash = 0;
}

void CTournamentPlayer::InitTournPlayerData(u32 id) {
  m_PlayerSysID = id;
  m_Sex = SEX_MALE;
  m_Cash = 0;
  m_Pro = false;
  m_InUse = false;
  // A failed read returns before it writes any field, so the defaults set above still hold when
  // the fallback below replaces sex, name and id.
  const int reason = InitTournPlayerDataFromID(id, gPlayerManager.mp_AllPlayerProfiles);
  if (reason != 0) {
    SysMessage(" --- WARNING - Creating Random Tournamnent Player (reason=%d)\n", reason);
    m_Sex = GameRandom.GetRandom(101) < gPlayerManager.m_FemalePercentage ? SEX_FEMALE : SEX_MALE;
    // The sex must be drawn first, since both the generated name and the generic profile id depend
    // on it.
    gPlayerManager.AssignRandomName(m_Name, m_Sex);
    // The generic profile of the sex, so that the player who takes this record has one.
    m_PlayerSysID = m_Sex == SEX_FEMALE ? kGenericFemale : kGenericMale;
  }
}

int CTournamentPlayer::InitTournPlayerDataFromID(u32 id, const CTable* profiles) {
  if (id == 0) {
    return 1;
  }
  if (profiles == nullptr) {
    return 2;
  }
  CTable* profile = nullptr;
  if (!profiles->TryToGetTable(id, profile)) {
    return 3;
  }
  if (profile == nullptr) {
    return 4;
  }
  m_Sex = gPlayerManager.GetNameAndSexFromProfile(profile, m_Name);
  m_Pro = ProfileFlag(profile, SYSID("Pro"));
  // Stored as a base index, the form that CheckForUnAllocatedVoice uses to index m_VoiceCount.
  m_VoiceIndex = gConvertToBaseVoiceIndex(gGetScaledVoiceIndexFromProfile(profile));
  return 0;
}

void CTournamentPlayer::CopyTourneyPlayerData(const CTournamentPlayer* from) {
  if (from == nullptr) {
    Clear();
    std::snprintf(m_Name, sizeof m_Name, "%s", "Empty");
    return;
  }
  std::memcpy(m_Name, from->m_Name, sizeof m_Name);
  // The copy takes all 24 bytes as they are, so the last one is forced to zero to keep the name
  // terminated even if the source was not.
  m_Name[kNameSize - 1] = '\0';
  m_PlayerSysID = from->m_PlayerSysID;
  m_InUse = from->m_InUse;
  m_Pro = from->m_Pro;
  m_Sex = from->m_Sex;
  m_VoiceIndex = from->m_VoiceIndex;
  m_Cash = from->m_Cash;
}

CPlayerManager::CPlayerManager()
    : m_Inited(false),
      m_DefaultPlayerIDs(),
      m_RandomizedIndexes(),
      mp_AllPlayerProfiles(nullptr),
      m_PlayerCount(0),
      m_FemaleNameCount(0),
      m_MaleNameCount(0),
      m_LastNameCount(0),
      m_NumPros(0),
      m_NumHumans(0),
      m_NumPredefinedPlayers(0),
      m_AssignedCount(0),
      m_FemalePercentage(18),
      m_VoiceCount() {
  // Starts as the identity order, so the index list is a valid permutation before any shuffle.
  for (int i = 0; i < kNumTournPlayers; ++i) {
    m_RandomizedIndexes[i] = static_cast<u16>(i);
  }
}

CTournamentPlayer* CPlayerManager::GetPMTournPlayer(int i) {
  return (i >= 0 && i < kNumTournPlayers) ? &m_PMTournPlayerList[i] : nullptr;
}

// Despite its name this also claims the voice. The first claim of voice 12 returns 1 and a second
// returns 0, while voice 0 can be shared and returns 1, 2, 3 and so on. An index outside the table
// is treated as voice 0.
int CPlayerManager::CheckForUnAllocatedVoice(int voice) {
  if (voice < 0 || voice >= kNumVoices) {
    voice = 0;
  }
  if (voice != 0 && m_VoiceCount[voice] != 0) {
    return 0;
  }
  // Stops at the largest u16 value; wrapping to 0 would make a successful claim look like a
  // refused one.
  if (m_VoiceCount[voice] < 0xFFFF) {
    ++m_VoiceCount[voice];
  }
  return m_VoiceCount[voice];
}

// A "Random" profile gets a generated name and skips the rest. Otherwise the profile's own display
// name and "Female" flag apply, unless it is "Custom" and its blueprint is found in the global
// table, in which case the blueprint can replace the name and decides the sex.
eSexType CPlayerManager::GetNameAndSexFromProfile(const CTable* profile, char* name) {
  const eSexType sex = profile != nullptr && ProfileFlag(profile, SYSID("Female")) ? SEX_FEMALE : SEX_MALE;
  if (profile != nullptr && ProfileFlag(profile, SYSID("Random"))) {
    AssignRandomName(name, sex);
    return sex;
  }
  const char* display = "";
  eSexType result = sex;
  if (profile != nullptr) {
    profile->TryToGetString(SYSID("displayName"), display);
    u32 blueprintID = 0;
    const CTable* blueprint = nullptr;
    if (ProfileFlag(profile, SYSID("Custom")) && profile->TryToGetSysID(kBlueprintKey, blueprintID) &&
        (blueprint = GlobalTable(blueprintID)) != nullptr) {
      blueprint->TryToGetString(SYSID("displayName"), display);
      // A blueprint without a readable "Male" gender counts as female, whatever the profile's own
      // flag says.
      result = IsMale(blueprint) ? SEX_MALE : SEX_FEMALE;
    }
  }
  // Cuts longer names to 23 characters plus the terminator, so the caller's buffer must have room
  // for kNameSize bytes.
  std::snprintf(name, CTournamentPlayer::kNameSize, "%s", display != nullptr ? display : "");
  return result;
}

// An explicit "VoiceIndex" wins over the blueprint. The result is still in the scaled numbering
// and has to pass through gConvertToBaseVoiceIndex before it can index the voice counts.
int gGetScaledVoiceIndexFromProfile(const CTable* profile) {
  if (profile == nullptr) {
    return 0;
  }
  int voice = 0;
  if (profile->TryToGetInteger(SYSID("VoiceIndex"), voice)) {
    return voice;
  }
  u32 blueprintID = 0;
  u32 voiceID = 0;
  const CTable* blueprint = nullptr;
  const CTable* map = GlobalTable(kVoiceMap);
  // The chain stops at the first missing link, so the blueprint is only read once it is known to
  // exist and the map only once it is known to be non-null.
  if (profile->TryToGetSysID(kBlueprintKey, blueprintID) && (blueprint = GlobalTable(blueprintID)) != nullptr &&
      blueprint->TryToGetSysID(SYSID("Voice"), voiceID) && map != nullptr && map->TryToGetInteger(voiceID, voice)) {
    return voice;
  }
  return 0;
}

// Packs three separate ranges end to end: 30 stays 30, 101 becomes 31, 118 becomes 48, 201 becomes
// 49 and 209 becomes 57. That fills indexes 1 to 57 of the 58 voice counts without overlap and
// leaves 0, the shareable voice, for all other input.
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
