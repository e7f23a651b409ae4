// The online service front end over the in-memory service: initialising, users, the
// recent-player ring, event streams with catch-up, and the friends list's bookkeeping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/TableTestEnvironment.h"
#include "Support/InMemoryOnlineService.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

// The tests drive a service whose users, friends lists and recent-player ring are kept in memory,
// and set status fields directly where a network would change them. Update passes from the service
// through its signed-in users to their friends lists, while events go outwards to observers that
// record the event codes in order. Start has to come before users are fetched or events
// dispatched, and Close before another Start. The ring of recent players is expected to outlive
// Close.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {
// The first is the longest name a friend can hold, 26 letters and 6 digits; the second is one
// character too long.
const char kName32[] = "abcdefghijklmnopqrstuvwxyz012345";
const char kName33[] = "abcdefghijklmnopqrstuvwxyz0123456";

// Keeps only the event codes, in order of arrival, so that a test can compare a whole sequence at
// once.
template <class TEvent>
class CRecorder : public CEventObserver<TEvent> {
 public:
  void HandleEvent(const TEvent& event) override { m_events.push_back(event.m_eEvent); }
  std::vector<int> m_events;
};

class COnlineServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The alias may be left from an earlier test and is made only once.
    if (!MemHeapExists(CStringToID("HeapOnlineService"))) {
      MemAliasHeap(CStringToID("HeapOnlineService"), STRATEGY_LO_HI, CStringToID("HeapTest"));
    }
  }
  // The names of the active recent players, by ring slot.
  std::string RecentPlayers() {
    std::string names;
    for (COnlineFriend* peer : m_cService.m_RecentPeerList) {
      // A stored name can fill all its characters without a terminator, so the buffer is one
      // longer and GetFriendName ends the text.
      char name[COnlineFriend::ms_MaxNameLength + 1];
      peer->GetFriendName(name);
      // An inactive slot prints as a dash, which keeps the later names at their slot's position.
      names += peer->m_bActiveFriend ? std::string(name) + " " : "- ";
    }
    return names;
  }
  CInMemoryOnlineService m_cService;
};
}  // namespace

TEST_F(COnlineServiceTest, InitClampsTheUsersAndASecondInitStops) {
  const struct {
    // At least one user and at most four: 0 is raised to 1, 9 is cut to 4.
    u32 wanted, expected;
  } cases[] = {{0, 1}, {3, 3}, {9, 4}};
  for (const auto& c : cases) {
    m_cService.Start(c.wanted);
    EXPECT_EQ(m_cService.m_iMaxUsers, c.expected) << c.wanted;
    EXPECT_EQ(m_cService.m_pDefaultUser, m_cService.User(0));
    // The user count is the first index out of range; it gives null and does not stop the program.
    EXPECT_EQ(m_cService.GetUserByIndex(c.expected), nullptr);
    // Needed on each round, since Init on a service that is already set up stops the program.
    m_cService.Close();
    EXPECT_EQ(m_cService.m_ppUsers, nullptr);
  }
  m_cService.Start(2);
  COnlineTitleData again;
  EXPECT_DEATH(m_cService.Init(&again), "COnlineService::Init - already initialized!");
}

TEST_F(COnlineServiceTest, UsersAreFoundByPadAndCountedBySignIn) {
  m_cService.Start(3);
  m_cService.User(0)->m_eStatus = COnlineUser::SIGNED_IN;
  m_cService.User(2)->m_eStatus = COnlineUser::SIGNED_IN_LOCALLY;
  // With true only a full sign-in counts, which is user 0. With false the local sign-in of user 2
  // counts as well.
  EXPECT_EQ(m_cService.GetNumLoggedInUsers(true), 1u);
  EXPECT_EQ(m_cService.GetNumLoggedInUsers(false), 2u);
  EXPECT_EQ(m_cService.GetUserByPadIndex(2), m_cService.User(2));
  EXPECT_EQ(m_cService.GetUserByPadIndex(7), nullptr);
  // Only signed-in users update their friends lists.
  m_cService.User(0)->m_cFriends.Init(4, 2);
  m_cService.User(2)->m_cFriends.Init(4, 2);
  m_cService.Update();
  EXPECT_EQ(m_cService.User(0)->m_cFriends.m_iUpdates, 1);
  // A local sign-in is not enough for an update, although this list is initialised like the other.
  EXPECT_EQ(m_cService.User(2)->m_cFriends.m_iUpdates, 0);
}

