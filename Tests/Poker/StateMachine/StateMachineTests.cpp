// The table's controller: when transitions happen, the courses of hands by variant and a
// long run of scripted players.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Poker/Session/SessionFixture.h"
#include "Tests/Poker/Support/ScriptedPlayers.h"

// Plays tables update by update and checks which states they enter, which presentations they ask
// for and where the chips go. A round of play has a fixed order: a waiting player acts, the table
// updates, and the presenter plays what the table asked to show, without which the table can stay
// in a waiting state. A state is normally requested in one update and entered in the next, so
// tests look at both m_GameState and m_PendingGameState. Some tests step through the fixture's
// helpers, others run their own loop to control the players' choices.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

// A table whose players are all scripted humans, stepped with a recording presenter.
class StateMachine : public ::testing::Test {
 protected:
  // The table belongs to m_Fixture; m_pGame merely points to it. Every session seat is made
  // scripted, so the loop needs a player behind each index.
  CPokerGame& Create(const SGameInitParameters& params) {
    m_pGame = &m_Fixture.Create(params);
    for (int i = 0; i < m_Fixture.m_Session.GetMaxSessionPlayers(); ++i) {
      CScriptedPlayers::MakeScripted(*m_Fixture.m_Session.GetSessionPlayer(i));
    }
    return *m_pGame;
  }

  // One update: the state entered (when it changed) is added to the trace.
  void Step() {
    m_Players.Act(*m_pGame);
    m_pGame->Update();
    m_Presenter.Present(*m_pGame);
    // A state that lasts several updates is recorded once, and one entered and left within a
    // single update doesn't appear.
    if (m_Trace.empty() || m_Trace.back() != m_pGame->m_GameState) {
      m_Trace.push_back(m_pGame->m_GameState);
    }
  }

  // Steps until the state is reached; false after the limit.
  bool RunUntil(ePokerGameState state, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      // Steps before it looks, so a state that already holds when the call is made must still
      // hold, or come again, after an update.
      Step();
      if (m_pGame->m_GameState == state) {
        return true;
      }
    }
    return false;
  }

  // Every player who is up folds (or checks when he may not fold), so the hand ends
  // with the last player standing.
  void FoldEveryone() {
    // Acts for one waiting player per call, despite the name; the tests call it before each update
    // until all have answered.
    CPokerPlayer* up = CScriptedPlayers::Waiting(*m_pGame);
    if (up == nullptr) {
      return;
    }
    // The choices and the input calls below take no player and work on the key player, so he must
    // be set first.
    m_pGame->SetKeyPlayer(up);
    // Bit 0x01 is set when folding is among the legal choices.
    if ((m_pGame->DetermineValidBettingChoices() & 0x01) != 0) {
      m_pGame->HandleInputFold();
    } else {
      m_pGame->HandleInputRaiseNothing();
    }
  }

  // Every player who is up checks or calls.
  void CallEveryone() {
    // Also one player per call. Raising nothing is a check when there is nothing to match and a
    // call otherwise, so no player ever opens or raises through this helper.
    CPokerPlayer* up = CScriptedPlayers::Waiting(*m_pGame);
    if (up != nullptr) {
      m_pGame->SetKeyPlayer(up);
      m_pGame->HandleInputRaiseNothing();
    }
  }

  // Declared before the pointer to its table; the pointer is null until Create has run, so Step
  // and the other helpers need Create first.
  CSessionFixture m_Fixture;
  CPokerGame* m_pGame = nullptr;
  // The fixed seed repeats the players' sequence of choices from run to run.
  CScriptedPlayers m_Players{12345};
  CRecordingPresenter m_Presenter;
  std::vector<ePokerGameState> m_Trace;
  std::vector<int> m_DrawSeats;
};

TEST_F(StateMachine, ARequestedStateRunsInTheNextUpdate) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3));
  game.Update();
  // Update 1 entered GS_START_NEW_HAND and asked for GS_INIT_HAND, which has not run.
  EXPECT_EQ(game.m_GameState, GS_START_NEW_HAND);
  EXPECT_EQ(game.m_PendingGameState, GS_INIT_HAND);
  EXPECT_EQ(game.m_SubState, 100);
  // Hands are counted on entering GS_INIT_HAND, so a requested hand does not count yet.
  EXPECT_EQ(game.m_NumHands, 0);
  game.Update();
  EXPECT_EQ(game.m_GameState, GS_INIT_HAND);
  EXPECT_EQ(game.m_PreviousGameState, GS_START_NEW_HAND);
  EXPECT_EQ(game.m_NumHands, 1);
  EXPECT_EQ(game.m_PendingGameState, GS_WAIT_DEAL_ANIM_COMPLETE);
  // The deal nudge holds the table in GS_WAIT_DEAL_ANIM_COMPLETE until it is played.
  game.Update();
  EXPECT_EQ(game.m_GameState, GS_WAIT_DEAL_ANIM_COMPLETE);
  EXPECT_EQ(game.m_SubStateWaitCount, 0);
  EXPECT_EQ(game.m_SubState, 0);
  m_Presenter.Present(game);
  game.Update();
  // Betting has been requested at this point but is entered one update later.
  EXPECT_EQ(game.m_PendingGameState, GS_BETTING);
}

