/*
 * Fills an array of card pointers, shuffles it and deals from it by advancing m_DeckIndex. The
 * card objects are members of the deck, and a shoe of several decks points to the same objects
 * repeatedly. Setup runs in a fixed order: the counts give the array size, the array is allocated,
 * then Shuffle fills it. When dealing, a loaded test deck is asked first and the shuffled array
 * serves as the fallback.
 */
#include "Game/Code/AI/Deck.h"

#include "Game/Code/AI/LoadedDecks.h"
#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysAssert.h"

namespace {

const int kStandardCardsPerDeck = 52;
const int kMaxCardsPerDeck = 54;
const int kMaxDecksPerShoe = 12;
// An excluded-card list longer than this is taken as unterminated.
const int kMaxExcludedScan = 60;

}  // namespace

LoadedDeckQueryFunc CDeck::ms_pfnLoadedDeckQuery = nullptr;

CDeck::CDeck(CPokerGame* game, int numCardsPerDeck, int numDecks)
    : m_DeckIndex(0),
      m_ppShuffledCards(nullptr),
      m_pOrderedDeckCards(m_SingleDeckCards),
      m_NumCardsPerDeck(0),
      m_NumDecksPerShoe(0),
      m_NumTotalCards(0),
      m_NumJokers(0),
      m_PlayersInHand(1),
      m_bCardIsAvailable(),
      m_pGame(game) {
  for (int i = 0; i < kStandardCardsPerDeck; ++i) {
    m_SingleDeckCards[i].Init(i);
  }
  m_SingleDeckCards[CCard::CI_JOKER1].Init(CF_JOKER, CS_CLUBS, CCard::CI_JOKER1);
  m_SingleDeckCards[CCard::CI_JOKER2].Init(CF_JOKER, CS_CLUBS, CCard::CI_JOKER2);
  // The low aces take face 1 but keep the index of the ordinary ace, so comparing by m_Index
  // treats both as one card. The card tables hold face 14 at these positions, hence the explicit
  // values.
  m_SingleDeckCards[CCard::CI_AC_LOW].Init(CF_ACE_LOW, CS_CLUBS, CCard::CI_AC);
  m_SingleDeckCards[CCard::CI_AD_LOW].Init(CF_ACE_LOW, CS_DIAMONDS, CCard::CI_AD);
  m_SingleDeckCards[CCard::CI_AH_LOW].Init(CF_ACE_LOW, CS_HEARTS, CCard::CI_AH);
  m_SingleDeckCards[CCard::CI_AS_LOW].Init(CF_ACE_LOW, CS_SPADES, CCard::CI_AS);
  // Also shuffles, so creating a one-deck shoe of 52 cards already makes 51 ShuffleRandom draws.
  InitDeckForGame(numCardsPerDeck, numDecks);
}

CDeck::~CDeck() { DeallocateShuffledDeck(); }

void CDeck::InitDeckForGame(int numCardsPerDeck, int numDecks) {
  SetCardsCounts(numCardsPerDeck, numDecks);
  AllocateShuffledDeck(m_NumTotalCards);
  Shuffle(1);
}

void CDeck::TermDeckForGame() { DeallocateShuffledDeck(); }

// A bad count falls back to 52 cards or 1 deck, not to the nearest limit: 60 cards become 52. The
// array is not resized here, so after raising the counts it must be allocated again before Shuffle
// fills m_NumTotalCards entries.
void CDeck::SetCardsCounts(int numCardsPerDeck, int numDecks) {
  if (numCardsPerDeck < kStandardCardsPerDeck || numCardsPerDeck > kMaxCardsPerDeck) {
    SysMessage(" Illegal #Cards in Deck(%d) correcting to %d", numCardsPerDeck, kStandardCardsPerDeck);
    numCardsPerDeck = kStandardCardsPerDeck;
  }
  if (numDecks < 1 || numDecks > kMaxDecksPerShoe) {
    SysMessage(" Illegal #Decks in Shoe%d) correcting to 1", numDecks);
    numDecks = 1;
  }
  m_NumCardsPerDeck = numCardsPerDeck;
  m_NumJokers = numCardsPerDeck - kStandardCardsPerDeck;
  m_NumDecksPerShoe = numDecks;
  m_NumTotalCards = numCardsPerDeck * numDecks;
}

void CDeck::AllocateShuffledDeck(int n) {
  DeallocateShuffledDeck();
  m_ppShuffledCards = new CCard*[n];
}

// Frees only the pointers, as the cards are members. The null tells Shuffle and ShuffleExclude to
// allocate again.
void CDeck::DeallocateShuffledDeck() {
  delete[] m_ppShuffledCards;
  m_ppShuffledCards = nullptr;
}

int CDeck::Shuffle(int playersInHand) {
  m_PlayersInHand = playersInHand;
  if (m_ppShuffledCards == nullptr) {
    SysMessage("\nWARNING - trying to shuffle a deck of unallocated cards!!!\n\n");
    AllocateShuffledDeck(m_NumTotalCards);
  }
  m_DeckIndex = 0;
  int count = 0;
  for (int deck = 0; deck < m_NumDecksPerShoe; ++deck) {
    // With 54 cards per deck the last two positions are the jokers; the low aces start at 54 and
    // so never enter the shoe.
    for (int p = 0; p < m_NumCardsPerDeck; ++p) {
      m_ppShuffledCards[count++] = &m_SingleDeckCards[p];
    }
  }
  SysAssert(count == m_NumTotalCards, "Num Shuffled Cards(%d) is != m_NumTotalCards(%d)", count, m_NumTotalCards);
  RearrangeCards(m_NumTotalCards);
  return 1;
}

