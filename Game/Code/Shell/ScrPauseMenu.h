// The pause screen's script functions: how it ends (continue, restart, quit), the quit
// confirmation, and the leaders, table statistics and the two poker-tool pages, which
// share seven text buffers.
#pragma once

#include "Console/Types.h"

class CNamedClass;
class CTable;

// The shared page texts: 512, 512, 256 and four of 160 characters.
const int kNumTournamentInfoStrings = 7;
extern char gTournamentInfoStr1[512];
extern char gTournamentInfoStr2[512];
extern char gTournamentInfoStr3[256];
extern char gTournamentInfoStr4[160];
extern char gTournamentInfoStr5[160];
extern char gTournamentInfoStr6[160];
extern char gTournamentInfoStr7[160];
// The table whose statistics are shown; the last chip-leader phrase played (-1 none).
extern int gGameStatsGameIndex;
extern int gLastChipLeaderVOIndex;

// Global boolean: a quit waits for a save to finish first.
const u32 kQuitAfterSave = 0x84515AA4;
// The script function that would save before a quit; none is registered here.
const u32 kSaveBeforeQuitFunction = 0xCD643934;

int ScrInitPauseMenu(CNamedClass* caller, CTable* params);
int ScrProcPauseMenu(CNamedClass* caller, CTable* params);
int ScrExitPauseMenu(CNamedClass* caller, CTable* params);
int UnpauseFromShell(CNamedClass* caller, CTable* params);
int ShowQuitGameMessageBox(CNamedClass* caller, CTable* params);
int QuitFromPause(CNamedClass* caller, CTable* params);

// The pages (PauseMenuPages.cpp).
int ScrInitTournamentInfo(CNamedClass* caller, CTable* params);
int ShowTournamentLeadersString(CNamedClass* caller, CTable* params);
int ShowTournamentLeadersTitle(CNamedClass* caller, CTable* params);
int ScrInitGameStats(CNamedClass* caller, CTable* params);
int ChangeDisplayedGameStats(CNamedClass* caller, CTable* params);
int ShowDisplayedTableNumber(CNamedClass* caller, CTable* params);
int InitPokerToolOppStats(CNamedClass* caller, CTable* params);
int InitPokerToolPreFlopOuts(CNamedClass* caller, CTable* params);
int DisplayLastVOFilename(CNamedClass* caller, CTable* params);
int MakeTournamentLeadersMenu(CNamedClass* caller, CTable* params);
int MakeTableStatsMenu(CNamedClass* caller, CTable* params);

// The pre-flop odds of one true hand type from its count of the 19,600 flops: the share
// ("0.015%") and the odds ("6534 : 1"), each with a newline; "Impossible" and "N/A" at 0.
void gFormatPreFlopOdds(int flops, char* share, int shareSize, char* odds, int oddsSize);
