// The online script functions: every one without a service, the friend actions as shell
// tasks over the in-memory service, and the service functions' choice of users.
#include <gtest/gtest.h>

#include <string>

#include "Script/ScriptFunctions.h"
#include "Support/InMemoryOnlineService.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {
// The tests call script functions by name and learn the outcome from events: the handler installed
// for an event appends that event's name and a semicolon to this shared string. A friend action
// runs as a polled task, so the same parameter table goes into each of its calls, keeps its
// substate between them and gains DestroyTask when it is over. Between calls a test changes the
// in-memory service's response or connection status directly. SetUp empties the string, and a test
// that wants only later events empties it again itself.
std::string s_sRaised;

// The handler every test event runs: notes the event it was given.
int TestNoteOnlineEvent(CNamedClass*, CTable* params) {
  s_sRaised += params->GetString(CStringToID("Noted"), true);
  s_sRaised += ";";
  return 1;
}
// The null pair marks the end of the list.
CScriptFuncEntry s_aTestFuncs[] = {{"TestNoteOnlineEvent", TestNoteOnlineEvent}, {nullptr, nullptr}};
// Built during static initialisation, before a SetUp instantiates the registry, so that
// HandlerFunc can find the function by the id of its name.
CScriptFuncTable s_cTestFuncs(s_aTestFuncs);

u32 ID(const char* name) { return CStringToID(name); }

// Most calls here pass no caller, so the functions have to manage with the parameters alone.
int Call(const char* name, CTable* params, CNamedClass* caller = nullptr) {
  return CScriptFunctions::g_pScriptFunctions->GetFunction(ID(name), false)(caller, params);
}

// Parameters whose events each note their own name.
void HandleEvents(CTable& params, std::initializer_list<const char*> events) {
  // Events gets one child table per name: the event to match, the function to run and that
  // function's own parameters. An event that is not listed here has no handler and cannot reach
  // the string, so a test lists the wrong outcomes next to the right one.
  CTable* handlers = params.AddTable(ID("Events"));
  for (const char* event : events) {
    CTable* handler = handlers->AddTableToTail();
    handler->AddSysID(ID("Event"), ID(event));
    handler->AddSysID(ID("HandlerFunc"), ID("TestNoteOnlineEvent"));
    handler->AddTable(ID("HandlerParams"))->AddString(ID("Noted"), event);
  }
}

// A shell task's parameters.
void AsTask(CTable& params, const char* function) { params.AddSysID(ID("TaskFunc"), ID(function)); }

bool Destroyed(const CTable& params) {
  bool destroy = false;
  // A missing DestroyTask key counts as a task still running.
  return params.TryToGetBoolean(ID("DestroyTask"), destroy) && destroy;
}

class COnlineScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (CScriptFunctions::g_pScriptFunctions == nullptr) {
      CScriptFunctions::Instantiate();
    }
    if (!MemHeapExists(ID("HeapOnlineService"))) {
      MemAliasHeap(ID("HeapOnlineService"), STRATEGY_LO_HI, ID("HeapTest"));
    }
    // The string outlives a test, so what the previous one raised must go.
    s_sRaised.clear();
  }
  // The service with two users, the default one's list holding Ann (online, inviting).
  COnlineFriendsList& Start() {
    m_cService.Start(2);
    // Set by hand, because a friend action ends early when the service is not connected.
    m_cService.m_eConnStatus = COnlineService::SERVICE_STATUS_CONNECTED;
    CInMemoryFriendsList& list = m_cService.User(0)->m_cFriends;
    // Three friends and two sent proposals are small enough for a test to reach either limit with
    // a few names.
    list.Init(3, 2);
    list.AddFriend("Ann", true, true, false);
    return list;
  }
  CInMemoryFriendsList& List() { return m_cService.User(0)->m_cFriends; }

  CInMemoryOnlineService m_cService;
};
}  // namespace

