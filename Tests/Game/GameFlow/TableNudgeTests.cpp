// A session player leaving the table and players moved between tables: the leaver's
// character and seat props are hidden; a client's entry naming no player or missing is
// logged and the hand plays on, where a local game stops.
#include <memory>

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/CustomObjTransfer.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/LevelManager.h"
#include "Table/Table.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

// Feeds the flow's nudge handler hand-built parameter entries and checks what it hides, consumes
// or reports. A removal or table-change case adds an entry to the game's shared parameter table
// and passes the entry's name on as the nudge's key. Whether a bad entry is tolerated depends on
// the game's session mode, which a case may switch, so TearDown sets it back to local before the
// base fixture finishes.
class CTableNudgeTest : public CGameFlowTest {
 protected:
  void TearDown() override {
    Game()->m_netMode = SESSION_LOCAL;
    CGameFlowTest::TearDown();
  }

  // The name AddUniqueTable gives the entry is returned as the nudge's key. In these cases table
  // index 0 is the focused table and 1 is another one.
  static u32 RemovedEntry(int sessionIndex, int gameIndex, int seat) {
    CTable* entry = Game()->m_pNudgeParamTable->AddUniqueTable();
    entry->AddInteger(NudgeKeys::kSessionPlayer, sessionIndex);
    entry->AddInteger(NudgeKeys::kTableIndex, gameIndex);
    entry->AddInteger(NudgeKeys::kPlayerIndex, seat);
    return entry->GetName();
  }

  // Looks the key up without requiring it, so a case can ask whether the handler has taken its
  // entry out.
  static bool HasEntry(u32 key) {
    CTable* entry = nullptr;
    return Game()->m_pNudgeParamTable->TryToGetTable(key, entry);
  }

  // Makes the nudge the active one and calls the handler once. The handler answers with the
  // nudge's own type when it is done, so true means it finished in this one call.
  static bool Run(eNudgeTypes type, u32 key) {
    EmptyRing();
    Game()->m_Nudge.mActiveNudge = type;
    Game()->m_Nudge.mActiveParams = key;
    return Flow().HandleAIEvent(type, key, 0) == type;
  }
};

TEST_F(CTableNudgeTest, ALeaversCharacterAndSeatPropsAreHiddenAtTheFocusedTableOnly) {
  const int seat = 2;
  const CPokerPlayer* player = Game()->GetPlayer(seat);
  ASSERT_NE(player, nullptr);
  // The handler is not handed these objects: they carry the ids it looks for. The next seat's
  // chair is there to show that only the leaver's seat is touched.
  CCompositeObject character(gGetPlayerID(player->m_SessionPlayerIndex));
  CCompositeObject chair(CGameFlow::ms_iPlayerChairNames[seat]);
  CCompositeObject cards(CGameFlow::ms_iPlayerCardStackNames[seat]);
  CCompositeObject otherChair(CGameFlow::ms_iPlayerChairNames[seat + 1]);
  for (CCompositeObject* object : {&character, &chair, &cards, &otherChair}) {
    object->m_bIsHidden = false;
  }

  EXPECT_TRUE(Run(NS_SESSION_PLAYER_REMOVED, RemovedEntry(player->m_SessionPlayerIndex, 1, seat)));
  EXPECT_TRUE(character.m_bIsHidden);
  EXPECT_FALSE(chair.m_bIsHidden) << "another table's seat";

  // Shown again, so that the second run has to hide the character itself.
  character.m_bIsHidden = false;
  const u32 key = RemovedEntry(player->m_SessionPlayerIndex, 0, seat);
  EXPECT_TRUE(Run(NS_SESSION_PLAYER_REMOVED, key));
  EXPECT_TRUE(character.m_bIsHidden);
  EXPECT_TRUE(chair.m_bIsHidden);
  EXPECT_TRUE(cards.m_bIsHidden);
  EXPECT_FALSE(otherChair.m_bIsHidden);
  EXPECT_FALSE(HasEntry(key));
}

