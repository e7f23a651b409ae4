// The opponent roster: 100 player profiles built once from the data (the professionals,
// the predefined players and generated ones), the tournament players of the current game
// chosen from them by an assignment type, and the voices of the seated players, no two the
// same.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerPlayerEnums.h"

class CTable;

// An entrant of a tournament field.
class CTournamentPlayer {
 public:
  static constexpr int kNameSize = 24;

  CTournamentPlayer() { Clear(); }
  virtual ~CTournamentPlayer() {}

  void Clear();
  // The profile id, a male non-professional with no chips, not in use; then the name, sex,
  // professional flag and voice from the profile, or, when it cannot be read, a generated
  // player of the generic profile of his sex.
  void InitTournPlayerData(u32 id);
  // 0 on success; 1 id 0, 2 no profiles table, 3 no such profile, 4 null profile.
  int InitTournPlayerDataFromID(u32 id, const CTable* profiles);
  // The entry's chips for a faked tournament.
  void InitTournPlayerForGame(int cash) { m_Cash = cash; }
  // Every field of from into this entry; a null source clears it and names it "Empty".
  void CopyTourneyPlayerData(const CTournamentPlayer* from);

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
  // The most players a game can seat: whole tables of nine within the 100 records.
  static constexpr int kMaxAssignedPlayers = 99;

  CPlayerManager();

  // Builds the roster once; false (and an empty roster) without the all-players list.
  bool InitAllPlayers();
  // Chooses the field of a game into the assigned-players list; the type actually used
  // (PM_ASSIGN_NONE for a player count outside 1 to 99, which changes nothing). Without a
  // roster (no all-players list) only the user is seated.
  ePMAssignmentTypes AssignPlayersForGame(u32 playerTable, ePMAssignmentTypes type, int players, u32 featuredPro,
                                          bool seatUser);
  // Permutes the roster into the 100 records; the user's random record, -1 for none.
  int RandomizePlayers(ePMAssignmentTypes type, int players, u32 pro);
  // Marks players records in use from record first on, then from record 0, skipping skip and
  // voices taken; how many are in use.
  int InitializeInUsePlayers(int players, int first, u32 skip);
  // Claims a base voice: 0 when another player has it (voice 0 is always free), else its new
  // count.
  int CheckForUnAllocatedVoice(int voice);
  // The pro list copied into the named global list in a random order; the number of pros.
  int RandomizePros(u32 list, int minimum);
  // Empties the named list (added when missing) and appends every id of every list named in
  // the list of lists; the count.
  int BuildAnyPlayerList(u32 list, u32 listOfLists);
  CTable* GetAllPlayersTable() const;
  // The ids of the named table that are new professionals join the added pros (and the
  // roster is rebuilt); how many were added.
  int AddAdditionalPros(u32 table);
  int AddAllMissingPros();
  void RestoreDefaultPros();
  bool IsThisProAvailable(u32 pro) const;

  // A generated "%s %s" name of that sex (at most 22 characters).
  void AssignRandomName(char* name, eSexType sex);
  // Writes the display name (at most 23 characters) and returns the profile's sex.
  eSexType GetNameAndSexFromProfile(const CTable* profile, char* name);
  // Shuffles the name tables; the first name-entry code then writes fixed names over them.
  void RandomizeAllNames();
  void RandomizeNames(const char** table, int count);
  void NonRandomizeNames();
  void ClearNameCounts();

  // Record i (0 to 99), null outside.
  CTournamentPlayer* GetPMTournPlayer(int i);

  bool m_Inited;
  u32 m_DefaultPlayerIDs[kNumTournPlayers];
  u16 m_RandomizedIndexes[kNumTournPlayers];
  CTournamentPlayer m_PMTournPlayerList[kNumTournPlayers];
  CTable* mp_AllPlayerProfiles;
  int m_PlayerCount;
  int m_FemaleNameCount;
  int m_MaleNameCount;
  int m_LastNameCount;
  int m_NumPros;
  int m_NumHumans;
  int m_NumPredefinedPlayers;
  int m_AssignedCount;
  int m_FemalePercentage;
  u16 m_VoiceCount[kNumVoices];

 private:
  void ClearRoster();
  // The next roster id past the all-players list: a generic female or male profile.
  u32 GenericProfileID() const;
  void SwapIndexes(int a, int b);
  // The ids of the seats, rounded up to whole tables with the rookie in empty ones.
  int FillSeats(u32* seats, ePMAssignmentTypes type, int players, u32 pro, bool seatUser);
  // Without a roster the user alone is seated (when he plays; the table's own players take
  // the other seats) and the records are generated players.
  int FillWithoutRoster(u32* seats, bool seatUser);
};

extern CPlayerManager gPlayerManager;

// The pro list, null before the roster is built.
CTable* gGetProPlayerTable();
// "VoiceIndex", else the blueprint's "Voice" through the voice map, else 0.
int gGetScaledVoiceIndexFromProfile(const CTable* profile);
// 1-30 stay, 101-118 become 31-48, 201-209 become 49-57, anything else 0.
int gConvertToBaseVoiceIndex(int voice);
// One cleared statistics table per id of every list of the saved players' lists; the count,
// 0 when either table is missing.
int gBuildandClearSavedPlayerStats();