TEST_F(StateMachine, ATableToBreakUpEntersGameOverAtOnce) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3));
  game.Update();
  game.Update();
  RunUntil(GS_NEXTROUND);
  game.m_NeedDispersion = 1;
  // Five steps are enough because the table passes from GS_NEXTROUND to GS_START_NEW_HAND, where
  // the break-up takes effect. The result is not used; the checks below would show a miss.
  RunUntil(GS_GAME_OVER, 5);
  // GS_START_NEW_HAND entered GS_GAME_OVER in its own update, whose sub-states ran on at
  // once up to the break-up's presentation.
  EXPECT_EQ(game.m_GameState, GS_GAME_OVER);
  EXPECT_EQ(game.m_PreviousGameState, GS_START_NEW_HAND);
  EXPECT_EQ(game.m_SubState, 2);
  // The last step has already presented the break-up, so one more update moves the sub-state from
  // 2 to 3.
  game.Update();
  EXPECT_EQ(game.m_SubState, 3);
}

TEST_F(StateMachine, EverybodyFoldsToOnePlayerBeforeTheFlop) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 4));
  // Step isn't used here because its scripted players could call or raise; this loop keeps the
  // trace itself.
  for (int i = 0; i < 2000 && game.m_GameState != GS_HAND_COMPLETED; ++i) {
    FoldEveryone();
    game.Update();
    m_Presenter.Present(game);
    if (m_Trace.empty() || m_Trace.back() != game.m_GameState) {
      m_Trace.push_back(game.m_GameState);
    }
  }
  ASSERT_EQ(game.m_GameState, GS_HAND_COMPLETED);
  // The last two entries show that betting leads straight to the end of the hand, with no board or
  // showdown state between them.
  EXPECT_EQ((std::vector<ePokerGameState>(m_Trace.end() - 2, m_Trace.end())),
            (std::vector<ePokerGameState>{GS_BETTING, GS_HAND_COMPLETED}));
  EXPECT_EQ(game.m_NumCommunityCards, 0);
  EXPECT_EQ(m_Presenter.Count(NS_DEAL_FLOP), 0);
  EXPECT_EQ(m_Presenter.Count(NS_RABBIT_CAM), 0);
}

TEST_F(StateMachine, AHoldEmHandDealsTheBoardInThreeStreets) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3));
  for (int i = 0; i < 2000 && game.m_GameState != GS_DISPLAYING_HAND_WINNER; ++i) {
    CallEveryone();
    game.Update();
    m_Presenter.Present(game);
  }
  ASSERT_EQ(game.m_GameState, GS_DISPLAYING_HAND_WINNER);
  // Three cards on the flop and one each on the turn and river, hence three waits to deal below
  // and five cards on the board.
  EXPECT_EQ(game.m_NumCommunityCards, 5);
  EXPECT_EQ(m_Presenter.Count(NS_WAITING_TO_DEAL), 3);
  EXPECT_EQ(m_Presenter.Count(NS_DEAL_FLOP), 1);
  EXPECT_EQ(m_Presenter.Count(NS_DEAL_TURN), 1);
  EXPECT_EQ(m_Presenter.Count(NS_DEAL_RIVER), 1);
  // Rounds count from 0 before the flop, so the river's round is 3.
  EXPECT_EQ(game.m_BettingRound, 3);
  EXPECT_EQ(game.m_GamePhase, GAME_PHASE_HAND_OVER);
}

