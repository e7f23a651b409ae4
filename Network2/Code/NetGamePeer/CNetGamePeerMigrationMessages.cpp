// Host migration's messages: rejoin requests and their answers, the move of the session,
// the moved peers' new addresses, the ready notices and the end.
#include "MatchMaking/CNetSessionMigration.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetSysMessages.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysAssert.h"

namespace {
typedef CMatchMakingSession Session;
// At half the limit, a client can act on its members' asks before its own transport would give the
// host up for silence.
static_assert(2 * CNetGamePeer::HOST_SILENCE_SHARED_TIME == CNetTransport::SILENCE_LIMIT,
              "a client shares a silence of half the transport's limit");
}  // namespace

// Gives the live transport link to the host, or null when no peer holds HOST_PEER_ID or its entry
// has no handle. Callers must test the result, since a migration can leave the host without an
// entry or a link for a while.
const CNetPeer* CNetGamePeer::HostLink() {
  const CPeerInfo* pHost = GetPeerInfoByID(HOST_PEER_ID);
  return pHost != nullptr && pHost->iNetHandle != CNetTransport::INVALID_NET_HANDLE
             ? m_pTransport->GetPeer(pHost->iNetHandle)
             : nullptr;
}

// Runs on a client when another member asks to rejoin because it lost the host. The ask counts
// only in game, from a joined peer that names its own id, and only if the host link has a receive
// time to measure silence from. Valid asks set PEER_REJOIN_ASKED and are weighed at once by
// TakeHostLossFromAsks.
void CNetGamePeer::NoteRejoinAsk(u32 iNetHandle, u32 oldID) {
  CPeerInfo* pAsker = GetPeerInfoByNetHandle(iNetHandle);
  const CNetPeer* pLink = HostLink();
  if (m_eConnStatus != IN_GAME || pAsker == nullptr || pAsker->iID != oldID || (pAsker->iFlags & PEER_JOINED) == 0 ||
      pLink == nullptr || pLink->m_iLastReceiveTime == 0) {
    return;
  }
  // Asks are grouped by the host receive time they were made against. If asks were noted at time
  // 1000 and the host was heard at 1400, the next ask first clears the old ones and then starts a
  // group at 1400. This must come before the flag is set below, or the new ask would be cleared
  // with the old.
  if (pLink->m_iLastReceiveTime != m_iHostHeardAtAsk) {
    AnswerRejoinAsks();
    m_iHostHeardAtAsk = pLink->m_iLastReceiveTime;
  }
  pAsker->iFlags |= PEER_REJOIN_ASKED;
  TakeHostLossFromAsks();
}

// Decides whether the asks mean the host is gone for this console too. If the host was heard since
// they were made, they are dropped. If it is silent for less than HOST_SILENCE_SHARED_TIME, they
// stay set for a later call, and past that time the host link is destroyed.
void CNetGamePeer::TakeHostLossFromAsks() {
  if (CountPeers(PEER_REJOIN_ASKED) == 0) {
    return;
  }
  const CNetPeer* pLink = HostLink();
  if (pLink == nullptr || pLink->m_iLastReceiveTime != m_iHostHeardAtAsk) {
    // The host was heard again since: those members lost it alone.
    AnswerRejoinAsks();
    return;
  }
  if (!NetLinkTimeHasPassed(pLink->m_iLastReceiveTime, HOST_SILENCE_SHARED_TIME)) {
    return;
  }
  SysMessage("CNetGamePeer::TakeHostLossFromAsks - Members lost the host, silent here for %u ms too: host lost\n",
             NetGetLinkTime() - pLink->m_iLastReceiveTime);
  // The migration starts in the link's disconnection and answers the asks.
  m_pTransport->DestroyPeer(pLink->GetNetHandle());
}

