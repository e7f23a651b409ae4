// The card shoe: owns one deck's card objects and deals them in shuffled order.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/Card.h"

class CPokerGame;

// What a table tells its deck for the developer's loaded test decks.
struct SLoadedDeckQuery {
  int m_Option;               // the loaded-deck game option; 0 = off
  bool m_bHoldEmFamily;       // Hold'em (also with wild cards), blind man's bluff, Omaha, Omaha hi-lo
  int m_PlayerCardRoundsDealt;
};
typedef void (*LoadedDeckQueryFunc)(const CPokerGame* game, SLoadedDeckQuery& query);

class CDeck {
 public:
  CDeck(CPokerGame* game, int numCardsPerDeck, int numDecks);
  ~CDeck();
  CDeck(const CDeck&) = delete;
  CDeck& operator=(const CDeck&) = delete;

  void InitDeckForGame(int numCardsPerDeck, int numDecks);
  void TermDeckForGame();
  // 52 to 54 cards per deck, 1 to 12 decks; other values are corrected.
  void SetCardsCounts(int numCardsPerDeck, int numDecks);
  void AllocateShuffledDeck(int n);
  void DeallocateShuffledDeck();

  // Refills the whole shoe and shuffles it (m_NumTotalCards - 1 ShuffleRandom draws).
  int Shuffle(int playersInHand);
  // Fisher-Yates over the first n shoe entries.
  void RearrangeCards(int n);
  // A shuffled shoe without the cards of the null-terminated list; the kept cards lead.
  int ShuffleExclude(CCard** excluded);
  int BuildDeckExcludingCards(CCard** out, CCard** excluded);

  // n: 0 for a player card, 1 to 5 for a community card (loaded decks only).
  CCard* PeekTopCard(int n);
  // PeekTopCard, then the deal position advances (also when there was no card).
  CCard* GetTopCard(int n);
  // Any card of the deck, independent of the shoe order.
  CCard* GetAnyRandomCard();
  // The low ace for an ace, otherwise this deck's card of that index.
  CCard* ConvertToLowAce(CCard* card);
  // The card for a two-letter code such as "QH" (upper case).
  CCard* ConvertStringToCard(const char* text);
  void ResetRandomAvailableTable();

  // Set by the table; null: no loaded decks.
  static LoadedDeckQueryFunc ms_pfnLoadedDeckQuery;

  int m_DeckIndex;
  CCard** m_ppShuffledCards;
  CCard* m_pOrderedDeckCards;
  CCard m_SingleDeckCards[CCard::MAX_CARD_INDEXES];
  int m_NumCardsPerDeck;
  int m_NumDecksPerShoe;
  int m_NumTotalCards;
  int m_NumJokers;
  int m_PlayersInHand;
  u8 m_bCardIsAvailable[CCard::MAX_CARD_INDEXES];
  CPokerGame* m_pGame;
};
