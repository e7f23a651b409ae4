/*
 * Registers the networking layer's own message classes and defines how each is read from and
 * written to a CNetBuffer. A reader and its writer must name the same fields in the same order, id
 * first, because nothing on the wire marks a field. Errors collect in the buffer's flags, so a
 * whole chain can be tested once at its end; after a false result the fields are not to be used.
 * Join requests and relays carry another message, which they create through AllocateNestedMessage
 * and then own. State updates carry the state bytes of an object instead.
 */
#include "NetMessages/CNetSysMessages.h"

#include "NetGamePeer/NetText.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetStateEngine/NetStateObject.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"

namespace {
// A join request or a relay inside a join request or a relay: no sender builds one, and
// refusing them bounds how deep a packet can nest.
bool IsNestingMessage(u32 iMsgID) { return iMsgID == NETMSG_PLAYER_JOIN_REQUEST || iMsgID == NETMSG_RELAY_MESSAGE; }

// Peeks the id of the nested message at the read position and makes its object; null when
// the id cannot be read, nests again or is not registered.
CNetMessage* AllocateNestedMessage(CNetBuffer& buffer, const char* pOwner) {
  u32 iNestedID = 0;
  buffer >> iNestedID;
  if (buffer.m_bReadError) {
    return nullptr;
  }
  // Steps back over the 4-byte id, because the nested message's CreateFromBuffer reads it again.
  // ResetReadPos would not do here: it would go back to the outer message's id.
  buffer.AdvanceReadPos(-4);
  // A relay holding a state update (17) passes; a relay holding a join request (0) or another
  // relay (10) is refused before any object is made.
  if (IsNestingMessage(iNestedID)) {
    SysWarning("%s - nested message %u cannot carry another message, dropped.\n", pOwner, iNestedID);
    return nullptr;
  }
  return CNetMsgRegistry::Get().AllocateMessageObject(iNestedID);
}

// Registers the system messages at static initialisation; an id taken twice is fatal.
struct CNetSysMessagesRegistration {
  CNetSysMessagesRegistration() {
    bool ok = true;
    // The &= has no short circuit, so each registration runs even after one has failed, and the
    // assert below reports the combined result.
    ok &= NetRegisterMessage<CNetMsg_JoinRequest>(NETMSG_PLAYER_JOIN_REQUEST);
    ok &= NetRegisterMessage<CNetMsg_RejoinRequest>(NETMSG_PLAYER_REJOIN_REQUEST);
    ok &= NetRegisterMessage<CNetMsg_JoinResponse>(NETMSG_PLAYER_JOIN_RESPONSE);
    ok &= NetRegisterMessage<CNetMsg_RejoinResponse>(NETMSG_PLAYER_REJOIN_RESPONSE);
    ok &= NetRegisterMessage<CNetMsg_PlayerJoined>(NETMSG_PLAYER_JOINED_GAME);
    ok &= NetRegisterMessage<CNetMsg_PlayerLeft>(NETMSG_PLAYER_LEFT_GAME);
    ok &= NetRegisterMessage<CNetMsg_PeerHandshake>(NETMSG_PEER_HANDSHAKE);
    ok &= NetRegisterMessage<CNetMsg_PeerDisconnect>(NETMSG_PEER_DISCONNECTING);
    ok &= NetRegisterMessage<CNetMsg_PeerStatus>(NETMSG_PEER_STATUS_UPDATE);
    ok &= NetRegisterMessage<CNetMsg_GameStatus>(NETMSG_GAME_STATUS_UPDATE);
    ok &= NetRegisterMessage<CNetMsg_RelayMessage>(NETMSG_RELAY_MESSAGE);
    ok &= NetRegisterMessage<CNetMsg_MigrateSession>(NETMSG_MIGRATE_SESSION);
    ok &= NetRegisterMessage<CNetMsg_PeerMigrateReady>(NETMSG_PEER_MIGRATE_READY);
    ok &= NetRegisterMessage<CNetMsg_PeerReconnect>(NETMSG_MIGRATE_PEER_RECONNECT);
    ok &= NetRegisterMessage<CNetMsg_MigrationFinished>(NETMSG_MIGRATION_FINISHED);
    ok &= NetRegisterMessage<CNetMsg_StateEngineStatus>(NETMSG_STATE_ENGINE_STATUS);
    ok &= NetRegisterMessage<CNetMsg_StateObjectStatus>(NETMSG_STATE_OBJECT_STATUS);
    ok &= NetRegisterMessage<CNetMsg_StateObjectUpdate>(NETMSG_STATE_OBJECT_UPDATE);
    ok &= NetRegisterMessage<CNetMsg_ChatStatus>(NETMSG_CHAT_STATUS);
    ok &= NetRegisterMessage<CNetMsg_MuteStatus>(NETMSG_MUTE_STATUS);
    ok &= NetRegisterMessage<CNetMsg_VideoSend>(NETMSG_VIDEO_SEND);
    SysAssert(ok, "CNetSysMessages - a system message id is already registered!");
  }
};

// Nothing refers to this object; its constructor does the work. The order against other static
// initialisers does not matter, as CNetMsgRegistry::Get builds the registry on first use.
const CNetSysMessagesRegistration s_registration;
}  // namespace

