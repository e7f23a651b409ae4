/*
 * Checks the win and tie percentages of two-card hands against counts made here, along with frand
 * and the hole-card weights. SSimulation runs CalculateWinPercentages as it is built and keeps the
 * outputs. With three or four board cards the percentages must equal the full count of CountWins.
 * With no board the cards come from the global CardRandom, so a test copies its state before the
 * run, has DealsDrawn replay the draws to learn the number of deals, and can then hold the shares
 * against ExactPreFlopWins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../PokerTestCards.h"
#include "Game/Code/AI/HoleWeight.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/WinSimulation.h"

namespace {

struct SSimulation {
  std::vector<int> holes, board;
  int cardStatus[52];
  float win[kMaxSimulatedPlayers];
  float tie[kMaxSimulatedPlayers];
  int result;

  SSimulation(CTestCards& cards, const char* holeCodes, const char* boardCodes, int iterations = 5000)
      : holes(cards.Indexes(holeCodes)), board(cards.Indexes(boardCodes)) {
    result = CalculateWinPercentages(2, holes.data(), static_cast<int>(board.size()), board.data(), Players(),
                                     iterations, cardStatus, win, tie);
  }
  int Players() const { return static_cast<int>(holes.size()) / 2; }
  // Known cards, outs of every player and tie cards together.
  int CardCount() const {
    // Meant for an unfinished board, where result is the number of tie cards; on a full board it
    // is -1.
    int count = static_cast<int>(board.size()) + 2 * Players() + result;
    for (int status : cardStatus) {
      count += status >= 0 ? 1 : 0;
    }
    return count;
  }
};

TEST(WinSimulation, FullBoardMakesOneTally) {
  CTestCards cards;
  SSimulation aces(cards, "AS AH KS KH", "2C 7D 9H JS 3C");
  // No card is to come, so the result is -1 and not a number of tie cards. A status of -2 marks a
  // known card, and -1 an unseen card that is nobody's out.
  EXPECT_EQ(aces.result, -1);
  EXPECT_EQ(aces.win[0], 100.0f);
  EXPECT_EQ(aces.win[1], 0.0f);
  EXPECT_EQ(aces.tie[0], 0.0f);
  EXPECT_EQ(aces.cardStatus[aces.holes[0]], -2);
  EXPECT_EQ(aces.cardStatus[aces.board[4]], -2);
  EXPECT_EQ(aces.cardStatus[cards.Card("5D")->m_Index], -1);

  SSimulation boardPlays(cards, "2C 3D 2D 3C", "AS KS QS JS TS");
  EXPECT_EQ(boardPlays.win[0], 0.0f);
  EXPECT_EQ(boardPlays.tie[0], 100.0f);
  EXPECT_EQ(boardPlays.tie[1], 100.0f);
}

TEST(WinSimulation, TallyScoreNamesTheOneBestPlayerOrATie) {
  CTestCards cards;
  const std::vector<int> holes = cards.Indexes("KS KH 7C 7D AS AH");
  CWinSimulation simulation;
  // Starts without a board, since each case passes a complete one to tally_score. The best player
  // comes back as an index, and a tie for best as -1.
  ASSERT_TRUE(simulation.Start(2, holes.data(), 0, nullptr, 3, 100));
  struct Case {
    const char* board;
    int nPlayers;
    int best;
  };
  const Case cases[] = {
      {"2C 4D 9H JS 3C", 3, 2},   // aces
      {"2C 4D 9H JS 3C", 2, 0},   // kings, the aces not counted
      {"7H 4D 9H JS 3C", 2, 1},   // three sevens
      {"TS JD QC KD AD", 3, -1},  // the board's straight for all
  };
  for (const Case& c : cases) {
    EXPECT_EQ(simulation.tally_score(gBitsOf(cards.Indexes(c.board)), c.nPlayers), c.best) << c.board;
  }
}

// Wins of each player over every way to finish the board, counted directly.
std::vector<int> CountWins(const SSimulation& s, int& deals) {
  bool known[52] = {};
  for (int c : s.holes) known[c] = true;
  for (int c : s.board) known[c] = true;
  std::vector<int> unseen;
  for (int c = 0; c < 52; ++c) {
    if (!known[c]) unseen.push_back(c);
  }
  std::vector<int> wins(s.Players(), 0);
  deals = 0;
  auto tally = [&](const std::vector<int>& extra) {
    std::vector<u32> values;
    for (int p = 0; p < s.Players(); ++p) {
      std::vector<int> seven = s.board;
      seven.insert(seven.end(), extra.begin(), extra.end());
      seven.push_back(s.holes[2 * p]);
      seven.push_back(s.holes[2 * p + 1]);
      values.push_back(gBitsOf(seven).Evaluate().m_value);
    }
    int best = 0, numBest = 0;
    for (int p = 0; p < s.Players(); ++p) {
      if (values[p] > values[best]) best = p;
    }
    // A shared best hand is a win for nobody, but the deal still counts, so the wins can add up to
    // less than deals.
    for (u32 v : values) numBest += v == values[best] ? 1 : 0;
    wins[best] += numBest == 1 ? 1 : 0;
    ++deals;
  };
  // Expects a board of three or four cards. After the turn each unseen card ends the board; after
  // the flop each pair does, with b above a so that no pair comes twice.
  for (size_t a = 0; a < unseen.size(); ++a) {
    if (s.board.size() == 4) {
      tally({unseen[a]});
      continue;
    }
    for (size_t b = a + 1; b < unseen.size(); ++b) {
      tally({unseen[a], unseen[b]});
    }
  }
  return wins;
}

TEST(WinSimulation, FlopAndTurnAreEnumerated) {
  CTestCards cards;
  struct Case {
    const char* holes;
    const char* board;
    int deals;
  };
  // Two players and a flop leave 45 cards, so 45 x 44 / 2 = 990 deals; the turn leaves 44 cards; a
  // third player makes it 43 x 42 / 2 = 903.
  const Case cases[] = {{"AS KS QH QD", "2S 7S JC", 990}, {"AS KS QH QD", "2S 7S JC 4H", 44},
                        {"AS KS QH QD 9C 8C", "2S 7S JC", 903}};
  for (const Case& c : cases) {
    SSimulation s(cards, c.holes, c.board);
    int deals = 0;
    const std::vector<int> wins = CountWins(s, deals);
    EXPECT_EQ(deals, c.deals);
    for (int p = 0; p < s.Players(); ++p) {
      EXPECT_EQ(s.win[p], 100.0f * static_cast<float>(wins[p]) / static_cast<float>(deals)) << c.holes << " " << p;
    }
    EXPECT_EQ(s.CardCount(), 52) << c.holes << " / " << c.board;
    EXPECT_GE(s.result, 0);
  }
}

// The number of pre-flop deals that took the generator from `start` to `end`, each drawing
// only the five board cards from numUnseen cards; -1 when 5000 deals do not.
int DealsDrawn(CRandom32 start, const CRandom32& end, int numUnseen) {
  // The replay moves its own copy of start, not the caller's generator. The states are compared
  // before each deal, so 0 means that nothing was drawn.
  for (int deal = 0; deal <= 5000; ++deal) {
    if (start.m_Seed == end.m_Seed && start.m_SemiSeed_a == end.m_SemiSeed_a) {
      return deal;
    }
    for (int j = 0; j < 5; ++j) {
      start.GetRandom(numUnseen - j);
    }
  }
  return -1;
}

TEST(WinSimulation, PreFlopDealsDrawOnlyTheBoard) {
  CTestCards cards;
  const CRandom32 start = CardRandom;
  SSimulation first(cards, "AS AH KS KD", "", 5000);
  const int deals = DealsDrawn(start, CardRandom, 48);
  EXPECT_GE(deals, 1000);
  EXPECT_LE(deals, 5000);
  // A run may stop early, but only after a whole batch of 250 deals.
  EXPECT_EQ(deals % 250, 0);
  // Every percentage is a whole number of the deals.
  const float wins = first.win[0] * static_cast<float>(deals) / 100.0f;
  EXPECT_NEAR(wins, std::round(wins), 0.01f);
  EXPECT_NEAR(first.win[0] + first.win[1] + first.tie[0], 100.0f, 0.01f);
  EXPECT_EQ(first.CardCount(), 52);

  CardRandom = start;
  SSimulation again(cards, "AS AH KS KD", "", 5000);
  EXPECT_EQ(again.win[0], first.win[0]);
  EXPECT_EQ(again.win[1], first.win[1]);
}

// Each player's share of wins over every five-card board, counted directly.
std::vector<double> ExactPreFlopWins(const std::vector<int>& holes) {
  const int players = static_cast<int>(holes.size()) / 2;
  bool known[52] = {};
  for (int c : holes) known[c] = true;
  std::vector<int> unseen;
  for (int c = 0; c < 52; ++c) {
    if (!known[c]) unseen.push_back(c);
  }
  std::vector<CCardBits> own(players);
  for (int p = 0; p < players; ++p) {
    own[p].AddCard(holes[2 * p]);
    own[p].AddCard(holes[2 * p + 1]);
  }
  std::vector<double> wins(players, 0.0);
  double boards = 0.0;
  const int n = static_cast<int>(unseen.size());
  int idx[5] = {0, 1, 2, 3, 4};
  for (;;) {
    CCardBits board;
    for (int i : idx) board.AddCard(unseen[i]);
    u32 best = 0;
    int bestPlayer = -1, numBest = 0;
    for (int p = 0; p < players; ++p) {
      const u32 v = (own[p] | board).Evaluate().m_value;
      if (v > best) {
        best = v, bestPlayer = p, numBest = 1;
      } else if (v == best) {
        ++numBest;
      }
    }
    // A seven-card value is above 0, so the first player has already replaced the -1 in
    // bestPlayer.
    wins[bestPlayer] += numBest == 1 ? 1.0 : 0.0;
    boards += 1.0;
    // Steps idx to the next rising combination: the last place not yet at its limit goes up by one
    // and the places after it follow on. With 48 cards, 0 1 2 3 47 becomes 0 1 2 4 5. When every
    // place is at its limit, all 1712304 boards are done.
    int i = 4;
    while (i >= 0 && idx[i] == n - 5 + i) --i;
    if (i < 0) break;
    ++idx[i];
    for (int j = i + 1; j < 5; ++j) idx[j] = idx[j - 1] + 1;
  }
  for (double& w : wins) w /= boards;
  return wins;
}

// The random deals stop once every share's standard error is within that of an even chance
// over 5000 deals (0.71 points): nine players with small shares stop early, an even race
// does not; either way every share stays within 4.5 of its standard errors of the exact one.
TEST(WinSimulation, PreFlopPercentagesStayWithinTheSimulationsError) {
  CTestCards cards;
  struct Case {
    const char* holes;
    bool stopsEarly;
  };
  const Case cases[] = {{"AS AH KS KD", true},
                        {"AS KS QH QD", false},
                        {"AS KS QH QD JC TC 9D 9H 7S 2C 5H 5D KH QC 8S 8D 3C 4C", true}};
  // About 0.00707. A share of 0.8 gets there after 3200 deals, as 0.16 / 3200 equals 0.25 / 5000,
  // so a lopsided race needs fewer deals than an even one.
  const double statedError = 0.5 / std::sqrt(5000.0);
  for (const Case& c : cases) {
    CardRandom.SetSeed(642258283);
    const CRandom32 start = CardRandom;
    SSimulation s(cards, c.holes, "", 5000);
    const int deals = DealsDrawn(start, CardRandom, 52 - static_cast<int>(s.holes.size()));
    EXPECT_EQ(deals < 5000, c.stopsEarly) << c.holes << ": " << deals << " deals";
    // DealsDrawn gives -1 when the replay never meets the end state, which would pass as an early
    // stop above and spoil the square root below.
    ASSERT_GT(deals, 0) << c.holes;
    const std::vector<double> exact = ExactPreFlopWins(s.holes);
    for (int p = 0; p < s.Players(); ++p) {
      const double error = std::sqrt(exact[p] * (1.0 - exact[p]) / deals);
      EXPECT_LE(error, 1.1 * statedError) << c.holes << " player " << p;
      // The 1e-9 leaves room for rounding when a share is exactly 0 or 1 and its error is 0.
      EXPECT_NEAR(s.win[p] / 100.0, exact[p], 4.5 * error + 1e-9) << c.holes << " player " << p;
    }
  }
}

TEST(WinSimulation, OnlyTwoHoleCards) {
  CTestCards cards;
  const std::vector<int> holes = cards.Indexes("AS AH KS KH QS QH JS JH");
  int cardStatus[52];
  // Filled with other values, so that the zeros below show the call writes its outputs even when
  // it returns -1.
  float win[2] = {50.0f, 50.0f};
  float tie[2] = {1.0f, 1.0f};
  EXPECT_EQ(CalculateWinPercentages(4, holes.data(), 0, nullptr, 2, 5000, cardStatus, win, tie), -1);
  EXPECT_EQ(win[0], 0.0f);
  EXPECT_EQ(win[1], 0.0f);
  EXPECT_EQ(tie[0], 0.0f);
}

TEST(AIRandom, FrandGoldenValues) {
  // (((s AND 0xFFFF) x 65000) >> 16) of the first three states.
  const int expected[] = {39239, 41419, 23744};
  for (int k : expected) {
    // Compared exactly, so the division is done as a double and only then cut to a float: 39239 /
    // 65000 is about 0.6037.
    EXPECT_EQ(frand(1.0f), static_cast<float>(static_cast<float>(k) / 65000.0)) << k;
  }
  // The largest draw is (65535 x 65000) >> 16 = 64999, so frand stays below its limit.
  for (int i = 0; i < 1000; ++i) {
    const float f = frand(0.6f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 0.6f);
  }
}

TEST(HoleWeight, WindowAroundTheMean) {
  float table[169] = {};
  // The higher rank, 0 to 12, picks the row for suited hands and the column for offsuit ones:
  // ace-king is entry 167 suited and 155 offsuit.
  table[12 * 13 + 11] = 0.25f;  // ace-king suited
  table[11 * 13 + 12] = 0.75f;  // ace-king offsuit
  table[12 * 13 + 12] = 1.0f;   // aces
  const int aceSpades = 51, kingSpades = 50, kingHearts = 37, aceHearts = 38;
  struct Case {
    int card1, card2;
    float mean, deviation, weight;
  };
  // The weight is the entry's place in the window of mean plus or minus deviation, held within 0
  // to 1, and is at least 0.01. A mean of 0.5 and deviation of 0.25 give 0.25 to 0.75, so an entry
  // of 0.75 weighs (0.75 - 0.25) / 0.5 = 1.
  const Case cases[] = {
      {aceSpades, kingSpades, 0.5f, 0.6f, 0.25f},  // window 0.0 to 1.0
      {kingSpades, aceSpades, 0.5f, 0.6f, 0.25f},
      {aceSpades, kingHearts, 0.5f, 0.6f, 0.75f},
      {aceSpades, aceHearts, 0.5f, 0.6f, 1.0f},
      {0, 1, 0.5f, 0.6f, 0.01f},                     // an entry of 0.0
      {aceSpades, kingSpades, 0.5f, 0.1f, 0.01f},    // below the window
      {aceSpades, kingHearts, 0.5f, 0.25f, 1.0f},    // at its top
      {aceSpades, kingHearts, 0.5f, 0.5f, 0.75f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CalcHoleWeight(c.card1, c.card2, c.mean, c.deviation, table), c.weight)
        << c.card1 << " " << c.card2 << " " << c.deviation;
  }
}

}  // namespace
