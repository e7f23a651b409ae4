// The all-in showdown's win percentages and outs.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Code/AI/PokerRandom.h"
#include "Tests/Poker/Support/BettingTable.h"

namespace {

// Two or three players all in with their hole cards dealt and a board of codes.
class AllInShowdown : public ::testing::Test {
 protected:
  // Builds the table, deals the given cards, marks the players all in and has the game detect the
  // showdown, which sets the number of players the percentages are computed for. The seed is fixed
  // so that simulated boards repeat. A failed ASSERT here leaves only this helper, not the test
  // that called it.
  void SetUpTable(ePokerGameType type, std::vector<const char*> holes, const char* board) {
    CardRandom.SetSeed(20261218);
    std::vector<int> seats;
    for (size_t i = 0; i < holes.size(); ++i) {
      // Players take every other seat: two sit at 0 and 2, three at 0, 2 and 4. Player(i) counts
      // players, not seats.
      seats.push_back(2 * static_cast<int>(i));
    }
    m_Table = std::make_unique<CBettingTable>(type, BETLIMIT_NO_LIMIT, seats, 1000);
    for (size_t i = 0; i < holes.size(); ++i) {
      CPokerPlayer& p = m_Table->Player(static_cast<int>(i));
      m_Table->Deal(p, holes[i]);
      p.m_bAllIn = true;
    }
    CPokerGame& game = m_Table->m_Game;
    CCard* cards[8];
    const int n = m_Table->m_Cards.List(board, cards);
    for (int i = 0; i < n; ++i) {
      game.m_CommunityCards[i] = cards[i];
    }
    game.m_NumCommunityCards = n;
    // The active players are counted once the hands are dealt and before the showdown check; a
    // test that changes who is all in repeats both calls in this order.
    game.FigureNumActivePlayersInCurrentHand();
    ASSERT_EQ(game.CheckForAllInShowdown(), static_cast<int>(holes.size()));
  }

  CPokerGame& Game() { return m_Table->m_Game; }
  CPokerPlayer& Player(int i) { return m_Table->Player(i); }
  // An out count of -1 means that none were worked out; it counts as zero so that the sums over
  // the deck come out right.
  int Outs(int i) { return Player(i).m_NumOuts < 0 ? 0 : Player(i).m_NumOuts; }

  std::unique_ptr<CBettingTable> m_Table;
};

// The figures come from random boards, so the bounds are wide. The two percentages may add up to
// less than 100, because a tied board is a win for neither player.
TEST_F(AllInShowdown, BeforeTheFlopThePercentagesComeFromSimulatedBoards) {
  SetUpTable(PG_TEXAS_HOLD_EM, {"AS AH", "7C 2D"}, "");
  const int ties = Game().UpdateAllInWinPercentages();
  EXPECT_GT(Player(0).m_WinPercentage, 80.0f);
  EXPECT_LT(Player(1).m_WinPercentage, 20.0f);
  EXPECT_GT(Player(1).m_WinPercentage, 0.0f);
  EXPECT_LE(Player(0).m_WinPercentage + Player(1).m_WinPercentage, 100.0f);
  // Every card is a hole card, an out of one player or a tie card.
  EXPECT_EQ(4 + Outs(0) + Outs(1) + ties, 52);
}

TEST_F(AllInShowdown, OnTheFlopTheOutsListsFollowTheOutsDeck) {
  SetUpTable(PG_TEXAS_HOLD_EM, {"AS KS", "QH QD"}, "2S 7S 9C");
  const int ties = Game().UpdateAllInWinPercentages();
  ASSERT_GE(ties, 0);
  // Three board cards and four hole cards leave 45, and each of those must be an out of one player
  // or a tie card.
  EXPECT_EQ(3 + 4 + Outs(0) + Outs(1) + ties, 52);
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < Player(i).m_NumOuts; ++k) {
      // The outs deck gives the owner's index for each card, so it and the players' lists must
      // agree.
      EXPECT_EQ(Game().m_OutsDeck[Player(i).m_OutList[k]], i);
    }
  }
  // Nine spades and six aces or kings: fifteen outs with two cards to come make the
  // ace-king the favourite over the queens.
  EXPECT_EQ(Player(0).m_NumOuts, 15);
  EXPECT_TRUE(Player(0).IsCardAnOut(CCard::CI_3S));
  EXPECT_FALSE(Player(0).IsCardAnOut(CCard::CI_3C));
  // For the player in the lead an out is a card that keeps him ahead: 3C helps neither hand, so it
  // belongs to the queens, while 3S completes the flush.
  EXPECT_TRUE(Player(1).IsCardAnOut(CCard::CI_3C));
  EXPECT_GT(Player(0).m_WinPercentage, Player(1).m_WinPercentage);
  // Cards already dealt, such as this hole card, are marked -2, apart from the player indexes 0
  // and 1.
  EXPECT_EQ(Game().m_OutsDeck[CCard::CI_AS], -2);
  EXPECT_EQ(Game().CheckToUpdateAllInWinPercentages(), 3);
  // The tie count that UpdateAllInWinPercentages returns is also kept in the game, and computing
  // again gives the same number.
  EXPECT_EQ(Game().m_NumOutsTieCards, ties);
}

