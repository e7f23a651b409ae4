// A local session: seating by the seat orders, heads-up tables, the table limit, time
// slicing and the replicated groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "NetTransport/CNetBuffer.h"
#include "SessionFixture.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysAssert.h"

// Creates sessions from game parameters and checks where the players sit, which table is shown and
// how the counts follow. Tests that go through CSessionFixture have their session closed when the
// fixture ends, while those that build a CPokerSession by hand close it or destroy its players
// themselves. After creation, Update drives the session: it runs the tables, all or by slices, and
// completes a pending change of focus. The replication test writes one session into a byte buffer
// and reads it back into a second one.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

// m_Seats must be in ascending order, because it is compared as a whole with OccupiedSeats, which
// walks the seats upwards.
struct SSeatingCase {
  ePokerGameType m_Type;
  int m_Players;
  std::vector<int> m_Seats;
};

// The seats depend on both the variant and the count: two hold'em players sit opposite each other
// in 2 and 6, and six draw players leave 0, 4 and 8 empty.
TEST(SessionSeating, PlayersTakeTheSeatOrderOfTheirCount) {
  const SSeatingCase cases[] = {
      {PG_TEXAS_HOLD_EM, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {PG_TEXAS_HOLD_EM, 5, {0, 2, 4, 6, 8}},
      {PG_TEXAS_HOLD_EM, 2, {2, 6}},
      {PG_SEVEN_CARD_STUD, 7, {1, 2, 3, 4, 5, 6, 7}},
      {PG_5CARD_DRAW, 6, {1, 2, 3, 5, 6, 7}},
  };
  for (const SSeatingCase& c : cases) {
    CSessionFixture fixture;
    CPokerGame& game = fixture.Create(gSessionParameters(c.m_Type, c.m_Players));
    EXPECT_EQ(CSessionFixture::OccupiedSeats(game), c.m_Seats) << c.m_Type << " with " << c.m_Players;
    EXPECT_EQ(fixture.m_Session.m_sessionStatus, STATUS_STARTED);
    EXPECT_EQ(fixture.m_Session.m_NumPlayersInSession, c.m_Players);
    for (int seat : c.m_Seats) {
      const CPokerPlayer* player = game.m_PlayerList[seat];
      // The link between seat and player has to hold both ways: the list entry at a seat points to
      // a player who knows that seat and this game.
      EXPECT_EQ(player->m_PlayerIndex, seat);
      EXPECT_EQ(player->m_pGame, &game);
      EXPECT_EQ(player->m_usage, CPokerPlayer::USAGE_IN_GAME);
    }
    // The first local human is the key player and his table is shown.
    EXPECT_EQ(game.GetKeyPlayer(), fixture.m_Session.GetSessionPlayer(0));
    EXPECT_EQ(game.m_KeyPlayerGameOverFlag, 0);
    EXPECT_EQ(game.m_AssetType, GAME_ASSETS_ALL);
    // Creation only queues the first hand; no Update has run yet, so the state is still pending.
    EXPECT_EQ(game.m_PendingGameState, GS_START_NEW_HAND);
  }
}

TEST(SessionSeating, HeadsUpOverThreeTablesSeatsSixPlayersInSeatsTwoAndSix) {
  CSessionFixture fixture;
  SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 2);
  params.tournMode = TOURNAMENT_HEADS_UP;
  params.numTables = 3;
  fixture.Create(params);
  CPokerSession& session = fixture.m_Session;
  EXPECT_EQ(session.GetMaxSessionPlayers(), 6);
  // This has to be an assertion that stops the test, because the loop below dereferences each of
  // the three games.
  ASSERT_EQ(session.GetNumGames(), 3);
  EXPECT_EQ(session.m_InitialTournPlayers, 6);
  EXPECT_EQ(session.m_CurrentAwardPlace, 6);
  for (int t = 0; t < 3; ++t) {
    const CPokerGame& game = *session.GetGame(t);
    EXPECT_EQ(CSessionFixture::OccupiedSeats(game), (std::vector<int>{2, 6})) << t;
    // Session players are dealt out in pairs, table by table: table 1 gets players 2 and 3, the
    // lower one in seat 2.
    EXPECT_EQ(game.m_PlayerList[2], session.GetSessionPlayer(2 * t));
    EXPECT_EQ(game.m_PlayerList[6], session.GetSessionPlayer(2 * t + 1));
    EXPECT_EQ(game.m_TournamentMode, TOURNAMENT_HEADS_UP);
  }
  // Only the key player's table is presented.
  EXPECT_EQ(session.GetFocusedGameIndex(), 0);
  EXPECT_EQ(session.GetGame(0)->m_AssetType, GAME_ASSETS_ALL);
  EXPECT_EQ(session.GetGame(1)->m_AssetType, GAME_ASSETS_NONE);
  EXPECT_NE(session.GetGame(2)->m_bAIGame, 0);
}

