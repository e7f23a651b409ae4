/*
 * Checks where the transport's ENet allocations come from, and that refused sends give their
 * memory back. PoolOf names the pool a pointer lies in, and CPoolDrain empties a pool for the
 * length of a scope, so that a request has to move on to another source or fail. The pools and the
 * sharing flag are static members of CNetTransport, so the tests share them and must leave them as
 * they found them. The first tests call the allocator directly; the fixture's tests send between
 * two connected consoles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NetTestHarness.h"
#include "NetTransport/CNetTransport.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/Memory/MemoryPool.h"

namespace {
// Which ENet pool holds p: 0 to 5 in order of item size (the unreliable pool last), or -1.
int PoolOf(const void* p) {
  const CMemoryPool* const pools[6] = {CNetTransport::ms_pEnetPool48,   CNetTransport::ms_pEnetPool256,
                                       CNetTransport::ms_pEnetPool768,  CNetTransport::ms_pEnetPool1024,
                                       CNetTransport::ms_pEnetPool2048, CNetTransport::ms_pEnetPoolMTU};
  for (int i = 0; i < 6; ++i) {
    if (pools[i] != nullptr && pools[i]->IsWithinPool(p)) {
      return i;
    }
  }
  return -1;
}

// Takes every free item of a pool; gives them back at the end of the scope.
class CPoolDrain {
 public:
  explicit CPoolDrain(CMemoryPool* pool) : m_pool(pool) {
    // Runs until AllocItem returns null. The items are kept because the pool stays empty only
    // while they are held.
    while (void* p = pool->AllocItem(pool->m_iChunkItemLength)) {
      m_items.push_back(p);
    }
  }
  ~CPoolDrain() {
    for (void* p : m_items) {
      m_pool->FreeItem(p, m_pool->m_iChunkItemLength);
    }
  }
  // A copy would hold the same items and free them a second time.
  CPoolDrain(const CPoolDrain&) = delete;
  CPoolDrain& operator=(const CPoolDrain&) = delete;
  CMemoryPool* m_pool;
  std::vector<void*> m_items;
};

TEST(TransportMemory, ReliableAllocationsTakeTheSmallestPoolThatFitsThenTheHeap) {
  const struct {
    size_t m_size;
    // The edges matter: 48 still fits pool 0 and 49 moves to pool 1. 3000 is larger than the
    // biggest pool, so PoolOf gives -1 and the memory must come from the heap.
    int m_pool;
  } cases[] = {{1, 0}, {48, 0}, {49, 1}, {256, 1}, {700, 2}, {1000, 3}, {2000, 4}, {2048, 4}, {3000, -1}};
  const u32 heapENet = CStringToID("HeapENet");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_size);
    const u32 freeBefore = MemGetHeapFreeMemory(heapENet);
    void* p = CNetTransport::ENetAlloc(c.m_size);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(c.m_pool, PoolOf(p));
    CNetTransport::ENetFree(p);
    EXPECT_EQ(freeBefore, MemGetHeapFreeMemory(heapENet));
  }
}

TEST(TransportMemory, AFullPoolPassesTheRequestOn) {
  CPoolDrain drain48(CNetTransport::ms_pEnetPool48);
  void* p = CNetTransport::ENetAlloc(40);
  EXPECT_EQ(1, PoolOf(p));
  CNetTransport::ENetFree(p);
  // drain48 is still in force here, but 1500 bytes pass over the smaller pools anyway.
  CPoolDrain drain2048(CNetTransport::ms_pEnetPool2048);
  p = CNetTransport::ENetAlloc(1500);
  EXPECT_EQ(5, PoolOf(p));  // after the 2048-byte pool, the unreliable pool
  CNetTransport::ENetFree(p);
}

TEST(TransportMemory, UnreliableDataNeverTouchAHeap) {
  void* p = CNetTransport::ENetUnreliableAlloc(40);
  EXPECT_EQ(5, PoolOf(p));
  CNetTransport::ENetFree(p);
  p = CNetTransport::ENetUnreliableAlloc(1500);
  EXPECT_EQ(5, PoolOf(p));
  CNetTransport::ENetFree(p);
  // With sharing off, 1600 bytes are refused although the 2048-byte pool could hold them.
  EXPECT_EQ(nullptr, CNetTransport::ENetUnreliableAlloc(1600));
  {
    CPoolDrain drain(CNetTransport::ms_pEnetPoolMTU);
    EXPECT_EQ(nullptr, CNetTransport::ENetUnreliableAlloc(40));
    // The flag is static and outlives the test, so it is set back to 0 below. With it on, 40 bytes
    // fall through to pool 0 and 1600 bytes to pool 4.
    CNetTransport::m_bShareReliableMem = 1;
    p = CNetTransport::ENetUnreliableAlloc(40);
    EXPECT_EQ(0, PoolOf(p));
    CNetTransport::ENetFree(p);
    p = CNetTransport::ENetUnreliableAlloc(1600);
    EXPECT_EQ(4, PoolOf(p));
    CNetTransport::ENetFree(p);
    CNetTransport::m_bShareReliableMem = 0;
  }
}

class TransportMemorySendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a.EnterNetMode();
    b.EnterNetMode();
    handle = ConnectConsoles(a, b);
    ASSERT_NE(CNetTransport::INVALID_NET_HANDLE, handle);
  }
  CTestConsole a;
  CTestConsole b;
  u32 handle = 0;
};

TEST_F(TransportMemorySendTest, ARefusedSendReleasesItsPacket) {
  auto inUse = [] {
    return CNetTransport::ms_pEnetPool48->m_iNumAllocatedItems + CNetTransport::ms_pEnetPool256->m_iNumAllocatedItems +
           CNetTransport::ms_pEnetPoolMTU->m_iNumAllocatedItems;
  };
  const int before = inUse();
  EXPECT_FALSE(a.Send(handle, 3, std::vector<u8>(20, 1), true));  // no such channel
  EXPECT_FALSE(a.Send(handle, 7, std::vector<u8>(20, 1), false));
  EXPECT_EQ(before, inUse());

  // A slot whose ENet connection is still being made.
  CTestConsole c;
  c.EnterNetMode();
  const u32 pending = a.m_transport.ConnectToPeer(c.Address(), false);
  // One frame takes the slot from no ENet peer to a peer that is still connecting, which is the
  // state the refusal needs.
  a.Update();
  ASSERT_NE(nullptr, a.m_transport.GetPeer(pending)->m_pPeer);
  const int pendingBefore = inUse();
  EXPECT_FALSE(a.Send(pending, 1, std::vector<u8>(20, 1), true));
  EXPECT_EQ(pendingBefore, inUse());
}

TEST_F(TransportMemorySendTest, AFullUnreliablePoolRefusesUnreliableSendsOnly) {
  const std::vector<u8> datagram(1500, 0x5A);
  {
    CPoolDrain drain(CNetTransport::ms_pEnetPoolMTU);
    EXPECT_FALSE(a.Send(handle, 1, datagram, false));
    EXPECT_TRUE(a.Send(handle, 1, datagram, true));
  }
  EXPECT_TRUE(a.Send(handle, 1, datagram, false));
  // Two messages, not three: the unreliable send refused during the drain never reaches b.
  EXPECT_TRUE(RunUntil({&a, &b}, [&] { return b.Received().size() == 2; }));
}

TEST_F(TransportMemorySendTest, RunningOutOfMemoryRefusesTheSendAndKeepsTheConnection) {
  std::vector<void*> taken;
  {
    CPoolDrain drains[] = {CPoolDrain(CNetTransport::ms_pEnetPool48),   CPoolDrain(CNetTransport::ms_pEnetPool256),
                           CPoolDrain(CNetTransport::ms_pEnetPool768),  CPoolDrain(CNetTransport::ms_pEnetPool1024),
                           CPoolDrain(CNetTransport::ms_pEnetPool2048), CPoolDrain(CNetTransport::ms_pEnetPoolMTU)};
    // 4096 bytes fit no pool and so eat the heap in large pieces. The 64-byte requests after that
    // use up what is left in smaller pieces.
    while (void* p = CNetTransport::ENetAlloc(4096)) {
      taken.push_back(p);
    }
    while (void* p = CNetTransport::ENetAlloc(64)) {
      taken.push_back(p);
    }
    EXPECT_FALSE(a.Send(handle, 1, std::vector<u8>(100, 1), true));
    EXPECT_FALSE(a.Send(handle, 1, std::vector<u8>(100, 1), false));
    // Given back before the sends below, which need memory again on both consoles, since they live
    // in one process.
    for (void* p : taken) {
      CNetTransport::ENetFree(p);
    }
  }
  EXPECT_TRUE(a.Send(handle, 1, std::vector<u8>(100, 2), true));
  ASSERT_TRUE(RunUntil({&a, &b}, [&] { return !b.Received().empty(); }));
  EXPECT_EQ(std::vector<u8>(100, 2), b.Received()[0]->m_data);
  EXPECT_TRUE(a.Handles(SNetRecord::DISCONNECTED).empty());
}
}  // namespace
