/*
 * Checks the front end that passes calls on to the query and session of the current mode, and the
 * session list that queries fill. The fixture enables the LAN and internet modes with fakes but
 * selects neither; a test then picks a mode, writes states into the fakes and reads their call
 * counters. The list is one object for the whole process, so the fixture clears it before and
 * after each test. The fatal checks and the list's own rules are tested without the fixture.
 */
#include <gtest/gtest.h>

#include "FakeMatchMaking.h"
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionList.h"
#include "System/Core/SysID.h"

namespace {

class MatchMakingFrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    CNetSessionList::Get().ClearList();
    ASSERT_TRUE(m_mm.EnableMode(MATCHMAKING_MODE_LAN, &m_lanQuery, &m_lanSession));
    ASSERT_TRUE(m_mm.EnableMode(MATCHMAKING_MODE_INTERNET, &m_netQuery, &m_netSession));
  }
  void TearDown() override { CNetSessionList::Get().ClearList(); }

  CMatchMaking m_mm;
  CFakeQuery m_lanQuery;
  CFakeSession m_lanSession;
  CFakeQuery m_netQuery{MATCHMAKING_MODE_INTERNET};
  CFakeSession m_netSession{MATCHMAKING_MODE_INTERNET};
};

TEST_F(MatchMakingFrontEnd, ModeNoneForwardsNothing) {
  // An entry is put in the list first, because a refused query that emptied an already empty list
  // would go unnoticed.
  CNetSessionList::Get().AddSession();
  EXPECT_FALSE(m_mm.StartQuery(CStringToID("Any")));
  EXPECT_EQ(1u, CNetSessionList::Get().GetNumSessions()) << "the list stays as it was";
  EXPECT_EQ(nullptr, m_mm.GetSessionObject());
  // Without a mode both states read as INACTIVE, so callers need no special case for a missing
  // query or session.
  EXPECT_EQ(CMatchMakingQuery::INACTIVE, m_mm.GetQueryStatus());
  EXPECT_EQ(CMatchMakingSession::INACTIVE, m_mm.GetSessionStatus());
  EXPECT_FALSE(m_mm.StartSessionReporting());
  EXPECT_EQ(0, m_lanQuery.m_iStarts);
}

TEST_F(MatchMakingFrontEnd, StartQueryEmptiesTheListFirst) {
  ASSERT_TRUE(m_mm.SetCurrentMode(MATCHMAKING_MODE_LAN));
  CNetSessionList::Get().AddSession();
  EXPECT_TRUE(m_mm.StartQuery(CStringToID("FromLastSession")));
  // The fake query touches no list, so it was the front end that removed the entry.
  EXPECT_EQ(0u, CNetSessionList::Get().GetNumSessions());
  EXPECT_EQ(CStringToID("FromLastSession"), m_lanQuery.m_iLastType);
  EXPECT_EQ(CMatchMakingQuery::IN_PROGRESS, m_mm.GetQueryStatus());
  EXPECT_EQ(&m_lanSession, m_mm.GetSessionObject());
}

TEST_F(MatchMakingFrontEnd, ChangingModesCancelsAQueryAndClosesABusySession) {
  ASSERT_TRUE(m_mm.SetCurrentMode(MATCHMAKING_MODE_LAN));
  m_lanQuery.m_eStatus = CMatchMakingQuery::IN_PROGRESS;
  m_lanSession.m_eStatus = CMatchMakingSession::ACTIVE_CLIENT;
  // Query and session are both busy here, so a needless cancel or close would show in the
  // counters.
  EXPECT_TRUE(m_mm.SetCurrentMode(MATCHMAKING_MODE_LAN));
  EXPECT_EQ(0, m_lanQuery.m_iCancels) << "the same mode changes nothing";
  EXPECT_EQ(0, m_lanSession.m_iCloses);

  EXPECT_TRUE(m_mm.SetCurrentMode(MATCHMAKING_MODE_INTERNET));
  EXPECT_EQ(1, m_lanQuery.m_iCancels);
  EXPECT_EQ(1, m_lanSession.m_iCloses);
  EXPECT_EQ(MATCHMAKING_MODE_INTERNET, m_mm.GetCurrentMode());

  // Any state but an idle one would be closed on leaving the mode, as ACTIVE_CLIENT was above.
  m_netSession.m_eStatus = CMatchMakingSession::SESSION_ERROR;
  EXPECT_TRUE(m_mm.SetCurrentMode(MATCHMAKING_MODE_NONE));
  EXPECT_EQ(0, m_netSession.m_iCloses) << "a session in error is idle";
}

TEST_F(MatchMakingFrontEnd, ModesMustBeEnabled) {
  m_mm.DisableMode(MATCHMAKING_MODE_INTERNET);
  EXPECT_FALSE(m_mm.IsModeEnabled(MATCHMAKING_MODE_INTERNET));
  EXPECT_FALSE(m_mm.SetCurrentMode(MATCHMAKING_MODE_INTERNET));
  EXPECT_FALSE(m_mm.EnableMode(MATCHMAKING_MODE_LAN, &m_lanQuery, &m_lanSession)) << "already enabled";
  ASSERT_TRUE(m_mm.SetCurrentMode(MATCHMAKING_MODE_LAN));
  m_mm.DisableMode(MATCHMAKING_MODE_LAN);
  // Disabling the current mode must also deselect it, or later calls would go to objects whose
  // mode is off.
  EXPECT_EQ(MATCHMAKING_MODE_NONE, m_mm.GetCurrentMode());
  // The fake was INACTIVE after the fixture enabled it, and Disable alone takes it back to
  // INVALID.
  EXPECT_EQ(CMatchMakingQuery::INVALID, m_lanQuery.m_eStatus);
}

