/*
 * Checks how CHand stores cards apart from scoring them: the dealt order beside the order by face,
 * two-card combinations, hold marks, clearing, and the deck of unseen cards. Cards are compared by
 * pointer, since the hands point into the deck of CTestCards, which therefore has to outlive them.
 */
#include <gtest/gtest.h>

#include "../PokerTestCards.h"
#include "Game/Code/AI/Hand.h"

namespace {

TEST(HandContainer, DealKeepsDealAndFaceOrder) {
  CTestCards cards;
  CHand hand;
  cards.Deal(hand, "7C KD 7H 2S AS");
  EXPECT_EQ(hand.m_CardCount, 5);
  const char* dealt[] = {"7C", "KD", "7H", "2S", "AS"};
  // Sorted by falling face; the two sevens keep the order in which they were dealt.
  const char* ordered[] = {"AS", "KD", "7C", "7H", "2S"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(hand.GetCard(i), cards.Card(dealt[i]));
    EXPECT_EQ(hand.GetOrderedCard(i), cards.Card(ordered[i]));
  }
  EXPECT_EQ(hand.m_Hand[5], nullptr);
  EXPECT_EQ(hand.m_OrderedHand[5], nullptr);
  // Position 5 lies past the dealt cards and gives null, as does -1, but position 8 stops the
  // program.
  EXPECT_EQ(hand.GetCard(5), nullptr);
  EXPECT_EQ(hand.GetCard(-1), nullptr);
  EXPECT_DEATH(hand.GetCard(8), "GetCard");

  hand.ReplaceCard(cards.Card("3D"), 1);
  // A five-card hand has no position 5, so the queen is not taken. Replacing leaves the ordered
  // cards as they were until UpdateOrderedCards runs; then the order is AS 7C 7H 3D 2S, with the
  // three at index 3. A stored queen would have pushed it to 4.
  hand.ReplaceCard(cards.Card("QD"), 5);
  EXPECT_EQ(hand.GetCard(1), cards.Card("3D"));
  EXPECT_EQ(hand.GetOrderedCard(1), cards.Card("KD"));
  hand.UpdateOrderedCards();
  EXPECT_EQ(hand.GetOrderedCard(3), cards.Card("3D"));

  cards.Deal(hand, "4C 5C 6C");
  EXPECT_DEATH(hand.DealCard(cards.Card("8C")), "DealCard");
}

TEST(HandContainer, OrderingIsStableForEqualFaces) {
  CTestCards cards;
  CCard* list[8];
  cards.List("9S 9C KH 9D 2C", list);
  gOrderCards(list, 5);
  const char* expected[] = {"KH", "9S", "9C", "9D", "2C"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list[i], cards.Card(expected[i]));
  }
}

TEST(HandContainer, ValidCards) {
  CTestCards cards;
  CHand hand;
  cards.Deal(hand, "AS KD");
  EXPECT_TRUE(hand.TestForValidCards());
  hand.DealCard(cards.Joker());
  EXPECT_FALSE(hand.TestForValidCards());
  CHand low;
  low.DealCard(&cards.m_Deck.m_SingleDeckCards[CCard::CI_AS_LOW]);
  EXPECT_TRUE(low.TestForValidCards());  // a low ace keeps its ace's index
  low.m_CardCount = 9;
  EXPECT_DEATH(low.TestForValidCards(), "TestForValidCards");
}

TEST(HandContainer, TwoCardHolesInOrder) {
  CTestCards cards;
  CHand hand;
  cards.Deal(hand, "2C AS 9D KH");
  // Four cards make 4 * 3 / 2 = 6 pairs, built from the ordered cards and not from the dealt
  // order.
  EXPECT_EQ(hand.SetUp2CardHoles(4), 6);
  const char* pairs[6][2] = {{"AS", "KH"}, {"AS", "9D"}, {"AS", "2C"}, {"KH", "9D"}, {"KH", "2C"}, {"9D", "2C"}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(hand.m_2CardsHoles[i][0], cards.Card(pairs[i][0]));
    EXPECT_EQ(hand.m_2CardsHoles[i][1], cards.Card(pairs[i][1]));
  }
  EXPECT_EQ(hand.SetUp2CardHoles(3), 3);
  hand.ClearHand(0);
  EXPECT_EQ(hand.m_Num2CardsHoles, 0);
}

