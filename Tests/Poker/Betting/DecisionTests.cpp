// From the HUD's input to the chips in the pot: the pending raise, the decision it makes,
// its application by the table and its execution by the player.
#include <gtest/gtest.h>

#include "Tests/Poker/Support/BettingTable.h"

namespace {

// Seats 0, 4 and 7 hold 1000 each at a No Limit table, with seat 0 both up and the key player
// whose input the HUD methods take. The input methods only record a wish,
// HandlePlayerFinalDecision turns it into a finalised decision, and PlayerIsBetting carries that
// out.
class Decisions : public ::testing::Test {
 protected:
  Decisions() : table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 4, 7}, 1000), game(table.m_Game) {
    game.m_BettingRound = 0;
    // High enough that the raise cap stays out of the way until a test lowers it.
    game.m_MaxRaisesPerRound = 10000;
    // The minimum bet of 20 and the raise step of 40 differ, so the tests can tell which of the
    // two a pending raise moves by and which it starts from.
    game.m_MinimumBet = 20;
    game.m_CurrentRaise = 40;
    game.m_MaximumBet = game.m_TournTotalCash;
    table.MakeUp(table.Seat(0));
    game.SetKeyPlayer(&table.Seat(0));
  }

  // Must stay declared before game: members are initialised in declaration order and game refers
  // to table.m_Game.
  CBettingTable table;
  CPokerGame& game;
};

// He owes 200 and has 500, so 300 is left after the call. The all-in becomes PD_BET with a raise
// of 300, derived from his chips although the amount passed is 0.
TEST_F(Decisions, AnAllInThatCoversTheCallIsABetOfTheRest) {
  CPokerPlayer& p = table.Seat(0);
  p.SetCash(500);
  game.m_Bet = 200;
  game.HandlePlayerFinalDecision(PD_ALLIN, 0);
  EXPECT_EQ(p.m_IsDecided, DECISION_FINALIZED);
  EXPECT_EQ(p.m_Decision, PD_BET);
  EXPECT_EQ(p.m_PlayerCurrentRaise, 300);
  EXPECT_EQ(game.m_CurrentRaise, 300);
  EXPECT_EQ(game.m_NumRaisesThisRound, 1);
  // The bet also counts as a pre-flop raise, since the fixture sets round 0.
  EXPECT_EQ(p.m_NumPreFlopRaises, 1);

  // Execution pays the call and the raise together, 200 + 300 = 500. That empties his stack, marks
  // him all in, lifts the bet to match to 500 and makes him the last raiser, the seat where the
  // round will end.
  ASSERT_TRUE(p.PlayerIsBetting());
  EXPECT_EQ(p.GetCash(), 0);
  EXPECT_TRUE(p.m_bAllIn);
  EXPECT_EQ(game.m_Bet, 500);
  EXPECT_EQ(game.m_Raise, 300);
  EXPECT_EQ(game.m_LastRaisePlayerIndex, 0);
  EXPECT_EQ(game.GetPot(0), 500);
}

// With 200 chips against a bet of 200 nothing is left to raise with, so the all-in becomes a call,
// the current raise drops to 0 and no raise is counted against the cap.
TEST_F(Decisions, AnAllInThatOnlyMeetsTheCallIsACall) {
  CPokerPlayer& p = table.Seat(0);
  p.SetCash(200);
  game.m_Bet = 200;
  game.HandlePlayerFinalDecision(PD_ALLIN, 0);
  EXPECT_EQ(p.m_Decision, PD_CALL);
  EXPECT_EQ(game.m_CurrentRaise, 0);
  EXPECT_EQ(game.m_NumRaisesThisRound, 0);
  ASSERT_TRUE(p.PlayerIsBetting());
  EXPECT_EQ(game.GetPot(0), 200);
  EXPECT_EQ(game.mNumPlayersBetThisRound, 1);
}

