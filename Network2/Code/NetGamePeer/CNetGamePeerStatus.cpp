// The game peer's status broadcasts, and its observers and evaluators.
#include "NetGamePeer/CNetGamePeer.h"
#include "NetGamePeer/NetText.h"
#include "NetMessages/CNetSysMessages.h"
#include "System/Core/SysAssert.h"

// Status.

void CNetGamePeer::RankHostCandidate(CPeerInfo& entry) {
  // Decides whether this peer would make a better next host than the local player: more direct
  // links win, and equal links go to the lower ID. With local ID 3 and 4 links, peer 5 with 5
  // links and peer 2 with 4 are better, peer 4 with 4 is not. The current host is never marked.
  if (entry.iID == HOST_PEER_ID) {
    entry.iFlags &= ~static_cast<u32>(PEER_BETTER_HOST);
    return;
  }
  const u32 links = CountPeers(PEER_DIRECT);
  const bool better = entry.iNumConnections > links || (entry.iNumConnections == links && entry.iID < m_iLocalPeerID);
  if (better) {
    entry.iFlags |= PEER_BETTER_HOST;
  } else {
    entry.iFlags &= ~static_cast<u32>(PEER_BETTER_HOST);
  }
}

// Sends the local nickname and link count to the others. The sequence is raised before sending, so
// receivers can tell a newer status from a late one.
void CNetGamePeer::UpdateLocalPeerStatus() {
  ++m_iUpdateSequence;
  CNetMsg_PeerStatus status;
  status.m_iSequence = m_iUpdateSequence;
  status.m_iPeerID = m_iLocalPeerID;
  NetCopyText(status.m_nickName, m_nickName, sizeof(status.m_nickName));
  status.m_iNumConnections = CountPeers(PEER_DIRECT);
  SysMessage("CNetGamePeer::UpdateLocalPeerStatus - sending local updated status to all peers\n");
  // The comparison depends on the order of the status values: those below AUTHENTICATING have no
  // one to send to yet.
  if (m_eConnStatus >= AUTHENTICATING) {
    SendMessage(&status, true);
  }
  // The rank compares each peer with the local link count, which may have changed, so all the
  // entries are ranked again. A host does not rank.
  if (!m_bIsHost) {
    for (u32 i = 0; i < m_iMaxPeers; ++i) {
      if (m_pPeerInfo[i].iID != INVALID_PEER_ID) {
        RankHostCandidate(m_pPeerInfo[i]);
      }
    }
  }
  PrintHostMigrationStatistics();
  m_playerEventDispatcher.Dispatch(CPlayerEvent(EVENT_PLAYER_UPDATED, m_iLocalPeerID, 0, nullptr));
}

// Sends nothing itself. It raises the same flag that a new link or a new player raises.
void CNetGamePeer::SetLocalPeerStatusUpdated() {
  if (m_eConnStatus < AUTHENTICATING) {
    SysWarning("CNetGamePeer::SetLocalPeerStatusUpdated - WARNING! Called when not connected to a game! Ignored...\n");
    return;
  }
  m_bPeerStatusChanged = 1;
}

void CNetGamePeer::ProcessPeerStatusUpdate(u32 sender, const CNetMsg_PeerStatus* pMessage) {
  CPeerInfo* pEntry = GetPeerInfoByID(pMessage->m_iPeerID);
  if (pEntry == nullptr) {
    SysWarning("CNetGamePeer::ProcessPeerStatusUpdate - peer ID %d not found!\n",
               static_cast<int>(pMessage->m_iPeerID));
    return;
  }
  // A player whose link came up before the host introduced it tells its status on that link
  // once; it is kept for the introduction, which names the same address.
  const bool bEarly = (pEntry->iFlags & PEER_EARLY_HANDSHAKE) != 0 && sender == INVALID_PEER_ID &&
                      pEntry->iNetHandle == m_iCurrentSendingNetHandle;
  // A player may report only on itself. The early case has no sender ID yet, so it is recognised
  // by the link the message came in on.
  if (pMessage->m_iPeerID != sender && !bEarly) {
    return;
  }
  // Only older statuses are dropped: after sequence 7, 6 is ignored, while 7 and 8 are taken.
  if (pMessage->m_iSequence < pEntry->iLastUpdateSequence) {
    SysWarning("CNetGamePeer::ProcessPeerStatusUpdate - Update for peer %d out of sequence ... ignored\n",
               static_cast<int>(sender));
    return;
  }
  pEntry->iLastUpdateSequence = pMessage->m_iSequence;
  SysMessage("CNetGamePeer::ProcessPeerStatusUpdate - Received updated status from %s (peer %d, sequence %d)\n",
             pEntry->nickName, static_cast<int>(sender), static_cast<int>(pMessage->m_iSequence));
  pEntry->iNumConnections = pMessage->m_iNumConnections;
  NetCopyText(pEntry->nickName, pMessage->m_nickName, sizeof(pEntry->nickName));
  // Observers have not heard of this player yet, so there is no event and no ranking.
  // ProcessPlayerJoined does both, and keeps this connection count because the stored sequence is
  // no longer 0.
  if (bEarly) {
    return;
  }
  if (!m_bIsHost) {
    RankHostCandidate(*pEntry);
  }
  m_playerEventDispatcher.Dispatch(CPlayerEvent(EVENT_PLAYER_UPDATED, sender, 0, pEntry));
}

