// The flow tests name their states in the SysID string table: a heap (also
// "HeapDebug"), the global hash-item pool and the table, made once per test program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "System/Core/CoreHashItemPool.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {

const u32 kTestHeapSize = 4u << 20;

class CFlowTestEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    MemInitSystem();
    MemCreateHeap(CStringToID("HeapTest"), STRATEGY_LO_HI, std::malloc(kTestHeapSize), kTestHeapSize);
    MemAliasHeap(CStringToID("HeapDebug"), STRATEGY_LO_HI, CStringToID("HeapTest"));
    CCoreHashItemPool::AllocGlobalPool(1024, 1);
    InitSysIDStringTable();
  }
};

testing::Environment* const s_pEnvironment = testing::AddGlobalTestEnvironment(new CFlowTestEnvironment);

}  // namespace
