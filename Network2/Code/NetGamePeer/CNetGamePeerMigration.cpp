// Host migration: when the host is lost, the clients choose one of themselves as the new
// host, move the session to it through the match-making session's migration object, link
// up again and carry on. The new host takes peer id 0; every other peer keeps its id.
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionList.h"
#include "MatchMaking/CNetSessionMigration.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetGamePeer/NetText.h"
#include "NetMessages/CNetSysMessages.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
// Carries a session over to a new host after the old one is lost. StartHostMigration marks the
// remaining players as members and ranks the candidates, then ProcessHostMigration advances the
// stage until StartMigratingSession, FinishMigratingSession and FinishHostMigration have run in
// that order. With the requery strategy all links are dropped and the new session is searched for;
// otherwise clients ask their peers over the links they have. PEER_MIGRATION_MEMBER tells who is
// still expected, and m_iMigrateAcceptedPeer holds the new host's former id. Observers may
// disconnect during an event, so the connection status is checked again after each dispatch that
// has work following it.
typedef CMatchMakingSession Session;

const u32 kFromLastSession = SYSID("FromLastSession");
}  // namespace

// Null without a session object or when that object offers no migration. StartHostMigration checks
// for both before it enters MIGRATING.
CNetSessionMigration* CNetGamePeer::GetMigrationObject() const {
  CMatchMakingSession* pSession = m_pMatchMaking->GetSessionObject();
  return pSession != nullptr ? pSession->GetMigrationObject() : nullptr;
}

// Forgets the handle before destroying the connection, so a disconnection reported for it no
// longer matches this entry. The entry keeps its id and its other flags, and a member can
// therefore link up again later.
void CNetGamePeer::DropLink(CPeerInfo& entry) {
  const u32 handle = entry.iNetHandle;
  entry.iNetHandle = CNetTransport::INVALID_NET_HANDLE;
  entry.iFlags &= ~static_cast<u32>(PEER_DIRECT);
  if (handle != CNetTransport::INVALID_NET_HANDLE) {
    m_pTransport->DestroyPeer(handle);
  }
}

// The request names this console by the id it had in the lost session, which is how the receiver
// can find its entry.
void CNetGamePeer::SendRejoinRequests() {
  CNetMsg_RejoinRequest request;
  request.m_iOldPeerID = m_iLocalPeerID;
  SendMessage(&request, true);
}

// Records the local id as the accepted host, because StartMigratingSession later sets the local id
// to 0. When peer 2 takes over, m_iMigrateAcceptedPeer stays 2 and FinishHostMigration reports 2
// to the observers. The stage is left for the caller to advance.
void CNetGamePeer::BecomeMigrationHost(const char* pReport) {
  SysMessage("%s", pReport);
  m_bIsHost = 1;
  m_iMigrateAcceptedPeer = m_iLocalPeerID;
}

// Starting.

