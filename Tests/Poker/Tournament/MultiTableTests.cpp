// Real multi-table tournaments: the layouts, the busts that break a table up, the moves of
// its players (and, on a host, what their consoles are told), and whole all-AI fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Game/Code/AI/PokerMessageSink.h"
#include "Game/Code/AI/PokerNetMessages.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Poker/Session/SessionFixture.h"
#include "Tests/Poker/Support/AIData.h"
#include "Tests/Poker/Support/ScriptedPlayers.h"
#include "Tests/Poker/Support/TableChecks.h"

// Checks tournaments played on several real tables, from the split of entrants to a single winner.
// Bust takes a player's chips, gives him his place and marks him out; when the field has shrunk to
// the session's next threshold, the table he left is flagged in m_NeedDispersion.
// PrepareTableForDispersion then chooses a destination for each remaining player, and
// DispersePlayersAtTable carries out the moves, so the two are called in that order. The local and
// host fixtures drive these steps by hand, while the last test lets computer players run whole
// fields and checks chips and places.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

// One expected row: nextBreak is the field size at which the next table is broken up, and perTable
// lists just the tables in use.
struct SLayoutCase {
  int players;
  int seats;
  int tables;
  int nextBreak;
  std::vector<int> perTable;
};

TEST(TournamentLayout, TheRowsOfBothSeatCounts) {
  // With nine seats, 21 entrants sit 7, 7, 7 and break at 16, which is two tables of eight. The
  // row for 25 is the same as for 21, since three tables of seven is the most it lays out.
  const SLayoutCase cases[] = {
      {21, 9, 3, 16, {7, 7, 7}},       {16, 9, 2, 9, {8, 8}}, {9, 7, 2, 7, {5, 4}}, {25, 9, 3, 16, {7, 7, 7}},
      {21, 7, 5, 20, {5, 4, 4, 4, 4}}, {10, 6, 2, 7, {5, 5}}, {1, 9, 1, 0, {1}},    {0, 9, 0, 1, {}},
  };
  for (const SLayoutCase& c : cases) {
    CPokerSession session;
    int perTable[CPokerSession::kMaxGames];
    // The 99s make sure the layout writes every entry itself: an unused table left untouched would
    // show up as 99 instead of 0.
    for (int& n : perTable) {
      n = 99;
    }
    EXPECT_EQ(session.DetermineMultitablePlayerLayout(c.players, c.seats, perTable), c.tables) << c.players;
    EXPECT_EQ(session.m_NextTableDispersionNumPlayers, c.nextBreak) << c.players;
    std::vector<int> expected = c.perTable;
    // Tables beyond the listed ones must come back as 0, so the expected row is padded to the full
    // array.
    expected.resize(CPokerSession::kMaxGames, 0);
    EXPECT_EQ(std::vector<int>(perTable, perTable + CPokerSession::kMaxGames), expected) << c.players;
  }
}

// Counts by chips and not by occupied seats, because in a local game a busted player can stay in
// his seat with 0.
int PlayersWithChips(const CPokerGame& game) {
  int n = 0;
  for (const CPokerPlayer* p : game.m_PlayerList) {
    n += p != nullptr && p->GetCash() > 0 ? 1 : 0;
  }
  return n;
}

// Adds up all tables, including a broken one, so chips lost or doubled during a move change the
// sum.
int ChipsInSession(const CPokerSession& session) {
  int chips = 0;
  for (int t = 0; t < session.GetNumGames(); ++t) {
    chips += gChipsAtTable(*session.GetGame(t));
  }
  return chips;
}

// The first seated player with chips at the table loses them, as the showdown would.
CPokerPlayer* Bust(CPokerGame& game, int& chipsLost) {
  for (CPokerPlayer* p : game.m_PlayerList) {
    if (p != nullptr && p->GetCash() > 0) {
      // The stack is added to the caller's total before InitCash clears it; chip checks need that
      // total to account for the whole field.
      chipsLost += p->GetCash();
      p->InitCash(0);
      p->AwardPlayerWithPlace(game.GetAwardPlaceForLeavingPlayer(p, 1), false);
      p->SetIsOut(OS_LOST_ALL_MONEY);
      // Leaves the loop at once, since on a host SetIsOut has just emptied this seat in the list
      // being walked. The player object itself stays valid for the caller.
      return p;
    }
  }
  // With no chips left at the table, nothing is changed and chipsLost keeps its value.
  return nullptr;
}

