// The collector chips wagered at a network table: one record a peer, records only from
// peers in the session and for known chips, and their award to the local winner.
#include <set>
#include <string>

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Unlockables.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "Support/AudioContent.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

// Exercises the flow's chip records and what network events and end-of-game boxes do with a wager.
// Three fixtures build on one another: the first swaps in test chip tables and a session check,
// the second adds an event table and clears the shell's screens, the third adds the texts and
// boxes of a network game. Chips are recorded by peer, freed when the peer leaves, and given out
// through the unlockables manager. Nearly everything touched is global, so each TearDown undoes
// its own layer before it calls the one beneath.
std::set<u32> g_Peers;
// The flow's hook is a plain function pointer, which cannot carry captured state, so the peer set
// has to be a global.
bool InSession(u32 peer) { return g_Peers.count(peer) != 0; }

const u32 kProSeries = 0xFAD2F127;
// Key under which a chip's entry names its professional; chip_pro has one, and the box tests add
// one to chip_c.
const u32 kChipsPro = 0xE181F1E9;

// Offers four known chips and ten peers in the session, 11 to 20, one peer more than the nine
// records, so that a test can fill them and still have a valid peer left over.
class CCollectableTest : public CGameFlowTest {
 protected:
  void SetUp() override {
    CGameFlowTest::SetUp();
    CUnlockablesManager& u = CUnlockablesManager::Get();
    // The manager is shared by the whole program, so its tables are kept here to be put back;
    // otherwise it would go on pointing at test tables that TearDown deletes.
    m_SavedItems = u.m_apItems[eUNLOCKABLE_COLLECTOR_CHIPS];
    m_SavedOwned = u.m_apOwned[eUNLOCKABLE_COLLECTOR_CHIPS];
    m_SavedTypes = u.m_NumLockableTypes;
    m_Items = CTable::s_pGlobalTable->AddTable(CStringToID("TestCollectorChips"));
    m_Owned = CTable::s_pGlobalTable->AddTable(CStringToID("TestOwnedChips"));
    for (const char* chip : {"chip_a", "chip_b", "chip_c", "chip_pro"}) {
      // An empty table is enough to make a chip known: chip_a never gets any content and is still
      // accepted.
      m_Items->AddTable(CStringToID(chip));
    }
    CTable* pro = m_Items->GetTable(CStringToID("chip_pro"), true);
    pro->AddSysID(CStringToID("SeriesName"), kProSeries);
    pro->AddSysID(kChipsPro, CStringToID("pro_player"));
    u.m_apItems[eUNLOCKABLE_COLLECTOR_CHIPS] = m_Items;
    u.m_apOwned[eUNLOCKABLE_COLLECTOR_CHIPS] = m_Owned;
    // Raised only when below one, so a count already set up stands; TearDown restores the saved
    // value in either case.
    if (u.m_NumLockableTypes < 1) {
      u.m_NumLockableTypes = 1;
    }
    g_Peers = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    m_SavedCheck = CGameFlow::ms_pfnIsPeerInSession;
    CGameFlow::ms_pfnIsPeerInSession = InSession;
    // The flow object outlives a test, so records left by earlier use have to go before the counts
    // below mean anything.
    Flow().ClearCollectables();
  }
  void TearDown() override {
    Flow().ClearCollectables();
    CGameFlow::ms_pfnIsPeerInSession = m_SavedCheck;
    CUnlockablesManager& u = CUnlockablesManager::Get();
    // The manager gets its own tables back before the test ones are deleted, so that it is at no
    // point left with a pointer to a deleted table.
    u.m_apItems[eUNLOCKABLE_COLLECTOR_CHIPS] = m_SavedItems;
    u.m_apOwned[eUNLOCKABLE_COLLECTOR_CHIPS] = m_SavedOwned;
    u.m_NumLockableTypes = m_SavedTypes;
    CTable::s_pGlobalTable->Delete(CStringToID("TestCollectorChips"));
    CTable::s_pGlobalTable->Delete(CStringToID("TestOwnedChips"));
    CGameFlowTest::TearDown();
  }
  static u32 Chip(const char* name) { return CStringToID(name); }
  // The result is a count and not a flag: a chip given twice reads 2, which the lost connection
  // test relies on.
  int Owned(const char* name) const {
    return CUnlockablesManager::Get().DoesUserHaveUnlockable(Chip(name), eUNLOCKABLE_COLLECTOR_CHIPS);
  }

