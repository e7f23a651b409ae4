// What the state engine hears: the engine and object messages of other peers, and the game
// peer's connection, player and host-migration events.
#include "NetMessages/CNetSysMessages.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "NetStateEngine/NetStateObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
const char* Name(u32 id) { return GetStringFromSysID(id); }
}  // namespace

// The message ID alone decides which class the message is cast to, so an ID must stay paired with
// its message type. Other IDs pass through without effect.
void CNetStateEngine::OnMessageEvent(const CNetMsgRegistry::CMsgEvent& event) {
  // A message is taken only while the game peer now receiving is the very object this engine works
  // for. Messages for another game peer must not touch this engine's entries or objects.
  if (&CNetGamePeer::Receiving() != m_pGamePeer) {
    return;
  }
  switch (event.pMessage->m_iMsgID) {
    case NETMSG_STATE_ENGINE_STATUS:
      ProcessEngineStatus(event.iSendingPeer, static_cast<const CNetMsg_StateEngineStatus*>(event.pMessage));
      break;
    case NETMSG_STATE_OBJECT_STATUS:
      ProcessObjectStatus(event.iSendingPeer, static_cast<const CNetMsg_StateObjectStatus*>(event.pMessage));
      break;
    case NETMSG_STATE_OBJECT_UPDATE:
      ProcessObjectUpdate(event.iSendingPeer, static_cast<const CNetMsg_StateObjectUpdate*>(event.pMessage));
      break;
    default:
      break;
  }
}

// The entry for the peer is made by OnPlayerEvent when the player joins. A status from a peer
// without an entry is dropped with a warning, and nothing is sent back.
void CNetStateEngine::ProcessEngineStatus(u32 peer, const CNetMsg_StateEngineStatus* pMessage) {
  CPeerEngineStatus* pEntry = FindPeerEngine(peer);
  if (pEntry == nullptr) {
    SysWarning("CNetStateEngine::ProcessEngineStatus - WARNING! No engine status set up for peer %d!\n",
               static_cast<int>(peer));
    return;
  }
  switch (pMessage->m_statusArg) {
    case STATE_ENGINE_STARTED:
      pEntry->m_started = true;
      // Brings the peer that just started up to date. Each local object is announced before its
      // full state is sent, because ProcessObjectUpdate on the other side refuses an update for a
      // name it does not know. Remote copies are skipped, since their owners announce them.
      for (CNetStateObject* p = m_pHeadStateObj; p != nullptr; p = GetNextStateObject(p)) {
        if (p->m_bIsLocal) {
          SendObjectStatus(p, STATE_OBJECT_OWNER_ADDED, peer);
          SendFullState(p, peer);
        }
      }
      // Follows the last object, so it marks the end of the initial set; the receiver answers it
      // by setting m_synced. It is sent even when there is no local object.
      SendEngineStatus(STATE_ENGINE_SYNC_NOTIFICATION, peer);
      m_engineEventDispatcher.Dispatch(CEngineEvent(EVENT_ENGINE_STARTED, peer));
      break;
    case STATE_ENGINE_STOPPED:
      // Only the flags are reset. The entry keeps its ID, so a later STATE_ENGINE_STARTED from the
      // same peer still finds it.
      pEntry->m_started = false;
      pEntry->m_synced = false;
      // Objects the peer still owns at this point are leftovers, hence the warning text, whose
      // arguments are the peer and then the object name.
      RemoveObjectsOf(peer,
                      "CNetStateEngine::ProcessEngineStatus - WARNING! Received STATE_ENGINE_STOPPED from peer %d, but "
                      "he had not removed object '%s'\n");
      m_engineEventDispatcher.Dispatch(CEngineEvent(EVENT_ENGINE_STOPPED, peer));
      break;
    case STATE_ENGINE_SYNC_NOTIFICATION:
      pEntry->m_synced = true;
      break;
    default:
      break;
  }
}

