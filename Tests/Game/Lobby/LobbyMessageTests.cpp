// The lobby's messages on the wire: their sizes, a cut message refused, the set-up's round
// trip and the blueprint relay.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "Game/Code/NetPregameLobbyMessages.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// The copy ends at the filled size, so comparing two results compares the lengths of the messages
// as well as their bytes.
std::vector<u8> Written(const CNetMessage& message) {
  alignas(4) u8 bytes[512] = {};
  CNetBuffer buffer(bytes, sizeof bytes);
  EXPECT_TRUE(message.WriteToBuffer(buffer)) << "message " << message.m_iMsgID;
  return std::vector<u8>(bytes, bytes + buffer.GetFilledSize());
}

// The bytes as a received packet, read into message; the packet's memory stays with the
// caller (the blueprint messages point into it).
struct SPacket {
  // The bytes are copied into words to give the buffer memory aligned to four. The size is rounded
  // up and one zero word added: 54 bytes take 57 / 4 + 1 = 15 words.
  explicit SPacket(const std::vector<u8>& from, size_t size) : m_bytes(from.begin(), from.begin() + long(size)) {
    m_words.assign((size + 3) / 4 + 1, 0);
    std::memcpy(m_words.data(), m_bytes.data(), size);
  }
  // A buffer laid over received memory has to be told how much of it is filled before anything can
  // be read. The exact byte count is given, so the spare zeros in m_words do not count as data and
  // a cut message really ends early.
  bool Read(CNetMessage& message) {
    CNetBuffer buffer(reinterpret_cast<const u8*>(m_words.data()), static_cast<u32>(m_bytes.size()));
    buffer.AddFilledSize(static_cast<u32>(m_bytes.size()));
    return message.CreateFromBuffer(buffer);
  }
  std::vector<u8> m_bytes;
  std::vector<u32> m_words;
};

// The table is made in the process's global table, so a test that calls this deletes it by name
// when it is done.
CTable* Blueprint(u32 name, u32 hair) {
  CTable* table = CTable::s_pGlobalTable->AddTable(name);
  table->AddSysID(CStringToID("hair"), hair);
  table->AddInteger(CStringToID("height"), 7);
  return table;
}

TEST(LobbyMessages, EachIsRefusedCutByOneByte) {
  CTable* room = Blueprint(CStringToID("TestRoom"), 1);
  CTable* layout = Blueprint(CStringToID("TestLayout"), 2);
  CNetMsg_PregamePlayerDetails details;
  details.m_iPeerID = 3;
  details.m_iCollectableWager = 0x1234;
  details.m_bObserver = true;
  CNetMsg_PokerRoomBlueprint roomMessage;
  roomMessage.m_pBPOut = room;
  roomMessage.m_pLayoutOut = layout;
  CNetMsg_DealerBlueprint dealer;
  dealer.m_pBPOut = room;
  CNetMsg_PlayerBlueprint player;
  player.m_iPeerID = 2;
  player.m_pBPOut = layout;
  CNetMsg_AutoStartTimer timer;
  timer.m_iTimeElapsed = 20000;
  CNetMsg_RankNotify rank;
  rank.m_iPeer = 4;
  rank.m_iRank = 25;
  CNetMsg_GameInformation info;
  info.m_netGameType = NETGAMETYPE_SIT_N_GO;
  info.m_gameType = PG_OMAHA;
  info.m_limitType = BETLIMIT_POT_LIMIT;
  const CNetMsg_BlueprintAck ack;
  const CNetMsg_PregameDataReady ready;
  // The rows hold references, so the messages above must outlive the loop. Their order matters
  // too: the loop counts the id up by one for each row, starting from the player details.
  struct {
    const CNetMessage& message;
    std::function<std::unique_ptr<CNetMessage>()> make;
  } cases[] = {
      {details, [] { return std::make_unique<CNetMsg_PregamePlayerDetails>(); }},
      {roomMessage, [] { return std::make_unique<CNetMsg_PokerRoomBlueprint>(); }},
      {dealer, [] { return std::make_unique<CNetMsg_DealerBlueprint>(); }},
      {player, [] { return std::make_unique<CNetMsg_PlayerBlueprint>(); }},
      {ack, [] { return std::make_unique<CNetMsg_BlueprintAck>(); }},
      {timer, [] { return std::make_unique<CNetMsg_AutoStartTimer>(); }},
      {info, [] { return std::make_unique<CNetMsg_GameInformation>(); }},
      {ready, [] { return std::make_unique<CNetMsg_PregameDataReady>(); }},
      {rank, [] { return std::make_unique<CNetMsg_RankNotify>(); }},
  };
  u32 id = NETMSG_PREGAME_PLAYER_DETAILS;
  for (const auto& c : cases) {
    EXPECT_EQ(c.message.m_iMsgID, id) << "in id order";
    EXPECT_TRUE(CNetMsgRegistry::Get().IsMessageRegistered(id));
    const std::vector<u8> bytes = Written(c.message);
    SPacket whole(bytes, bytes.size());
    std::unique_ptr<CNetMessage> read = c.make();
    EXPECT_TRUE(whole.Read(*read)) << "id " << id;
    // The blueprint messages read here were given no table to write, so equal bytes show that
    // received data can be passed on as it stands. The packet must still be alive at this point,
    // as they point into it.
    EXPECT_EQ(Written(*read), bytes) << "id " << id << " read and written again";
    SPacket cut(bytes, bytes.size() - 1);
    EXPECT_FALSE(cut.Read(*c.make())) << "id " << id << " cut by one byte";
    std::vector<u8> otherID = bytes;
    // Byte 3 is the low byte of the id, which is sent high byte first. The last id takes the first
    // one's value in place of id + 1, so the wrong id is still that of a lobby message.
    otherID[3] = static_cast<u8>(id == NETMSG_PREGAME_RANK_NOTIFY ? NETMSG_PREGAME_PLAYER_DETAILS : id + 1);
    EXPECT_FALSE(SPacket(otherID, otherID.size()).Read(*c.make())) << "id " << id << " read with another's id";
    ++id;
  }
  CTable::s_pGlobalTable->Delete(CStringToID("TestRoom"));
  CTable::s_pGlobalTable->Delete(CStringToID("TestLayout"));
}

