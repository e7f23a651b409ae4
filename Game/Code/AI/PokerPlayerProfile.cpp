// A player's identity from his profile, and his saved career statistics.
#include <cstdio>

#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/AI/UserPlayerName.h"
#include "Math/Random.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kCharacterProfiles = 0x2CCE935E;
const u32 kHumanKey = 0x5A9D2A0A;
const u32 kNetworkKey = 0x9F7B7843;
const u32 kTightnessKey = 0x8502F803;
const u32 kTightnessDeviationKey = 0x6F578C0B;
const u32 kDefaultMaleProfile = 0x933A90AA;
const u32 kDefaultFemaleProfile = 0x70857CDB;
const u32 kPersonalityKey = 0x1E306F51;
const u32 kRandomKey = 0xE9C4252A;
const u32 kCharacterLinkKey = 0x3F9C649B;
const u32 kVoiceKey = 0x1804A7C4;
const u32 kVoicePersonalities = 0x36DDEBF4;
const u32 kProKey = SYSID("Pro");
const u32 kCareerPlayerStats = 0x3FB014EF;
const u32 kNoCareerStatsKey = 0xE114192E;
const u32 kHomeGameEvent = 0x6EED9C44;

// Gives null when the lookup leaves the pointer as it was, and callers test for that. The global
// table itself must already exist, since it is dereferenced without a check.
CTable* FindGlobalTable(u32 id) {
  CTable* table = nullptr;
  CTable::s_pGlobalTable->TryToGetTable(id, table);
  return table;
}

CTable* FindProfile(u32 id) {
  CTable* profiles = FindGlobalTable(kCharacterProfiles);
  CTable* profile = nullptr;
  if (profiles != nullptr) {
    profiles->TryToGetTable(id, profile);
  }
  return profile;
}

// A missing profile and a missing key both read as false, so a flag counts only where the profile
// sets it.
bool ProfileBoolean(const CTable* profile, u32 key) {
  bool value = false;
  if (profile != nullptr) {
    profile->TryToGetBoolean(key, value);
  }
  return value;
}

// Keeps the result usable as an index into gPersonalityNames. Both -1 and MAX_PERSONALITY_TYPES,
// for example, become PERSONALITY_NEU_BLAND.
ePersonalityTypes ValidPersonality(int value) {
  return (value >= 0 && value < MAX_PERSONALITY_TYPES) ? static_cast<ePersonalityTypes>(value)
                                                        : PERSONALITY_NEU_BLAND;
}

}  // namespace

// InitPlayerData indexes this by personality value, so the names must stay in enum order.
const char* const gPersonalityNames[MAX_PERSONALITY_TYPES] = {
    "PERSONALITY_ZOM_FRIEND", "PERSONALITY_ZOM_BLAND", "PERSONALITY_ZOM_HOSTILE",
    "PERSONALITY_NEU_FRIEND", "PERSONALITY_NEU_BLAND", "PERSONALITY_NEU_HOSTILE",
    "PERSONALITY_MAN_FRIEND", "PERSONALITY_MAN_BLAND", "PERSONALITY_MAN_HOSTILE",
};