// 0

CNetMsg_JoinRequest::CNetMsg_JoinRequest()
    : CNetMessage(NETMSG_PLAYER_JOIN_REQUEST), m_iPlatform(0), m_writePayload(nullptr), m_readPayload(nullptr) {
  m_nickName[0] = '\0';
  m_password[0] = '\0';
}

CNetMsg_JoinRequest::CNetMsg_JoinRequest(u32 iPlatform, const char* pNickName, const char* pPassword,
                                         const CNetMessage* pPayload)
    : CNetMessage(NETMSG_PLAYER_JOIN_REQUEST),
      m_iPlatform(iPlatform),
      m_writePayload(pPayload),
      m_readPayload(nullptr) {
  NetCopyText(m_nickName, pNickName, NETMSG_NAME_SIZE);
  NetCopyText(m_password, pPassword, NETMSG_NAME_SIZE);
}

// Frees the received payload only, and null is ignored. The payload to send belongs to the caller
// and must outlive the write.
CNetMsg_JoinRequest::~CNetMsg_JoinRequest() { CNetMsgRegistry::Get().FreeMessageObject(m_readPayload); }

bool CNetMsg_JoinRequest::CreateFromBuffer(CNetBuffer& buffer) {
  // An object may be read into more than once, so the earlier payload goes first. The pointer is
  // cleared at once because the early return below would otherwise leave it pointing at freed
  // memory for the destructor to free again.
  CNetMsgRegistry::Get().FreeMessageObject(m_readPayload);
  m_readPayload = nullptr;
  buffer >> m_iMsgID >> m_iPlatform;
  buffer.ReadString(m_nickName, NETMSG_NAME_SIZE);
  buffer.ReadString(m_password, NETMSG_NAME_SIZE);
  // A packet that ends after the password is a valid request without a payload, so true is
  // returned unless a read failed.
  if (buffer.m_bReadError || buffer.GetUnreadSize() == 0) {
    return !buffer.m_bReadError;
  }
  m_readPayload = AllocateNestedMessage(buffer, "CNetMsg_JoinRequest::CreateFromBuffer");
  // The payload is already held by the member when it is read. If that fails, the destructor or
  // the next read frees it.
  return m_readPayload != nullptr && m_readPayload->CreateFromBuffer(buffer);
}

bool CNetMsg_JoinRequest::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iPlatform;
  buffer.WriteString(m_nickName);
  buffer.WriteString(m_password);
  // Only the payload set by the sender is written, not one that was received. It writes its own id
  // first, which is what AllocateNestedMessage peeks on the other side.
  if (!buffer.m_bWriteError && m_writePayload != nullptr) {
    return m_writePayload->WriteToBuffer(buffer);
  }
  return !buffer.m_bWriteError;
}

// 1

