/*
 * Tests the message registry: which ids it accepts, how it turns packets into messages, how it
 * passes them to handlers and where their memory comes from. A test message registered under its
 * own id sits beside the system messages, so receiving can be checked with a single known field.
 * The registry is a singleton shared by all these tests, so messages taken from it are handed back
 * through FreeMessageObject, and the fixture that swaps its pools puts the old ones back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MessageBytes.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetMessages/CNetSysMessages.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/Memory/MemoryPool.h"

namespace {
const u32 kTestMessageID = 600;

// A message of the test program: one u32.
class CNetMsg_Test : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_Test)
  CNetMsg_Test() : CNetMessage(kTestMessageID), m_iValue(0) {}
  // The id is read again here as the first field, so the buffer must still stand at the start of
  // the packet. The error flag is tested once, after both reads.
  bool CreateFromBuffer(CNetBuffer& buffer) override {
    buffer >> m_iMsgID >> m_iValue;
    return !buffer.m_bReadError;
  }
  bool WriteToBuffer(CNetBuffer& buffer) const override {
    buffer << m_iMsgID << m_iValue;
    return !buffer.m_bWriteError;
  }
  u32 m_iValue;
};

// Registration runs while the program's statics are initialised, before any test starts. The
// result is kept so that a test can check it.
const bool s_bTestRegistered = NetRegisterMessage<CNetMsg_Test>(kTestMessageID);

// Used only for registrations that must be refused. Had the duplicate replaced the real entry for
// id 600, AllocateMessageObject would return null and the test would fail.
CNetMessage* AllocNothing(u32) { return nullptr; }
void FreeNothing(CNetMessage*) {}

TEST(MsgRegistry, RegistersEachIdOnceBelow1024) {
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  EXPECT_TRUE(s_bTestRegistered);
  EXPECT_FALSE(registry.RegisterMessage(1024, &AllocNothing, &FreeNothing));
  EXPECT_FALSE(registry.IsMessageRegistered(1024));
  EXPECT_FALSE(registry.RegisterMessage(kTestMessageID, &AllocNothing, &FreeNothing));
  CNetMessage* pMessage = registry.AllocateMessageObject(kTestMessageID);
  ASSERT_NE(nullptr, pMessage);
  EXPECT_EQ(kTestMessageID, pMessage->m_iMsgID);
  registry.FreeMessageObject(pMessage);
}

// Message 22 is match-making's session event.
TEST(MsgRegistry, TheSystemMessagesHoldIds0To20) {
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  // The range runs past the last known id so that the gaps are tested too: 21 and 23 must be free,
  // while 22 is taken.
  for (u32 id = 0; id <= 23; ++id) {
    const bool expected = id <= 20 || id == 22;
    EXPECT_EQ(expected, registry.IsMessageRegistered(id)) << id;
    if (expected) {
      CNetMessage* pMessage = registry.AllocateMessageObject(id);
      ASSERT_NE(nullptr, pMessage);
      EXPECT_EQ(id, pMessage->m_iMsgID);
      registry.FreeMessageObject(pMessage);
    }
  }
}

TEST(MsgRegistry, PacketsWithoutARegisteredMessageAreDropped) {
  EXPECT_EQ(nullptr, CNetMsgRegistry::Get().AllocateMessageObject(21));
  EXPECT_EQ(nullptr, CPacket(CBytes().U32(21).U32(0).m_bytes).Receive());
  // Three bytes cannot hold the u32 id, so the packet fails before any lookup can succeed.
  EXPECT_EQ(nullptr, CPacket({0, 0, 0}).Receive());
  EXPECT_EQ(nullptr, CPacket({}).Receive());
  EXPECT_EQ(nullptr, CPacket(CBytes().U32(0xFFFFFFFF).m_bytes).Receive());
  // A known id whose fields are missing.
  EXPECT_EQ(nullptr, CPacket(CBytes().U32(kTestMessageID).U16(1).m_bytes).Receive());
}

TEST(MsgRegistry, AReceivedMessageReadsItsFieldsFromThePacket) {
  CPacket packet(CBytes().U32(kTestMessageID).U32(77).m_bytes);
  CNetMessage* pMessage = packet.Receive();
  ASSERT_NE(nullptr, pMessage);
  EXPECT_EQ(77u, static_cast<CNetMsg_Test*>(pMessage)->m_iValue);
  CNetMsgRegistry::Get().FreeMessageObject(pMessage);
}

class CRecordingHandler : public CEventObserver<CNetMsgRegistry::CMsgEvent> {
 public:
  void HandleEvent(const CNetMsgRegistry::CMsgEvent& event) override {
    m_senders.push_back(event.iSendingPeer);
    m_pLast = event.pMessage;
  }
  std::vector<u32> m_senders;
  const CNetMessage* m_pLast = nullptr;
};

TEST(MsgRegistry, HandlersSeeEveryMessageWithItsSender) {
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  CNetMsg_Test message;
  // The dispatcher belongs to the singleton and may already have been set up by an earlier test,
  // so the case without handlers is tried only while it is still uninitialised.
  if (!registry.m_msgDispatcher.IsInitialized()) {
    registry.HandleMessage(3, &message);  // nobody to tell: nothing happens
  }
  CRecordingHandler first, second;
  registry.AddMessageHandler(&first);
  registry.AddMessageHandler(&second);
  registry.AddMessageHandler(&first);  // skipped
  registry.HandleMessage(3, &message);
  // One entry, not two: adding the same handler again did not make it hear the message twice.
  EXPECT_EQ(std::vector<u32>{3}, first.m_senders);
  EXPECT_EQ(std::vector<u32>{3}, second.m_senders);
  EXPECT_EQ(&message, second.m_pLast);
  second.Detach();
  registry.HandleMessage(4, &message);
  EXPECT_EQ((std::vector<u32>{3, 4}), first.m_senders);
  EXPECT_EQ(std::vector<u32>{3}, second.m_senders);
}

TEST(MsgRegistryDeathTest, AnEleventhHandlerAndAnUnregisteredFreeStop) {
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  // The handlers are added in a child process, so the full dispatcher does not carry over into
  // this one.
  EXPECT_DEATH(
      {
        CRecordingHandler handlers[11];
        for (CRecordingHandler& h : handlers) {
          registry.AddMessageHandler(&h);
        }
      },
      "Trying to add an observer to a full dispatcher!");
  CNetMsg_Test message;
  // The registry goes by the id stored in the object, so changing it to the unregistered 21 is
  // enough to make the free stop.
  message.m_iMsgID = 21;
  EXPECT_DEATH(registry.FreeMessageObject(&message), "Object's message ID is not registered!");
}

// The registry's pools replaced for one test.
class MsgPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CNetMsgRegistry& registry = CNetMsgRegistry::Get();
    m_saved[0] = registry.m_pMsgPool16;
    m_saved[1] = registry.m_pMsgPool32;
    m_saved[2] = registry.m_pMsgPool64;
    m_saved[3] = registry.m_pMsgPool128;
    // One 16-byte item and four 32-byte items make exhaustion easy to reach. With the two larger
    // pools null, a request above 32 bytes has only the heap left.
    registry.m_pMsgPool16 = MakePool(16, 1);
    registry.m_pMsgPool32 = MakePool(32, 4);
    registry.m_pMsgPool64 = nullptr;
    registry.m_pMsgPool128 = nullptr;
  }
  void TearDown() override {
    CNetMsgRegistry& registry = CNetMsgRegistry::Get();
    // The test pools go first, while the registry still points to them. Restoring the saved
    // pointers earlier would lose the test pools and destroy the real ones.
    CMemoryPoolManager::DestroyPool(registry.m_pMsgPool16);
    CMemoryPoolManager::DestroyPool(registry.m_pMsgPool32);
    registry.m_pMsgPool16 = m_saved[0];
    registry.m_pMsgPool32 = m_saved[1];
    registry.m_pMsgPool64 = m_saved[2];
    registry.m_pMsgPool128 = m_saved[3];
  }
  static CMemoryPool* MakePool(u32 size, int items) {
    CMemoryPool* pool = CMemoryPoolManager::CreateUniquePool(size, items, 1, CStringToID("MsgPoolTest"), 0);
    // A full pool must turn a request away quietly here, because the test relies on the second
    // 12-byte request moving on to the next pool.
    pool->m_bAssertOnPoolFull = 0;
    return pool;
  }
  CMemoryPool* m_saved[4];
};

TEST_F(MsgPoolTest, RequestsGoToTheSmallestPoolWithRoomThenTheHeap) {
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  void* a = registry.AllocFromMessagePool(12);
  EXPECT_TRUE(registry.m_pMsgPool16->IsWithinPool(a));
  void* b = registry.AllocFromMessagePool(12);  // the 16-byte pool is empty now
  EXPECT_TRUE(registry.m_pMsgPool32->IsWithinPool(b));
  const u32 heapTemp = CStringToID("HeapTemp");
  const u32 freeBefore = MemGetHeapFreeMemory(heapTemp);
  // 100 bytes exceed both test pools, so the block comes from the heap. The drop in free memory
  // shows this, and the return to the old figure shows that the free found the right place.
  void* c = registry.AllocFromMessagePool(100);
  ASSERT_NE(nullptr, c);
  EXPECT_FALSE(registry.m_pMsgPool32->IsWithinPool(c));
  EXPECT_LT(MemGetHeapFreeMemory(heapTemp), freeBefore);
  registry.FreeMessagePoolMemory(c);
  EXPECT_EQ(freeBefore, MemGetHeapFreeMemory(heapTemp));
  registry.FreeMessagePoolMemory(b);
  registry.FreeMessagePoolMemory(a);
  EXPECT_EQ(0, registry.m_pMsgPool16->m_iNumAllocatedItems);
  EXPECT_EQ(0, registry.m_pMsgPool32->m_iNumAllocatedItems);
}

TEST(MsgRegistry, ReceivedMessagesComeFromThePools) {
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  ASSERT_TRUE(registry.m_bPoolsInitialized);
  // The temporary packet is gone after this statement, but the message stays usable because it
  // holds its own copies of the two numbers. Which pool serves it depends on the object's size, so
  // any of the four will do.
  CNetMessage* pMessage = CPacket(CBytes().U32(NETMSG_PLAYER_LEFT_GAME).U32(1).U32(2).m_bytes).Receive();
  ASSERT_NE(nullptr, pMessage);
  EXPECT_TRUE(registry.m_pMsgPool16->IsWithinPool(pMessage) || registry.m_pMsgPool32->IsWithinPool(pMessage) ||
              registry.m_pMsgPool64->IsWithinPool(pMessage) || registry.m_pMsgPool128->IsWithinPool(pMessage));
  registry.FreeMessageObject(pMessage);
}
}  // namespace
