// The LAN mode over loopback: a host reporting its session is found by a query and joined
// through the screens' tasks. The host console binds 127.0.0.2 and the joiner 127.0.0.1,
// both on the same game port, as consoles on a LAN all host on one agreed port.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "Console/SO/SO.h"
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionInfo.h"
#include "MatchMaking/CNetSessionList.h"
#include "MatchMaking/LAN/CLANBroadcast.h"
#include "MatchMaking/LAN/CLANMatchMakingQuery.h"
#include "MatchMaking/LAN/CLANMatchMakingSession.h"
#include "MatchMaking/LAN/LANMatchMaking.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "Network/ScriptFuncs/ShellEventRecorder.h"
#include "Network/Transport/NetTestHarness.h"
#include "Support/WaitUntil.h"

namespace {
const u32 kHostAddress = 0x7F000002;
const u32 kJoinerAddress = 0x7F000001;
// The requests written out by hand below contain this title as the bytes 12 34 AB CD, so both must
// change together.
const u32 kTitle = 0x1234ABCD;

// A port that is free now on loopback.
u16 FreePort() {
  // Port 0 lets the system choose; the socket is closed again so that the caller can bind the port
  // it is given.
  SOStartup();
  const s32 socket = SOUdpOpen(0);
  const u16 port = SOUdpGetPort(socket);
  SOUdpClose(socket);
  return port;
}

// A valid answer to a query, as a host writes it.
std::vector<u8> Answer(u32 title, u32 nonce, u32 players, u32 maxPlayers, u16 port, const char* pName = "Game") {
  CNetSessionInfo session;
  std::strcpy(session.m_gameName, pName);
  session.m_conInfo = CNetConnectionInfo(0x0A000001, port);
  session.m_iNumPlayers = players;
  session.m_iMaxPlayers = maxPlayers;
  std::vector<u8> bytes(CLANBroadcast::MESSAGE_BUFFER_SIZE);
  // The message is written into a buffer of full size, which is then cut to the length written,
  // since the parser takes the exact length into account.
  bytes.resize(CLANBroadcast::WriteResponse(bytes.data(), static_cast<u32>(bytes.size()), title, nonce, session));
  return bytes;
}

bool Parses(const std::vector<u8>& bytes, u32 title, u32 nonce) {
  CNetSessionInfo session;
  return CLANBroadcast::ParseResponse(bytes.data(), static_cast<u32>(bytes.size()), title, nonce, session);
}

TEST(LANAnswer, OnlySaneAnswersToTheRunningQueryAreTaken) {
  const std::vector<u8> good = Answer(kTitle, 77, 2, 8, 27415);
  // An empty answer would leave the loop over cut lengths below with nothing to check.
  ASSERT_FALSE(good.empty());
  EXPECT_TRUE(Parses(good, kTitle, 77));
  EXPECT_FALSE(Parses(good, kTitle, 78)) << "another query's nonce";
  EXPECT_FALSE(Parses(good, kTitle + 1, 77)) << "another title";
  // Tries each length from 0 to one byte short, so a read past the end in any field would show up
  // here.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(Parses(std::vector<u8>(good.begin(), good.begin() + n), kTitle, 77)) << "cut at " << n;
  }
  std::vector<u8> longer = good;
  longer.push_back(0);
  EXPECT_FALSE(Parses(longer, kTitle, 77)) << "trailing bytes";
  EXPECT_FALSE(Parses(Answer(kTitle, 77, 9, 8, 27415), kTitle, 77)) << "more players than the limit";
  EXPECT_FALSE(Parses(Answer(kTitle, 77, 0, 0, 27415), kTitle, 77)) << "no limit";
  // One player and a valid port leave the limit, one above the largest allowed, as the reason for
  // refusal.
  EXPECT_FALSE(Parses(Answer(kTitle, 77, 1, CLANBroadcast::MAX_ADVERTISED_PLAYERS + 1, 27415), kTitle, 77));
  EXPECT_FALSE(Parses(Answer(kTitle, 77, 1, 8, 0), kTitle, 77)) << "no port";

