// The render library's heap layout: which block and which end each graphics heap takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "Renderware/RsGlobal.h"
#include "Renderware/RwMemory.h"
#include "Support/EngineTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

// Checks where the render library's named heaps land in memory. The suite creates one permanent
// and one fast heap, runs InitRenderwareMemory over them once, then judges a heap name by the
// address of a small allocation made on it. Those allocations are not freed, so the tests share
// one layout that fills up and compare addresses with a slack instead of exact values. A separate
// test covers the global screen size.
VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
const u32 kPermSize = 48u << 20;
const u32 kFastSize = 1u << 20;
// Room for heap and block headers.
const uintptr_t kSlack = 1024;

class RwMemoryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_pPerm = static_cast<u8*>(std::malloc(kPermSize));
    MemCreateHeap(CStringToID("HeapPerm"), STRATEGY_PERM, s_pPerm, kPermSize);
    MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapPerm"));
    s_pFast = static_cast<u8*>(std::malloc(kFastSize));
    MemCreateHeap(CStringToID("HeapPermFast"), STRATEGY_PERM, s_pFast, kFastSize);
    MemAliasHeap(CStringToID("HeapTempFast"), STRATEGY_TEMP, CStringToID("HeapPermFast"));
    // Must follow the heap set-up, because the blocks it takes come from the heaps registered
    // above.
    InitRenderwareMemory();
  }

  // Push and pop have to pair up here, or the heap stack check at the end of
  // EachNameTakesItsBlockAndEnd would see a leftover heap.
  static uintptr_t AllocOn(const char* heap) {
    MemPushHeap(CStringToID(heap));
    void* p = MemMalloc(16);
    MemPopHeap();
    return reinterpret_cast<uintptr_t>(p);
  }
  static uintptr_t PermBase() { return reinterpret_cast<uintptr_t>(s_pPerm); }

  static u8* s_pPerm;
  static u8* s_pFast;
};
u8* RwMemoryTest::s_pPerm = nullptr;
u8* RwMemoryTest::s_pFast = nullptr;

TEST_F(RwMemoryTest, GeometryAndGlobalShareOneBlockFromOppositeEnds) {
  const uintptr_t global = AllocOn("HeapRwGlobal");
  const uintptr_t geometry = AllocOn("HeapRwGeometry");
  EXPECT_EQ(g_iRwGlobalHeapSize, 40960000u);
  // The subtraction is unsigned, so an address below the block wraps to a huge value and fails
  // too.
  EXPECT_LT(global - PermBase(), kSlack) << "low end of \"HeapPerm\"";
  // From the first bytes of the block to its last.
  ASSERT_GT(geometry, global);
  // The 16 adds the probe's own length, so the span must lie above 40958976 and at most at
  // 40960000.
  EXPECT_LE(geometry + 16 - global, g_iRwGlobalHeapSize);
  EXPECT_GT(geometry + 16 - global, g_iRwGlobalHeapSize - kSlack);
}

TEST_F(RwMemoryTest, EachNameTakesItsBlockAndEnd) {
  const uintptr_t blockEnd = PermBase() + g_iRwGlobalHeapSize + kSlack;
  const struct {
    const char* name;
    bool highEnd;
  } globalNames[] = {{"HeapRwDriverTemp", false}, {"HeapRwDriverPerm", false}, {"HeapRwWorld", false},
                     {"HeapRwFragments", false},  {"HeapRwDriverData", true},  {"HeapRwTexture", true},
                     {"HeapRwAnimAnim", true},    {"HeapRwUserData", true}};
  for (const auto& n : globalNames) {
    const uintptr_t p = AllocOn(n.name);
    ASSERT_GE(p, PermBase()) << n.name;
    ASSERT_LT(p, blockEnd) << n.name;
    // Halfway is 20480000 bytes in, far from both ends, so a few earlier probes cannot tip the
    // result.
    EXPECT_EQ(p > PermBase() + g_iRwGlobalHeapSize / 2, n.highEnd) << n.name;
  }
  const u32 assetHeaps[] = {0x9A6D0EC7, 0x1C773A1B, 0xEDE867C0, 0x3363B368, 0xCEB92B74, 0x004F7DA8, 0xAAB8B97A};
  for (u32 id : assetHeaps) {
    EXPECT_TRUE(MemHeapExists(id)) << std::hex << id;
  }

  // Outside the shared block: the loading screen right after it, images at the top of
  // "HeapPerm", the fast animation heaps in the fast heap.
  const uintptr_t loading = AllocOn("HeapRwLoadingScreen");
  EXPECT_GE(loading, PermBase() + g_iRwGlobalHeapSize);
  EXPECT_LT(loading, blockEnd + kSlack);
  const uintptr_t image = AllocOn("HeapRwImage");
  EXPECT_LT(PermBase() + kPermSize - (image + 16), kSlack);
  const uintptr_t fast = AllocOn("HeapPermAnimFast");
  EXPECT_GE(fast, reinterpret_cast<uintptr_t>(s_pFast));
  EXPECT_LT(fast, reinterpret_cast<uintptr_t>(s_pFast) + kFastSize);

  // No heap is pushed here, so this lands on whichever one InitRenderwareMemory left current.
  const uintptr_t current = reinterpret_cast<uintptr_t>(MemMalloc(16));
  EXPECT_FALSE(current >= PermBase() && current < PermBase() + kPermSize) << "the heap stack is restored";
}

// The sizes are global and stay at 640 x 448 afterwards, so the zero checks need a process that
// has not set them yet.
TEST(RsGlobal, ScreenSizeIsZeroUntilSet) {
  EXPECT_EQ(RsGlobalGetWidth(), 0);
  EXPECT_EQ(RsGlobalGetHeight(), 0);
  RsGlobalSetWidth(640);
  RsGlobalSetHeight(448);
  EXPECT_EQ(RsGlobalGetWidth(), 640);
  EXPECT_EQ(RsGlobalGetHeight(), 448);
}
}  // namespace
