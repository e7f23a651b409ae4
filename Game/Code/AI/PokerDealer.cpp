/*
 * Creates a table's 52-card deck when Init first runs and frees it with the dealer; later Init
 * calls keep the deck and restart the dealt-round count.
 */
#include "Game/Code/AI/PokerDealer.h"

#include "System/Core/SysAssert.h"

CPokerDealer::CPokerDealer(CPokerGame* game) : m_pGame(game), m_pDeck(nullptr), mPlayerCardRoundsDealt(0) {}

CPokerDealer::~CPokerDealer() { delete m_pDeck; }

int CPokerDealer::Init(CPokerGame* game) {
  m_pGame = game;
  if (m_pDeck == nullptr) {
    m_pDeck = new CDeck(GetGame(), 52, 1);
    SysAssert(m_pDeck != nullptr, "CPokerDealer::Init - no memory for the deck");
  }
  mPlayerCardRoundsDealt = 0;
  return 1;
}
