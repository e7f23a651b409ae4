// The Monk first round: every two-card starting hand belongs to one of eight groups (or
// none), and each group has a short list of rules on position, stack, players, limpers and
// raises. Hands in no group fold, but for an occasional bluff.
#pragma once

#include "Game/Code/AI/PokerAIComponent.h"

class CAIPreFlopMonk final : public CAIPreFlop {
 public:
  // "preflop_bluff": the bluff percentage (0 when missing).
  void ProcessTableParameters(CTable* pTable) override;
  ePlayerDecision AIProcessPreFlop() override;

  int m_bluffPercentage = 0;
};

// The group (1 to 8, 0 none) of each starting hand, indexed like the hole-strength tables.
extern const int default_monk_table_groups[13 * 13];
