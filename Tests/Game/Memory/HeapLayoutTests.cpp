// The game's heap layout on top of the engine's and the graphics layer's heaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Renderware/RwMemory.h"
#include "System/Core/CoreHashItemPool.h"
#include "System/Core/SysID.h"
#include "System/Memory/MemHeapRecords.h"
#include "System/Memory/Memory.h"
#include "Console/OS/OS.h"
#include "System/Platform/AppHooks.h"
#include "System/Platform/EngineMemory.h"

namespace {

// Builds the engine, graphics and game heaps once for the suite and then checks their order,
// names, strategies, sizes and the memory they sit in. Fixed heaps are checked by the address of
// their area, aliases by sharing the area of the heap they stand for. Since the tests share one
// set of heaps, the player heap test has to destroy what it creates and put the globals it changes
// back.
MEMHEAP_S* Heap(const char* name) {
  // Held for the lookup alone; callers read the heap after the lock is gone.
  CMemLock lock;
  return MemFindHeap(CStringToID(name));
}

// True when the area's first byte lies inside the memory of the heap named.
bool CarvedFrom(const MEMAREA_S* area, const char* parent) {
  const MEMAREA_S* outer = Heap(parent)->m_pArea;
  const char* p = static_cast<const char*>(area->m_pAreaStart);
  // The range is half open: the outer heap's first byte counts as inside, the address of its tail
  // guard as outside.
  return p >= static_cast<const char*>(outer->m_pAreaStart) && p < reinterpret_cast<const char*>(outer->m_pTailGuard);
}

class CHeapLayoutTest : public ::testing::Test {
 protected:
  // The order matters: engine memory comes before the pools, the string table is up before the
  // game's heaps are registered, and the game's heaps come last because they are carved from or
  // aliased to earlier ones.
  static void SetUpTestSuite() {
    OSInit();
    InitEngineMemory();
    InitUniqueSysIDPool();
    CCoreHashItemPool::AllocGlobalPool(10240, 1);
    InitSysIDStringTable();
    InitRenderwareMemory();
    InitApplicationMemory();
  }
};

struct SHeapRow {
  const char* m_pName;
  u32 m_iStrategy;
  const char* m_pAliasOf;  // null for a fixed heap
};

// Rows stand in order of registration, which the first test relies on, so a new heap belongs at
// its own place and not simply at the end. Twelve rows are aliases, ten of HeapPerm and two of
// HeapRwEvent; four are fixed.
const SHeapRow kRows[] = {
    {"HeapFragments", 0, "HeapPerm"},      {"HeapAssetManager", 0, "HeapPerm"},
    {"HeapRiderAnims", 0, "HeapPerm"},     {"HeapDroneAnims", 0, "HeapPerm"},
    {"HeapKYVAI", 1, "HeapPerm"},          {"HeapKYVGame", 1, "HeapPerm"},
    {"HeapScriptVars", 0, "HeapPerm"},     {"HeapConstCollision", 0, "HeapPerm"},
    {"HeapFileSystem", 0, "HeapPerm"},     {"HeapAudioPerm", 0, "HeapPerm"},
    {"HeapAudioStreamBuffers", 0, nullptr}, {"HeapAudioSamples", 0, nullptr},
    {"HeapAudioTemp", 0, "HeapRwEvent"},   {"HeapMovieData", 0, "HeapRwEvent"},
    {"HeapParticleManager", 1, nullptr},   {"HeapLogicalGame", 0, nullptr},
};

TEST_F(CHeapLayoutTest, TheSixteenHeapsAreRegisteredInOrderWithTheirNamesStrategiesAndTargets) {
  // Starting from HeapRwEvent's owner word means that the first row, too, must have been
  // registered after the graphics heaps.
  u32 previous = MemHeapOwnerWord(Heap("HeapRwEvent"));
  for (const SHeapRow& row : kRows) {
    SCOPED_TRACE(row.m_pName);
    MEMHEAP_S* heap = Heap(row.m_pName);
    ASSERT_NE(heap, nullptr);
    EXPECT_STREQ(GetStringFromSysID(heap->m_iHeapID), row.m_pName);
    EXPECT_EQ(heap->m_iStrategy & STRATEGY_MASK, row.m_iStrategy);
    EXPECT_GT(MemHeapOwnerWord(heap), previous);
    previous = MemHeapOwnerWord(heap);
    if (row.m_pAliasOf != nullptr) {
      // An alias shares the very area of its target, so it takes no memory of its own.
      EXPECT_EQ(heap->m_pArea, Heap(row.m_pAliasOf)->m_pArea);
    }
  }
}

TEST_F(CHeapLayoutTest, OnlyTheStreamBuffersComeFromTheFastBankAndTheCurrentHeapIsDefaultAgain) {
  ASSERT_NE(Heap("HeapPermFast"), nullptr);
  EXPECT_EQ(Heap("HeapPermFast")->m_iHeapID, 0x13C5CEBBu);
  EXPECT_TRUE(CarvedFrom(Heap("HeapAudioStreamBuffers")->m_pArea, "HeapPermFast"));
  for (const char* name : {"HeapAudioSamples", "HeapParticleManager", "HeapLogicalGame"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(CarvedFrom(Heap(name)->m_pArea, "HeapPerm"));
  }
  {
    CMemLock lock;
    // Setting up the game's heaps must leave the default heap current, or later allocations would
    // land in another one.
    EXPECT_EQ(MemGetCurrentHeap()->m_iHeapID, CStringToID("HeapDefault"));
  }
  const u32 logical = MemGetHeapFreeMemory(CStringToID("HeapLogicalGame"));
  // The heap is 0x29400 bytes, 168,960, and its own bookkeeping may take less than 256 of them, so
  // the free size must lie above 168,704.
  EXPECT_LE(logical, 0x29400u);
  EXPECT_GT(logical, 0x29400u - 256);
  EXPECT_GT(MemGetHeapFreeMemory(CStringToID("HeapAudioStreamBuffers")), 0x88000u - 256);
}

// The player heaps: a 921,600-byte geometry heap per slot from the fast bank's temporary
// end, its texture and skin names aliases of it; the career's home game leaves slots 0 and 2.
struct SPlayerHeapCase {
  const char* m_pName;
  bool m_bHomeGame;
  std::vector<int> m_Missing;
};

TEST_F(CHeapLayoutTest, PlayerHeapsAreMadeFromTheFastBankAndFreedWithoutLeaking) {
  const SPlayerHeapCase cases[] = {{"any game", false, {}}, {"career home game", true, {0, 2}}};
  CGameFlow& flow = CGameFlow::Get();
  // Measured before any player heap exists; each round has to come back to exactly this figure.
  const u32 fastFree = MemGetHeapFreeMemory(CStringToID("HeapTempFast"));
  for (const SPlayerHeapCase& c : cases) {
    SCOPED_TRACE(c.m_pName);
    // The save type, the game area and the current event are set together to describe the career
    // home game; the other case changes all three.
    gSetCurrentSaveDataType(c.m_bHomeGame ? SAVED_DATA_VORN_EVENT : SAVED_DATA_CUSTOM_GAME);
    gGameArea = c.m_bHomeGame ? GAME_AREA_CAREER : GAME_AREA_QUICKPLAY;
    CCareerManager::Get()->m_iCurrentEvent = c.m_bHomeGame ? 0x6EED9C44 : 0;
    // The second round shows that the names and the memory can be used again after the heaps were
    // destroyed.
    for (int round = 0; round < 2; ++round) {
      flow.CreatePlayerHeaps();
      for (int slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE(slot);
        const bool missing = std::find(c.m_Missing.begin(), c.m_Missing.end(), slot) != c.m_Missing.end();
        MEMHEAP_S* geometry = nullptr;
        {
          CMemLock lock;
          geometry = MemFindHeap(CGameFlow::ms_iPlayerHeapGeometryNames[slot]);
        }
        if (missing) {
          EXPECT_EQ(geometry, nullptr);
          // A slot left out has a null memory pointer as well as no heap, and destroying the
          // player heaps must cope with that gap.
          EXPECT_EQ(flow.m_pPlayerHeapMem[slot], nullptr);
          continue;
        }
        ASSERT_NE(geometry, nullptr);
        EXPECT_TRUE(CarvedFrom(geometry->m_pArea, "HeapPermFast"));
        EXPECT_EQ(geometry->m_iStrategy & STRATEGY_MASK, 0u);
        EXPECT_LE(MemGetHeapFreeMemory(geometry->m_iHeapID), 921600u);
        // Allows under 256 bytes of bookkeeping: the free size lies between 921,345 and 921,600.
        EXPECT_GT(MemGetHeapFreeMemory(geometry->m_iHeapID), 921600u - 256);
        for (u32 alias : {CGameFlow::ms_iPlayerHeapTextureNames[slot], CGameFlow::ms_iPlayerHeapSkinNames[slot]}) {
          CMemLock lock;
          ASSERT_NE(MemFindHeap(alias), nullptr);
          EXPECT_EQ(MemFindHeap(alias)->m_pArea, geometry->m_pArea);
        }
      }
      flow.DestroyPlayerHeaps();
      // Runs over all ten slots, so those never created must also be absent.
      for (int slot = 0; slot < 10; ++slot) {
        EXPECT_FALSE(MemHeapExists(CGameFlow::ms_iPlayerHeapGeometryNames[slot]));
        EXPECT_FALSE(MemHeapExists(CGameFlow::ms_iPlayerHeapSkinNames[slot]));
      }
      EXPECT_EQ(MemGetHeapFreeMemory(CStringToID("HeapTempFast")), fastFree);
    }
  }
  // Puts the globals back so that a later test does not run as a career home game.
  gSetCurrentSaveDataType(SAVED_DATA_CUSTOM_GAME);
  gGameArea = GAME_AREA_NONE;
  CCareerManager::Get()->m_iCurrentEvent = 0;
}

}  // namespace