  u32 nonce = 0;
  // After four leading bytes come the title and then the nonce, 9, both big-endian: twelve bytes
  // in all, so the request one byte shorter must fail.
  const u8 request[] = {0x56, 0x4C, 0x51, 0x31, 0x12, 0x34, 0xAB, 0xCD, 0, 0, 0, 9};
  EXPECT_TRUE(CLANBroadcast::ParseRequest(request, sizeof request, kTitle, &nonce));
  EXPECT_EQ(9u, nonce);
  EXPECT_FALSE(CLANBroadcast::ParseRequest(request, sizeof request - 1, kTitle, &nonce));
  EXPECT_FALSE(CLANBroadcast::ParseRequest(request, sizeof request, kTitle + 1, &nonce));
}

// A query that 51 hosts answer lists 50, each at the address its answer came from.
TEST(LANQuery, ListsAtMostFiftyAnswersAtTheirSourceAddress) {
  CNetSessionList::Get().ClearList();
  const u16 lanPort = FreePort();
  CLANMatchMakingQuery query;
  query.Configure(lanPort, kTitle, nullptr);
  query.Enable();
  // The test plays the hosts itself. The listener is open before the query starts, so the request
  // broadcast by StartQuery is not missed.
  const s32 listener = SOUdpOpenBroadcastListener(lanPort);
  ASSERT_GE(listener, 0);
  ASSERT_TRUE(query.StartQuery(0));

  u8 request[64];
  u32 from = 0;
  u16 fromPort = 0;
  s32 got = 0;
  // The length is assigned inside the condition because the parser needs it after the wait;
  // nothing received gives 0 or less and the wait goes on.
  WaitUntil([&] { return (got = SOUdpReceiveFrom(listener, request, sizeof request, &from, &fromPort)) > 0; });
  u32 nonce = 0;
  // The nonce is chosen by the query, so answers can be built only after its request has been
  // read.
  ASSERT_TRUE(CLANBroadcast::ParseRequest(request, static_cast<u32>(got), kTitle, &nonce));
  // One socket stands in for all the hosts. Their answers share a source address and differ in the
  // game port they carry, 30000 to 30050.
  const s32 host = SOUdpOpen(0);
  for (u16 i = 0; i < 51; ++i) {
    const std::vector<u8> answer = Answer(kTitle, nonce, 1, 4, static_cast<u16>(30000 + i));
    SOUdpSendTo(host, from, fromPort, answer.data(), static_cast<u32>(answer.size()));
  }
  const std::vector<u8> repeated = Answer(kTitle, nonce, 1, 4, 30000);
  SOUdpSendTo(host, from, fromPort, repeated.data(), static_cast<u32>(repeated.size()));
  const std::vector<u8> stale = Answer(kTitle, nonce + 1, 1, 4, 31000);
  SOUdpSendTo(host, from, fromPort, stale.data(), static_cast<u32>(stale.size()));
  WaitUntil([&] {
    query.Update();
    return CNetSessionList::Get().GetNumSessions() == CNetSessionList::MAX_SESSIONS;
  });
  // The wait ends as soon as 50 are listed; one more update lets the query meet whatever is still
  // queued, which must not grow the list.
  query.Update();

  EXPECT_EQ(CNetSessionList::MAX_SESSIONS, CNetSessionList::Get().GetNumSessions());
  const CNetSessionInfo* pFirst = CNetSessionList::Get().GetSessionByIndex(0);
  ASSERT_NE(nullptr, pFirst);
  EXPECT_EQ(kJoinerAddress, pFirst->m_conInfo.m_Addr) << "the source address, not the one inside the answer";
  // The port does come from inside the answer, because the socket that answers is not the one the
  // game runs on.
  EXPECT_EQ(30000, pFirst->m_conInfo.m_Port);
  query.CancelQuery();
  EXPECT_EQ(CMatchMakingQuery::CANCELLED, query.GetStatus());
  SOUdpClose(host);
  SOUdpClose(listener);
  CNetSessionList::Get().ClearList();
}

