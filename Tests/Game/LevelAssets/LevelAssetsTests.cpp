// The table scene of the sample level in the started program: built, its level part rebuilt,
// released, and built again.
#include "Tests/Game/LevelAssets/LevelAssetsFixture.h"

namespace {
using namespace level_assets;

TEST_F(LevelAssets, TheLevelsPartRebuiltTwiceKeepsTheSceneAndRebuildsTheLevel) {
  Load();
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
    if (i == 0) {
      stays = left;
      EXPECT_FALSE(stays.empty());
    }
    EXPECT_EQ(left, stays);
    Flow().LoadReloadableLevelAssets();
    EXPECT_GT(CWorld::Instance()->m_NumLoadedWorlds, 0u);
  }
  EXPECT_EQ(Flow().m_pPokerCam, pokerCam);
  EXPECT_EQ(Flow().m_pPIPThree, pip);
  const std::vector<u32> rebuilt = ObjectIds();
  EXPECT_EQ(std::multiset<u32>(rebuilt.begin(), rebuilt.end()), std::multiset<u32>(ids.begin(), ids.end()));
  Free();
}

TEST_F(LevelAssets, FreeingLeavesOnlyThePermanentAssetsAndASecondLoadIsTheSame) {
  const SAssetState before = Held();
  const std::vector<u32> objectsBefore = ObjectIds();
  Load();
  EXPECT_TRUE(CTable::s_pGlobalTable->GetBoolean(kLevelLoaded, false));
  const std::vector<u32> loaded = ObjectIds();
  const SAssetState first = Held();
  EXPECT_GT(loaded.size(), objectsBefore.size());
  Free();
  EXPECT_EQ(ObjectIds(), objectsBefore) << "no object of the scene is left";
  EXPECT_FALSE(CTable::s_pGlobalTable->GetBoolean(kLevelLoaded, false));
  EXPECT_EQ(CLevelManager::Get()->m_iCurrentLevel, 0u) << "the next game names its level";
  EXPECT_EQ(CWorld::Instance()->m_NumLoadedWorlds, 0u);
  EXPECT_EQ(MemGetHeapUsedMemory(CStringToID("HeapLogicalGame")), 0u) << "the poker session is closed";
  const SAssetState after = Held();
  EXPECT_TRUE(after == before) << "before: " << Describe(before) << "\nafter: " << Describe(after);
  ASSERT_EQ(CLevelManager::Get()->SetCurrentLevel(CStringToID("level_final_table")), 1);
  Load();
  EXPECT_EQ(ObjectIds(), loaded);
  const SAssetState second = Held();
  EXPECT_TRUE(second == first) << "first: " << Describe(first) << "\nsecond: " << Describe(second);
  Free();
  const SAssetState again = Held();
  EXPECT_TRUE(again == before) << "before: " << Describe(before) << "\nagain: " << Describe(again);
}

}  // namespace