class LocalTournament : public ::testing::Test {
 protected:
  // Three tables of nine seats give a field of 21, seven at each table, with 1000 chips per
  // player.
  void SetUp() override {
    SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 9);
    params.tournMode = TOURNAMENT_MULTI_TABLE;
    params.numTables = 3;
    params.startingCash = 1000;
    m_Fixture.Create(params);
  }
  CPokerSession& Session() { return m_Fixture.m_Session; }
  CPokerGame& Table(int t) { return *Session().GetGame(t); }
  CSessionFixture m_Fixture;
};

TEST_F(LocalTournament, TheFifthBustBreaksUpTheTableThatLostHimIntoTwoTablesOfEight) {
  ASSERT_EQ(Session().GetMaxSessionPlayers(), 21);
  ASSERT_EQ(Session().GetNumGames(), 3);
  EXPECT_EQ(Session().m_NextTableDispersionNumPlayers, 16);
  int lost = 0;
  // Four busts leave 21 - 4 = 17 players, one above the threshold of 16, so no table may be
  // flagged yet. The tables now hold 5, 7 and 5.
  for (int t : {0, 2, 0, 2}) {
    ASSERT_NE(Bust(Table(t), lost), nullptr);
  }
  EXPECT_EQ(Session().CountRemainingPlayers(), 17);
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(Table(t).m_NeedDispersion, 0) << t;
  }
  // Table 1 drops to 6 and is still the fullest, yet it is the one that breaks: the choice follows
  // the last bust, not the smallest table.
  ASSERT_NE(Bust(Table(1), lost), nullptr);
  EXPECT_EQ(Session().CountRemainingPlayers(), 16);
  EXPECT_EQ(Table(1).m_NeedDispersion, 1);
  EXPECT_EQ(Table(0).m_NeedDispersion, 0);
  EXPECT_EQ(Table(2).m_NeedDispersion, 0);
  EXPECT_EQ(Session().IsMultiTableEvent(), 2);
  // The threshold moves on to 9, the field that fits one nine-seat table.
  EXPECT_EQ(Session().m_NextTableDispersionNumPlayers, 9);

  // The broken table is over; the others go on.
  Table(1).ForceGameState(GS_GAME_OVER);
  Session().PrepareTableForDispersion(1);
  // Preparing only reserves places. The six players are split 3 and 3, which will bring both
  // tables of five up to eight.
  EXPECT_EQ(Table(0).m_NumPendingDispersionPlayers, 3);
  EXPECT_EQ(Table(2).m_NumPendingDispersionPlayers, 3);
  // The pointers are gathered before the move, because afterwards these players can no longer be
  // found through table 1.
  std::vector<CPokerPlayer*> moving;
  for (CPokerPlayer* p : Table(1).m_PlayerList) {
    if (p != nullptr && p->GetCash() > 0) {
      moving.push_back(p);
      EXPECT_TRUE(p->m_NextGameIndex == 0 || p->m_NextGameIndex == 2) << p->m_Name;
    }
  }
  ASSERT_EQ(moving.size(), 6u);
  Session().DispersePlayersAtTable(1);

  EXPECT_EQ(PlayersWithChips(Table(0)), 8);
  EXPECT_EQ(PlayersWithChips(Table(2)), 8);
  EXPECT_EQ(PlayersWithChips(Table(1)), 0);
  EXPECT_EQ(Session().m_NumPlayersPerGame[0], 8);
  EXPECT_EQ(Session().m_NumPlayersPerGame[1], 0);
  EXPECT_EQ(Session().m_NumPlayersPerGame[2], 8);
  // The link must hold in both directions: the player names his new game and seat, and that seat
  // holds the player. The destination index goes back to -1, and he arrives folded.
  for (const CPokerPlayer* p : moving) {
    ASSERT_NE(p->m_pGame, nullptr);
    EXPECT_NE(p->m_pGame, &Table(1));
    EXPECT_EQ(p->m_pGame->m_PlayerList[p->m_PlayerIndex], p);
    EXPECT_EQ(p->m_NextGameIndex, -1);
    EXPECT_TRUE(p->m_bIsFolded);
  }
  EXPECT_EQ(Table(0).m_NumPendingDispersionPlayers, 0);
  EXPECT_EQ(Table(2).m_NumPendingDispersionPlayers, 0);
  // The busted stacks have left the tables, so they are added back; the moves themselves must
  // neither create nor lose a chip.
  EXPECT_EQ(ChipsInSession(Session()) + lost, 21 * 1000);
}

