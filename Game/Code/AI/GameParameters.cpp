#include "Game/Code/AI/GameParameters.h"

#include <cstdio>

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