  CTable* m_Items = nullptr;
  CTable* m_Owned = nullptr;
  CTable* m_SavedItems = nullptr;
  CTable* m_SavedOwned = nullptr;
  int m_SavedTypes = 0;
  bool (*m_SavedCheck)(u32) = nullptr;
};

TEST_F(CCollectableTest, OneRecordAPeerTheFirstFreeOneTakenAndFreedWhenItLeaves) {
  CGameFlow& flow = Flow();
  flow.AddCollectable(11, Chip("chip_a"));
  // The same peer again replaces the chip in its record, so the count stays at 1.
  flow.AddCollectable(11, Chip("chip_b"));
  EXPECT_EQ(flow.m_iNumCollectables, 1);
  EXPECT_EQ(flow.GetCollectableByPeer(11), Chip("chip_b"));
  flow.AddCollectable(12, Chip("chip_a"));
  flow.AddCollectable(13, Chip("chip_c"));
  // Peers 11, 12 and 13 hold records 0, 1 and 2. Removing 12 opens a gap without moving the
  // others, and peer 14 then lands in record 1.
  flow.RemoveCollectableByPeer(12);
  EXPECT_EQ(flow.m_iNumCollectables, 2);
  EXPECT_EQ(flow.GetCollectableByPeer(12), 0u);
  flow.AddCollectable(14, Chip("chip_a"));
  EXPECT_EQ(flow.m_collectables[1].iOwner, 14u) << "the freed record is reused";
  // The value for no peer must not match a free record in a lookup, nor lower the count when it is
  // removed.
  EXPECT_EQ(flow.GetCollectableByPeer(CGameFlow::kNoPeer), 0u);
  flow.RemoveCollectableByPeer(CGameFlow::kNoPeer);
  EXPECT_EQ(flow.m_iNumCollectables, 3);
}

TEST_F(CCollectableTest, UnknownPeersChipsAndATenthPeerAreDroppedWithOneLine) {
  CGameFlow& flow = Flow();
  // The first two rows fail on the peer, the last two on the chip, since peer 11 is in the
  // session. Peers are logged in hexadecimal: 99 appears as 63.
  const struct {
    u32 peer;
    u32 chip;
    const char* logged;
  } cases[] = {{99, Chip("chip_a"), "peer 00000063: not in the session"},
               {CGameFlow::kNoPeer, Chip("chip_a"), "peer ffffffff: not in the session"},
               {11, Chip("not_a_chip"), "no collector chip"},
               {11, 0, "no collector chip"}};
  for (const auto& c : cases) {
    const std::string log = TestTraces([&] { flow.AddCollectable(c.peer, c.chip); });
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_EQ(flow.m_iNumCollectables, 0) << c.logged;
  }
  // Peers 11 to 19 take all nine records. Peer 20 is in the session and its chip is known, so only
  // the lack of a free record can turn it away; it is logged as 14, its hexadecimal form.
  for (u32 peer = 11; peer <= 19; ++peer) {
    flow.AddCollectable(peer, Chip("chip_a"));
  }
  EXPECT_EQ(flow.m_iNumCollectables, 9);
  const std::string log = TestTraces([&] { flow.AddCollectable(20, Chip("chip_b")); });
  EXPECT_NE(log.find("peer 00000014: all 9 records in use"), std::string::npos) << log;
  EXPECT_EQ(flow.m_iNumCollectables, 9);
  EXPECT_EQ(flow.GetCollectableByPeer(20), 0u);
}

