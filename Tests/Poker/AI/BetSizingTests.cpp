// Bet sizing: a raise size becomes a legal amount on top of the call, a call, or all in.
#include <gtest/gtest.h>

#include "Game/Code/AI/PokerAIBetZQ.h"
#include "Tests/Poker/Support/BettingTable.h"

namespace {

// One row of the table: the betting figures, then what must come out. amount is the part on top of
// toStay, and it can be above 0 even when the decision is a call.
struct SBetCase {
  const char* what;
  eRaiseTypes type;
  int pot;
  int blind;
  int currentRaise;
  int minimumBet;
  int cash;
  int toStay;
  int othersNotAllIn;
  int maximumBet;
  ePlayerDecision decision;
  int amount;
};

// So large that the 40 % and four blinds rules stay out of the way: a raise of 200 is 0.2 % of it.
const int kPlenty = 100000;
const int kNoCap = 1 << 30;

// The sizes are fractions of the pot, so a small bet into 100 is 25, rounded up to 30 by the
// minimum bet of 10. The all-in rules count the call as well: 10 to stay plus 400 is 410 of 1000,
// above 40 %, so the amount becomes the remaining 990. In the four blinds row, 50 less a bet of 10
// keeps 40, which is four blinds of 10, so all 50 go in.
const SBetCase kBetCases[] = {
    {"small: a quarter pot rounded up to the minimum bet", RT_SMALL, 100, 10, 10, 10, kPlenty, 0, 3, kNoCap, PD_RAISE,
     30},
    {"medium: half the pot", RT_MEDIUM, 100, 10, 10, 10, kPlenty, 0, 3, kNoCap, PD_RAISE, 50},
    {"big: the pot", RT_BIG, 100, 10, 10, 10, kPlenty, 0, 3, kNoCap, PD_RAISE, 100},
    {"really big: twice the pot", RT_REALLY_BIG, 100, 10, 10, 10, kPlenty, 0, 3, kNoCap, PD_RAISE, 200},
    {"a bet of 4 below half a raise of 20 is a call", RT_SMALL, 16, 2, 20, 1, kPlenty, 0, 3, kNoCap, PD_CALL, 0},
    {"a bet of 15 is raised to the current raise", RT_SMALL, 60, 2, 20, 1, kPlenty, 0, 3, kNoCap, PD_RAISE, 20},
    {"a bet below the blind becomes the blind", RT_SMALL, 8, 10, 10, 10, kPlenty, 0, 3, kNoCap, PD_RAISE, 10},
    {"keeping 4 big blinds or fewer goes all in", RT_SMALL, 40, 10, 10, 10, 50, 0, 3, kNoCap, PD_RAISE, 50},
    {"committing more than 40 % goes all in", RT_MEDIUM, 800, 10, 10, 10, 1000, 10, 3, kNoCap, PD_RAISE, 990},
    {"committing exactly 40 % does not", RT_MEDIUM, 800, 10, 10, 10, 1000, 0, 3, kNoCap, PD_RAISE, 400},
    {"more than the stack is all in", RT_REALLY_BIG, 1000, 10, 10, 10, 500, 0, 3, kNoCap, PD_RAISE, 500},
    {"all in is the stack on top of the call", RT_ALL_IN, 100, 10, 10, 10, 5000, 100, 3, kNoCap, PD_RAISE, 4900},
    {"a computer call stays a call", RT_NONE, 100, 10, 10, 10, 1000, 100, 3, kNoCap, PD_CALL, 0},
    {"a call of half the stack goes all in", RT_NONE, 100, 10, 10, 10, 1000, 500, 3, kNoCap, PD_RAISE, 500},
    {"a call that keeps 4 blinds or fewer goes all in", RT_NONE, 100, 10, 10, 10, 400, 360, 3, kNoCap, PD_RAISE, 40},
    {"a check stays a check", RT_NONE, 100, 10, 10, 10, 1000, 0, 3, kNoCap, PD_CALL, 0},
    {"the table's maximum bet caps the amount", RT_BIG, 100, 10, 10, 10, kPlenty, 0, 3, 40, PD_RAISE, 40},
    {"with every other player all in a covering raise is a call", RT_BIG, 100, 10, 10, 10, kPlenty, 50, 1, kNoCap,
     PD_CALL, 100},
    {"with every other player all in a smaller raise is a call too", RT_SMALL, 100, 10, 10, 10, kPlenty, 50, 1, kNoCap,
     PD_CALL, 30},
};

class BetSizing : public ::testing::TestWithParam<SBetCase> {};

// The game's figures are written directly, so othersNotAllIn need not match the two seated
// players. The result comes back in two places: the decision is returned and the amount is left in
// m_PlayerCurrentRaise.
TEST_P(BetSizing, GivesTheAmountAndTheDecision) {
  const SBetCase& c = GetParam();
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 3}, c.cash);
  CPokerGame& game = table.m_Game;
  CPokerPlayer& p = table.Seat(0);
  game.AddPot(c.pot);
  game.m_Blind = c.blind;
  game.m_CurrentRaise = c.currentRaise;
  game.m_MinimumBet = c.minimumBet;
  game.m_MaximumBet = c.maximumBet;
  game.mNumActiveNonAllInPlayers = c.othersNotAllIn;
  game.m_MaxRaisesPerRound = 3;
  game.m_BettingRound = 1;
  p.SetToStayIn(c.toStay);
  CAIBetZQ bet;
  // The component reads its player and his AI through these pointers, so this must come before the
  // first question.
  bet.InitAIComponent(&p, &p.m_PokerAI);
  EXPECT_EQ(bet.DetermineRaiseAmount(c.type, 0), c.decision) << c.what;
  EXPECT_EQ(p.m_PlayerCurrentRaise, c.amount) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, BetSizing, ::testing::ValuesIn(kBetCases));

