/*
 * Registers the poker message classes under their ids and converts the messages that do not fit
 * the one-field template to and from bytes. Registration happens while the static objects are
 * constructed, through s_registration. Each reader must take the fields in the order its writer
 * puts them, since nothing in the bytes marks where a field begins. Enumerations pass through
 * ReadEnum, and a reader that returns false may already have filled some of its members.
 */
#include "Game/Code/AI/PokerNetMessages.h"

#include "Game/Code/AI/WireRange.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"

namespace {
template <class TMessage>
void Register(u32 iMsgID) {
  // Registration reports false when the id is taken, so two classes given one id show up here.
  SysAssert(NetRegisterMessage<TMessage>(iMsgID), "Poker message %u is already registered!", iMsgID);
}

struct CPokerMessageRegistration {
  CPokerMessageRegistration() {
    Register<CNetMsg_PokerJoinRequest>(NETMSG_POKER_JOIN_REQUEST);
    Register<CNetMsg_PokerJoinResponse>(NETMSG_POKER_JOIN_RESPONSE);
    Register<CNetMsg_PokerReadyRequest>(NETMSG_POKER_READY_REQUEST);
    Register<CNetMsg_PokerClientReady>(NETMSG_POKER_CLIENT_READY);
    Register<CNetMsg_PokerSessionStart>(NETMSG_POKER_SESSION_START);
    Register<CNetMsg_PokerAddExternalEvent>(NETMSG_POKER_ADD_EXTERNAL_EVENT);
    Register<CNetMsg_PokerSetAutopeek>(NETMSG_POKER_SET_AUTOPEEK);
    Register<CNetMsg_PokerSessionFinish>(NETMSG_POKER_SESSION_FINISH);
    Register<CNetMsg_SetPokerTimer>(NETMSG_SET_POKER_TIMER);
    Register<CNetMsg_PokerSyncPoint>(NETMSG_POKER_SYNC_POINT);
    Register<CNetMsg_PokerSyncAck>(NETMSG_POKER_SYNC_ACK);
    Register<CNetMsg_PokerPlayerDecision>(NETMSG_POKER_PLAYER_DECISION);
    Register<CNetMsg_PokerAckDecision>(NETMSG_POKER_ACK_DECISION);
    Register<CNetMsg_FocusedGameChangeRequest>(NETMSG_FOCUSED_GAME_CHANGE_REQUEST);
    Register<CNetMsg_FocusedGameChangeResponse>(NETMSG_FOCUSED_GAME_CHANGE_RESPONSE);
  }
};
const CPokerMessageRegistration s_registration;

// An enumeration read as u32; false (logged) when it lies outside low to high.
bool ReadEnum(CNetBuffer& buffer, u32 iMsgID, const char* pField, s32 low, s32 high, s32& rValue) {
  // The read error is tested before the range, so the 0 set here is not mistaken for a received
  // value.
  u32 value = 0;
  buffer >> value;
  if (buffer.m_bReadError) {
    return false;
  }
  // The signed cast lets one comparison catch both ends: 0xFFFFFFFF becomes -1 and falls below a
  // low of 0, while the log shows it unsigned as 4294967295. The caller's variable is written even
  // when the value is then refused.
  rValue = static_cast<s32>(value);
  if (!gWireInRange(rValue, low, high)) {
    SysWarning("Poker message %u - %s %u is out of range, dropped.\n", iMsgID, pField, value);
    return false;
  }
  return true;
}
}  // namespace

bool CNetMsg_PokerSignal::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID;
  return !buffer.m_bReadError;
}

bool CNetMsg_PokerSignal::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID;
  return !buffer.m_bWriteError;
}

bool CNetMsg_PokerAddExternalEvent::CreateFromBuffer(CNetBuffer& buffer) {
  // Read into a local so that m_eventType keeps its earlier value when the kind is refused.
  s32 eventType = NUDGE_NONE;
  buffer >> m_iMsgID >> m_gameIndex;
  if (!ReadEnum(buffer, m_iMsgID, "m_eventType", NS_WAITING_TO_DEAL, MAX_NUDGES_STATES - 1, eventType)) {
    return false;
  }
  m_eventType = static_cast<eNudgeTypes>(eventType);
  buffer >> m_param1 >> m_param2;
  return !buffer.m_bReadError;
}

bool CNetMsg_PokerAddExternalEvent::WriteToBuffer(CNetBuffer& buffer) const {
  // The cast fixes the enumeration at the four bytes that ReadEnum takes back, which makes 20
  // bytes for the five fields.
  buffer << m_iMsgID << m_gameIndex << static_cast<u32>(m_eventType) << m_param1 << m_param2;
  return !buffer.m_bWriteError;
}

bool CNetMsg_PokerPlayerDecision::CreateFromBuffer(CNetBuffer& buffer) {
  s32 decision = PD_NONE;
  buffer >> m_iMsgID;
  if (!ReadEnum(buffer, m_iMsgID, "m_eDecision", PD_NONE, MAX_PLAYER_DECISIONS - 1, decision)) {
    return false;
  }
  m_eDecision = static_cast<ePlayerDecision>(decision);
  // Reached only with a valid decision; the amount itself is not checked against any range here.
  buffer >> m_iRaiseAmt >> m_bIsPreMove;
  return !buffer.m_bReadError;
}

bool CNetMsg_PokerPlayerDecision::WriteToBuffer(CNetBuffer& buffer) const {
  // Three 4-byte fields and a one-byte flag, 13 bytes in all.
  buffer << m_iMsgID << static_cast<u32>(m_eDecision) << m_iRaiseAmt << m_bIsPreMove;
  return !buffer.m_bWriteError;
}

bool CNetMsg_PokerAckDecision::CreateFromBuffer(CNetBuffer& buffer) {
  s32 decision = PD_NONE;
  buffer >> m_iMsgID >> m_gameIndex;
  if (!ReadEnum(buffer, m_iMsgID, "m_eDecision", PD_NONE, MAX_PLAYER_DECISIONS - 1, decision)) {
    return false;
  }
  m_eDecision = static_cast<ePlayerDecision>(decision);
  // The decision is the last field and ReadEnum has already tested the read error, so nothing is
  // left to check.
  return true;
}

bool CNetMsg_PokerAckDecision::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_gameIndex << static_cast<u32>(m_eDecision);
  return !buffer.m_bWriteError;
}
