/*
 * Runs the match-making script functions and the query task against a fake LAN query and session,
 * then checks return values, recorded events and the global table. The fixture enables LAN mode on
 * the CMatchMaking singleton for each test and disables it afterwards, so a test still has to make
 * LAN the current mode itself. The query task is called twice with the same table: the first call
 * starts the query, the test then sets the fake's final status, and the second call turns that
 * status into an event.
 */
#include <gtest/gtest.h>

#include "FakeMatchMaking.h"
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionList.h"
#include "Network/ScriptFuncs/ShellEventRecorder.h"

namespace {

class MatchMakingScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellForTest();
    CNetSessionList::Get().ClearList();
    ASSERT_TRUE(CMatchMaking::Get().EnableMode(MATCHMAKING_MODE_LAN, &m_query, &m_session));
  }
  void TearDown() override {
    CMatchMaking::Get().DisableMode(MATCHMAKING_MODE_LAN);
    CNetSessionList::Get().ClearList();
  }
  CFakeQuery m_query;
  CFakeSession m_session;
};

TEST_F(MatchMakingScripts, SetModeMarksTheModeInTheGlobalTable) {
  CTable params;
  params.AddSysID(CStringToID("Mode"), CStringToID("Internet"));
  EXPECT_EQ(0, CallScript("MatchMakingSetMode", &params)) << "Internet is not enabled";
  params.AddSysID(CStringToID("Mode"), CStringToID("LAN"));
  // The Internet flag is planted by hand so that the ContainsBoolean check below proves something:
  // selecting LAN must remove the other mode's entry, not merely leave it unset.
  CTable::s_pGlobalTable->AddBoolean(CStringToID("IsInternetMatchMaking"), true);
  EXPECT_EQ(1, CallScript("MatchMakingSetMode", &params));
  EXPECT_EQ(MATCHMAKING_MODE_LAN, CMatchMaking::Get().GetCurrentMode());
  EXPECT_TRUE(CTable::s_pGlobalTable->GetBoolean(CStringToID("IsLANMatchMaking"), false));
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsBoolean(CStringToID("IsInternetMatchMaking")));

  CTable handlers;
  HandleEvents(handlers, {"LAN", "None"});
  EXPECT_EQ(1, CallScript("HandleEventOnCurrentMatchMakingMode", &handlers));
  EXPECT_TRUE(Recorded({"LAN"}));
}

// One query task to its end: the events it raised.
struct SQueryCase {
  CMatchMakingQuery::EStatus eEnd;
  u32 iSessions;
  const char* pExpected;
};

TEST_F(MatchMakingScripts, QueryTaskReportsTheOutcome) {
  const u32 kLinkDown = CStringToID("LinkDown");
  const SQueryCase cases[] = {
      {CMatchMakingQuery::INACTIVE, 0, "NoGames"},
      {CMatchMakingQuery::INACTIVE, 2, "Success"},
      {CMatchMakingQuery::QUERY_ERROR, 0, "LinkDown"},
      {CMatchMakingQuery::CANCELLED, 0, "CANCELLED"},
  };
  ASSERT_TRUE(CMatchMaking::Get().SetCurrentMode(MATCHMAKING_MODE_LAN));
  for (const SQueryCase& c : cases) {
    RecordedEvents().clear();
    CTable params;
    HandleEvents(params, {"NoGames", "Success", "LinkDown", "CANCELLED"});
    params.AddSysID(CStringToID("Type"), CStringToID("Normal"));
    EXPECT_EQ(1, CallTask("MatchMakingQueryTask", params));
    EXPECT_FALSE(TaskEnded(params)) << "the query runs";
    EXPECT_EQ(CStringToID("Normal"), m_query.m_iLastType);
    // INACTIVE alone does not decide the event. With 0 sessions in the list the task raises
    // "NoGames", with 2 it raises "Success", so the sessions go in before the second call.
    for (u32 i = 0; i < c.iSessions; ++i) {
      CNetSessionList::Get().AddSession();
    }
    m_query.m_eStatus = c.eEnd;
    // Set in every case, but it names the event only for QUERY_ERROR: the error code is itself the
    // ID of the handler to raise.
    m_query.m_iErrorCode = kLinkDown;
    EXPECT_EQ(1, CallTask("MatchMakingQueryTask", params));
    EXPECT_TRUE(TaskEnded(params));
    EXPECT_TRUE(Recorded({c.pExpected})) << c.pExpected;
  }
}

TEST_F(MatchMakingScripts, AnUnhandledOutcomeFallsBackToDefault) {
  ASSERT_TRUE(CMatchMaking::Get().SetCurrentMode(MATCHMAKING_MODE_LAN));
  CTable params;
  HandleEvents(params, {"Fallback"});
  // An ended query with no sessions would raise "NoGames", which has no handler in this table, so
  // the handler named under "Default" is raised instead.
  params.AddSysID(CStringToID("Default"), CStringToID("Fallback"));
  CallTask("MatchMakingQueryTask", params);
  m_query.m_eStatus = CMatchMakingQuery::INACTIVE;
  CallTask("MatchMakingQueryTask", params);
  EXPECT_TRUE(Recorded({"Fallback"}));

  CTable invalid;
  CallTask("MatchMakingQueryTask", invalid);
  m_query.m_eStatus = CMatchMakingQuery::INVALID;
  EXPECT_EQ(0, CallTask("MatchMakingQueryTask", invalid)) << "an invalid query ends the task without an event";
  EXPECT_TRUE(TaskEnded(invalid));
}

TEST(MatchMakingScriptsDeath, TheQueryTaskMustRunAsATask) {
  ResetShellForTest();
  CTable params;
  EXPECT_DEATH(CallScript("MatchMakingQueryTask", &params), "MUST be run as a shell task");
}

}  // namespace