void CNetGamePeer::StartHostMigration() {
  CMatchMakingSession* pSession = m_pMatchMaking->GetSessionObject();
  const Session::EMigStrategy strategy =
      pSession != nullptr ? pSession->GetMigrationStrategy() : Session::MIG_STRAT_NONE;
  if (strategy == Session::MIG_STRAT_NONE) {
    SysWarning("CNetGamePeer::StartHostMigration - Session object doesn't support migration...migration failed!\n");
    Disconnect(REASON_HOST_LEFT, false);
    return;
  }
  if (pSession->GetMigrationObject() == nullptr) {
    SysWarning(
        "CNetGamePeer:::StartHostMigration - ERROR! Current session object allows session migration, but doesn't "
        "provide an interface!\n");
    Disconnect(REASON_HOST_LEFT, false);
    return;
  }
  // A requery ranks by id alone: with local id 3 and peers 1, 2 and 5 left, peers 1 and 2 are
  // better hosts and 5 is not. The other strategies use the PEER_BETTER_HOST flags as they already
  // stand.
  const bool bRequery = strategy == Session::MIG_STRAT_REQUERY;
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    CPeerInfo& entry = m_pPeerInfo[i];
    if (entry.iID == INVALID_PEER_ID || (entry.iFlags & PEER_JOINED) == 0) {
      continue;
    }
    if (bRequery) {
      if (entry.iID < m_iLocalPeerID) {
        entry.iFlags |= PEER_BETTER_HOST;
      } else {
        entry.iFlags &= ~static_cast<u32>(PEER_BETTER_HOST);
      }
    }
    entry.iFlags |= PEER_MIGRATION_MEMBER;
    // Only peers that are asked over existing links can owe a rejoin request; in a requery nobody
    // is marked as pending.
    if (!bRequery) {
      entry.iFlags |= PEER_REJOIN_PENDING;
    }
  }
  // The old host's entry is already released, so zero means that this console is alone and there
  // is no session worth moving.
  if (CountPeers(PEER_JOINED) == 0) {
    SysWarning("CNetGamePeer::StartHostMigration - No one is left in the game...migration failed!\n");
    Disconnect(REASON_HOST_LEFT, false);
    return;
  }
  m_eMigrateStrat = strategy;
  // Set before the dispatch so that observers already see the migration; one that disconnects in
  // response changes the status again, and the check after the dispatch then stops the start.
  m_eConnStatus = MIGRATING;
  PrintHostMigrationStatistics();
  m_hostMigrationEventDispatcher.Dispatch(CHostMigrationEvent(EVENT_MIGRATION_STARTED, 0));
  if (m_eConnStatus != MIGRATING) {
    return;
  }
  bool bReported = false;
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    CPeerInfo& entry = m_pPeerInfo[i];
    if (entry.iID != INVALID_PEER_ID && (entry.iFlags & PEER_EARLY_HANDSHAKE) != 0) {
      if (!bReported) {
        SysWarning(
            "CNetGamePeer::StartHostMigration - WARNING! The following peers were not fully introduced and will be "
            "dropped:\n");
        bReported = true;
      }
      SysWarning("\t%s (%d)\n", entry.nickName, static_cast<int>(entry.iID));
      // Freed before the candidates are counted, so that a peer dropped here does not add an
      // attempt.
      entry.Release();
    }
  }
  m_eMigrateStage = STAGE_DETERMINE_HOST;
  // One attempt is allowed for each better candidate, so a console ranked lower waits longer
  // before it hosts.
  m_iMigrateAttemptCount = CountPeers(PEER_BETTER_HOST);
  m_iMigrateAttemptTime = NetGetLinkTime();
  if (bRequery) {
    SysMessage("CNetGamePeer::StartHostMigration - Preparing for requery. Dropping all connections...\n");
    for (u32 i = 0; i < m_iMaxPeers; ++i) {
      CPeerInfo& entry = m_pPeerInfo[i];
      if (entry.iID != INVALID_PEER_ID && (entry.iFlags & PEER_DIRECT) != 0) {
        // The entries remain as joined members; only their links go, since the players meet again
        // in the session found by the query.
        DropLink(entry);
      }
    }
  }
  if (m_iMigrateAttemptCount == 0) {
    BecomeMigrationHost("CNetGamePeer::StartHostMigration - We're the best choice to host.  Beginning to host...\n");
    // Has to follow BecomeMigrationHost, because remembered requests are granted only when this
    // console is the new host.
    AnswerRejoinAsks();
    // A requery host has no links to collect requests on and moves the session at once. Otherwise
    // the stage stays STAGE_DETERMINE_HOST, and ProcessHostMigration waits for the members'
    // requests.
    if (bRequery) {
      StartMigratingSession(m_iLocalPeerID, nullptr);
    }
    return;
  }
  AnswerRejoinAsks();
  if (bRequery) {
    m_eMigrateStage = STAGE_WAITING_TO_QUERY;
    return;
  }
  // This first round does not use up an attempt. With two better candidates, requests go out now,
  // after 2500 ms and after 5000 ms, and this console hosts at about 7500 ms if nobody has
  // accepted it.
  SendRejoinRequests();
  SysMessage("CNetGamePeer::StartHostMigration - Beginning host migration. Retries before hosting: %d\n",
             static_cast<int>(m_iMigrateAttemptCount));
}