TEST(SessionSeating, AMultiTableTournamentLaysItsEntrantsOutOverTheTables) {
  CSessionFixture fixture;
  SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 9);
  params.tournMode = TOURNAMENT_MULTI_TABLE;
  params.numTables = 2;
  fixture.Create(params);
  CPokerSession& session = fixture.m_Session;
  // Eighteen entrants make three tables of six; the next table breaks up at sixteen.
  EXPECT_EQ(session.GetMaxSessionPlayers(), 18);
  ASSERT_EQ(session.GetNumGames(), 3);
  EXPECT_EQ(session.m_NextTableDispersionNumPlayers, 16);
  EXPECT_EQ(session.m_InitialTournPlayers, 18);
  // The result is the number of tables rather than a plain yes or no.
  EXPECT_EQ(session.IsMultiTableEvent(), 3);
  for (int t = 0; t < 3; ++t) {
    const CPokerGame& game = *session.GetGame(t);
    EXPECT_EQ(CSessionFixture::OccupiedSeats(game), (std::vector<int>{1, 2, 3, 5, 6, 7})) << t;
    // Each table takes the next block of six session players, so seat 1 of table 2 holds player
    // 12.
    EXPECT_EQ(game.m_PlayerList[1], session.GetSessionPlayer(6 * t));
    EXPECT_EQ(game.GetNumCurrentTournamentTables(), 3);
  }
}

// Fills the session up to its limit, then checks that a refused table leaves the count alone and
// that stepping through the tables wraps around.
TEST(SessionTables, ANinthTableIsRefused) {
  CPokerSession session;
  for (int i = 0; i < CPokerSession::kMaxGames; ++i) {
    CPokerGame* game = session.CreateGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_SessionGameIndex, i);
  }
  EXPECT_EQ(session.CreateGame(), nullptr);
  EXPECT_EQ(session.GetNumGames(), 8);
  EXPECT_EQ(session.GetGame(8), nullptr);
  int index = 7;
  // The index is passed by reference and updated: it goes from 7 to 0 here, which is why the step
  // back on the next line lands on table 7 again and not on table 6.
  EXPECT_EQ(session.IncGameIndex(index), session.GetGame(0));
  EXPECT_EQ(session.DecGameIndex(index), session.GetGame(7));
  session.Close();
  EXPECT_EQ(session.GetNumGames(), 0);
  // Closing must also release the global simulation deck, which would otherwise outlive the
  // tables.
  EXPECT_EQ(gs_pSimulationDeck, nullptr);
}

// Runs the same seating with both values of fillOrder, since that flag picks the pair of seats: 2
// and 6 when set, 1 and 7 when not.
TEST(SessionSeating, ANetworkedTableSeatsFromARandomStartInItsOwnOrder) {
  for (bool fillOrder : {false, true}) {
    CPokerSession session;
    session.CreatePlayers(3);
    session.CreateGame();
    session.m_netMode = SESSION_HOST;
    session.m_sessionParams.netGameType = NETGAMETYPE_SIT_N_GO;
    // Two seats for this game make the third player of the session the one who must be turned
    // away.
    session.SetNumPlayersPerGame(0, 2);
    // The start is random, so the test fixes which seats are taken but not which player gets which
    // one; it only asks that the two results differ.
    const int first = session.AddPlayerToGame(session.GetSessionPlayer(0), 0, fillOrder);
    const int second = session.AddPlayerToGame(session.GetSessionPlayer(1), 0, fillOrder);
    const std::vector<int> expected = fillOrder ? std::vector<int>{2, 6} : std::vector<int>{1, 7};
    EXPECT_EQ(CSessionFixture::OccupiedSeats(*session.GetGame(0)), expected);
    EXPECT_NE(first, second);
    // A full table answers -1 and seats nobody.
    EXPECT_EQ(session.AddPlayerToGame(session.GetSessionPlayer(2), 0, fillOrder), -1);
    // Back in local mode, the session closes as a local one and not as a host.
    session.m_netMode = SESSION_LOCAL;
    session.Close();
  }
}