// With 4 raises made and 3 allowed, a pot-sized raise turns into a plain call with an amount of 0.
TEST(BetSizingLimit, AtTheRaiseLimitEveryRaiseIsACall) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 3}, kPlenty);
  CPokerGame& game = table.m_Game;
  CPokerPlayer& p = table.Seat(0);
  game.AddPot(100);
  game.m_Blind = 10;
  game.m_CurrentRaise = 10;
  game.m_MinimumBet = 10;
  game.m_MaximumBet = kNoCap;
  game.mNumActiveNonAllInPlayers = 3;
  game.m_MaxRaisesPerRound = 3;
  game.m_BettingRound = 1;
  game.m_NumRaisesThisRound = 4;
  p.SetToStayIn(20);
  CAIBetZQ bet;
  bet.InitAIComponent(&p, &p.m_PokerAI);
  EXPECT_EQ(bet.DetermineRaiseAmount(RT_BIG, 0), PD_CALL);
  EXPECT_EQ(p.m_PlayerCurrentRaise, 0);
  // Nor does a call that would otherwise go all in.
  p.InitCash(100);
  // Paying 90 of 100 breaks both all-in rules: it is above 40 % and keeps just one blind. The
  // raise limit comes before them.
  p.SetToStayIn(90);
  EXPECT_EQ(bet.DetermineRaiseAmount(RT_NONE, 0), PD_CALL);
  EXPECT_EQ(p.m_PlayerCurrentRaise, 0);
  p.InitCash(kPlenty);
  p.SetToStayIn(20);
  // The framework's guarded raise does not even ask the bet component.
  p.m_PokerAI.mp_AIBet = &bet;
  // 77 is a value no rule here would give, so finding it unchanged shows that the guarded path
  // wrote nothing.
  p.SetPlayerCurrentRaise(77);
  EXPECT_EQ(p.m_PokerAI.DetermineRaiseAmount(RT_BIG, 0), PD_CALL);
  EXPECT_EQ(p.m_PlayerCurrentRaise, 77);
  // With the count back below the limit the same call reaches the component, which raises by the
  // whole pot of 100.
  game.m_NumRaisesThisRound = 0;
  EXPECT_EQ(p.m_PokerAI.DetermineRaiseAmount(RT_BIG, 0), PD_RAISE);
  EXPECT_EQ(p.m_PlayerCurrentRaise, 100);
}

}  // namespace
