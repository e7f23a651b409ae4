// Loading the animations a list table names from the disc, the low-memory guard, and
// releasing exactly what a list loaded.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Game/Code/AnimLoader.h"
#include "Support/TableTestEnvironment.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableItems.h"
#include "Tests/Graphics/Assets/AnimationTestFiles.h"

// Loads clips listed in a global table through CAnimLoader and checks the counts it returns, the
// assets present afterwards and the memory they took. The tests start from files a, b and c on the
// disc and a list whose item names are the clip ids and whose texts are the file names. Loads go
// to the heaps last given to SetAnimationAllocDesc, so a test chooses them before it measures. The
// average in ms_uAvgOneAnimUsage is static and outlives a load, so it is zeroed where a load must
// start fresh.
VORN_TABLE_TEST_ENVIRONMENT();

namespace asset_test {
namespace {

// A clip of many keyframes of three bones, so that one load takes a measurable share of a heap.
SAnimationSource Clip(f32 phase) {
  std::vector<SAnimKeySource> keys;
  // Keys stand 1/30 second apart, so the last one is at 199/30, about 6.6 seconds.
  for (int k = 0; k < 200; ++k) {
    const f32 t = static_cast<f32>(k) / 30.0f;
    keys.push_back({t, {Bone(CVec3f(phase + t, 1, 0)), Bone(CVec3f(0, t, phase)), Bone(CVec3f(t, 0, -t))}});
  }
  return Animation(keys, {CStringToID("hip"), CStringToID("arm"), CStringToID("hand")});
}

class AnimLoaderTest : public CAnimationTest {
 protected:
  void SetUp() override {
    CAnimationTest::SetUp();
    CAnimLoader::ms_uAvgOneAnimUsage = 0;
    for (const char* n : {"a", "b", "c"}) {
      // The letter's character code is the phase ('a' gives 97), so the clips differ in content
      // but have equal numbers of keys and bones.
      Write(gEncodeAnimation(Clip(static_cast<f32>(n[0]))), (std::string("Anims/") + n + ".vqd").c_str());
    }
    m_pList = CTable::s_pGlobalTable->AddTable(kList);
    for (const char* n : {"a", "b", "c"}) {
      m_pList->AddString(Id(n), n);
    }
  }
  void TearDown() override {
    for (const char* n : {"a", "b", "c"}) {
      // This also runs for clips a test has already released or never loaded, so ReleaseAnimation
      // has to accept such an id.
      Assets().ReleaseAnimation(Id(n));
    }
    CTable::s_pGlobalTable->Delete(kList);
    CAnimationTest::TearDown();
  }
  static CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }
  static u32 Id(const char* n) { return CStringToID(n); }
  static bool Loaded(const char* n) { return Assets().GetAnimation(Id(n)) != nullptr; }

  static constexpr u32 kList = 0x5A11D0A1;
  CTable* m_pList = nullptr;
};

TEST_F(AnimLoaderTest, LoadsEveryListedClipPackedAndUnloadsExactlyThem) {
  Assets().SetAnimationAllocDesc({MeshHeap(), MeshHeap()});
  m_pList->AddString(Id("empty"), "");  // no text: skipped
  const u32 before = FreeMemory();
  EXPECT_EQ(CAnimLoader::LoadFromTable(kList, "Anims/", "Test", true), 3);
  for (const char* n : {"a", "b", "c"}) {
    ASSERT_TRUE(Loaded(n)) << n;
    EXPECT_TRUE(static_cast<const CAnimation*>(Assets().GetAnimation(Id(n))->m_pAsset)->m_bIsPacked) << n;
  }
  EXPECT_GT(CAnimLoader::ms_uAvgOneAnimUsage, 0u);
  // The average is the whole drop in free memory over three clips; the skipped empty item does not
  // count in the divisor.
  EXPECT_EQ(CAnimLoader::ms_uAvgOneAnimUsage, (before - FreeMemory()) / 3);
  EXPECT_EQ(CAnimLoader::UnloadFromTable(kList, "Test"), 3);
  EXPECT_FALSE(Loaded("a") || Loaded("b") || Loaded("c"));
  EXPECT_EQ(FreeMemory(), before);
  EXPECT_EQ(CAnimLoader::LoadFromTable(0x0BADBAD0, "Anims/", "Test", true), 0);  // no such list
  EXPECT_EQ(CAnimLoader::UnloadFromTable(0x0BADBAD0, "Test"), 0);
}

TEST_F(AnimLoaderTest, AFirstClipLeavingLessThanTheGuardFreeStopsTheLoad) {
  // One clip's use, measured on the large heap.
  Assets().SetAnimationAllocDesc({MeshHeap(), MeshHeap()});
  const u32 before = FreeMemory();
  ASSERT_TRUE(Assets().LoadAnimation("Anims/a.vqd", Id("a"), true, true));
  const u32 usage = before - FreeMemory();
  Assets().ReleaseAnimation(Id("a"));
  // A heap with room for the guard and one and a half clips.
  const u32 small = CStringToID("HeapAnimLoaderTest");
  // After the first clip about the guard plus half a clip is left, so a second one would cut half
  // a clip into the guard.
  const u32 size = CAnimLoader::kLowMemoryGuard + usage + usage / 2;
  void* block = std::malloc(size);
  MemCreateHeap(small, STRATEGY_PERM, block, size);
  Assets().SetAnimationAllocDesc({small, small});
  CAnimLoader::ms_uAvgOneAnimUsage = 0;
  EXPECT_EQ(CAnimLoader::LoadFromTable(m_pList, "Anims/", "Test", true), 1);
  EXPECT_TRUE(Loaded("a"));
  EXPECT_FALSE(Loaded("b"));
  // This clip lives in the small heap and has to go before that heap is freed.
  Assets().ReleaseAnimation(Id("a"));
  // Without the guard the heap's room is the only limit.
  CAnimLoader::ms_uAvgOneAnimUsage = 0;
  Assets().SetAnimationAllocDesc({MeshHeap(), MeshHeap()});
  EXPECT_EQ(CAnimLoader::LoadFromTable(m_pList, "Anims/", "Test", false), 3);
  // The heap's storage is the malloc block, so the heap is closed before the block is returned.
  MemFreeHeap(small);
  std::free(block);
}

TEST_F(AnimLoaderTest, ANonStringItemOrAMissingListStops) {
  Assets().SetAnimationAllocDesc({MeshHeap(), MeshHeap()});
  m_pList->AddInteger(Id("number"), 4);
  // A death test runs its statement in a child process, so clips loaded before the bad item do not
  // stay in this one.
  EXPECT_DEATH(CAnimLoader::LoadFromTable(kList, "Anims/", "Test", false), "item 0x[0-9A-F]+ of an animation list is not a string");
  EXPECT_DEATH(CAnimLoader::UnloadFromTable(kList, "Test"), "not a string");
  // The cast picks the overload taking a list pointer: a null list stops the program, while an
  // unknown list id returns 0.
  EXPECT_DEATH(CAnimLoader::LoadFromTable(static_cast<const CTable*>(nullptr), "", "Test", false), "no animation list");
}

}  // namespace
}  // namespace asset_test