// INVALID_PEER_ID means everyone; a real ID serves one player, as when AdmitPeer informs a
// newcomer. The message tells whether a password is needed, not what it is.
void CNetGamePeer::UpdateGameStatus(u32 peerID) {
  CNetMsg_GameStatus status;
  NetCopyText(status.m_gameName, m_pCurParams->m_gameName, sizeof(status.m_gameName));
  status.m_bPasswordRequired = m_pCurParams->m_bRequiresPassword != 0;
  status.m_iMaxPlayers = m_pCurParams->m_iMaxPlayers;
  if (peerID == INVALID_PEER_ID) {
    SysMessage("CNetGamePeer::UpdateGameStatus - sending updated game status to all peers\n");
    if (m_eConnStatus >= AUTHENTICATING) {
      SendMessage(&status, true);
    }
    return;
  }
  SysMessage("CNetGamePeer::UpdateGameStatus - sending updated game status to peer %d\n", static_cast<int>(peerID));
  SendMessageTo(peerID, &status, true);
}

// Taken only by a client and only from the host, since it overwrites the parameters that
// ConnectToGame made current.
void CNetGamePeer::ProcessGameStatusUpdate(u32 sender, const CNetMsg_GameStatus* pMessage) {
  if (m_bIsHost || sender != HOST_PEER_ID) {
    SysWarning("CNetGamePeer::ProcessGameStatusUpdate - WARNING! Received game status from non-host!\n");
    return;
  }
  m_pCurParams->m_iMaxPlayers = pMessage->m_iMaxPlayers;
  m_pCurParams->m_bRequiresPassword = pMessage->m_bPasswordRequired ? 1 : 0;
  m_pCurParams->SetGameName(pMessage->m_gameName);
  // The typed password stays: the host never sends its own.
}

// Observers and evaluators.

void CNetGamePeer::AddEventHandler(CEventObserver<CConnectionEvent>* pObserver) {
  // An observer that registers during a game has missed the connection event, so it is given one
  // directly; the observers already registered do not hear it again.
  m_connectionEventDispatcher.AddObserver(pObserver);
  if (m_eConnStatus == IN_GAME || m_eConnStatus == MIGRATING) {
    pObserver->HandleEvent(
        CConnectionEvent(EVENT_CONNECTED, m_iLocalPeerID, m_bIsHost ? REASON_HOSTED : REASON_JOINED));
  }
}

// Replays the joins a late observer missed: first the local player with a null entry, then the
// table. Players known only from an early handshake lack PEER_JOINED and are left out until the
// host introduces them.
void CNetGamePeer::AddEventHandler(CEventObserver<CPlayerEvent>* pObserver) {
  m_playerEventDispatcher.AddObserver(pObserver);
  if (m_eConnStatus != IN_GAME && m_eConnStatus != MIGRATING) {
    return;
  }
  pObserver->HandleEvent(CPlayerEvent(EVENT_PLAYER_JOINED, m_iLocalPeerID, 0, nullptr));
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    const CPeerInfo& entry = m_pPeerInfo[i];
    if (entry.iID != INVALID_PEER_ID && (entry.iFlags & PEER_JOINED) != 0) {
      pObserver->HandleEvent(CPlayerEvent(EVENT_PLAYER_JOINED, entry.iID, 0, &entry));
    }
  }
}

void CNetGamePeer::AddEventHandler(CEventObserver<CHostMigrationEvent>* pObserver) {
  m_hostMigrationEventDispatcher.AddObserver(pObserver);
  if (m_eConnStatus == MIGRATING) {
    pObserver->HandleEvent(CHostMigrationEvent(EVENT_MIGRATION_STARTED, 0));
  }
}

bool CNetGamePeer::AddPeerEvaluator(CPeerEvaluator* pEvaluator) {
  if (pEvaluator == nullptr) {
    SysWarning("CNetGamePeer::AddPeerEvaluator - WARNING! Attempt to add a NULL pointer!\n");
    return false;
  }
  // The whole list is searched for a duplicate before a free slot is taken. With the slots null,
  // A, a single pass adding A again would fill the first slot and list it twice.
  for (CPeerEvaluator* p : m_pPeerEvaluators) {
    if (p == pEvaluator) {
      SysWarning("CNetGamePeer::AddPeerEvaluator - WARNING! Evaluator already added!\n");
      return false;
    }
  }
  for (CPeerEvaluator*& p : m_pPeerEvaluators) {
    if (p == nullptr) {
      p = pEvaluator;
      pEvaluator->m_pGamePeer = this;
      return true;
    }
  }
  SysWarning("CNetGamePeer::AddPeerEvaluator - ERROR! Evaluator list is full!\n");
  return false;
}

// Empties the slot without moving the others, so a later AddPeerEvaluator can reuse it. The
// evaluator is not deleted, only its link back to this game peer is cleared.
bool CNetGamePeer::RemovePeerEvaluator(CPeerEvaluator* pEvaluator) {
  if (pEvaluator == nullptr) {
    SysWarning("CNetGamePeer::RemovePeerEvaluator - WARNING! Attempt to remove NULL pointer!\n");
    return false;
  }
  for (CPeerEvaluator*& p : m_pPeerEvaluators) {
    if (p == pEvaluator) {
      p = nullptr;
      pEvaluator->m_pGamePeer = nullptr;
      return true;
    }
  }
  return false;
}
