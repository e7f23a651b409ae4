// The Odin personality: decisions from a rate of return, the hand's winning chance scaled
// by an optimism divided by the pot odds offered. The first round reads the chance from the
// hole-strength tables, the later rounds from the cruncher's strength figure; both mix in
// random raise sizes, bluffs and an aggression that turns calls into raises, and both keep
// a weak hand from committing more than a third of the stack.
#pragma once

#include "Game/Code/AI/PokerAIComponent.h"

class CAIPreFlopOdin final : public CAIPreFlop {
 public:
  // Missing or 0 keys take the defaults; "Random" true redraws optimism and aggression.
  void ProcessTableParameters(CTable* pTable) override;
  ePlayerDecision AIProcessPreFlop() override { return AIProcessPreFlopBettingRound(); }
  ePlayerDecision AIProcessPreFlopBettingRound();

  float m_Aggression = 0.0f;
  float m_Optimism = 1.0f;
  float m_rr_raise = 1.4f;
  float m_rr_fold = 0.9f;
  float m_bluff = 0.2f;
  float m_semi_bluff = 0.2f;
  float m_first_raise = 0.0f;

  // The hand's strength for the decision: the table entries of every pair of its cards
  // (averaged over Omaha's six pairs, x 1.1), times the optimism, x 0.65 under Limit;
  // rrfold receives the fold line (1.0 for a hint outside the first round proper).
  float HoleStrength(float& rrfold) const;
};

class CAIPostFlopOdin final : public CAIPostFlop {
 public:
  void ProcessTableParameters(CTable* pTable) override;
  ePlayerDecision AIProcessGenericRound(int round) override;

  int m_EHSType = 0;  // 0 effective, 1 extended, 2 full strength
  int m_AllInPost = 0;
  float m_Optimism = 1.0f;
  float m_InitialAggression = 0.0f;
  float m_Aggression = 0.0f;

 private:
  // 0 fold, 1 call, 2 raise band, drawn across the two zones around 0.5 and 0.7.
  int DrawBand(float hs) const;
};

// A raise size from one draw: RT_BIG below big, RT_MEDIUM below medium, else small.
eRaiseTypes gOdinRaiseSize(float u, float big, float medium, eRaiseTypes small);
// The named float key, or fallback when missing or 0.
float gOdinFloatKey(const CTable* pTable, const char* key, float fallback);
// When the table's "Random" is true: optimism 0.9 + frand(0.6), aggression frand(0.8), logged
// with the component's format.
void gOdinRandomize(const CTable* pTable, float& optimism, float& aggression, const char* log);
