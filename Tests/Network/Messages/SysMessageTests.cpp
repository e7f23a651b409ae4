/*
 * Pins the wire format of the system messages and how they behave on short, nested or oversized
 * input. Expected bytes are built by hand with CBytes and compared with what WriteMessage
 * produces; the same bytes then go through the registry, and the received message is written out
 * again. Fixed messages share one table-driven test, while relays, join payloads and state updates
 * have their own, since part of their content is another message or a run of bytes without a
 * length. Received messages are held in a MessagePtr, which gives them back to the registry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MessageBytes.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetMessages/CNetSysMessages.h"
#include "NetStateEngine/NetStateObject.h"

namespace {
// Received messages are allocated by the registry, which may take them from its pools, so they
// must go back through it and not through a plain delete.
struct SFreeMessage {
  void operator()(CNetMessage* p) const { CNetMsgRegistry::Get().FreeMessageObject(p); }
};
using MessagePtr = std::unique_ptr<CNetMessage, SFreeMessage>;

// The packet is a temporary that dies on return. That suits messages that copy their fields, but
// not a state update, whose data pointer would be left dangling; those tests keep a CPacket of
// their own.
MessagePtr Receive(const std::vector<u8>& bytes) { return MessagePtr(CPacket(bytes).Receive()); }

struct SGolden {
  const char* m_pName;
  std::function<std::vector<u8>()> m_write;  // a message as a sender fills it, written
  std::vector<u8> m_bytes;
};

// Every fixed system message: its exact wire form, and a received copy writes the same bytes.
TEST(SysMessages, WireFormsAreExactAndRoundTrip) {
  // Ids 10 and 17 are absent because the loop below also expects a packet one byte shorter to be
  // refused. A state update takes whatever bytes are left as its data, so a shortened one could
  // still be valid.
  const SGolden goldens[] = {
      {"JoinRequest", [] { return WriteMessage(CNetMsg_JoinRequest(0xD151512A, "Ann", "pw", nullptr)); },
       CBytes().U32(0).U32(0xD151512A).Str("Ann").Str("pw").m_bytes},
      {"RejoinRequest",
       [] {
         CNetMsg_RejoinRequest m;
         m.m_iOldPeerID = 5;
         return WriteMessage(m);
       },
       CBytes().U32(1).U32(5).m_bytes},
      {"JoinResponse",
       [] {
         // A bool takes a single byte and nothing is padded, so this message is 4 + 1 + 4 + 4 + 4
         // = 17 bytes.
         CNetMsg_JoinResponse m;
         m.m_bRequestGranted = true;
         m.m_iHostPlatform = 0xD151512A;
         m.m_iDenialReason = 2;
         m.m_iPeerID = 3;
         return WriteMessage(m);
       },
       CBytes().U32(2).Bool(true).U32(0xD151512A).U32(2).U32(3).m_bytes},
      {"RejoinResponse",
       [] {
         CNetMsg_RejoinResponse m;
         m.m_bRequestGranted = true;
         m.m_iDenialReason = 4;
         m.m_iHostPeerID = 9;
         return WriteMessage(m);
       },
       CBytes().U32(3).Bool(true).U32(4).U32(9).m_bytes},
      {"PlayerJoined",
       [] {
         CNetMsg_PlayerJoined m;
         m.m_iPeerID = 7;
         m.m_iPlatform = 0xD151512A;
         m.m_bNewcomer = true;
         m.m_iNumConnections = 2;
         m.m_conInfo = CNetConnectionInfo(0x7F000001, 27415);
         m.SetNickname("Bob");
         return WriteMessage(m);
       },
       CBytes().U32(4).U32(7).U32(0xD151512A).Bool(true).U32(2).ConInfo(0x7F000001, 27415).Str("Bob").m_bytes},
      {"PlayerLeft",
       [] {
         CNetMsg_PlayerLeft m;
         m.m_iPeerID = 7;
         m.m_iReason = 1;
         return WriteMessage(m);
       },
       CBytes().U32(5).U32(7).U32(1).m_bytes},
      {"PeerHandshake",
       [] {
         CNetMsg_PeerHandshake m;
         m.m_iMyID = 6;
         m.SetNickname("Cy");
         return WriteMessage(m);
       },
       CBytes().U32(6).U32(6).Str("Cy").m_bytes},
      {"PeerDisconnect",
       [] {
         CNetMsg_PeerDisconnect m;
         m.m_iReason = 8;
         return WriteMessage(m);
       },
       CBytes().U32(7).U32(8).m_bytes},
      {"PeerStatus",
       [] {
         CNetMsg_PeerStatus m;
         m.m_iSequence = 11;
         m.m_iPeerID = 2;
         std::strcpy(m.m_nickName, "Di");
         m.m_iNumConnections = 3;
         return WriteMessage(m);
       },
       CBytes().U32(8).U32(11).U32(2).Str("Di").U32(3).m_bytes},
      {"GameStatus",
       [] {
         // The wire form has a second string after the game name. It is not set here and goes out
         // as a lone terminator.
         CNetMsg_GameStatus m;
         std::strcpy(m.m_gameName, "Table");
         m.m_bPasswordRequired = true;
         m.m_iMaxPlayers = 6;
         return WriteMessage(m);
       },
       CBytes().U32(9).Str("Table").Str("").Bool(true).U32(6).m_bytes},
      {"MigrateSession",
       [] {
         // Not every byte comes from a line below: two true flags follow the player counts, but
         // only one flag of the session info is set. The expected bytes therefore also pin the
         // defaults of the session info.
         CNetMsg_MigrateSession m;
         m.m_bReconnect = true;
         std::strcpy(m.m_sessInfo.m_gameName, "Friday");
         m.m_sessInfo.m_conInfo = CNetConnectionInfo(0x7F000001, 9);
         m.m_sessInfo.m_iNumPlayers = 3;
         m.m_sessInfo.m_iMaxPlayers = 6;
         m.m_sessInfo.m_bPasswordRequired = true;
         return WriteMessage(m);
       },
       CBytes().U32(11).Bool(true).Str("Friday").ConInfo(0x7F000001, 9).U32(3).U32(6).Bool(true).Bool(true)
           .Bool(false).U32(0).m_bytes},
      {"PeerMigrateReady", [] { return WriteMessage(CNetMsg_PeerMigrateReady()); }, CBytes().U32(12).m_bytes},
      {"PeerReconnect",
       [] {
         CNetMsg_PeerReconnect m;
         m.m_iPeerID = 4;
         m.m_conInfo = CNetConnectionInfo(0x7F000001, 9);
         return WriteMessage(m);
       },
       CBytes().U32(13).U32(4).ConInfo(0x7F000001, 9).m_bytes},
      {"MigrationFinished", [] { return WriteMessage(CNetMsg_MigrationFinished()); }, CBytes().U32(14).m_bytes},
      {"StateEngineStatus", [] { return WriteMessage(CNetMsg_StateEngineStatus()); },
       CBytes().U32(15).U32(STATE_ENGINE_STOPPED).m_bytes},
      {"StateObjectStatus",
       [] {
         CNetMsg_StateObjectStatus m;
         m.m_statusArg = STATE_OBJECT_OWNER_REMOVED;
         m.m_objectName = 0xABCD1234;
         m.m_ownerFlags = 1;
         m.m_clientFlags = 2;
         m.m_priority = 3;
         return WriteMessage(m);
       },
       CBytes().U32(16).U32(1).U32(0xABCD1234).U32(1).U32(2).U32(3).m_bytes},
      {"ChatStatus",
       [] {
         // Only the second flag on the wire is true here, and only the first in MuteStatus, so two
         // flags written in the wrong order would show.
         CNetMsg_ChatStatus m;
         m.m_bHasVoice = true;
         return WriteMessage(m);
       },
       CBytes().U32(18).Bool(false).Bool(true).m_bytes},
      {"MuteStatus",
       [] {
         CNetMsg_MuteStatus m;
         m.m_bVoiceMuted = true;
         return WriteMessage(m);
       },
       CBytes().U32(19).Bool(true).Bool(false).m_bytes},
      {"VideoSend",
       [] {
         CNetMsg_VideoSend m;
         m.m_bSendVideo = true;
         return WriteMessage(m);
       },
       CBytes().U32(20).Bool(true).m_bytes},
  };
  for (const SGolden& g : goldens) {
    SCOPED_TRACE(g.m_pName);
    // A message that fails to write gives an empty vector, so a failed write shows up here as a
    // mismatch too.
    EXPECT_EQ(g.m_bytes, g.m_write());
    MessagePtr received = Receive(g.m_bytes);
    ASSERT_NE(nullptr, received);
    // Writing the received copy checks the reading side without a comparison for each field: a
    // field that was skipped or misread would change the bytes.
    EXPECT_EQ(g.m_bytes, WriteMessage(*received));
    // Any shorter packet is refused.
    std::vector<u8> cut = g.m_bytes;
    // The last byte always belongs to something required: the terminator of the password in
    // JoinRequest, a byte of the last number in PlayerLeft, or the id itself in PeerMigrateReady,
    // which is left with three bytes.
    cut.pop_back();
    EXPECT_EQ(nullptr, Receive(cut));
  }
}

TEST(SysMessages, MessagesWithNothingAfterTheIdAreFourBytes) {
  EXPECT_EQ(4u, WriteMessage(CNetMsg_PeerMigrateReady()).size());
  EXPECT_EQ(4u, WriteMessage(CNetMsg_MigrationFinished()).size());
}

TEST(SysMessages, NamesAreCutTo20Characters) {
  // Names that are too long are shortened by the sender and not refused: of 30 characters, 20 are
  // kept, for nickname and password alike.
  const std::string longName(30, 'n');
  CNetMsg_JoinRequest request(1, longName.c_str(), longName.c_str(), nullptr);
  EXPECT_EQ(std::string(20, 'n'), request.m_nickName);
  EXPECT_EQ(std::string(20, 'n'), request.m_password);
  CNetMsg_PlayerJoined joined;
  joined.SetNickname(longName.c_str());
  EXPECT_EQ(std::string(20, 'n'), joined.m_nickName);
}

TEST(SysMessages, AGameNameOf20CharactersIsRefused) {
  // The limit for a game name counts the terminator: 19 characters and the zero make 20 bytes and
  // pass, while 20 characters make 21 and fail the whole message.
  EXPECT_NE(nullptr, Receive(CBytes().U32(9).Str(std::string(19, 'g')).Str("").Bool(false).U32(2).m_bytes));
  EXPECT_EQ(nullptr, Receive(CBytes().U32(9).Str(std::string(20, 'g')).Str("").Bool(false).U32(2).m_bytes));
}

TEST(SysMessages, PlayerJoinedCarriesItsAddressBeforeTheNickname) {
  CNetMsg_PlayerJoined m;
  m.m_conInfo = CNetConnectionInfo(1, 2);
  m.SetNickname("Al");
  const std::vector<u8> bytes = WriteMessage(m);
  // id, peer id, platform, newcomer, connections: 17 bytes, then 4 + 10 bytes of address.
  ASSERT_EQ(17u + 14u + 3u, bytes.size());
  // Bytes 17 to 30 are the address: a u32 length of 10, then platform (4), address (4) and port
  // (2). The last three bytes are "Al" and its terminator.
  EXPECT_EQ(CBytes().ConInfo(1, 2).m_bytes, std::vector<u8>(bytes.begin() + 17, bytes.begin() + 31));
  MessagePtr received = Receive(bytes);
  ASSERT_NE(nullptr, received);
  EXPECT_EQ(CNetConnectionInfo(1, 2), static_cast<CNetMsg_PlayerJoined*>(received.get())->m_conInfo);
}

TEST(SysMessages, ARelayCarriesOneWholeMessageAfterItsHeader) {
  CNetMsg_PlayerLeft left;
  left.m_iPeerID = 3;
  left.m_iReason = 1;
  CNetMsg_RelayMessage relay;
  relay.iSourceID = 1;
  relay.iDestID = 2;
  relay.SetRelayedMessage(&left);
  const std::vector<u8> bytes = WriteMessage(relay);
  // 12 bytes of header (id, source, destination) and the 12 bytes of the PlayerLeft message, which
  // keeps its own id and follows without a length.
  ASSERT_EQ(24u, bytes.size());
  EXPECT_EQ(CBytes().U32(10).U32(1).U32(2).U32(5).U32(3).U32(1).m_bytes, bytes);
  EXPECT_EQ(WriteMessage(left), std::vector<u8>(bytes.begin() + CNetMsg_RelayMessage::HEADER_SIZE, bytes.end()));

  MessagePtr received = Receive(bytes);
  ASSERT_NE(nullptr, received);
  const CNetMsg_RelayMessage* pRelay = static_cast<CNetMsg_RelayMessage*>(received.get());
  ASSERT_NE(nullptr, pRelay->GetRelayedMessage());
  EXPECT_EQ(static_cast<u32>(NETMSG_PLAYER_LEFT_GAME), pRelay->GetRelayedMessage()->m_iMsgID);
  EXPECT_EQ(3u, static_cast<const CNetMsg_PlayerLeft*>(pRelay->GetRelayedMessage())->m_iPeerID);
  // A received relay can be written again unchanged, including the message inside it.
  EXPECT_EQ(bytes, WriteMessage(*pRelay));
}

TEST(SysMessages, ARelayWhoseMessageIsCutShortLeavesNothingBehind) {
  // The inner PlayerLeft has its id and peer id but no reason. The relay must then drop the
  // half-read message and set the read position back to 0, as if nothing had been consumed.
  CPacket packet(CBytes().U32(10).U32(1).U32(2).U32(5).U32(3).m_bytes);
  CNetMsg_RelayMessage relay;
  EXPECT_FALSE(relay.CreateFromBuffer(packet.m_buffer));
  EXPECT_EQ(nullptr, relay.GetRelayedMessage());
  EXPECT_EQ(0u, packet.m_buffer.m_iReadSize);

  CPacket headerOnly(CBytes().U32(10).U32(1).U32(2).m_bytes);
  // The same relay object is used again after its failure. A header with no message behind it is
  // refused in the same way.
  EXPECT_FALSE(relay.CreateFromBuffer(headerOnly.m_buffer));
  EXPECT_EQ(0u, headerOnly.m_buffer.m_iReadSize);
  EXPECT_EQ(nullptr, Receive(CBytes().U32(10).U32(1).U32(2).U32(21).m_bytes));
}

TEST(SysMessages, AJoinRequestMayCarryAPayload) {
  // The packet ends right after the empty password. With no bytes left, the request is complete
  // and simply has no payload.
  MessagePtr bare = Receive(CBytes().U32(0).U32(1).Str("Ann").Str("").m_bytes);
  ASSERT_NE(nullptr, bare);
  EXPECT_EQ(nullptr, static_cast<CNetMsg_JoinRequest*>(bare.get())->GetPayload());

  CNetMsg_VideoSend payload;
  payload.m_bSendVideo = true;
  CNetMsg_JoinRequest request(1, "Ann", "", &payload);
  const std::vector<u8> bytes = WriteMessage(request);
  // The payload starts directly after the password, with no flag or length before it. The reader
  // knows it is there only because bytes remain.
  EXPECT_EQ(CBytes().U32(0).U32(1).Str("Ann").Str("").U32(20).Bool(true).m_bytes, bytes);
  MessagePtr received = Receive(bytes);
  ASSERT_NE(nullptr, received);
  const CNetMessage* pPayload = static_cast<CNetMsg_JoinRequest*>(received.get())->GetPayload();
  ASSERT_NE(nullptr, pPayload);
  EXPECT_EQ(static_cast<u32>(NETMSG_VIDEO_SEND), pPayload->m_iMsgID);
  EXPECT_TRUE(static_cast<const CNetMsg_VideoSend*>(pPayload)->m_bSendVideo);
}

TEST(SysMessages, NestedMessagesThatCannotBeMadeFailTheirCarrier) {
  const std::vector<u8> head = CBytes().U32(0).U32(1).Str("Ann").Str("").m_bytes;
  // An unregistered id, a payload that is cut short, and messages that would nest again.
  EXPECT_EQ(nullptr, Receive(CBytes().Raw(head).U32(21).m_bytes));
  EXPECT_EQ(nullptr, Receive(CBytes().Raw(head).U32(20).m_bytes));
  // From here on the inner messages are whole (id 12 has no fields), so it is the nesting alone
  // that makes them fail: join in join, relay in join, relay in relay and join in relay.
  EXPECT_EQ(nullptr, Receive(CBytes().Raw(head).Raw(head).m_bytes));
  EXPECT_EQ(nullptr, Receive(CBytes().Raw(head).U32(10).U32(1).U32(2).U32(12).m_bytes));
  EXPECT_EQ(nullptr, Receive(CBytes().U32(10).U32(1).U32(2).U32(10).U32(1).U32(2).U32(12).m_bytes));
  EXPECT_EQ(nullptr, Receive(CBytes().U32(10).U32(1).U32(2).Raw(head).m_bytes));
}

TEST(SysMessages, AStateUpdateKeepsEveryByteAfterItsMask) {
  // The state bytes point into the packet, which lives as long as the receive.
  const std::vector<u8> bytes = CBytes().U32(17).U32(0x1234).U32(3).Raw({9, 8, 7}).m_bytes;
  CPacket packet(bytes);
  // Declared after the packet, so it is destroyed first and its data pointer never outlives the
  // bytes it refers to.
  MessagePtr received(packet.Receive());
  ASSERT_NE(nullptr, received);
  const CNetMsg_StateObjectUpdate* pUpdate = static_cast<CNetMsg_StateObjectUpdate*>(received.get());
  EXPECT_EQ(0x1234u, pUpdate->m_iName);
  EXPECT_EQ(3u, pUpdate->m_iFlags);
  // No count is sent for the state bytes: the packet is 15 bytes long, and the 3 left after id,
  // name and mask are the data.
  ASSERT_EQ(3u, pUpdate->m_iDataInSize);
  EXPECT_EQ(9, pUpdate->m_pDataIn[0]);
  EXPECT_EQ(bytes, WriteMessage(*pUpdate));

  // The mask names both groups but no data follows. The message itself does not compare the two,
  // so it is still received, with size 0.
  CPacket emptyPacket(CBytes().U32(17).U32(0x1234).U32(3).m_bytes);
  MessagePtr empty(emptyPacket.Receive());
  ASSERT_NE(nullptr, empty);
  EXPECT_EQ(0u, static_cast<CNetMsg_StateObjectUpdate*>(empty.get())->m_iDataInSize);
  // With nothing received there is nothing to pass on.
  EXPECT_TRUE(WriteMessage(*empty).empty());
}

// A replicated object with two groups: a u32 (bit 0) and a u16 (bit 1).
class CTwoGroups : public CNetStateObject {
 public:
  u32 GetType() const override { return 0x12345678; }
  // The groups carry no tags on the wire. Deserialize must test the same bits in the same order,
  // or a reader would take the bytes of one group for another.
  bool Serialize(CNetBuffer& buffer) const override {
    if (m_writeFlags & 1) {
      buffer << m_iFirst;
    }
    if (m_writeFlags & 2) {
      buffer << m_iSecond;
    }
    return !buffer.m_bWriteError;
  }
  // m_readFlags has to hold the mask of the incoming update before this runs; a group whose bit is
  // clear keeps its old value.
  bool Deserialize(CNetBuffer& buffer) override {
    if (m_readFlags & 1) {
      buffer >> m_iFirst;
    }
    if (m_readFlags & 2) {
      buffer >> m_iSecond;
    }
    return !buffer.m_bReadError;
  }
  u32 m_iFirst = 0;
  u16 m_iSecond = 0;
};

TEST(SysMessages, AStateUpdateCarriesTheMarkedGroupsOfItsObject) {
  CTwoGroups sent;
  sent.SetName(0xABCD);
  sent.m_iFirst = 7;
  sent.m_iSecond = 9;
  // Only the u16 group is marked, so the 7 in m_iFirst must not be sent: 12 bytes of id, name and
  // mask, then 2 bytes of state.
  sent.m_writeFlags = 2;
  const std::vector<u8> bytes = WriteMessage(CNetMsg_StateObjectUpdate(&sent));
  EXPECT_EQ(CBytes().U32(17).U32(0xABCD).U32(2).U16(9).m_bytes, bytes);

  CPacket packet(bytes);
  MessagePtr received(packet.Receive());
  ASSERT_NE(nullptr, received);
  CTwoGroups copy;
  // A value that differs from both the default 0 and the sender's 7, so any write to the unmarked
  // group would be noticed.
  copy.m_iFirst = 1;
  static_cast<CNetMsg_StateObjectUpdate*>(received.get())->DoIncomingStateUpdate(&copy);
  EXPECT_EQ(1u, copy.m_iFirst);  // not in the mask
  EXPECT_EQ(9, copy.m_iSecond);
  // The mask is in place only while the update is applied and is cleared afterwards.
  EXPECT_EQ(0u, copy.m_readFlags);

  // More state than the mask names, or less: applied as far as it goes, never a stop.
  CPacket longer(CBytes().U32(17).U32(0xABCD).U32(1).U32(5).U32(6).m_bytes);
  MessagePtr extra(longer.Receive());
  // Mask 1 asks for the u32 alone, so 5 is taken and the trailing 6 is ignored.
  static_cast<CNetMsg_StateObjectUpdate*>(extra.get())->DoIncomingStateUpdate(&copy);
  EXPECT_EQ(5u, copy.m_iFirst);
  CPacket shorter(CBytes().U32(17).U32(0xABCD).U32(3).U16(4).m_bytes);
  MessagePtr cut(shorter.Receive());
  // Mask 3 asks for a u32 first, but only two bytes are there. The failed read leaves m_iFirst at
  // the 5 from the previous update.
  static_cast<CNetMsg_StateObjectUpdate*>(cut.get())->DoIncomingStateUpdate(&copy);
  EXPECT_EQ(5u, copy.m_iFirst);
}

TEST(SysMessagesDeathTest, AStateUpdateOfNothingStops) {
  CTwoGroups object;
  // No group of this object has been marked, so there would be nothing to send; writing such an
  // update is treated as a programming error and not as a failed write.
  EXPECT_DEATH(WriteMessage(CNetMsg_StateObjectUpdate(&object)), "Unnecessary StateObject update!");
  EXPECT_DEATH(CNetMsg_StateObjectUpdate(nullptr), "INVALID STATE OBJECT!");
}

TEST(SysMessages, AMessageThatDoesNotFitIsNotWritten) {
  alignas(16) u8 memory[10];
  CNetBuffer buffer(memory, sizeof(memory));
  CNetMsg_PlayerJoined m;
  // The id and peer id fill 8 of the 10 bytes, and the platform needs 4 more. The write reports
  // this through its return value and the buffer's error flag.
  EXPECT_FALSE(m.WriteToBuffer(buffer));
  EXPECT_TRUE(buffer.m_bWriteError);
}

TEST(SysMessagesDeathTest, ARelayWithoutAMessageStops) {
  CNetMsg_RelayMessage relay;
  // Unlike a buffer that is too small, a relay with nothing to carry does not return false but
  // stops the program.
  EXPECT_DEATH(WriteMessage(relay), "No Relay message specifed!");
}
}  // namespace