// Settles the noted asks. If this console has become the host and is still in
// STAGE_DETERMINE_HOST, each ask is replayed through ProcessRejoinRequest as if it had just
// arrived; otherwise the asks are forgotten and no reply is sent.
void CNetGamePeer::AnswerRejoinAsks() {
  const bool bGrant = m_bIsHost && m_eConnStatus == MIGRATING && m_eMigrateStage == STAGE_DETERMINE_HOST;
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    CPeerInfo& entry = m_pPeerInfo[i];
    if (entry.iID == INVALID_PEER_ID || (entry.iFlags & PEER_REJOIN_ASKED) == 0) {
      continue;
    }
    // Cleared even when no answer follows, so an ask counts towards one decision only.
    entry.iFlags &= ~static_cast<u32>(PEER_REJOIN_ASKED);
    if (bGrant && entry.iNetHandle != CNetTransport::INVALID_NET_HANDLE) {
      CNetMsg_RejoinRequest request;
      request.m_iOldPeerID = entry.iID;
      ProcessRejoinRequest(entry.iNetHandle, &request);
    }
  }
}

// Answers a member that wants to stay in the session under this host. In STAGE_DETERMINE_HOST a
// grant only tells the member who the host is; in STAGE_RECONNECT it binds the member's entry to
// its new connection and spreads the new address. On a client the request serves as a report that
// the host was lost.
void CNetGamePeer::ProcessRejoinRequest(u32 iNetHandle, const CNetMsg_RejoinRequest* pRequest) {
  if (!m_bIsHost) {
    NoteRejoinAsk(iNetHandle, pRequest->m_iOldPeerID);
    // Tested again because NoteRejoinAsk may have destroyed the host link and started a migration
    // that made this console the host. The ask was then left to AnswerRejoinAsks, so "ignored"
    // would be untrue.
    if (!m_bIsHost) {
      SysMessage("CNetGamePeer::ProcessRejoinRequest - Migration request received. Not hosting - ignored...\n");
    }
    return;
  }
  const u32 oldID = pRequest->m_iOldPeerID;
  const CPeerInfo* pOnHandle = GetPeerInfoByNetHandle(iNetHandle);
  // A link already bound to a peer may speak for that peer alone: a request for id 5 on peer 3's
  // link gets no reply at all.
  if (pOnHandle != nullptr && pOnHandle->iID != oldID) {
    return;
  }
  CNetMsg_RejoinResponse response;
  // The default is a denial; only the two granting branches below turn it around.
  response.m_bRequestGranted = false;
  response.m_iDenialReason = 0;
  response.m_iHostPeerID = INVALID_PEER_ID;
  // The invalid id and the host's own id leave pEntry null, so during a migration they end in the
  // denial for unknown members.
  CPeerInfo* pEntry = oldID != INVALID_PEER_ID && oldID != HOST_PEER_ID ? GetPeerInfoByID(oldID) : nullptr;
  bool bMoved = false;
  if (m_eConnStatus != MIGRATING) {
    response.m_iDenialReason = REASON_NOT_EXPECTED;
  } else if (pEntry == nullptr || (pEntry->iFlags & PEER_MIGRATION_MEMBER) == 0) {
    SysWarning("CNetGamePeer::ProcessRejoinRequest - rejoin request not expected ... denied\n");
    response.m_iDenialReason = REASON_REQUEST_NOT_EXPECTED;
  } else if (m_eMigrateStage == STAGE_DETERMINE_HOST || m_eMigrateStage == STAGE_RECONNECT) {
    // A member asks on its own link while the host is chosen; a new connection must come
    // from the address the member had, or anybody could take its place.
    CNetConnectionInfo from;
    const bool bOwnLink = pOnHandle != nullptr;
    const bool bHasInfo = m_pTransport->GetConnectionInfoByNetHandle(iNetHandle, from);
    const bool bSameAddress = bHasInfo && from.m_Addr == pEntry->conInfo.m_Addr;
    // While the host is chosen only the member's bound link will do. In STAGE_RECONNECT an unbound
    // handle also passes if its address equals the one stored for the member, because the new
    // connection has no entry yet.
    if (m_eMigrateStage == STAGE_DETERMINE_HOST ? !bOwnLink : !bOwnLink && !bSameAddress) {
      SysWarning(
          "CNetGamePeer::ProcessRejoinRequest - rejoin request for peer %d on a connection not its own, denied\n",
          static_cast<int>(oldID));
      response.m_iDenialReason = REASON_REQUEST_NOT_EXPECTED;
    } else if (m_eMigrateStage == STAGE_DETERMINE_HOST) {
      // PEER_MIGRATION_MEMBER stays set here, as the same peer must still pass the member test
      // when it asks again in STAGE_RECONNECT.
      pEntry->iFlags &= ~static_cast<u32>(PEER_REJOIN_PENDING);
      response.m_bRequestGranted = true;
      response.m_iHostPeerID = m_iLocalPeerID;
      SysMessage("CNetGamePeer::ProcessRejoinRequest - Telling peer %d that we're the new host\n",
                 static_cast<int>(oldID));
    } else {
      // Marks the peer as moved, which also lets the address loop below pick it when later peers
      // arrive.
      pEntry->iFlags &= ~static_cast<u32>(PEER_MIGRATION_MEMBER);
      response.m_bRequestGranted = true;
      // Under MIG_STRAT_REQUERY the client looks this id up in its own peer table and refuses
      // HOST_PEER_ID, so it must be an id the client still lists for the new host.
      response.m_iHostPeerID = m_eMigrateStrat == Session::MIG_STRAT_REQUERY ? m_iMigrateAcceptedPeer : m_iLocalPeerID;
      // The old link goes before its handle is overwritten. When the request came on the stored
      // handle there is nothing to replace, and dropping it would close the link in use.
      if (pEntry->iNetHandle != iNetHandle) {
        DropLink(*pEntry);
        pEntry->iNetHandle = iNetHandle;
      }
      // On the host, SendMessageTo reaches only peers with this flag and a valid handle, so both
      // must be set before the addresses are sent out.
      pEntry->iFlags |= PEER_DIRECT;
      if (bHasInfo) {
        pEntry->conInfo = from;
      }
      bMoved = true;
      SysMessage("CNetGamePeer::ProcessRejoinRequest - Peer %d's new connection accepted!\n", static_cast<int>(oldID));
    }
  }
  if (response.m_bRequestGranted) {
    m_pTransport->ConfirmPeer(iNetHandle);
  }
  SendToNetHandle(iNetHandle, &response, true);
  // A grant in STAGE_DETERMINE_HOST changes no address, so there is nothing to pass on.
  if (!bMoved) {
    return;
  }
  // Every pair of moved peers learns each other's new address.
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    const CPeerInfo& other = m_pPeerInfo[i];
    // Peers still flagged as members have not moved yet and get their turn on arrival. If 2, 3 and
    // 4 rejoin in that order, 3 trades addresses with 2, then 4 with 2 and 3, so each pair is told
    // once.
    if (&other == pEntry || other.iID == INVALID_PEER_ID || (other.iFlags & PEER_JOINED) == 0 ||
        (other.iFlags & PEER_MIGRATION_MEMBER) != 0) {
      continue;
    }
    CNetMsg_PeerReconnect toOther;
    toOther.m_iPeerID = pEntry->iID;
    toOther.m_conInfo = pEntry->conInfo;
    SendMessageTo(other.iID, &toOther, true);
    CNetMsg_PeerReconnect toRejoined;
    toRejoined.m_iPeerID = other.iID;
    toRejoined.m_conInfo = other.conInfo;
    SendMessageTo(pEntry->iID, &toRejoined, true);
  }
}

