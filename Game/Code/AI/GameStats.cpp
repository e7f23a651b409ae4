/*
 * Sums, saves, restores and reports a player's counters. One list pairs ten counters with their
 * field names and drives the adding, saving, restoring and lookup by id; a second list describes
 * the percentages, which are worked out on request and not stored. The per-round folds are in
 * neither list, so clearing and adding handle them separately.
 */
#include "Game/Code/AI/GameStats.h"

#include <cstdio>

#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

struct SSavedStat {
  const char* m_pName;
  int CGameStats::*m_pCounter;
};

// The names are turned into the keys of the saved items, so renaming one makes the value in an
// existing save read as 0.
const SSavedStat gs_SavedStats[] = {
    {"m_HandsPlayed", &CGameStats::m_HandsPlayed},
    {"m_HandsFolded", &CGameStats::m_HandsFolded},
    {"m_HandsWon", &CGameStats::m_HandsWon},
    {"m_NumShowdowns", &CGameStats::m_NumShowdowns},
    {"m_NumShowdownsWon", &CGameStats::m_NumShowdownsWon},
    {"m_FlopsSeen", &CGameStats::m_FlopsSeen},
    {"m_FlopsRaised", &CGameStats::m_FlopsRaised},
    {"m_NumPlayersTookOut", &CGameStats::m_NumPlayersTookOut},
    {"m_NumAllIns", &CGameStats::m_NumAllIns},
    {"m_NumAllInWins", &CGameStats::m_NumAllInWins},
};

// A ratio statistic: 100 x numerator / denominator.
struct SRatioStat {
  u32 m_ID;
  int CGameStats::*m_pNumerator;
  int CGameStats::*m_pDenominator;
};

const SRatioStat gs_RatioStats[] = {
    {SYSID("m_FlopsRaised_Percent"), &CGameStats::m_FlopsRaised, &CGameStats::m_HandsPlayed},
    {SYSID("m_FlopsSeen_Percent"), &CGameStats::m_FlopsSeen, &CGameStats::m_HandsPlayed},
    {SYSID("m_NumShowdownsWon_Percent"), &CGameStats::m_NumShowdownsWon, &CGameStats::m_NumShowdowns},
    {SYSID("m_NumAllInWinPercent"), &CGameStats::m_NumAllInWins, &CGameStats::m_NumAllIns},
};

}  // namespace

// The fields are written out here instead of being taken from gs_SavedStats, so a new counter must
// be added in both places.
void CGameStats::ClearStats() {
  m_HandsPlayed = 0;
  m_HandsFolded = 0;
  m_HandsWon = 0;
  for (int& folds : m_HandsFoldedRound) {
    folds = 0;
  }
  m_NumShowdowns = 0;
  m_NumShowdownsWon = 0;
  m_FlopsSeen = 0;
  m_FlopsRaised = 0;
  m_NumPlayersTookOut = 0;
  m_NumAllIns = 0;
  m_NumAllInWins = 0;
}

void CGameStats::UpdateStats(const CGameStats* other) {
  for (const SSavedStat& stat : gs_SavedStats) {
    this->*stat.m_pCounter += other->*stat.m_pCounter;
  }
  for (int i = 0; i < kNumRounds; ++i) {
    m_HandsFoldedRound[i] += other->m_HandsFoldedRound[i];
  }
}

void CGameStats::BuildStatsForSaving(CTable* table) const {
  for (const SSavedStat& stat : gs_SavedStats) {
    table->AddInteger(CStringToID(stat.m_pName), this->*stat.m_pCounter);
  }
}

void CGameStats::RestoreSavedStats(const CTable* table) {
  for (const SSavedStat& stat : gs_SavedStats) {
    int value = 0;
    table->TryToGetInteger(CStringToID(stat.m_pName), value);
    this->*stat.m_pCounter = value;
  }
}

void CGameStats::RandomizeStats(int a, int b) {
  ClearStats();
  // The number of entrants outlasted serves as the hands played. With 100 entrants, place 20 and
  // draws of 0 this gives 80 hands, 44 folded, 10 won, 18 showdowns, 20 flops seen, 5 raised, 1
  // player taken out, 2 all-ins and 1 all-in win, as the integer divisions round down.
  m_HandsPlayed = a - b;
  m_HandsFolded = m_HandsPlayed * (55 + GameRandom.GetRandom(10)) / 100;
  m_HandsWon = m_HandsPlayed / (GameRandom.GetRandom(3) + 8);
  m_NumShowdownsWon = m_HandsWon;
  m_NumShowdowns = m_HandsWon * (180 + GameRandom.GetRandom(40)) / 100;
  m_FlopsSeen = m_HandsPlayed * (25 + GameRandom.GetRandom(10)) / 100;
  m_FlopsRaised = m_HandsPlayed * (7 + GameRandom.GetRandom(10)) / 100;
  m_NumPlayersTookOut = m_HandsWon / 10;
  m_NumAllIns = m_HandsWon * (20 + GameRandom.GetRandom(6)) / 100;
  m_NumAllInWins = m_NumAllIns * (92 + GameRandom.GetRandom(8)) / 100;
}

double CGameStats::GetStatViaID(u32 id, char* out) const {
  for (const SRatioStat& ratio : gs_RatioStats) {
    if (ratio.m_ID == id) {
      const int denominator = this->*ratio.m_pDenominator;
      // With nothing to divide by, the ratio is 0; 1 win in 3 showdowns is written as 33.3%.
      const f32 value = denominator == 0 ? 0.0f
                                         : 100.0f * static_cast<f32>(this->*ratio.m_pNumerator) /
                                               static_cast<f32>(denominator);
      if (out != nullptr) {
        std::sprintf(out, "%2.1f%%", static_cast<double>(value));
      }
      return value;
    }
  }
  int value = 0;
  bool found = false;
  for (const SSavedStat& stat : gs_SavedStats) {
    if (CStringToID(stat.m_pName) == id) {
      value = this->*stat.m_pCounter;
      found = true;
    }
  }
  if (!found) {
    SysMessage("Illegal Game Stat Sysid(%x) in  GetStatViaID", id);
  }
  if (out != nullptr) {
    // An unknown id also gets here and writes "0".
    std::sprintf(out, "%d", value);
  }
  return value;
}