bool CNetMsg_RejoinRequest::CreateFromBuffer(CNetBuffer& buffer) {
  // The two 4-byte values make a packet of 8 bytes; a shorter one sets the read flag and gives
  // false.
  buffer >> m_iMsgID >> m_iOldPeerID;
  return !buffer.m_bReadError;
}

bool CNetMsg_RejoinRequest::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iOldPeerID;
  return !buffer.m_bWriteError;
}

// 2

bool CNetMsg_JoinResponse::CreateFromBuffer(CNetBuffer& buffer) {
  // All fields travel whether the request was granted or not, so the reader needs no branch on
  // m_bRequestGranted.
  buffer >> m_iMsgID >> m_bRequestGranted >> m_iHostPlatform >> m_iDenialReason >> m_iPeerID;
  return !buffer.m_bReadError;
}

bool CNetMsg_JoinResponse::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_bRequestGranted << m_iHostPlatform << m_iDenialReason << m_iPeerID;
  return !buffer.m_bWriteError;
}

// 3

bool CNetMsg_RejoinResponse::CreateFromBuffer(CNetBuffer& buffer) {
  // Unlike the join response, this one carries no host platform between the flag and the denial
  // reason.
  buffer >> m_iMsgID >> m_bRequestGranted >> m_iDenialReason >> m_iHostPeerID;
  return !buffer.m_bReadError;
}

bool CNetMsg_RejoinResponse::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_bRequestGranted << m_iDenialReason << m_iHostPeerID;
  return !buffer.m_bWriteError;
}

// 4

CNetMsg_PlayerJoined::CNetMsg_PlayerJoined()
    : CNetMessage(NETMSG_PLAYER_JOINED_GAME),
      m_iPeerID(0xFFFFFFFF),
      m_iPlatform(0),
      m_bNewcomer(false),
      m_iNumConnections(0) {
  m_nickName[0] = '\0';
}

void CNetMsg_PlayerJoined::SetNickname(const char* pName) { NetCopyText(m_nickName, pName, NETMSG_NAME_SIZE); }

bool CNetMsg_PlayerJoined::CreateFromBuffer(CNetBuffer& buffer) {
  // The connection info reads itself through its own stream operator. A change to that encoding
  // also moves the nick name behind it, and affects the peer reconnect message as well.
  buffer >> m_iMsgID >> m_iPeerID >> m_iPlatform >> m_bNewcomer >> m_iNumConnections >> m_conInfo;
  buffer.ReadString(m_nickName, NETMSG_NAME_SIZE);
  return !buffer.m_bReadError;
}

bool CNetMsg_PlayerJoined::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iPeerID << m_iPlatform << m_bNewcomer << m_iNumConnections << m_conInfo;
  buffer.WriteString(m_nickName);
  return !buffer.m_bWriteError;
}

// 5

bool CNetMsg_PlayerLeft::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID >> m_iPeerID >> m_iReason;
  return !buffer.m_bReadError;
}

bool CNetMsg_PlayerLeft::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iPeerID << m_iReason;
  return !buffer.m_bWriteError;
}

// 6

CNetMsg_PeerHandshake::CNetMsg_PeerHandshake() : CNetMessage(NETMSG_PEER_HANDSHAKE), m_iMyID(0) {
  // One NUL is enough for an empty string, so a message written before SetNickname still has a
  // proper name field.
  m_nickName[0] = '\0';
}

void CNetMsg_PeerHandshake::SetNickname(const char* pName) { NetCopyText(m_nickName, pName, NETMSG_NAME_SIZE); }

bool CNetMsg_PeerHandshake::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID >> m_iMyID;
  buffer.ReadString(m_nickName, NETMSG_NAME_SIZE);
  return !buffer.m_bReadError;
}

bool CNetMsg_PeerHandshake::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iMyID;
  buffer.WriteString(m_nickName);
  return !buffer.m_bWriteError;
}

// 7

bool CNetMsg_PeerDisconnect::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID >> m_iReason;
  return !buffer.m_bReadError;
}

bool CNetMsg_PeerDisconnect::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iReason;
  return !buffer.m_bWriteError;
}