// The first increment from 0 goes straight to the step of 40, and later ones add 20 each: 60, then
// 60 + 3 * 20 = 120. Two decrements give 80, and five more would give -20 but stop at 40.
TEST_F(Decisions, TheRaiseInputStartsAtTheRaiseStepAndMovesByTheMinimumBet) {
  game.m_KeyPlayerPendingRaiseAmt = 0;
  EXPECT_EQ(game.HandleInputRaiseInc(1), 0);
  EXPECT_EQ(game.m_KeyPlayerPendingRaiseAmt, 40);
  game.HandleInputRaiseInc(1);
  EXPECT_EQ(game.m_KeyPlayerPendingRaiseAmt, 60);
  game.HandleInputRaiseInc(3);
  EXPECT_EQ(game.m_KeyPlayerPendingRaiseAmt, 120);
  game.HandleInputRaiseDec(2);
  EXPECT_EQ(game.m_KeyPlayerPendingRaiseAmt, 80);
  game.HandleInputRaiseDec(5);
  EXPECT_EQ(game.m_KeyPlayerPendingRaiseAmt, 40);  // never below the step
  game.IncCurrentRaise(RAISE_ALL_IN, 1);
  EXPECT_EQ(game.m_KeyPlayerPendingRaiseAmt, 1000);  // his chips, owing nothing
  // Clearing is the way below the step. A pending raise of 0 makes the bet button check or call.
  game.IncCurrentRaise(RAISE_CLEAR, 1);
  EXPECT_EQ(game.m_KeyPlayerPendingRaiseAmt, 0);
}

TEST_F(Decisions, TheRaiseInputIsCappedByTheStructureAndTheChips) {
  game.m_LimitType = BETLIMIT_POT_LIMIT;
  game.m_MaximumBet = 90;
  game.IncCurrentRaise(RAISE_INCREMENT, 1);
  // Five more steps of 20 from 40 would give 140, but the structure's maximum of 90 holds.
  game.IncCurrentRaise(RAISE_INCREMENT, 5);
  EXPECT_EQ(game.m_KeyPlayerPendingRaiseAmt, 90);
  table.Seat(0).SetCash(70);
  table.Seat(0).SetToStayIn(50);
  // He has 70 and needs 50 to stay in, so the pending 90 falls to 20. The chip cap wins over the
  // step of 40, which is otherwise the lowest raise.
  game.IncCurrentRaise(RAISE_INCREMENT, 1);
  EXPECT_EQ(game.m_KeyPlayerPendingRaiseAmt, 20);  // what is left after the call
  // A raise limited by his chips still returns 0. The result is 1 just when the number of raises
  // made has reached the cap, as below.
  EXPECT_EQ(game.HandleInputRaiseInc(1), 0);
  game.m_MaxRaisesPerRound = 1;
  game.m_NumRaisesThisRound = 1;
  EXPECT_EQ(game.HandleInputRaiseInc(1), 1);  // the cap: nothing changes
}

// A pending raise turns a call into a bet, but chips come first: with 80 against a bet of 100 he
// goes all in even though 60 is pending.
TEST_F(Decisions, TheBetButtonChecksCallsBetsOrGoesAllIn) {
  CPokerPlayer& p = table.Seat(0);
  struct Case {
    int bet;
    int cash;
    int pending;
    ePlayerDecision decision;
  } cases[] = {
      {0, 1000, 0, PD_CHECK}, {100, 1000, 0, PD_CALL}, {100, 1000, 60, PD_BET}, {100, 80, 60, PD_ALLIN},
  };
  for (const Case& c : cases) {
    p.MakeReadyForDeciding();
    game.m_Bet = c.bet;
    p.SetCash(c.cash);
    game.m_KeyPlayerPendingRaiseAmt = c.pending;
    game.HandleInputBet();
    // The button leaves the decision made but not finalised; HandlePlayerFinalDecision does that
    // as a separate step.
    EXPECT_EQ(p.m_IsDecided, DECISION_MADE);
    EXPECT_EQ(p.m_Decision, c.decision) << c.bet << " " << c.cash << " " << c.pending;
  }
  p.MakeReadyForDeciding();
  game.HandleInputFold();
  EXPECT_EQ(p.m_Decision, PD_FOLD);
}

