// The six saved games in progress, one slot per kind of game, and their stored form: each
// slot is written into and read back from a sub-table of the global table, which goes to
// storage with the career.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/GameStats.h"
#include "Game/Code/AI/PlayerManager.h"

enum eSavedDataType {
  SAVED_DATA_CUSTOM_GAME = 0,
  SAVED_DATA_CUSTOM_TOURNAMENT = 1,
  SAVED_DATA_VORN_EVENT = 2,
  SAVED_DATA_FANTASY_EVENT = 3,
  SAVED_DATA_HEADSUP = 4,
  SAVED_DATA_HOLDEM_FOLDEM = 5,
  MAX_SAVED_DATA_TYPES = 6,
};

// One seat of a saved game.
struct sSavedPlayerInfo {
  static constexpr int kNameSize = 24;  // at most 23 characters

  char m_Name[kNameSize];
  int m_inUse;
  int m_Cash;
  int m_AwardPlace;  // 0 while playing, -1 for an empty seat
  u32 m_PlayerSysID;
  int m_ComebackPotential;
  CGameStats myStats;
};

// One saved game in progress.
struct ssavedGameInfo {
  static constexpr int kMaxSeats = 9;

  u32 m_iCurrentEvent;  // the career's, not the table's
  int m_ValidData;
  int m_NumHands;
  int m_HORSEGameChangeMod;
  int m_ButtonPlayerIndex;
  int m_NumPlayers;
  int m_CurrentAwardPlace;
  int m_RemainingTourneyPlayers;
  int m_CurrentTournTables;
  sSavedPlayerInfo PlayerInfo[kMaxSeats];
  CTournamentPlayer m_TournPlayerList[CPlayerManager::kNumTournPlayers];
  SGameInitParameters sGameInitParams;
};

// The profile id of the user's own player.
const u32 kUserPlayerSysID = 0xE5F7E890;

extern ssavedGameInfo gSavedGameData[MAX_SAVED_DATA_TYPES];
// For each kind, the global sub-table that holds its slot in storage.
extern const u32 gGameSavedData[MAX_SAVED_DATA_TYPES];

// Every slot zero and slot 0 current.
void gClearAllSaveData();
// Outside 0..5 logs and makes slot 0 current.
void gSetCurrentSaveDataType(eSavedDataType type);
eSavedDataType gGetCurrentSaveDataType();
// The slot exists and holds a game that can be resumed.
int gIsSaveGameDataValid(eSavedDataType type);
// Null outside 0..5.
ssavedGameInfo* gGetSaveDataPtr(eSavedDataType type);
// Every field of the slot zero; nothing outside 0..5.
void gClearSaveGameData(eSavedDataType type);
// The id of the slot's saved-players table in the global table; 0 outside 0..5.
u32 gGetSavedPlayersTableID(eSavedDataType type);

// The slot into the existing global sub-table tableID (emptied first). 1, with nothing
// written, for a kind outside 0..5 or a missing sub-table; else 0.
int gBuildGameDataForSaving(eSavedDataType type, u32 tableID);
// The slot from the global sub-table tableID. 1, with the slot unchanged, for a kind
// outside 0..5 or a missing sub-table; else 0. The sub-table is outside input: names are
// cut to their arrays, and a slot whose seat count, button seat, game parameters or roster
// sexes and voices are out of range is left invalid, with a log line naming the field.
int gRestoreGameDataAfterLoading(eSavedDataType type, u32 tableID);