TEST(LANSession, MovesToTheNewHostOverTheLinksItKeeps) {
  CNetGamePeer peer;
  CLANMatchMakingSession session;
  session.Configure(FreePort(), kTitle, &peer);
  session.Enable();
  EXPECT_EQ(CMatchMakingSession::MIG_STRAT_NONE, session.GetMigrationStrategy()) << "no session yet";
  CNetSessionInfo listed;
  listed.SetName(5);
  listed.m_conInfo = CNetConnectionInfo(kHostAddress, 27415);
  listed.m_iMaxPlayers = 4;
  ASSERT_TRUE(session.JoinSession(listed));
  // The session becomes WAITING_CLIENT in an update, not in JoinSession itself.
  session.Update();
  ASSERT_EQ(CMatchMakingSession::WAITING_CLIENT, session.GetStatus());
  // The listed session names no strategy, and the joined one then reports REJOIN.
  EXPECT_EQ(CMatchMakingSession::MIG_STRAT_REJOIN, session.GetMigrationStrategy());

  CNetSessionMigration* pMigration = session.GetMigrationObject();
  CNetSessionInfo moved;
  moved.m_conInfo = CNetConnectionInfo(0x7F000003, 27415);
  // False means that another console becomes the host, so its address has to be passed along.
  ASSERT_TRUE(pMigration->BeginMigration(false, &moved));
  EXPECT_EQ(CNetSessionMigration::STATUS_READY, pMigration->GetStatus()) << "nothing moves on the LAN";
  pMigration->TransitionToMigratedSession();
  EXPECT_EQ(0x7F000003u, session.m_joined.m_conInfo.m_Addr);
  // The moved description has no id of its own. The transition replaces the address and keeps id
  // 5, so the session is still the one the player picked.
  EXPECT_EQ(5u, session.m_joined.GetName());

  // True makes this console the host, and there is no other address to pass.
  ASSERT_TRUE(pMigration->BeginMigration(true, nullptr));
  pMigration->TransitionToMigratedSession();
  EXPECT_EQ(CMatchMakingSession::WAITING_HOST, session.GetStatus()) << "this console hosts the session now";
  EXPECT_EQ(CNetSessionMigration::STATUS_IDLE, pMigration->GetStatus());
  session.Disable();
  EXPECT_EQ(CNetSessionMigration::STATUS_UNINITIALIZED, pMigration->GetStatus());
}

TEST(LANSession, TheHostsStrategyAndKeyTravelWithTheSessionAndTheNewHostReportsIt) {
  CNetGamePeer peer;
  CLANMatchMakingSession host;
  host.Configure(FreePort(), kTitle, &peer);
  host.Enable();
  // NONE is what a session reports when there is none, so it cannot be chosen as a strategy.
  EXPECT_FALSE(host.SetMigrationStrategy(CMatchMakingSession::MIG_STRAT_NONE));
  // The strategy is set before the session is created, and the created session then carries it.
  ASSERT_TRUE(host.SetMigrationStrategy(CMatchMakingSession::MIG_STRAT_REQUERY));
  ASSERT_TRUE(host.CreateSession());
  EXPECT_EQ(CMatchMakingSession::MIG_STRAT_REQUERY, host.GetMigrationStrategy());
  const u32 key = host.GetSessionKey();
  EXPECT_NE(0u, key);

  // A joiner knows them from the session it joined, as a query listed it.
  CLANMatchMakingSession joiner;
  joiner.Configure(FreePort(), kTitle, &peer);
  joiner.Enable();
  CNetSessionInfo listed;
  // DescribeSession fills in the strategy and the key; the id and the address are set by hand
  // below, as the joining side gives them to a listed session.
  host.DescribeSession(listed);
  listed.SetName(9);
  listed.m_conInfo = CNetConnectionInfo(kHostAddress, 27415);
  ASSERT_TRUE(joiner.JoinSession(listed));
  joiner.Update();
  EXPECT_EQ(CMatchMakingSession::MIG_STRAT_REQUERY, joiner.GetMigrationStrategy());
  EXPECT_EQ(key, joiner.GetSessionKey());
  CLANMatchMakingQuery query;
  query.Configure(FreePort(), kTitle, nullptr);
  query.Enable();
  EXPECT_FALSE(query.StartQuery(CStringToID("FromLastSession"))) << "no session to look for";

  // The session moves to the joiner: it reports at once, under the same key and strategy;
  // a move that is called off stops that again.
  CNetSessionMigration* pMigration = joiner.GetMigrationObject();
  ASSERT_TRUE(pMigration->BeginMigration(true, nullptr));
  // Reporting starts with BeginMigration, before the transition, so players who look for the
  // session can already find it at its new host.
  EXPECT_TRUE(joiner.IsReporting());
  EXPECT_EQ(CMatchMakingSession::WAITING_HOST, joiner.GetStatus());
  EXPECT_EQ(key, joiner.GetSessionKey());
  EXPECT_EQ(CMatchMakingSession::MIG_STRAT_REQUERY, joiner.GetMigrationStrategy());
  // The move has not been completed yet, so cancelling it undoes the reporting that it started.
  pMigration->CancelMigration();
  EXPECT_FALSE(joiner.IsReporting());
  ASSERT_TRUE(pMigration->BeginMigration(true, nullptr));
  pMigration->TransitionToMigratedSession();
  EXPECT_TRUE(joiner.IsReporting()) << "a completed move keeps reporting";
  // Once the transition is done the session belongs to this console, and the cancel that follows
  // has no move left to undo.
  pMigration->CancelMigration();
  EXPECT_TRUE(joiner.IsReporting());
  joiner.Disable();
  host.Disable();
}

