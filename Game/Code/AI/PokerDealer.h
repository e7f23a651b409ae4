// A table's dealer: owns the table's shoe.
#pragma once

#include "Game/Code/AI/Deck.h"

class CPokerGame;

class CPokerDealer {
 public:
  explicit CPokerDealer(CPokerGame* game);
  ~CPokerDealer();
  CPokerDealer(const CPokerDealer&) = delete;
  CPokerDealer& operator=(const CPokerDealer&) = delete;

  // Creates the one-deck shoe on first use; returns 1.
  int Init(CPokerGame* game);
  CDeck* GetDeck() const { return m_pDeck; }
  CPokerGame* GetGame() const { return m_pGame; }

  CPokerGame* m_pGame;
  CDeck* m_pDeck;
  int mPlayerCardRoundsDealt;
};
