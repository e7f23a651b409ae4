// The online menus in a started shell: friends with their icons, in list order or grouped by
// state, and the recent players by ring slot.
#include <gtest/gtest.h>

#include <string>

#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Interface/ShellUiTest.h"
#include "Support/InMemoryOnlineService.h"
#include "System/Memory/Memory.h"

namespace {
// Each test fills an in-memory friends list or recent-player ring, calls a script function by name
// with the Friends menu as its caller, and reads the menu's items back as one string. The shell
// comes up first, then the function registry and the heap, then the screen and the item template,
// and last the service whose first user's list the tests steer. Because the list's status and the
// menu are both checked, a test sees what was drawn and whether the query is still running.
const u32 kProposalIcon = 0x7443E327;
const u32 kInviteIcon = 0xC0C8BC21;
const u32 kOnlineIcon = 0x8E792BE4;

u32 ID(const char* name) { return CStringToID(name); }

class COnlineMenuTest : public CShellUiTest {
 protected:
  void SetUp() override {
    CShellUiTest::SetUp();
    // The registry and the heap alias are global and may be left from an earlier test, so each is
    // made only when absent.
    if (CScriptFunctions::g_pScriptFunctions == nullptr) {
      CScriptFunctions::Instantiate();
    }
    if (!MemHeapExists(ID("HeapOnlineService"))) {
      MemAliasHeap(ID("HeapOnlineService"), STRATEGY_LO_HI, ID("HeapTest"));
    }
    Load("ScreenLayout = { Type = CShObjScreen; Children = [ { Type = CShObjMenuV; Name = Friends; } ]; };\n");
    // The item template lives in the global table under FriendItem; its Type says which shell
    // object an item becomes. The tests name it as friend, proposal or child template.
    CTable::s_pGlobalTable->AddTable(ID("FriendItem"))->AddSysID(ID("Type"), ID("CShObjWindow"));
    m_cService.Start(1);
    m_pList = &m_cService.User(0)->m_cFriends;
    m_pList->Init(6, 2);
  }
  void TearDown() override {
    // The service closes before the shell goes down, the reverse of SetUp.
    m_cService.Close();
    CShellUiTest::TearDown();
  }
  CShObjMenu* Menu() { return CShObjMenu::CastToCShObjMenu(Find("Friends")); }
  // Each item as "name:icon" (icon p, i, o or -); the siblings form a ring.
  std::string Items() {
    std::string text;
    CShObject* first = Menu()->GetChildObject();
    // An empty menu has no first child, so the loop does not run and the text is "".
    CShObject* item = first;
    while (item != nullptr) {
      const char* name = "";
      item->m_cTags.TryToGetString(ID("FriendName"), name);
      text += name;
      // A friend's item carries FriendName and a recent player's PeerNickname, so one reader
      // serves both kinds of list.
      if (item->m_cTags.TryToGetString(ID("PeerNickname"), name)) {
        text += name;
      }
      u32 icon = 0;
      item->m_cTags.TryToGetSysID(ID("FriendNotificationIcon"), icon);
      text += icon == kProposalIcon ? ":p " : icon == kInviteIcon ? ":i " : icon == kOnlineIcon ? ":o " : ":- ";
      // The last sibling points back at the first, which ends the walk. A lone item points at
      // itself and is read once.
      item = item->m_pNextSiblingObject != first ? item->m_pNextSiblingObject : nullptr;
    }
    return text;
  }
  int Call(const char* name, CTable* params) {
    return CScriptFunctions::g_pScriptFunctions->GetFunction(ID(name), false)(Menu(), params);
  }

  CInMemoryOnlineService m_cService;
  CInMemoryFriendsList* m_pList = nullptr;
};
}  // namespace