// The step of each frame.

void CNetGamePeer::ProcessHostMigration() {
  switch (m_eMigrateStage) {
    case STAGE_DETERMINE_HOST: {
      if (m_bIsHost) {
        bool bWaiting = false;
        for (u32 i = 0; i < m_iMaxPeers; ++i) {
          const CPeerInfo& entry = m_pPeerInfo[i];
          // A pending member whose link is down is not waited for, since its request could not
          // arrive over it.
          bWaiting |= entry.iID != INVALID_PEER_ID && entry.HasFlags(PEER_REJOIN_PENDING | PEER_DIRECT);
        }
        if (!bWaiting || NetLinkTimeHasPassed(m_iMigrateAttemptTime, MIGRATE_HOST_WAIT_TIME)) {
          StartMigratingSession(m_iLocalPeerID, nullptr);
        }
      } else if (m_iMigrateAcceptedPeer == INVALID_PEER_ID) {
        if (NetLinkTimeHasPassed(m_iMigrateAttemptTime, MIGRATE_PEER_WAIT_TIME)) {
          // Restarted before the choice below, so a console that becomes host here still gives the
          // others the full MIGRATE_HOST_WAIT_TIME to ask.
          m_iMigrateAttemptTime = NetGetLinkTime();
          if (m_iMigrateAttemptCount == 0) {
            BecomeMigrationHost("CNetGamePeer::ProcessHostMigration - Beginning to host\n");
          } else {
            SysMessage(
                "CNetGamePeer::ProcessHostMigration - Sending rejoin request.  # of attempts before hosting: %d\n",
                static_cast<int>(m_iMigrateAttemptCount));
            SendRejoinRequests();
            --m_iMigrateAttemptCount;
          }
        }
      } else if (NetLinkTimeHasPassed(m_iMigrateAttemptTime, MIGRATE_PEER_BAIL_OUT_TIME)) {
        SysWarning(
            "CNetGamePeer::ProcessHostMigration - WARNING! Host took too long to finish "
            "STAGE_DETERMINE_HOST...failing\n");
        Disconnect(REASON_HOST_MIGRATION_FAILED, true);
      }
      break;
    }
    case STAGE_WAITING_TO_QUERY:
      if (NetLinkTimeHasPassed(m_iMigrateAttemptTime, MIGRATE_PEER_REQUERY_WAIT_TIME)) {
        // Set before the query starts, so that a Disconnect from here on makes StopMigration look
        // for a running query to cancel.
        m_eMigrateStage = STAGE_REQUERYING;
        if (!m_pMatchMaking->StartQuery(kFromLastSession)) {
          SysWarning(
              "CNetGamePeer::ProcessHostMigration - ERROR! Failed to start querying for new host! Disconnecting...\n");
          Disconnect(REASON_HOST_MIGRATION_FAILED, true);
          return;
        }
        SysMessage(
            "CNetGamePeer::ProcessHostMigration - Beginning to query for the new host. Retries until hosting: %d\n",
            static_cast<int>(m_iMigrateAttemptCount));
        // The first query uses up an attempt. With a count of 2 it leaves 1, an empty result
        // starts a second query and leaves 0, and another empty result makes this console the
        // host. The test keeps the unsigned count from wrapping below zero.
        if (m_iMigrateAttemptCount > 0) {
          --m_iMigrateAttemptCount;
        }
      }
      break;
    case STAGE_REQUERYING: {
      const CMatchMakingQuery::EStatus status = m_pMatchMaking->GetQueryStatus();
      if (status == CMatchMakingQuery::IN_PROGRESS) {
        break;
      }
      if (status == CMatchMakingQuery::QUERY_ERROR) {
        SysWarning(
            "CNetGamePeer::ProcessHostMigration - ERROR! Encountered error querying for new host! Disconnecting...\n");
        Disconnect(REASON_HOST_MIGRATION_FAILED, true);
        return;
      }
      CNetSessionInfo* pFound = CNetSessionList::Get().GetSessionByIndex(0);
      if (pFound != nullptr) {
        // The port in the result is replaced by this transport's host port before the session is
        // used for connecting.
        pFound->m_conInfo.m_Port = m_pTransport->GetHostPort();
        // The query yields a session and not a peer, so no id can be given; StartMigratingSession
        // does not use the id for a requery client.
        StartMigratingSession(INVALID_PEER_ID, pFound);
      } else if (m_iMigrateAttemptCount == 0) {
        BecomeMigrationHost("CNetGamePeer::ProcessHostMigration - Query returned no results. Beginning to host...\n");
        StartMigratingSession(m_iLocalPeerID, nullptr);
      } else {
        if (!m_pMatchMaking->StartQuery(kFromLastSession)) {
          SysWarning(
              "CNetGamePeer::ProcessHostMigration - ERROR! Attempt to requery for new host failed! Disconnecting...\n");
          Disconnect(REASON_HOST_MIGRATION_FAILED, true);
          return;
        }
        SysMessage(
            "CNetGamePeer::ProcessHostMigration - Query returned no results, retrying. Retries until hosting: %d\n",
            static_cast<int>(m_iMigrateAttemptCount));
        --m_iMigrateAttemptCount;
      }
      break;
    }
    case STAGE_MIGRATE_SESSION: {
      const CNetSessionMigration::EStatus status = GetMigrationObject()->GetStatus();
      if (status == CNetSessionMigration::STATUS_READY) {
        // A status of STARTING simply waits for the next frame; any status other than READY and
        // STARTING ends the migration as failed.
        FinishMigratingSession();
      } else if (status != CNetSessionMigration::STATUS_STARTING) {
        SysWarning(
            "CNetGamePeer::ProcessHostMigration - CNetSessionMigration::MigrateSession failed! Disconnecting...\n");
        Disconnect(REASON_HOST_MIGRATION_FAILED, true);
      }
      break;
    }
    case STAGE_RECONNECT:
      if (!m_bIsHost) {
        // The limit applies while a connection attempt is outstanding. A closed attempt resets the
        // handle, so it does not meet this condition.
        if (m_iMigrateReconnectHandle != CNetTransport::INVALID_NET_HANDLE &&
            NetLinkTimeHasPassed(m_iMigrateAttemptTime, MIGRATE_PEER_BAIL_OUT_TIME)) {
          SysWarning(
              "CNetGamePeer::ProcessHostMigration - ERROR! Failed to connect to the host's new session, but his "
              "original connection has not yet dropped!\n");
          Disconnect(REASON_HOST_MIGRATION_FAILED, true);
        }
        break;
      }
      {
        // After a requery the members return on new connections, so even those without a link are
        // waited for. In the other case a member whose link is gone is not expected any more.
        const u32 waitingFor = m_eMigrateStrat == Session::MIG_STRAT_REQUERY
                                   ? CountPeers(PEER_MIGRATION_MEMBER)
                                   : CountPeers(PEER_MIGRATION_MEMBER | PEER_DIRECT);
        if (waitingFor == 0 || NetLinkTimeHasPassed(m_iMigrateAttemptTime, MIGRATE_SESSION_WAIT_TIME)) {
          FinishHostMigration();
        }
      }
      break;
    case STAGE_WAITING:
      // A new host whose last linked peers dropped, or never report ready, goes on without them.
      if (m_bIsHost && (CountPeers(PEER_MIGRATION_MEMBER | PEER_DIRECT) == 0 ||
                        NetLinkTimeHasPassed(m_iMigrateAttemptTime, MIGRATE_SESSION_WAIT_TIME))) {
        FinishHostMigration();
      }
      break;
    case STAGE_IDLE:
      break;
  }
}

