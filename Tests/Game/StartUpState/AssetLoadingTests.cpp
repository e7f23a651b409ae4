// The heap descriptor sets start-up registers, making one current, and the shell's and a
// game's asset loading, in the started program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Assets/AssetManager.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/CustomObjTransfer.h"
#include "Game/Code/GameFlow.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
// Exercises the choice of heaps for loaded assets: a named descriptor set is made current, and the
// asset manager's per-type descriptors are then read back to see which heaps they name. The tests
// also load and unload a game's and the shell's assets, checking the heaps and global tables that
// appear and go. The asset manager and the global table are global objects, so the tests that
// change them delete or put back what they touched and finish by selecting the permanent set
// again.
const u32 kLevelHeap = 0x1C6D17AC;

class AssetLoading : public testing::Test {
 protected:
  void SetUp() override { gStartLikeTheProgram(); }
  static CAssetManager* Assets() { return CAssetManager::s_pGlobalAssetManager; }
  // Returns null for a name without a record, so a caller must check before it dereferences the
  // result.
  static const SAllocDescSet* Set(u32 name) {
    const CAllocDescSetAsset* record = Assets()->GetAllocDescSet(name);
    return record != nullptr ? static_cast<const SAllocDescSet*>(record->m_pAsset) : nullptr;
  }
};
}  // namespace

TEST_F(AssetLoading, AllTwentyFiveSetsWithTheirHeaps) {
  // Slots 0 to 5 are filled here, 6 to 15 by the first loop and 16 to 24 by the second: 6 + 10 + 9
  // = 25.
  u32 names[25] = {kPermanentAllocDescSet, kTemporaryAllocDescSet, kLocalDigimaskAllocDescSet,
                   kShellPlayerAllocDescSet, kLevelAllocDescSet, kNPCAllocDescSet};
  for (int i = 0; i < 10; ++i) {
    names[6 + i] = CStringToID(("PlayerAllocDescSet" + std::to_string(i)).c_str());
  }
  for (int i = 0; i < 9; ++i) {
    names[16 + i] = CStringToID(("RemoteDigiAllocDescSet" + std::to_string(i)).c_str());
  }
  for (u32 name : names) {
    const SAllocDescSet* set = Set(name);
    // An assertion rather than an expectation: the code after the loop dereferences sets from this
    // list without checking them again.
    ASSERT_NE(set, nullptr) << GetStringFromSysID(name);
    EXPECT_EQ(set->setName, name);
    EXPECT_EQ(set->threadID, 0u);
  }
  // The non-player set is the permanent one with texture dictionaries on the texture heap.
  SAllocDescSet npc = *Set(kNPCAllocDescSet);
  // A reference, while npc is a copy, so the edits below leave the stored sets alone.
  const SAllocDescSet& permanent = *Set(kPermanentAllocDescSet);
  EXPECT_EQ(permanent.geometryAlloc.heapTexDict, 0xCEB92B74u);
  EXPECT_EQ(npc.geometryAlloc.heapTexDict, 0xAAB8B97Au);
  // The two fields that may differ are made equal first; the byte comparison then covers all the
  // others without naming them.
  npc.setName = permanent.setName;
  npc.geometryAlloc.heapTexDict = permanent.geometryAlloc.heapTexDict;
  EXPECT_EQ(std::memcmp(&npc, &permanent, sizeof npc), 0);
  EXPECT_EQ(Set(kLevelAllocDescSet)->animationAlloc.heapAnimation, 0u) << "the level set loads no animations";
  // Index 24 holds RemoteDigiAllocDescSet8, the last remote set, which must use the heap name at
  // index 8.
  EXPECT_EQ(Set(names[16 + 8])->textureAlloc.heapTexture, CCustomObjTransfer::ms_digiMaskAssetHeapNames[8]);
  // The shell-player and local custom-head heaps exist, so loads into them find them.
  for (u32 heap : {0xCF2295FFu, 0xBC722617u, 0x7A7DA335u, 0x9C9EFDA2u, 0x1C69D77Cu, 0xD4145A23u, 0xE7EB8793u}) {
    EXPECT_TRUE(MemHeapExists(heap)) << std::hex << heap;
  }
}

