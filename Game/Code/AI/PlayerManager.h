// The opponent roster as the poker engine uses it: the tournament players of the current
// game, names and sexes from profiles, generated names and voice numbers. Placeholder
// until the roster lands: its player manager replaces this file.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerPlayerEnums.h"

class CTable;

// An entrant of a tournament field.
class CTournamentPlayer {
 public:
  static constexpr int kNameSize = 24;

  CTournamentPlayer();
  virtual ~CTournamentPlayer() {}

  // The entry's chips for a faked tournament.
  void InitTournPlayerForGame(int cash) { m_Cash = cash; }
  // Every field of from into this entry.
  void CopyTourneyPlayerData(const CTournamentPlayer* from) { *this = *from; }

  char m_Name[kNameSize];
  u32 m_PlayerSysID;
  bool m_InUse;
  bool m_Pro;
  eSexType m_Sex;
  int m_VoiceIndex;
  int m_Cash;
};

class CPlayerManager {
 public:
  static constexpr int kNumTournPlayers = 100;
  static constexpr int kNumVoices = 58;

  CPlayerManager() : m_FemalePercentage(18), m_NameCount(0), m_VoiceCount() {}

  // Entry i (0 to 99), null outside.
  CTournamentPlayer* GetPMTournPlayer(int i);
  // Writes the display name (at most 23 characters) and returns the profile's sex: female
  // when "Female" is true; a "Random" profile gets a generated name, others "displayName".
  eSexType GetNameAndSexFromProfile(const CTable* profile, char* name);
  // Writes a generated "%s %s" name of that sex (at most 23 characters).
  void AssignRandomName(char* name, eSexType sex);
  // Builds the roster's player lists. Until the roster lands, the tournament players take
  // the character profiles in turn, with generated names.
  void InitAllPlayers();
  // Fills the assigned-players list for a game of players seats. Placeholder until the roster
  // lands: saved players are the first players rows of playerTable, in order; otherwise, with
  // the seat-the-user flag the list holds the user's profile alone, so the session seats him
  // first and its generic profile in the other seats.
  void AssignPlayersForGame(u32 playerTable, ePMAssignmentTypes assignment, int players, u32 featuredPro, bool flag);

  // Makes the professionals listed in the global table under key available as opponents.
  // Placeholder until the roster lands (Career II's): remembers the list's key and length.
  void AddAdditionalPros(u32 key);
  u32 m_LastAdditionalProsKey = 0;
  int m_NumAdditionalPros = 0;

  // Career II's (called by the career until the roster lands): the professionals are the
  // global list 0x7B4CC4C4. RandomizePros copies them into the named global list (added
  // when missing) in a GameRandom order and returns their number; IsThisProAvailable tells
  // whether the list holds the id; RestoreDefaultPros forgets the added professionals.
  int RandomizePros(u32 list, int minimum);
  bool IsThisProAvailable(u32 pro) const;
  void RestoreDefaultPros();

  // The generated names start again from the first.
  void ClearNameCounts() { m_NameCount = 0; }
  // True when no player uses the voice yet; voice 0 (none) is never taken.
  bool CheckForUnAllocatedVoice(int voice) const {
    return voice <= 0 || voice >= kNumVoices || m_VoiceCount[voice] == 0;
  }

  CTournamentPlayer m_PMTournPlayerList[kNumTournPlayers];
  int m_FemalePercentage;  // share of female generated players
  int m_NameCount;
  int m_VoiceCount[kNumVoices];  // players using each voice
};

extern CPlayerManager gPlayerManager;

// Career II's (called by the pro selection until the roster lands): the professionals' list,
// 0x7B4CC4C4; null when the global table lacks it.
CTable* gGetProPlayerTable();

// The profile's "VoiceIndex", 0 without one.
int gGetScaledVoiceIndexFromProfile(const CTable* profile);
// 1-30 stay, 101-118 become 31-48, 201-209 become 49-57, anything else 0.
int gConvertToBaseVoiceIndex(int voice);
