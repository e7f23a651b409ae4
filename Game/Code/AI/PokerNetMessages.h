// The poker messages, ids 29 to 41, 43 and 44 (42 is unused). Each is its id as u32 and
// then its fields: integers and enumerations as 4 bytes big-endian, flags as one byte.
// Readers refuse enumeration values outside their range; indexes are checked by the
// session that handles the message.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/Nudge.h"
#include "Game/Code/AI/PlayerDecision.h"
#include "NetMessages/CNetMessage.h"
#include "NetTransport/CNetBuffer.h"

enum ePokerMessageID : u32 {
  NETMSG_POKER_JOIN_REQUEST = 29,
  NETMSG_POKER_JOIN_RESPONSE = 30,
  NETMSG_POKER_READY_REQUEST = 31,
  NETMSG_POKER_CLIENT_READY = 32,
  NETMSG_POKER_SESSION_START = 33,
  NETMSG_POKER_ADD_EXTERNAL_EVENT = 34,
  NETMSG_POKER_SET_AUTOPEEK = 35,
  NETMSG_POKER_SESSION_FINISH = 36,
  NETMSG_SET_POKER_TIMER = 37,
  NETMSG_POKER_SYNC_POINT = 38,
  NETMSG_POKER_SYNC_ACK = 39,
  NETMSG_POKER_PLAYER_DECISION = 40,
  NETMSG_POKER_ACK_DECISION = 41,
  NETMSG_FOCUSED_GAME_CHANGE_REQUEST = 43,
  NETMSG_FOCUSED_GAME_CHANGE_RESPONSE = 44,
};

// A message of one field, a flag or a signed integer, held by the derived class.
template <class TField>
class CNetMsg_PokerOneField : public CNetMessage {
 public:
  bool CreateFromBuffer(CNetBuffer& buffer) override {
    buffer >> m_iMsgID >> m_rField;
    return !buffer.m_bReadError;
  }
  bool WriteToBuffer(CNetBuffer& buffer) const override {
    buffer << m_iMsgID << m_rField;
    return !buffer.m_bWriteError;
  }

 protected:
  CNetMsg_PokerOneField(u32 iMsgID, TField& rField) : CNetMessage(iMsgID), m_rField(rField) {}
  CNetMsg_PokerOneField(const CNetMsg_PokerOneField&) = delete;
  CNetMsg_PokerOneField& operator=(const CNetMsg_PokerOneField&) = delete;

 private:
  TField& m_rField;
};
typedef CNetMsg_PokerOneField<bool> CNetMsg_PokerFlag;
typedef CNetMsg_PokerOneField<s32> CNetMsg_PokerIndex;

// A message of the id alone.
class CNetMsg_PokerSignal : public CNetMessage {
 public:
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;

 protected:
  explicit CNetMsg_PokerSignal(u32 iMsgID) : CNetMessage(iMsgID) {}
};

// 29, client to host: a session slot, as a player or as an observer.
class CNetMsg_PokerJoinRequest : public CNetMsg_PokerFlag {
  NET_MESSAGE_CLASS(CNetMsg_PokerJoinRequest)
  CNetMsg_PokerJoinRequest() : CNetMsg_PokerFlag(NETMSG_POKER_JOIN_REQUEST, m_bObserver), m_bObserver(false) {}
  bool m_bObserver;
};

// 30, host to the joining client: the session slot he is given.
class CNetMsg_PokerJoinResponse : public CNetMsg_PokerIndex {
  NET_MESSAGE_CLASS(CNetMsg_PokerJoinResponse)
  CNetMsg_PokerJoinResponse()
      : CNetMsg_PokerIndex(NETMSG_POKER_JOIN_RESPONSE, m_iSessionPlayerIndex), m_iSessionPlayerIndex(0) {}
  s32 m_iSessionPlayerIndex;
};

// 31, host to each remote player: load this table and report ready.
class CNetMsg_PokerReadyRequest : public CNetMsg_PokerIndex {
  NET_MESSAGE_CLASS(CNetMsg_PokerReadyRequest)
  CNetMsg_PokerReadyRequest()
      : CNetMsg_PokerIndex(NETMSG_POKER_READY_REQUEST, m_focusedGameIndex), m_focusedGameIndex(0) {}
  s32 m_focusedGameIndex;
};

// 32, client to host: loaded; true when only watching.
class CNetMsg_PokerClientReady : public CNetMsg_PokerFlag {
  NET_MESSAGE_CLASS(CNetMsg_PokerClientReady)
  CNetMsg_PokerClientReady() : CNetMsg_PokerFlag(NETMSG_POKER_CLIENT_READY, m_bObserver), m_bObserver(false) {}
  bool m_bObserver;
};