TEST_F(CCollectableTest, TheWinnerGetsEveryRecordedChipAndTheProsOfProChips) {
  CGameFlow& flow = Flow();
  flow.AddCollectable(11, Chip("chip_a"));
  flow.AddCollectable(12, Chip("chip_b"));
  flow.AddCollectable(13, Chip("chip_pro"));
  flow.RemoveCollectableByPeer(12);  // records 0 and 2 used, 1 free
  // Removed first, so that the single item counted at the end can only come from this award.
  CTable::s_pGlobalTable->Delete(0x9FDDC002);
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  unlockables.ClearRecordedCalls();
  flow.AwardOnlineCollectables();
  std::vector<int> chipScores;
  for (int i = 0; i < unlockables.m_NumCalls; ++i) {
    const CUnlockablesManager::SCall& call = unlockables.m_Calls[i];
    // Calls of other kinds or for other IDs are skipped; the comparison is about which chip
    // achievements are scored and in what order.
    if (call.m_Kind == CUnlockablesManager::CALL_GAMER_SCORE && call.m_ID == eACHIEVEMENT_CHIPS) {
      chipScores.push_back(call.m_Value);
    }
  }
  EXPECT_EQ(chipScores, (std::vector<int>{44, 43, 49, 42, 41, 46, 45, 51})) << "the chip achievements, in order";
  EXPECT_EQ(Owned("chip_a"), 1);
  // Peer 12's chip was recorded but its record was freed before the award, so it must not be
  // given.
  EXPECT_EQ(Owned("chip_b"), 0);
  EXPECT_EQ(Owned("chip_pro"), 1);
  const CTable* added = CTable::s_pGlobalTable->GetTable(0x9FDDC002, false);
  ASSERT_NE(added, nullptr) << "the roster's added professionals";
  ASSERT_EQ(added->m_iNumItems, 1);
  EXPECT_EQ(added->GetSysIDByIndex(0, false), CStringToID("pro_player"));
  EXPECT_EQ(CTable::s_pGlobalTable->GetTable(0xDFC6CF7D, false), nullptr) << "the list is removed";
}

// Network events go to the game's event table: each one a handler that opens its screen.
class CNetworkHookTest : public CCollectableTest {
 protected:
  void SetUp() override {
    CCollectableTest::SetUp();
    CTable* events = CTable::s_pGlobalTable->AddTable(0x041F4E58)->AddTable(CStringToID("Events"));
    // Each event's ID doubles as the ID of its screen, so a test can tell which event fired by
    // reading the shell's pending screen.
    for (u32 event : {CStringToID("DISCONNECTED"), 0xD6F40439u, 0x4D2C95E1u}) {
      CTable* handler = events->AddTableToTail();
      handler->AddSysID(CStringToID("Event"), event);
      handler->AddSysID(CStringToID("GotoScreen"), event);
    }
    Shell()->SetPendingShellScreen(0);
    Shell()->SetCurrentShellScreen(0);
  }
  void TearDown() override {
    CTable::s_pGlobalTable->Delete(0x041F4E58);
    // The tests that make the pause menu current leave a value here, which would otherwise still
    // be found by a later test.
    CTable::s_pGlobalTable->Delete(0x9D2BAE45);
    CUnlockablesManager::Get().m_CurrentWagerChip = 0;
    Shell()->SetPendingShellScreen(0);
    Shell()->SetCurrentShellScreen(0);
    CCollectableTest::TearDown();
  }
  static CShManager* Shell() { return CShManager::Get(); }
};