TEST_F(COnlineScriptTest, WithoutAServiceEveryFunctionTakesItsNoServicePath) {
  const struct {
    const char* name;
    int result;
  } cases[] = {
      {"OnlineFriendsStartQuery", 1},        {"OnlineFriendsQueryProc", 1},
      {"OnlineFriendsStopQuery", 1},         {"OnlineFriendsRemoveFriend", 1},
      {"OnlineFriendsInviteFriend", 1},      {"OnlineFriendsAcceptInvite", 1},
      {"OnlineFriendsDeclineInvite", 1},     {"OnlineFriendsSelectPlayer", 1},
      {"OnlineFriendsGetSelectedName", 1},   {"OnlineFriendsAcceptProposal", 1},
      {"OnlineFriendsDeclineProposal", 1},   {"OnlineFriendsProposeFriendShip", 1},
      {"OnlineFriendsCancelProposal", 1},    {"OnlineFriendsFillProposalMenu", 1},
      {"HandleEventOnOnlineServiceConStatus", 1}, {"OnlineServiceSetDefaultUser", 0},
      {"HandleEventOnUserInviteStatus", 0},  {"OnlineServiceClearPendingInvite", 0},
      {"OnlineServiceCreateRecentPeerList", 0}, {"HandleEventOnOnlineUserStatus", 0},
  };
  // The fixture has constructed its service but not started it. Were one active, the cases below
  // would take other paths.
  ASSERT_EQ(COnlineService::Get(), nullptr);
  for (const auto& c : cases) {
    CTable params;  // no task keys, no menu: nothing is asked of them
    HandleEvents(params, {"NoOnlineService"});
    EXPECT_EQ(Call(c.name, &params), c.result) << c.name;
    EXPECT_FALSE(Destroyed(params)) << c.name;
  }
  // The string gathers over the whole loop, so a single entry means that just one of the twenty
  // calls raised the event.
  EXPECT_EQ(s_sRaised, "NoOnlineService;");
}

TEST_F(COnlineScriptTest, AProposalWithTheSentListFullIsRefusedFirstForThatList) {
  COnlineFriendsList& list = Start();
  list.AddNewOutProposal("Bob");
  list.AddNewOutProposal("Cy");  // both sent slots used; 1 friend + 2 proposals fill the friends too
  CTable params;
  AsTask(params, "OnlineFriendsProposeFriendShip");
  HandleEvents(params, {"ProposalListFull", "FriendsListFull"});
  EXPECT_EQ(Call("OnlineFriendsProposeFriendShip", &params), 1);
  // Both limits are reached, so the single event shows that the sent list is checked before the
  // friends.
  EXPECT_EQ(s_sRaised, "ProposalListFull;");
  EXPECT_TRUE(Destroyed(params));

  list.RemoveOutProposal("Cy");
  List().AddFriend("Dee", false, false, false);  // a sent slot is free; 2 friends + 1 proposal fill the friends
  // The first table already carries DestroyTask, so the second attempt is a new task with its own
  // table.
  CTable again;
  AsTask(again, "OnlineFriendsProposeFriendShip");
  HandleEvents(again, {"ProposalListFull", "FriendsListFull"});
  s_sRaised.clear();
  Call("OnlineFriendsProposeFriendShip", &again);
  EXPECT_EQ(s_sRaised, "FriendsListFull;");
}

TEST_F(COnlineScriptTest, ATaskWithoutAMessageBoxPollsInItsFirstCallAndEndsOnTheAnswer) {
  Start();
  // The list holds Ann, so the selected name is matched without regard to case.
  List().m_pSelectedFriend->SetFriendName("ANN");
  // Set before the first call, because a task with no message box to wait for starts its action
  // and asks for the answer in that same call. With an answer ready it would end there and
  // substate 3 could not be seen.
  List().m_eResponse = COnlineFriendsList::STATUS_FRIEND_RESPONSE_PROCESSING;
  CTable params;
  AsTask(params, "OnlineFriendsAcceptInvite");
  HandleEvents(params, {"Success", "AlreadyCurrentSession", "Error"});
  Call("OnlineFriendsAcceptInvite", &params);
  EXPECT_STREQ(List().m_aActions, "A0");
  EXPECT_EQ(params.GetInteger(ID("Substate"), true), 3);
  EXPECT_FALSE(Destroyed(params));
  Call("OnlineFriendsAcceptInvite", &params);  // still processing: nothing new
  // The log has not grown: a repeated call polls and does not send the action again.
  EXPECT_STREQ(List().m_aActions, "A0");
  List().m_eResponse = COnlineFriendsList::STATUS_FRIEND_RESPONSE_ALREADY_CURRENT_SESSION;
  Call("OnlineFriendsAcceptInvite", &params);
  // The response chooses the event; Success and Error were handled too but stay silent.
  EXPECT_EQ(s_sRaised, "AlreadyCurrentSession;");
  EXPECT_TRUE(Destroyed(params));
}