TEST_F(COnlineMenuTest, FriendsAreListedInOrderOrGroupedByState) {
  m_pList->AddFriend("Ann", true, true, true);   // online, inviting, proposing
  m_pList->AddFriend("Bob", false, true, false);  // offline, inviting
  m_pList->AddFriend("Cy", true, false, false);
  m_pList->AddFriend("Dee", false, false, false);
  m_pList->AddFriend("abcdefghijklmnopqrstuvwxyz012345", false, false, false);  // 32 characters
  CTable params;
  params.AddSysID(ID("FriendTemplate"), ID("FriendItem"));
  EXPECT_EQ(Call("OnlineFriendsStartQuery", &params), 1);
  // Ann has all three states but shows p: the proposal icon wins over the invitation's, and Bob's
  // i shows that an invitation needs no online friend.
  EXPECT_EQ(Items(), "Ann:p Bob:i Cy:o Dee:- abcdefghijklmnopqrstuvwxyz012345:- ");
  EXPECT_EQ(m_pList->m_eStatus, COnlineFriendsList::STATUS_ENUMERATING);

  m_pList->m_bSort = true;
  // Update only reports a change when this flag is set; the query procedure then refills the menu
  // and puts the list back to enumerating.
  m_pList->m_bChanged = true;
  m_pList->Update();
  // The groups are filled in separate passes, so Ann is listed both as a proposal and as online
  // with an invitation: five friends give six items.
  EXPECT_EQ(Call("OnlineFriendsQueryProc", &params), 1);
  // Proposals; online with an invitation; online without; neither online nor proposing.
  EXPECT_EQ(Items(), "Ann:p Ann:p Cy:o Bob:i Dee:- abcdefghijklmnopqrstuvwxyz012345:- ");
  EXPECT_EQ(m_pList->m_eStatus, COnlineFriendsList::STATUS_ENUMERATING);
}

TEST_F(COnlineMenuTest, SelectingAFriendAndTheSentProposalsMenu) {
  m_pList->AddFriend("Ann", true, false, false);
  m_pList->AddFriend("Bob", true, false, false);
  CTable params;
  params.AddSysID(ID("FriendTemplate"), ID("FriendItem"));
  Call("OnlineFriendsStartQuery", &params);
  Menu()->RecvMessage(ShMsg().RecvFocus, 0, nullptr, nullptr, false);
  // The index counts from 0: Ann is 0, Bob is 1.
  Menu()->SelectItemByIndex(1);
  CTable select;
  Call("OnlineFriendsSelectPlayer", &select);
  CTable name;
  EXPECT_EQ(Call("OnlineFriendsGetSelectedName", &name), 1);
  EXPECT_STREQ(name.GetString(ID("value"), true), "Bob");

  m_pList->AddNewOutProposal("Zed");
  CTable proposals;
  proposals.AddSysID(ID("ProposalTemplate"), ID("FriendItem"));
  EXPECT_EQ(Call("OnlineFriendsFillProposalMenu", &proposals), 1);
  // Ann and Bob are gone from the menu, so filling it replaces the old items.
  EXPECT_EQ(Items(), "Zed:- ");
  EXPECT_TRUE(proposals.GetBoolean(ID("DestroyTask"), true));
}

TEST_F(COnlineMenuTest, RecentPlayersAreListedByRingSlot) {
  for (const char* name : {"p1", "p2", "p3"}) {
    m_cService.AddNewRecentPeer(name);
  }
  // Slot 1 holds p2. Without its active flag it is skipped, and p3 follows p1 with no gap.
  m_cService.m_RecentPeerList[1]->m_bActiveFriend = false;
  const struct {
    const char* childTemplate;  // null: none given
    int result;
    const char* items;
  } cases[] = {{nullptr, 0, ""}, {"NoSuchTemplate", 0, ""}, {"FriendItem", 1, "p1:- p3:- "}};
  // The failing cases run first, while the menu is still empty, so "" shows that they added
  // nothing.
  for (const auto& c : cases) {
    CTable params;
    params.AddSysID(ID("Menu"), ID("Friends"));
    if (c.childTemplate != nullptr) {
      params.AddSysID(ID("ChildTemplate"), ID(c.childTemplate));
    }
    EXPECT_EQ(Call("OnlineServiceCreateRecentPeerList", &params), c.result);
    EXPECT_EQ(Items(), c.items);
  }
}