TEST_F(MatchMakingFrontEnd, UpdatePumpsEveryEnabledMode) {
  // No mode is selected, yet both enabled modes are updated, and each object exactly once.
  m_mm.Update();
  EXPECT_EQ(1, m_lanQuery.m_iUpdates);
  EXPECT_EQ(1, m_lanSession.m_iUpdates);
  EXPECT_EQ(1, m_netQuery.m_iUpdates);
  EXPECT_EQ(1, m_netSession.m_iUpdates);
}

TEST_F(MatchMakingFrontEnd, ReportingChangesOnlyWhileHosting) {
  ASSERT_TRUE(m_mm.SetCurrentMode(MATCHMAKING_MODE_LAN));
  // A waiting client is in a session but does not host it, so both calls are refused rather than
  // ignored.
  m_lanSession.m_eStatus = CMatchMakingSession::WAITING_CLIENT;
  EXPECT_FALSE(m_mm.StopSessionReporting());
  EXPECT_FALSE(m_mm.StartSessionReporting());

  m_lanSession.m_eStatus = CMatchMakingSession::WAITING_HOST;
  EXPECT_TRUE(m_mm.StopSessionReporting()) << "not reporting: nothing to stop";
  EXPECT_EQ(0, m_lanSession.m_iToggles);
  EXPECT_TRUE(m_mm.StartSessionReporting());
  // The session offers just a toggle, so the front end has to check IsReporting first; a second
  // toggle would turn reporting off again.
  EXPECT_TRUE(m_mm.StartSessionReporting());
  EXPECT_EQ(1, m_lanSession.m_iToggles);
  EXPECT_TRUE(m_mm.IsSessionReporting());
  m_lanSession.m_eStatus = CMatchMakingSession::ACTIVE_HOST;
  EXPECT_TRUE(m_mm.StopSessionReporting());
  EXPECT_FALSE(m_mm.IsSessionReporting());
}

TEST(MatchMakingFrontEndDeath, InvalidModesAndMissingObjectsAreFatal) {
  CMatchMaking mm;
  CFakeQuery internetQuery(MATCHMAKING_MODE_INTERNET);
  CFakeSession session;
  // EXPECT_DEATH runs its statement in a child process and matches the text against what that
  // wrote to stderr, so mm in this process stays unchanged from one check to the next.
  EXPECT_DEATH(mm.EnableMode(MATCHMAKING_MODE_LAN, nullptr, &session), "Invalid query object");
  // The session is a LAN one, so the query built for the internet mode is what is refused.
  EXPECT_DEATH(mm.EnableMode(MATCHMAKING_MODE_LAN, &internetQuery, &session), "doesn't support LAN mode");
  EXPECT_DEATH(mm.IsModeEnabled(MATCHMAKING_MODE_NONE), "IsModeEnabled - invalid mode");
}

TEST(SessionList, CountsOnlyUsedEntriesAndKeepsAtMostFifty) {
  CNetSessionList& list = CNetSessionList::Get();
  list.ClearList();
  for (u32 i = 0; i < 8; ++i) {
    list.AddSession();
  }
  // Slots 0 to 6 are emptied and slot 7 stays, which separates the index among used entries from
  // the slot number.
  for (u32 i = 0; i < 7; ++i) {
    list.m_sessions[i].Clear();
  }
  EXPECT_EQ(&list.m_sessions[7], list.GetSessionByIndex(0)) << "slot 7 is the first used entry";
  EXPECT_EQ(nullptr, list.GetSessionByIndex(1));
  // Seven slots are empty at this point, and id 0 must not select one of them.
  EXPECT_FALSE(list.SelectSession(0));
  EXPECT_TRUE(list.SelectSession(list.m_sessions[7].GetName()));
  EXPECT_EQ(&list.m_sessions[7], list.GetSelectedSession());
  EXPECT_FALSE(list.SelectSession(0x7777)) << "an unknown id leaves the selection";
  EXPECT_EQ(&list.m_sessions[7], list.GetSelectedSession());

  list.ClearList();
  for (u32 i = 0; i < CNetSessionList::MAX_SESSIONS; ++i) {
    ASSERT_NE(nullptr, list.AddSession());
  }
  EXPECT_EQ(nullptr, list.AddSession());
  EXPECT_EQ(50u, list.GetNumSessions());
  // The sequence goes on after a clear, so an id kept from an old listing does not turn up again
  // on a new session.
  const u32 nextID = list.m_iSequenceID;
  list.ClearList();
  EXPECT_EQ(nullptr, list.GetSelectedSession());
  EXPECT_EQ(nextID, list.m_iSequenceID) << "clearing keeps the sequence";
}

}  // namespace
