// The table's nudge queue: its ring, its limit and the parameter tables of AddExternalEvent.
#include <gtest/gtest.h>

#include "Game/Code/AI/Nudge.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Support/TableTestEnvironment.h"
#include "Table/Table.h"
#include "Tests/Poker/Session/SessionFixture.h"

// Checks how events given to a table become entries in its nudge ring. AddExternalEvent chooses
// the parameter to store, which is either the caller's number, the seat of the player up or the
// key of a parameter table. InitNewNudge then makes the oldest entry active, and ClearActiveNudge
// finishes it and moves the tail on. The tests read the ring's fields directly, so they depend on
// slot numbers and on each fixture starting with an empty queue.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

// A presented table with its nudge parameter holder.
class NudgeQueue : public ::testing::Test {
 protected:
  // The pointer refers to the game that m_Fixture creates, so it must not outlive the fixture.
  void SetUp() override { m_pGame = &m_Fixture.Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3)); }
  CPokerGame& Game() { return *m_pGame; }

  CSessionFixture m_Fixture;
  CPokerGame* m_pGame = nullptr;
};

TEST_F(NudgeQueue, TheThirtyThirdNudgeIsRefused) {
  // Each nudge carries its own number, 0 to 31, so the entry at the front can be recognised later.
  // All 32 slots must be usable, with none held back to tell full from empty.
  for (int i = 0; i < CNudge::kQueueSize; ++i) {
    EXPECT_TRUE(Game().AddExternalEvent(NS_DEAL_FLOP, static_cast<u32>(i), 0, false)) << i;
  }
  EXPECT_EQ(Game().m_Nudge.NudgePending(), 32);
  // Parameter 99 would show up as the active one below if the refused nudge had overwritten the
  // oldest slot.
  EXPECT_FALSE(Game().AddExternalEvent(NS_DEAL_TURN, 99, 0, false));
  EXPECT_EQ(Game().m_Nudge.NudgePending(), 32);
  EXPECT_FALSE(Game().m_Nudge.IsNudgeInQueue(NS_DEAL_TURN));
  // The oldest nudge is still the first one queued.
  Game().m_Nudge.InitNewNudge(0);
  EXPECT_EQ(Game().m_Nudge.mActiveParams, 0u);
}

TEST_F(NudgeQueue, HeadAndTailWrapFromSlotThirtyOneToZero) {
  CNudge& queue = Game().m_Nudge;
  CRecordingPresenter presenter;
  // The first 20 nudges move head and tail to 20, leaving just 12 slots before the end of the
  // array.
  for (int i = 0; i < 20; ++i) {
    Game().AddExternalEvent(NS_WAITING_TO_DEAL, static_cast<u32>(i), 0, false);
  }
  EXPECT_EQ(presenter.Present(Game()), 20);
  EXPECT_EQ(queue.mQueueTail, 20);
  for (int i = 0; i < 20; ++i) {
    Game().AddExternalEvent(NS_WAITING_TO_DEAL, static_cast<u32>(100 + i), 0, false);
  }
  // The second batch fills slots 20 to 31 and then 0 to 7, so the head is (20 + 20) mod 32 = 8.
  EXPECT_EQ(queue.mQueueHead, 8);
  EXPECT_EQ(queue.NudgePending(), 20);
  EXPECT_EQ(presenter.Present(Game()), 20);
  EXPECT_EQ(queue.mQueueTail, 8);
  // The presenter keeps the parameters of both runs, so the second batch starts at entry 20.
  ASSERT_EQ(presenter.m_Params.size(), 40u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(presenter.m_Params[20 + i], static_cast<u32>(100 + i)) << "in order across the wrap";
  }
}

TEST_F(NudgeQueue, TheActiveNudgeCountsUntilItIsFinished) {
  CNudge& queue = Game().m_Nudge;
  ASSERT_TRUE(Game().AddExternalEvent(NS_DEAL_FLOP, 0, 0, false));
  queue.InitNewNudge(0);
  EXPECT_EQ(queue.mActiveNudge, NS_DEAL_FLOP);
  // Taking a nudge out for presentation doesn't lower the count. Code that waits for zero
  // therefore also waits for the nudge being shown.
  EXPECT_EQ(queue.NudgePending(), 1);
  queue.ClearActiveNudge();
  EXPECT_EQ(queue.NudgePending(), 0);
  EXPECT_EQ(queue.mActiveNudge, NUDGE_NONE);
  // A finished slot keeps its kind until it is reused.
  EXPECT_TRUE(queue.IsNudgeInQueue(NS_DEAL_FLOP));
  // Finishing with nothing pending changes nothing.
  queue.ClearActiveNudge();
  EXPECT_EQ(queue.NudgePending(), 0);
  // The tail stays at 1: a second finish with an empty queue must not push it past the head.
  EXPECT_EQ(queue.mQueueTail, 1);
}