// The board gives the ace-king no pair and only four spades, so the pair of queens wins. With no
// card to come there are no outs to find, and both the return value and the out counts are -1.
TEST_F(AllInShowdown, WithTheRiverDealtThePercentagesAreWholeAndTheOutsStayEmpty) {
  SetUpTable(PG_TEXAS_HOLD_EM, {"AS KS", "QH QD"}, "2S 7S 9C 4D JH");
  EXPECT_EQ(Game().UpdateAllInWinPercentages(), -1);
  EXPECT_EQ(Player(0).m_WinPercentage, 0.0f);
  EXPECT_EQ(Player(1).m_WinPercentage, 100.0f);
  EXPECT_EQ(Player(0).m_NumOuts, -1);
  EXPECT_EQ(Player(1).m_NumOuts, -1);
}

TEST_F(AllInShowdown, OtherVariantsSimulateNothing) {
  SetUpTable(PG_OMAHA, {"AS AH KD KC", "7C 2D 3H 4S"}, "");
  // A figure left from before must not survive: the 55 shows that the update resets the
  // percentages to 0 even where it simulates nothing.
  Player(0).SetWinPercentage(55.0f);
  EXPECT_EQ(Game().UpdateAllInWinPercentages(), 0);
  EXPECT_EQ(Player(0).m_WinPercentage, 0.0f);
  EXPECT_EQ(Player(1).m_WinPercentage, 0.0f);
}

// The computation writes m_WinPercentage, and the displayed figure stays at its old value until
// UpdateDisplayedAllInWinPercentages copies it.
TEST_F(AllInShowdown, TheDisplayFollowsOnlyWhenTheNextCardIsShown) {
  SetUpTable(PG_TEXAS_HOLD_EM, {"AS KS", "QH QD"}, "2S 7S 9C 4D JH");
  Game().CheckToUpdateAllInWinPercentages();
  EXPECT_EQ(Player(1).m_DisplayedWinPercentage, 0.0f);
  Game().UpdateDisplayedAllInWinPercentages();
  EXPECT_EQ(Player(1).m_DisplayedWinPercentage, 100.0f);
}