TEST_F(CNetworkHookTest, APeerLeavingTakesItsRecordUnlessItLeftToMigrate) {
  CGameFlow& flow = Flow();
  flow.AddCollectable(11, Chip("chip_a"));
  flow.AddCollectable(12, Chip("chip_b"));
  // Leaving with this reason keeps the record, so the chip is still there after the migration. The
  // same event with 0x1234 below frees it, and an update of a peer that stays changes nothing.
  flow.m_playerHandler.HandleEvent({CNetGamePeer::EVENT_PLAYER_LEFT, 11, 0x95270A64, nullptr});
  flow.m_playerHandler.HandleEvent({CNetGamePeer::EVENT_PLAYER_UPDATED, 12, 0, nullptr});
  EXPECT_EQ(flow.GetCollectableByPeer(11), Chip("chip_a"));
  EXPECT_EQ(flow.GetCollectableByPeer(12), Chip("chip_b"));
  flow.m_playerHandler.HandleEvent({CNetGamePeer::EVENT_PLAYER_LEFT, 12, 0x1234, nullptr});
  EXPECT_EQ(flow.GetCollectableByPeer(12), 0u);
  EXPECT_EQ(flow.m_iNumCollectables, 1);
}

TEST_F(CNetworkHookTest, ALostConnectionGivesTheWagerBackAndFiresUnlessTheFlowsOwnCheckDid) {
  CGameFlow& flow = Flow();
  CUnlockablesManager::Get().m_CurrentWagerChip = Chip("chip_c");
  // The chip is given back for this reason too; only the event is held back, since one has already
  // been fired.
  flow.m_gameConnHandler.HandleEvent({CNetGamePeer::EVENT_DISCONNECTED, 0, 0x74967553});
  EXPECT_EQ(Owned("chip_c"), 1);
  EXPECT_EQ(Shell()->m_ePendingScreen, 0u) << "the entry check fired its own event";
  // A connection goes through the same handler and must neither give the chip again nor fire
  // anything.
  flow.m_gameConnHandler.HandleEvent({CNetGamePeer::EVENT_CONNECTED, 0, 0x1234});
  EXPECT_EQ(Owned("chip_c"), 1);
  EXPECT_EQ(Shell()->m_ePendingScreen, 0u);
  Shell()->SetCurrentShellScreen(CStringToID("ScrPauseMenu"));
  // The wager was not set again, so the first disconnection left it in place and the chip is given
  // a second time: the count goes from 1 to 2.
  flow.m_gameConnHandler.HandleEvent({CNetGamePeer::EVENT_DISCONNECTED, 0, 0x1234});
  EXPECT_EQ(Owned("chip_c"), 2);
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(0x9D2BAE45, false), CStringToID("Continue"));
  EXPECT_EQ(Shell()->m_ePendingScreen, CStringToID("DISCONNECTED"));
}

TEST_F(CNetworkHookTest, MigrationStartAndEndFireTheirEvents) {
  CGameFlow& flow = Flow();
  flow.m_migrationHandler.HandleEvent({CNetGamePeer::EVENT_MIGRATION_STARTED, 3});
  EXPECT_EQ(Shell()->m_ePendingScreen, 0xD6F40439u);
  // Nothing clears the pending screen in between; the second event replaces the first one's
  // screen.
  flow.m_migrationHandler.HandleEvent({CNetGamePeer::EVENT_MIGRATION_FINISHED, 3});
  EXPECT_EQ(Shell()->m_ePendingScreen, 0x4D2C95E1u);
}