TEST(LANHost, AnswersAtMostThirtyTwoRequestsASecond) {
  const u16 lanPort = FreePort();
  CLANBroadcast host;
  host.Init(lanPort, kTitle);
  ASSERT_TRUE(host.OpenListener());
  const s32 asker = SOUdpOpen(0);
  // The requests go to the broadcast address of the loopback network, which a socket may send to
  // only after this call.
  SOUdpEnableBroadcast(asker);
  const u8 request[] = {0x56, 0x4C, 0x51, 0x31, 0x12, 0x34, 0xAB, 0xCD, 0, 0, 0, 9};
  // Sends 40 requests, eight more than the limit, all before the host reads the first.
  for (int i = 0; i < 40; ++i) {
    SOUdpSendTo(asker, 0x7FFFFFFF, lanPort, request, sizeof request);
  }
  CNetSessionInfo session;
  std::strcpy(session.m_gameName, "Busy");
  session.m_conInfo = CNetConnectionInfo(kHostAddress, 27415);
  session.m_iMaxPlayers = 4;
  u8 answer[CLANBroadcast::MESSAGE_BUFFER_SIZE];
  u32 answers = 0;
  auto answerAndCount = [&] {
    host.AnswerRequests(session);
    // Empties the asker's socket on each pass, so every answer is counted once. Each must carry
    // nonce 9, the one in the request.
    for (s32 got; (got = SOUdpReceiveFrom(asker, answer, sizeof answer, nullptr, nullptr)) > 0;) {
      CNetSessionInfo answered;
      EXPECT_TRUE(CLANBroadcast::ParseResponse(answer, static_cast<u32>(got), kTitle, 9, answered));
      EXPECT_STREQ("Busy", answered.m_gameName);
      ++answers;
    }
    return answers >= CLANBroadcast::MAX_ANSWERS_PER_SECOND;
  };
  // The answers of one call are on loopback before it returns; the requests the limit
  // refused are read by then, so a further call answers nothing.
  ASSERT_TRUE(WaitUntil(answerAndCount));
  // The wait stops at 32, so a further answer would go unseen without this extra call.
  answerAndCount();
  EXPECT_EQ(CLANBroadcast::MAX_ANSWERS_PER_SECOND, answers);
  SOUdpClose(asker);
}