// Moving the session.

void CNetGamePeer::StartMigratingSession(u32 newHost, const CNetSessionInfo* pSession) {
  // Set first, so that a failure further down reaches StopMigration in a stage where the session
  // move is cancelled.
  m_eMigrateStage = STAGE_MIGRATE_SESSION;
  CNetSessionMigration* pMigration = GetMigrationObject();
  SysAssert(pMigration != nullptr, "CNetGamePeer::StartMigratingSession - no session migration object!");
  if (m_bIsHost) {
    u32 members = 0;
    for (u32 i = 0; i < m_iMaxPeers; ++i) {
      CPeerInfo& entry = m_pPeerInfo[i];
      if (entry.iID == INVALID_PEER_ID) {
        continue;
      }
      if ((entry.iFlags & PEER_REJOIN_PENDING) != 0) {
        // A member that did not ask in time loses its link but keeps its member flag. It gets no
        // MigrateSession message, and FinishHostMigration removes it.
        DropLink(entry);
      } else if ((entry.iFlags & PEER_MIGRATION_MEMBER) != 0) {
        ++members;
      }
    }
    // Without a member that asked to rejoin there would be nobody to play with, so the session is
    // not moved.
    if (members == 0) {
      SysWarning(
          "CNetGamePeer::StartMigratingSession - No other peers succeeded in rejoining. Host migration failed!\n");
      Disconnect(REASON_HOST_MIGRATION_FAILED, true);
      return;
    }
    SysMessage("CNetGamePeer::StartMigratingSession - Local peer is now host! Migrating session...\n");
    // From here on this console answers to the host id; its former id survives in
    // m_iMigrateAcceptedPeer.
    m_iLocalPeerID = HOST_PEER_ID;
  } else {
    if (m_eMigrateStrat != Session::MIG_STRAT_REQUERY) {
      CPeerInfo* pNewHost = GetPeerInfoByID(newHost);
      SysAssert(pNewHost != nullptr, "CNetGamePeer::StartMigratingSession - the new host %d has no entry!",
                static_cast<int>(newHost));
      SysMessage("CNetGamePeer::StartMigratingSession - Peer %d is new host! Migrating session...\n",
                 static_cast<int>(newHost));
      // The accepted peer's entry takes over id 0, so messages to HOST_PEER_ID now go to it.
      // OnMigrationDisconnect gives the old id back if this host is lost as well.
      pNewHost->iID = HOST_PEER_ID;
    } else {
      SysMessage("CNetGamePeer::StartMigratingSession - Beginning to migrate to session in query result...\n");
    }
    // These strategies need a new connection, so a client must pass a session here; a null
    // pSession is allowed for a host or for the rejoin strategy.
    if (m_eMigrateStrat != Session::MIG_STRAT_REJOIN) {
      m_migrateReconnectInfo = pSession->m_conInfo;
    }
  }
  if (!pMigration->BeginMigration(m_bIsHost != 0, pSession)) {
    Disconnect(REASON_HOST_MIGRATION_FAILED, true);
    return;
  }
  // A migration object that is ready at once saves the wait for the next frame.
  if (pMigration->GetStatus() == CNetSessionMigration::STATUS_READY) {
    FinishMigratingSession();
  }
}