TEST_F(AssetLoading, APlayerSetBecomesTheThreadsAndAnUnknownOneChangesNothing) {
  gSetupPlayerLoading(3);
  EXPECT_EQ(Assets()->GetTextureAllocDesc().heapTexture, CGameFlow::ms_iPlayerHeapTextureNames[3]);
  EXPECT_EQ(Assets()->GetGeometryAllocDesc().heapSkeleton, CGameFlow::ms_iPlayerHeapSkinNames[3]);
  EXPECT_EQ(Assets()->GetGeometryAllocDesc().heapGeometry, CGameFlow::ms_iPlayerHeapGeometryNames[3]);
  // The player sets are numbered 0 to 9, so 10 is the first number past them, and player 3's heap
  // must stay current.
  gSetupPlayerLoading(10);  // no such set
  EXPECT_EQ(Assets()->GetTextureAllocDesc().heapTexture, CGameFlow::ms_iPlayerHeapTextureNames[3]);
  gSetupPermanentAssetLoading();
  EXPECT_EQ(Assets()->GetTextureAllocDesc().heapTexture, 0xAAB8B97Au);
}

TEST_F(AssetLoading, AGamesAssetsLoadAndUnloadTwiceInARow) {
  CTable& global = *CTable::s_pGlobalTable;
  // A male set whose one entry lists two mandatory animations and one of another type.
  CTable* sets = global.AddTable(0xB4D20906);
  CTable* group = sets->AddTable(CStringToID("Standing"))->AddTable(CStringToID("Idle"));
  CTable* mandatory = group->AddTable(0xD72360B4);
  mandatory->AddString(CStringToID("Idle1"), "idle1");
  mandatory->AddString(CStringToID("Idle2"), "idle2");
  group->AddTable(0x38022C3D)->AddString(CStringToID("Peek"), "peek");
  // The second round shows that unloading leaves nothing behind that stops or doubles the next
  // load.
  for (int round = 0; round < 2; ++round) {
    gLoadGameAssets();
    EXPECT_TRUE(MemHeapExists(kLevelHeap)) << round;
    EXPECT_TRUE(MemHeapExists(0x7359B375)) << round;
    CTable* male = nullptr;
    ASSERT_TRUE(global.TryToGetTable(0xB0BD5B1C, male));
    // Three strings went in, but only the two under the mandatory type count, so 2 and not 3.
    EXPECT_EQ(male->m_iNumItems, 2);
    EXPECT_FALSE(global.ContainsTable(0x8AA1A1D5)) << "blind man's bluff lists only for that game";
    EXPECT_EQ(Assets()->GetTextureAllocDesc().heapTexture, CStringToID("HeapRwTexture")) << "temporary set after";
    EXPECT_EQ(Assets()->GetAnimationAllocDesc().heapAnimation, CStringToID("HeapRwAnimAnim"));
    gUnloadGameAssets();
    EXPECT_FALSE(MemHeapExists(kLevelHeap)) << round;
    EXPECT_FALSE(MemHeapExists(0xFABF02EE)) << round;
    EXPECT_FALSE(global.ContainsTable(0xB0BD5B1C));
  }
  global.Delete(0xB4D20906);
  gSetupPermanentAssetLoading();
}

TEST_F(AssetLoading, TheShellsWorldsTableMustExist) {
  gLoadShellAssets();  // the sample disc's tables are empty
  gUnloadShellAssets();
  // A copy of its own, since the original goes with the Delete below and must be put back at the
  // end.
  CTable saved;
  saved.CopyTable(*CTable::s_pGlobalTable->GetTable(CStringToID("ShellWorlds"), true));
  CTable::s_pGlobalTable->Delete(CStringToID("ShellWorlds"));
  gUnloadShellAssets();  // nothing to release
  // The death test runs the load in a child process, so this process survives and can restore the
  // table.
  EXPECT_DEATH(gLoadShellAssets(), "the table ShellWorlds is missing");
  CTable::s_pGlobalTable->AddTable(CStringToID("ShellWorlds"))->CopyTable(saved);
  gSetupPermanentAssetLoading();
}
