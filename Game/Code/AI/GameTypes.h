// The variants and betting structures as the screens and the career see them: names, the
// HORSE rotation, the small blind of a big blind and the table counts of career events.
#pragma once

#include "Game/Code/AI/PokerGameEnums.h"

// The HORSE rotation: Hold'em, Omaha, Razz, seven-card stud, stud high-low.
const int gNumHORSEGames = 5;
extern const ePokerGameType gHORSEGames[gNumHORSEGames];

// By eBetLimitType: "No Limit", "Pot Limit", "Limit", "Ante Only" and "NL", "PL", "Lmt", "AO".
extern const char* const gBetLimitTypeNames[MAX_BETLIMIT_TYPES];
extern const char* const gBetLimitTypeNamesShort[MAX_BETLIMIT_TYPES];
// "" for a value outside the four structures.
const char* gGetBetLimitTypeNames(eBetLimitType type, bool shortName);

// The variant's name from the global string table "GameNameStrings" (the type limited to 0
// to 14); "" when the table or the entry is missing. The last answer is cached by type.
const char* gGetGameName(ePokerGameType type);
extern int gLastDisplayedGameType;
extern char gLastDisplayedGameString[64];

// 1 for a big blind of 1, an odd big blind itself, else half of it.
int gFigureSmallBlind(int bigBlind);

// {minimum, maximum} table counts by career event class 0 to 11.
const int kNumEventClasses = 12;
extern const int VariableTournamentNumTables[kNumEventClasses][2];
// The class limited to 1 to 11; minimum + GameRandom over max(maximum - minimum, 1) values.
int gGetNumTablesFromEventClass(int eventClass);

// Outside demo mode, the "gameSpeed" game option becomes 2.
void gSetHandInstantResolve();
// Adds (on) or deletes (off) the debug-menu boolean of the global table.
void gSetDebugMenu(int on);
