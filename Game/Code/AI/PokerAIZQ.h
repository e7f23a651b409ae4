// The ZQ personality, a rule-based player: a scorer that rates the two hole cards by eight
// ranked groups, a cruncher that brings the hand's strength figures up to date, a first-
// round player working from the score, the seat position and the tightness, and a later-
// round player that carries a strategy (normal, slow play, bluff, semi-bluff, slow-play
// bluff) from round to round.
#pragma once

#include "Game/Code/AI/Card.h"
#include "Game/Code/AI/PokerAIComponent.h"

// One row of a hand group: the two faces (the higher first) and whether suited.
struct CHandRanking {
  eCardFaceValue m_CardFaces[2];
  u8 m_Suited;
  int m_PreFlopChanceTableIndex;
};

class CAIScorerZQ final : public CAIScorer {
 public:
  // From 899 for aces down: one less for each row passed, 100 less for each group passed;
  // 50 for a hand in no group, 5 for fewer than two cards.
  void ScoreHoleCards() override;
  // Whether the hole cards are a row of the group; lowers the score for each row and for
  // a group without a match.
  bool AreHoleCardsInGroup(const CHandRanking* group);

 private:
  eCardFaceValue m_HighFace = CF_NONE;
  eCardFaceValue m_LowFace = CF_NONE;
};

class CAICrunchZQ final : public CAICrunch {
 public:
  // 0 at once unless the player needs evaluation or force; else one step of the hand's
  // strength computation, PD_THINKING until it is done.
  ePlayerDecision CrunchNumbers(bool force) override;
};

class CAIPreFlopZQ final : public CAIPreFlop {
 public:
  ePlayerDecision AIProcessPreFlop() override { return AIProcessPreFlopBettingRound(); }
  ePlayerDecision AIProcessPreFlopBettingRound();
};

class CAIPostFlopZQ final : public CAIPostFlop {
 public:
  // "EHSType": Effective (or none), Extended or Full; anything else stops the program.
  void ProcessTableParameters(CTable* pTable) override;
  ePlayerDecision AIProcessGenericRound(int round) override;

  int m_EHSType = 0;  // 0 effective, 1 extended, 2 full strength

 private:
  // The first action's strategy update of the round.
  void UpdateStrategy(float ehs, bool last, int round, int r, int tight);
};

// The eight groups, best first, each ended by a row of faces -1.
extern const CHandRanking* const gs_HandRankingsGroups[8];
