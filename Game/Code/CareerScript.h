// The career manager's script functions that its source files share.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameStats.h"

class CNamedClass;
class CTable;

int DisplayCareerStat(CNamedClass* caller, CTable* params);
int DisplayCareerGameStat(CNamedClass* caller, CTable* params);
int DisplayInGameStat(CNamedClass* caller, CTable* params);
int DisplayGameVariable(CNamedClass* caller, CTable* params);
int ScrInitPlayerStatsMenu(CNamedClass* caller, CTable* params);
int ScrExitPlayerStatsMenu(CNamedClass* caller, CTable* params);
int ProcScrCareerStatsMenu(CNamedClass* caller, CTable* params);
// Binds the customisation manager to the custom player blueprint and its options; 0 when
// either is missing.
int gInitCustomizeManagerOnPlayer();
// The statistics the stats screens show, filled from the rookie's saved statistics.
extern CGameStats gCareerDisplayStats;
// Shows the global message box of that id; false when it is missing.
bool gShowCareerMessageBox(u32 box);
