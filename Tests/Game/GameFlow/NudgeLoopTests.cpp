// The nudge loop over the focused table's ring: done nudges run in queue order in one
// frame, a waiting handler keeps its nudge, a continuing one runs again at once, the ring
// wraps, and types without a presentation are done at once.
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

// These handlers log each call in g_HandlerCalls with the type, parameter, substate and counter
// seen on entry, and the tests read that log to check how HandleNudges walks the ring. A handler's
// return value steers the loop: its own type ends the nudge, NUDGE_NONE holds it until the next
// frame, and NUDGE_CONTINUE runs it again in the same one. The fixture puts Record on three deal
// types, and a test that needs other behaviour swaps in its own handler before it queues nudges on
// an emptied ring.
eNudgeTypes Record(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  g_HandlerCalls.push_back({type, param, game.m_Nudge.mNudgeSubstate, game.m_Nudge.mNudgeCounter});
  return type;
}

eNudgeTypes RecordAndWait(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int index) {
  Record(flow, game, type, param, index);
  return NUDGE_NONE;
}

// Two steps in one frame: substate 0 moves on and continues, substate 1 is done.
eNudgeTypes TwoSteps(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int index) {
  // Recorded before the substate changes, so the log shows the value on entry: 0, then 1.
  Record(flow, game, type, param, index);
  if (game.m_Nudge.mNudgeSubstate == 0) {
    game.m_Nudge.mNudgeSubstate = 1;
    return NUDGE_CONTINUE;
  }
  return type;
}

class CNudgeLoopTest : public CGameFlowTest {
 protected:
  void SetUp() override {
    CGameFlowTest::SetUp();
    // The log is global, so calls from an earlier test would otherwise count in this one.
    g_HandlerCalls.clear();
    for (eNudgeTypes type : {NS_DEAL_FLOP, NS_DEAL_TURN, NS_DEAL_RIVER}) {
      SetHandler(type, Record);
    }
  }
};

TEST_F(CNudgeLoopTest, AnEmptyRingCallsNoHandler) {
  EmptyRing();
  EXPECT_EQ(Flow().HandleNudges(), 0);
  EXPECT_TRUE(g_HandlerCalls.empty());
}

TEST_F(CNudgeLoopTest, DoneNudgesRunInQueueOrderInOneFrame) {
  CNudge& ring = EmptyRing();
  ring.Queue(NS_DEAL_RIVER, 7);
  ring.Queue(NS_DEAL_FLOP, 8);
  ring.Queue(NS_DEAL_TURN, 9);
  EXPECT_EQ(Flow().HandleNudges(), 0);
  ASSERT_EQ(g_HandlerCalls.size(), 3u);
  const eNudgeTypes kOrder[] = {NS_DEAL_RIVER, NS_DEAL_FLOP, NS_DEAL_TURN};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_HandlerCalls[i].type, kOrder[i]);
    EXPECT_EQ(g_HandlerCalls[i].param, 7u + i);
    EXPECT_EQ(g_HandlerCalls[i].counter, 1);
  }
  EXPECT_EQ(ring.mActiveNudge, NUDGE_NONE);
}

TEST_F(CNudgeLoopTest, AWaitingHandlerKeepsItsNudgeAndTheOnesBehindIt) {
  SetHandler(NS_DEAL_FLOP, RecordAndWait);
  CNudge& ring = EmptyRing();
  ring.Queue(NS_DEAL_FLOP, 0);
  ring.Queue(NS_DEAL_TURN, 0);
  EXPECT_EQ(Flow().HandleNudges(), 2) << "the waiting nudge still counts";
  // Plays the part of a handler that moved its substate on before waiting. The next frame has to
  // pass on this 2, while the counter grows from 1 to 2.
  ring.mNudgeSubstate = 2;
  EXPECT_EQ(Flow().HandleNudges(), 2);
  ASSERT_EQ(g_HandlerCalls.size(), 2u);
  EXPECT_EQ(g_HandlerCalls[1].type, NS_DEAL_FLOP) << "the same handler next frame";
  EXPECT_EQ(g_HandlerCalls[1].substate, 2) << "with the substate it left";
  EXPECT_EQ(g_HandlerCalls[1].counter, 2);
  // A held nudge does not move the tail.
  EXPECT_EQ(ring.mQueueTail, 0);
}

