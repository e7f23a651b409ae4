// Starting the level world: the allocation set selected around the load, and the world the
// front end gets.
#include <gtest/gtest.h>

#include "Assets/AssetManager.h"
#include "Assets/BillboardManager.h"
#include "Renderware/InitWorld.h"
#include "Scene/World.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

// Runs InitWorld with no level and with a level that cannot be read, and checks which allocation
// set is selected afterwards and that no world is loaded. The two registered sets differ in their
// light set heap, so GetLightsetAllocDesc reveals which one is current. SetUp needs its order:
// heap names first, then the asset manager, then the sets registered with it.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {
const u32 kLevelSet = 0x30889164;
const u32 kTemporarySet = 0x78CEE772;

class InitWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* alias : {"HeapAssetManager", "HeapPerm", "HeapRwGeometry", "HeapRwLight"}) {
      // SetUp runs before each test and the aliases outlive TearDown, so a name is aliased only if
      // it does not exist yet.
      if (!MemHeapExists(CStringToID(alias))) {
        MemAliasHeap(CStringToID(alias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    CAssetManager::Initialize(1500, 800, 2000, 16, 8, 32);
    if (!MemHeapExists(CStringToID("HeapTemp"))) {
      MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapTest"));
    }
    CBillboardManager::Instantiate();
    m_Level.lightsetAlloc.heapLightset = CStringToID("HeapRwLight");
    m_Temporary.lightsetAlloc.heapLightset = CStringToID("HeapTest");
    // The geometry heap is the same in both sets, which leaves the light set heap as the telling
    // difference.
    m_Level.geometryAlloc.heapGeometry = m_Temporary.geometryAlloc.heapGeometry = CStringToID("HeapTest");
    Manager()->AddAllocDescSet(&m_Level, kLevelSet);
    Manager()->AddAllocDescSet(&m_Temporary, kTemporarySet);
  }
  void TearDown() override { CAssetManager::Shutdown(); }
  static CAssetManager* Manager() { return CAssetManager::s_pGlobalAssetManager; }

  // Zeroed at first, so the fields that SetUp does not name have a known value.
  SAllocDescSet m_Level = {};
  SAllocDescSet m_Temporary = {};
};

TEST_F(InitWorldTest, TheFrontEndGetsAnEmptyWorldAndTheTemporarySet) {
  // Selecting the level set first shows that InitWorld itself switches to the temporary one.
  Manager()->SetAllocDescSet(kLevelSet);
  EXPECT_TRUE(InitWorld(nullptr));
  EXPECT_EQ(Manager()->GetLightsetAllocDesc().heapLightset, CStringToID("HeapTest"));
  EXPECT_EQ(CWorld::Instance()->m_NumLoadedWorlds, 0u);
  for (u32 i = 0; i < CWorld::kMaxWorlds; ++i) {
    EXPECT_EQ(CWorld::Instance()->GetWorld(i), nullptr);
  }
}

TEST_F(InitWorldTest, AnUnreadableLevelWorldStillGivesTrueAndAnEmptyWorld) {
  // The return value is true even when the file cannot be read, so a caller must look at the
  // world, here m_NumLoadedWorlds, to learn whether a level is there.
  EXPECT_TRUE(InitWorld("Levels/Missing/Missing.vqd"));
  EXPECT_EQ(Manager()->GetLightsetAllocDesc().heapLightset, CStringToID("HeapTest"));
  EXPECT_EQ(CWorld::Instance()->m_NumLoadedWorlds, 0u);
}
}  // namespace
