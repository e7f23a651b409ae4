// The custom-object transfer between consoles in a game on the in-memory network: the 501
// announcement and its relay, the peer table, host migration, which files are taken from
// whom, and the room-texture file.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CustomObjMessages.h"
#include "Game/Code/CustomObjTransfer.h"
#include "Game/Code/Globals.h"
#include "NetFileTransfer/CNetFileRequest.h"
#include "NetFileTransfer/CNetFileTransfer.h"
#include "NetTransport/CNetBuffer.h"
#include "Network/GamePeerHarness.h"

namespace {
// Runs a host and two clients in one process and follows custom heads and room textures between
// them. Start() announces a console; the host looks up the session player, records the peer and
// relays the announcement, and the other client records it too. Incoming files are judged by kind,
// sender and size before they are accepted. The first tests need no session and check the byte
// layouts alone; the fixture's Run() drives the network for the rest.
typedef CCustomObjTransfer COT;

// Returns only the filled part of the buffer, so a comparison covers the length of the message as
// well as its bytes.
std::vector<u8> Written(const CNetMessage& message) {
  alignas(4) u8 bytes[64] = {};
  CNetBuffer buffer(bytes, sizeof bytes);
  EXPECT_TRUE(message.WriteToBuffer(buffer));
  return std::vector<u8>(bytes, bytes + buffer.GetFilledSize());
}

TEST(CustomObjMessages, TheAnnouncementIsItsIdPeerHeadFlagAndIndexBigEndian) {
  CNetMsg_TransferStart start;
  start.m_iStartingPeer = 7;
  start.m_bHasDMHead = true;
  start.m_sessionPlayerIndex = -1;
  const std::vector<u8> bytes = Written(start);
  // 501 is 0x1F5, and the index -1 becomes four 0xFF bytes. With a one-byte flag that makes 4 + 4
  // + 1 + 4 = 13 bytes.
  EXPECT_EQ(bytes, (std::vector<u8>{0, 0, 1, 0xF5, 0, 0, 0, 7, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
  // Every length from 0 to 12 must be refused. The missing bytes are zeros in the copy, so only
  // the buffer's filled size shows the cut.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    alignas(4) u8 copy[16] = {};
    std::copy(bytes.begin(), bytes.begin() + static_cast<long>(cut), copy);
    CNetBuffer buffer(static_cast<const u8*>(copy), static_cast<u32>(cut));
    buffer.AddFilledSize(static_cast<u32>(cut));
    CNetMsg_TransferStart read;
    EXPECT_FALSE(read.CreateFromBuffer(buffer)) << "cut to " << cut;
  }
  // This message has no fields: its id, 502 or 0x1F6, is all that is written.
  EXPECT_EQ(Written(CNetMsg_DigiHeadRequest()), (std::vector<u8>{0, 0, 1, 0xF6}));
}

// The file's blocks: counts and bytes as given; a count may claim more than follows.
std::vector<u32> RoomFile(const std::vector<std::pair<u32, u32>>& blocks, u32 trailing = 0) {
  // The result is held in words to keep the data aligned for u32 access, with the byte count in
  // the last word.
  std::vector<u32> words;
  std::vector<u8> bytes;
  for (const auto& block : blocks) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      bytes.push_back(static_cast<u8>(block.first >> shift));
    }
    // The number of bytes that follow is independent of the count just written, which is how a
    // false count is made.
    bytes.insert(bytes.end(), block.second, 0xAB);
  }
  bytes.insert(bytes.end(), trailing, 0);
  // Rounds up to whole words and adds one for the size: 20 bytes take 5 + 1 words, 22 bytes take 6
  // + 1.
  words.assign((bytes.size() + 3) / 4 + 1, 0);
  std::memcpy(words.data(), bytes.data(), bytes.size());
  words.back() = static_cast<u32>(bytes.size());  // the size, after the bytes
  return words;
}

bool ReadRoomFile(const std::vector<u32>& file, SCustomRoomTextures& out) {
  // Reading stops at the true byte count, so the padding and the size word are not part of the
  // file.
  const u32 size = file.back();
  CNetBuffer buffer(reinterpret_cast<const u8*>(file.data()), size);
  buffer.AddFilledSize(size);
  return gReadCustomRoomTextures(buffer, out);
}

TEST(CustomRoomTextures, FiveBlocksAreReadAndACountBeyondTheFileIsRefused) {
  SCustomRoomTextures textures;
  ASSERT_TRUE(ReadRoomFile(RoomFile({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}), textures));
  ASSERT_TRUE(ReadRoomFile(RoomFile({{3, 3}, {0, 0}, {5, 5}, {0, 0}, {1, 1}}), textures));
  EXPECT_EQ(textures.m_iOffset[0], 4u);
  EXPECT_EQ(textures.m_iSize[2], 5u);
  // An offset points at a block's data, past its count. Block 0 takes bytes 0 to 6, the empty
  // block 1 takes 7 to 10, and the count of block 2 takes 11 to 14, so its data starts at 15.
  EXPECT_EQ(textures.m_iOffset[2], 4u + 3u + 4u + 4u);
  // The same two trailing zero bytes are wrong in two ways: after five blocks they are left over,
  // after four they are half of a count.
  const struct {
    const char* what;
    std::vector<u32> file;
  } bad[] = {
      {"four blocks", RoomFile({{0, 0}, {0, 0}, {0, 0}, {0, 0}})},
      {"a count past the end", RoomFile({{0, 0}, {0, 0}, {0xFFFFFFF0u, 8}, {0, 0}, {0, 0}})},
      {"the last count past the end", RoomFile({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {9, 8}})},
      {"bytes after the last block", RoomFile({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 2)},
      {"a count cut short", RoomFile({{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 2)},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(ReadRoomFile(c.file, textures)) << c.what;
  }
}

// A host and two clients, each with file transfer and a custom-object transfer, and session
// players 1 and 2 for the clients' peers.
class CustomObjTransferSession : public ::testing::Test {
 protected:
  void SetUp() override {
    m_clock.m_system.m_iTimeOfFrame = 1000;
    // File transfer and object transfer are both set up before the session starts, so they are in
    // place when it begins and can note that they are in a game.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(m_ft[i].Init(2, 4, &m_consoles[i]->m_peer));
      ASSERT_TRUE(m_transfer[i].Init(&m_consoles[i]->m_peer, &m_ft[i]));
    }
    ASSERT_TRUE(StartSession(m_host, {&m_client1, &m_client2}));
    // gs_Poker is global, so its limit and the first three players are saved here and put back in
    // TearDown().
    m_iSavedMax = gs_Poker.m_MaxSessionPlayers;
    gs_Poker.m_MaxSessionPlayers = 3;
    for (int i = 0; i < 3; ++i) {
      m_saved[i] = gs_Poker.m_PlayerList[i];
      m_players[i] = std::make_unique<CPokerPlayer>(i);
      // Peer ids match the console indices: 0 is the host, 1 and 2 the clients.
      m_players[i]->m_peerID = static_cast<u32>(i);
      gs_Poker.m_PlayerList[i] = m_players[i].get();
    }
    for (COT& transfer : m_transfer) {
      transfer.AllocateRemoteDigiMaskHeaps();
    }
  }
  void TearDown() override {
    // The list must stop pointing at the fixture's players before they are destroyed together with
    // the fixture.
    for (int i = 0; i < 3; ++i) {
      gs_Poker.m_PlayerList[i] = m_saved[i];
    }
    gs_Poker.m_MaxSessionPlayers = m_iSavedMax;
  }
  bool Run(const std::function<bool()>& condition) {
    return RunGames({&m_host, &m_client1, &m_client2}, [&] {
      // Each step updates the file transfers and moves the clock on by 1 before the condition is
      // tested.
      for (CNetFileTransfer& ft : m_ft) {
        ft.Update();
      }
      m_clock.m_system.m_iTimeOfFrame += 1;
      return condition();
    });
  }
  bool Started(int console, u32 peer) {
    const COT::PeerInfo* info = m_transfer[console].FindPeerInfo(peer);
    return info != nullptr && info->bIsStarted;
  }

  // The order of these members matters. They are destroyed from last to first, so the object
  // transfers go before the file transfers, and those before the consoles whose peers they were
  // given.
  SFrameClock m_clock;
  CGameConsole m_host{"Host"};
  CGameConsole m_client1{"One"};
  CGameConsole m_client2{"Two"};
  CGameConsole* m_consoles[3] = {&m_host, &m_client1, &m_client2};
  CNetFileTransfer m_ft[3];
  COT m_transfer[3];
  std::unique_ptr<CPokerPlayer> m_players[3];
  CPokerPlayer* m_saved[3] = {};
  int m_iSavedMax = 0;
};

TEST_F(CustomObjTransferSession, AClientsAnnouncementIsRelayedToEveryoneOnce) {
  for (COT& transfer : m_transfer) {
    EXPECT_TRUE(transfer.m_bInGame);
  }
  EXPECT_TRUE(m_transfer[0].m_bSendCustomTex) << "the host created the session";
  EXPECT_FALSE(m_transfer[1].m_bSendCustomTex);
  // Client 1 sends no announcement to client 2 itself; what arrives there has passed through the
  // host, index included.
  m_transfer[1].Start();
  ASSERT_TRUE(Run([&] { return Started(0, 1) && Started(2, 1); }));
  EXPECT_EQ(m_transfer[0].FindPeerInfo(1)->sessionPlayerIndex, 1) << "the host finds the session player";
  EXPECT_EQ(m_transfer[2].FindPeerInfo(1)->sessionPlayerIndex, 1) << "relayed with the host's index";
  EXPECT_EQ(m_transfer[1].FindPeerInfo(1), nullptr) << "a console is not its own peer";
  m_transfer[0].Start();
  ASSERT_TRUE(Run([&] { return Started(1, 0) && Started(2, 0); }));
  EXPECT_EQ(m_transfer[1].FindPeerInfo(0)->sessionPlayerIndex, -1) << "no key player on the host";
  // A second announcement of peer 1 changes nothing.
  m_transfer[2].FindPeerInfo(1)->sessionPlayerIndex = 5;
  CNetMsg_TransferStart again;
  again.m_iStartingPeer = 1;
  again.m_bHasDMHead = true;
  // The repeat differs from the recorded entry in both head flag and index, so any overwriting
  // would show.
  m_transfer[2].HandleMessage(0, &again);
  EXPECT_EQ(m_transfer[2].FindPeerInfo(1)->sessionPlayerIndex, 5);
  EXPECT_FALSE(m_transfer[2].FindPeerInfo(1)->bHasDMHead);
}

TEST_F(CustomObjTransferSession, AnnouncementsAboutUnknownPeersAreDropped) {
  CNetMsg_TransferStart stranger;
  // No peer 17 has joined, and an announcement must not create an entry for it.
  stranger.m_iStartingPeer = 17;
  m_transfer[0].HandleMessage(1, &stranger);
  EXPECT_EQ(m_transfer[0].FindPeerInfo(17), nullptr);
  // A known peer without a session player, on the host.
  m_players[2]->m_peerID = 9;
  CNetMsg_TransferStart seatless;
  seatless.m_iStartingPeer = 2;
  m_transfer[0].HandleMessage(2, &seatless);
  EXPECT_FALSE(Started(0, 2));
}

TEST_F(CustomObjTransferSession, TheTwentySecondPeerIsNotRecordedAndMigrationRenamesTheNewHost) {
  COT& table = m_transfer[1];
  // The table already holds peers 0 and 2, so these 30 joins offer 32 in all, more than it can
  // take.
  for (u32 id = 100; id < 130; ++id) {
    table.OnPlayerEvent(CNetGamePeer::CPlayerEvent(CNetGamePeer::EVENT_PLAYER_JOINED, id, 0, nullptr));
  }
  int recorded = 0;
  for (const COT::PeerInfo& info : table.m_peerInfo) {
    recorded += info.iID != COT::kNone ? 1 : 0;
  }
  EXPECT_EQ(recorded, COT::MAX_PEERS);
  EXPECT_NE(table.FindPeerInfo(0), nullptr) << "the peers first in keep their places";
  EXPECT_EQ(table.FindPeerInfo(120), nullptr);
  // The old host leaves first, which frees id 0 for its successor.
  table.OnPlayerEvent(CNetGamePeer::CPlayerEvent(CNetGamePeer::EVENT_PLAYER_LEFT, 0, 0, nullptr));
  table.m_iCurrentDigiTransferPeer = 2;
  table.m_remoteDMHeaps[3].iPeerID = 2;
  // Peer 2 becomes the host and is known as 0 from then on. The running head transfer and the heap
  // held for it must follow, or they would refer to an id that no longer exists.
  table.OnMigrationEvent(CNetGamePeer::CHostMigrationEvent(CNetGamePeer::EVENT_MIGRATION_FINISHED, 2));
  EXPECT_NE(table.FindPeerInfo(0), nullptr);
  EXPECT_EQ(table.FindPeerInfo(2), nullptr);
  EXPECT_EQ(table.m_iCurrentDigiTransferPeer, 0u);
  EXPECT_EQ(table.m_remoteDMHeaps[3].iPeerID, 0u);
}

TEST_F(CustomObjTransferSession, OnlyTheRequestedHeadAndTheHostsRoomTexturesAreTaken) {
  COT& client = m_transfer[1];
  u32 reason = 0;
  const CNetFileRequest head(COT::CUSTOM_OBJ_FILE_TYPE, COT::kDigiMaskHead, 256, 1000);
  // Nothing has been asked of peer 2 yet, so a head it offers is turned down.
  EXPECT_FALSE(client.ValidateTransferRequest(2, head, reason));
  EXPECT_EQ(reason, COT::kReasonNotRequested);
  // Stands for a request made to peer 2; from here on its head is welcome.
  client.m_iCurrentDigiTransferPeer = 2;
  EXPECT_TRUE(client.ValidateTransferRequest(2, head, reason));
  // One byte over the limit is refused even from the peer that was asked.
  const CNetFileRequest bigHead(COT::CUSTOM_OBJ_FILE_TYPE, COT::kDigiMaskHead, 256, COT::kMaxHeadSize + 1);
  EXPECT_FALSE(client.ValidateTransferRequest(2, bigHead, reason));
  // A transfer handle in use means a head is already on its way, and a second one has to wait.
  client.m_hCurrentDigiTransfer = 4;
  EXPECT_FALSE(client.ValidateTransferRequest(2, head, reason));
  EXPECT_EQ(reason, COT::kReasonBusy);
  const CNetFileRequest room(COT::CUSTOM_OBJ_FILE_TYPE, COT::kCustomRoomTextures, 256, 20);
  // The busy head transfer does not block room textures; for them only the sender counts, and peer
  // 0 is the host.
  EXPECT_TRUE(client.ValidateTransferRequest(0, room, reason));
  EXPECT_FALSE(client.ValidateTransferRequest(2, room, reason)) << "a client's room textures";
  EXPECT_EQ(reason, COT::kReasonNotFromHost);
}

TEST_F(CustomObjTransferSession, FiveZeroCountsMarkTheRoomTexturesReceived) {
  const std::vector<u32> file = RoomFile({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
  // Five counts of 0 make a file of 20 bytes: an empty set of textures still has to complete the
  // exchange.
  CNetFileRequest request(COT::CUSTOM_OBJ_FILE_TYPE, COT::kCustomRoomTextures, 512, file.back());
  ASSERT_NE(m_ft[0].SendFileTo(1, request, reinterpret_cast<const u8*>(file.data())), CNetFileTransfer::INVALID_HANDLE);
  ASSERT_TRUE(Run([&] { return m_transfer[1].m_bCustomTexReceived; }));
  EXPECT_FALSE(m_transfer[1].m_bReceivingCustomTex);
  // The same file from a client is refused.
  CNetFileRequest again(COT::CUSTOM_OBJ_FILE_TYPE, COT::kCustomRoomTextures, 512, file.back());
  m_transfer[2].m_bCustomTexReceived = false;
  const u32 handle = m_ft[1].SendFileTo(2, again, reinterpret_cast<const u8*>(file.data()));
  ASSERT_NE(handle, CNetFileTransfer::INVALID_HANDLE);
  // Waits until client 2 has answered the request; only then does a status other than sending mean
  // a refusal.
  ASSERT_TRUE(Run([&] { return m_ft[1].GetTransferStatus(handle, nullptr) != CNetFileTransfer::STATUS_REQUESTING_SEND; }));
  EXPECT_NE(m_ft[1].GetTransferStatus(handle, nullptr), CNetFileTransfer::STATUS_SENDING) << "declined";
  EXPECT_FALSE(m_transfer[2].m_bCustomTexReceived);
}

TEST_F(CustomObjTransferSession, ADisconnectionForgetsEveryPeer) {
  m_transfer[1].Start();
  ASSERT_TRUE(Run([&] { return Started(0, 1); }));
  m_transfer[0].OnConnectionEvent(CNetGamePeer::CConnectionEvent(CNetGamePeer::EVENT_DISCONNECTED, 0, 0));
  EXPECT_FALSE(m_transfer[0].m_bInGame);
  // The host had this flag set as creator of the session, so false here shows that the
  // disconnection cleared it.
  EXPECT_FALSE(m_transfer[0].m_bSendCustomTex);
  EXPECT_EQ(m_transfer[0].FindPeerInfo(1), nullptr);
}
}  // namespace