// Three heads-up tables with table 0 in focus, so that the focused table can be told apart from
// the two that share the slice.
class SessionTimeSlice : public ::testing::Test {
 protected:
  void SetUp() override {
    SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 2);
    params.tournMode = TOURNAMENT_HEADS_UP;
    params.numTables = 3;
    m_Fixture.Create(params);
  }
  std::vector<u32> Ticks() {
    std::vector<u32> ticks;
    for (int t = 0; t < 3; ++t) {
      ticks.push_back(m_Fixture.m_Session.GetGame(t)->m_GameTickCount);
    }
    return ticks;
  }
  CSessionFixture m_Fixture;
};

// A slice of 0 means no slicing: two calls give every table two ticks.
TEST_F(SessionTimeSlice, EveryTableRunsWithoutASlice) {
  m_Fixture.m_Session.Update(0);
  m_Fixture.m_Session.Update(0);
  EXPECT_EQ(Ticks(), (std::vector<u32>{2, 2, 2}));
}

TEST_F(SessionTimeSlice, ASliceOfTwoRunsTheOtherTablesInTurnEverySecondCall) {
  // The focused table ticks on each call. The others take turns on every second one: table 1 on
  // call 2, table 2 on call 4 and table 1 again on call 6.
  const std::vector<std::vector<u32>> expected = {{1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 1}, {5, 1, 1}, {6, 2, 1}};
  for (const std::vector<u32>& ticks : expected) {
    m_Fixture.m_Session.Update(2);
    EXPECT_EQ(Ticks(), ticks);
  }
  EXPECT_EQ(m_Fixture.m_Session.m_Ticks, 6);
}

// A change of focus has two halves. The assets move to the new table at once, but the focused
// index follows only when the old table's queue has been played out and Update runs again.
TEST(SessionFocus, AFocusChangeWaitsForTheOldTablesQueue) {
  CSessionFixture fixture;
  SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 2);
  params.tournMode = TOURNAMENT_HEADS_UP;
  params.numTables = 2;
  fixture.Create(params);
  CPokerSession& session = fixture.m_Session;
  CPokerGame& old = *session.GetGame(0);
  session.SetFocusedGame(1);
  EXPECT_EQ(session.GetFocusedGameIndex(), 0);
  EXPECT_TRUE(old.m_Nudge.IsNudgeInQueue(NS_FOCUSED_GAME_CHANGING));
  EXPECT_EQ(old.m_AssetType, GAME_ASSETS_NONE);
  EXPECT_EQ(session.GetGame(1)->m_AssetType, GAME_ASSETS_ALL);
  CRecordingPresenter presenter;
  // Playing the queue stands in for the presentation; without it the focus change nudge would stay
  // pending and the index would remain 0.
  presenter.Present(old);
  session.Update(1);
  EXPECT_EQ(session.GetFocusedGameIndex(), 1);
  EXPECT_EQ(session.m_PendingFocusedGameIndex, -1);
  // The nudge carries the index of the table that is to be shown, here 1.
  EXPECT_EQ(presenter.m_Params[0], 1u);
}