TEST(NudgeQueueWithoutPresentation, ATableWithoutAssetsQueuesNothing) {
  CSessionFixture fixture;
  CPokerGame& game = fixture.Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3));
  game.m_AssetType = GAME_ASSETS_NONE;
  EXPECT_FALSE(game.AddExternalEvent(NS_DEAL_FLOP, 0, 0, false));
  EXPECT_EQ(game.m_Nudge.NudgePending(), 0);
}

TEST_F(NudgeQueue, DiscardNudgesCarryTheSeatOfThePlayerUp) {
  Game().m_WhoIsUp = 4;
  // The caller's 77 is dropped and replaced with m_WhoIsUp.
  Game().AddExternalEvent(NS_DISCARD_HUMAN_CARDS, 77, 0, false);
  EXPECT_EQ(Game().m_Nudge.mNudgeParams[0], 4u);
}

TEST_F(NudgeQueue, PlayerKindsCarryAParameterTable) {
  Game().m_WhoIsUp = 4;
  CPokerPlayer* player = Game().m_PlayerList[4];
  ASSERT_NE(player, nullptr);
  Game().m_GamePhase = GAME_PHASE_TURN;
  ASSERT_TRUE(Game().AddExternalEvent(NS_NEW_UP_PLAYER, 0, 0, false));
  // For these kinds the queued number is not a value but the key of a table inside
  // m_pNudgeParamTable.
  const CTable* params = Game().m_pNudgeParamTable->GetTable(Game().m_Nudge.mNudgeParams[0], false);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->GetInteger(NudgeKeys::kPlayerIndex, false), Game().m_WhoIsUp);
  EXPECT_EQ(params->GetInteger(NudgeKeys::kGamePhase, false), GAME_PHASE_TURN);

  player->m_LastRaiseAmount = 60;
  Game().m_Bet = 80;
  ASSERT_TRUE(Game().AddExternalEvent(NS_PLAYER_BETTING_COMPLETE, static_cast<u32>(player->m_PlayerIndex), 0, false));
  // Nothing has been finished, so this second nudge sits in slot 1 and the table change below in
  // slot 2.
  params = Game().m_pNudgeParamTable->GetTable(Game().m_Nudge.mNudgeParams[1], false);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->GetInteger(NudgeKeys::kLastRaise, false), 60);
  EXPECT_EQ(params->GetInteger(NudgeKeys::kTotalBet, false), 80);
  EXPECT_STREQ(params->GetString(NudgeKeys::kDisplayName, false), player->m_Name);

  // A move between tables: session player 2 came from table 5, seat 7.
  CPokerPlayer* moved = m_Fixture.m_Session.GetSessionPlayer(2);
  // The first argument is 2 * 65536 + 5 = 131077: the upper half gives session player 2, the lower
  // half table 5. The seat he left travels as the second argument.
  ASSERT_TRUE(Game().AddExternalEvent(NS_PLAYER_TABLE_CHANGE, 2 * 65536 + 5, 7, false));
  params = Game().m_pNudgeParamTable->GetTable(Game().m_Nudge.mNudgeParams[2], false);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->GetInteger(NudgeKeys::kSessionPlayer, false), 2);
  EXPECT_EQ(params->GetInteger(NudgeKeys::kPreviousTable, false), 5);
  EXPECT_EQ(params->GetInteger(NudgeKeys::kPreviousPlayerIndex, false), 7);
  EXPECT_EQ(params->GetInteger(NudgeKeys::kNewTable, false), 0);
  // The new seat is read from the player himself, not from the arguments.
  EXPECT_EQ(params->GetInteger(NudgeKeys::kNewPlayerIndex, false), moved->m_PlayerIndex);
}

TEST_F(NudgeQueue, ABadSeatBuildsNoParameterTable) {
  // No player sits at 12, yet the event is still queued. It keeps the plain seat number instead of
  // a table key, so a reader of this kind can't assume that a table exists.
  ASSERT_TRUE(Game().AddExternalEvent(NS_PLAYER_BETTING_COMPLETE, 12, 0, false));
  EXPECT_EQ(Game().m_Nudge.mNudgeParams[0], 12u);
}

}  // namespace