TEST(HandContainer, HoldMarks) {
  CTestCards cards;
  CHand hand;
  cards.Deal(hand, "7C KD 7H 2S AS");
  hand.ClearCardHoldArray(false);
  // -1 marks the number as not worked out yet; FigureNumCardsHeld counts the marks.
  EXPECT_EQ(hand.m_NumCardsHeld, -1);
  hand.SetOrderedCardHeld(0);  // the ace, dealt fifth
  hand.SetOrderedCardHeld(1);  // the king, dealt second
  hand.SetOrderedCardHeld(7);  // no card: nothing marked
  // Marks are kept by dealt position: ordered card 0 is the ace, which was dealt at index 4.
  EXPECT_EQ(hand.m_CardHoldMode[4], 1);
  EXPECT_EQ(hand.m_CardHoldMode[1], 1);
  EXPECT_EQ(hand.FigureNumCardsHeld(), 2);
  EXPECT_EQ(hand.FigureNumCardsDiscarded(), 3);
  hand.ClearCardHoldArray(true);
  EXPECT_EQ(hand.FigureNumCardsHeld(), 5);
}

TEST(HandContainer, ClearKeepsTheScoreAndDiscardDoesNot) {
  CTestCards cards;
  CHand hand;
  cards.Deal(hand, "AS AH");
  hand.ScoreMyHand(nullptr);
  hand.m_Strength = 0.5f;
  hand.m_EvaluatorState = 2;
  hand.ClearHand(1);
  EXPECT_EQ(hand.m_CardCount, 0);
  EXPECT_EQ(hand.m_pBestCards[0], nullptr);
  // A pair (1) of aces (E, E). Clearing drops the cards but leaves this result readable; Discard
  // resets it together with the strength and the evaluator state.
  EXPECT_EQ(hand.m_Score, 0x1EE000);
  EXPECT_EQ(hand.m_Type, HT_PAIR);
  hand.Discard();
  EXPECT_EQ(hand.m_Score, 0);
  EXPECT_EQ(hand.m_Type, HT_HIGHCARD);
  EXPECT_EQ(hand.m_Strength, 0.0f);
  EXPECT_EQ(hand.m_EvaluatorState, 0);
}

// A low hand holds the deck's low-ace cards, which keep their aces' indexes: never unseen.
TEST(HandContainer, TheUnseenDeckLeavesOutTheHandAndTheBoardLowAcesIncluded) {
  for (bool low : {false, true}) {
    CTestCards cards;
    CHand hand;
    hand.m_bLowBallHand = low;
    cards.Deal(hand, "AC 2D KH");
    CCard* board[4];
    cards.List("AS 9S", board, low);
    // 52 cards less three in the hand and two on the board leave 47, at indexes 0 to 46, so index
    // 47 below gives -1. The list is read through static functions, so it belongs to the class and
    // not to one hand.
    EXPECT_EQ(hand.MakeUnseenDeck(board), 47) << "low " << low;
    for (int i = 0; i < CHand::GetNumUnseenDeckCards(); ++i) {
      const int card = CHand::GetUnseenDeckCard(i);
      EXPECT_NE(card, CCard::CI_AC);
      EXPECT_NE(card, CCard::CI_AS);
    }
    EXPECT_EQ(CHand::GetUnseenDeckCard(0), CCard::CI_2C);
    EXPECT_EQ(CHand::GetUnseenDeckCard(47), -1);
  }
}
}  // namespace