// 33, host to players and observers: the session has started.
class CNetMsg_PokerSessionStart : public CNetMsg_PokerSignal {
  NET_MESSAGE_CLASS(CNetMsg_PokerSessionStart)
  CNetMsg_PokerSessionStart() : CNetMsg_PokerSignal(NETMSG_POKER_SESSION_START) {}
};

// 34, host to clients: queue a nudge on table m_gameIndex.
class CNetMsg_PokerAddExternalEvent : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PokerAddExternalEvent)
  CNetMsg_PokerAddExternalEvent()
      : CNetMessage(NETMSG_POKER_ADD_EXTERNAL_EVENT), m_gameIndex(0), m_eventType(NUDGE_NONE), m_param1(0), m_param2(0) {}
  // Refuses a kind outside 0 to 37.
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  s32 m_gameIndex;
  eNudgeTypes m_eventType;
  u32 m_param1;
  u32 m_param2;
};

// 35: accepted by a client without effect.
class CNetMsg_PokerSetAutopeek : public CNetMsg_PokerSignal {
  NET_MESSAGE_CLASS(CNetMsg_PokerSetAutopeek)
  CNetMsg_PokerSetAutopeek() : CNetMsg_PokerSignal(NETMSG_POKER_SET_AUTOPEEK) {}
};

// 36, host to players and observers: the session has ended or was cancelled.
class CNetMsg_PokerSessionFinish : public CNetMsg_PokerFlag {
  NET_MESSAGE_CLASS(CNetMsg_PokerSessionFinish)
  CNetMsg_PokerSessionFinish()
      : CNetMsg_PokerFlag(NETMSG_POKER_SESSION_FINISH, m_bSessionCancelled), m_bSessionCancelled(false) {}
  bool m_bSessionCancelled;
};

// 37, host to all peers: restart that table's decision timer.
class CNetMsg_SetPokerTimer : public CNetMsg_PokerIndex {
  NET_MESSAGE_CLASS(CNetMsg_SetPokerTimer)
  CNetMsg_SetPokerTimer() : CNetMsg_PokerIndex(NETMSG_SET_POKER_TIMER, m_PokerGameIndex), m_PokerGameIndex(0) {}
  s32 m_PokerGameIndex;
};

// 38, client to host: the presentation has reached the table's sync point.
class CNetMsg_PokerSyncPoint : public CNetMsg_PokerSignal {
  NET_MESSAGE_CLASS(CNetMsg_PokerSyncPoint)
  CNetMsg_PokerSyncPoint() : CNetMsg_PokerSignal(NETMSG_POKER_SYNC_POINT) {}
};

// 39, host to that client: the sync point has arrived.
class CNetMsg_PokerSyncAck : public CNetMsg_PokerSignal {
  NET_MESSAGE_CLASS(CNetMsg_PokerSyncAck)
  CNetMsg_PokerSyncAck() : CNetMsg_PokerSignal(NETMSG_POKER_SYNC_ACK) {}
};

// 40, client to host: the key player's decision, or a pre-selected one.
class CNetMsg_PokerPlayerDecision : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PokerPlayerDecision)
  CNetMsg_PokerPlayerDecision()
      : CNetMessage(NETMSG_POKER_PLAYER_DECISION), m_eDecision(PD_NONE), m_iRaiseAmt(0), m_bIsPreMove(false) {}
  // Refuses a decision outside 0 to 14.
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  ePlayerDecision m_eDecision;
  s32 m_iRaiseAmt;
  bool m_bIsPreMove;
};

// 41, host to the deciding client: the decision has been applied.
class CNetMsg_PokerAckDecision : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_PokerAckDecision)
  CNetMsg_PokerAckDecision() : CNetMessage(NETMSG_POKER_ACK_DECISION), m_gameIndex(0), m_eDecision(PD_NONE) {}
  // Refuses a decision outside 0 to 14.
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  s32 m_gameIndex;
  ePlayerDecision m_eDecision;
};

// 43, host to a moved client (or from an observing client): watch another table.
class CNetMsg_FocusedGameChangeRequest : public CNetMsg_PokerIndex {
  NET_MESSAGE_CLASS(CNetMsg_FocusedGameChangeRequest)
  CNetMsg_FocusedGameChangeRequest()
      : CNetMsg_PokerIndex(NETMSG_FOCUSED_GAME_CHANGE_REQUEST, m_requestedGameIndex), m_requestedGameIndex(0) {}
  s32 m_requestedGameIndex;
};

// 44, host to the requesting client: whether 43 was granted.
class CNetMsg_FocusedGameChangeResponse : public CNetMsg_PokerFlag {
  NET_MESSAGE_CLASS(CNetMsg_FocusedGameChangeResponse)
  CNetMsg_FocusedGameChangeResponse()
      : CNetMsg_PokerFlag(NETMSG_FOCUSED_GAME_CHANGE_RESPONSE, m_bSuccess), m_bSuccess(false) {}
  bool m_bSuccess;
};