// Records what the host sends to the moved players' consoles.
class CRecordingSink : public CPokerMessageSink {
 public:
  // One sent message. The index and kind stay -1 when the message is of a type that the sink
  // doesn't unpack.
  struct SSent {
    u32 peer;
    u32 id;
    int index;
    int kind;
  };
  // The sink is active for exactly the lifetime of this object. The destructor clears the global
  // pointer, so nothing is sent to a dead object after the test.
  CRecordingSink() { gSetPokerMessageSink(this); }
  ~CRecordingSink() override { gSetPokerMessageSink(nullptr); }
  void SendTo(CNetGamePeer&, u32 peerID, const CNetMessage& message) override {
    SSent sent = {peerID, message.m_iMsgID, -1, -1};
    // The message ID decides which type the base reference is cast to, so each cast must stay
    // under its own ID check.
    if (message.m_iMsgID == NETMSG_FOCUSED_GAME_CHANGE_REQUEST) {
      sent.index = static_cast<const CNetMsg_FocusedGameChangeRequest&>(message).m_requestedGameIndex;
    } else if (message.m_iMsgID == NETMSG_POKER_ADD_EXTERNAL_EVENT) {
      const auto& event = static_cast<const CNetMsg_PokerAddExternalEvent&>(message);
      sent.index = event.m_gameIndex;
      sent.kind = event.m_eventType;
    }
    m_Sent.push_back(sent);
  }
  std::vector<SSent> m_Sent;
};

// A host's field of nine on seven-seat tables, laid out again as before the start.
class HostTournament : public ::testing::Test {
 protected:
  void SetUp() override {
    SGameInitParameters params = gSessionParameters(PG_SEVEN_CARD_STUD, 7, 0, 5, BETLIMIT_MIN_LIMIT, 20);
    params.tournMode = TOURNAMENT_MULTI_TABLE;
    params.numTables = 2;
    m_Fixture.Create(params);
    CPokerSession& session = m_Fixture.m_Session;
    // The session is created as a local one first and then turned into a host, so the seats it was
    // given at creation have to be laid out again below.
    session.m_netMode = SESSION_HOST;
    session.m_sessionParams.netGameType = NETGAMETYPE_MULTITABLE;
    // Players from index 9 on stop being entrants. This has to come before ReseatPlayers, which
    // then seats nine players as five and four.
    for (int i = 9; i < session.GetMaxSessionPlayers(); ++i) {
      session.GetSessionPlayer(i)->SetUsage(CPokerPlayer::USAGE_IN_USE);
    }
    session.ReseatPlayers();
  }
  CPokerSession& Session() { return m_Fixture.m_Session; }
  CPokerGame& Table(int t) { return *Session().GetGame(t); }
  CSessionFixture m_Fixture;
};

TEST_F(HostTournament, NineEntrantsOnSevenSeatsSitFiveAndFourAndBreakAtSeven) {
  EXPECT_EQ(Session().m_InitialTournTables, 2);
  EXPECT_EQ(Session().m_NextTableDispersionNumPlayers, 7);
  EXPECT_EQ(CSessionFixture::OccupiedSeats(Table(0)).size(), 5u);
  EXPECT_EQ(CSessionFixture::OccupiedSeats(Table(1)).size(), 4u);
  EXPECT_EQ(Session().CountRemainingPlayers(), 9);

  int lost = 0;
  CPokerPlayer* first = Bust(Table(0), lost);
  ASSERT_NE(first, nullptr);
  // On a host the busted player watches from his table.
  EXPECT_EQ(first->m_usage, CPokerPlayer::USAGE_OBSERVING);
  EXPECT_EQ(Table(0).GetObserver(0), first);
  EXPECT_EQ(Table(0).m_PlayerList[first->m_PlayerIndex], nullptr);
  // Eight players are left after the first bust, one more than the threshold of 7, so nothing
  // breaks yet.
  EXPECT_EQ(Table(1).m_NeedDispersion, 0);
  // The second bust leaves 4 + 3 = 7, which fits one table of seven, and table 1 breaks because it
  // lost the last player.
  ASSERT_NE(Bust(Table(1), lost), nullptr);
  EXPECT_EQ(Table(1).m_NeedDispersion, 1);
  EXPECT_EQ(Table(0).m_NeedDispersion, 0);
  EXPECT_EQ(Session().IsMultiTableEvent(), 1);
}