// The end-of-game boxes at a network table: the wagered chip the player did not own stands for
// a blueprint, which a win makes available and a loss takes back; either way the chip choice
// ends.
class CNetworkBoxTest : public CNetworkHookTest {
 protected:
  void SetUp() override {
    CNetworkHookTest::SetUp();
    // Two steps lead from the chip to the blueprint: chip_c names TestWagerPro, and the table of
    // that name holds kBlueprint.
    m_Items->GetTable(Chip("chip_c"), true)->AddSysID(kChipsPro, CStringToID("TestWagerPro"));
    CTable::s_pGlobalTable->AddTable(CStringToID("TestWagerPro"))->AddSysID(0x3F9C649B, kBlueprint);
    CTable* lost = CTable::s_pGlobalTable->AddTable(0x04AC8496);
    // Takes the place and its ending: place 5 gives "You finished 5th".
    lost->AddString(0x6592ED92, "You finished %d%s");
    lost->AddString(0x547983C1, "Out of chips");
    lost->AddString(0xE49869B6, "You have lost all your chips.");
    lost->AddString(0x83B96242, " Watch on?");
    lost->AddString(0x61A21949, " Game over.");
    CTable::s_pGlobalTable->AddTable(0x79AB28FC)->AddString(0xE9B6CE53, "%s wins");
    // The boxes start as empty tables; the tests read back the title and text that the flow writes
    // into them.
    for (u32 box : {0x35AB350Cu, 0xACA264B6u, 0x9CFBD08Bu}) {
      CTable::s_pGlobalTable->AddTable(box);
    }
    Game()->m_netMode = SESSION_HOST;
    Game()->m_pKeyPlayer = Game()->GetPlayer(0);
    Game()->GetPlayer(0)->m_AwardPlace = 5;
    CUnlockablesManager::Get().ClearRecordedCalls();
  }
  void TearDown() override {
    CShManager::Get()->m_cScreenMessageBox.m_bIsActive = false;
    CLevelManager::Get()->m_eNetGameType = m_SavedNetType;
    // Has to happen while the game still exists, because the chain of TearDown calls ends by
    // closing the session.
    Game()->m_netMode = SESSION_LOCAL;
    for (u32 id : {CStringToID("TestWagerPro"), 0x04AC8496u, 0x79AB28FCu, 0x35AB350Cu, 0xACA264B6u, 0x9CFBD08Bu}) {
      CTable::s_pGlobalTable->Delete(id);
    }
    CNetworkHookTest::TearDown();
  }
  // Counts the recorded calls that match both kind and ID, stopping at the record's capacity
  // should the count run past it.
  static int Calls(CUnlockablesManager::eCallKind kind, u32 id) {
    const CUnlockablesManager& u = CUnlockablesManager::Get();
    int n = 0;
    for (int i = 0; i < u.m_NumCalls && i < CUnlockablesManager::kMaxRecordedCalls; ++i) {
      n += u.m_Calls[i].m_Kind == kind && u.m_Calls[i].m_ID == id ? 1 : 0;
    }
    return n;
  }
  // A missing string reads as empty, so an unfilled box fails a comparison instead of handing a
  // null pointer to std::string.
  static std::string Text(u32 box, const char* key) {
    const char* text = CTable::s_pGlobalTable->GetTable(box, true)->GetString(CStringToID(key), false);
    return text != nullptr ? text : "";
  }
  static constexpr u32 kBlueprint = 0xB1E5B1E5;
  // Initialised when the test object is constructed, which is before SetUp runs, so it holds the
  // type from before the test changed it.
  const eNetGameType m_SavedNetType = CLevelManager::Get()->m_eNetGameType;
};