// Before the flop a local table plays 1,750 deals of two players an update until all are
// played, a networked host half in the update that asks and the rest in its next; showing
// the figures completes the computation. The figures are those of the whole computation.
TEST_F(AllInShowdown, BeforeTheFlopTheDealsSpreadOverUpdatesWithTheSameFigures) {
  SetUpTable(PG_TEXAS_HOLD_EM, {"AS KS", "QH QD"}, "");
  // The reference run, computed in one go from the seed set in SetUpTable. Each case below sets
  // the same seed again, so it must play the same deals and reach exactly these figures.
  const int wholeTies = Game().UpdateAllInWinPercentages();
  const float whole[2] = {Player(0).m_WinPercentage, Player(1).m_WinPercentage};
  int wholeOuts[52];
  // Copied because the runs below write to the same outs deck.
  std::copy(Game().m_OutsDeck, Game().m_OutsDeck + 52, wholeOuts);
  ASSERT_GT(whole[0], 0.0f);

  struct SCase {
    const char* what;
    ePokerSessionNetMode mode;
    bool shown;
    int updates;
  };
  const SCase cases[] = {
      {"a local table, update by update", SESSION_LOCAL, false, 3},
      {"a local table shown after the first update", SESSION_LOCAL, true, 1},
      {"a networked host", SESSION_HOST, false, 2},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    Game().m_netMode = c.mode;
    CardRandom.SetSeed(20261218);
    EXPECT_EQ(Game().CheckToUpdateAllInWinPercentages(), 0);
    EXPECT_TRUE(Game().m_AllInSimulation.IsRunning());
    // Nothing is published while deals remain; the percentage stays 0 instead of showing a partial
    // figure.
    EXPECT_EQ(Player(0).m_WinPercentage, 0.0f);
    if (c.shown) {
      Game().UpdateDisplayedAllInWinPercentages();
      EXPECT_EQ(Player(0).m_DisplayedWinPercentage, whole[0]);
    }
    // The update that started the computation counts as the first, so a local table needs two more
    // and a host one more. When the figures are shown at once, the loop does not run. The limit of
    // 10 keeps a computation that never ends from hanging the test.
    int updates = 1;
    for (; Game().m_AllInSimulation.IsRunning() && updates < 10; ++updates) {
      Game().ContinueAllInWinPercentages();
    }
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(Player(0).m_WinPercentage, whole[0]);
    EXPECT_EQ(Player(1).m_WinPercentage, whole[1]);
    EXPECT_EQ(Game().m_NumOutsTieCards, wholeTies);
    EXPECT_TRUE(std::equal(wholeOuts, wholeOuts + 52, Game().m_OutsDeck));
  }
  // The last case left the game in host mode.
  Game().m_netMode = SESSION_LOCAL;
  // A computation left running gives its figures before the next card's starts, and gives
  // way to a new list of players.
  CardRandom.SetSeed(20261218);
  EXPECT_EQ(Game().CheckToUpdateAllInWinPercentages(), 0);
  Game().CompleteAllInWinPercentages();
  EXPECT_EQ(Player(0).m_WinPercentage, whole[0]);
  // Starts a second computation, left unfinished so that the next line has one to stop.
  EXPECT_EQ(Game().CheckToUpdateAllInWinPercentages(), 0);
  Game().SetNumPlayersInAllInShowDown(0);
  EXPECT_FALSE(Game().m_AllInSimulation.IsRunning());
}

// With three board cards known the whole computation fits in the call that asks for it, so nothing
// is left running for later updates.
TEST_F(AllInShowdown, OnTheFlopTheFiguresComeInTheSameUpdate) {
  SetUpTable(PG_TEXAS_HOLD_EM, {"AS KS", "QH QD"}, "2S 7S 9C");
  EXPECT_EQ(Game().CheckToUpdateAllInWinPercentages(), 3);
  EXPECT_FALSE(Game().m_AllInSimulation.IsRunning());
  EXPECT_GT(Player(0).m_WinPercentage, Player(1).m_WinPercentage);
}

TEST_F(AllInShowdown, APlayerWhoOwesNothingJoinsTheAllInPlayers) {
  SetUpTable(PG_TEXAS_HOLD_EM, {"AS KS", "QH QD", "JC TC"}, "2S 7S 9C");
  EXPECT_EQ(Game().mNumPlayersInAllInShowDown, 3);
  Player(2).m_bAllIn = false;
  // The count of three from SetUpTable is cleared, so the 3 expected below has to come from a new
  // check with the third player no longer marked all in.
  Game().SetNumPlayersInAllInShowDown(0);
  Game().FigureNumActivePlayersInCurrentHand();
  EXPECT_EQ(Game().CheckForAllInShowdown(), 3);
  const int ties = Game().UpdateAllInWinPercentages();
  // Three board cards and six hole cards leave 43 to be shared among the outs of three players and
  // the ties.
  EXPECT_EQ(3 + 6 + Outs(0) + Outs(1) + Outs(2) + ties, 52);
}

TEST_F(AllInShowdown, FewerThanTwoPlayersComputeNothing) {
  SetUpTable(PG_TEXAS_HOLD_EM, {"AS KS", "QH QD"}, "2S 7S 9C");
  // One player has nobody to be compared with, so the call returns 0 instead of the 3 that this
  // flop gives with two players, and the percentages stay 0.
  Game().SetNumPlayersInAllInShowDown(1);
  EXPECT_EQ(Game().CheckToUpdateAllInWinPercentages(), 0);
  EXPECT_EQ(Player(0).m_WinPercentage, 0.0f);
}

}  // namespace