// A host console that hosts a game and reports it on the LAN, and the joining console: the
// console's own game peer and LAN mode, driven through the screens' script functions.
class LANGame : public ::testing::Test {
 protected:
  // Builds the host console completely before the joiner. The loopback address set here applies to
  // sockets opened afterwards, so the host's transport and its LAN listener have to be open before
  // the address changes to the joiner's.
  void SetUp() override {
    ResetShellForTest();
    CNetSessionList::Get().ClearList();
    // Both consoles use this port; two sockets can share it because they are bound to different
    // addresses.
    const u16 gamePort = FreePort();
    m_iLanPort = FreePort();

    SOSetLoopbackAddress(kHostAddress);
    m_pHostNet = std::make_unique<CTestConsole>(8, gamePort);
    m_pHostNet->EnterNetMode();
    ASSERT_TRUE(m_hostPeer.Init(&m_pHostNet->m_transport, 8, "Host"));
    m_hostPeer.SetGameName("Friday game");
    m_hostPeer.SetMaxPlayers(4);
    m_hostPeer.HostGame();
    m_hostSession.Configure(m_iLanPort, kTitle, &m_hostPeer);
    m_hostSession.Enable();
    // The session has to exist before reporting is switched on, since the answers to queries
    // describe it.
    ASSERT_TRUE(m_hostSession.CreateSession());
    ASSERT_TRUE(m_hostSession.ToggleReporting());

    SOSetLoopbackAddress(kJoinerAddress);
    m_pJoinNet = std::make_unique<CTestConsole>(8, gamePort);
    m_pJoinNet->EnterNetMode();
    ASSERT_EQ(gamePort, m_pJoinNet->m_transport.GetHostPort()) << "both consoles host on one port";
    // The joiner uses the shared game peer and the shared LAN mode, because those are what the
    // script functions work on; the host's peer and session are members of the fixture.
    ASSERT_TRUE(CNetGamePeer::Get().Init(&m_pJoinNet->m_transport, 8, "Joiner"));
    ASSERT_TRUE(LANMatchMakingEnable(m_iLanPort, kTitle, &CNetGamePeer::Get()));
    LANMatchMakingQuery().m_iWaitTime = 300;
    ASSERT_TRUE(CMatchMaking::Get().SetCurrentMode(MATCHMAKING_MODE_LAN));
  }
  // Takes down each console from the top: the session or mode first, then the peer, and last the
  // transport, to which the peer was given a pointer in Init.
  void TearDown() override {
    LANMatchMakingDisable();
    CNetGamePeer::Get().Exit();
    m_pJoinNet.reset();
    m_hostSession.Disable();
    m_hostPeer.Exit();
    m_pHostNet.reset();
    CNetSessionList::Get().ClearList();
    // A test may end while a join is still pending; its cancel function must not stay in the
    // global table for the next test.
    if (CTable::s_pGlobalTable != nullptr) {
      CTable::s_pGlobalTable->Delete(CStringToID("CancelJoinNetGame"));
    }
  }

  // One frame of both consoles. Each transport is updated before its peer and the peer before its
  // session, so a packet can pass through all three layers in a single frame.
  void Frame() {
    m_pHostNet->Update();
    m_hostPeer.Update();
    m_hostSession.Update();
    m_pJoinNet->Update();
    CNetGamePeer::Get().Update();
    CMatchMaking::Get().Update();
  }
  // Runs a task a frame at a time until it ends (or the condition holds); whether it did.
  bool RunTask(const char* pTask, CTable& params, const std::function<bool()>& until = nullptr) {
    // The same table is passed on each call, because the task keeps its progress there. The task
    // is called before the frame runs, so one that ends at once costs no frame. A false result
    // means that the time ran out.
    return WaitUntil([&] {
      CallTask(pTask, params);
      // An empty function must not be called, so the condition is tested for presence first.
      if (TaskEnded(params) || (until && until())) {
        return true;
      }
      Frame();
      return false;
    });
  }
  // Queries the LAN through the screens' task.
  void FindSessions() {
    CTable query;
    HandleEvents(query, {"Success", "NoGames"});
    ASSERT_TRUE(RunTask("MatchMakingQueryTask", query));
    // NoGames ends the task as well, so the event has to be checked and not just the end.
    ASSERT_TRUE(Recorded({"Success"}));
    // Cleared so that the next check of recorded events sees only those of the step after the
    // query.
    RecordedEvents().clear();
  }
  // Lets a test stop a join at a chosen step by reading the step number from the task's table.
  int JoinSubstate(const CTable& params) const { return params.GetInteger(CStringToID("Substate"), false); }

  u16 m_iLanPort = 0;
  std::unique_ptr<CTestConsole> m_pHostNet;
  CNetGamePeer m_hostPeer;
  CLANMatchMakingSession m_hostSession;
  std::unique_ptr<CTestConsole> m_pJoinNet;
};

