// The ZQ scorer: the score and the kind of two hole cards.
#include <gtest/gtest.h>

#include "Game/Code/AI/PokerAIZQ.h"
#include "Tests/Poker/Support/BettingTable.h"

namespace {

// Checks the score the ZQ scorer gives to hole cards, with the kind of hand and the suited and
// connected flags. The cases each deal one hand to a player, tie a new scorer to that player and
// score once. The last test keeps one scorer over several deals: a score of -1 means not yet
// scored, and any other value stops further scoring until it is set back.
struct SScoreCase {
  const char* cards;
  int score;
  eInitialHandTypes kind;
  u8 suited;
  u8 connected;
};

// Pairs are neither suited nor connected. Ace and deuce do not count as connected, nor do ten and
// eight with a gap between them, and KD AS shows that the higher card need not come first.
const SScoreCase kScoreCases[] = {
    {"AS AH", 899, IHT_HIGH_PAIR, 0, 0},        {"AS KS", 895, IHT_SUITEDCONNECTOR, 1, 1},
    {"KD AS", 790, IHT_CONNECTED, 0, 1},         {"7C 2D", 50, IHT_HIGH_CARD, 0, 0},
    {"7C 7D", 475, IHT_MEDIUM_PAIR, 0, 0},       {"6C 6D", 357, IHT_LOW_PAIR, 0, 0},
    {"AH 2H", 459, IHT_SUITED, 1, 0},            {"9S 8S", 579, IHT_SUITEDCONNECTOR, 1, 1},
    {"9S 8D", 241, IHT_CONNECTED, 0, 1},         {"TS 8D", 115, IHT_HIGH_CARD, 0, 0},
    {"JC JH", 896, IHT_HIGH_PAIR, 0, 0},         {"2C 2D", 239, IHT_LOW_PAIR, 0, 0},
};

class ZQScorer : public ::testing::TestWithParam<SScoreCase> {};

TEST_P(ZQScorer, RatesTheHoleCardsByTheirGroup) {
  const SScoreCase& c = GetParam();
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 3}, 1000);
  CPokerPlayer& p = table.Seat(0);
  table.Deal(p, c.cards);
  CAIScorerZQ scorer;
  scorer.InitAIComponent(&p, &p.m_PokerAI);
  scorer.ScoreHoleCards();
  EXPECT_EQ(scorer.m_InitialCardsScore, c.score) << c.cards;
  EXPECT_EQ(scorer.m_InitialCardsHandType, c.kind) << c.cards;
  EXPECT_EQ(scorer.m_InitialCardsSuited, c.suited) << c.cards;
  EXPECT_EQ(scorer.m_InitialCardsConnected, c.connected) << c.cards;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZQScorer, ::testing::ValuesIn(kScoreCases));

TEST(ZQScorerOnce, ScoresOncePerHandAndOneCardScoresFive) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 3}, 1000);
  CPokerPlayer& p = table.Seat(0);
  CAIScorerZQ scorer;
  scorer.InitAIComponent(&p, &p.m_PokerAI);
  scorer.ScoreHoleCards();
  EXPECT_EQ(scorer.m_InitialCardsScore, -1) << "no cards: nothing happens";
  table.Deal(p, "AS");
  scorer.ScoreHoleCards();
  EXPECT_EQ(scorer.m_InitialCardsScore, 5);
  // The single ace must leave both hands before the pair is dealt. This does not touch the scorer,
  // so its score of 5 still blocks the next scoring.
  p.m_HighHand.ClearHand(1);
  p.m_LowHand.ClearHand(1);
  table.Deal(p, "AS AD");
  scorer.ScoreHoleCards();
  EXPECT_EQ(scorer.m_InitialCardsScore, 5) << "already scored this hand";
  scorer.m_InitialCardsScore = -1;
  scorer.ScoreHoleCards();
  EXPECT_EQ(scorer.m_InitialCardsScore, 899);
}

}  // namespace
