#include "Game/Code/AI/GameStats.h"

#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

struct SSavedStat {
  const char* m_pName;
  int CGameStats::*m_pCounter;
};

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

}  // namespace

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
