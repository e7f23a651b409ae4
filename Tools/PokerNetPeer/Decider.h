// The key player of a networked console as a seeded human: when his turn is shown and his
// console has no decision on the way, he presses one of the HUD's inputs the valid-choice
// mask offers (fold, check or call, one raise step), so that the table's human-decision path
// and, on a client, the decision message carry it. He decides once a turn, and once more
// each time the table shows him the same turn again.
#pragma once

#include <random>

#include "Console/Types.h"

class CPokerGame;

class CDecider {
 public:
  explicit CDecider(u32 seed) : m_random(seed) {}
  // True when a decision went out.
  bool Act(CPokerGame& game);
  // The table showed his turn.
  void TurnShown() { ++m_iTurnsShown; }

 private:
  std::mt19937 m_random;
  // The turn last decided: hand, round, bets and raises of the round, and how many times a
  // turn of his had been shown then.
  long long m_lastTurn = -1;
  u32 m_iTurnsShown = 0;
  u32 m_iLastTurnsShown = 0;
};
