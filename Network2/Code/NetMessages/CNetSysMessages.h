// The networking layer's own messages, ids 0 to 20: joining and leaving a session, peer and
// game status, relaying, host migration, state replication and chat status. Their source
// file registers them all with the message registry at static initialisation.
//
// Strings are NUL-terminated on the wire; the number after each string field is the reader's
// bound, the NUL included.
#pragma once

#include "Console/Types.h"
#include "NetMessages/CNetMessage.h"
#include "MatchMaking/CNetSessionInfo.h"
#include "NetTransport/CNetConnectionInfo.h"

class CNetStateObject;

enum ENetSysMessageID : u32 {
  NETMSG_PLAYER_JOIN_REQUEST = 0,
  NETMSG_PLAYER_REJOIN_REQUEST = 1,
  NETMSG_PLAYER_JOIN_RESPONSE = 2,
  NETMSG_PLAYER_REJOIN_RESPONSE = 3,
  NETMSG_PLAYER_JOINED_GAME = 4,
  NETMSG_PLAYER_LEFT_GAME = 5,
  NETMSG_PEER_HANDSHAKE = 6,
  NETMSG_PEER_DISCONNECTING = 7,
  NETMSG_PEER_STATUS_UPDATE = 8,
  NETMSG_GAME_STATUS_UPDATE = 9,
  NETMSG_RELAY_MESSAGE = 10,
  NETMSG_MIGRATE_SESSION = 11,
  NETMSG_PEER_MIGRATE_READY = 12,
  NETMSG_MIGRATE_PEER_RECONNECT = 13,
  NETMSG_MIGRATION_FINISHED = 14,
  NETMSG_STATE_ENGINE_STATUS = 15,
  NETMSG_STATE_OBJECT_STATUS = 16,
  NETMSG_STATE_OBJECT_UPDATE = 17,
  NETMSG_CHAT_STATUS = 18,
  NETMSG_MUTE_STATUS = 19,
  NETMSG_VIDEO_SEND = 20,
};

// The nick name and password arrays: 20 characters and the NUL.
const u32 NETMSG_NAME_SIZE = 21;
// The game name and password of the game status: 19 characters and the NUL.
const u32 NETMSG_GAME_NAME_SIZE = 20;

// 0: u32 platform; string nick name (21); string password (21); then, when present, one
// whole nested message up to the end of the packet.
class CNetMsg_JoinRequest : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_JoinRequest)
  CNetMsg_JoinRequest();
  // Copies at most 20 characters of each string; the payload is not owned.
  CNetMsg_JoinRequest(u32 iPlatform, const char* pNickName, const char* pPassword, const CNetMessage* pPayload);
  ~CNetMsg_JoinRequest() override;
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  // The payload to send when set, otherwise the one received.
  const CNetMessage* GetPayload() const { return m_writePayload != nullptr ? m_writePayload : m_readPayload; }

  u32 m_iPlatform;
  char m_nickName[NETMSG_NAME_SIZE];
  char m_password[NETMSG_NAME_SIZE];
  const CNetMessage* m_writePayload;
  CNetMessage* m_readPayload;  // owned

  CNetMsg_JoinRequest(const CNetMsg_JoinRequest&) = delete;
  CNetMsg_JoinRequest& operator=(const CNetMsg_JoinRequest&) = delete;
};

// 1: u32 old peer id.
class CNetMsg_RejoinRequest : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_RejoinRequest)
  CNetMsg_RejoinRequest() : CNetMessage(NETMSG_PLAYER_REJOIN_REQUEST), m_iOldPeerID(0) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  u32 m_iOldPeerID;
};

// 2: bool granted; u32 host platform; u32 denial reason; u32 peer id.
class CNetMsg_JoinResponse : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_JoinResponse)
  CNetMsg_JoinResponse()
      : CNetMessage(NETMSG_PLAYER_JOIN_RESPONSE),
        m_bRequestGranted(false),
        m_iHostPlatform(0),
        m_iDenialReason(0),
        m_iPeerID(0) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  bool m_bRequestGranted;
  u32 m_iHostPlatform;
  u32 m_iDenialReason;
  u32 m_iPeerID;
};