// Sets neutral defaults first, then overrides them with what the profile holds. When the ID has no
// profile, the player gets a random identity instead and the AI flag, local flag and tightness
// keep their earlier values.
void CPokerPlayer::InitPlayerData(u32 playerSysID) {
  SetSex(SEX_MALE);
  gSetReplicated(*this, m_Personality, PERSONALITY_NEU_BLAND, GROUP_IDENTITY);
  m_PlayerSysID = playerSysID;
  CTable* profile = FindProfile(playerSysID);
  if (profile == nullptr) {
    AssignRandomProfile(static_cast<int>(playerSysID));
    return;
  }
  m_pPlayerProfile = profile;
  // Both flags are stored inverted: a profile that has neither key describes an AI player who is
  // local.
  SetAI(!ProfileBoolean(profile, kHumanKey));
  m_bIsLocal = !ProfileBoolean(profile, kNetworkKey);
  char name[kNameSize] = "";
  SetSex(gPlayerManager.GetNameAndSexFromProfile(profile, name));
  // Only the user's own profile ID has its name passed through gGetUserPlayerName; the others use
  // the name from the profile as it stands.
  SetPlayerName(playerSysID == kUserPlayerSysID ? gGetUserPlayerName(name) : name);
  gSetReplicated(*this, m_Personality, GetPersonalityFromProfile(profile), GROUP_IDENTITY);
  // The current tightness follows the base only when the profile supplies one. The deviation below
  // is read on its own, whether or not a base was found.
  if (profile->TryToGetInteger(kTightnessKey, m_AttrTightnessPercent.mBase)) {
    m_AttrTightnessPercent.mCurrent = m_AttrTightnessPercent.mBase;
  }
  profile->TryToGetInteger(kTightnessDeviationKey, m_AttrTightnessPercent.mDeviation);
  SysMessage("Initing Player %s, Personality = %s(%d)\n", m_Name, gPersonalityNames[m_Personality], m_Personality);
}

// The reason is used only in the log line: InitPlayerData passes the profile ID it could not find,
// ChangePlayerData the entrant index that gave nobody.
void CPokerPlayer::AssignRandomProfile(int reason) {
  SysMessage("\n ---- WARNING - Init-Player_Data with random player(%d)!!!\n\n", reason);
  const bool female = GameRandom.GetRandom(101) < gPlayerManager.m_FemalePercentage;
  SetSex(female ? SEX_FEMALE : SEX_MALE);
  gSetReplicated(*this, m_Personality, GetRandomPersonality(), GROUP_IDENTITY);
  char name[kNameSize] = "";
  gPlayerManager.AssignRandomName(name, m_Sex);
  SetPlayerName(name);
  m_PlayerSysID = female ? kDefaultFemaleProfile : kDefaultMaleProfile;
  m_pPlayerProfile = FindProfile(m_PlayerSysID);
}

// Turns this same player object into another tournament entrant, or into a random player when the
// index is negative or finds no entrant. The AI and career statistics are then set up again,
// because both belonged to the previous identity.
void CPokerPlayer::ChangePlayerData(int tournPlayerIndex) {
  SetSex(SEX_MALE);
  gSetReplicated(*this, m_Personality, PERSONALITY_NEU_BLAND, GROUP_IDENTITY);
  CTournamentPlayer* entrant = nullptr;
  if (tournPlayerIndex >= 0) {
    entrant = m_pGame != nullptr ? m_pGame->GetTournPlayer(tournPlayerIndex)
                                 : gPlayerManager.GetPMTournPlayer(tournPlayerIndex);
  }
  if (entrant != nullptr) {
    SetPlayerName(entrant->m_Name);
    SetSex(entrant->m_Sex);
    m_PlayerSysID = entrant->m_PlayerSysID;
    m_pPlayerProfile = FindProfile(m_PlayerSysID);
    gSetReplicated(*this, m_Personality, GetPersonalityFromProfile(m_pPlayerProfile), GROUP_IDENTITY);
    SetAI(true);
    // The entrant is an AI, so a game that had this object as its key player must let go of it.
    if (m_pGame != nullptr && m_pGame->GetKeyPlayer() == this) {
      m_pGame->SetKeyPlayer(nullptr);
    }
  } else {
    AssignRandomProfile(tournPlayerIndex);
  }
  SetupAI(nullptr);
  // This must run before the restore: until it does, m_pCareerStats still refers to the previous
  // identity's table.
  InitializeCareerStatsTable();
  RestoreSavedCareerStats();
}

