// Messages to and from peers: direct sends, the host's relay, the receive path and the
// dispatch of the game peer's own messages.
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetSysMessages.h"
#include "NetTransport/CNetTransport.h"
#include "System/Core/SysAssert.h"

namespace {
// Indexed by message id, so the order must match the NETMSG values. The table's length also bounds
// what HandleMessage accepts: 15 names admit ids 0 to 14. A name added without its own case would
// land in the switch's default.
const char* const kMessageNames[] = {
    "NETMSG_PLAYER_JOIN_REQUEST",    "NETMSG_PLAYER_REJOIN_REQUEST",  "NETMSG_PLAYER_JOIN_RESPONSE",
    "NETMSG_PLAYER_REJOIN_RESPONSE", "NETMSG_PLAYER_JOINED_GAME",     "NETMSG_PLAYER_LEFT_GAME",
    "NETMSG_PEER_HANDSHAKE",         "NETMSG_PEER_DISCONNECTING",     "NETMSG_PEER_STATUS_UPDATE",
    "NETMSG_GAME_STATUS_UPDATE",     "NETMSG_RELAY_MESSAGE",          "NETMSG_MIGRATE_SESSION",
    "NETMSG_PEER_MIGRATE_READY",     "NETMSG_MIGRATE_PEER_RECONNECT", "NETMSG_MIGRATION_FINISHED",
};
const u32 kNumPeerMessages = sizeof(kMessageNames) / sizeof(kMessageNames[0]);
}  // namespace

// Serialises into the one shared m_msgBuffer, which is cleared before and after so no bytes carry
// over between messages. A message that does not fit is only logged; the caller gets no result.
void CNetGamePeer::SendToNetHandle(u32 iNetHandle, const CNetMessage* pMessage, bool bReliable) {
  m_msgBuffer.Clear();
  if (pMessage->WriteToBuffer(m_msgBuffer)) {
    m_pTransport->SendToPeer(iNetHandle, GAME_CHANNEL, m_msgBuffer, bReliable);
  } else {
    SysWarning("CNetGamePeer - message %u does not fit the send buffer, not sent.\n", pMessage->m_iMsgID);
  }
  m_msgBuffer.Clear();
}

// Sends straight to a peer with a direct link, otherwise wraps the message for the host to pass
// on. If client 2 has no direct link to 3, the host receives a relay with source 2 and destination
// 3. Unknown peers and states before AUTHENTICATING drop the message silently.
void CNetGamePeer::SendMessageTo(u32 peerID, const CNetMessage* pMessage, bool bReliable) {
  if (m_eConnStatus < AUTHENTICATING) {
    return;
  }
  const CPeerInfo* pEntry = GetPeerInfoByID(peerID);
  if (pEntry == nullptr) {
    return;
  }
  if ((pEntry->iFlags & PEER_DIRECT) != 0 && pEntry->iNetHandle != CNetTransport::INVALID_NET_HANDLE) {
    SendToNetHandle(pEntry->iNetHandle, pMessage, bReliable);
    return;
  }
  // The host is the last hop, so a peer it has no direct link to cannot be reached by relaying.
  if (m_bIsHost) {
    return;
  }
  const CPeerInfo* pHost = GetPeerInfoByID(HOST_PEER_ID);
  if (pHost == nullptr) {
    // A client may lack a host entry only while migrating; the message is dropped either way.
    SysAssert(m_eConnStatus == MIGRATING,
              "CNetGamePeer::SendMessageTo - Failed to relay a message to peer %d (%s) - no host peer!",
              static_cast<int>(peerID), pEntry->nickName);
    return;
  }
  if (pHost->iNetHandle == CNetTransport::INVALID_NET_HANDLE) {
    return;  // the link to the host has just closed
  }
  CNetMsg_RelayMessage relay;
  relay.iDestID = peerID;
  // The host compares this id with the sender it knows for the link and drops the relay if they
  // differ.
  relay.iSourceID = m_iLocalPeerID;
  relay.SetRelayedMessage(pMessage);
  SendToNetHandle(pHost->iNetHandle, &relay, bReliable);
}

// Sends to each joined peer separately, so one message may go directly to some and through the
// host to others. Peers still joining are left out.
void CNetGamePeer::SendMessage(const CNetMessage* pMessage, bool bReliable) {
  if (m_eConnStatus < AUTHENTICATING) {
    return;
  }
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    const CPeerInfo& entry = m_pPeerInfo[i];
    if (entry.iID != INVALID_PEER_ID && (entry.iFlags & PEER_JOINED) != 0) {
      SendMessageTo(entry.iID, pMessage, bReliable);
    }
  }
}

