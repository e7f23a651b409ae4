// Simple components for weaker or scripted opponents: a first round with one fixed action
// above a strength threshold, tight-passive and tight-aggressive scripted first rounds, a
// tight-passive scripted later round, and the constant scorer and cruncher.
#pragma once

#include "Game/Code/AI/PokerAIComponent.h"

class CAIPreFlopFixedDecision final : public CAIPreFlop {
 public:
  // "PreFlopDecision": FOLD, CALL or ALLIN, anything else a raise; "PreFlopThreshold".
  void ProcessTableParameters(CTable* pTable) override;
  ePlayerDecision AIProcessPreFlop() override;

  ePlayerDecision m_Decision = PD_RAISE;
  float m_Threshold = 0.0f;
};

class CAIPreFlopQOLMTP final : public CAIPreFlop {
 public:
  ePlayerDecision AIProcessPreFlop() override;
};

class CAIPreFlopQOLMTA final : public CAIPreFlop {
 public:
  ePlayerDecision AIProcessPreFlop() override;
};

class CAIPostFlopQOLMTP final : public CAIPostFlop {
 public:
  ePlayerDecision AIProcessGenericRound(int round) override;

  u8 m_raised_before = 0;  // raised at the last decision of this hand since the flop
};

class CAIScorerStupid final : public CAIScorer {
 public:
  // "InitialCardsScore".
  void ProcessTableParameters(CTable* pTable) override;
  // Always 1000.
  void ScoreHoleCards() override { m_InitialCardsScore = 1000; }
};

class CAICrunchStupid final : public CAICrunch {
 public:
  // The effective strength is 0.75 whenever an evaluation is wanted.
  ePlayerDecision CrunchNumbers(bool force) override;
};