TEST_F(CNetworkBoxTest, ALostNetworkGameTakesBackTheWageredChipsBlueprintAndAnOpenTableShowsNoPlace) {
  // The place is 5 in every row, but only the multitable title shows it. In the last row the
  // player already owned the chip, so no blueprint is taken back and the count is 0.
  struct {
    eNetGameType type;
    bool owned;
    u32 box;
    const char* title;
    const char* text;
    int removed;
  } const cases[] = {
      {NETGAMETYPE_OPEN_TABLE, false, 0x35AB350C, "OUT OF CHIPS", "You have lost all your chips. Watch on?", 1},
      {NETGAMETYPE_MULTITABLE, false, 0xACA264B6, "YOU FINISHED 5TH", "You have lost all your chips. Game over.", 1},
      {NETGAMETYPE_OPEN_TABLE, true, 0x35AB350C, "OUT OF CHIPS", "You have lost all your chips. Watch on?", 0}};
  for (const auto& c : cases) {
    CUnlockablesManager& u = CUnlockablesManager::Get();
    u.ClearRecordedCalls();
    // Ownership decides whether a blueprint is at stake, so each row starts without chips and is
    // given chip_c only if it asks for it.
    u.RemoveAllUnlockablesOfSpecifiedType(eUNLOCKABLE_COLLECTOR_CHIPS);
    if (c.owned) {
      u.GiveUnlockableToUser(Chip("chip_c"), eUNLOCKABLE_COLLECTOR_CHIPS);
    }
    u.m_CurrentWagerChip = Chip("chip_c");
    CLevelManager::Get()->m_eNetGameType = c.type;
    Shell()->SetCurrentShellScreen(CStringToID("ScrPauseMenu"));
    // Deleted so that the Continue expected below comes from this row and not from the one before.
    CTable::s_pGlobalTable->Delete(0x9D2BAE45);
    EXPECT_TRUE(gPutUpHumanLostMessageBox());
    std::string title = Text(c.box, "MessageTitle");
    // The stored title may be in mixed case, such as "Out of chips"; the upper-cased copy is what
    // the rows give.
    gStrToUpper(&title[0]);
    EXPECT_EQ(title, c.title) << c.type;
    EXPECT_EQ(Text(c.box, "MessageText"), c.text) << c.type;
    EXPECT_EQ(Calls(CUnlockablesManager::CALL_REMOVE_BLUEPRINT, kBlueprint), c.removed) << c.type << " " << c.owned;
    EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(0x9D2BAE45, false), CStringToID("Continue")) << "the pause screen goes";
  }
}

TEST_F(CNetworkBoxTest, ANetworkWinMakesTheWageredChipsBlueprintAvailableAndEndsTheChipChoice) {
  CUnlockablesManager& u = CUnlockablesManager::Get();
  u.m_CurrentWagerChip = Chip("chip_c");
  // The series is set along with the chip so that the end of the choice shows in both: each must
  // read 0 afterwards.
  u.m_CurrentWagerSeries = kProSeries;
  Game()->m_TournamentMode = TOURNAMENT_NONE;
  // Index 0 is also the key player's seat, which makes this the local player's win.
  Game()->m_WinningPlayerIndex = 0;
  EXPECT_TRUE(gPutUpGameWinnerMessageBox());
  EXPECT_EQ(Calls(CUnlockablesManager::CALL_BLUEPRINT, kBlueprint), 1);
  EXPECT_EQ(u.GetCurrentWagerUnlockable(eUNLOCKABLE_COLLECTOR_CHIPS), 0u);
  EXPECT_EQ(u.GetCurrentWagerUnlockableSeries(eUNLOCKABLE_COLLECTOR_CHIPS), 0u);
  Game()->m_WinningPlayerIndex = -1;
}

TEST_F(CNetworkBoxTest, AfterAMigrationAnOpenTablesPlayerWhoIsOutSeesTheLostBox) {
  CLevelManager::Get()->m_eNetGameType = NETGAMETYPE_OPEN_TABLE;
  const auto savedStatus = gs_Poker.m_sessionStatus;
  gs_Poker.m_sessionStatus = STATUS_STARTED;
  // The session has a key player pointer of its own, apart from the game's that SetUp fills. It
  // goes back to null before the session is closed.
  gs_Poker.m_pKeyPlayer = Game()->GetPlayer(0);
  Game()->GetPlayer(0)->m_IsOut = OS_LOST_ALL_MONEY;
  Flow().m_migrationHandler.HandleEvent({CNetGamePeer::EVENT_MIGRATION_FINISHED, 3});
  gs_Poker.m_sessionStatus = savedStatus;
  gs_Poker.m_pKeyPlayer = nullptr;
  EXPECT_TRUE(CShManager::Get()->m_cScreenMessageBox.IsActive());
  EXPECT_EQ(Text(0x35AB350C, "MessageTitle"), "Out of chips");
}

}  // namespace
