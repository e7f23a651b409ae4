// What the networking tests start from: the table environment (heaps, SysIDs, table pools),
// "HeapTemp", the networking layer's memory, this console's platform id, and the console's
// network service on loopback only.
#pragma once

#include "Console/SO/SO.h"
#include "NetStartUp.h"
#include "Support/TableTestEnvironment.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

class CNetTestEnvironment : public CTableTestEnvironment {
 public:
  void SetUp() override {
    CTableTestEnvironment::SetUp();
    const u32 heapTemp = CStringToID("HeapTemp");
    if (!MemHeapExists(heapTemp)) {
      MemAliasHeap(heapTemp, STRATEGY_HI_LO, CStringToID("HeapTest"));
    }
    g_cEngineConfig.m_eMajorPlatform = MAJOR_PLATFORM_WII;
    SOSetInterface(SO_INTERFACE_LOOPBACK);
    NetCreateMemory();
  }
};

// Put VORN_NET_TEST_ENVIRONMENT(); in one source file of a test folder.
#define VORN_NET_TEST_ENVIRONMENT()                            \
  static ::testing::Environment* const s_pNetTestEnvironment = \
      ::testing::AddGlobalTestEnvironment(new CNetTestEnvironment)