// 8

CNetMsg_PeerStatus::CNetMsg_PeerStatus()
    : CNetMessage(NETMSG_PEER_STATUS_UPDATE), m_iSequence(0), m_iPeerID(0), m_iNumConnections(0) {
  m_nickName[0] = '\0';
}

bool CNetMsg_PeerStatus::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID >> m_iSequence >> m_iPeerID;
  buffer.ReadString(m_nickName, NETMSG_NAME_SIZE);
  // The count follows a string, so its offset varies: after 12 bytes of numbers, the name "Ann"
  // takes 4 bytes with its NUL and the count starts at byte 16.
  buffer >> m_iNumConnections;
  return !buffer.m_bReadError;
}

bool CNetMsg_PeerStatus::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iSequence << m_iPeerID;
  buffer.WriteString(m_nickName);
  buffer << m_iNumConnections;
  return !buffer.m_bWriteError;
}

// 9

CNetMsg_GameStatus::CNetMsg_GameStatus()
    : CNetMessage(NETMSG_GAME_STATUS_UPDATE), m_bPasswordRequired(false), m_iMaxPlayers(0) {
  m_gameName[0] = '\0';
  m_password[0] = '\0';
}

bool CNetMsg_GameStatus::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID;
  // Both arrays here hold 20 bytes, not the 21 of the nick names. Passing NETMSG_NAME_SIZE would
  // let the read run one byte past the array.
  buffer.ReadString(m_gameName, NETMSG_GAME_NAME_SIZE);
  buffer.ReadString(m_password, NETMSG_GAME_NAME_SIZE);
  buffer >> m_bPasswordRequired >> m_iMaxPlayers;
  return !buffer.m_bReadError;
}

bool CNetMsg_GameStatus::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID;
  buffer.WriteString(m_gameName);
  // The password field is written whatever it holds, because the reader expects a string in this
  // place.
  buffer.WriteString(m_password);
  buffer << m_bPasswordRequired << m_iMaxPlayers;
  return !buffer.m_bWriteError;
}

// 10

CNetMsg_RelayMessage::~CNetMsg_RelayMessage() { CNetMsgRegistry::Get().FreeMessageObject(m_pMessage); }

// The caller keeps ownership of pMessage and must keep it alive until the relay is written. It
// must not be the message this relay received, since that one is freed here.
void CNetMsg_RelayMessage::SetRelayedMessage(const CNetMessage* pMessage) {
  m_pMsgConst = pMessage;
  CNetMsgRegistry::Get().FreeMessageObject(m_pMessage);
  m_pMessage = nullptr;
}

bool CNetMsg_RelayMessage::CreateFromBuffer(CNetBuffer& buffer) {
  CNetMsgRegistry::Get().FreeMessageObject(m_pMessage);
  m_pMessage = nullptr;
  buffer >> m_iMsgID >> iSourceID >> iDestID;
  u32 iNestedID = 0;
  // Reading the nested id early checks that the packet holds at least 16 bytes: the 12 of the
  // header and the 4 of the id.
  buffer >> iNestedID;
  if (buffer.m_bReadError) {
    SysWarning("CNetMsg_RelayMessage::CreateFromBuffer - Error reading from buffer!\n");
    buffer.ResetReadPos();
    return false;
  }
  SysAssert(m_iMsgID == NETMSG_RELAY_MESSAGE,
            "CNetMsg_RelayMessage::CreateFromBuffer - message is not NETMSG_RELAY_MESSAGE!");
  // Back to byte 12, where the nested message begins. AllocateNestedMessage peeks the id once more
  // and steps back by itself.
  buffer.AdvanceReadPos(-4);
  CNetMessage* pNested = AllocateNestedMessage(buffer, "CNetMsg_RelayMessage::CreateFromBuffer");
  // The nested message stays in a local pointer until it has been read in full, so m_pMessage is
  // either null or complete. On failure it is freed here, and a null from the allocation is
  // ignored.
  if (pNested == nullptr || !pNested->CreateFromBuffer(buffer)) {
    buffer.ResetReadPos();
    CNetMsgRegistry::Get().FreeMessageObject(pNested);
    return false;
  }
  m_pMessage = pNested;
  // GetRelayedMessage prefers the message to send, so an older one left here would hide the one
  // just received.
  m_pMsgConst = nullptr;
  return true;
}

