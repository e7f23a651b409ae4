// The career's event counters of this year and of the whole career, and the script
// functions that show them and the players' game statistics.
#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/Globals.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

u32 Key(const char* name) { return CStringToID(name); }

// The counters StatsClearStats sets back to 0; a counter under another key keeps its value there.
const char* const kClearedCounters[] = {"EventsEntered", "EventsWon", "FinalTables"};
const u32 kSavedPlayerStats = 0x3FB014EF;
const u32 kRookie = 0xE5F7E890;

// Writes "%s" of one statistic or "%s / %s" of two through the reader into "value".
template <class TRead>
void WriteStatPair(CTable* params, const char* first, const char* second, TRead read) {
  u32 stat = 0;
  if (!params->TryToGetSysID(Key(first), stat)) {
    // A missing first id shows "0", and the second is then not looked at.
    params->AddString(Key("value"), "0");
    return;
  }
  // The reader is not told the size, so it may write at most 31 characters. Two such texts and the
  // separator take 66 bytes with the terminator, which fits the 80 of the joined text. A reader
  // that writes nothing leaves an empty text.
  char a[32] = "";
  char b[32] = "";
  read(stat, a);
  u32 stat2 = 0;
  char text[80];
  if (params->TryToGetSysID(Key(second), stat2)) {
    read(stat2, b);
    std::snprintf(text, sizeof text, "%s / %s", a, b);
  } else {
    std::snprintf(text, sizeof text, "%s", a);
  }
  params->AddString(Key("value"), text);
}

}  // namespace

CGameStats gCareerDisplayStats;

// Null, after a failed assertion, when the career data is not bound or has no such table; callers
// here use the result without testing it.
CTable* CCareerManager::GetCurrentYearStats() const {
  CTable* stats = m_pCareerData != nullptr ? m_pCareerData->GetTable(Key("CurrentYearStats"), false) : nullptr;
  SysAssert(stats != nullptr, "CurrentYearStats not found!");
  return stats;
}

CTable* CCareerManager::GetCareerStats() const {
  CTable* stats = m_pCareerData != nullptr ? m_pCareerData->GetTable(Key("CareerStats"), false) : nullptr;
  SysAssert(stats != nullptr, "CareerStats not found!");
  return stats;
}

void CCareerManager::StatsClearStats(int career) {
  // Nonzero picks the whole career, 0 the current year. The counters in the table and the matching
  // game statistics are cleared together so that they cover the same span.
  CTable* stats = career != 0 ? GetCareerStats() : GetCurrentYearStats();
  for (const char* counter : kClearedCounters) {
    stats->AddInteger(Key(counter), 0);
  }
  (career != 0 ? m_GameStatsCareer : m_GameStatsYear).ClearStats();
}

// Counts the event in both spans and returns the career total. With 4 this year and 12 in the
// career, it stores 5 and 13 and returns 13.
int CCareerManager::IncStat(u32 stat) {
  CTable* year = GetCurrentYearStats();
  CTable* career = GetCareerStats();
  year->AddInteger(stat, year->GetInteger(stat, false) + 1);
  const int value = career->GetInteger(stat, false) + 1;
  career->AddInteger(stat, value);
  return value;
}

int CCareerManager::GetStat(u32 stat, int career) const {
  // Tested first so that a screen shown before a career is bound reads 0 instead of running into
  // the assertion of the table getters.
  if (m_pCareerData == nullptr) {
    return 0;
  }
  return (career != 0 ? GetCareerStats() : GetCurrentYearStats())->GetInteger(stat, false);
}

int DisplayCareerStat(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  // Without a "career" parameter the current year's counter is shown.
  int career = 0;
  params->TryToGetInteger(Key("career"), career);
  char text[16];
  std::snprintf(text, sizeof text, "%d", CCareerManager::Get()->GetStat(params->GetSysID(Key("Stat"), false), career));
  params->AddString(Key("value"), text);
  return 1;
}

int DisplayCareerGameStat(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  // Reads the copy that ScrInitPlayerStatsMenu fills, so that function must run first; later
  // changes to the saved statistics do not show until it runs again.
  WriteStatPair(params, "Stat", "Stat2", [](u32 id, char* out) { gCareerDisplayStats.GetStatViaID(id, out); });
  return 1;
}

int DisplayInGameStat(CNamedClass*, CTable* params) {
  CPokerGame* game = gs_Poker.GetGame();
  if (params == nullptr || game == nullptr) {
    return 0;
  }
  // Seat 0 is used when no index is given.
  int seat = 0;
  params->TryToGetInteger(Key("index"), seat);
  const CPokerPlayer* player = game->GetPlayer(seat);
  if (player == nullptr) {
    return 0;
  }
  WriteStatPair(params, "Stat", "Stat2", [player](u32 id, char* out) { player->m_GameStats.GetStatViaID(id, out); });
  return 1;
}

int DisplayGameVariable(CNamedClass*, CTable* params) {
  CPokerGame* game = gs_Poker.GetGame();
  if (params == nullptr || game == nullptr) {
    return 0;
  }
  WriteStatPair(params, "Var", "Var2", [game](u32 id, char* out) { game->GetVariableViaID(id, out); });
  return 1;
}

int ScrInitPlayerStatsMenu(CNamedClass*, CTable*) {
  // Cleared before the lookup, so that without saved statistics the screen shows cleared values
  // and not those of the last visit.
  gCareerDisplayStats.ClearStats();
  const CTable* saved = CTable::s_pGlobalTable->GetTable(kSavedPlayerStats, false);
  const CTable* rookie = saved != nullptr ? saved->GetTable(kRookie, false) : nullptr;
  if (rookie != nullptr) {
    gCareerDisplayStats.RestoreSavedStats(rookie);
  }
  // The menu's result is that of the customisation set-up, not of the statistics: missing
  // statistics do not make it 0.
  return gInitCustomizeManagerOnPlayer();
}

int gInitCustomizeManagerOnPlayer() {
  CTable* global = CTable::s_pGlobalTable;
  CTable* blueprint = global->GetTable(Key("CustomPlayerBlueprint"), false);
  CTable* options = CCustomizeManager::GetOptionDefsOf(blueprint);
  if (blueprint == nullptr || options == nullptr) {
    return 0;
  }
  CCustomizeManager::Get()->Init(blueprint, options, nullptr);
  return 1;
}

int ScrExitPlayerStatsMenu(CNamedClass*, CTable*) {
  // The set-up on entry can fail and leave the manager uninitialised, so it is shut down only if
  // it is running.
  if (CCustomizeManager::Get()->IsInitialized()) {
    CCustomizeManager::Get()->Exit();
  }
  return 1;
}

int ProcScrCareerStatsMenu(CNamedClass*, CTable*) { return 1; }