// An announcement creates a remote copy of the object, and a removal takes that copy out again.
// Both need a started engine and a known peer; any other status value does nothing.
void CNetStateEngine::ProcessObjectStatus(u32 peer, const CNetMsg_StateObjectStatus* pMessage) {
  if (!IsStarted() || FindPeerEngine(peer) == nullptr) {
    SysWarning(
        "CNetStateEngine::ProcessObjectStatus - WARNING! Object status from peer %d ignored: not started or "
        "unknown peer.\n",
        static_cast<int>(peer));
    return;
  }
  const u32 name = pMessage->m_objectName;
  CNetStateObject* pObject = GetStateObjectByName(name);
  if (pMessage->m_statusArg == STATE_OBJECT_OWNER_ADDED) {
    // A name stands for one object in the engine, and the first announcement wins. A repeat is
    // ignored even if it comes from the same owner, so it does not refresh the flags or the
    // priority.
    if (pObject != nullptr) {
      SysWarning(
          "CNetStateEngine::ProcessObjectStatus - WARNING! Peer %d tried to add duplicate object '%s'. Ignored...!\n",
          static_cast<int>(peer), Name(name));
      return;
    }
    // Asked before the factory creates anything, so a refused peer leaves no object behind.
    if (!m_pFactory->AcceptsOwner(name, peer)) {
      SysWarning("CNetStateEngine::ProcessObjectStatus - WARNING! Peer %d may not own object '%s'. Ignored...\n",
                 static_cast<int>(peer), Name(name));
      return;
    }
    pObject = m_pFactory->CreateStateObject(name, true);
    if (pObject == nullptr) {
      SysWarning("CNetStateEngine::ProcessObjectStatus - ERROR! State factory returned NULL!\n");
      return;
    }
    // An object has a single m_pNext, so inserting one that is already linked would break the
    // list. It is left exactly as it was.
    if (pObject->m_bIsAttached) {
      SysWarning("CNetStateEngine::ProcessObjectStatus - ERROR! Factory object for '%s' is attached already!\n",
                 Name(name));
      return;
    }
    // Must come before m_bIsAttached is set, because SetName refuses to rename an attached object.
    pObject->SetName(name);
    // The priority is the order key of the engine's list, so it has to be in place before
    // InsertStateObject.
    pObject->m_priority = pMessage->m_priority;
    // The owner's message describes both sides, and the two fields swap roles here: its client
    // flags govern this copy, its owner flags become the remote ones. With m_clientFlags = 2
    // (SOF_READ_ONLY), MarkUpdated on this copy returns false.
    pObject->m_objectFlags = pMessage->m_clientFlags;
    pObject->m_remoteFlags = pMessage->m_ownerFlags;
    pObject->m_iOwnerID = peer;
    pObject->m_bIsAttached = true;
    pObject->m_bIsLocal = false;
    // The copy has no state yet, so no event is dispatched here. ProcessObjectUpdate sets this
    // flag and dispatches EVENT_STATE_OBJECT_ADDED once the first update has been applied.
    pObject->m_bInitialStateSet = false;
    pObject->m_readFlags = 0;
    pObject->m_writeFlags = 0;
    pObject->m_pEngine = this;
    InsertStateObject(pObject);
    return;
  }
  if (pMessage->m_statusArg == STATE_OBJECT_OWNER_REMOVED) {
    if (pObject == nullptr) {
      SysWarning(
          "CNetStateEngine::ProcessStateObjectStatus - WARNING! Peer %d removed object '%s', but it wasn't added on "
          "the local machine!\n",
          static_cast<int>(peer), Name(name));
      return;
    }
    // Only the recorded owner may remove an object. After a host migration this still works
    // because OnMigrationEvent rewrites m_iOwnerID.
    if (pObject->m_iOwnerID != peer) {
      SysWarning(
          "CNetStateEngine::ProcessStateObjectStatus - WARNING! Peer %d trying to remove object '%s', but it belongs "
          "to peer %d!\n",
          static_cast<int>(peer), Name(name), static_cast<int>(pObject->m_iOwnerID));
      SysWarning(
          "CNetStateEngine::ProcessStateObjectStatus - Ensure that only one peer is adding it as a local object!\n");
      return;
    }
    RemoveStateObject(pObject, true);
  }
}