TEST_F(HostTournament, AnEmptySeatToMoveIsLoggedAndChangesNothing) {
  const int before = Session().m_NumPlayersPerGame[0];
  int empty = 0;
  // The search ends because only five players sit at this seven-seat table.
  while (Table(0).m_PlayerList[empty] != nullptr) {
    ++empty;
  }
  Session().SetPlayerOut(0, empty);
  EXPECT_EQ(Session().m_NumPlayersPerGame[0], before);
  EXPECT_EQ(Table(0).m_NumObservers, 0);
}

TEST_F(HostTournament, TheMovedPlayersConsolesAreToldTheirNewTableAndItsPhase) {
  // One bust at each table leaves four players and one observer at table 0, and three players and
  // one observer at table 1.
  int lost = 0;
  Bust(Table(0), lost);
  Bust(Table(1), lost);
  ASSERT_EQ(Table(1).m_NeedDispersion, 1);
  // Two of the three who move play on other consoles; table 0 is betting.
  std::vector<CPokerPlayer*> moving;
  for (CPokerPlayer* p : Table(1).m_PlayerList) {
    if (p != nullptr && p->GetCash() > 0) {
      moving.push_back(p);
    }
  }
  ASSERT_EQ(moving.size(), 3u);
  // The middle player keeps his peer ID, so the host should send messages for just the first and
  // the third.
  moving[0]->SetPeerID(5);
  moving[2]->SetPeerID(7);
  Table(0).ForceGameState(GS_BETTING);
  Table(0).SetGamePhase(GAME_PHASE_FLOP);
  Table(1).ForceGameState(GS_GAME_OVER);

  // Installed after the busts, so the record holds only what the dispersal sends.
  CRecordingSink sink;
  Session().PrepareTableForDispersion(1);
  EXPECT_EQ(moving[0]->m_NextGameIndex, 0);
  EXPECT_EQ(Table(0).m_NumPendingDispersionPlayers, 3);
  // The busted player who was watching table 1 is counted apart from the three who still play.
  EXPECT_EQ(Table(0).m_NumPendingDispersionObservers, 1);
  Session().DispersePlayersAtTable(1);

  // Two remote players with four messages each: one change of focused table, then three external
  // events.
  ASSERT_EQ(sink.m_Sent.size(), 8u);
  for (int i = 0; i < 2; ++i) {
    const u32 peer = i == 0 ? 5 : 7;
    // Messages are grouped by player, so entries 0 to 3 belong to peer 5 and entries 4 to 7 to
    // peer 7.
    const auto* s = &sink.m_Sent[4 * i];
    EXPECT_EQ(s[0].peer, peer);
    EXPECT_EQ(s[0].id, static_cast<u32>(NETMSG_FOCUSED_GAME_CHANGE_REQUEST));
    EXPECT_EQ(s[0].index, 0);
    // The order counts: the console first switches to the new table, then skips to its phase, and
    // then gets the two player events.
    const int kinds[3] = {NS_SKIP_TO_PHASE, NS_NEW_UP_PLAYER, NS_NEW_DISPLAYED_PLAYER};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(s[1 + k].peer, peer);
      EXPECT_EQ(s[1 + k].id, static_cast<u32>(NETMSG_POKER_ADD_EXTERNAL_EVENT));
      EXPECT_EQ(s[1 + k].index, 0);
      EXPECT_EQ(s[1 + k].kind, kinds[k]);
    }
  }
  // A networked table fills only empty seats; the observer follows.
  for (const CPokerPlayer* p : moving) {
    EXPECT_EQ(p->m_pGame, &Table(0));
  }
  EXPECT_EQ(Table(1).m_NumObservers, 0);
  // Each table had one observer, and the one from table 1 joins the other: 1 + 1 = 2. The players
  // add up the same way, 4 + 3 = 7.
  EXPECT_EQ(Table(0).m_NumObservers, 2);
  EXPECT_EQ(Session().m_NumPlayersPerGame[0], 7);
  EXPECT_EQ(Table(0).m_NumPendingDispersionObservers, 0);
}