// 3: bool granted; u32 denial reason; u32 host peer id.
class CNetMsg_RejoinResponse : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_RejoinResponse)
  CNetMsg_RejoinResponse()
      : CNetMessage(NETMSG_PLAYER_REJOIN_RESPONSE), m_bRequestGranted(false), m_iDenialReason(0), m_iHostPeerID(0) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  bool m_bRequestGranted;
  u32 m_iDenialReason;
  u32 m_iHostPeerID;
};

// 4: u32 peer id; u32 platform; bool newcomer; u32 connections; connection info; string
// nick name (21).
class CNetMsg_PlayerJoined : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PlayerJoined)
  CNetMsg_PlayerJoined();
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  // At most 20 characters.
  void SetNickname(const char* pName);
  u32 m_iPeerID;
  u32 m_iPlatform;
  bool m_bNewcomer;
  u32 m_iNumConnections;
  CNetConnectionInfo m_conInfo;
  char m_nickName[NETMSG_NAME_SIZE];
};

// 5: u32 peer id; u32 reason.
class CNetMsg_PlayerLeft : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PlayerLeft)
  CNetMsg_PlayerLeft() : CNetMessage(NETMSG_PLAYER_LEFT_GAME), m_iPeerID(0), m_iReason(0) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  u32 m_iPeerID;
  u32 m_iReason;
};

// 6: u32 my id; string nick name (21).
class CNetMsg_PeerHandshake : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PeerHandshake)
  CNetMsg_PeerHandshake();
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  // At most 20 characters.
  void SetNickname(const char* pName);
  u32 m_iMyID;
  char m_nickName[NETMSG_NAME_SIZE];
};

// 7: u32 reason.
class CNetMsg_PeerDisconnect : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PeerDisconnect)
  CNetMsg_PeerDisconnect() : CNetMessage(NETMSG_PEER_DISCONNECTING), m_iReason(0) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  u32 m_iReason;
};

// 8: u32 sequence; u32 peer id; string nick name (21); u32 connections.
class CNetMsg_PeerStatus : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PeerStatus)
  CNetMsg_PeerStatus();
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  u32 m_iSequence;
  u32 m_iPeerID;
  char m_nickName[NETMSG_NAME_SIZE];
  u32 m_iNumConnections;
};

// 9: string game name (20); string password (20); bool password required; u32 maximum
// players. The password is never broadcast: senders leave it empty.
class CNetMsg_GameStatus : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_GameStatus)
  CNetMsg_GameStatus();
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  char m_gameName[NETMSG_GAME_NAME_SIZE];
  char m_password[NETMSG_GAME_NAME_SIZE];
  bool m_bPasswordRequired;
  u32 m_iMaxPlayers;
};

// 10: u32 source peer id; u32 destination peer id; then one whole nested message.
class CNetMsg_RelayMessage : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_RelayMessage)
  static constexpr u32 HEADER_SIZE = 12;  // id, source and destination before the nested message

  CNetMsg_RelayMessage()
      : CNetMessage(NETMSG_RELAY_MESSAGE),
        iSourceID(0xFFFFFFFF),
        iDestID(0xFFFFFFFF),
        m_pMessage(nullptr),
        m_pMsgConst(nullptr) {}
  ~CNetMsg_RelayMessage() override;
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  // A relay without a nested message is fatal.
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  // The message to send (not owned); a received one is freed.
  void SetRelayedMessage(const CNetMessage* pMessage);
  const CNetMessage* GetRelayedMessage() const { return m_pMsgConst != nullptr ? m_pMsgConst : m_pMessage; }

  u32 iSourceID;
  u32 iDestID;
  CNetMessage* m_pMessage;         // owned: the nested message received
  const CNetMessage* m_pMsgConst;  // not owned: the nested message to send

  CNetMsg_RelayMessage(const CNetMsg_RelayMessage&) = delete;
  CNetMsg_RelayMessage& operator=(const CNetMsg_RelayMessage&) = delete;
};

// 12: nothing after the id.
class CNetMsg_PeerMigrateReady : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PeerMigrateReady)
  CNetMsg_PeerMigrateReady() : CNetMessage(NETMSG_PEER_MIGRATE_READY) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
};

