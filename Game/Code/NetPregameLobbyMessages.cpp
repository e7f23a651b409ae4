/*
 * Turns the lobby's network messages into bytes and back, and registers their types during static
 * initialisation. On reading, the id passes through ReadOwnID first, then fixed fields are taken
 * in the same order WriteToBuffer puts them. Blueprint messages take another path: KeepTables
 * checks the framing and leaves a pointer into the buffer, which WriteToBuffer can send on as it
 * stands or gReadBlueprintData can later decode into tables. A CreateFromBuffer failure is
 * recorded in the buffer's read flag, which its boolean result mirrors.
 */
#include "Game/Code/NetPregameLobbyMessages.h"

#include "Game/Code/AI/WireRange.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

namespace {
template <class TMessage>
void Register(u32 iMsgID) {
  SysAssert(NetRegisterMessage<TMessage>(iMsgID), "Lobby message %u is already registered!", iMsgID);
}

// Does its work in the constructor, so defining the one static object below registers the lobby
// messages without a call from elsewhere. A new lobby message needs its line here as well as its
// id in the enumeration.
struct CLobbyMessageRegistration {
  CLobbyMessageRegistration() {
    Register<CNetMsg_PregamePlayerDetails>(NETMSG_PREGAME_PLAYER_DETAILS);
    Register<CNetMsg_PokerRoomBlueprint>(NETMSG_PREGAME_ROOM_BLUEPRINT);
    Register<CNetMsg_DealerBlueprint>(NETMSG_PREGAME_DEALER_BLUEPRINT);
    Register<CNetMsg_PlayerBlueprint>(NETMSG_PREGAME_PLAYER_BLUEPRINT);
    Register<CNetMsg_BlueprintAck>(NETMSG_PREGAME_BLUEPRINT_ACK);
    Register<CNetMsg_AutoStartTimer>(NETMSG_PREGAME_BEGIN_AUTOSTART_TIMER);
    Register<CNetMsg_GameInformation>(NETMSG_PREGAME_GAME_INFO);
    Register<CNetMsg_PregameDataReady>(NETMSG_PREGAME_DATA_READY);
    Register<CNetMsg_RankNotify>(NETMSG_PREGAME_RANK_NOTIFY);
  }
};
const CLobbyMessageRegistration s_registration;

// Keeps the rest of the buffer when it is exactly `tables` framed tables (a byte count and
// that many bytes each); otherwise the read flag.
bool KeepTables(CNetBuffer& buffer, int tables, const u8*& data, u32& size) {
  // Pointer and size are taken before the loop moves the read position, so the kept block includes
  // the byte counts that a later table read needs. The pointer aims into the buffer's own storage
  // and is good only while that storage lives.
  data = buffer.GetUnreadBuffer();
  size = buffer.GetUnreadSize();
  for (int i = 0; i < tables && !buffer.m_bReadError; ++i) {
    u32 count = 0;
    buffer >> count;
    // The count comes from the sender, so it is compared with what is left before the position
    // moves. With two tables in 24 bytes, a count of 10 leaves 20 unread and passes, then a count
    // of 6 meets exactly 6 unread bytes and ends the block at zero.
    if (!buffer.m_bReadError && count > buffer.GetUnreadSize()) {
      buffer.m_bReadError = 1;
    }
    if (!buffer.m_bReadError) {
      buffer.AdvanceReadPos(static_cast<int>(count));
    }
  }
  // Bytes after the last table are refused too, since the kept size runs to the end of the buffer
  // and would carry them along on a relay.
  if (!buffer.m_bReadError && buffer.GetUnreadSize() != 0) {
    buffer.m_bReadError = 1;
  }
  if (buffer.m_bReadError) {
    data = nullptr;
    size = 0;
  }
  return !buffer.m_bReadError;
}

// The id at the head must be the message's own: a handler acts on it.
bool ReadOwnID(CNetBuffer& buffer, u32& id) {
  // On entry the id holds the value the message's constructor set, which is what the incoming one
  // is compared with.
  const u32 own = id;
  buffer >> id;
  if (!buffer.m_bReadError && id != own) {
    buffer.m_bReadError = 1;
    // Puts the constructor's id back, so a refused message does not go on carrying a foreign id.
    id = own;
  }
  return !buffer.m_bReadError;
}

bool WriteKept(CNetBuffer& buffer, const u8* data, u32 size) {
  if (size != 0) {
    buffer.Write(data, size);
  }
  return !buffer.m_bWriteError;
}
}  // namespace

bool CNetMsg_PregamePlayerDetails::CreateFromBuffer(CNetBuffer& buffer) {
  if (ReadOwnID(buffer, m_iMsgID)) {
    buffer >> m_iPeerID >> m_iCollectableWager >> m_bObserver;
  }
  return !buffer.m_bReadError;
}

bool CNetMsg_PregamePlayerDetails::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iPeerID << m_iCollectableWager << m_bObserver;
  return !buffer.m_bWriteError;
}

bool CNetMsg_PokerRoomBlueprint::CreateFromBuffer(CNetBuffer& buffer) {
  return ReadOwnID(buffer, m_iMsgID) && KeepTables(buffer, 2, m_pBPData, m_iBPDataSize);
}

bool CNetMsg_PokerRoomBlueprint::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID;
  // The room needs both tables; with only one pointer set, this falls through to the kept bytes,
  // and without those to the error.
  if (m_pBPOut != nullptr && m_pLayoutOut != nullptr) {
    buffer << *m_pBPOut << *m_pLayoutOut;
    return !buffer.m_bWriteError;
  }
  if (m_pBPData != nullptr) {
    return WriteKept(buffer, m_pBPData, m_iBPDataSize);
  }
  SysMessage("CNetMsg_PokerRoomBlueprint::WriteToBuffer - ERROR! No data to write!\n");
  return false;
}