void CNetGamePeer::FinishMigratingSession() {
  // Tells the linked members where the moved session is. Requery members have no link and find the
  // session by themselves.
  if (m_bIsHost && m_eMigrateStrat != Session::MIG_STRAT_REQUERY) {
    CNetMsg_MigrateSession message;
    message.m_bReconnect = false;
    CNetSessionInfo& session = message.m_sessInfo;
    NetCopyText(session.m_gameName, m_pCurParams->m_gameName, sizeof(session.m_gameName));
    session.m_iMaxPlayers = m_pCurParams->m_iMaxPlayers;
    // The table holds remote peers only, so this console is added: three joined entries give 4
    // players.
    session.m_iNumPlayers = 1 + CountPeers(PEER_JOINED);
    session.m_bPasswordRequired = m_pCurParams->m_bRequiresPassword != 0;
    if (!m_pTransport->GetLocalConnectionInfo(session.m_conInfo)) {
      SysWarning("CNetGamePeer::SendMigrateSession - Failed to get local Connection Info! Disconnecting...\n");
      Disconnect(REASON_HOST_MIGRATION_FAILED, true);
      return;
    }
    // The transport names no port of its own; the moved session is reached on the host port.
    session.m_conInfo.m_Port = m_pTransport->GetHostPort();
    for (u32 i = 0; i < m_iMaxPeers; ++i) {
      const CPeerInfo& entry = m_pPeerInfo[i];
      if (entry.iID != INVALID_PEER_ID && entry.HasFlags(PEER_MIGRATION_MEMBER | PEER_DIRECT)) {
        SendMessageTo(entry.iID, &message, true);
      }
    }
  }
  CNetSessionMigration* pMigration = GetMigrationObject();
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    const CPeerInfo& entry = m_pPeerInfo[i];
    if (entry.iID != INVALID_PEER_ID && (entry.iFlags & PEER_JOINED) != 0) {
      // All joined entries are handed over, on a client including the one that now has id 0.
      pMigration->AddMigratedPeer(entry);
    }
  }
  // Starts the waits of the next stage: the host's for its members and the client's for its new
  // connection.
  m_iMigrateAttemptTime = NetGetLinkTime();
  // With this strategy the existing links carry on, so a client only reports that it is ready and
  // no new connection is opened.
  if (m_eMigrateStrat == Session::MIG_STRAT_REJOIN) {
    m_eMigrateStage = STAGE_WAITING;
    if (!m_bIsHost) {
      CNetMsg_PeerMigrateReady ready;
      SendMessageTo(HOST_PEER_ID, &ready, true);
    }
    return;
  }
  m_eMigrateStage = STAGE_RECONNECT;
  if (m_bIsHost) {
    SysMessage("CNetGamePeer::FinishMigratingSession - Waiting for peers to reconnect...\n");
    return;
  }
  SysMessage("CNetGamePeer::FinishMigratingSession - Beginning to connect to new host session...\n");
  // The connection belongs to no table entry yet. Its handle is kept aside, so that OnDisconnect
  // recognises it and ClearMigrationState can destroy it.
  m_iMigrateReconnectHandle = m_pTransport->ConnectToPeer(m_migrateReconnectInfo, true);
  if (m_iMigrateReconnectHandle == CNetTransport::INVALID_NET_HANDLE) {
    SysWarning(
        "CNetGamePeer::FinishMigratingSession - ERROR! Failed to allocate new peer connection for new host! Bailing "
        "out...\n");
    Disconnect(REASON_HOST_MIGRATION_FAILED, true);
  }
}

