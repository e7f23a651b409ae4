// The asset manager's heap descriptors: named sets registered once and made a thread's
// current descriptors, the four structures of a thread's slot, and one slot per loading
// thread for at most ten threads.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "Assets/AssetManager.h"
#include "Console/OS/OS.h"
#include "Support/EngineTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
// Fills the descriptor fields with base + 1 to base + 15 in declaration order, so a value read
// back tells which field it came from: with base 100, heapGeometry, the seventh geometry member,
// reads 109. Reordering the structures changes the numbers the tests expect. threadID and setName
// get values that must not turn up in a thread's slot.
SAllocDescSet MakeSet(u32 base) {
  SAllocDescSet set = {};
  set.threadID = 0x5EED;
  set.setName = base;
  set.textureAlloc = {base + 1, base + 2};
  set.geometryAlloc = {base + 3, base + 4, base + 5, base + 6, base + 7, base + 8, base + 9, base + 10, base + 11,
                       base + 12};
  set.animationAlloc = {base + 13, base + 14};
  set.lightsetAlloc = {base + 15};
  return set;
}

// Threads that claim their slots one after another (the slots are not locked) and hold them
// until the gate opens.
class CThreadGate {
 public:
  void Arrive() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    ++m_iArrived;
    m_Changed.notify_all();
  }
  // Returns at once if enough threads have arrived, so a count of 0 does not block and a late
  // caller misses nothing.
  void WaitForArrivals(int count) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [&] { return m_iArrived >= count; });
  }
  // The gate stays open from here on, so threads that come later pass straight through.
  void Open() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_bOpen = true;
    m_Changed.notify_all();
  }
  void WaitUntilOpen() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [&] { return m_bOpen; });
  }

 private:
  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  int m_iArrived = 0;
  bool m_bOpen = false;
};

class AllocDescSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The threadsafe style runs a death test in a fresh start of the test program, not in a bare
    // fork, which matters because these tests create threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* pAlias : {"HeapAssetManager", "HeapPerm"}) {
      // TearDown leaves the heaps alone, so later tests find the aliases already made.
      if (!MemHeapExists(CStringToID(pAlias))) {
        MemAliasHeap(CStringToID(pAlias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    CAssetManager::Initialize(1500, 800, 2000, 16, 8, 32);
    m_pManager = CAssetManager::s_pGlobalAssetManager;
  }
  // Needed between tests, since a second Initialize without it stops the program.
  void TearDown() override { CAssetManager::Shutdown(); }

  CAssetManager* m_pManager = nullptr;
};

TEST_F(AllocDescSetTest, RegisteredSetsAreFoundByNameAndNotCopied) {
  SAllocDescSet level = MakeSet(100);
  ASSERT_TRUE(m_pManager->AddAllocDescSet(&level, CStringToID("Level")));
  const CAllocDescSetAsset* pRecord = m_pManager->GetAllocDescSet(CStringToID("Level"));
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->m_Id, CStringToID("Level"));
  // The record points at the caller's set, which must stay alive for as long as it is registered.
  EXPECT_EQ(pRecord->m_pAsset, &level);
  EXPECT_FALSE(pRecord->m_bAliased);
  EXPECT_EQ(m_pManager->GetAllocDescSet(CStringToID("Shell")), nullptr);
}

TEST_F(AllocDescSetTest, ASecondSetUnderOneNameIsRefusedAndTheFirstKept) {
  SAllocDescSet first = MakeSet(100);
  SAllocDescSet second = MakeSet(200);
  ASSERT_TRUE(m_pManager->AddAllocDescSet(&first, CStringToID("Level")));
  // A duplicate is refused with false and does not stop the program.
  EXPECT_FALSE(m_pManager->AddAllocDescSet(&second, CStringToID("Level")));
  EXPECT_EQ(m_pManager->GetAllocDescSet(CStringToID("Level"))->m_pAsset, &first);
}