// The client's side of a rejoin. In STAGE_DETERMINE_HOST the first grant picks the new host; in
// STAGE_RECONNECT under MIG_STRAT_REQUERY a grant on the new connection turns that peer's entry
// into the host's. A denial in either stage ends the game for this console.
void CNetGamePeer::ProcessRejoinResponse(u32 sender, const CNetMsg_RejoinResponse* pResponse) {
  if (m_eConnStatus != MIGRATING || m_bIsHost) {
    SysWarning("CNetGamePeer::ProcessRejoinResponse - Received response when not expecting it!\n");
    return;
  }
  // Answers come from the peers asked: a player, or the moved session's connection.
  const bool bOnReconnect = m_iMigrateReconnectHandle != CNetTransport::INVALID_NET_HANDLE &&
                            m_iCurrentSendingNetHandle == m_iMigrateReconnectHandle;
  // The reconnect handle belongs to no peer entry until it is accepted below, so OnReceive reports
  // its sender as INVALID_PEER_ID.
  if (sender == INVALID_PEER_ID && !bOnReconnect) {
    SysWarning("CNetGamePeer::ProcessRejoinResponse - response from a console that is not a player, ignored.\n");
    return;
  }
  if (!pResponse->m_bRequestGranted) {
    Disconnect(REASON_HOST_MIGRATION_FAILED, true);
    return;
  }
  if (m_eMigrateStage == STAGE_DETERMINE_HOST) {
    CPeerInfo* pEntry = GetPeerInfoByID(sender);
    if (pEntry == nullptr) {
      return;
    }
    // The first grant wins. If peer 2 grants and then peer 3, peer 2 is kept and the link to 3 is
    // dropped, while a second grant from 2 changes nothing.
    if (m_iMigrateAcceptedPeer == INVALID_PEER_ID) {
      SysMessage("CNetGamePeer::ProcessRejoinResponse - Successfully rejoined with peer %d (%s) as host!\n",
                 static_cast<int>(sender), pEntry->nickName);
      m_iMigrateAcceptedPeer = sender;
      m_iMigrateAttemptTime = NetGetLinkTime();
      pEntry->iFlags &= ~static_cast<u32>(PEER_WE_CONNECT);
    } else if (m_iMigrateAcceptedPeer == sender) {
      SysWarning("CNetGamePeer::ProcessRejoinResponse - WARNING! Received duplicate response from peer %d, ignored\n",
                 static_cast<int>(sender));
    } else {
      SysWarning(
          "CNetGamePeer::ProcessRejoinResponse - WARNING! Peer %d accepted us, but we've already been accepted by peer "
          "%d! Dropping connection to peer...\n",
          static_cast<int>(sender), static_cast<int>(m_iMigrateAcceptedPeer));
      DropLink(*pEntry);
    }
    return;
  }
  if (m_eMigrateStage != STAGE_RECONNECT) {
    return;
  }
  if (m_eMigrateStrat != Session::MIG_STRAT_REQUERY) {
    SysMessage("CNetGamePeer::ProcessRejoinResponse - New host accepted our new connection!\n");
    return;
  }
  if (!bOnReconnect) {
    return;
  }
  // The id must name another known peer that is not yet the host, because its entry is rewritten
  // below.
  CPeerInfo* pHost = pResponse->m_iHostPeerID != m_iLocalPeerID ? GetPeerInfoByID(pResponse->m_iHostPeerID) : nullptr;
  if (pHost == nullptr || pHost->iID == HOST_PEER_ID) {
    SysWarning(
        "CNetGamePeer::ProcessRejoinResponse - ERROR! Received response from unknown peer %d! Message ignored.\n",
        static_cast<int>(pResponse->m_iHostPeerID));
    return;
  }
  SysMessage("CNetGamePeer::ProcessRejoinResponse - Peer %d is the new host! Waiting for migration to complete...\n",
             static_cast<int>(pResponse->m_iHostPeerID));
  m_iMigrateAcceptedPeer = pResponse->m_iHostPeerID;
  // The old link is dropped first, then the reconnect handle moves into the entry and its member
  // is reset, so one place holds it. With peer 3 accepted on handle 17, the entry for 3 ends up
  // with HOST_PEER_ID and handle 17, and later messages on that link count as the host's.
  DropLink(*pHost);
  pHost->iNetHandle = m_iMigrateReconnectHandle;
  m_iMigrateReconnectHandle = CNetTransport::INVALID_NET_HANDLE;
  pHost->iID = HOST_PEER_ID;
  pHost->iFlags |= PEER_DIRECT;
  m_pTransport->GetConnectionInfoByNetHandle(pHost->iNetHandle, pHost->conInfo);
  // From here ProcessMigrationFinished will accept the host's end notice.
  m_eMigrateStage = STAGE_WAITING;
}

