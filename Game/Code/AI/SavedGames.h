// The six saved games in progress as the launches use them. Placeholder until the saved
// games land: slots hold only what a resume reads, and nothing writes or stores them yet.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameParameters.h"

enum eSavedDataType {
  SAVED_DATA_CUSTOM_GAME = 0,
  SAVED_DATA_CUSTOM_TOURNAMENT = 1,
  SAVED_DATA_VORN_EVENT = 2,
  SAVED_DATA_FANTASY_EVENT = 3,
  SAVED_DATA_HEADSUP = 4,
  SAVED_DATA_HOLDEM_FOLDEM = 5,
  MAX_SAVED_DATA_TYPES = 6,
};

// One saved game in progress.
struct ssavedGameInfo {
  u32 m_iCurrentEvent;
  int m_ValidData;
  int m_NumPlayers;
  int m_CurrentTournTables;
  SGameInitParameters sGameInitParams;
};

extern ssavedGameInfo gSavedGameData[MAX_SAVED_DATA_TYPES];

void gSetCurrentSaveDataType(eSavedDataType type);
eSavedDataType gGetCurrentSaveDataType();
// The slot holds a game that can be resumed.
bool gIsSaveGameDataValid(eSavedDataType type);
ssavedGameInfo* gGetSaveDataPtr(eSavedDataType type);
// The id of the slot's saved-players table in the global table.
u32 gGetSavedPlayersTableID(eSavedDataType type);
// The slot to and from its sub-table of the global table; the saved games fill these in.
void gBuildGameDataForSaving(eSavedDataType type, u32 tableID);
void gRestoreGameDataAfterLoading(eSavedDataType type, u32 tableID);