TEST_F(Decisions, OutsideBettingNothingIsAppliedAndARaiseIsRefused) {
  game.m_GameState = GS_WAITING_TO_DEAL;
  game.HandlePlayerFinalDecision(PD_CALL, 0);
  EXPECT_EQ(table.Seat(0).m_IsDecided, DECISION_NOT_MADE);
  game.m_GameState = GS_BETTING;
  // Seat, chips and bet are noted first to show that the refused raise leaves the turn where it
  // was.
  CPokerPlayer* up = game.GetWhoIsUp();
  ASSERT_NE(up, nullptr);
  const int cash = up->GetCash();
  const int bet = game.m_Bet;
  // A raise has to arrive as PD_BET with its amount. PD_RAISE is refused without finalising
  // anything, so the same player can still decide.
  game.HandlePlayerFinalDecision(PD_RAISE, 40);
  EXPECT_EQ(up->m_IsDecided, DECISION_NOT_MADE);
  EXPECT_EQ(up->GetCash(), cash);
  EXPECT_EQ(game.m_Bet, bet);
  EXPECT_EQ(game.GetWhoIsUp(), up);
  game.HandlePlayerFinalDecision(PD_BET, 40);
  EXPECT_EQ(up->m_IsDecided, DECISION_FINALIZED);
}

TEST_F(Decisions, AHumanOffTurnMakesAPreMoveThatABetCancels) {
  CPokerPlayer& waiting = table.Seat(4);
  // The key player is now seat 4 while the turn stays with seat 0, so the same input gives a
  // pre-move and not a decision.
  game.SetKeyPlayer(&waiting);
  game.HandleInputRaiseNothing();
  EXPECT_EQ(waiting.m_IsDecided, DECISION_PREMOVE_MADE);
  EXPECT_EQ(waiting.m_Decision, PD_CHECK);
  CPokerPlayer& folder = table.Seat(7);
  folder.MakePreMove(PD_FOLD, 0);

  // The check chosen in advance cannot stand once there are 40 to call, so it is dropped and seat
  // 4 must decide again. A fold fits any bet and survives until InvalidatePreMoves is called with
  // true.
  game.HandlePlayerFinalDecision(PD_BET, 40);
  EXPECT_EQ(waiting.m_IsDecided, DECISION_NOT_MADE);
  EXPECT_EQ(folder.m_IsDecided, DECISION_PREMOVE_MADE);  // a pre-selected fold stays
  game.InvalidatePreMoves(true);
  EXPECT_EQ(folder.m_IsDecided, DECISION_NOT_MADE);
}

TEST_F(Decisions, AFinalisedDecisionIsFrozenAndRemembered) {
  CPokerPlayer& p = table.Seat(0);
  game.HandleInputRaiseNothing();
  game.HandlePlayerFinalDecision(p.m_Decision, p.m_PlayerCurrentRaise);
  // Ignored, because the decision is already finalised; the check stays and is also what
  // GetLastBetDecision reports.
  p.MakeDecision(PD_FOLD, 0);
  EXPECT_EQ(p.m_Decision, PD_CHECK);
  EXPECT_EQ(p.GetLastBetDecision(), PD_CHECK);
  EXPECT_FALSE(p.IsFirstBetOfHand());
  ASSERT_TRUE(p.PlayerIsBetting());
  // Ending the turn lifts the freeze and takes the player off turn, so he can decide afresh next
  // time.
  p.SetPlayerTurnCompleteParameters();
  EXPECT_EQ(p.m_IsDecided, DECISION_NOT_MADE);
  EXPECT_FALSE(p.m_bIsUp);
}

TEST_F(Decisions, AHumanOpenerOfJacksOrBetterIsRecorded) {
  game.m_GameType = PG_JACKSORBETTER_DRAW;
  game.m_LimitType = BETLIMIT_MIN_LIMIT;
  // -1 means that nobody has opened yet. The pair of queens dealt below is good enough to open.
  game.m_OpeningBetPlayerIndex = -1;
  table.Deal(table.Seat(0), "QC QD 7H 9S 2C");
  game.IncCurrentRaise(RAISE_INCREMENT, 1);
  game.HandleInputBet();
  EXPECT_EQ(table.Seat(0).m_Decision, PD_BET);
  game.HandlePlayerFinalDecision(PD_BET, table.Seat(0).m_PlayerCurrentRaise);
  EXPECT_EQ(game.m_OpeningBetPlayerIndex, 0);
  EXPECT_FALSE(game.ProgressiveGameNoOpeners());
}

