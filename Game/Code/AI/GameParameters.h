// The description of one game to be played, filled by the launches from the defaults of
// gInitDefaultGameParameters, copied whole by the session and the saved games.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/PokerGameEnums.h"

enum eNetGameType {
  NETGAMETYPE_OPEN_TABLE = 0,
  NETGAMETYPE_SIT_N_GO = 1,
  NETGAMETYPE_MULTITABLE = 2,
};

// How the opponents are chosen.
enum ePMAssignmentTypes {
  PM_ASSIGN_NONE = -1,
  PM_ASSIGN_RANDOM = 0,
  PM_ASSIGN_NO_PROS = 1,
  PM_ASSIGN_ALL_PROS = 2,
  PM_ASSIGN_ALL_PROS_USER_SELECTABLE = 3,
  PM_ASSIGN_MAX_USER_SELECTABLE = 3,
  PM_ASSIGN_ALL_PROS_NO_ROOKIE = 4,
  PM_ASSIGN_SAME_AS_PREVIOUS = 5,
  PM_ASSIGN_RANDOM_TOURNAMENT = 6,
  PM_ASSIGN_SAVED_PLAYERS = 7,
  PM_ASSIGN_8TABLE_EVENT = 8,
  PM_ASSIGN_FEATURED_PRO = 9,
};

struct SGameInitParameters {
  static constexpr int kNameSize = 64;  // at most 63 characters

  char name[kNameSize];
  eTournMode tournMode;
  ePokerGameType gameType;
  eNetGameType netGameType;
  u32 decisionTimer;  // milliseconds of networked play, 0 for none
  s32 numPlayers;
  s32 numBots;
  s32 numTables;
  s32 aiGame;
  s32 startingCash;
  eBetLimitType bettingType;
  s32 minLimit;
  s32 ante;
  s32 blind;
  s32 anteStartLevel;
  u32 iCurrentLevel;  // name id of the venue
  s32 restoreSavedData;
  ePMAssignmentTypes playersType;
};

// The final-table level, the default venue.
const u32 kDefaultGameLevel = 0xF93D4574;

// The parameters of the next game, filled by the launches; the session is created from them.
extern SGameInitParameters globalGameInitParams;

// Writes the defaults of every field but decisionTimer and aiGame, which stay as they were.
void gInitDefaultGameParameters(SGameInitParameters* p);

// Whether the parameters can make a game. When they cannot, message receives the first
// field at fault with its value and allowed range, and the game must not start.
bool gCheckGameParameters(const SGameInitParameters* p, char* message, int size);
