#include <gtest/gtest.h>

#include "../PokerTestCards.h"
#include "Game/Code/AI/Hand.h"

namespace {

struct ScoreCase {
  const char* hand;
  const char* board;
  int score;
};

TEST(HandScore, HighHands) {
  const ScoreCase cases[] = {
      // Two-card hands (Guts): a pair or a high card.
      {"AS AH", "", 0x1EE000},
      {"AS KH", "", 0xED000},
      {"KH AS", "", 0xED000},
      {"AS 5H 4D 3C 2S", "", 0x4E5432},
      {"6S 5H 4D 3C 2S", "", 0x565432},
      {"AH 5H 4H 3H 2H", "", 0x9E5432},
      {"AH KH QH JH TH", "", 0xBEDCBA},
      {"9H KH QH JH TH", "", 0xADCBA9},
      {"KS KH KD 2C 2S", "", 0x7DDD22},
      {"2S 2H KD KC KS", "", 0x7DDD22},
      {"9S 9H 4D 4C KS", "", 0x29944D},
      {"7S 7H 7D 4C KS", "", 0x3777D4},
      {"7S 7H 7D 7C KS", "", 0x87777D},
      {"QS 9S 7S 4S 2S", "", 0x6C9742},
      {"QS 9D 7S 4S 2S", "", 0x0C9742},
      // Seven cards: three pairs keep the two highest pairs and the best other card.
      {"AS AH", "KS KH 3D 3C 2H", 0x2EEDD3},
      {"3S 3H", "KS KH 2D 2C 5H", 0x2DD335},
      // A flush beats the straight in the same seven cards.
      {"9H 2H", "8H 7S 6H 5H TC", 0x698652},
      // Two triples: the higher one and a pair of the other.
      {"9H 9S", "9D 4S 4H 4C AC", 0x799944},
      // Three cards scored whole never make a straight or a flush.
      {"QH JH TH", "", 0xCBA00},
      {"QH QD TH", "", 0x1CCA00},
  };
  CTestCards cards;
  for (const ScoreCase& c : cases) {
    EXPECT_EQ(cards.Score(c.hand, c.board), c.score) << c.hand << " / " << c.board;
  }
  EXPECT_LT(cards.Score("AS 5H 4D 3C 2S"), cards.Score("6S 5H 4D 3C 2S"));
}

TEST(HandScore, ShortHandsMakeStraightsAndFlushes) {
  CTestCards cards;
  CHand hand;
  struct Case {
    const char* codes;
    int shortHands;
    int score;
  };
  const Case cases[] = {
      {"QH JH TH", 1, 0xACBA00},
      {"QH JS TH", 1, 0x5CBA00},
      {"AH 3S 2H", 1, 0x4E3200},
      {"QH JH TH", 0, 0xCBA00},
      {"9D", 1, 0x90000},
      {"AH KH QH JH TH 2C", 0, 0xBEDCBA},  // only the first five
  };
  for (const Case& c : cases) {
    CCard* list[16];
    const int n = cards.List(c.codes, list);
    int score = -1;
    ePokerHandType type = HT_FIVEOFAKIND;
    hand.DetermineHandRank(list, score, type, n, c.shortHands);
    EXPECT_EQ(score, c.score) << c.codes;
    EXPECT_EQ(type, score >> 20) << c.codes;
  }
}

TEST(HandScore, LowHands) {
  const ScoreCase cases[] = {
      {"5S 4H 3D 2C AS", "", 0x54321},
      {"6S 4H 3D 2C AS", "", 0x64321},
      // Straights and flushes do not count.
      {"5H 4H 3H 2H AH", "", 0x54321},
      {"2S 2H 3D 4C 5S", "", 0x122543},
      {"KS QH JD TC 9S", "", 0xDCBA9},
      // Seven cards: the five lowest different cards.
      {"KS AH", "5D 5C 3H 2S 8H", 0x85321},
      {"AS AH", "AD 2C 2H 3S 3D", 0x222113},
  };
  CTestCards cards;
  for (const ScoreCase& c : cases) {
    EXPECT_EQ(cards.Score(c.hand, c.board, true), c.score) << c.hand << " / " << c.board;
  }
  CHand low;
  low.m_bLowBallHand = true;
  EXPECT_TRUE(low.IsBestHand(0x54321, 0x64321));
  EXPECT_FALSE(low.IsBestHand(0x64321, 0x64321));
  EXPECT_TRUE(low.IsBestOrEqualHand(0x64321, 0x64321));
  // Every pair is worse than the worst unpaired low.
  EXPECT_TRUE(low.IsBestHand(cards.Score("KS QH JD TC 9S", "", true), cards.Score("2S 2H 3D 4C 5S", "", true)));

  EXPECT_TRUE(gQualifiesEightOrBetter(0x87654));
  EXPECT_TRUE(gQualifiesEightOrBetter(0x54321));
  EXPECT_FALSE(gQualifiesEightOrBetter(0x95432));
  EXPECT_FALSE(gQualifiesEightOrBetter(0x122543));
}

TEST(HandScore, EmptyHandsKeepTheStartingScore) {
  CTestCards cards;
  EXPECT_EQ(cards.Score(""), 0);
  EXPECT_EQ(cards.Score("", "", true), kNoLowHandScore);
}

// An Omaha hand: four own cards, each pair of them tried with three board cards.
int OmahaScore(CTestCards& cards, CHand& hand, const char* own, const char* board) {
  cards.Deal(hand, own);
  EXPECT_EQ(hand.SetUp2CardHoles(4), 6);
  CCard* community[8];
  cards.List(board, community, hand.m_bLowBallHand);
  return hand.ScoreMyHand(community);
}

TEST(HandScore, OmahaUsesExactlyTwoOwnCards) {
  CTestCards cards;
  const ScoreCase cases[] = {
      // Four hearts on the board and one in the hand make no flush...
      {"AH KS 7C 7D", "QH JH 9H 8H 2S", 0x177CB9},
      // ...two in the hand and three on the board do.
      {"AH KH 7C 7D", "QH JH 2H 8S 3C", 0x6EDCB2},
      // Four aces in the hand are only a pair of them.
      {"AS AH AD AC", "KS KH 2C 3D 4H", 0x2EEDD4},
      // The board alone is not a hand.
      {"2C 3D 7S 8S", "AH KH QH JH TH", 0xEDC87},
  };
  for (const ScoreCase& c : cases) {
    CHand hand;
    EXPECT_EQ(OmahaScore(cards, hand, c.hand, c.board), c.score) << c.hand << " / " << c.board;
  }
}

TEST(HandScore, OmahaKeepsTheBestCombinationsCards) {
  CTestCards cards;
  CHand hand;
  // The best pair (the aces) is the first combination; later ones score less.
  EXPECT_EQ(OmahaScore(cards, hand, "AS AH 3C 2D", "AD KS QH 8C 7C"), 0x3EEEDC);
  EXPECT_EQ(hand.m_Type, HT_THREEOFAKIND);
  EXPECT_EQ(hand.m_Best2CardHoleIndex, 0);
  for (const char* code : {"AS", "AH", "AD", "KS", "QH"}) {
    EXPECT_TRUE(hand.CardIsInWinningHand(cards.Card(code))) << code;
  }
  for (const char* code : {"3C", "2D", "8C", "7C"}) {
    EXPECT_FALSE(hand.CardIsInWinningHand(cards.Card(code))) << code;
  }

  // The low of an Omaha hi-lo hand: the best pair of low cards.
  CHand low;
  low.m_bLowBallHand = true;
  EXPECT_EQ(OmahaScore(cards, low, "AS 2H KC KD", "3D 7S 8H QC JC"), 0x87321);
}

TEST(HandScore, FirstOfEqualCombinationsStays) {
  CTestCards cards;
  CHand hand;
  cards.Deal(hand, "AH AD");
  CCard* board[8];
  cards.List("AS AC KH KD 2S", board);
  EXPECT_EQ(hand.ScoreMyHand(board), 0x8EEEED);
  EXPECT_TRUE(hand.CardIsInWinningHand(cards.Card("KH")));
  EXPECT_FALSE(hand.CardIsInWinningHand(cards.Card("KD")));
  EXPECT_FALSE(hand.CardIsInWinningHand(cards.Card("2S")));
  EXPECT_FALSE(hand.CardIsInWinningHand(nullptr));
}

TEST(HandScore, WildCards) {
  struct Case {
    eWildCardType wild;
    const char* codes;
    int score;
    int numWild;
  };
  const Case cases[] = {
      {WILD_JOKERS_DEUCES, "2C 2D W 2S 2H", 0xCEEEEE, 5},
      {WILD_DEUCES, "8S 8H 2C 2D KS", 0x88888D, 2},
      {WILD_DEUCES, "JH TH 9H 8H 2C", 0xACBA98, 1},
      {WILD_DEUCES, "KH QH TH JH 2S", 0xBEDCBA, 1},
      {WILD_DEUCES, "AH 4H 3H 5H 2C", 0x954321, 1},
      {WILD_SEVENS, "AS 5H 4D 3C 2S", 0x4E5432, 0},
      {WILD_SEVENS, "AS 7H 4D 3C 2S", 0x454321, 1},
      {WILD_DEUCES, "KH 9H 5H 3H 2C", 0x6ED953, 1},
      {WILD_DEUCES, "AH 9H 5H 2D 2C", 0x6EDC95, 2},
      {WILD_DEUCES, "KS 9H 5D 2D 2C", 0x3DDD95, 2},
      {WILD_DEUCES, "KS 9H 5D 3C 2C", 0x1DD953, 1},
      {WILD_DEUCES, "KS 9H 2S 2D 2C", 0x8DDDD9, 3},
      {WILD_DEUCES, "9S 9H 5D 5C 2C", 0x799955, 1},
      {WILD_DEUCES, "9S 9H 9D 5C 2C", 0x899995, 1},
      {WILD_DEUCES, "9S 9H 9D 9C 2C", 0xC99999, 1},
      {WILD_DEUCES, "9S 2H 2D 2S 2C", 0xC99999, 4},
      {WILD_DEUCES, "TS 9H 7D 6C 2C", 0x5A9876, 1},
      {WILD_ONE_EYED_JACKS, "JS JH JD JC 4C", 0x8BBBB4, 2},
      {WILD_SUICIDE_KING, "KH KS 4D 4C 9C", 0x3444D9, 1},
      {WILD_BASEBALL, "3S 9H 5D 5C 7C", 0x855557, 2},
      {WILD_NOTHING, "2C 2D 2H 2S KC", 0x82222D, 0},
  };
  CTestCards cards;
  for (const Case& c : cases) {
    CHand hand;
    hand.m_WildCardType = c.wild;
    CCard* list[8];
    cards.List(c.codes, list);
    int score = -1;
    ePokerHandType type = HT_HIGHCARD;
    EXPECT_EQ(hand.DetermineHandRankWildCards(list, score, type, 5), c.numWild) << c.codes;
    EXPECT_EQ(score, c.score) << c.codes;
    EXPECT_EQ(type, score >> 20) << c.codes;
  }

  // A follow rule makes the chosen face wild; other sizes are not scored.
  CHand follow;
  follow.m_WildCardType = WILD_FOLLOW_QUEEN;
  follow.m_RandomWildCardFace = CF_FOUR;
  EXPECT_TRUE(follow.IsWildCard(cards.Card("4D")));
  EXPECT_FALSE(follow.IsWildCard(cards.Card("QD")));
  CCard* four[8];
  cards.List("4D 4S KC QC", four);
  int score = -1;
  ePokerHandType type = HT_PAIR;
  EXPECT_EQ(follow.DetermineHandRankWildCards(four, score, type, 4), 0);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(type, HT_HIGHCARD);
}

TEST(HandScore, TrueTypes) {
  const int expected[MAX_HAND_TYPES] = {0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 8, 9, 10};
  for (int type = 0; type < MAX_HAND_TYPES; ++type) {
    EXPECT_EQ(gGetTrueHandType(type), expected[type]);
  }
  EXPECT_STREQ(gGetTrueHandTypeString(HTT_STRAIGHTFLUSH), "Straight Flush");
  EXPECT_EQ(gGetTrueHandType(13), HTT_HIGHCARD);
  EXPECT_EQ(gGetTrueHandType(-1), HTT_HIGHCARD);
  EXPECT_STREQ(gGetTrueHandTypeString(11), "No Pair");
}

}  // namespace