TEST_F(Decisions, AtTheStartOfHisTurnAnAllInPlayerPassesAndTheLastActiveOneCalls) {
  CPokerPlayer& p = table.Seat(0);
  p.m_bAllIn = true;
  // No input is needed here: PlayerIsBetting itself picks the pass for a player with no chips to
  // act with.
  p.PlayerIsBetting();
  EXPECT_EQ(p.m_Decision, PD_ALLIN_CHECK);
  EXPECT_EQ(p.m_BettingSubstate, 2);

  CPokerPlayer& q = table.Seat(4);
  // The count is set by hand, without folding the other seats, to reach the branch for a last
  // active player.
  game.mNumActivePlayersInCurrentHand = 1;
  table.MakeUp(q);
  q.PlayerIsBetting();
  EXPECT_EQ(q.m_Decision, PD_CALL);
  EXPECT_EQ(q.m_BettingSubstate, 3);
}

TEST_F(Decisions, TheTurnOfALocalHumanWaitsForTheHud) {
  CPokerPlayer& p = table.Seat(0);
  game.m_Bet = 100;
  game.AddPot(300);
  // False means the turn is not finished. The method can be called again and again and stays in
  // substate 20 until a decision arrives.
  EXPECT_FALSE(p.PlayerIsBetting());
  EXPECT_EQ(p.m_BettingSubstate, 20);
  EXPECT_TRUE(p.m_bIsUp);
  EXPECT_EQ(p.m_ToStayIn, 100);
  // Two views of the same call of 100 into a pot of 300: 100 / (300 + 100) = 0.25 as a share of
  // the pot after calling, and 300 / 100 = 3 as pot over call.
  EXPECT_FLOAT_EQ(p.m_ImmediatePotOdds, 0.25f);
  EXPECT_FLOAT_EQ(p.m_InversePotOdds, 3.0f);
  EXPECT_FALSE(p.PlayerIsBetting());
}

// The advice is corrected as it is stored. A fold with nothing owed becomes a check except in
// Indian and guts games, where folding stays a real choice, and a check while owing 50 becomes a
// call.
TEST(Advice, TheAdviceIsAdjustedToWhatTheTableAllows) {
  struct Case {
    ePokerGameType type;
    int bet;
    ePlayerDecision advice;
    ePlayerDecision made;
  } cases[] = {
      {PG_TEXAS_HOLD_EM, 0, PD_FOLD, PD_CHECK}, {PG_INDIAN, 0, PD_FOLD, PD_FOLD},
      {PG_TEXAS_HOLD_EM, 0, PD_CALL, PD_CHECK}, {PG_TEXAS_HOLD_EM, 50, PD_CHECK, PD_CALL},
      {PG_GUTS, 0, PD_RAISE, PD_CHECK},         {PG_GUTS, 0, PD_FOLD, PD_FOLD},
      {PG_GUTS, 50, PD_CHECK, PD_CALL},
  };
  for (const Case& c : cases) {
    CBettingTable table(c.type, BETLIMIT_MIN_LIMIT, {0, 4}, 1000);
    table.m_Game.m_Bet = c.bet;
    table.Seat(0).SetWhatWouldAIDo(c.advice);
    EXPECT_EQ(table.Seat(0).m_WhatWouldAIDo, c.made) << c.type << " " << c.bet << " " << c.advice;
  }
}

TEST(Advice, RaiseAdviceIsMadeAsABet) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 4}, 1000);
  CPokerPlayer& p = table.Seat(0);
  table.m_Game.m_Bet = 50;
  // The amount is set separately from the advice, so both must be in place before TakeAIAdvice. It
  // turns the raise into PD_BET, the form the table accepts, and clears the advice so that it is
  // not taken twice.
  p.SetWhatWouldAIDo(PD_RAISE);
  p.SetPlayerCurrentRaise(120);
  p.TakeAIAdvice();
  EXPECT_EQ(p.m_Decision, PD_BET);
  EXPECT_EQ(p.m_PlayerCurrentRaise, 120);
  EXPECT_EQ(p.m_WhatWouldAIDo, PD_NONE);
}

