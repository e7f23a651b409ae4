/*
 * Checks the counts that tell how far a set of cards has come towards a flush, a straight or a
 * straight flush. Each test turns rows of card codes into a pointer list and compares the count,
 * and for the first two also the suit or position handed back by reference.
 */
#include <gtest/gtest.h>

#include "../PokerTestCards.h"
#include "Game/Code/AI/BoardDraws.h"

namespace {

TEST(BoardDraws, Flush) {
  struct Case {
    const char* codes;
    int count, suit;
  };
  // On a tie the earlier suit wins, with clubs before diamonds and diamonds before spades: two
  // spades and two diamonds give diamonds, and an empty list gives clubs.
  const Case cases[] = {
      {"AH 2H 7C", 2, CS_HEARTS},
      {"AH 2D 7C", 1, CS_CLUBS},
      {"AS 2D 7S 8D", 2, CS_DIAMONDS},
      {"", 0, CS_CLUBS},
      {"2S 3S 4S 5S 9H", 4, CS_SPADES},
  };
  CTestCards cards;
  for (const Case& c : cases) {
    CCard* list[16];
    const int n = cards.List(c.codes, list);
    int suit = -1;
    EXPECT_EQ(gPossibleFlushTest(list, n, suit), c.count) << c.codes;
    EXPECT_EQ(suit, c.suit) << c.codes;
  }
}

TEST(BoardDraws, Straight) {
  struct Case {
    const char* codes;
    int length, pos;
  };
  // Positions refer to the cards sorted from high to low, so 2S 7D 9C 8H gives the same 2 as the
  // sorted row above it. That is the index of the run's last card; a run reaching the end of the
  // list gives 0. A second card of the same face does not lengthen the run.
  const Case cases[] = {
      {"9C 8H 7D 2S", 3, 2},
      {"2S 7D 9C 8H", 3, 2},
      {"KC 9C 8H 7D", 3, 0},
      {"9C 9H 8D 7S 2C", 3, 3},
      {"AS KH 2C 3D", 2, 1},  // the ace is not low
      {"TC 9H 8D 7S 6C", 5, 0},
      {"QC", 1, 0},
      {"", 0, 0},
  };
  CTestCards cards;
  for (const Case& c : cases) {
    CCard* list[16];
    const int n = cards.List(c.codes, list);
    int pos = -1;
    EXPECT_EQ(gPossibleStraightTest(list, n, pos), c.length) << c.codes;
    EXPECT_EQ(pos, c.pos) << c.codes;
  }
}

TEST(BoardDraws, StraightFlush) {
  struct Case {
    const char* codes;  // in descending face order
    int count;
  };
  // The count covers cards of one suit within five neighbouring faces: in the last row jack down
  // to seven holds four spades.
  const Case cases[] = {
      {"KH QH JH 9H", 4},
      {"KH QH 9H 8H", 2},  // the count of the last start
      {"KH QC 9H 7H", 2},
      {"AH 5H 4H 3H", 4},  // the ace counts low below the five
      {"AH 9C 5H 2H", 3},
      {"AH 5H", 1},
      {"AH", 0},
      {"", 0},
      {"JS 9S 8S 7S 2D", 4},
  };
  CTestCards cards;
  for (const Case& c : cases) {
    CCard* list[16];
    const int n = cards.List(c.codes, list);
    EXPECT_EQ(gPossibleSFTest(list, n), c.count) << c.codes;
  }
}

}  // namespace