// Ending.

void CNetGamePeer::FinishHostMigration() {
  // Read before ClearMigrationState resets it, since the finish event needs the new host's former
  // id.
  const u32 formerID = m_iMigrateAcceptedPeer;
  CNetSessionMigration* pMigration = GetMigrationObject();
  ClearMigrationState();
  pMigration->TransitionToMigratedSession();
  if (m_bIsHost) {
    CNetMsg_MigrationFinished finished;
    u32 rejoined = 0;
    for (u32 i = 0; i < m_iMaxPeers; ++i) {
      const CPeerInfo& entry = m_pPeerInfo[i];
      // A joined entry without the member flag has completed its return; one that still carries
      // the flag has not, and is removed further down.
      if (entry.iID != INVALID_PEER_ID && (entry.iFlags & PEER_JOINED) != 0 &&
          (entry.iFlags & PEER_MIGRATION_MEMBER) == 0) {
        SendMessageTo(entry.iID, &finished, true);
        ++rejoined;
      }
    }
    if (rejoined == 0) {
      SysWarning("CNetGamePeer::FinishHostMigration - No other peers succeeded in rejoining. Host migration failed!\n");
      // The status is still MIGRATING here, so the connection is released at once and no
      // PeerDisconnect is sent.
      Disconnect(REASON_HOST_MIGRATION_FAILED, true);
      m_pMatchMaking->StopSessionReporting();
      return;
    }
    m_eConnStatus = IN_GAME;
    m_hostMigrationEventDispatcher.Dispatch(CHostMigrationEvent(EVENT_MIGRATION_FINISHED, formerID));
    if (m_eConnStatus != IN_GAME) {
      return;
    }
    for (u32 i = 0; i < m_iMaxPeers; ++i) {
      CPeerInfo& entry = m_pPeerInfo[i];
      if (entry.iID != INVALID_PEER_ID && (entry.iFlags & PEER_MIGRATION_MEMBER) != 0) {
        SysWarning("CNetGamePeer::FinishHostMigration - Disconnecting peer %d (%s) because it didn't rejoin in time\n",
                   static_cast<int>(entry.iID), entry.nickName);
        // Latecomers are removed only after the finish notices are out and the status is IN_GAME,
        // so the rejoined players hear of each one as an ordinary PlayerLeft.
        DisconnectPeer(&entry, REASON_HOST_MIGRATION_FAILED, true);
      }
    }
    m_bPeerStatusChanged = 1;
    return;
  }
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    // Clears the migration marks of all entries, so that a later host loss starts with fresh ones.
    m_pPeerInfo[i].iFlags &= ~static_cast<u32>(PEER_MIGRATION_MEMBER | PEER_REJOIN_PENDING);
  }
  m_eConnStatus = IN_GAME;
  m_hostMigrationEventDispatcher.Dispatch(CHostMigrationEvent(EVENT_MIGRATION_FINISHED, formerID));
  if (m_eConnStatus == IN_GAME) {
    m_bPeerStatusChanged = 1;
  }
}