TEST_F(StateMachine, TheDrawStartsLeftOfTheButtonAndEndsWhenTheTurnComesBack) {
  CPokerGame& game = Create(gSessionParameters(PG_5CARD_DRAW, 4, 20, 0, BETLIMIT_MIN_LIMIT));
  // The loop ends once the next deal state is GS_HAND_COMPLETED, which is set when the draw is
  // over.
  for (int i = 0; i < 2000 && game.m_NextDealState != GS_HAND_COMPLETED; ++i) {
    CallEveryone();
    game.Update();
    // Present returns how many presentations it has just recorded, and these are the last n in the
    // list. With 10 recorded and n = 3 the loop visits indexes 7, 8 and 9, oldest first, so the
    // seats are kept in drawing order.
    for (int n = m_Presenter.Present(game); n > 0; --n) {
      const size_t k = m_Presenter.m_Kinds.size() - n;
      if (m_Presenter.m_Kinds[k] == NS_DISCARD_HUMAN_CARDS) {
        m_DrawSeats.push_back(static_cast<int>(m_Presenter.m_Params[k]));
      }
    }
  }
  ASSERT_EQ(m_DrawSeats.size(), 4u);
  // Starting at the button and moving left once per drawer, the fourth of four players is the
  // button himself. Nobody folds in this hand, so no seat is skipped.
  int seat = game.m_ButtonPlayerIndex;
  for (int drawer : m_DrawSeats) {
    seat = game.PlayerToLeft(seat)->m_PlayerIndex;
    EXPECT_EQ(drawer, seat);
  }
  EXPECT_EQ(m_Presenter.Count(NS_INIT_DISCARD), 1);
  EXPECT_EQ(m_Presenter.Count(NS_WAIT_FOR_DISCARD_COMPLETE), 1);
  EXPECT_EQ(game.m_PendingGameState, GS_WAIT_DEAL_ANIM_COMPLETE);
}

TEST_F(StateMachine, JacksOrBetterWithoutAnOpenerIsDealtAgain) {
  CPokerGame& game = Create(gSessionParameters(PG_JACKSORBETTER_DRAW, 3, 0, 10, BETLIMIT_MIN_LIMIT));
  // Everyone just checks, so the first betting round ends without an opener whatever cards are
  // dealt.
  for (int i = 0; i < 2000 && m_Presenter.Count(NS_NO_OPENERS) == 0; ++i) {
    CallEveryone();
    game.Update();
    m_Presenter.Present(game);
  }
  ASSERT_EQ(m_Presenter.Count(NS_NO_OPENERS), 1);
  EXPECT_EQ(game.m_PendingGameState, GS_WAIT_DEAL_ANIM_COMPLETE);
  // The new deal leads to the draw again, as the first one did, so the hand resumes from its
  // beginning; the round is back at -1, before any betting.
  EXPECT_EQ(game.m_NextDealState, GS_REPLACE_DRAW_CARDS);
  EXPECT_EQ(game.m_ProgressiveHandCount, 1);
  EXPECT_EQ(game.m_BettingRound, -1);
  EXPECT_EQ(m_Presenter.m_Kinds.back(), NS_DEAL_FIRST_CARDS_TO_PLAYERS);
  for (const CPokerPlayer* player : game.m_PlayerList) {
    if (player != nullptr) {
      // Five and not ten: the new cards take the place of the old ones.
      EXPECT_EQ(player->m_HighHand.m_CardCount, 5);
    }
  }
  EXPECT_EQ(m_Presenter.Count(NS_INIT_DISCARD), 0);
}

TEST_F(StateMachine, PlayersAllInFromTheForcedBetsSeeTheWholeHandWithoutBetting) {
  struct SCase {
    ePokerGameType m_Type;
    eBetLimitType m_Limit;
    int m_Blind;
    int m_Ante;
  };
  // Hold'em all in on the blinds; Jacks or better all in on the ante, which nobody can
  // open: the hand is drawn and shown, not dealt again and again.
  const SCase cases[] = {{PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 20, 0},
                         {PG_JACKSORBETTER_DRAW, BETLIMIT_MIN_LIMIT, 0, 10}};
  // Each case builds its own session and presenter, so counts and chips don't carry over from the
  // case before.
  for (const SCase& c : cases) {
    CSessionFixture fixture;
    CPokerGame& game = fixture.Create(gSessionParameters(c.m_Type, 2, c.m_Blind, c.m_Ante, c.m_Limit));
    for (CPokerPlayer* player : game.m_PlayerList) {
      if (player != nullptr) {
        CScriptedPlayers::MakeScripted(*player);
        // Each stack is no larger than the forced bet: 20 / 2 = 10 chips against the blinds, or 10
        // against the ante. Both players are therefore all in before they could act.
        player->InitCash(c.m_Blind > 0 ? c.m_Blind / 2 : c.m_Ante);
      }
    }
    CRecordingPresenter presenter;
    bool bet = false;
    // No input is given to the players in this loop. A table that waited for a decision would run
    // out the 500 updates and fail the check below.
    for (int i = 0; i < 500 && game.m_GameState != GS_HAND_COMPLETED; ++i) {
      game.Update();
      presenter.Present(game);
      // Looked at after each update, since GS_BETTING would have been left again by the end of the
      // hand.
      bet = bet || game.m_GameState == GS_BETTING;
    }
    ASSERT_EQ(game.m_GameState, GS_HAND_COMPLETED) << c.m_Type;
    EXPECT_FALSE(bet) << c.m_Type;
    EXPECT_EQ(presenter.Count(NS_NO_OPENERS), 0) << c.m_Type;
    if (c.m_Type == PG_TEXAS_HOLD_EM) {
      EXPECT_EQ(game.m_NumCommunityCards, 5);
      EXPECT_EQ(presenter.Count(NS_WAITING_TO_DEAL), 3);
    } else {
      EXPECT_EQ(presenter.Count(NS_INIT_DISCARD), 1);
    }
  }
}

