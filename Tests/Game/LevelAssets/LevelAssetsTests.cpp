// The table scene of the sample level in the started program: built, its level part rebuilt,
// released, and built again.
#include <cmath>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Tests/Game/LevelAssets/LevelAssetsFixture.h"

namespace {
using namespace level_assets;

TEST_F(LevelAssets, TheLevelsPartRebuiltTwiceKeepsTheSceneAndRebuildsTheLevel) {
  Load();
  // Checked first so that the later zero after unloading means something.
  ASSERT_GT(CWorld::Instance()->m_NumLoadedWorlds, 0u);
  const auto* pokerCam = Flow().m_pPokerCam;
  const auto* pip = Flow().m_pPIPThree;
  ASSERT_NE(pokerCam, nullptr);
  const std::vector<u32> ids = ObjectIds();
  ASSERT_NE(CCompositeObjectManager::Instance()->GetCompositeObjectByID(kMoneyStack), nullptr);
  std::vector<const CCompositeObject*> stays;
  for (int i = 0; i < 2; ++i) {
    Flow().UnloadReloadableLevelAssets();
    EXPECT_EQ(CWorld::Instance()->m_NumLoadedWorlds, 0u);
    EXPECT_EQ(CCompositeObjectManager::Instance()->GetCompositeObjectByID(kMoneyStack), nullptr);
    // What the level's part does not own (cameras, dealers, players) is the same each time.
    std::vector<const CCompositeObject*> left = Objects();
    // The first round only records what is left, so its comparison below holds trivially. The
    // second round is the real check, and it compares pointers: the objects outside the level's
    // part must be the very same ones, not lookalikes with equal ids.
    if (i == 0) {
      stays = left;
      EXPECT_FALSE(stays.empty());
    }
    EXPECT_EQ(left, stays);
    Flow().LoadReloadableLevelAssets();
    EXPECT_GT(CWorld::Instance()->m_NumLoadedWorlds, 0u);
  }
  // Equal pointers show that the camera and the picture objects were kept and not rebuilt at
  // another address.
  EXPECT_EQ(Flow().m_pPokerCam, pokerCam);
  EXPECT_EQ(Flow().m_pPIPThree, pip);
  const std::vector<u32> rebuilt = ObjectIds();
  // Rebuilt objects may stand elsewhere in the manager's list, so order is ignored. A multiset
  // still counts repeated ids, which a set would merge.
  EXPECT_EQ(std::multiset<u32>(rebuilt.begin(), rebuilt.end()), std::multiset<u32>(ids.begin(), ids.end()));
  Free();
}

TEST_F(LevelAssets, ThePlayersGeometryIsBuiltFromTheSeatedPlayersMeshAndTextureLists) {
  Load();
  Flow().CreatePlayerGeometry();
  CTable* master = CTable::s_pGlobalTable->GetTable(0xE1AA9E4C, false);
  ASSERT_NE(master, nullptr) << "the master mesh list";
  EXPECT_GT(master->m_iNumItems, 0);
  // Each seated player has its entry in the lists of its kind of body.
  int meshEntries = 0, swapEntries = 0;
  // The entries are summed over the four lists because a player appears in just one of them: with
  // six seated, 3 + 2 + 1 + 0 would be right. A player entered twice or left out changes the sum.
  for (u32 list : {0x0FE5D930u, 0x05739839u, 0xA788CB81u, 0x5857B831u}) {
    const CTable* meshes = CTable::s_pGlobalTable->GetTable(list, false);
    ASSERT_NE(meshes, nullptr);
    meshEntries += meshes->m_iNumItems;
  }
  for (u32 list : {0xEF2A32B6u, 0x10F54106u, 0x6041CB0Fu, 0xB761D090u}) {
    const CTable* swaps = CTable::s_pGlobalTable->GetTable(list, false);
    ASSERT_NE(swaps, nullptr);
    swapEntries += swaps->m_iNumItems;
  }
  int seated = 0;
  // An empty seat gives null and is not counted. The count has to be taken before Free, which
  // closes the poker session.
  for (int seat = 0; seat < CGameFlow::kMaxSeats; ++seat) {
    seated += gs_Poker.GetGame()->GetPlayer(seat) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(meshEntries, seated);
  EXPECT_EQ(swapEntries, seated);
  Free();
}

TEST_F(LevelAssets, FreeingLeavesOnlyThePermanentAssetsAndASecondLoadIsTheSame) {
  // Taken before any load, so it holds only what start-up left behind; both releases below must
  // come back to exactly this state.
  const SAssetState before = Held();
  const std::vector<u32> objectsBefore = ObjectIds();
  Load();
  EXPECT_TRUE(CTable::s_pGlobalTable->GetBoolean(kLevelLoaded, false));
  const std::vector<u32> loaded = ObjectIds();
  const SAssetState first = Held();
  EXPECT_GT(loaded.size(), objectsBefore.size());
  Free();
  // Compared as vectors, so the remaining objects must also keep their order in the manager's
  // list.
  EXPECT_EQ(ObjectIds(), objectsBefore) << "no object of the scene is left";
  EXPECT_FALSE(CTable::s_pGlobalTable->GetBoolean(kLevelLoaded, false));
  EXPECT_EQ(CLevelManager::Get()->m_iCurrentLevel, 0u) << "the next game names its level";
  EXPECT_EQ(CWorld::Instance()->m_NumLoadedWorlds, 0u);
  EXPECT_EQ(MemGetHeapUsedMemory(CStringToID("HeapLogicalGame")), 0u) << "the poker session is closed";
  const SAssetState after = Held();
  EXPECT_TRUE(after == before) << "before: " << Describe(before) << "\nafter: " << Describe(after);
  // Free has reset the current level to 0, so it must be chosen again or the second Load would
  // have no level.
  ASSERT_EQ(CLevelManager::Get()->SetCurrentLevel(CStringToID("level_final_table")), 1);
  Load();
  EXPECT_EQ(ObjectIds(), loaded);
  const SAssetState second = Held();
  EXPECT_TRUE(second == first) << "first: " << Describe(first) << "\nsecond: " << Describe(second);
  Free();
  const SAssetState again = Held();
  // A second round trip catches what the first cannot, such as memory that is left over only when
  // a level is loaded again.
  EXPECT_TRUE(again == before) << "before: " << Describe(before) << "\nagain: " << Describe(again);
}

// The dealer deals standing: his chair stands behind him on the floor, turned as he is, not
// where he stands.
TEST_F(LevelAssets, TheDealersChairStandsBehindHimOutOfHisWay) {
  Load();
  // The positions below are read after everyone has been put back in place.
  Flow().RespotAllPlayers();
  const CCompositeObject* chair = CCompositeObjectManager::Instance()->GetCompositeObjectByID(0x778A2F04);
  const CCompositeObject* dealer = CCompositeObjectManager::Instance()->GetCompositeObjectByID(gGetDealerID(0));
  ASSERT_NE(chair, nullptr);
  ASSERT_NE(dealer, nullptr);
  EXPECT_FALSE(chair->m_bIsHidden);
  const CVec3f node = Flow().m_NodeManager.GetDealerPosition();
  const CVec3f middle = Flow().m_NodeManager.GetPotPosition();
  const CVec3f at = chair->m_Pos;
  EXPECT_FLOAT_EQ(at.mAxis[1], node.mAxis[1]) << "on the floor";
  // Axis 1 is the height and is left out, so this is the distance along the floor.
  const f32 apart = std::hypot(at.mAxis[0] - node.mAxis[0], at.mAxis[2] - node.mAxis[2]);
  EXPECT_GE(apart, 50.0f) << "clear of the dealer";
  const auto fromMiddle = [&](const CVec3f& p) { return std::hypot(p.mAxis[0] - middle.mAxis[0], p.mAxis[2] - middle.mAxis[2]); };
  // Distances add up only when pot, dealer and chair lie on one line in that order. With the
  // dealer 100 from the middle and the chair 60 from him, straight behind gives 160, but a chair
  // at his side gives about 117.
  EXPECT_NEAR(fromMiddle(at), fromMiddle(node) + apart, 1.0f) << "straight behind him";
  // Only the 3 by 3 rotation is compared, since the two positions differ on purpose.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      EXPECT_FLOAT_EQ(chair->m_Matrix.Row(row).mAxis[column], dealer->m_Matrix.Row(row).mAxis[column]);
    }
  }
  Free();
}

}  // namespace