TEST(Delays, TheFirstActionOfTheHandWaitsLongerAndQuickPlayNotAtAll) {
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 4}, 1000);
  CPokerPlayer& p = table.Seat(0);
  p.m_DelayTicks = 100;
  table.m_Game.m_BettingRound = 0;
  // The stored 100 reads as 27 until his bet number in round 0 is set to 1, and as -3 once quick
  // play is skipping.
  EXPECT_EQ(p.GetDelayTicks(), 27);
  p.SetCurrentRoundBetNum(1);
  EXPECT_EQ(p.GetDelayTicks(), 100);
  table.m_Game.m_QuickPlay = QUICK_PLAY_SKIPPING;
  EXPECT_EQ(p.GetDelayTicks(), -3);
}

TEST(DecisionNames, EveryValueHasItsNameAndOthersAreUnknown) {
  EXPECT_STREQ(gGetDecisionString(PD_NONE), "NONE");
  EXPECT_STREQ(gGetDecisionString(PD_CANT_OPEN), "CANT OPEN");
  EXPECT_STREQ(gGetDecisionString(PD_ALLIN_CHECK), "ALLIN_CHECK");
  // Values on either side of the range give a fixed text instead of an index outside the names.
  EXPECT_STREQ(gGetDecisionString(-1), "UNKNOWN");
  EXPECT_STREQ(gGetDecisionString(99), "UNKNOWN");
}

}  // namespace

namespace {

// A finalised decision the table cannot carry out (as a raise of 0 at a Limit table whose
// limit was 0) becomes the nearest call or check at once instead of being asked again.
TEST(ImpossibleDecisions, BecomeTheNearestLegalOneAtOnce) {
  struct SCase {
    ePlayerDecision decision;
    int bet;
    ePlayerDecision carriedOut;
    int pot;
  };
  const SCase cases[] = {
      {PD_BET, 0, PD_CHECK, 0},           // a bet of nothing, owing nothing
      {PD_CHECK, 100, PD_CALL, 100},      // a check while owing 100
      {PD_ALLIN_CHECK, 100, PD_CALL, 100}, // an all-in pass of a player not all in
      {PD_THINKING, 0, PD_CHECK, 0},      // no decision at all
  };
  for (const SCase& c : cases) {
    CBettingTable fresh(PG_TEXAS_HOLD_EM, BETLIMIT_MIN_LIMIT, {0, 4, 7}, 1000);
    CPokerGame& g = fresh.m_Game;
    g.m_BettingRound = 1;
    // With minimum bet and raise both 0, a finalised bet carries no chips, which is how the first
    // case becomes impossible.
    g.m_MinimumBet = 0;
    g.m_CurrentRaise = 0;
    g.m_Bet = c.bet;
    CPokerPlayer& p = fresh.Seat(0);
    fresh.MakeUp(p);
    // Finalised directly on the player, past HandlePlayerFinalDecision, so the decision reaches
    // PlayerIsBetting uncorrected.
    p.FinalizeDecision(c.decision, 0);
    p.SetBettingSubstate(10);
    // True in a single call: the turn is finished and does not go back to waiting for input. The
    // replacement decision is also the one remembered.
    EXPECT_TRUE(p.PlayerIsBetting()) << gGetDecisionString(c.decision);
    EXPECT_EQ(p.m_Decision, c.carriedOut) << gGetDecisionString(c.decision);
    EXPECT_EQ(p.GetLastBetDecision(), c.carriedOut) << gGetDecisionString(c.decision);
    EXPECT_EQ(g.GetPot(0), c.pot) << gGetDecisionString(c.decision);
    EXPECT_EQ(p.GetCash(), 1000 - c.pot) << gGetDecisionString(c.decision);
  }
}

}  // namespace
