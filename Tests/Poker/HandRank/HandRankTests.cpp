// The hand rank: the representative opposing holes of a board (golden lists), the rank
// among them, the pre-flop rank and the bound of the hole list.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/HoleList.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Poker/PokerTestCards.h"
#include "Support/TableTestEnvironment.h"
#include "Tools/HandRankReport/UnseenHoles.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {

std::string Code(const CCard& card) {
  char buf[8];
  card.Format(buf, 0);
  return std::string(buf, 2);
}

// The hole list as "TH 7H" strings.
std::vector<std::string> Holes() {
  std::vector<std::string> holes;
  for (int k = 0; k < gHoleListCount(); ++k) {
    const CCard* hole = CHand::GetMissingHole(k);
    holes.push_back(Code(hole[0]) + " " + Code(hole[1]));
  }
  return holes;
}

class HandRank : public ::testing::Test {
 protected:
  HandRank() : m_Player(0) {}

  // Lists the holes of board codes (descending faces) for a hand of two codes.
  std::vector<std::string> List(const char* hand, const char* board) {
    m_Player.m_HighHand.Discard();
    m_Cards.Deal(m_Player.m_HighHand, hand);
    m_Cards.List(board, m_Board);
    m_Player.m_HighHand.MakeMissingHoles(m_Board);
    return Holes();
  }
  void Rank(const char* hand, const char* board) {
    m_Player.m_HighHand.Discard();
    m_Cards.Deal(m_Player.m_HighHand, hand);
    m_Cards.List(board, m_Board);
    m_Player.m_HighHand.DetermineHandRanking(m_Board);
  }

  CTestCards m_Cards;
  CPokerPlayer m_Player;
  CCard* m_Board[CHand::kCardSlots];
};

bool Contains(const std::vector<std::string>& holes, const std::string& hole) {
  for (const std::string& h : holes) {
    if (h == hole) {
      return true;
    }
  }
  return false;
}

