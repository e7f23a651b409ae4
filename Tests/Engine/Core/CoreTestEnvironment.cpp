/*
 * Builds the engine state that the core tests rely on and lets a test switch the extra-memory flag
 * for one scope. The environment object registers itself during static initialisation, and gtest
 * runs its SetUp before the first test.
 */
#include "CoreTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "System/Config/EngineConfig.h"
#include "System/Core/CoreHashItemPool.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kTestHeapSize = 32u << 20;
const u32 kOverflowHeapSize = 4u << 20;

class CCoreTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    MemInitSystem();
    MemCreateHeap(CStringToID("HeapTest"), STRATEGY_LO_HI, std::malloc(kTestHeapSize), kTestHeapSize);
    MemAliasHeap(CStringToID("HeapDebug"), STRATEGY_LO_HI, CStringToID("HeapTest"));
    MemCreateHeap(CStringToID("HeapOverflow"), STRATEGY_LO_HI, std::malloc(kOverflowHeapSize), kOverflowHeapSize);
    // As start-up does on a console without extra memory.
    g_cEngineConfig.m_bGotExtraMemory = false;
    InitUniqueSysIDPool();
    // Must come before the string table, which takes its items from this pool when extra memory is
    // off.
    CCoreHashItemPool::AllocGlobalPool(10240, 1);
    InitSysIDStringTable();
  }
};

::testing::Environment* const s_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new CCoreTestEnvironment);
}  // namespace

// The old value is saved before the body overwrites it, so nested scopes unwind correctly.
CScopedExtraMemory::CScopedExtraMemory(bool bExtra) : m_bSaved(g_cEngineConfig.m_bGotExtraMemory) {
  g_cEngineConfig.m_bGotExtraMemory = bExtra;
}

CScopedExtraMemory::~CScopedExtraMemory() { g_cEngineConfig.m_bGotExtraMemory = m_bSaved; }
