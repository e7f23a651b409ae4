// The role components of a CPokerAI: the base that every component shares and the five
// role bases whose concrete classes the AI table names.
#pragma once

#include "Game/Code/AI/PokerAI.h"

class CAIComponent {
 public:
  // Reads the component's parameters from the AI table; the base reads nothing.
  virtual void ProcessTableParameters(CTable* pTable) { (void)pTable; }
  void InitAIComponent(CPokerPlayer* pPlayer, CPokerAI* pAI) {
    mp_Player = pPlayer;
    mp_AI = pAI;
  }

  CPokerPlayer* mp_Player = nullptr;
  CPokerAI* mp_AI = nullptr;

 protected:
  ~CAIComponent() = default;
};

class CAIScorer : public CAIComponent {
 public:
  // Rates the starting cards once per hand.
  virtual void ScoreHoleCards() = 0;

  int m_InitialCardsScore = -1;  // -1: not scored this hand
  eInitialHandTypes m_InitialCardsHandType = IHT_HIGH_CARD;
  u8 m_InitialCardsSuited = 0;
  u8 m_InitialCardsConnected = 0;

 protected:
  ~CAIScorer() = default;
};

class CAICrunch : public CAIComponent {
 public:
  // PD_THINKING while still computing; any other value once the hand's strengths are up
  // to date.
  virtual ePlayerDecision CrunchNumbers(bool force) = 0;

 protected:
  ~CAICrunch() = default;
};

class CAIBet : public CAIComponent {
 public:
  // PD_RAISE or PD_CALL; sets the player's pending raise.
  virtual ePlayerDecision DetermineRaiseAmount(eRaiseTypes type, int n) = 0;

 protected:
  ~CAIBet() = default;
};

class CAIPreFlop : public CAIComponent {
 public:
  virtual ePlayerDecision AIProcessPreFlop() = 0;

 protected:
  ~CAIPreFlop() = default;
};

class CAIPostFlop : public CAIComponent {
 public:
  virtual ePlayerDecision AIProcessGenericRound(int round) = 0;

 protected:
  ~CAIPostFlop() = default;
};