bool CNetMsg_RelayMessage::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << iSourceID << iDestID;
  if (buffer.m_bWriteError) {
    return false;
  }
  // Falls back to the received message when none was set, so a relay that was read can be written
  // again to pass it on.
  const CNetMessage* pNested = GetRelayedMessage();
  SysAssert(pNested != nullptr, "CNetMsg_RelayMessage::WriteToBuffer - No Relay message specifed!");
  return pNested->WriteToBuffer(buffer);
}

// 12

bool CNetMsg_PeerMigrateReady::CreateFromBuffer(CNetBuffer& buffer) {
  // The id is the whole message; its arrival is the information.
  buffer >> m_iMsgID;
  return !buffer.m_bReadError;
}

bool CNetMsg_PeerMigrateReady::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID;
  return !buffer.m_bWriteError;
}

// 13

bool CNetMsg_PeerReconnect::CreateFromBuffer(CNetBuffer& buffer) {
  // The peer id and the connection info replace the values from the constructor; both are needed
  // before the message can be used.
  buffer >> m_iMsgID >> m_iPeerID >> m_conInfo;
  return !buffer.m_bReadError;
}

bool CNetMsg_PeerReconnect::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iPeerID << m_conInfo;
  return !buffer.m_bWriteError;
}

// 11

bool CNetMsg_MigrateSession::CreateFromBuffer(CNetBuffer& buffer) {
  // The session description reads itself through its own stream operator, and the destructor of
  // the message clears it.
  buffer >> m_iMsgID >> m_bReconnect >> m_sessInfo;
  return !buffer.m_bReadError;
}

bool CNetMsg_MigrateSession::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_bReconnect << m_sessInfo;
  return !buffer.m_bWriteError;
}

// 14

bool CNetMsg_MigrationFinished::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID;
  return !buffer.m_bReadError;
}

bool CNetMsg_MigrationFinished::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID;
  return !buffer.m_bWriteError;
}

// 15

bool CNetMsg_StateEngineStatus::CreateFromBuffer(CNetBuffer& buffer) {
  // The status is read as a plain u32 without a range check, so code that switches on it needs a
  // branch for values above 2.
  buffer >> m_iMsgID >> m_statusArg;
  return !buffer.m_bReadError;
}

bool CNetMsg_StateEngineStatus::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_statusArg;
  return !buffer.m_bWriteError;
}

// 16

bool CNetMsg_StateObjectStatus::CreateFromBuffer(CNetBuffer& buffer) {
  // The status is signed here, unlike that of the state engine message; the name, flags and
  // priority after it are unsigned.
  buffer >> m_iMsgID >> m_statusArg >> m_objectName >> m_ownerFlags >> m_clientFlags >> m_priority;
  return !buffer.m_bReadError;
}

bool CNetMsg_StateObjectStatus::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_statusArg << m_objectName << m_ownerFlags << m_clientFlags << m_priority;
  return !buffer.m_bWriteError;
}

// 17

CNetMsg_StateObjectUpdate::CNetMsg_StateObjectUpdate(CNetStateObject* pObject) : CNetMsg_StateObjectUpdate() {
  SysAssert(pObject != nullptr, "INVALID STATE OBJECT!");
  m_pObject = pObject;
  // The name and flags are copies from the moment of construction. WriteToBuffer does not use them
  // while m_pObject is set, but asks the object again.
  m_iName = pObject->GetName();
  m_iFlags = pObject->m_writeFlags;
}