TEST_F(CTableNudgeTest, ABadOrMissingEntryIsLoggedOnAClientAndStopsALocalGame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // EXPECT_DEATH runs its statement in a child process, so both entries are still in this
  // process's table for the client runs further down.
  const u32 noPlayer = RemovedEntry(99, 0, 2);
  const u32 noSeat = RemovedEntry(2, 0, 12);
  EXPECT_DEATH(Run(NS_SESSION_PLAYER_REMOVED, noPlayer), "session player 99 is not a player slot");
  EXPECT_DEATH(Run(NS_SESSION_PLAYER_REMOVED, noSeat), "seat 12 is not a seat");
  EXPECT_DEATH(Run(NS_SESSION_PLAYER_REMOVED, 0x4321), "Parameters for nudge not found");
  EXPECT_DEATH(Run(NS_PLAYER_TABLE_CHANGE, 0x4321), "Parameters for nudge not found");

  Game()->m_netMode = SESSION_CLIENT;
  EXPECT_TRUE(Run(NS_SESSION_PLAYER_REMOVED, noPlayer));
  EXPECT_TRUE(Run(NS_SESSION_PLAYER_REMOVED, noSeat));
  // A rejected entry is taken out of the table too, not left behind under its key.
  EXPECT_FALSE(HasEntry(noPlayer));
  EXPECT_FALSE(HasEntry(noSeat));
  EXPECT_TRUE(Run(NS_SESSION_PLAYER_REMOVED, 0x4321));
  EXPECT_TRUE(Run(NS_PLAYER_TABLE_CHANGE, 0x4321));

  // The hand plays on: the next frames present the table's nudges.
  Game()->m_Nudge.Init();
  Game()->m_Nudge.mActiveNudge = NUDGE_NONE;
  // The removal names no entry and the deal waits behind it, so this covers a bad nudge met in the
  // queue as well as one passed straight to the handler.
  Game()->m_Nudge.Queue(NS_SESSION_PLAYER_REMOVED, 0x4321);
  Game()->m_Nudge.Queue(NS_DEAL_PREFLOP, 0);
  EXPECT_EQ(Flow().HandleNudges(), 0);

  CTable* table = Game()->m_pNudgeParamTable;
  Game()->m_pNudgeParamTable = nullptr;
  // Back in local mode, where the same key stopped the game above, so finishing here is owed to
  // the absent table and not to a client's tolerance.
  Game()->m_netMode = SESSION_LOCAL;
  EXPECT_TRUE(Run(NS_SESSION_PLAYER_REMOVED, 0x4321)) << "no parameter table: done at once";
  EXPECT_TRUE(Run(NS_PLAYER_TABLE_CHANGE, 0x4321));
  // The pointer is only borrowed: the game must have its table back before the fixture tears down.
  Game()->m_pNudgeParamTable = table;
}

TEST_F(CTableNudgeTest, ATableChangeConsumesItsEntry) {
  CTable* entry = Game()->m_pNudgeParamTable->AddUniqueTable();
  entry->AddInteger(NudgeKeys::kSessionPlayer, 3);
  const u32 key = entry->GetName();
  EXPECT_TRUE(Run(NS_PLAYER_TABLE_CHANGE, key));
  EXPECT_FALSE(HasEntry(key));
}

// The custom-object transfer follows the focused table in a network game only.
TEST_F(CTableNudgeTest, TheCustomObjectTransferFollowsTheFocusedTableOfANetworkGame) {
  CCustomObjTransfer* transfer = CCustomObjTransfer::Get();
  transfer->m_iFocusedTable = -1;
  EXPECT_TRUE(Run(NS_FOCUSED_GAME_CHANGING, 1));
  EXPECT_EQ(transfer->m_iFocusedTable, -1) << "an offline game";
  // The nudge's parameter is the table number itself here, not the key of an entry. The flag sits
  // in a shared object, so it is cleared right after the run.
  CLevelManager::Get()->m_iIsNetGame = 1;
  EXPECT_TRUE(Run(NS_FOCUSED_GAME_CHANGING, 2));
  CLevelManager::Get()->m_iIsNetGame = 0;
  EXPECT_EQ(transfer->m_iFocusedTable, 2);
}

}  // namespace