TEST_F(COnlineServiceTest, TheRecentPlayerRingOverwritesTheOldestAndSurvivesClose) {
  m_cService.Start(1);
  // The ring has 20 slots: p1 to p20 fill 0 to 19, then p21 wraps round to slot 0 and replaces p1.
  for (int i = 1; i <= 21; ++i) {
    m_cService.AddNewRecentPeer(("p" + std::to_string(i)).c_str());
  }
  EXPECT_EQ(RecentPlayers(), "p21 p2 p3 p4 p5 p6 p7 p8 p9 p10 p11 p12 p13 p14 p15 p16 p17 p18 p19 p20 ");
  m_cService.AddNewRecentPeer("P5");  // already there, whatever the case
  m_cService.AddNewRecentPeer(kName33);
  m_cService.AddNewRecentPeer(nullptr);
  // The next index stays at 1, where p21 left it: a known name, one too long and a null pointer
  // take no slot.
  EXPECT_EQ(m_cService.m_RecentPeerNextIndex, 1u);
  m_cService.Close();
  m_cService.Start(1);
  EXPECT_EQ(m_cService.m_RecentPeerList[1]->HasName("p2"), true);
  // A connect or a disconnect empties it.
  m_cService.DispatchConnectEvent(COnlineService::DISCONNECT_EVENT, 0);
  // With all slots inactive the text holds only dashes and spaces, so the search finds nothing
  // else.
  EXPECT_EQ(RecentPlayers().find_first_not_of("- "), std::string::npos);
}

TEST_F(COnlineServiceTest, ANewObserverIsToldThePresentStateAndTheOthersNothing) {
  m_cService.Start(2);
  CRecorder<COnlineService::CUserEvent> first, second;
  m_cService.AddUserEventHandler(&first, false);
  // Setting the fields dispatches no event, so an observer can learn of them only through
  // catch-up.
  m_cService.User(1)->m_eStatus = COnlineUser::SIGNED_IN_LOCALLY;
  m_cService.User(1)->m_eInviteStatus = COnlineUser::INVITE_ACCEPTED;
  m_cService.AddUserEventHandler(&second, true);
  // The sign-in is told before the invitation. User 0 has neither and adds nothing.
  EXPECT_EQ(second.m_events, (std::vector<int>{COnlineService::USER_LOGGED_IN, COnlineService::USER_ACCEPTED_INVITE}));
  EXPECT_TRUE(first.m_events.empty());
  m_cService.DispatchUserEvent(COnlineService::USER_LOGGED_OUT, m_cService.User(1), 0);
  EXPECT_EQ(first.m_events.back(), COnlineService::USER_LOGGED_OUT);

  CRecorder<COnlineService::CConnectEvent> connect;
  m_cService.AddConnectEventHandler(&connect, true);
  EXPECT_TRUE(connect.m_events.empty());  // not connected
  // Only the field changes here, so the observer added next gets its one event from catch-up.
  m_cService.m_eConnStatus = COnlineService::SERVICE_STATUS_CONNECTED;
  CRecorder<COnlineService::CConnectEvent> late;
  m_cService.AddConnectEventHandler(&late, true);
  EXPECT_EQ(late.m_events, std::vector<int>{COnlineService::CONNECT_EVENT});
  m_cService.Close();  // releases the dispatchers with observers still on them
  // The observer's pointer has to be cleared, or it would refer to a dispatcher that is gone.
  EXPECT_EQ(first.m_pEventDispatcher, nullptr);
}

TEST_F(COnlineServiceTest, CallsBeforeInitStop) {
  // Before Init even index 0 stops the program, whereas a started service answers a bad index with
  // null.
  EXPECT_DEATH(m_cService.GetUserByIndex(0), "COnlineService::GetUserByIndex - called when not initialized!");
  EXPECT_DEATH(m_cService.DispatchConnectEvent(COnlineService::CONNECT_EVENT, 0),
               "COnlineService::DispatchConnectEvent - called when not initialized!");
}