TEST_F(StateMachine, NobodyLeftInTheHandTakesBackWhatHePutIn) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3, 20, 5));
  // By the time betting starts the blinds and antes are in the pot, so there is something to give
  // back.
  RunUntil(GS_BETTING);
  ASSERT_GT(game.GetPot(0), 0);
  int before = 0;
  for (CPokerPlayer* player : game.m_PlayerList) {
    if (player != nullptr) {
      before += player->GetCash() + player->m_CashInCurrentHand;
      // The flag is set directly for all three, past the normal input, to reach a hand with nobody
      // left to win it.
      player->SetIsFolded(true);
    }
  }
  game.SetAllBettingDone();
  // This call both returns the chips and names the next state, so the balances are read after it.
  EXPECT_EQ(game.ReallyCheckToEndBettingRound(), GS_NEXTROUND);
  int after = 0;
  for (const CPokerPlayer* player : game.m_PlayerList) {
    if (player != nullptr) {
      after += player->GetCash();
      // Checked for each player, because the total alone would also match if the chips went back
      // to the wrong stacks.
      EXPECT_EQ(player->GetCash(), player->m_StartingHandCash);
    }
  }
  EXPECT_EQ(after, before);
  EXPECT_EQ(game.GetPot(0), 0);
}

TEST_F(StateMachine, ScriptedPlayersPlayAHundredHandsWithoutAStall) {
  int hands = 0;
  int games = 0;
  // A game may be won before the hundredth hand, so new sessions are started until the count is
  // reached.
  while (hands < 100) {
    CSessionFixture fixture;
    CPokerGame& game = fixture.Create(gSessionParameters(PG_TEXAS_HOLD_EM, 4, 20));
    for (int i = 0; i < fixture.m_Session.GetMaxSessionPlayers(); ++i) {
      CScriptedPlayers::MakeScripted(*fixture.m_Session.GetSessionPlayer(i));
    }
    const int tableCash = game.m_InitialCashOnTable;
    int lastHand = 0;
    int updatesThisHand = 0;
    while (game.m_GameState != GS_WONGAME && hands < 100) {
      m_Players.Act(game);
      // The session is updated rather than the table alone, because its own status is checked when
      // a game is won.
      fixture.m_Session.Update(1);
      ASSERT_GE(m_Players.Present(game), 0);
      // A presentation left pending could hold the table in a waiting state, so nothing may remain
      // after Present.
      ASSERT_EQ(game.m_Nudge.NudgePending(), 0);
      if (game.m_NumHands != lastHand) {
        lastHand = game.m_NumHands;
        updatesThisHand = 0;
        // A hand is counted when it begins, so play stops just after the hundredth has been
        // started.
        ++hands;
      }
      ASSERT_LT(++updatesThisHand, 3000) << "hand " << game.m_NumHands << " stalls in state " << game.m_GameState
                                         << " sub-state " << game.m_SubState;
      // Chips are compared between hands. The pot is included because it may not be empty there.
      if (game.m_GameState == GS_START_NEW_HAND) {
        int cash = game.GetPot(0);
        for (const CPokerPlayer* player : game.m_PlayerList) {
          cash += player != nullptr ? player->GetCash() : 0;
        }
        ASSERT_EQ(cash, tableCash) << "chips are kept at hand " << game.m_NumHands;
      }
    }
    // The inner loop also ends at the hundredth hand, when there need not be a winner.
    if (game.m_GameState == GS_WONGAME) {
      ++games;
      ASSERT_NE(game.GetGameWinner(), nullptr);
      EXPECT_EQ(game.GetGameWinner()->GetCash(), tableCash);
      EXPECT_EQ(fixture.m_Session.m_sessionStatus, STATUS_FINISHED);
    }
  }
  EXPECT_EQ(hands, 100);
  RecordProperty("games", games);
}

}  // namespace