// Tries three sources in turn: a personality set in the profile, a flag asking for a random one,
// and the personality tied to the linked character's voice. If none applies the result is
// PERSONALITY_NEU_BLAND.
ePersonalityTypes CPokerPlayer::GetPersonalityFromProfile(const CTable* profile) const {
  if (profile == nullptr) {
    return PERSONALITY_NEU_BLAND;
  }
  int personality = PERSONALITY_NEU_BLAND;
  // A value that is present but out of range ends the search here with the bland default; it does
  // not fall through to the other sources.
  if (profile->TryToGetInteger(kPersonalityKey, personality)) {
    return ValidPersonality(personality);
  }
  if (ProfileBoolean(profile, kRandomKey)) {
    return GetRandomPersonality();
  }
  u32 characterID = 0;
  u32 voice = 0;
  const CTable* character = nullptr;
  const CTable* voices = FindGlobalTable(kVoicePersonalities);
  // Follows profile to character ID, character table to voice ID, and voice ID to personality. The
  // order of the tests matters, as character is looked up and checked for null before it is read.
  if (profile->TryToGetSysID(kCharacterLinkKey, characterID) &&
      (character = FindGlobalTable(characterID)) != nullptr && character->TryToGetSysID(kVoiceKey, voice) &&
      voices != nullptr && voices->TryToGetInteger(voice, personality)) {
    return ValidPersonality(personality);
  }
  return PERSONALITY_NEU_BLAND;
}

ePersonalityTypes CPokerPlayer::GetRandomPersonality() {
  return static_cast<ePersonalityTypes>(EngAsyncRandom.GetRandom(MAX_PERSONALITY_TYPES));
}

int CPokerPlayer::GetBaseVoiceIndex() const {
  return m_pPlayerProfile != nullptr ? gConvertToBaseVoiceIndex(gGetScaledVoiceIndexFromProfile(m_pPlayerProfile)) : 0;
}

void CPokerPlayer::SetBaseVoiceString(const char* voice) {
  // Copies at most six characters of the voice string, so a longer one is cut rather than refused.
  snprintf(m_BaseVoiceString, sizeof(m_BaseVoiceString), "%.6s", voice);
}

bool CPokerPlayer::IsPro() const { return ProfileBoolean(m_pPlayerProfile, kProKey); }

// A null m_pCareerStats means that this player keeps no saved career, and both restoring and
// updating test for it. It is cleared first so that an early return cannot leave the previous
// identity's table in place.
void CPokerPlayer::InitializeCareerStatsTable() {
  m_pCareerStats = nullptr;
  if (m_pPlayerProfile == nullptr || m_PlayerSysID == 0 || ProfileBoolean(m_pPlayerProfile, kNoCareerStatsKey)) {
    return;
  }
  CTable* stats = FindGlobalTable(kCareerPlayerStats);
  if (stats == nullptr) {
    return;
  }
  if (!stats->TryToGetTable(m_PlayerSysID, m_pCareerStats)) {
    SysMessage("Adding Career Stats for %s\n", m_Name);
    m_pCareerStats = stats->AddTable(m_PlayerSysID);
  }
}

void CPokerPlayer::RestoreSavedCareerStats() {
  if (m_pCareerStats != nullptr) {
    m_CareerStats.RestoreSavedStats(m_pCareerStats);
  }
}

// Returns true only if the hand was written to the career table. Play outside a career game, the
// home game event and a player without a career table all leave the saved figures alone.
bool CPokerPlayer::UpdateSavedCareerStats(const CGameStats* handStats) {
  if (m_pGame == nullptr || !m_pGame->IsCareerGame() || m_pGame->m_iCurrentEvent == kHomeGameEvent ||
      m_pCareerStats == nullptr) {
    return false;
  }
  // The saved figures are loaded before the hand is merged in, so the hand is applied to what the
  // table holds and not to whatever m_CareerStats held. The last step writes the result back to
  // the same table.
  m_CareerStats.RestoreSavedStats(m_pCareerStats);
  m_CareerStats.UpdateStats(handStats);
  m_CareerStats.BuildStatsForSaving(m_pCareerStats);
  return true;
}