void CNetGamePeer::StopMigration() {
  CNetSessionMigration* pMigration = GetMigrationObject();
  switch (m_eMigrateStage) {
    case STAGE_REQUERYING:
      if (m_pMatchMaking->GetQueryStatus() == CMatchMakingQuery::IN_PROGRESS) {
        m_pMatchMaking->CancelQuery();
      }
      break;
    // Idle belongs to this group because Disconnect can come while the status is MIGRATING but no
    // stage is set: from an observer of the start event, or from FinishHostMigration after it has
    // cleared the state.
    case STAGE_IDLE:
    case STAGE_MIGRATE_SESSION:
    case STAGE_RECONNECT:
    case STAGE_WAITING:
      if (pMigration != nullptr) {
        pMigration->CancelMigration();
      }
      break;
    // While a host is being chosen or the first query is awaited, neither a query nor a session
    // move is running, so there is nothing to cancel.
    default:
      break;
  }
}

// Disconnect calls this even when no migration took place, so it must work on idle state and
// without a transport. A reconnect handle still held here has no owner and is destroyed; it is
// forgotten first, so a reported closing matches nothing.
void CNetGamePeer::ClearMigrationState() {
  m_eMigrateStage = STAGE_IDLE;
  m_iMigrateAttemptCount = 0;
  m_iMigrateAttemptTime = 0;
  m_iMigrateAcceptedPeer = INVALID_PEER_ID;
  m_eMigrateStrat = Session::MIG_STRAT_NONE;
  m_migrateReconnectInfo.Clear();
  const u32 handle = m_iMigrateReconnectHandle;
  m_iMigrateReconnectHandle = CNetTransport::INVALID_NET_HANDLE;
  if (handle != CNetTransport::INVALID_NET_HANDLE && m_pTransport != nullptr) {
    m_pTransport->DestroyPeer(handle);
  }
}

// Links coming up and going down during a migration.

