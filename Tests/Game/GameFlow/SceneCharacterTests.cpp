// The scene's characters over the real session: a dealer blueprint per table from the
// game's list, and every character placed at its table's nodes and shown while its table
// plays. No asset manager: the objects are built without bodies.
#include <gtest/gtest.h>

#include <set>

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/GameFlowPlayers.h"
#include "GameFlowFixture.h"
#include "Table/Table.h"

namespace {
// Draws dealer blueprints and builds dealers and players through the game flow, then checks which
// blueprint each table gets and where the objects stand. Draws are recorded in
// gs_Poker.m_DealerAllocation, where a slot holds the table's number plus one and 0 means free.
// Blueprints and objects must exist before RespotAllPlayers can place them, and the test fills in
// the nodes by hand. Objects are then found again by their dealer or player id.
const u32 kDealerList = 0x4490D72B;

CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }

class CSceneCharacterTest : public CGameFlowTest {
 protected:
  void SetUp() override {
    CGameFlowTest::SetUp();
    CTable* list = CTable::s_pGlobalTable->AddTable(kDealerList);
    // The list holds only ids. The blueprint itself is the global table stored under the same id,
    // so each name needs both.
    for (const char* name : {"TestDealerA", "TestDealerB", "TestDealerC"}) {
      list->AddSysIDToTail(CStringToID(name));
      CTable::s_pGlobalTable->AddTable(CStringToID(name))->AddSysID(CStringToID("gender"), CStringToID("male"));
    }
  }
  void TearDown() override {
    // The objects go first, while the blueprint tables they were made from still exist.
    Flow().DestroyHumanObjects();
    Flow().m_NodeManager.ClearNodes();
    CTable::s_pGlobalTable->Delete(kDealerList);
    for (const char* name : {"TestDealerA", "TestDealerB", "TestDealerC"}) {
      CTable::s_pGlobalTable->Delete(CStringToID(name));
    }
    CGameFlowTest::TearDown();
  }
};

TEST_F(CSceneCharacterTest, EachTableTakesAFreeDealerUntilNoneIsLeftThenReusesOne) {
  // The draw is random, so the test counts different pointers and expects no particular order.
  std::set<CTable*> chosen;
  for (int table = 0; table < 3; ++table) {
    CTable* blueprint = Flow().GetRandomDealerBlueprint(table);
    ASSERT_NE(blueprint, nullptr);
    chosen.insert(blueprint);
    // The index names the slot just drawn. It holds table + 1, because a plain 0 for table 0 would
    // read as free.
    EXPECT_EQ(gs_Poker.m_DealerAllocation[Flow().m_iDealerBPIndex], table + 1);
  }
  EXPECT_EQ(chosen.size(), 3u) << "three tables, three different dealers";
  // Five more tables share three dealers. A reused slot takes the number of its newest table, for
  // example 4 for table 3.
  for (int table = 3; table < 8; ++table) {
    EXPECT_NE(chosen.count(Flow().GetRandomDealerBlueprint(table)), 0u) << "all taken: one is reused";
    EXPECT_EQ(gs_Poker.m_DealerAllocation[Flow().m_iDealerBPIndex], table + 1);
  }
  Flow().GetRandomDealerBlueprint(0);
  int marked = 0;
  for (int slot : gs_Poker.m_DealerAllocation) {
    marked += slot != 0 ? 1 : 0;
  }
  EXPECT_EQ(marked, 1) << "table 0 starts the allocation afresh";
  CTable::s_pGlobalTable->Delete(kDealerList);
  EXPECT_EQ(Flow().GetRandomDealerBlueprint(0), nullptr) << "no list, no blueprint";
}

TEST_F(CSceneCharacterTest, CharactersSitAtTheirNodesAndAFinishedTablesDealerIsHidden) {
  Flow().BuildPlayerBlueprints();
  Flow().CreateDealerObjects();
  Flow().CreatePlayerObjects();
  CPokerNodeManager& nodes = Flow().m_NodeManager;
  nodes.m_iNumPlayers = 9;
  // Each seat gets its own place and turn, so swapped seats would show: seat 3 is at x = 30 with
  // an angle of 1.5.
  for (int seat = 0; seat < 9; ++seat) {
    nodes.m_PlayerPositions[seat] = CVec3f(10.0f * seat, 0.0f, 5.0f);
    nodes.m_PlayerOrientations[seat] = CVec3f(0.0f, 0.5f * seat, 0.0f);
  }
  nodes.m_DealerPosition = CVec3f(0.0f, 0.0f, -80.0f);
  CCompositeObject* dealer = Object(gGetDealerID(0));
  ASSERT_NE(dealer, nullptr);
  // Hidden by hand, so that the 0 checked below must come from RespotAllPlayers.
  dealer->m_bIsHidden = 1;
  Flow().RespotAllPlayers();
  EXPECT_EQ(dealer->m_bIsHidden, 0);
  EXPECT_FLOAT_EQ(dealer->m_Pos.mAxis[2], -80.0f);
  for (int seat = 0; seat < 9; ++seat) {
    const CPokerPlayer* player = Game()->GetPlayer(seat);
    ASSERT_NE(player, nullptr);
    // Objects go by session player index and nodes by seat, so the player at the seat links the
    // two.
    CCompositeObject* object = Object(gGetPlayerID(player->m_SessionPlayerIndex));
    ASSERT_NE(object, nullptr);
    const CVec3f expected = nodes.GetPlayerPosition(static_cast<unsigned long>(seat));
    EXPECT_FLOAT_EQ(object->m_Pos.mAxis[0], expected.mAxis[0]) << "seat " << seat;
    CMtx4x4f turned;
    turned.SetIdentity();
    const CVec3f& angles = nodes.GetPlayerOrientation(static_cast<unsigned long>(seat));
    turned.SetFromAngles(angles.mAxis[0], angles.mAxis[1], angles.mAxis[2]);
    EXPECT_FLOAT_EQ(object->m_Matrix.Element(0, 2), turned.Element(0, 2)) << "seat " << seat;
  }
  for (ePokerGameState state : {GS_WONGAME, GS_GAME_OVER, GS_INACTIVE}) {
    Game()->m_GameState = state;
    Flow().RespotAllPlayers();
    EXPECT_EQ(dealer->m_bIsHidden, 1) << state;
    // Shown again between the two calls, so that the second check tests ShowAllPlayers alone.
    dealer->m_bIsHidden = 0;
    Flow().ShowAllPlayers();
    EXPECT_EQ(dealer->m_bIsHidden, 1) << state;
  }
  // A completed hand does not finish the table, so the dealer hidden by the last round must come
  // back.
  Game()->m_GameState = GS_HAND_COMPLETED;
  Flow().ShowAllPlayers();
  EXPECT_EQ(dealer->m_bIsHidden, 0);
}

}  // namespace
