// The start-up heap layout. Each case runs in a child process, since the layout
// takes the process's arenas and routes operator new for good.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "Console/OS/OS.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/MemTracker.h"
#include "System/Memory/Memory.h"
#include "System/Platform/EngineMemory.h"
#include "System/Platform/WPADMemory.h"

namespace {
int s_iFailures = 0;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "failed: %s\n", what);
    ++s_iFailures;
  }
}

void LayOut(bool extraMemory, bool restrictMemory) {
  OSInit();
  g_cEngineConfig.m_bGotExtraMemory = extraMemory;
  g_cEngineConfig.m_bRestrictMemory = restrictMemory;
  InitEngineMemory();
}

const char* const kHeaps[] = {"HeapMEM2", "HeapMEM1",    "HeapPerm",  "HeapPermFast", "HeapDefault",
                              "HeapTemp", "HeapTempFast", "HeapDebug", "HeapOverflow"};

void CheckRetailLayout() {
  LayOut(false, true);
  for (const char* name : kHeaps) {
    Check(MemHeapExists(CStringToID(name)), name);
  }
  Check(MemGetHeapFreeMemory(CStringToID("HeapMEM2")) == 0, "HeapPerm took all of HeapMEM2");
  Check(MemGetHeapFreeMemory(CStringToID("HeapMEM1")) == 0, "HeapPermFast took all of HeapMEM1");

  // Permanent data grows from the bottom of HeapPerm, temporary data from its top.
  const u32 before = MemGetHeapFreeMemory(CStringToID("HeapPerm"));
  char* perm = new char[1000];
  MemPushHeap(CStringToID("HeapTemp"));
  char* temp = new char[1000];
  MemPopHeap();
  Check(perm < temp, "HeapDefault allocates below HeapTemp");
  Check(MemGetHeapFreeMemory(CStringToID("HeapPerm")) < before, "new goes to the engine heaps");
  Check(MemGetHeapFreeMemory(CStringToID("HeapDebug")) == MemGetHeapFreeMemory(CStringToID("HeapPerm")),
        "without extra memory HeapDebug is an alias of HeapPerm");
  delete[] temp;
  delete[] perm;
  Check(MemGetHeapFreeMemory(CStringToID("HeapPerm")) == before, "freed blocks return to the rover");

  void* remote = WPAD_MemMalloc(64);
  Check(remote != nullptr && WPAD_MemFree(remote), "the remote driver's allocator");
}

void CheckDevelopmentLayout(bool restrictMemory) {
  LayOut(true, restrictMemory);
  for (const char* name : kHeaps) {
    Check(MemHeapExists(CStringToID(name)), name);
  }
  const u32 debugFree = MemGetHeapFreeMemory(CStringToID("HeapDebug"));
  Check(debugFree != MemGetHeapFreeMemory(CStringToID("HeapPerm")), "HeapDebug is a heap of its own");
  if (restrictMemory) {
    // What is left of the second arena for the game is the retail budget.
    const u32 perm = MemGetHeapFreeMemory(CStringToID("HeapPerm"));
    Check(perm < g_iFinalBuildHeapSize && perm > g_iFinalBuildHeapSize - 1024, "HeapPerm is the retail budget");
  } else {
    // 12 MB, and what the tracker's 64-bit records take beyond the console's 144 bytes each.
    const u32 debugSize = 0xC00000 + NUM_TRACKER_BLOCKS * static_cast<u32>(sizeof(CMemTrackerBlock) - 144);
    Check(debugFree > debugSize - 1024 && debugFree < debugSize, "HeapDebug has 12 MB and the wider records");
  }
}
}  // namespace

TEST(EngineMemory, RetailLayout) {
  EXPECT_EXIT((CheckRetailLayout(), _exit(s_iFailures)), testing::ExitedWithCode(0), "");
}

TEST(EngineMemory, DevelopmentLayout) {
  EXPECT_EXIT((CheckDevelopmentLayout(false), _exit(s_iFailures)), testing::ExitedWithCode(0), "");
}

TEST(EngineMemory, DevelopmentLayoutRestrictedToTheRetailBudget) {
  EXPECT_EXIT((CheckDevelopmentLayout(true), _exit(s_iFailures)), testing::ExitedWithCode(0), "");
}