TEST_F(COnlineServiceTest, OutProposalsTakeTheHighestFreeSlotAndNamesAreBounded) {
  m_cService.Start(1);
  COnlineFriendsList& list = m_cService.User(0)->m_cFriends;
  list.Init(5, 3);
  // Three slots are filled from the top: zero goes to 2, one to 1 and two to 0.
  list.AddNewOutProposal("zero");
  list.AddNewOutProposal("one");
  list.AddNewOutProposal("two");
  EXPECT_TRUE(list.m_pOutProposals[2]->HasName("zero"));  // the highest free slot first
  EXPECT_TRUE(list.m_pOutProposals[0]->HasName("two"));
  // Names are matched without regard to case. Slot 1 is the one still in use after both removals.
  list.RemoveOutProposal("TWO");
  list.RemoveOutProposal("ZERO");
  EXPECT_EQ(list.m_ProposalCount, 1u);
  list.AddNewOutProposal("again");  // slots 0 and 2 free
  EXPECT_TRUE(list.m_pOutProposals[2]->HasName("again"));
  list.AddNewOutProposal("One");  // the same name
  EXPECT_EQ(list.m_ProposalCount, 2u);

  list.AddNewOutProposal(kName33);
  // The long name is refused, not shortened, so slot 0 is still free for the next one.
  EXPECT_EQ(list.m_ProposalCount, 2u);
  list.AddNewOutProposal(kName32);
  ASSERT_TRUE(list.m_pOutProposals[0]->m_bActiveFriend);
  // The length is given because reading this field as a plain C string would run past its end.
  EXPECT_EQ(std::string(list.m_pOutProposals[0]->m_FriendName, 32), kName32);  // no room for a terminator
  char name[COnlineFriend::ms_MaxNameLength + 1];
  list.m_pOutProposals[0]->GetFriendName(name);
  EXPECT_STREQ(name, kName32);
  list.AddNewOutProposal("full");
  EXPECT_EQ(list.m_ProposalCount, 3u);
}

TEST_F(COnlineServiceTest, TheFriendsListEnumeratesThroughItsStates) {
  m_cService.Start(1);
  COnlineFriendsList& list = m_cService.User(0)->m_cFriends;
  // Before Init there are no slots: enumeration is refused and a friend lookup gives null.
  EXPECT_FALSE(list.StartEnumeration());
  EXPECT_EQ(list.GetFriend(0), nullptr);
  list.Init(0, 2);
  // A capacity of 0 friends is not accepted, and the list stays as it was.
  EXPECT_EQ(list.m_eStatus, COnlineFriendsList::STATUS_NOT_INITIALIZED);
  list.Init(2, 2);
  EXPECT_TRUE(list.StartEnumeration());
  EXPECT_TRUE(list.StartEnumeration());  // already enumerating
  EXPECT_EQ(list.m_eStatus, COnlineFriendsList::STATUS_ENUMERATING);
  list.Update();
  EXPECT_EQ(list.m_eStatus, COnlineFriendsList::STATUS_ENUMERATING);
  // The flag belongs to the in-memory list, so it is reached through the user and not through the
  // base reference.
  m_cService.User(0)->m_cFriends.m_bChanged = true;
  list.Update();
  EXPECT_EQ(list.m_eStatus, COnlineFriendsList::STATUS_FRIENDS_UPDATED);
  // Marks the update as read; the list goes back to waiting for the next change.
  list.ResetReadList();
  EXPECT_EQ(list.m_eStatus, COnlineFriendsList::STATUS_ENUMERATING);
  list.StopEnumeration();
  EXPECT_EQ(list.m_eStatus, COnlineFriendsList::STATUS_LIST_IDLE);
  m_cService.User(0)->m_cFriends.AddFriend("Ann", true, false, false);
  list.Reset();
  EXPECT_EQ(list.m_FriendCount, 0u);
  // Reset empties the slots but keeps them, so the lookup still returns a friend, now without a
  // name.
  EXPECT_TRUE(list.GetFriend(0)->HasEmptyName());
  list.Init(3, 1);  // again, with other capacities
  EXPECT_EQ(list.m_MaxFriends, 3u);
}