// Turns received bytes into a message object and hands it to the registry, whose event comes back
// through OnMessageEvent to HandleMessage. Handlers run inside this call, and the object is freed
// once they return.
void CNetGamePeer::OnReceive(const CNetReceiveEvent& event) {
  if (event.m_iChannel != GAME_CHANNEL) {
    return;
  }
  // Only a player of the session speaks with its peer id; anybody else (a console still
  // joining, a link that was never introduced) is nobody.
  const CPeerInfo* pEntry = GetPeerInfoByNetHandle(event.m_iNetHandle);
  const u32 sender = pEntry != nullptr && (pEntry->iFlags & PEER_JOINED) != 0 ? pEntry->iID : INVALID_PEER_ID;
  if (m_eConnStatus == DISCONNECTING) {
    SysMessage("CNetGamePeer::OnReceive - Message ignored because we are disconnecting\n");
    return;
  }
  CNetBuffer& buffer = *event.m_pMsgBuffer;
  // The id is a u32 at the front of the message, so fewer than 4 unread bytes cannot hold one.
  if (buffer.GetUnreadSize() < 4) {
    SysWarning("CNetGamePeer::OnReceive - failed to read in message ID!\n");
    return;
  }
  u32 iMsgID = 0;
  buffer >> iMsgID;
  // The id was only peeked at; CreateFromBuffer has to start from the first byte again.
  buffer.ResetReadPos();
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  CNetMessage* pMessage = registry.AllocateMessageObject(iMsgID);
  if (pMessage == nullptr) {
    SysWarning("CNetGamePeer::OnReceive - Message ID of %d not registered with netmessage registry!\n",
               static_cast<int>(iMsgID));
    return;
  }
  if (pMessage->CreateFromBuffer(buffer)) {
    // The previous receiver is kept and put back, so a receive nested inside a handler does not
    // lose the outer one. The sending handle is meaningful during dispatch only.
    CNetGamePeer* pOuter = ms_pReceiving;
    ms_pReceiving = this;
    m_iCurrentSendingNetHandle = event.m_iNetHandle;
    registry.HandleMessage(sender, pMessage);
    m_iCurrentSendingNetHandle = 0xFFFFFFFF;
    ms_pReceiving = pOuter;
  } else {
    SysWarning("CNetGamePeer::OnReceive - failed to read in a message of ID %d!\n", static_cast<int>(iMsgID));
  }
  registry.FreeMessageObject(pMessage);
}

// Registry events are not tied to one game peer, so an instance handles only the messages that are
// being received through itself.
void CNetGamePeer::OnMessageEvent(const CNetMsgRegistry::CMsgEvent& event) {
  if (&Receiving() == this) {
    HandleMessage(event.iSendingPeer, event.pMessage);
  }
}

