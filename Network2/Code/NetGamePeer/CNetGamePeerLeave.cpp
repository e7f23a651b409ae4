// Leaving: by choice, by the host's decision, or because a link closed.
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetSysMessages.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

// Ends this console's own stay in a session and takes out peers that leave, are removed or lose
// their link. Disconnect either sends a notice and waits in DISCONNECTING or releases the
// connection at once; DisconnectPeer takes a single peer out of the table. The Process methods
// handle the matching messages and OnDisconnect a closed link; on a client both can report the
// loss of the host, and OnHostLost then starts a migration or completes a leave. Observers hear of
// a leaving player while its table entry is still filled, because the event carries a pointer to
// it.
void CNetGamePeer::Disconnect(u32 reason, bool bImmediate) {
  if (m_eConnStatus < CONNECTING) {
    SysWarning("CNetGamePeer::Disconnect - called while disconnected or disconnecting!\n");
    return;
  }
  // StopMigration picks what to cancel by the migration stage, so it has to run before
  // ClearMigrationState sets the stage back to idle.
  if (m_eConnStatus == MIGRATING) {
    StopMigration();
  }
  ClearMigrationState();
  DetachTransportHandlers();
  m_iLastDisconnectReason = reason;
  // Only a game in progress is left with a notice; while connecting, authenticating or migrating
  // the connection is released at once, even with bImmediate false.
  if (m_eConnStatus == IN_GAME && !bImmediate) {
    CNetMsg_PeerDisconnect notice;
    notice.m_iReason = reason;
    bool bSent = false;
    if (m_bIsHost) {
      for (u32 i = 0; i < m_iMaxPeers; ++i) {
        CPeerInfo& entry = m_pPeerInfo[i];
        if (entry.iID == INVALID_PEER_ID || (entry.iFlags & PEER_DIRECT) == 0) {
          continue;
        }
        if ((entry.iFlags & PEER_JOINED) != 0) {
          SendMessageTo(entry.iID, &notice, true);
          bSent = true;
        } else {
          entry.Release();
        }
      }
    } else {
      SendMessageTo(HOST_PEER_ID, &notice, true);
      bSent = true;
    }
    // A host without a linked player has nobody to tell and falls through to the immediate
    // release.
    if (bSent) {
      SysMessage("CNetGamePeer::Disconnect - Disconnect notification sent.\n");
      m_iDisconnectTime = NetGetLinkTime();
      m_eConnStatus = DISCONNECTING;
      return;
    }
  }
  SysMessage("CNetGamePeer::Disconnect - Disconnecting from game immediately. Reason: %s\n",
             GetStringFromSysID(reason));
  ReleaseConnection();
}

void CNetGamePeer::DisconnectPeer(u32 id, u32 reason) {
  SysAssert(m_bIsHost, "CNetGamePeer::DisconnectPeer - Call not valid when not hosting!");
  CPeerInfo* pEntry = GetPeerInfoByID(id);
  if (pEntry == nullptr) {
    SysWarning("CNetGamePeer::DisconnectPeer - Peer ID %d not found!\n", static_cast<int>(id));
    return;
  }
  DisconnectPeer(pEntry, reason, false);
}

void CNetGamePeer::DisconnectPeer(CPeerInfo* pEntry, u32 reason, bool bImmediate) {
  SysMessage("CNetGamePeer::DisconnectPeer - Disconnecting peer %d (%s). Reason: %s\n", static_cast<int>(pEntry->iID),
             pEntry->nickName, GetStringFromSysID(reason));
  // Someone who was not yet a player goes silently: no PlayerLeft is sent and no event dispatched.
  if ((pEntry->iFlags & PEER_JOINED) == 0) {
    pEntry->Release();
    return;
  }
  // Without PEER_JOINED the entry stops counting as a player before the others and the observers
  // are told; its id and nickname are still there for both.
  pEntry->iFlags = 0;
  CNetMsg_PlayerLeft left;
  left.m_iPeerID = pEntry->iID;
  left.m_iReason = reason;
  SendMessage(&left, true);
  m_playerEventDispatcher.Dispatch(CPlayerEvent(EVENT_PLAYER_LEFT, pEntry->iID, reason, pEntry));
  if (m_eConnStatus == IN_GAME && !bImmediate) {
    // The entry stays for now, so that OnDisconnect can match the closing link to it and free it.
    pEntry->iFlags = PEER_RELEASING;
    pEntry->iDisconnectTime = NetGetLinkTime();
  } else {
    pEntry->Release();
  }
}

void CNetGamePeer::ProcessPlayerLeft(u32 sender, const CNetMsg_PlayerLeft* pMessage) {
  if (m_bIsHost) {
    SysWarning("CNetGamePeer::ProcessPlayerLeft - PlayerLeft received when WE are the host!\n");
    return;
  }
  if (sender != HOST_PEER_ID) {
    SysWarning("CNetGamePeer::ProcessPlayerLeft - PlayerLeft received from non-host peer %d!\n",
               static_cast<int>(sender));
    return;
  }
  // The host has removed this console, so it leaves at once and sends no notice back.
  if (pMessage->m_iPeerID == m_iLocalPeerID) {
    Disconnect(pMessage->m_iReason, true);
    return;
  }
  CPeerInfo* pEntry = GetPeerInfoByID(pMessage->m_iPeerID);
  // The host's own departure is not accepted by this route; it arrives as a PeerDisconnect or a
  // closed link, which lead to OnHostLost.
  if (pEntry == nullptr || pEntry->iID == HOST_PEER_ID) {
    SysWarning("CNetGamePeer::ProcessPlayerLeft - Peer ID specified is not found!\n");
    return;
  }
  m_playerEventDispatcher.Dispatch(CPlayerEvent(EVENT_PLAYER_LEFT, pEntry->iID, pMessage->m_iReason, pEntry));
  pEntry->Release();
}