void CNetGamePeer::OnMigrationConnect(u32 iNetHandle) {
  // It is not yet known which member hosts the session found, so no entry can be addressed and the
  // request goes straight to the connection.
  if (m_eMigrateStrat == Session::MIG_STRAT_REQUERY) {
    CNetMsg_RejoinRequest request;
    request.m_iOldPeerID = m_iLocalPeerID;
    SendToNetHandle(iNetHandle, &request, true);
    return;
  }
  CPeerInfo* pHost = GetPeerInfoByID(HOST_PEER_ID);
  if (pHost == nullptr || m_eMigrateStage != STAGE_RECONNECT) {
    SysWarning(
        "CNetGamePeer::OnConnect - ERROR! Received a connect notification for the host, but we're in the wrong "
        "state!\n");
    return;
  }
  // Ownership of the connection passes to the host's entry. If the handle stayed here,
  // ClearMigrationState would destroy the link in use.
  m_iMigrateReconnectHandle = CNetTransport::INVALID_NET_HANDLE;
  m_migrateReconnectInfo.Clear();
  // The old link to the same console goes before the new handle is stored; afterwards DropLink
  // would close the new one.
  DropLink(*pHost);
  pHost->iNetHandle = iNetHandle;
  // Assigned, not added, so the entry's migration marks are gone as well.
  pHost->iFlags = PEER_DIRECT | PEER_JOINED;
  m_pTransport->GetConnectionInfoByNetHandle(iNetHandle, pHost->conInfo);
  SysMessage("CNetGamePeer::OnConnect - New host connection established! Sending rejoin request #2...\n");
  CNetMsg_RejoinRequest request;
  request.m_iOldPeerID = m_iLocalPeerID;
  SendMessageTo(HOST_PEER_ID, &request, true);
  m_eMigrateStage = STAGE_WAITING;
}

void CNetGamePeer::OnMigrationDisconnect(CPeerInfo& entry) {
  // Before the session move the accepted peer still has its former id, afterwards it has id 0;
  // either one means that the new host is lost.
  const bool bNewHost =
      entry.iID == HOST_PEER_ID || (m_iMigrateAcceptedPeer != INVALID_PEER_ID && entry.iID == m_iMigrateAcceptedPeer);
  entry.iNetHandle = CNetTransport::INVALID_NET_HANDLE;
  entry.iFlags &= ~static_cast<u32>(PEER_DIRECT);
  if (!bNewHost) {
    // A better candidate that drops out while the host is being chosen need not be waited for. A
    // count going from 2 to 1 lets this console host one wait of 2500 ms sooner.
    if ((entry.iFlags & PEER_BETTER_HOST) != 0 && m_eMigrateStage == STAGE_DETERMINE_HOST &&
        m_iMigrateAttemptCount > 0) {
      --m_iMigrateAttemptCount;
    }
    return;
  }
  // Gives the lost host its former id again, so that id 0 is free for the next one. If peer 1 had
  // become 0, it is 1 again before peer 2 can take over.
  if (m_iMigrateAcceptedPeer != INVALID_PEER_ID) {
    entry.iID = m_iMigrateAcceptedPeer;
  }
  m_iMigrateAcceptedPeer = INVALID_PEER_ID;
  // Relies on the order of the stages: in those after STAGE_DETERMINE_HOST a session move may have
  // begun and has to be cancelled before another attempt.
  if (m_eMigrateStage > STAGE_DETERMINE_HOST) {
    CNetSessionMigration* pMigration = GetMigrationObject();
    if (pMigration != nullptr) {
      pMigration->CancelMigration();
    }
  }
  if (m_eMigrateStrat != Session::MIG_STRAT_REQUERY) {
    SysWarning(
        "CNetGamePeer::OnDisconnect - Disconnected from new host before migration finished! Trying to find a new host "
        "again...\n");
    m_eMigrateStage = STAGE_DETERMINE_HOST;
    // Set back by one full wait, so that the next frame acts at once: at time 50000 it becomes
    // 47500, and the 2500 ms count as passed. The attempts left are kept, and with none left this
    // console hosts.
    m_iMigrateAttemptTime = NetGetLinkTime() - MIGRATE_PEER_WAIT_TIME;
  } else {
    SysWarning(
        "CNetGamePeer::OnDisconnect - Disconnected from new host before migration finished! back to requerying...\n");
    m_eMigrateStage = STAGE_REQUERYING;
    // Without this the next frame would take the lost host's session from the old results again.
    // With an empty list it starts another query, or hosts when no attempts are left.
    CNetSessionList::Get().ClearList();
  }
}