void CDeck::RearrangeCards(int n) {
  for (int i = 0; i < n - 1; ++i) {
    // Relies on GetRandom(k) giving 0 to k - 1, which puts j between i and n - 1. Position i must
    // stay a possible choice, or a card could never keep its place.
    const int j = i + ShuffleRandom.GetRandom(n - i);
    CCard* swap = m_ppShuffledCards[i];
    m_ppShuffledCards[i] = m_ppShuffledCards[j];
    m_ppShuffledCards[j] = swap;
  }
}

int CDeck::BuildDeckExcludingCards(CCard** out, CCard** excluded) {
  int count = 0;
  for (int deck = 0; deck < m_NumDecksPerShoe; ++deck) {
    for (int p = 0; p < m_NumCardsPerDeck; ++p) {
      CCard* card = &m_SingleDeckCards[p];
      bool leaveOut = false;
      for (int e = 0; excluded != nullptr && excluded[e] != nullptr; ++e) {
        if (e >= kMaxExcludedScan) {
          SysMessage("\n ERROR - endless loop in ShuffleExclude()\n\n");
          break;
        }
        // Matching by index removes the card from every deck of the shoe: excluding one queen of
        // hearts from two 52-card decks leaves 102 cards.
        if (excluded[e]->m_Index == card->m_Index) {
          leaveOut = true;
          break;
        }
      }
      if (!leaveOut) {
        out[count++] = card;
      }
    }
  }
  return count;
}

int CDeck::ShuffleExclude(CCard** excluded) {
  if (m_ppShuffledCards == nullptr) {
    AllocateShuffledDeck(m_NumTotalCards);
  }
  // The build runs first because its count bounds the shuffle: one 52-card deck without five cards
  // shuffles 47 entries.
  RearrangeCards(BuildDeckExcludingCards(m_ppShuffledCards, excluded));
  m_DeckIndex = 0;
  return 1;
}

CCard* CDeck::PeekTopCard(int n) {
  if (m_pGame != nullptr && ms_pfnLoadedDeckQuery != nullptr) {
    // Starts with option 0, so a hook that leaves the query alone means no loaded deck.
    SLoadedDeckQuery query = {0, false, 0};
    ms_pfnLoadedDeckQuery(m_pGame, query);
    if (query.m_Option != 0) {
      const char* code = gGetLoadedDeckCode(query, m_DeckIndex, m_PlayersInHand, n);
      if (code != nullptr) {
        return ConvertStringToCard(code);
      }
    }
  }
  if (m_ppShuffledCards != nullptr && m_DeckIndex >= 0 && m_DeckIndex < m_NumTotalCards) {
    return m_ppShuffledCards[m_DeckIndex];
  }
  SysMessage("\nERROR - RAN out of cards!!!\n\n");
  return nullptr;
}

CCard* CDeck::GetTopCard(int n) {
  CCard* card = PeekTopCard(n);
  // Advances after a loaded card too, so the shuffled card at that position is passed over.
  ++m_DeckIndex;
  return card;
}

// Takes nothing out of the shoe, so the card may have been dealt already. Jokers can come up when
// the deck has them.
CCard* CDeck::GetAnyRandomCard() { return &m_pOrderedDeckCards[ShuffleRandom.GetRandom(m_NumCardsPerDeck)]; }

CCard* CDeck::ConvertToLowAce(CCard* card) {
  SysAssert(card != nullptr, "Card is NULL in ConvertToLowAce");
  const int index = card->PossiblyConvertToLowAceIndex();
  SysAssert(index >= 0 && index < CCard::MAX_CARD_INDEXES, "ConvertToLowAce of an unset card");
  // The low ace still carries the ordinary index, so converting it again returns the same object.
  return &m_SingleDeckCards[index];
}

// Builds the index from rank and suit offset: "QH" gives 10 + 26 = 36. A bad face counts as a
// deuce and a bad suit as clubs, so the result is never null.
CCard* CDeck::ConvertStringToCard(const char* text) {
  int rank = 0;
  switch (text[0]) {
    case 'A': rank = 12; break;
    case 'K': rank = 11; break;
    case 'Q': rank = 10; break;
    case 'J': rank = 9; break;
    case 'T': rank = 8; break;
    default:
      rank = text[0] - '2';
      if (rank < 0 || rank > 12) {
        SysMessage(" Illegal Card Face - %d", rank);
        rank = 0;
      }
      break;
  }
  int offset = 0;
  switch (text[1]) {
    case 'C': offset = 0; break;
    case 'D': offset = 13; break;
    case 'H': offset = 26; break;
    case 'S': offset = 39; break;
    default: SysMessage(" Illegal Card Suit - %c", text[1]); break;
  }
  return &m_pOrderedDeckCards[rank + offset];
}

void CDeck::ResetRandomAvailableTable() {
  // Entries before the deal position keep their value: at position 5 of a 52-card deck, 5 to 51
  // are set.
  for (int p = m_DeckIndex < 0 ? 0 : m_DeckIndex; p < m_NumCardsPerDeck; ++p) {
    m_bCardIsAvailable[p] = 1;
  }
}