TEST_F(AllocDescSetTest, SetAllocDescSetCopiesTheFourStructuresIntoTheThreadsSlot) {
  SAllocDescSet level = MakeSet(100);
  ASSERT_TRUE(m_pManager->AddAllocDescSet(&level, CStringToID("Level")));
  level.lightsetAlloc.heapLightset = 999;  // the registry holds the caller's set itself
  m_pManager->SetAllocDescSet(CStringToID("Level"));
  const SAllocDescSet* pSlot = m_pManager->GetMainAllocDescriptors();
  // The slot carries the identity of the running thread, not the 0x5EED of the registered set.
  EXPECT_EQ(pSlot->threadID, reinterpret_cast<uintptr_t>(OSGetCurrentThread()));
  EXPECT_EQ(pSlot->setName, 0u) << "the name is not copied";
  EXPECT_EQ(pSlot->textureAlloc.heapGPUTexture, 102u);
  EXPECT_EQ(pSlot->geometryAlloc.heapAnimation, 103u);
  EXPECT_EQ(pSlot->geometryAlloc.heapGPUIndexBuffer, 112u);
  EXPECT_EQ(pSlot->animationAlloc.heapGPUAnimation, 114u);
  EXPECT_EQ(m_pManager->GetLightsetAllocDesc().heapLightset, 999u);
  EXPECT_EQ(m_pManager->GetGeometryAllocDesc().heapGeometry, 109u);
  EXPECT_EQ(m_pManager->GetTextureAllocDesc().heapTexture, 101u);
  EXPECT_EQ(m_pManager->GetAnimationAllocDesc().heapAnimation, 113u);

  // This would show up as 5 if the failed lookup copied anything or if the slot were tied to the
  // set; the slot still reads 101.
  level.textureAlloc.heapTexture = 5;
  m_pManager->SetAllocDescSet(CStringToID("Missing"));
  EXPECT_EQ(m_pManager->GetTextureAllocDesc().heapTexture, 101u) << "an unknown name changes nothing";
  EXPECT_EQ(m_pManager->GetMainAllocDescriptors(), pSlot) << "one slot per thread";
}

TEST_F(AllocDescSetTest, EachStructureOfTheSlotIsReplacedAlone) {
  const SAllocDescSet values = MakeSet(300);
  m_pManager->SetTextureAllocDesc(values.textureAlloc);
  m_pManager->SetGeometryAllocDesc(values.geometryAlloc);
  m_pManager->SetAnimationAllocDesc(values.animationAlloc);
  m_pManager->SetLightsetAllocDesc(values.lightsetAlloc);
  EXPECT_EQ(m_pManager->GetTextureAllocDesc().heapGPUTexture, 302u);
  EXPECT_EQ(m_pManager->GetGeometryAllocDesc().heapVertexBuffer, 308u);
  EXPECT_EQ(m_pManager->GetAnimationAllocDesc().heapAnimation, 313u);
  EXPECT_EQ(m_pManager->GetLightsetAllocDesc().heapLightset, 315u);
  // Replaces a structure that was already set; the texture value 301 must survive it.
  m_pManager->SetLightsetAllocDesc({7});
  EXPECT_EQ(m_pManager->GetLightsetAllocDesc().heapLightset, 7u);
  EXPECT_EQ(m_pManager->GetTextureAllocDesc().heapTexture, 301u);
}

TEST_F(AllocDescSetTest, TenThreadsEachKeepTheirOwnDescriptors) {
  m_pManager->SetLightsetAllocDesc({1000});
  CThreadGate gate;
  // Nine workers and the main thread make ten. The workers write separate elements and are joined
  // before the values are read, so the vector needs no lock.
  std::vector<u32> seen(9);
  std::vector<std::thread> threads;
  for (u32 i = 0; i < 9; ++i) {
    threads.emplace_back([&, i] {
      // Worker i goes on once i others have claimed a slot: worker 0 at once, worker 3 after 0, 1
      // and 2. This keeps the unlocked claims from overlapping.
      gate.WaitForArrivals(static_cast<int>(i));
      m_pManager->SetLightsetAllocDesc({i + 1});
      gate.Arrive();
      // Holding the thread here keeps it alive until the nine slots are taken. It also puts the
      // read below after the other workers' writes, so an overwritten slot would show.
      gate.WaitUntilOpen();
      seen[i] = m_pManager->GetLightsetAllocDesc().heapLightset;
    });
  }
  gate.WaitForArrivals(9);
  gate.Open();
  for (std::thread& t : threads) {
    t.join();
  }
  for (u32 i = 0; i < 9; ++i) {
    EXPECT_EQ(seen[i], i + 1);
  }
  EXPECT_EQ(m_pManager->GetLightsetAllocDesc().heapLightset, 1000u);
}

using AllocDescSetDeathTest = AllocDescSetTest;

// Ten workers fill the slots and wait at the closed gate, so the main thread's request is the
// eleventh. The gate is not opened and nothing is joined, because the process ends in that
// request.
TEST_F(AllocDescSetDeathTest, AnEleventhThreadStops) {
  EXPECT_DEATH(
      {
        CThreadGate gate;
        std::vector<std::thread> threads;
        for (int i = 0; i < 10; ++i) {
          threads.emplace_back([&, i] {
            gate.WaitForArrivals(i);
            m_pManager->GetMainAllocDescriptors();
            gate.Arrive();
            gate.WaitUntilOpen();
          });
        }
        gate.WaitForArrivals(10);
        m_pManager->GetMainAllocDescriptors();
      },
      "Ran out of alloc descriptor sets per thread, raise MAX_ALLOC_DESC!");
}

TEST_F(AllocDescSetDeathTest, ASecondInitializeStops) {
  EXPECT_DEATH(CAssetManager::Initialize(1, 1, 1, 1, 1, 1), "CAssetManager already initialized!");
}
}  // namespace
