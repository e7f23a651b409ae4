// The key player of a networked console as a seeded human: when his turn is shown and his
// console has no decision on the way, he presses one of the HUD's inputs the valid-choice
// mask offers (fold, check or call, one raise step), so that the table's human-decision path
// and, on a client, the decision message carry it.
#pragma once

#include <random>

#include "Console/Types.h"

class CPokerGame;

class CDecider {
 public:
  explicit CDecider(u32 seed) : m_random(seed) {}
  // True when a decision went out.
  bool Act(CPokerGame& game);

 private:
  std::mt19937 m_random;
  // The turn last decided: hand, round, bets and raises of the round.
  long long m_lastTurn = -1;
};