void CNetGamePeer::ProcessMigrateSession(u32 sender, const CNetMsg_MigrateSession* pMessage) {
  if (m_eConnStatus != MIGRATING || m_bIsHost) {
    SysWarning("CNetGamePeer::ProcessMigrateSession - Received migrate session message when not expecting it!\n");
    return;
  }
  // Only once, from the new host that accepted this console, while the host is chosen.
  if (sender == INVALID_PEER_ID || sender != m_iMigrateAcceptedPeer || m_eMigrateStage != STAGE_DETERMINE_HOST) {
    SysWarning("CNetGamePeer::ProcessMigrateSession - Received migrate session message from unexpected peer %d!\n",
               static_cast<int>(sender));
    return;
  }
  // The pointer leads into the message, which OnReceive gives back to the registry after dispatch,
  // so it must not be kept.
  StartMigratingSession(sender, &pMessage->m_sessInfo);
}

// Runs on the new host in STAGE_WAITING. Each notice clears the sender's member flag, and the one
// that brings the count to zero finishes the migration, so the host waits for its slowest member.
void CNetGamePeer::ProcessPeerMigrateReady(u32 sender, const CNetMsg_PeerMigrateReady*) {
  if (!m_bIsHost) {
    SysWarning("CNetGamePeer::ProcessPeerMigrateReady - Received ready notice when not hosting!\n");
    return;
  }
  if (m_eConnStatus != MIGRATING || m_eMigrateStage != STAGE_WAITING) {
    SysWarning("CNetGamePeer::ProcessPeerMigrateReady - Received ready notice when not expecting one!\n");
    return;
  }
  CPeerInfo* pEntry = GetPeerInfoByID(sender);
  if (pEntry == nullptr) {
    return;
  }
  pEntry->iFlags &= ~static_cast<u32>(PEER_MIGRATION_MEMBER);
  SysMessage("CNetGamePeer::ProcessPeerMigrateReady - Peer %d (%s) is ready to finish migration!\n",
             static_cast<int>(sender), pEntry->nickName);
  if (CountPeers(PEER_MIGRATION_MEMBER | PEER_DIRECT) == 0) {
    FinishHostMigration();
  }
}