const char* const kCharacters[] = {"ZQ_Rock", "ZQ_Loose", "ZQ_Regular", "ZQ_Counter"};

// Plays every table of the session until it has a winner; false when it stalls.
bool PlayToWinner(CPokerSession& session, int total, std::vector<int>& places) {
  CScriptedPlayers presenter(7);
  // The limit turns a stalled tournament into a failed test instead of an endless loop.
  for (int update = 0; update < 400000; ++update) {
    // Every table gets its players' actions before the session update and its presentation after
    // it, so all tables advance in step.
    for (int t = 0; t < session.GetNumGames(); ++t) {
      presenter.Act(*session.GetGame(t));
    }
    session.Update(0);
    for (int t = 0; t < session.GetNumGames(); ++t) {
      presenter.Present(*session.GetGame(t));
    }
    // Busted players keep their seat's chips at 0, so the sum holds at every update.
    const int chips = ChipsInSession(session);
    if (chips != total) {
      ADD_FAILURE() << "chips " << chips << " of " << total << " at update " << update;
      return false;
    }
    const CPokerPlayer* winner = session.m_pWinningPlayer;
    // A winning player alone isn't enough: the game he sits at must also have reached GS_WONGAME
    // before the places are read.
    if (winner != nullptr && winner->m_pGame != nullptr && winner->m_pGame->m_GameState == GS_WONGAME) {
      // Reads the places from the session's players and not from the tables, so those who went out
      // early are included.
      for (int i = 0; i < session.GetMaxSessionPlayers(); ++i) {
        places.push_back(session.GetSessionPlayer(i)->m_AwardPlace);
      }
      return true;
    }
  }
  return false;
}

TEST(TournamentPlay, TwentyOneComputerPlayersPlayToOneWinnerWithEveryPlaceGivenOnce) {
  ASSERT_TRUE(ai_test::LoadAIData());
  for (u32 seed : {11u, 12u}) {
    // All three generators are seeded before the session is created, which makes each field
    // repeatable.
    ShuffleRandom.SetSeed(static_cast<s32>(seed));
    GameRandom.SetSeed(static_cast<s32>(seed));
    CardRandom.SetSeed(static_cast<s32>(seed * 31u));
    SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 9, 50);
    params.tournMode = TOURNAMENT_MULTI_TABLE;
    params.numTables = 3;
    params.startingCash = 1000;
    std::vector<const char*> profiles;
    for (int i = 0; i < 21; ++i) {
      // The four characters take turns, so the first plays six of the 21 seats and the others five
      // each.
      profiles.push_back(kCharacters[i % 4]);
    }
    // The profiles must be assigned before Create and are cleared right after it, so they don't
    // carry over into a later session.
    ai_test::AssignProfiles(profiles);
    CSessionFixture fixture;
    fixture.Create(params);
    ai_test::ClearAssignedProfiles();
    CPokerSession& session = fixture.m_Session;
    ASSERT_EQ(session.GetMaxSessionPlayers(), 21);
    ASSERT_EQ(session.GetKeyPlayer(), nullptr);
    std::vector<int> places;
    ASSERT_TRUE(PlayToWinner(session, 21 * 1000, places)) << seed;
    // Sorted places must equal 1 to 21, which catches a place given twice and a place left out in
    // one comparison.
    std::sort(places.begin(), places.end());
    std::vector<int> expected;
    for (int place = 1; place <= 21; ++place) {
      expected.push_back(place);
    }
    EXPECT_EQ(places, expected) << seed;
    EXPECT_EQ(session.m_pWinningPlayer->GetCash(), 21 * 1000) << seed;
    // Two tables broke up on the way to the final one.
    int broken = 0;
    // The flag stays set on a table that has broken up, so counting flags counts the breaks: three
    // tables, then two, then one.
    for (int t = 0; t < 3; ++t) {
      broken += session.GetGame(t)->m_NeedDispersion != 0 ? 1 : 0;
    }
    EXPECT_EQ(broken, 2) << seed;
  }
}

}  // namespace
