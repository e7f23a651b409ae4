/*
 * Prepares memory and the id and hash-item services once for a test program, and lets a test
 * switch the extra-memory flag for a scope.
 */
#include "Support/EngineTestEnvironment.h"

#include <cstdlib>

#include "System/Config/EngineConfig.h"
#include "System/Core/CoreHashItemPool.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kTestHeapSize = 32u << 20;
const u32 kOverflowHeapSize = 4u << 20;
const int kHashItemPoolSize = 10240;
}  // namespace

void CEngineTestEnvironment::SetUp() {
  // The order matters: the memory system comes before any heap, and "HeapTest" before the alias
  // that refers to it.
  MemInitSystem();
  MemCreateHeap(CStringToID("HeapTest"), STRATEGY_LO_HI, std::malloc(kTestHeapSize), kTestHeapSize);
  MemAliasHeap(CStringToID("HeapDebug"), STRATEGY_LO_HI, CStringToID("HeapTest"));
  MemCreateHeap(CStringToID("HeapOverflow"), STRATEGY_LO_HI, std::malloc(kOverflowHeapSize), kOverflowHeapSize);
  g_cEngineConfig.m_bGotExtraMemory = false;
  InitUniqueSysIDPool();
  CCoreHashItemPool::AllocGlobalPool(kHashItemPoolSize, 1);
  InitSysIDStringTable();
}

// The old flag is saved before the body overwrites it, so nested scopes unwind correctly.
CScopedExtraMemory::CScopedExtraMemory(bool bExtra) : m_bSaved(g_cEngineConfig.m_bGotExtraMemory) {
  g_cEngineConfig.m_bGotExtraMemory = bExtra;
}

CScopedExtraMemory::~CScopedExtraMemory() { g_cEngineConfig.m_bGotExtraMemory = m_bSaved; }