bool CNetMsg_StateObjectUpdate::CreateFromBuffer(CNetBuffer& buffer) {
  // A received update has no object, which makes WriteToBuffer take the branch that sends the
  // stored bytes.
  m_pObject = nullptr;
  buffer >> m_iMsgID >> m_iName >> m_iFlags;
  if (buffer.m_bReadError) {
    return false;
  }
  m_pDataIn = buffer.GetUnreadBuffer();
  // The size must be taken before the position moves on. In a packet of 30 bytes the id, name and
  // mask take 12, which leaves 18 bytes of state. As everything unread is claimed, no field can
  // follow the state.
  m_iDataInSize = buffer.GetUnreadSize();
  buffer.AdvanceReadPos(static_cast<int>(m_iDataInSize));
  return true;
}

bool CNetMsg_StateObjectUpdate::WriteToBuffer(CNetBuffer& buffer) const {
  if (m_pObject != nullptr) {
    SysAssert(m_pObject->m_writeFlags != 0, "ERROR! Unnecessary StateObject update!");
    // The mask is read from the object at this moment, so groups marked after construction are
    // sent too. It goes ahead of the state because the receiver needs it to know which groups
    // follow.
    buffer << m_iMsgID << m_pObject->GetName() << m_pObject->m_writeFlags << *m_pObject;
    return !buffer.m_bWriteError;
  }
  if (m_pDataIn == nullptr) {
    SysWarning(
        "CNetMsg_StateObjectUpdate::WriteToBuffer - ERROR! No state object set and data not read in, "
        "therefore no data to send!\n");
    return false;
  }
  // Passes a received update on with its original name, mask and bytes. The packet it was read
  // from must still exist, since m_pDataIn points into it.
  buffer << m_iMsgID << m_iName << m_iFlags;
  buffer.Write(m_pDataIn, m_iDataInSize);
  return !buffer.m_bWriteError;
}

void CNetMsg_StateObjectUpdate::DoIncomingStateUpdate(CNetStateObject* pObject) const {
  if (m_iDataInSize == 0) {
    return;
  }
  CNetBuffer data(m_pDataIn, m_iDataInSize);
  // Marks the bytes as filled, so that the local buffer counts them as data to be read.
  data.AddFilledSize(m_iDataInSize);
  // The object's read operator takes the mask from m_readFlags, so it is set before the read and
  // cleared after it.
  pObject->m_readFlags = m_iFlags;
  data >> *pObject;
  pObject->m_readFlags = 0;
  // Bytes left over mean that the object read less than the sender wrote. Both cases only warn:
  // what has been read stays in the object.
  if (data.GetUnreadSize() != 0) {
    SysWarning("CNetStateEngine - WARNING!!!! Incoming State update did not use all buffer data!!!!\n");
  } else if (data.m_bReadError) {
    SysWarning("CNetStateEngine - WARNING!!!! Read error doing incoming state update!\n");
  }
}

// 18

bool CNetMsg_ChatStatus::CreateFromBuffer(CNetBuffer& buffer) {
  // Video comes before voice here, the reverse of the mute status below.
  buffer >> m_iMsgID >> m_bHasVideo >> m_bHasVoice;
  return !buffer.m_bReadError;
}

bool CNetMsg_ChatStatus::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_bHasVideo << m_bHasVoice;
  return !buffer.m_bWriteError;
}

// 19

bool CNetMsg_MuteStatus::CreateFromBuffer(CNetBuffer& buffer) {
  // Voice comes before video. Both fields are bools, so swapping them on one side would still read
  // without an error but mix up the two states.
  buffer >> m_iMsgID >> m_bVoiceMuted >> m_bVideoMuted;
  return !buffer.m_bReadError;
}

bool CNetMsg_MuteStatus::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_bVoiceMuted << m_bVideoMuted;
  return !buffer.m_bWriteError;
}

// 20

bool CNetMsg_VideoSend::CreateFromBuffer(CNetBuffer& buffer) {
  // The flag is the only field after the id; a packet that ends before it gives false.
  buffer >> m_iMsgID >> m_bSendVideo;
  return !buffer.m_bReadError;
}

bool CNetMsg_VideoSend::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_bSendVideo;
  return !buffer.m_bWriteError;
}
