// The draw of draw games: a computer player's hold pattern and the replacement of discards.
#include <gtest/gtest.h>

#include "Game/Code/AI/PokerRandom.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Poker/Support/BettingTable.h"

// The shuffle reads the game options of the global table.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

class Draw : public ::testing::Test {
 protected:
  Draw() : table(PG_5CARD_DRAW, BETLIMIT_MIN_LIMIT, {0, 3}, 1000), p(table.Seat(0)) {
    table.m_Game.CreateDealer();
    table.m_Game.GetDeck()->Shuffle(2);
  }

  // Whether each of the codes is still in the player's hand.
  bool Holds(const char* codes) {
    CCard* cards[8];
    const int n = table.m_Cards.List(codes, cards);
    for (int i = 0; i < n; ++i) {
      bool found = false;
      for (int slot = 0; slot < 5; ++slot) {
        found = found || p.m_HighHand.GetCard(slot)->m_Index == cards[i]->m_Index;
      }
      if (!found) {
        return false;
      }
    }
    return true;
  }

  CBettingTable table;
  CPokerPlayer& p;
};

TEST_F(Draw, HoldPatternsByHand) {
  const struct {
    const char* hand;
    const char* kept;
    int held;
  } cases[] = {
      {"9C TD JH QS KD", "9C TD JH QS KD", 5},  // a straight stands
      {"4C 4D KH KS 2D", "4C 4D KH KS", 4},     // two pair
      {"2H 6H 9H KH 3C", "2H 6H 9H KH", 4},     // four to a flush
      {"8C 9D TH JS 3C", "8C 9D TH JS", 4},     // four in a row below the top card
      {"QC JD TH 9S 3C", "QC JD TH 9S", 4},     // four in a row from the top card
      {"AC QD 8H 5S 3C", "AC QD", 2},           // high cards
      {"5C 5D KH 9S 2D", "5C 5D", 2},           // one pair
  };
  for (const auto& c : cases) {
    p.DiscardHand();
    table.Deal(p, c.hand);
    EXPECT_TRUE(p.SelectCardsToDiscard()) << c.hand;
    EXPECT_EQ(p.m_HighHand.m_NumCardsHeld, c.held) << c.hand;
    EXPECT_EQ(p.m_LowHand.m_NumCardsHeld, c.held) << c.hand;
    EXPECT_EQ(p.m_HighHand.m_CardCount, 5);
    EXPECT_TRUE(Holds(c.kept)) << c.hand;
  }
}

TEST_F(Draw, ThreeOfAKindDrawsTwoAboutAThirdOfTheTime) {
  bool drewTwo = false;
  bool drewOne = false;
  for (s32 seed = 1; seed < 40 * 104729; seed += 104729) {
    GameRandom.SetSeed(seed);
    const bool keepThree = GameRandom.GetRandom(101) < 33;
    GameRandom.SetSeed(seed);
    p.DiscardHand();
    table.Deal(p, "7C 7D 7H KS 2D");
    p.SelectCardsToDiscard();
    EXPECT_EQ(p.m_HighHand.m_NumCardsHeld, keepThree ? 3 : 4);
    EXPECT_TRUE(Holds(keepThree ? "7C 7D 7H" : "7C 7D 7H KS"));
    drewTwo = drewTwo || keepThree;
    drewOne = drewOne || !keepThree;
  }
  EXPECT_TRUE(drewTwo && drewOne);
}

TEST_F(Draw, HoldingASingleCardDrawsNothing) {
  table.Deal(p, "AC QD 8H 5S 3C");
  p.SetAllCardsHoldModeOrdered(0);  // the first ordered card, five times
  EXPECT_EQ(p.GetCardHoldMode(0), 1);
  EXPECT_FALSE(p.CompleteDrawDiscarding());
  EXPECT_TRUE(Holds("AC QD 8H 5S 3C"));
  p.ToggleCardHoldMode(4);
  EXPECT_TRUE(p.CompleteDrawDiscarding());
  EXPECT_TRUE(Holds("AC 3C"));
  EXPECT_FALSE(Holds("QD"));
}

}  // namespace