// Every check comes before DoIncomingStateUpdate, so a refused update changes neither the object
// nor its flags and raises no event. The flags tested are those of the object on this machine, not
// those held by the sender.
void CNetStateEngine::ProcessObjectUpdate(u32 peer, const CNetMsg_StateObjectUpdate* pMessage) {
  const u32 name = pMessage->m_iName;
  if (FindPeerEngine(peer) == nullptr) {
    SysWarning("CNetStateEngine::ProcessStateObjectUpdate - ERROR! Update to '%s' from unknown peer %d ignored!\n",
               Name(name), static_cast<int>(peer));
    return;
  }
  CNetStateObject* pObject = GetStateObjectByName(name);
  if (pObject == nullptr) {
    SysWarning(
        "CNetStateEngine::ProcessStateObjectUpdate - ERROR! Peer %d attempting to update state object '%s', but "
        "state object not found!\n",
        static_cast<int>(peer), Name(name));
    return;
  }
  if ((pObject->m_objectFlags & CNetStateObject::SOF_WRITE_ONLY) != 0) {
    SysWarning(
        "CNetStateEngine::ProcessStateObjectUpdate - ERROR! Peer %d attempting to update write-only object '%s'\n",
        static_cast<int>(peer), Name(name));
    return;
  }
  if ((pObject->m_objectFlags & CNetStateObject::SOF_UPDATE_OWNER_ONLY) != 0 && peer != pObject->m_iOwnerID) {
    SysWarning(
        "CNetStateEngine::ProcessStateObjectUpdate - ERROR! Received unexpected update for object '%s' from peer "
        "%d. Object is SOF_UPDATE_OWNER_ONLY and peer %d is the owner!\n",
        Name(name), static_cast<int>(peer), static_cast<int>(pObject->m_iOwnerID));
    return;
  }
  // Nobody but the owner writes a read-only copy, its first state included.
  if ((pObject->m_objectFlags & CNetStateObject::SOF_READ_ONLY) != 0 && peer != pObject->m_iOwnerID) {
    SysWarning(
        "CNetStateEngine::ProcessStateObjectUpdate - ERROR! Peer %d attempting to update read-only object '%s' "
        "owned by peer %d\n",
        static_cast<int>(peer), Name(name), static_cast<int>(pObject->m_iOwnerID));
    return;
  }
  // A partial update from a non-owner would fill some groups and yet mark the initial state as
  // set. So before that state exists, a non-owner sending groups 0x5 is ignored, while one sending
  // 0xFFFFFFFF is accepted. The owner's first update is taken whatever its mask.
  if (!pObject->m_bInitialStateSet && peer != pObject->m_iOwnerID &&
      pMessage->m_iFlags != CNetStateObject::kAllGroups) {
    SysWarning(
        "CNetStateEngine::ProcessStateObjectUpdate - WARNING! Peer %d's update to object '%s' ignored because we "
        "don't have full state yet!\n",
        static_cast<int>(peer), Name(name));
    return;
  }
  pMessage->DoIncomingStateUpdate(pObject);
  // An update raises one event, not both. The first one reports the object as added, under its
  // owner's ID and with group mask 0, even if another peer sent it; later ones carry the sender
  // and the groups.
  if (!pObject->m_bInitialStateSet) {
    pObject->m_bInitialStateSet = true;
    m_objectEventDispatcher.Dispatch(CObjectEvent(EVENT_STATE_OBJECT_ADDED, pObject->m_iOwnerID, name, 0, pObject));
  } else {
    m_objectEventDispatcher.Dispatch(CObjectEvent(EVENT_STATE_OBJECT_UPDATED, peer, name, pMessage->m_iFlags, pObject));
  }
}