// The client's half of the address exchange in ProcessRejoinRequest. The host's entry must already
// carry HOST_PEER_ID, or the notice is taken for one from a plain peer and ignored.
void CNetGamePeer::ProcessPeerReconnect(u32 sender, const CNetMsg_PeerReconnect* pMessage) {
  if (sender != HOST_PEER_ID || m_bIsHost || m_eConnStatus != MIGRATING) {
    SysWarning("CNetGamePeer::ProcessPeerReconnect - ERROR! Sent from non-host! Ignored...\n");
    return;
  }
  // The links to the host and to this console itself are not set up by these notices, so both ids
  // are refused like an unknown one.
  CPeerInfo* pEntry = pMessage->m_iPeerID != HOST_PEER_ID && pMessage->m_iPeerID != m_iLocalPeerID
                          ? GetPeerInfoByID(pMessage->m_iPeerID)
                          : nullptr;
  if (pEntry == nullptr) {
    SysWarning("CNetGamePeer::ProcessPeerReconnect - ERROR! Host wants us to reconnect to unknown peer %d!\n",
               static_cast<int>(pMessage->m_iPeerID));
    return;
  }
  pEntry->conInfo = pMessage->m_conInfo;
  DropLink(*pEntry);
  // Both peers of a pair get a notice, but only the one with PEER_WE_CONNECT dials. The other just
  // drops its old link, so the pair does not open two.
  if ((pEntry->iFlags & PEER_WE_CONNECT) != 0) {
    pEntry->iNetHandle = m_pTransport->ConnectToPeer(pEntry->conInfo, false);
  }
}

// The client's counterpart to the host's finish in ProcessPeerMigrateReady; both sides end in
// FinishHostMigration.
void CNetGamePeer::ProcessMigrationFinished(u32 sender, const CNetMsg_MigrationFinished*) {
  // The end comes to a client waiting for it; any other would find its session move unfinished.
  if (m_eConnStatus != MIGRATING || m_bIsHost || m_eMigrateStage != STAGE_WAITING) {
    SysWarning("CNetGamePeer::ProcessMigrationFinished - Received migration finished message when not expecting it!\n");
    return;
  }
  if (sender != HOST_PEER_ID) {
    SysWarning("CNetGamePeer::ProcessMigrationFinished - Received migration finished message from unexpected peer!\n");
    return;
  }
  FinishHostMigration();
}