TEST_F(COnlineScriptTest, ADisconnectedServiceEndsATaskWithoutAnEvent) {
  Start();
  List().m_pSelectedFriend->SetFriendName("Ann");
  // The action is still started, as the I0 in the log shows further down, but the poll after it
  // finds no connection and ends the task.
  m_cService.m_eConnStatus = COnlineService::SERVICE_STATUS_CONNECTING;
  CTable params;
  AsTask(params, "OnlineFriendsInviteFriend");
  HandleEvents(params, {"Success", "Error"});
  Call("OnlineFriendsInviteFriend", &params);
  EXPECT_TRUE(Destroyed(params));
  EXPECT_EQ(s_sRaised, "");
  // Without a selected friend the action is not started at all.
  List().m_pSelectedFriend->SetFriendName("Nobody");
  CTable none;
  AsTask(none, "OnlineFriendsRemoveFriend");
  HandleEvents(none, {"NoSelection"});
  m_cService.m_eConnStatus = COnlineService::SERVICE_STATUS_CONNECTED;
  Call("OnlineFriendsRemoveFriend", &none);
  EXPECT_EQ(s_sRaised, "NoSelection;");
  // I0 comes from the invitation above. Nothing was added after it, so the removal never reached
  // the list.
  EXPECT_STREQ(List().m_aActions, "I0");
  // This table has no TaskFunc, which the function insists on. The call dies in a child process,
  // so the state here is unchanged.
  CTable notATask;
  EXPECT_DEATH(Call("OnlineFriendsRemoveFriend", &notATask), "MUST be run as a shell task");
}

TEST_F(COnlineScriptTest, ServiceFunctionsChooseUsersByPadIndexOrDefault) {
  Start();
  CTable byPad;
  byPad.AddInteger(ID("PadIndex"), 1);
  EXPECT_EQ(Call("OnlineServiceSetDefaultUser", &byPad), 1);
  EXPECT_EQ(m_cService.m_pDefaultUser, m_cService.User(1));
  CTable byIndex;
  byIndex.AddInteger(ID("index"), 5);
  // With two users index 5 names nobody: the call returns 0 and the earlier choice stays.
  EXPECT_EQ(Call("OnlineServiceSetDefaultUser", &byIndex), 0);
  EXPECT_EQ(m_cService.m_pDefaultUser, m_cService.User(1));

  // No default user: every pending invitation is cleared.
  m_cService.User(0)->m_eInviteStatus = COnlineUser::INVITE_ACCEPTED;
  m_cService.User(1)->m_eInviteStatus = COnlineUser::JOINING_PLAYER;
  m_cService.m_pDefaultUser = nullptr;
  CTable fromDefault;
  // The default user asked for does not exist, yet the call returns 1 and both users lose their
  // invitation, whether accepted or already joining.
  fromDefault.AddBoolean(ID("FromDefaultUser"), true);
  EXPECT_EQ(Call("OnlineServiceClearPendingInvite", &fromDefault), 1);
  EXPECT_EQ(m_cService.User(0)->m_eInviteStatus, COnlineUser::NO_INVITE_PENDING);
  EXPECT_EQ(m_cService.User(1)->m_eInviteStatus, COnlineUser::NO_INVITE_PENDING);

  m_cService.m_pDefaultUser = m_cService.User(0);
  CTable selected;
  EXPECT_EQ(Call("OnlineFriendsGetSelectedName", &selected), 0);
  // With a service but no selected friend the result is 0, and value is still written, as an empty
  // string.
  EXPECT_STREQ(selected.GetString(ID("value"), true), "");

  m_cService.User(1)->m_eStatus = COnlineUser::SIGNED_IN_LOCALLY;
  CTable status;
  // Pad 1 leads to the second user although the default is the first, whose status is not the one
  // handled.
  status.AddInteger(ID("PadIndex"), 1);
  HandleEvents(status, {"SignedInLocally"});
  EXPECT_EQ(Call("HandleEventOnOnlineUserStatus", &status), 1);
  CTable connection;
  HandleEvents(connection, {"Connected"});
  Call("HandleEventOnOnlineServiceConStatus", &connection);
  EXPECT_EQ(s_sRaised, "SignedInLocally;Connected;");
}