// Keeps the table of peer engines in step with the remote players. The local peer gets no entry.
void CNetStateEngine::OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event) {
  if (event.m_iID == m_pGamePeer->GetLocalPeerID()) {
    return;
  }
  if (event.m_eType == CNetGamePeer::EVENT_PLAYER_JOINED) {
    CPeerEngineStatus* pEntry = FindPeerEngine(event.m_iID);
    if (pEntry == nullptr) {
      // Reached only if the peer has no entry yet, so a repeated join reuses the old one instead
      // of taking a second. INVALID_PEER_ID marks a free entry, and the search ends at the first.
      for (u32 i = 0; i < m_iMaxPeerEngines && pEntry == nullptr; ++i) {
        if (m_pPeerEngines[i].m_id == CNetGamePeer::INVALID_PEER_ID) {
          pEntry = &m_pPeerEngines[i];
        }
      }
    }
    if (pEntry == nullptr) {
      SysWarning("CNetStateEngine::OnPlayerEvent - WARNING! No free engine status for peer %d, it gets no state!\n",
                 static_cast<int>(event.m_iID));
      return;
    }
    // Clear comes first, so flags from earlier use do not carry over, and the ID is written after
    // it.
    pEntry->Clear();
    pEntry->m_id = event.m_iID;
    // On receiving this, the other engine sends its local objects back, as ProcessEngineStatus
    // does here. If this engine is not running, nothing is sent now.
    if (IsStarted()) {
      SendEngineStatus(STATE_ENGINE_STARTED, event.m_iID);
    }
  } else if (event.m_eType == CNetGamePeer::EVENT_PLAYER_LEFT) {
    CPeerEngineStatus* pEntry = FindPeerEngine(event.m_iID);
    if (pEntry == nullptr) {
      SysWarning("CNetStateEngine::OnPlayerEvent - WARNING! No engine status object for peer %d!\n",
                 static_cast<int>(event.m_iID));
      return;
    }
    // Unlike after STATE_ENGINE_STOPPED, no warning text is passed: a player who leaves is not
    // expected to have removed his objects first.
    RemoveObjectsOf(event.m_iID, nullptr);
    pEntry->Clear();
  }
}

// Any event other than EVENT_CONNECTED is treated as the end of the connection.
void CNetStateEngine::OnConnectionEvent(const CNetGamePeer::CConnectionEvent& event) {
  if (event.m_eType == CNetGamePeer::EVENT_CONNECTED) {
    // A handler that already has a dispatcher is registered, so a second connect event does not
    // add it twice.
    if (m_msgHandler.m_pEventDispatcher == nullptr) {
      CNetMsgRegistry::Get().AddMessageHandler(&m_msgHandler);
    }
    return;
  }
  // The engine is stopped while the entries still hold their peers; they are cleared afterwards,
  // and the message handler is detached last.
  if (IsStarted()) {
    Stop();
  }
  for (u32 i = 0; i < m_iMaxPeerEngines; ++i) {
    m_pPeerEngines[i].Clear();
  }
  CNetGamePeer::DetachObserver<CNetMsgRegistry::CMsgEvent>(m_msgHandler);
}

void CNetStateEngine::OnMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event) {
  if (event.m_eType != CNetGamePeer::EVENT_MIGRATION_FINISHED) {
    return;
  }
  // The peer that becomes host gives up its old ID for HOST_PEER_ID. If peer 3 takes over, its
  // entry must follow, or FindPeerEngine would no longer match its messages. The started and
  // synced flags stay as they are.
  for (u32 i = 0; i < m_iMaxPeerEngines; ++i) {
    if (m_pPeerEngines[i].m_id == event.m_iOldID) {
      m_pPeerEngines[i].m_id = CNetGamePeer::HOST_PEER_ID;
    }
  }
  // Ownership has to move as well, or the owner checks would refuse the new host's updates and
  // removals. Local objects are included, which matters when this machine is the new host.
  for (CNetStateObject* p = m_pHeadStateObj; p != nullptr; p = GetNextStateObject(p)) {
    if (p->m_iOwnerID == event.m_iOldID) {
      p->m_iOwnerID = CNetGamePeer::HOST_PEER_ID;
    }
  }
}