TEST_F(HandRank, GoldenHoleLists) {
  struct Case {
    const char* hand;
    const char* board;
    std::vector<std::string> first;  // the list begins with these
  } cases[] = {
      // Straight flushes of a three-card draw.
      {"AC KD", "9H 8H 6H", {"Th 7h", "7h 5h"}},
      // Four to a straight flush: the one-card holes, then the neighbouring pair above.
      {"AC KD", "9H 8H 7H 6H 2C", {"Th 2c", "5h 2c", "Th Jh"}},
      // Flushes by their two top cards.
      {"AC KD", "AS KS 7S", {"Qs Js", "Js Ts", "Ts 9s", "9s 8s", "8s 6s"}},
      // Five spades: the board's own flush, then each spade above the lowest that adds a flush.
      {"AC KD", "KS JS 8S 5S 3S", {"2c 2c", "As 2c", "Qs 2c", "Ts 2c", "9s 2c", "7s 2c", "6s 2c", "4s 2c"}},
      // A paired board: four of a kind, then trips with each kicker.
      {"AC QD", "KD KC 7S", {"Kh Ks", "Kh Ac", "Kh Qc", "Kh Jc"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> holes = List(c.hand, c.board);
    ASSERT_GE(holes.size(), c.first.size()) << c.board;
    for (size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_EQ(c.first[i], holes[i]) << c.board << " hole " << i;
    }
  }
}

TEST_F(HandRank, HeldCardsLeaveTheirHolesOut) {
  EXPECT_TRUE(Contains(List("AC QD", "KD KC 7S"), "Kh Ks"));
  EXPECT_FALSE(Contains(List("KH QD", "KD KC 7S"), "Kh Ks"));
  // A straight flush of five board cards lists only itself and the ones above it.
  EXPECT_EQ((std::vector<std::string>{"2c 2c", "Th 2c", "Th Jh"}), List("AC KD", "9H 8H 7H 6H 5H"));
  // A held heart is no straight-flush card of an opponent.
  EXPECT_FALSE(Contains(List("7H KD", "9H 8H 6H"), "Th 7h"));
}

TEST_F(HandRank, TheRankAmongTheHoles) {
  struct Case {
    const char* hand;
    const char* board;
    bool top;  // the best possible hand
  } cases[] = {
      {"TH 7H", "9H 8H 6H", true},
      {"AS KS", "QS JS TS 2D", true},
      {"KH KS", "KD KC 7S", true},
      {"2D 3C", "KD KC 7S", false},
  };
  for (const Case& c : cases) {
    Rank(c.hand, c.board);
    const CHand& hand = m_Player.m_HighHand;
    EXPECT_GE(m_Player.m_HandRank, 1) << c.hand;
    EXPECT_LE(m_Player.m_HandRank, m_Player.m_MaxNumHandRanks) << c.hand;
    if (c.top) {
      EXPECT_EQ(1, m_Player.m_HandRank) << c.hand;
    } else {
      EXPECT_GT(m_Player.m_HandRank, 1) << c.hand;
    }
    for (int i = 1; i < m_Player.m_MaxNumHandRanks; ++i) {
      EXPECT_GE(hand.m_PossibleHandRankings[i - 1], hand.m_PossibleHandRankings[i]);
    }
    EXPECT_EQ(m_Player.m_TopHandRank, hand.m_PossibleHandRankings[0]) << c.hand;
  }
}

TEST_F(HandRank, AHandTiedByAHoleTakesNoPlaceOfItsOwn) {
  // Pocket aces on K K 7 are tied by the listed pair of aces.
  Rank("AH AS", "KD KC 7S");
  const int holes = m_Player.m_HighHand.m_NumPosHoles;
  EXPECT_EQ(holes, m_Player.m_MaxNumHandRanks);
  // The straight flush of the held hearts: no hole holds both of them.
  Rank("TH 7H", "9H 8H 6H");
  EXPECT_EQ(m_Player.m_HighHand.m_NumPosHoles + 1, m_Player.m_MaxNumHandRanks);
}

TEST_F(HandRank, BeforeTheFlopTheStartingHandRank) {
  Rank("AH AS", "");
  EXPECT_EQ(1, m_Player.m_HandRank);
  EXPECT_EQ(1, m_Player.m_PreFlopHandRank);
  EXPECT_EQ(169, m_Player.m_MaxNumHandRanks);
  EXPECT_EQ(0x1EE000, m_Player.m_TopHandRank);
  Rank("7H 2S", "");
  EXPECT_EQ(169, m_Player.m_HandRank);
}

TEST_F(HandRank, PossibleHandTypeOfOneOrTwoCardsWithTheBoard) {
  CHand& hand = m_Player.m_HighHand;
  m_Cards.List("9H 8H 6H 2H", m_Board);
  CCard ten;
  CCard seven;
  ten.Init(CCard::CI_TH);
  seven.Init(CCard::CI_7H);
  EXPECT_EQ(10, hand.GetPossHandRank(ten, seven, 2, m_Board));
  EXPECT_EQ(6, hand.GetPossHandRank(ten, seven, 1, m_Board));
  for (int i = 0; i < 4; ++i) {
    hand.m_pNeededCommCards[i] = m_Board[i];
  }
  EXPECT_EQ(10, hand.GetPossHandRank(ten, seven, 2, 3));
  EXPECT_EQ(0, hand.GetPossHandRank(ten, seven, 1, 3));
  EXPECT_EQ(0, hand.GetPossHandRank(ten, seven, 2, 0));
}

// Over seeded random boards the list stays short of its bound, the rank lies among the ranks
// and the best hand any two unseen cards make ranks first.
TEST_F(HandRank, RandomBoards) {
  std::mt19937 random(20261219);
  for (int b = 0; b < 10000; ++b) {
    const int n = 3 + static_cast<int>(random() % 3);
    const std::vector<int> cards = gDrawDistinctCards(random, n + 2);
    CCard* board[CHand::kCardSlots] = {};
    for (int i = 0; i < n; ++i) {
      board[i] = m_Cards.Index(cards[2 + i]);
    }
    gOrderCards(board, n);
    CHand& hand = m_Player.m_HighHand;
    hand.Discard();
    hand.DealCard(m_Cards.Index(cards[0]));
    hand.DealCard(m_Cards.Index(cards[1]));
    hand.DetermineHandRanking(board);
    ASSERT_LT(hand.m_NumPosHoles, kMaxHoleListHoles) << "the sections filled the list";
    ASSERT_GE(m_Player.m_HandRank, 1);
    ASSERT_LE(m_Player.m_HandRank, m_Player.m_MaxNumHandRanks);

    // The best of every unseen hole, held by the hand.
    CCardBits boardBits;
    bool used[52] = {};
    for (int i = 0; i < n; ++i) {
      boardBits.AddCard(cards[2 + i]);
      used[cards[2 + i]] = true;
    }
    const SBestUnseenHole best = gBestUnseenHole(boardBits, used);
    hand.Discard();
    hand.DealCard(m_Cards.Index(best.m_First));
    hand.DealCard(m_Cards.Index(best.m_Second));
    hand.DetermineHandRanking(board);
    ASSERT_EQ(1, m_Player.m_HandRank) << "board " << b;
  }
}

TEST(HoleList, AFullListKeepsItsEntries) {
  CHand hand;
  CCard* board[4] = {nullptr};
  gHoleListBegin(hand, board, 0, 0, 0);
  for (int k = 0; k < kMaxHoleListHoles + 5; ++k) {
    gHoleListAdd(hand, k % 52, (k + 1) % 52);
  }
  EXPECT_EQ(kMaxHoleListHoles, hand.m_NumPosHoles);
  EXPECT_EQ(kMaxHoleListHoles, gHoleListCount());
  EXPECT_EQ((kMaxHoleListHoles - 1) % 52, CHand::GetMissingHole(kMaxHoleListHoles - 1)[0].m_Index);
  EXPECT_EQ(nullptr, CHand::GetMissingHole(kMaxHoleListHoles));
}

}  // namespace