bool CNetMsg_DealerBlueprint::CreateFromBuffer(CNetBuffer& buffer) {
  return ReadOwnID(buffer, m_iMsgID) && KeepTables(buffer, 1, m_pBPData, m_iBPDataSize);
}

bool CNetMsg_DealerBlueprint::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID;
  if (m_pBPOut != nullptr) {
    buffer << *m_pBPOut;
    return !buffer.m_bWriteError;
  }
  if (m_pBPData != nullptr) {
    return WriteKept(buffer, m_pBPData, m_iBPDataSize);
  }
  SysMessage("CNetMsg_DealerBlueprint::WriteToBuffer - ERROR! No data to write!\n");
  return false;
}

bool CNetMsg_PlayerBlueprint::CreateFromBuffer(CNetBuffer& buffer) {
  if (ReadOwnID(buffer, m_iMsgID)) {
    buffer >> m_iPeerID;
  }
  // The peer id is read before KeepTables runs, so the kept bytes start at the table's count.
  // WriteToBuffer therefore writes the peer id itself ahead of them.
  return !buffer.m_bReadError && KeepTables(buffer, 1, m_pDataIn, m_iDataSize);
}

bool CNetMsg_PlayerBlueprint::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iPeerID;
  // Kept bytes win over the table pointer here, the reverse of the room and dealer messages, so a
  // message holding both goes out as the received bytes.
  if (m_pDataIn != nullptr) {
    return WriteKept(buffer, m_pDataIn, m_iDataSize);
  }
  if (m_pBPOut != nullptr) {
    buffer << *m_pBPOut;
    return !buffer.m_bWriteError;
  }
  SysMessage("CNetMsg_PlayerBlueprint::WriteToBuffer - ERROR! No data to write!\n");
  return false;
}

bool CNetMsg_BlueprintAck::CreateFromBuffer(CNetBuffer& buffer) {
  return ReadOwnID(buffer, m_iMsgID);
}

bool CNetMsg_BlueprintAck::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID;
  return !buffer.m_bWriteError;
}

bool CNetMsg_AutoStartTimer::CreateFromBuffer(CNetBuffer& buffer) {
  if (ReadOwnID(buffer, m_iMsgID)) {
    buffer >> m_iTimeElapsed;
  }
  return !buffer.m_bReadError;
}

bool CNetMsg_AutoStartTimer::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iTimeElapsed;
  return !buffer.m_bWriteError;
}

bool CNetMsg_GameInformation::CreateFromBuffer(CNetBuffer& buffer) {
  if (ReadOwnID(buffer, m_iMsgID)) {
    buffer >> m_netGameType >> m_iLevel >> m_iCChip >> m_gameType >> m_iBuyIn >> m_iMaxPlayers >>
      m_iNumBots >> m_iMaxObservers >> m_limitType >> m_iMinLimit >> m_iAnte >> m_iBlind >> m_bPokerToolsAllowed >>
      m_bDigiMaskAllowed;
  }
  if (buffer.m_bReadError) {
    return false;
  }
  // OnGameInformation casts these three numbers straight to enumerations, so the bounds are
  // checked here. The net type's limit is its last valid value, hence the greater-than; the other
  // two limits are counts, so a value equal to them is already out.
  if (m_netGameType > NETGAMETYPE_MULTITABLE || m_gameType >= MAX_POKERGAME_TYPES ||
      m_limitType >= MAX_BETLIMIT_TYPES) {
    SysMessage("CNetMsg_GameInformation::CreateFromBuffer - ERROR! Set-up out of range (net type %u, game %u, "
               "limit %u)\n",
               m_netGameType, m_gameType, m_limitType);
    // Setting the flag makes a range failure look the same to the caller as a truncated message.
    buffer.m_bReadError = 1;
    return false;
  }
  return true;
}

bool CNetMsg_GameInformation::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_netGameType << m_iLevel << m_iCChip << m_gameType << m_iBuyIn << m_iMaxPlayers
         << m_iNumBots << m_iMaxObservers << m_limitType << m_iMinLimit << m_iAnte << m_iBlind
         << m_bPokerToolsAllowed << m_bDigiMaskAllowed;
  return !buffer.m_bWriteError;
}

bool CNetMsg_PregameDataReady::CreateFromBuffer(CNetBuffer& buffer) {
  return ReadOwnID(buffer, m_iMsgID);
}

bool CNetMsg_PregameDataReady::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID;
  return !buffer.m_bWriteError;
}

bool CNetMsg_RankNotify::CreateFromBuffer(CNetBuffer& buffer) {
  if (ReadOwnID(buffer, m_iMsgID)) {
    buffer >> m_iPeer >> m_iRank;
  }
  return !buffer.m_bReadError;
}

bool CNetMsg_RankNotify::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iPeer << m_iRank;
  return !buffer.m_bWriteError;
}

bool gReadBlueprintData(const u8* pData, u32 size, CTable* pFirst, CTable* pSecond) {
  if (pData == nullptr) {
    return false;
  }
  CNetBuffer buffer(pData, size);
  buffer.AddFilledSize(size);
  CTable scratch;
  // A skipped first table is still decoded, into scratch, because that moves the read position on
  // to the second one.
  buffer >> (pFirst != nullptr ? *pFirst : scratch);
  if (pSecond != nullptr) {
    buffer >> *pSecond;
  }
  // One check covers both reads: if the second table fails, the first is emptied as well, so the
  // caller does not see half a message.
  if (buffer.m_bReadError) {
    if (pFirst != nullptr) {
      pFirst->DeleteAllItems();
    }
    if (pSecond != nullptr) {
      pSecond->DeleteAllItems();
    }
    return false;
  }
  return true;
}
