/*
 * Fills a game description with defaults and decides whether a description can start a game. The
 * check goes from the enumerated fields to the player and table counts and then to the money,
 * because the chip limit is computed from values the earlier steps have accepted. It stops at the
 * first failure, whose text is left in the caller's buffer.
 */
#include "Game/Code/AI/GameParameters.h"

#include <cstdio>

#include "Game/Code/AI/PokerVariants.h"

SGameInitParameters globalGameInitParams = {};

void gInitDefaultGameParameters(SGameInitParameters* p) {
  snprintf(p->name, sizeof(p->name), "%s", "VORN Event");
  p->tournMode = TOURNAMENT_NONE;
  p->gameType = PG_TEXAS_HOLD_EM;
  p->netGameType = NETGAMETYPE_OPEN_TABLE;
  p->numPlayers = 9;
  p->numBots = 0;
  p->numTables = 1;
  p->startingCash = 10000;
  p->bettingType = BETLIMIT_NO_LIMIT;
  p->minLimit = 0;
  p->ante = 0;
  p->blind = 100;
  p->anteStartLevel = 1;
  p->iCurrentLevel = kDefaultGameLevel;
  p->restoreSavedData = 0;
  p->playersType = PM_ASSIGN_RANDOM;
}

namespace {

const int kMaxTables = 8;
const int kMaxSeats = 9;
const int kMaxInt = 0x7FFFFFFF;

// The message is written only on failure, so in the chained calls of gCheckGameParameters, which
// stop at the first false, it names the first bad field.
bool InRange(const char* field, int value, int low, int high, char* message, int size) {
  if (value >= low && value <= high) {
    return true;
  }
  snprintf(message, static_cast<size_t>(size), "%s %d is outside %d to %d", field, value, low, high);
  return false;
}

// Players who start with startingCash: the tournament counts of the table set-up.
int StartingPlayers(const SGameInitParameters* p) {
  const int seats = gSeatsPerTable(p->gameType);
  switch (p->tournMode) {
    case TOURNAMENT_HEADS_UP:
      // numTables has no range check in this mode, so it is limited to 1 to 8 here; two players
      // sit at each table.
      return 2 * (p->numTables < 1 ? 1 : (p->numTables > kMaxTables ? kMaxTables : p->numTables));
    case TOURNAMENT_NONE:
    case TOURNAMENT_HEADS_UP_LADDER:
      return p->numPlayers < seats ? p->numPlayers : seats;
    default:
      return p->numTables * seats;
  }
}

}  // namespace

bool gCheckGameParameters(const SGameInitParameters* p, char* message, int size) {
  if (!InRange("gameType", p->gameType, PG_TEXAS_HOLD_EM, MAX_POKERGAME_TYPES - 1, message, size) ||
      !InRange("bettingType", p->bettingType, BETLIMIT_NO_LIMIT, MAX_BETLIMIT_TYPES - 1, message, size) ||
      !InRange("tournMode", p->tournMode, TOURNAMENT_NONE, TOURNAMENT_HEADS_UP_LADDER, message, size)) {
    return false;
  }
  // The forms played at one table of numPlayers.
  const bool seatsTable = p->tournMode == TOURNAMENT_NONE || p->tournMode == TOURNAMENT_FAKING ||
                          p->tournMode == TOURNAMENT_HEADS_UP_LADDER;
  if (seatsTable && !InRange("numPlayers", p->numPlayers, 2, kMaxSeats, message, size)) {
    return false;
  }
  if (p->tournMode == TOURNAMENT_MULTI_TABLE && !InRange("numTables", p->numTables, 1, kMaxTables, message, size)) {
    return false;
  }
  // The cap keeps numTables times up to nine seats within an int when StartingPlayers multiplies
  // them.
  if (p->tournMode == TOURNAMENT_FAKING && !InRange("numTables", p->numTables, 1, kMaxInt / kMaxSeats, message, size)) {
    return false;
  }
  // The chips of all players together must fit the tournament's total.
  const int players = StartingPlayers(p);
  // Dividing the limit by the player count avoids the overflow that multiplying the chips could
  // cause: nine players may have at most 238609294 each.
  return InRange("startingCash", p->startingCash, 1, kMaxInt / players, message, size) &&
         InRange("blind", p->blind, 0, kMaxInt, message, size) && InRange("ante", p->ante, 0, kMaxInt, message, size) &&
         InRange("minLimit", p->minLimit, 0, kMaxInt, message, size);
}
