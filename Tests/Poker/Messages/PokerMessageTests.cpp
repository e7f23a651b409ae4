/*
 * Pins the wire format of the poker messages: exact bytes for a few, then size, round trip and
 * refusal of damaged input for a wider table. Messages are written with WriteMessage and read back
 * through CPacket, which yields an object of the type the leading id names, or null when the bytes
 * are refused. Objects obtained from a packet or from the registry go back through
 * FreeMessageObject.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Game/Code/AI/PokerNetMessages.h"
#include "Network/Messages/MessageBytes.h"

namespace {
typedef CBytes B;

// The expected bytes are built by hand, field by field, so a reordered or resized field shows here
// even if reading and writing still agree with each other.
TEST(PokerMessages, GoldenBytes) {
  CNetMsg_PokerPlayerDecision decision;
  decision.m_eDecision = PD_CALL;
  EXPECT_EQ(B().U32(40).U32(7).U32(0).Bool(false).m_bytes, WriteMessage(decision));
  EXPECT_EQ(B().U32(33).m_bytes, WriteMessage(CNetMsg_PokerSessionStart()));
  CNetMsg_PokerAddExternalEvent event;
  event.m_gameIndex = 2;
  event.m_eventType = NS_NEW_UP_PLAYER;
  event.m_param1 = 0xA;
  EXPECT_EQ(B().U32(34).U32(2).U32(30).U32(0xA).U32(0).m_bytes, WriteMessage(event));
}

TEST(PokerMessages, TheRegistryMakesEachIdWithItsFieldsZero) {
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  // Id 42 is the one gap in this range and must stay unregistered.
  for (u32 id = 29; id <= 44; ++id) {
    EXPECT_EQ(id != 42, registry.IsMessageRegistered(id)) << id;
  }
  // The registry picks the type from the id alone, so the cast below relies on this id belonging
  // to CNetMsg_PokerAddExternalEvent.
  CNetMessage* pMessage = registry.AllocateMessageObject(NETMSG_POKER_ADD_EXTERNAL_EVENT);
  ASSERT_NE(nullptr, pMessage);
  const CNetMsg_PokerAddExternalEvent& event = *static_cast<CNetMsg_PokerAddExternalEvent*>(pMessage);
  EXPECT_EQ(34u, event.m_iMsgID);
  EXPECT_EQ(0, event.m_gameIndex);
  EXPECT_EQ(NUDGE_NONE, event.m_eventType);
  EXPECT_EQ(0u, event.m_param1);
  EXPECT_EQ(0u, event.m_param2);
  registry.FreeMessageObject(pMessage);
  pMessage = registry.AllocateMessageObject(NETMSG_POKER_PLAYER_DECISION);
  ASSERT_NE(nullptr, pMessage);
  EXPECT_EQ(B().U32(40).U32(0).U32(0).Bool(false).m_bytes, WriteMessage(*pMessage));
  registry.FreeMessageObject(pMessage);
}

// Every message with fields set apart from 0, and its expected wire size.
struct SCase {
  // Builds and writes the message when called, which lets messages of different types share one
  // table.
  std::function<std::vector<u8>()> write;
  size_t size;
};

// T is named by the caller because it cannot be deduced from a lambda. Fields that fill leaves
// alone keep their constructed values.
template <class T>
std::vector<u8> Written(const std::function<void(T&)>& fill) {
  T message;
  fill(message);
  return WriteMessage(message);
}

// Sizes include the four-byte id: a lone bool makes 5, one 32-bit field 8, and the decision with
// two 32-bit fields and a bool 4 + 4 + 4 + 1 = 13. Negative and all-ones values check that full
// 32-bit patterns survive.
std::vector<SCase> AllMessages() {
  return {
      {[] { return Written<CNetMsg_PokerJoinRequest>([](auto& m) { m.m_bObserver = true; }); }, 5},
      {[] { return Written<CNetMsg_PokerJoinResponse>([](auto& m) { m.m_iSessionPlayerIndex = 20; }); }, 8},
      {[] { return Written<CNetMsg_PokerReadyRequest>([](auto& m) { m.m_focusedGameIndex = 7; }); }, 8},
      {[] { return Written<CNetMsg_PokerClientReady>([](auto& m) { m.m_bObserver = true; }); }, 5},
      {[] { return Written<CNetMsg_PokerSessionStart>([](auto&) {}); }, 4},
      {[] {
         return Written<CNetMsg_PokerAddExternalEvent>([](auto& m) {
           m.m_gameIndex = 3;
           m.m_eventType = NS_PLAY_CUT_SCENE;
           m.m_param1 = 0x12345678;
           m.m_param2 = 0xFFFFFFFF;
         });
       },
       20},
      {[] { return Written<CNetMsg_PokerSetAutopeek>([](auto&) {}); }, 4},
      {[] { return Written<CNetMsg_PokerSessionFinish>([](auto& m) { m.m_bSessionCancelled = true; }); }, 5},
      {[] { return Written<CNetMsg_SetPokerTimer>([](auto& m) { m.m_PokerGameIndex = -1; }); }, 8},
      {[] { return Written<CNetMsg_PokerSyncPoint>([](auto&) {}); }, 4},
      {[] { return Written<CNetMsg_PokerSyncAck>([](auto&) {}); }, 4},
      {[] {
         return Written<CNetMsg_PokerPlayerDecision>([](auto& m) {
           m.m_eDecision = PD_BET;
           m.m_iRaiseAmt = -50;
           m.m_bIsPreMove = true;
         });
       },
       13},
      {[] {
         return Written<CNetMsg_PokerAckDecision>([](auto& m) {
           m.m_gameIndex = 5;
           m.m_eDecision = PD_UNKNOWN;
         });
       },
       12},
      {[] { return Written<CNetMsg_FocusedGameChangeRequest>([](auto& m) { m.m_requestedGameIndex = 9; }); }, 8},
      {[] { return Written<CNetMsg_FocusedGameChangeResponse>([](auto& m) { m.m_bSuccess = true; }); }, 5},
  };
}

TEST(PokerMessages, EachRoundTripsAndFailsWhenCutByOneByte) {
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  for (const SCase& c : AllMessages()) {
    const std::vector<u8> bytes = c.write();
    ASSERT_EQ(c.size, bytes.size());
    // The id is big-endian in the first four bytes, and these ids fit in the lower two: 40 arrives
    // as 0, 0, 0, 40.
    const u32 id = (u32{bytes[2]} << 8) | bytes[3];
    CPacket packet(bytes);
    CNetMessage* pMessage = packet.Receive();
    ASSERT_NE(nullptr, pMessage) << id;
    EXPECT_EQ(id, pMessage->m_iMsgID);
    // Writing the received object again compares its fields through their bytes, without an
    // equality operator for each type.
    EXPECT_EQ(bytes, WriteMessage(*pMessage)) << id;
    registry.FreeMessageObject(pMessage);
    const std::vector<u8> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(nullptr, CPacket(cut).Receive()) << id;
    // No room for the last byte: the write fails.
    alignas(16) u8 memory[32];
    // One byte short of the message: the longest, of 20 bytes, gets 19 of the 32 in memory.
    CNetBuffer small(memory, static_cast<u32>(bytes.size() - 1));
    // The first object has been freed, so a second one is read from the intact bytes for the
    // failing write.
    CPacket again(bytes);
    pMessage = again.Receive();
    ASSERT_NE(nullptr, pMessage);
    EXPECT_FALSE(pMessage->WriteToBuffer(small)) << id;
    registry.FreeMessageObject(pMessage);
  }
}

TEST(PokerMessages, EnumerationsOutsideTheirValuesAreRefused) {
  // Each entry has the right length, so only the enumeration value can cause the refusal. For
  // message 34 it is the third word (38, and -1 as a signed number), for 40 the second (99, and
  // 15, just past the accepted 14), for 41 the third, with just the sign bit set.
  const std::vector<std::vector<u8>> refused = {
      B().U32(34).U32(0).U32(38).U32(0).U32(0).m_bytes,
      B().U32(34).U32(0).U32(0xFFFFFFFF).U32(0).U32(0).m_bytes,
      B().U32(40).U32(99).U32(0).Bool(false).m_bytes,
      B().U32(40).U32(15).U32(0).Bool(false).m_bytes,
      B().U32(41).U32(0).U32(0x80000000).m_bytes,
  };
  for (const std::vector<u8>& bytes : refused) {
    EXPECT_EQ(nullptr, CPacket(bytes).Receive()) << int(bytes[3]);
  }
  // The edges of each range still read.
  for (const std::vector<u8>& bytes : {B().U32(34).U32(0).U32(0).U32(0).U32(0).m_bytes,
                                        B().U32(40).U32(14).U32(0).Bool(false).m_bytes}) {
    // The packet is a temporary gone after this statement, while the message lives until it is
    // freed below.
    CNetMessage* pMessage = CPacket(bytes).Receive();
    EXPECT_NE(nullptr, pMessage);
    CNetMsgRegistry::Get().FreeMessageObject(pMessage);
  }
}
}  // namespace
