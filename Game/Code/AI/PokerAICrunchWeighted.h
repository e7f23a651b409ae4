// The weighted cruncher: the hand's strength by Monte Carlo simulation, 50 deals per call
// and 1500 in all. In the flop games each deal counts by how plausible the strongest
// simulated opponent's hole cards are under his opponent model; stud and draw games use
// the opponents' known cards and count every deal alike.
#pragma once

#include "Game/Code/AI/PokerAIComponent.h"

class COpponentModel {
 public:
  CPokerPlayer* mp_Player = nullptr;
  float m_mean = 0.0f;
  float m_deviation = 0.0f;
  float m_deltaValue = 0.0f;
};

// The one simulation of the program, kept between calls while it runs.
struct SWeightedSimulation {
  static const int kMaxOpponents = 8;
  const CPokerPlayer* mp_Owner;  // whose simulation this is
  int m_Deck[52];
  int m_DeckCount;
  int m_Board[5];
  int m_BoardCount;  // known board cards
  int m_Hole[4];
  int m_HoleCount;
  int m_StudHands[kMaxOpponents][7];  // the simulated opponents' seven cards of the last deal
  int m_StudKnown[kMaxOpponents];     // of them known (face up)
  int m_PlayerCards[7];               // the player's own cards in stud
  int m_PlayerCardCount;
  COpponentModel m_Models[kMaxOpponents];
  int m_NumModels;
  int m_NumSimulated;
  int m_DealsLeft;
  float m_Ahead, m_Tied, m_Behind;
  float m_HiAhead, m_HiTied, m_HiBehind;
  float m_LoAhead, m_LoTied, m_LoBehind;
  float m_Weight, m_HiWeight, m_LoWeight;
};

class CAICrunchWeighted final : public CAICrunch {
 public:
  // "WeightedMean", "WeightedDeviation", "WeightedDelta": float items only.
  void ProcessTableParameters(CTable* pTable) override;
  // PD_THINKING while the simulation runs, 0 when it is done or nothing is needed,
  // PD_FOLD without a table or a hand.
  ePlayerDecision CrunchNumbers(bool force) override;
  virtual ePlayerDecision CrunchNumbersStud(bool force);

  static const SWeightedSimulation& GetSimulation();

  float m_mean = 0.3f;
  float m_deviation = 0.05f;
  float m_delta = 0.0f;

 private:
  // A new simulation for this player: a model for each opponent in the hand, seat by seat.
  void StartModels(int opponents);
  // The model's delta: 0 at a networked table, where the host holds remote humans' cards.
  float Delta() const;
};

const int kWeightedTotalDeals = 1500;
const int kWeightedDealsPerCall = 50;