TEST(SessionPlaces, TheAwardPlaceOfOneLocalTableFollowsItsPlayersOut) {
  CSessionFixture fixture;
  CPokerGame& game = fixture.Create(gSessionParameters(PG_TEXAS_HOLD_EM, 9));
  CPokerSession& session = fixture.m_Session;
  ASSERT_EQ(session.CountRemainingPlayers(), 9);
  ASSERT_EQ(session.m_CurrentAwardPlace, 9);
  // Two players out in one hand, then one more in the next.
  const std::vector<std::vector<int>> hands = {{3, 5}, {7}};
  int remaining = 9;
  for (const std::vector<int>& out : hands) {
    // A player without cash is what the next two calls pick up as out, and the list has to be
    // built before SetPlayersOut works from it.
    for (int seat : out) {
      game.GetPlayer(seat)->SetCash(0);
    }
    SysSetTraceEnabled(true);
    testing::internal::CaptureStderr();
    game.BuildJustOutPlayerList();
    game.SetPlayersOut();
    const std::string log = testing::internal::GetCapturedStderr();
    SysSetTraceEnabled(false);
    remaining -= static_cast<int>(out.size());
    // The capture has ended before the test makes its own count below, so this looks only at what
    // the two calls traced.
    EXPECT_EQ(log.find("CountRemainingPlayers"), std::string::npos) << log;
    EXPECT_EQ(session.CountRemainingPlayers(), remaining);
    EXPECT_EQ(session.m_CurrentAwardPlace, remaining);
    EXPECT_EQ(game.m_CurrentAwardPlace, remaining);
  }
  // Seven players were left when seat 7 went out, so he takes place 7.
  EXPECT_EQ(game.GetPlayer(7)->m_AwardPlace, 7);
  // The two who fell in the same hand share out places 9 and 8. Their order is left open, so only
  // the sum of 17 is checked.
  EXPECT_EQ(game.GetPlayer(3)->m_AwardPlace + game.GetPlayer(5)->m_AwardPlace, 17);
}

TEST(SessionReplication, GroupsRoundTripAndBadCountsAreRefused) {
  CSessionFixture fixture;
  fixture.Create(gSessionParameters(PG_TEXAS_HOLD_EM, 4));
  CPokerSession& session = fixture.m_Session;
  session.SetGameWinner(session.GetSessionPlayer(3));
  session.m_iNumWaitingToJoin = 2;
  session.m_JoinWaitList[0] = 11;
  session.m_JoinWaitList[1] = 12;
  u8 bytes[512];
  CNetBuffer out(bytes, sizeof(bytes));
  session.m_writeFlags = CNetStateObject::kAllGroups;
  ASSERT_TRUE(session.Serialize(out));

  CPokerSession copy;
  // The receiving session needs its own players first, because the winner it reads must resolve to
  // its own player 3 and not to the sender's.
  copy.CreatePlayers(4);
  CNetBuffer in(static_cast<const u8*>(bytes), sizeof(bytes));
  // The buffer is larger than the message, so the reader has to be told how many bytes were
  // written.
  in.m_iFilledSize = out.m_iFilledSize;
  copy.m_readFlags = CNetStateObject::kAllGroups;
  ASSERT_TRUE(copy.Deserialize(in));
  EXPECT_EQ(copy.m_pWinningPlayer, copy.GetSessionPlayer(3));
  EXPECT_EQ(copy.m_iNumWaitingToJoin, 2u);
  EXPECT_EQ(copy.m_JoinWaitList[1], 12u);
  EXPECT_EQ(copy.m_NumPlayersPerGame[0], 4);
  EXPECT_EQ(copy.m_NumPlayersInSession, 4);

  // Group 8 alone with no winner is the single value -1.
  session.SetGameWinner(nullptr);
  CNetBuffer winner(bytes, sizeof(bytes));
  session.m_writeFlags = CPokerSession::GROUP_WINNER;
  ASSERT_TRUE(session.Serialize(winner));
  // The value is a 32-bit integer, and -1 fills all four bytes with 0xFF.
  EXPECT_EQ(winner.m_iFilledSize, 4u);
  EXPECT_EQ(bytes[0], 0xFF);

  // A wait list longer than the session refuses the update and changes nothing.
  const u8 bad[] = {0, 0, 0, 0, 0, 0, 0, 22, 0, 0, 0, 0};
  CNetBuffer refused(bad, sizeof(bad));
  refused.m_iFilledSize = sizeof(bad);
  // Only the waiting group is flagged, so the refusal comes from that group alone.
  copy.m_readFlags = CPokerSession::GROUP_WAITING;
  EXPECT_FALSE(copy.Deserialize(refused));
  // The count is still the 2 from the round trip above.
  EXPECT_EQ(copy.m_iNumWaitingToJoin, 2u);
  // This session got its players from CreatePlayers and never had a table, so the players are
  // released directly.
  copy.DestroyPlayers();
}

}  // namespace