// 11: bool reconnect; the session's description.
class CNetMsg_MigrateSession : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_MigrateSession)
  CNetMsg_MigrateSession() : CNetMessage(NETMSG_MIGRATE_SESSION), m_bReconnect(false) {}
  ~CNetMsg_MigrateSession() override { m_sessInfo.Clear(); }
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  bool m_bReconnect;
  CNetSessionInfo m_sessInfo;
};

// 13: u32 peer id; connection info.
class CNetMsg_PeerReconnect : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PeerReconnect)
  CNetMsg_PeerReconnect() : CNetMessage(NETMSG_MIGRATE_PEER_RECONNECT), m_iPeerID(0xFFFFFFFF) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  u32 m_iPeerID;
  CNetConnectionInfo m_conInfo;
};

// 14: nothing after the id.
class CNetMsg_MigrationFinished : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_MigrationFinished)
  CNetMsg_MigrationFinished() : CNetMessage(NETMSG_MIGRATION_FINISHED) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
};

enum EStateEngineStatusArg : u32 {
  STATE_ENGINE_STARTED = 0,
  STATE_ENGINE_STOPPED = 1,
  STATE_ENGINE_SYNC_NOTIFICATION = 2,
};

// 15: u32 status.
class CNetMsg_StateEngineStatus : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_StateEngineStatus)
  CNetMsg_StateEngineStatus() : CNetMessage(NETMSG_STATE_ENGINE_STATUS), m_statusArg(STATE_ENGINE_STOPPED) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  u32 m_statusArg;  // EStateEngineStatusArg
};

enum EStateObjectStatusArg : s32 {
  STATE_OBJECT_OWNER_ADDED = 0,
  STATE_OBJECT_OWNER_REMOVED = 1,
};

// 16: i32 status; u32 object name; u32 owner flags; u32 client flags; u32 priority.
class CNetMsg_StateObjectStatus : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_StateObjectStatus)
  CNetMsg_StateObjectStatus()
      : CNetMessage(NETMSG_STATE_OBJECT_STATUS),
        m_statusArg(0),
        m_objectName(0),
        m_ownerFlags(0),
        m_clientFlags(0),
        m_priority(0) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  s32 m_statusArg;  // EStateObjectStatusArg
  u32 m_objectName;
  u32 m_ownerFlags;
  u32 m_clientFlags;
  u32 m_priority;
};

// 17: u32 object name; u32 update mask; then the object's state up to the end of the
// packet: the groups of its mask, as the object writes them. A received update keeps its
// state bytes, which point into the packet, so it can be passed on unchanged.
class CNetMsg_StateObjectUpdate : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_StateObjectUpdate)
  CNetMsg_StateObjectUpdate()
      : CNetMessage(NETMSG_STATE_OBJECT_UPDATE),
        m_pObject(nullptr),
        m_iName(0),
        m_iFlags(0),
        m_pDataIn(nullptr),
        m_iDataInSize(0) {}
  // An update of the object's marked groups (the object must not be null).
  explicit CNetMsg_StateObjectUpdate(CNetStateObject* pObject);
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  // The object's marked groups (an update of nothing is fatal), or the bytes received.
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  // Applies the received state to the local copy; an update without state bytes is ignored.
  void DoIncomingStateUpdate(CNetStateObject* pObject) const;

  CNetStateObject* m_pObject;  // not owned: the object to send
  u32 m_iName;
  u32 m_iFlags;
  const u8* m_pDataIn;
  u32 m_iDataInSize;
};

// 18: bool has video; bool has voice.
class CNetMsg_ChatStatus : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_ChatStatus)
  CNetMsg_ChatStatus() : CNetMessage(NETMSG_CHAT_STATUS), m_bHasVideo(false), m_bHasVoice(false) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  bool m_bHasVideo;
  bool m_bHasVoice;
};

// 19: bool voice muted; bool video muted.
class CNetMsg_MuteStatus : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_MuteStatus)
  CNetMsg_MuteStatus() : CNetMessage(NETMSG_MUTE_STATUS), m_bVoiceMuted(false), m_bVideoMuted(false) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  bool m_bVoiceMuted;
  bool m_bVideoMuted;
};

// 20: bool send video.
class CNetMsg_VideoSend : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_VideoSend)
  CNetMsg_VideoSend() : CNetMessage(NETMSG_VIDEO_SEND), m_bSendVideo(false) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  bool m_bSendVideo;
};
