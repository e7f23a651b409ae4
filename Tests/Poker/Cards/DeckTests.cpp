/*
 * Checks the shoe that all cards are dealt from, and the dealer that creates it. Cards leave the
 * shuffled order one at a time through m_DeckIndex, unless a loaded-deck query supplies a preset
 * card instead. Shuffles draw from the global ShuffleRandom, so the tests copy that generator
 * beforehand and replay the draws on the copy to predict the result. They compare against such
 * copies because earlier tests leave the generator in another state.
 */
#include <gtest/gtest.h>

#include <set>

#include "../PokerTestCards.h"
#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/Hand.h"
#include "Game/Code/AI/PokerDealer.h"
#include "Game/Code/AI/PokerRandom.h"

namespace {

// The generators as the program starts (copied before any test draws).
const CRandom32 s_StartShuffleRandom = ShuffleRandom;
const CRandom32 s_StartCardRandom = CardRandom;
const CRandom16 s_StartGameRandom = GameRandom;

// Compares the state that decides the next numbers; m_TestMode is not part of it and is checked
// separately.
bool SameState(const CRandom32& a, const CRandom32& b) {
  return a.m_Seed == b.m_Seed && a.m_SemiSeed_a == b.m_SemiSeed_a && a.m_SemiSeed_b == b.m_SemiSeed_b;
}

TEST(PokerRandom, StartStates) {
  CRandom32 expected32(0);
  // SetSeed also fills the two semi-seeds, so a freshly seeded generator serves as the reference
  // for all three fields.
  expected32.SetSeed(642258283);
  EXPECT_TRUE(SameState(s_StartShuffleRandom, expected32));
  EXPECT_TRUE(SameState(s_StartCardRandom, expected32));
  EXPECT_EQ(s_StartShuffleRandom.m_TestMode, 0);
  EXPECT_EQ(s_StartGameRandom.m_Seed, 314159);
  EXPECT_EQ(s_StartGameRandom.m_TestMode, 0);
}

TEST(Deck, FreshDeckDeals52DistinctCardsThenNothing) {
  CDeck deck(nullptr, 52, 1);
  std::set<int> seen;
  for (int i = 0; i < 52; ++i) {
    CCard* card = deck.GetTopCard(0);
    ASSERT_NE(card, nullptr);
    EXPECT_GE(card->m_Index, 0);
    EXPECT_LT(card->m_Index, 52);
    seen.insert(card->m_Index);
  }
  EXPECT_EQ(seen.size(), 52u);
  EXPECT_EQ(deck.GetTopCard(0), nullptr);
  // The failed draw still moved the index, from 52 to 53, while the peek that follows leaves it
  // alone.
  EXPECT_EQ(deck.m_DeckIndex, 53);
  EXPECT_EQ(deck.PeekTopCard(0), nullptr);
  EXPECT_EQ(deck.m_DeckIndex, 53);
}

TEST(Deck, ShuffleTakesOneDrawPerCardButTheLast) {
  CDeck deck(nullptr, 52, 1);
  // One card is taken first, so that the return of the index to 0 is visible.
  deck.GetTopCard(0);
  CRandom32 before = ShuffleRandom;
  deck.Shuffle(4);
  EXPECT_EQ(deck.m_DeckIndex, 0);
  EXPECT_EQ(deck.m_PlayersInHand, 4);
  // 52 cards need 51 draws, as the last one has no choice left. The bound passed here does not
  // matter, because only the generator's state is compared.
  for (int i = 0; i < 51; ++i) {
    before.GetRandom(2);
  }
  EXPECT_TRUE(SameState(before, ShuffleRandom));

  // The same generator state gives the same order.
  CDeck other(nullptr, 52, 1);
  const CRandom32 state = ShuffleRandom;
  deck.Shuffle(1);
  ShuffleRandom = state;
  // This deck is fresh while the other has already been shuffled, so equal orders also show that a
  // shuffle does not depend on the order before it.
  other.Shuffle(1);
  for (int i = 0; i < 52; ++i) {
    EXPECT_EQ(deck.m_ppShuffledCards[i]->m_Index, other.m_ppShuffledCards[i]->m_Index);
  }
}

TEST(Deck, TwoDeckShoeDealsEachCardObjectTwice) {
  CDeck deck(nullptr, 52, 2);
  EXPECT_EQ(deck.m_NumTotalCards, 104);
  int count[CCard::MAX_CARD_INDEXES] = {};
  for (int i = 0; i < 104; ++i) {
    CCard* card = deck.GetTopCard(0);
    ASSERT_NE(card, nullptr);
    // The shoe holds pointers into one set of cards, so both copies of a card are the same object
    // and a change to one would show in the other.
    EXPECT_EQ(card, &deck.m_SingleDeckCards[card->m_Index]);
    ++count[card->m_Index];
  }
  for (int i = 0; i < 52; ++i) {
    EXPECT_EQ(count[i], 2) << i;
  }
}

TEST(Deck, CardCountsAreCorrected) {
  struct Case {
    int cards, decks, expectedCards, expectedDecks;
  };
  // Cards must be 52 to 54 and decks 1 to 12. Each value is corrected on its own, and to the
  // default, not the nearest limit: 55 cards become 52 and 13 decks become 1.
  const Case cases[] = {{52, 1, 52, 1}, {54, 12, 54, 12}, {51, 0, 52, 1}, {55, 13, 52, 1}, {53, -1, 53, 1}};
  for (const Case& c : cases) {
    CDeck deck(nullptr, c.cards, c.decks);
    EXPECT_EQ(deck.m_NumCardsPerDeck, c.expectedCards);
    EXPECT_EQ(deck.m_NumDecksPerShoe, c.expectedDecks);
    EXPECT_EQ(deck.m_NumJokers, c.expectedCards - 52);
    EXPECT_EQ(deck.m_NumTotalCards, c.expectedCards * c.expectedDecks);
  }
}

TEST(Deck, JokersAndLowAces) {
  CDeck deck(nullptr, 54, 1);
  int jokers = 0;
  for (int i = 0; i < 54; ++i) {
    CCard* card = deck.GetTopCard(0);
    if (card->m_Face == CF_JOKER) {
      EXPECT_EQ(card->m_Suit, CS_CLUBS);
      ++jokers;
    }
    EXPECT_NE(card->m_Face, CF_ACE_LOW);
  }
  EXPECT_EQ(jokers, 2);

  CCard* lowAce = deck.ConvertToLowAce(deck.ConvertStringToCard("AH"));
  EXPECT_EQ(lowAce->m_Face, CF_ACE_LOW);
  EXPECT_EQ(lowAce->m_Suit, CS_HEARTS);
  // Only the face changes; the index remains that of the ordinary ace, so it still identifies the
  // physical card. Any other card comes back as the same pointer.
  EXPECT_EQ(lowAce->m_Index, CCard::CI_AH);
  CCard* king = deck.ConvertStringToCard("KH");
  EXPECT_EQ(deck.ConvertToLowAce(king), king);
  EXPECT_DEATH(deck.ConvertToLowAce(nullptr), "Card is NULL in ConvertToLowAce");
}

TEST(Deck, CardCodes) {
  CDeck deck(nullptr, 52, 1);
  struct Case {
    const char* code;
    int index;
  };
  // Bad faces and suits count as the deuce and clubs.
  const Case cases[] = {{"QH", 36}, {"2C", 0}, {"AS", 51}, {"TD", 21}, {"1S", 39}, {"Ax", 12}, {"qh", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(deck.ConvertStringToCard(c.code)->m_Index, c.index) << c.code;
  }
}

TEST(Deck, ShuffleExcludeLeavesTheCardsOut) {
  CDeck deck(nullptr, 52, 1);
  // The list ends with a null pointer. Three cards out leave 49, which take 48 draws.
  CCard* excluded[] = {deck.ConvertStringToCard("AS"), deck.ConvertStringToCard("KD"),
                       deck.ConvertStringToCard("2C"), nullptr};
  CRandom32 before = ShuffleRandom;
  EXPECT_EQ(deck.ShuffleExclude(excluded), 1);
  for (int i = 0; i < 48; ++i) {
    before.GetRandom(2);
  }
  EXPECT_TRUE(SameState(before, ShuffleRandom));
  std::set<int> seen;
  for (int i = 0; i < 49; ++i) {
    seen.insert(deck.GetTopCard(0)->m_Index);
  }
  EXPECT_EQ(seen.size(), 49u);
  // The indexes of the ace of spades, the king of diamonds and the deuce of clubs.
  EXPECT_EQ(seen.count(51) + seen.count(24) + seen.count(0), 0u);
}

TEST(Deck, RandomCardAndAvailability) {
  CDeck deck(nullptr, 53, 1);
  CRandom32 expected = ShuffleRandom;
  CCard* card = deck.GetAnyRandomCard();
  // The card is picked from the ordered deck with a single draw, so the copied generator predicts
  // it.
  EXPECT_EQ(card, &deck.m_pOrderedDeckCards[expected.GetRandom(53)]);

  for (int i = 0; i < 5; ++i) {
    deck.GetTopCard(0);
  }
  deck.ResetRandomAvailableTable();
  for (int p = 0; p < CCard::MAX_CARD_INDEXES; ++p) {
    // Availability goes by position in the shoe, not by card index: the five dealt positions are
    // 0, as are those past the 53 cards.
    EXPECT_EQ(deck.m_bCardIsAvailable[p], (p >= 5 && p < 53) ? 1 : 0) << p;
  }
}

// A stand-in table: the loaded-deck option and game family it reports.
SLoadedDeckQuery s_Query;
void QueryStub(const CPokerGame*, SLoadedDeckQuery& query) { query = s_Query; }
// Only has to be non-null, so that the deck asks the query. It does not point to a real game and
// must never be dereferenced.
CPokerGame* const kSomeTable = reinterpret_cast<CPokerGame*>(&s_Query);

class LoadedDeck : public ::testing::Test {
 protected:
  // The hook is static and shared by all decks, so it has to be removed again or later tests would
  // get preset cards.
  void SetUp() override { CDeck::ms_pfnLoadedDeckQuery = &QueryStub; }
  void TearDown() override { CDeck::ms_pfnLoadedDeckQuery = nullptr; }
};

TEST_F(LoadedDeck, AllTieDealsNinePlayersTheSameStraightFlush) {
  s_Query = {4, true, 0};
  CDeck deck(kSomeTable, 52, 1);
  deck.Shuffle(9);
  CHand hands[9];
  for (int round = 0; round < 2; ++round) {
    for (int p = 0; p < 9; ++p) {
      // Argument 0 asks for a player's card; 1 to 5 below ask for that community card.
      hands[p].DealCard(deck.GetTopCard(0));
    }
  }
  CCard* board[6];
  for (int n = 1; n <= 5; ++n) {
    board[n - 1] = deck.GetTopCard(n);
  }
  // The board is passed as a list that ends with null, both for printing and for scoring.
  board[5] = nullptr;
  char text[64];
  gGetAnyCardsString(text, board, true);
  EXPECT_STREQ(text, "5d 4d 3d 2d Ad ");
  for (CHand& hand : hands) {
    EXPECT_EQ(hand.ScoreMyHand(board), 0x9E5432);
  }
}

TEST_F(LoadedDeck, UndefinedPositionsFallBackToTheShoe) {
  CDeck deck(kSomeTable, 52, 1);
  // Read straight from the shoe, past the query, as the reference for every fallback below.
  CCard* shoeTop = deck.m_ppShuffledCards[0];
  s_Query = {0, true, 0};
  EXPECT_EQ(deck.PeekTopCard(0), shoeTop);
  s_Query = {12, true, 0};
  EXPECT_EQ(deck.PeekTopCard(0), shoeTop);
  // The 23-code list has no community cards.
  s_Query = {11, true, 0};
  EXPECT_EQ(deck.PeekTopCard(1), shoeTop);
  EXPECT_EQ(deck.PeekTopCard(0)->m_Index, CCard::CI_8S);

  // Stud decks give the same seven cards round by round; round 0 has none.
  s_Query = {3, false, 1};
  EXPECT_EQ(deck.PeekTopCard(0)->m_Index, CCard::CI_AH);
  s_Query = {3, false, 7};
  EXPECT_EQ(deck.PeekTopCard(0)->m_Index, CCard::CI_8C);
  s_Query = {3, false, 0};
  EXPECT_EQ(deck.PeekTopCard(0), shoeTop);
  s_Query = {11, false, 1};
  EXPECT_EQ(deck.PeekTopCard(0), shoeTop);

  // Without a table the option changes nothing.
  CDeck sessionDeck(nullptr, 52, 1);
  s_Query = {4, true, 0};
  EXPECT_EQ(sessionDeck.PeekTopCard(1), sessionDeck.m_ppShuffledCards[0]);
}

TEST(PokerDealer, InitBuildsOneDeckOnce) {
  CPokerDealer dealer(nullptr);
  EXPECT_EQ(dealer.GetDeck(), nullptr);
  dealer.mPlayerCardRoundsDealt = 3;
  EXPECT_EQ(dealer.Init(nullptr), 1);
  CDeck* deck = dealer.GetDeck();
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(deck->m_NumTotalCards, 52);
  EXPECT_EQ(dealer.mPlayerCardRoundsDealt, 0);
  // A second Init keeps the existing deck, so pointers obtained from GetDeck stay valid.
  dealer.Init(nullptr);
  EXPECT_EQ(dealer.GetDeck(), deck);
}

}  // namespace