TEST_F(LANGame, AReportingHostIsFoundAndJoined) {
  FindSessions();
  ASSERT_EQ(1u, CNetSessionList::Get().GetNumSessions());
  const CNetSessionInfo* pFound = CNetSessionList::Get().GetSessionByIndex(0);
  EXPECT_STREQ("Friday game", pFound->m_gameName);
  // The address is the one the host's answer was sent from, and the joiner can connect to it
  // directly.
  EXPECT_EQ(kHostAddress, pFound->m_conInfo.m_Addr);
  // The hosting console counts as a player, so the session shows one before anyone has joined.
  EXPECT_EQ(1u, pFound->m_iNumPlayers);
  EXPECT_EQ(4u, pFound->m_iMaxPlayers);

  CTable select;
  // The id of the listed session is handed over as the screens do it, by name in a parameter
  // table.
  select.AddSysID(CStringToID("SessionID"), pFound->GetName());
  ASSERT_EQ(1, CallScript("SelectNetSession", &select));
  CTable join;
  HandleEvents(join, {"Success", "FAILED"});
  ASSERT_TRUE(RunTask("JoinNetGameTask", join));
  EXPECT_TRUE(Recorded({"Success"}));
  EXPECT_EQ(CNetGamePeer::IN_GAME, CNetGamePeer::Get().GetConnStatus());
  EXPECT_EQ(CMatchMakingSession::WAITING_CLIENT, CMatchMaking::Get().GetSessionStatus());

  ASSERT_TRUE(m_hostSession.StartSession());
  // The result of the wait is not used; the check below fails with a message if the time ran out.
  WaitUntil([&] {
    Frame();
    return CMatchMaking::Get().GetSessionStatus() == CMatchMakingSession::ACTIVE_CLIENT;
  });
  // The client's own session was never told to start. It was WAITING_CLIENT after the join and
  // follows the host through the game peer.
  EXPECT_EQ(CMatchMakingSession::ACTIVE_CLIENT, CMatchMaking::Get().GetSessionStatus())
      << "message 22 from the host starts the client's session";
}

TEST_F(LANGame, CancellingWhileConnectingDisconnectsAndRaisesUserCancelled) {
  FindSessions();
  CNetSessionList::Get().SelectSession(CNetSessionList::Get().GetSessionByIndex(0)->GetName());
  CTable join;
  HandleEvents(join, {"Success", "UserCancelled"});
  // Stops the join at a step where the connection is under way. RunTask also returns true when the
  // task ends, so the next line makes sure that it is still running.
  ASSERT_TRUE(RunTask("JoinNetGameTask", join, [&] { return JoinSubstate(join) == 8; }));
  ASSERT_FALSE(TaskEnded(join));
  EXPECT_EQ(1, CallScript("CancelJoinNetGame", nullptr));
  // The cancel function leaves the ending to the task, which needs one more call to notice it and
  // raise the event.
  CallTask("JoinNetGameTask", join);
  EXPECT_TRUE(TaskEnded(join));
  EXPECT_TRUE(Recorded({"UserCancelled"}));
  // No frame has run since the cancel, so the disconnect may still be in progress; the comparison
  // accepts DISCONNECTING and the states ordered before it.
  EXPECT_LE(CNetGamePeer::Get().GetConnStatus(), CNetGamePeer::DISCONNECTING);
  EXPECT_EQ(CMatchMakingSession::INACTIVE, CMatchMaking::Get().GetSessionStatus());
}

TEST_F(LANGame, AWrongPasswordEndsTheJoinWithIncorrectPassword) {
  // Set before the query, because the listing tells the joiner whether a password is needed.
  m_hostPeer.SetHostPassword("secret");
  FindSessions();
  const CNetSessionInfo* pFound = CNetSessionList::Get().GetSessionByIndex(0);
  EXPECT_TRUE(pFound->m_bPasswordRequired);
  CNetSessionList::Get().SelectSession(pFound->GetName());

  CTable check;
  HandleEvents(check, {"Required", "Not_Required"});
  EXPECT_EQ(1, CallScript("CheckToEnterNetGamePassword", &check));
  EXPECT_TRUE(Recorded({"Required"}));
  RecordedEvents().clear();

  // The text typed by the player reaches the script function through the global table under this
  // name.
  CTable::s_pGlobalTable->AddString(CStringToID("KeyboardString"), "guess");
  CTable typed;
  CallScript("SetNetClientPasswordFromKeyboard", &typed);
  CTable join;
  HandleEvents(join, {"Success", "IncorrectPassword"});
  ASSERT_TRUE(RunTask("JoinNetGameTask", join));
  // The peer connects and is refused by the host, and the reason comes back as an event of its own
  // instead of a general failure.
  EXPECT_TRUE(Recorded({"IncorrectPassword"}));

  RecordedEvents().clear();
  // The reason outlives the join task: a later screen can ask for it with a table of its own
  // handlers.
  CTable again;
  HandleEvents(again, {"IncorrectPassword"});
  EXPECT_EQ(1, CallScript("HandleEventOnLastDisconnectReason", &again));
  EXPECT_TRUE(Recorded({"IncorrectPassword"}));
  // The global table is shared by the tests in this process, so the typed text is removed again.
  CTable::s_pGlobalTable->Delete(CStringToID("KeyboardString"));
}