// Dispatches by id. Join requests, rejoin requests and handshakes get the net handle, as they can
// come from a console without a player id yet; the others get the sender's peer id. Ids beyond the
// table are left alone without a warning.
void CNetGamePeer::HandleMessage(u32 sender, const CNetMessage* pMessage) {
  const u32 id = pMessage->m_iMsgID;
  if (id >= kNumPeerMessages) {
    return;
  }
  SysMessage("CNetGamePeer::HandleMessage - Msg handled: %s\n", kMessageNames[id]);
  // For a relayed message this is still the link to the host, while sender names the peer that
  // wrote it.
  const u32 handle = m_iCurrentSendingNetHandle;
  switch (id) {
    case NETMSG_PLAYER_JOIN_REQUEST:
      ProcessJoinRequest(handle, static_cast<const CNetMsg_JoinRequest*>(pMessage));
      break;
    case NETMSG_PLAYER_REJOIN_REQUEST:
      ProcessRejoinRequest(handle, static_cast<const CNetMsg_RejoinRequest*>(pMessage));
      break;
    case NETMSG_PLAYER_REJOIN_RESPONSE:
      ProcessRejoinResponse(sender, static_cast<const CNetMsg_RejoinResponse*>(pMessage));
      break;
    case NETMSG_PLAYER_JOIN_RESPONSE:
      ProcessJoinResponse(sender, static_cast<const CNetMsg_JoinResponse*>(pMessage));
      break;
    case NETMSG_PLAYER_JOINED_GAME:
      ProcessPlayerJoined(sender, static_cast<const CNetMsg_PlayerJoined*>(pMessage));
      break;
    case NETMSG_PLAYER_LEFT_GAME:
      ProcessPlayerLeft(sender, static_cast<const CNetMsg_PlayerLeft*>(pMessage));
      break;
    case NETMSG_PEER_HANDSHAKE:
      ProcessPeerHandshake(handle, static_cast<const CNetMsg_PeerHandshake*>(pMessage));
      break;
    case NETMSG_PEER_DISCONNECTING:
      ProcessPeerDisconnecting(sender, static_cast<const CNetMsg_PeerDisconnect*>(pMessage));
      break;
    case NETMSG_PEER_STATUS_UPDATE:
      ProcessPeerStatusUpdate(sender, static_cast<const CNetMsg_PeerStatus*>(pMessage));
      break;
    case NETMSG_GAME_STATUS_UPDATE:
      ProcessGameStatusUpdate(sender, static_cast<const CNetMsg_GameStatus*>(pMessage));
      break;
    case NETMSG_RELAY_MESSAGE:
      ProcessRelayMessage(sender, static_cast<const CNetMsg_RelayMessage*>(pMessage));
      break;
    case NETMSG_MIGRATE_SESSION:
      ProcessMigrateSession(sender, static_cast<const CNetMsg_MigrateSession*>(pMessage));
      break;
    case NETMSG_PEER_MIGRATE_READY:
      ProcessPeerMigrateReady(sender, static_cast<const CNetMsg_PeerMigrateReady*>(pMessage));
      break;
    case NETMSG_MIGRATE_PEER_RECONNECT:
      ProcessPeerReconnect(sender, static_cast<const CNetMsg_PeerReconnect*>(pMessage));
      break;
    default:
      // The bound check above leaves just NETMSG_MIGRATION_FINISHED for this branch.
      ProcessMigrationFinished(sender, static_cast<const CNetMsg_MigrationFinished*>(pMessage));
      break;
  }
}

// On the host, forwards a relay to its destination; on a client, unwraps one that the host
// forwarded and dispatches the inner message as if its source had sent it directly.
void CNetGamePeer::ProcessRelayMessage(u32 sender, const CNetMsg_RelayMessage* pRelay) {
  if (m_bIsHost) {
    if (GetPeerInfoByID(pRelay->iDestID) == nullptr) {
      SysWarning(
          "CNetGamePeer::ProcessRelayMessage - WARNING! Attempt to relay message to peer %d, but peer not found!\n",
          static_cast<int>(pRelay->iDestID));
      return;
    }
    // A relay from peer 4 that claims source 2 is dropped. The invalid sender is tested
    // separately, since a source of INVALID_PEER_ID would otherwise match it.
    if (sender == INVALID_PEER_ID || pRelay->iSourceID != sender) {
      SysWarning("CNetGamePeer::ProcessRelayMessage - relay from peer %d claims source %d, dropped.\n",
                 static_cast<int>(sender), static_cast<int>(pRelay->iSourceID));
      return;
    }
    // The whole wrapper is forwarded, not just the inner message, because the destination needs
    // the source id. This leg is reliable even if the first was not.
    SendMessageTo(pRelay->iDestID, pRelay, true);
    return;
  }
  if (sender != HOST_PEER_ID) {
    SysWarning("CNetGamePeer::ProcessRelayMessage - peer %d attempted to relay through us - we're not hosting!\n",
               static_cast<int>(sender));
    return;
  }
  if (pRelay->iDestID != m_iLocalPeerID) {
    SysWarning(
        "CNetGamePeer::ProcessRelayMessage - received relayed message from host, but it's not addressed to this "
        "peer!\n");
    return;
  }
  // The host speaks to its clients on their own link, so a relayed message never stands for the
  // host, for nobody or for this console.
  if (pRelay->iSourceID == HOST_PEER_ID || pRelay->iSourceID == INVALID_PEER_ID ||
      pRelay->iSourceID == m_iLocalPeerID) {
    SysWarning("CNetGamePeer::ProcessRelayMessage - relayed message claims source %d, dropped.\n",
               static_cast<int>(pRelay->iSourceID));
    return;
  }
  // The flag covers the inner dispatch only. That dispatch runs within OnReceive of the wrapper,
  // so OnMessageEvent still finds this instance as the receiver.
  m_bCurrentMsgIsRelayed = 1;
  CNetMsgRegistry::Get().HandleMessage(pRelay->iSourceID, pRelay->GetRelayedMessage());
  m_bCurrentMsgIsRelayed = 0;
}
