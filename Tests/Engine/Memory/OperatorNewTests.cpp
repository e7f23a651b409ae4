// Global operator new and delete: when they go to the engine heaps and when to malloc.
#include <thread>

#include "Console/OS/OS.h"
#include "MemoryTestFixture.h"

namespace {
// Runs fn on a thread made by OSCreateThread, an engine thread, and waits for it.
template <class Fn>
void OnEngineThread(Fn fn) {
  // Adapts the plain function pointer OSCreateThread takes: Run gets the address of call and
  // invokes fn through it. call and fn live in this stack frame, so the thread has to be joined
  // before the function returns.
  struct Call {
    Fn* fn;
    static void* Run(void* p) {
      (*static_cast<Call*>(p)->fn)();
      return nullptr;
    }
  } call{&fn};
  OSThread thread;
  ASSERT_TRUE(OSCreateThread(&thread, &Call::Run, &call, nullptr, 0, 16, 0));
  // The thread is created suspended and runs fn only after this.
  OSResumeThread(&thread);
  ASSERT_TRUE(OSJoinThread(&thread, nullptr));
}

// No test assertion may run while routing is on: its message would come from a heap.
s32 UsedBlocks(const char* name) {
  CMemLock lock;
  return MemFindHeap(CStringToID(name))->m_iUsedBlocks;
}
}  // namespace

TEST_F(CMemoryTest, NewGoesToTheHeapsOnlyFromEngineThreadsWithRoutingOn) {
  struct Case {
    const char* what;
    bool route;
    bool engineThread;
    bool hostScope;
    bool inHeap;
  };
  const Case cases[] = {
      {"routing on, engine thread", true, true, false, true},
      {"routing off", false, true, false, false},
      {"inside a host-allocation scope", true, true, true, false},
      {"a thread of the host", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The results start at values that differ from a good run, so a body that did not run is
    // noticed.
    bool inHeap = false;
    s32 usedWhileLive = -1;
    s32 usedAfterDelete = -1;
    // The body only stores what it sees; the checks wait until routing is off again.
    auto body = [&] {
      int* p = nullptr;
      if (c.hostScope) {
        OSHostAllocScope host;
        p = new int[100];
      } else {
        p = new int[100];
      }
      inHeap = MemIsHeapAddress(p);
      usedWhileLive = UsedBlocks("HeapTest");
      // The delete runs outside the host scope even when the new was inside it, so memory from
      // malloc has to be recognised without the scope's help.
      delete[] p;
      usedAfterDelete = UsedBlocks("HeapTest");
    };
    MemRouteOperatorNew(c.route);
    if (c.engineThread) {
      OnEngineThread(body);
    } else {
      std::thread(body).join();
    }
    MemRouteOperatorNew(false);
    EXPECT_EQ(inHeap, c.inHeap);
    EXPECT_EQ(usedWhileLive, c.inHeap ? 1 : 0);
    EXPECT_EQ(usedAfterDelete, 0);
  }
}

TEST_F(CMemoryTest, RoutedNewUsesTheCurrentHeapAndHonoursAlignment) {
  // The alignment of 256 is beyond what plain new guarantees, so new picks the overload that takes
  // an alignment.
  struct alignas(256) SWide {
    u8 m_aBytes[256];
  };
  CreateHeap("HeapOther", STRATEGY_HI_LO);
  MEMHEAP_S* owners[3] = {};
  uintptr_t wideAddress = 1;
  s32 usedWhileLive = -1;
  MemRouteOperatorNew(true);
  OnEngineThread([&] {
    MemPushHeap(CStringToID("HeapOther"));
    // new has to return a real pointer even for zero elements, whereas MemMalloc(0) gives null.
    // The block counts as used, which makes three.
    char* empty = new char[0];
    SWide* wide = new SWide;
    long* one = new long(7);
    usedWhileLive = UsedBlocks("HeapOther");
    owners[0] = Owner(empty);
    owners[1] = Owner(wide);
    owners[2] = Owner(one);
    wideAddress = reinterpret_cast<uintptr_t>(wide);
    delete[] empty;
    delete wide;
    delete one;
    MemPopHeap();
  });
  MemRouteOperatorNew(false);
  EXPECT_EQ(usedWhileLive, 3);
  for (MEMHEAP_S* owner : owners) {
    EXPECT_EQ(owner, Heap("HeapOther"));
  }
  EXPECT_EQ(wideAddress % 256, 0u);
  ExpectEmpty("HeapOther");
}

TEST_F(CMemoryTest, DeleteOnAnyThreadGivesHeapMemoryBackToItsHeap) {
  int* p = nullptr;
  MemRouteOperatorNew(true);
  OnEngineThread([&] { p = new int(3); });
  // A plain std::thread does not allocate from the heaps, yet its delete has to give the block
  // back to HeapTest.
  std::thread([&] { delete p; }).join();
  MemRouteOperatorNew(false);
  ExpectEmpty("HeapTest");
}