void CNetGamePeer::ProcessPeerDisconnecting(u32 sender, const CNetMsg_PeerDisconnect* pMessage) {
  CPeerInfo* pEntry = GetPeerInfoByID(sender);
  if (pEntry == nullptr) {
    SysWarning("CNetGamePeer::ProcessPeerDisconnecting - Peer %d not found!\n", static_cast<int>(sender));
    return;
  }
  if (m_eConnStatus == MIGRATING) {
    return;
  }
  if (m_bIsHost) {
    // The peer is leaving by itself, so its entry is freed without the PEER_RELEASING delay.
    DisconnectPeer(pEntry, pMessage->m_iReason, true);
    return;
  }
  if (sender != HOST_PEER_ID) {
    SysWarning("CNetGamePeer::ProcessPeerDisconnecting - received msg from non-host!\n");
    return;
  }
  if (m_eConnStatus == AUTHENTICATING) {
    pEntry->Release();
    Disconnect(REASON_CONNECTION_FAILED, true);
    return;
  }
  OnHostLost(*pEntry, pMessage->m_iReason);
}

void CNetGamePeer::OnHostLost(CPeerInfo& host, u32 reason) {
  m_playerEventDispatcher.Dispatch(CPlayerEvent(EVENT_PLAYER_LEFT, HOST_PEER_ID, reason, &host));
  // Released before the migration starts, so that StartHostMigration neither counts the old host
  // among the remaining players nor marks it as a member. The status is read after the dispatch
  // because an observer may have changed it.
  host.Release();
  if (m_eConnStatus == IN_GAME) {
    StartHostMigration();
  } else if (m_eConnStatus == DISCONNECTING) {
    ReleaseConnection();
  }
}

void CNetGamePeer::OnDisconnect(const CNetDisconnectionEvent& event) {
  CPeerInfo* pEntry = GetPeerInfoByNetHandle(event.m_iNetHandle);
  if (pEntry == nullptr) {
    // The connection to a moved session belongs to no entry; Update opens a new one.
    if (event.m_iNetHandle == m_iMigrateReconnectHandle) {
      m_iMigrateReconnectHandle = CNetTransport::INVALID_NET_HANDLE;
    }
    return;
  }
  if (m_bIsHost) {
    // A player whose link closes while this host is migrating keeps its entry, unlinked, and can
    // still rejoin. In other states it is taken out as timed out, unless it was already being
    // released.
    pEntry->iFlags &= ~static_cast<u32>(PEER_DIRECT);
    pEntry->iNetHandle = CNetTransport::INVALID_NET_HANDLE;
    if ((pEntry->iFlags & PEER_RELEASING) != 0) {
      pEntry->Release();
    } else if (m_eConnStatus != MIGRATING) {
      DisconnectPeer(pEntry, REASON_TIMED_OUT, true);
    }
    return;
  }
  if (m_eConnStatus == MIGRATING) {
    OnMigrationDisconnect(*pEntry);
    return;
  }
  if (pEntry->iID == HOST_PEER_ID) {
    SysWarning("CNetGamePeer::OnDisconnect - DISCONNECTED FROM HOST!\n");
    // The handle is forgotten first: the slot is going, whatever observers do now.
    pEntry->iNetHandle = CNetTransport::INVALID_NET_HANDLE;
    if (m_eConnStatus == CONNECTING || m_eConnStatus == AUTHENTICATING) {
      Disconnect(REASON_CONNECTION_FAILED, true);
      return;
    }
    OnHostLost(*pEntry, REASON_TIMED_OUT);
    return;
  }
  if ((pEntry->iFlags & PEER_DIRECT) != 0) {
    SysMessage("CNetGamePeer::OnDisconnect - Disconnected from peer %d (%s)!\n", static_cast<int>(pEntry->iID),
               pEntry->nickName);
    m_bPeerStatusChanged = 1;
  } else {
    SysMessage("CNetGamePeer::OnDisconnect - Failed to connect to peer %d (%s)!\n", static_cast<int>(pEntry->iID),
               pEntry->nickName);
  }
  // An introduced peer keeps its entry without a direct link; only one that the host had not
  // introduced is freed below.
  pEntry->iNetHandle = CNetTransport::INVALID_NET_HANDLE;
  pEntry->iFlags &= ~static_cast<u32>(PEER_DIRECT);
  if ((pEntry->iFlags & PEER_EARLY_HANDSHAKE) != 0) {
    SysWarning("CNetGamePeer::OnDisconnect - WARNING! This peer was not introduced by the host! Releasing peer...\n");
    pEntry->Release();
  }
}