TEST(LobbyMessages, TheSetUpIsFiftyFourBytesAndOutOfRangeTypesAreRefused) {
  CNetMsg_GameInformation info;
  info.m_netGameType = NETGAMETYPE_MULTITABLE;
  info.m_iLevel = 0xABCD0123;
  info.m_gameType = PG_TEXAS_HOLD_EM;
  info.m_iBuyIn = 5000;
  info.m_iMaxPlayers = 9;
  info.m_iBlind = 20;
  info.m_bPokerToolsAllowed = true;
  info.m_bDigiMaskAllowed = false;
  const std::vector<u8> bytes = Written(info);
  // Four bytes of id, twelve words and two flags of one byte, which puts the flags at bytes 52 and
  // 53.
  ASSERT_EQ(bytes.size(), 4u + 48u + 2u);
  EXPECT_EQ(bytes[53], 0);
  EXPECT_EQ(bytes[52], 1);
  CNetMsg_GameInformation read;
  ASSERT_TRUE(SPacket(bytes, bytes.size()).Read(read));
  EXPECT_EQ(read.m_iLevel, 0xABCD0123u);
  EXPECT_EQ(read.m_iBuyIn, 5000u);
  EXPECT_TRUE(read.m_bPokerToolsAllowed);
  EXPECT_FALSE(read.m_bDigiMaskAllowed);
  // After the id, bytes 4 to 7 are the first word, 16 to 19 the fourth and 36 to 39 the ninth.
  // Offsets 7, 19 and 39 are thus the low bytes of their words and take a value just past a range.
  // Offset 16 is a high byte, where 0x80 sets the top bit and makes the word negative if it is
  // read as signed.
  const struct {
    size_t offset;
    u8 value;
  } bad[] = {{7, 3}, {19, MAX_POKERGAME_TYPES}, {39, MAX_BETLIMIT_TYPES}, {16, 0x80}};
  for (const auto& b : bad) {
    std::vector<u8> changed = bytes;
    changed[b.offset] = b.value;
    CNetMsg_GameInformation refused;
    EXPECT_FALSE(SPacket(changed, changed.size()).Read(refused)) << "byte " << b.offset;
  }
}

TEST(LobbyMessages, BlueprintsWithoutTablesOrDataWriteNothingAndKeptBytesDecode) {
  alignas(4) u8 bytes[64] = {};
  CNetBuffer buffer(bytes, sizeof bytes);
  EXPECT_FALSE(CNetMsg_PokerRoomBlueprint().WriteToBuffer(buffer));
  EXPECT_FALSE(CNetMsg_DealerBlueprint().WriteToBuffer(buffer));
  EXPECT_FALSE(CNetMsg_PlayerBlueprint().WriteToBuffer(buffer));
  // Kept bytes decode into the tables they were written from.
  CTable* dealer = Blueprint(CStringToID("TestDealer"), CStringToID("long"));
  // The packet is declared before the message read from it and stays in scope through both
  // decodes, because m_pBPData points into its words.
  CNetMsg_DealerBlueprint out;
  out.m_pBPOut = dealer;
  const std::vector<u8> written = Written(out);
  SPacket packet(written, written.size());
  CNetMsg_DealerBlueprint in;
  ASSERT_TRUE(packet.Read(in));
  CTable decoded;
  ASSERT_TRUE(gReadBlueprintData(in.m_pBPData, in.m_iBPDataSize, &decoded, nullptr));
  EXPECT_EQ(decoded.GetSysID(CStringToID("hair"), false), CStringToID("long"));
  EXPECT_EQ(decoded.GetInteger(CStringToID("height"), false), 7);
  CTable second;
  // The table filled by the first decode is passed again on purpose: the failed read has to leave
  // it empty, not with the values of the earlier one.
  EXPECT_FALSE(gReadBlueprintData(in.m_pBPData, in.m_iBPDataSize, &decoded, &second)) << "one table, not two";
  EXPECT_EQ(decoded.m_iNumItems, 0);
  CTable::s_pGlobalTable->Delete(CStringToID("TestDealer"));
}

}  // namespace
