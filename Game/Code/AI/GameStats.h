// A block of a player's counters for one hand, one game or a career.
#pragma once

#include "Console/Types.h"

class CTable;

class CGameStats {
 public:
  static constexpr int kNumRounds = 5;

  CGameStats() { ClearStats(); }

  void ClearStats();
  // Adds every counter of other, the per-round folds included.
  void UpdateStats(const CGameStats* other);
  // The ten totals as integer items keyed by the name ids of their field names; the
  // per-round folds are not stored.
  void BuildStatsForSaving(CTable* table) const;
  // Reads the same ten items (a missing one reads as 0); the per-round folds stay.
  void RestoreSavedStats(const CTable* table);
  // Plausible figures for an event of a entrants finished in place b without playing it,
  // drawn from GameRandom.
  void RandomizeStats(int a, int b);
  // A counter by the name id of its field name, or one of the four ratios in percent; out
  // (optional) receives "%d", or "%2.1f%%" for a ratio. An unknown id is logged and gives 0.
  double GetStatViaID(u32 id, char* out) const;

  int m_HandsPlayed;
  int m_HandsFolded;
  int m_HandsWon;
  int m_HandsFoldedRound[kNumRounds];
  int m_NumShowdowns;
  int m_NumShowdownsWon;
  int m_FlopsSeen;
  int m_FlopsRaised;
  int m_NumPlayersTookOut;
  int m_NumAllIns;
  int m_NumAllInWins;
};