TEST_F(CNudgeLoopTest, AContinuingHandlerRunsAgainAtOnceWithItsNewSubstate) {
  SetHandler(NS_DEAL_FLOP, TwoSteps);
  CNudge& ring = EmptyRing();
  ring.Queue(NS_DEAL_FLOP, 0);
  ring.Queue(NS_DEAL_TURN, 0);
  EXPECT_EQ(Flow().HandleNudges(), 0);
  ASSERT_EQ(g_HandlerCalls.size(), 3u);
  EXPECT_EQ(g_HandlerCalls[0].substate, 0);
  EXPECT_EQ(g_HandlerCalls[1].substate, 1);
  EXPECT_EQ(g_HandlerCalls[1].counter, 2);
  EXPECT_EQ(g_HandlerCalls[2].type, NS_DEAL_TURN);
  EXPECT_EQ(g_HandlerCalls[2].substate, 0) << "a new nudge starts at substate 0";
}

TEST_F(CNudgeLoopTest, TheRingWrapsFromItsLastSlot) {
  CNudge& ring = EmptyRing();
  // Both indexes start on the last slot. The first Queue fills it and takes the head to 0, the
  // second fills slot 0 and leaves the head at 1.
  ring.mQueueHead = ring.mQueueTail = CNudge::kQueueSize - 1;
  ring.Queue(NS_DEAL_FLOP, 1);
  ring.Queue(NS_DEAL_TURN, 2);
  EXPECT_EQ(ring.mQueueHead, 1);
  EXPECT_EQ(Flow().HandleNudges(), 0);
  ASSERT_EQ(g_HandlerCalls.size(), 2u);
  EXPECT_EQ(g_HandlerCalls[0].param, 1u);
  EXPECT_EQ(g_HandlerCalls[1].param, 2u);
  EXPECT_EQ(ring.mQueueTail, 1);
}

TEST_F(CNudgeLoopTest, TypesWithoutAPresentationAreDoneAtOnce) {
  // Each type has to come back as itself, which the loop reads as done, so an unknown number
  // cannot block the ring.
  const int kTypes[] = {NS_DEAL_PREFLOP, NS_HOME_GAME_INTRO, MAX_NUDGES_STATES, 63, -2};
  for (int type : kTypes) {
    EXPECT_EQ(static_cast<int>(Flow().HandleAIEvent(static_cast<eNudgeTypes>(type), 0, 0)), type) << type;
  }
  EXPECT_EQ(Flow().HandleAIEvent(NUDGE_NONE, 0, 0), NUDGE_NONE);
}

TEST_F(CNudgeLoopTest, APresentedNudgeDeletesItsParameterEntry) {
  CPokerGame* game = Game();
  ASSERT_NE(game->m_pNudgeParamTable, nullptr);
  EmptyRing();
  ASSERT_TRUE(game->AddExternalEvent(NS_NEW_UP_PLAYER, 3, 0, false));
  // The key is copied out before the loop runs, so that the entry can still be looked up by it
  // afterwards.
  const u32 key = game->m_Nudge.mNudgeParams[0];
  EXPECT_TRUE(game->m_pNudgeParamTable->ContainsTable(key));
  EXPECT_EQ(Flow().HandleNudges(), 0);
  EXPECT_FALSE(game->m_pNudgeParamTable->ContainsTable(key));
}

#ifndef NDEBUG
eNudgeTypes NeverMovesOn(CGameFlow&, CPokerGame&, eNudgeTypes, unsigned long, int) { return NUDGE_CONTINUE; }

TEST_F(CNudgeLoopTest, AHandlerThatNeverMovesOnStopsADebugBuild) {
  SetHandler(NS_DEAL_FLOP, NeverMovesOn);
  EmptyRing().Queue(NS_DEAL_FLOP, 0);
  // The death test runs the loop in a child process, so the stop ends that process and not the
  // test run.
  EXPECT_DEATH(Flow().HandleNudges(), "never moves on");
}
#endif

}  // namespace