// The player of a failed join queries again and joins again, through the real LAN session.
TEST_F(LANGame, AfterAFailedJoinThePlayerQueriesAgainAndJoins) {
  m_hostPeer.SetHostPassword("secret");
  FindSessions();
  CNetSessionList::Get().SelectSession(CNetSessionList::Get().GetSessionByIndex(0)->GetName());
  CTable::s_pGlobalTable->AddString(CStringToID("KeyboardString"), "guess");
  CTable typed;
  CallScript("SetNetClientPasswordFromKeyboard", &typed);
  CTable join;
  HandleEvents(join, {"Success", "IncorrectPassword"});
  ASSERT_TRUE(RunTask("JoinNetGameTask", join));
  ASSERT_TRUE(Recorded({"IncorrectPassword"}));
  RecordedEvents().clear();

  // The wrong text is removed before the right one is added, so the table holds a single entry
  // under this name.
  CTable::s_pGlobalTable->Delete(CStringToID("KeyboardString"));
  CTable::s_pGlobalTable->AddString(CStringToID("KeyboardString"), "secret");
  CTable retyped;
  CallScript("SetNetClientPasswordFromKeyboard", &retyped);
  // The new query empties the list first, so the host is listed once and has to be selected again;
  // the earlier selection is gone.
  FindSessions();
  ASSERT_EQ(1u, CNetSessionList::Get().GetNumSessions());
  CNetSessionList::Get().SelectSession(CNetSessionList::Get().GetSessionByIndex(0)->GetName());
  CTable rejoin;
  HandleEvents(rejoin, {"Success", "IncorrectPassword", "FAILED"});
  ASSERT_TRUE(RunTask("JoinNetGameTask", rejoin));
  EXPECT_TRUE(Recorded({"Success"}));
  EXPECT_EQ(CNetGamePeer::IN_GAME, CNetGamePeer::Get().GetConnStatus());
  EXPECT_EQ(CMatchMakingSession::WAITING_CLIENT, CMatchMaking::Get().GetSessionStatus());
  // Two attempts were made and one console is joined, so the refused one left no joined entry at
  // the host.
  EXPECT_EQ(1u, m_hostPeer.CountPeers(CNetGamePeer::PEER_JOINED));
  CTable::s_pGlobalTable->Delete(CStringToID("KeyboardString"));
}

// Refuses every join with the reason a hostile host might give.
class CRefuseWithSuccess : public CNetGamePeer::CPeerEvaluator {
 public:
  // Returning false refuses the join, and the reason written here is sent to the joiner.
  bool ValidateNewPeer(const CNetMessage*, u32& reason) override {
    reason = CStringToID("Success");
    return false;
  }
};

TEST_F(LANGame, ARefusalCalledSuccessIsStillAFailure) {
  CRefuseWithSuccess refuse;
  ASSERT_TRUE(m_hostPeer.AddPeerEvaluator(&refuse));
  FindSessions();
  CNetSessionList::Get().SelectSession(CNetSessionList::Get().GetSessionByIndex(0)->GetName());
  CTable join;
  // Both events have handlers. If the host's reason were raised as an event by its name, Success
  // would be recorded although the join failed.
  HandleEvents(join, {"Success", "FAILED"});
  ASSERT_TRUE(RunTask("JoinNetGameTask", join));
  EXPECT_TRUE(Recorded({"FAILED"}));
  EXPECT_EQ(CNetGamePeer::NOT_CONNECTED, CNetGamePeer::Get().GetConnStatus());
  // The evaluator is a local of this test and the host's peer is a member of the fixture, so the
  // pointer has to be removed before the test returns.
  m_hostPeer.RemovePeerEvaluator(&refuse);
}

}  // namespace
