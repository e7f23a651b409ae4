/*
 * Supplies names, blind sizes and event table counts for the poker variants, and sets two global
 * options. Out-of-range arguments to the lookups are clamped or answered with an empty string, so
 * they do not index past a table. The game name goes through a one-entry cache in two globals,
 * which hold the last index and its text.
 */
#include "Game/Code/AI/GameTypes.h"

#include <cstdio>

#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "Table/Table.h"

namespace {

const u32 kGameNameStrings = 0x39B9D651;
const u32 kGameSpeedOption = 0x46E91D3E;
const u32 kDebugMenuKey = 0xF82FA74F;
const int kMaxGameNameIndex = 14;

}  // namespace

const ePokerGameType gHORSEGames[gNumHORSEGames] = {PG_TEXAS_HOLD_EM, PG_OMAHA, PG_RAZZ, PG_SEVEN_CARD_STUD,
                                                     PG_SEVEN_CARD_STUD_HI_LOW};

const char* const gBetLimitTypeNames[MAX_BETLIMIT_TYPES] = {"No Limit", "Pot Limit", "Limit", "Ante Only"};
const char* const gBetLimitTypeNamesShort[MAX_BETLIMIT_TYPES] = {"NL", "PL", "Lmt", "AO"};

const int VariableTournamentNumTables[kNumEventClasses][2] = {
    {1, 1},     {2, 7},     {7, 20},    {20, 40},   {40, 60},   {60, 80},
    {80, 100},  {100, 110}, {110, 140}, {140, 180}, {180, 250}, {680, 750},
};

int gLastDisplayedGameType = -1;
char gLastDisplayedGameString[64] = "";

const char* gGetBetLimitTypeNames(eBetLimitType type, bool shortName) {
  if (type < BETLIMIT_NO_LIMIT || type >= MAX_BETLIMIT_TYPES) {
    return "";
  }
  return shortName ? gBetLimitTypeNamesShort[type] : gBetLimitTypeNames[type];
}

const char* gGetGameName(ePokerGameType type) {
  // The limits are applied before the cache is checked, so all types above 14 share one entry. The
  // returned pointer is to the shared buffer, and a later call for another type overwrites its
  // text.
  int index = type;
  if (index > kMaxGameNameIndex) {
    index = kMaxGameNameIndex;
  }
  if (index < 0) {
    index = 0;
  }
  if (index != gLastDisplayedGameType) {
    const char* name = nullptr;
    CTable* names = nullptr;
    if (CTable::s_pGlobalTable->TryToGetTable(kGameNameStrings, names)) {
      names->TryToGetStringByIndex(index, name);
    }
    snprintf(gLastDisplayedGameString, sizeof(gLastDisplayedGameString), "%s", name != nullptr ? name : "");
    // A missing name is asked for again next time.
    gLastDisplayedGameType = name != nullptr ? index : -1;
  }
  return gLastDisplayedGameString;
}

int gFigureSmallBlind(int bigBlind) {
  // An odd blind has no whole half and is returned as it is: 25 gives 25, and 50 also gives 25.
  if (bigBlind == 1 || (bigBlind & 1) != 0) {
    return bigBlind;
  }
  return bigBlind / 2;
}

int gGetNumTablesFromEventClass(int eventClass) {
  if (eventClass < 1) {
    eventClass = 1;
  }
  if (eventClass > kNumEventClasses - 1) {
    eventClass = kNumEventClasses - 1;
  }
  // Class 2 holds 7 and 20, so the draw covers 13 values; class 0 has already become class 1.
  const int minimum = VariableTournamentNumTables[eventClass][0];
  int range = VariableTournamentNumTables[eventClass][1] - minimum;
  if (range < 1) {
    range = 1;
  }
  return minimum + GameRandom.GetRandom(range);
}

void gSetHandInstantResolve() {
  if (CTableFlowServices::Get().IsDemoMode() == 0) {
    CTableFlowServices::Get().SetGameOption(kGameSpeedOption, 2);
  }
}

void gSetDebugMenu(int on) {
  if (on != 0) {
    CTable::s_pGlobalTable->AddBoolean(kDebugMenuKey, true);
  } else {
    // Off removes the entry instead of storing false.
    CTable::s_pGlobalTable->Delete(kDebugMenuKey);
  }
}
