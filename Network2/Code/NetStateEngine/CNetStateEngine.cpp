/*
 * Keeps a priority-ordered list of state objects and sends their marked groups to the peers whose
 * engines have started. The engine moves from not initialized to not started in Init, to syncing
 * in Start, and to synced in the Update that finds no started peer still owing its state; Stop and
 * Exit walk the same way back. Adding, flushing and sending the full state of an object all end in
 * RemoteUpdateStateObject, which reads the object's write flags and clears them once sent. The
 * table of peer engines decides who receives object messages, and local observers hear of changes
 * through two dispatchers, one for objects and one for the engine.
 */
#include "NetStateEngine/CNetStateEngine.h"

#include "NetMessages/CNetSysMessages.h"
#include "NetStateEngine/NetStateObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
// Turns a name ID into text for the warnings.
const char* Name(u32 id) { return GetStringFromSysID(id); }
}  // namespace

CNetStateEngine& CNetStateEngine::Get() {
  static CNetStateEngine s_engine;
  return s_engine;
}

CNetStateEngine::CNetStateEngine()
    : m_eStatus(STATUS_NOT_INITIALIZED),
      m_pFactory(nullptr),
      m_pHeadStateObj(nullptr),
      m_pPeerEngines(nullptr),
      m_iMaxPeerEngines(0),
      m_iNumLocalObjects(0),
      m_iNumObjects(0),
      m_pGamePeer(nullptr),
      m_msgHandler(this, &CNetStateEngine::OnMessageEvent),
      m_connectHandler(this, &CNetStateEngine::OnConnectionEvent),
      m_playerHandler(this, &CNetStateEngine::OnPlayerEvent),
      m_migrationHandler(this, &CNetStateEngine::OnMigrationEvent) {}

// Exit returns early on an engine that was never initialized or has already exited, so destruction
// is fine in any state.
CNetStateEngine::~CNetStateEngine() { Exit(); }

// Requires a game peer that is already initialized, and refuses a second call until Exit has run.
// The peer table gets one entry for each peer the game peer can hold, so its size is fixed until
// Exit.
bool CNetStateEngine::Init(CNetGamePeer* pGamePeer) {
  CNetGamePeer* pPeer = pGamePeer != nullptr ? pGamePeer : &CNetGamePeer::Get();
  if (pPeer->GetConnStatus() == CNetGamePeer::NOT_INITIALIZED) {
    SysWarning("CNetStateEngine::Init - ERROR! You must first initialize CNetGamePeer!\n");
    return false;
  }
  if (m_eStatus != STATUS_NOT_INITIALIZED) {
    SysWarning("CNetStateEngine::Init - already initialized!\n");
    return false;
  }
  m_pGamePeer = pPeer;
  m_iMaxPeerEngines = pPeer->m_iMaxPeers;
  m_pPeerEngines = new CPeerEngineStatus[m_iMaxPeerEngines];
  m_objectEventDispatcher.Init(MAX_EVENT_HANDLERS);
  m_engineEventDispatcher.Init(MAX_EVENT_HANDLERS);
  pPeer->AddEventHandler(&m_connectHandler);
  pPeer->AddEventHandler(&m_playerHandler);
  pPeer->AddEventHandler(&m_migrationHandler);
  m_eStatus = STATUS_NOT_STARTED;
  return true;
}

// Stops first, because Stop still needs the peer table, the game peer and the dispatchers that are
// torn down below. Afterwards the status allows a new Init.
void CNetStateEngine::Exit() {
  if (IsStarted()) {
    Stop();
  }
  if (m_eStatus == STATUS_NOT_INITIALIZED) {
    return;
  }
  delete[] m_pPeerEngines;
  m_pPeerEngines = nullptr;
  m_iMaxPeerEngines = 0;
  CNetGamePeer::DetachObserver<CNetGamePeer::CConnectionEvent>(m_connectHandler);
  CNetGamePeer::DetachObserver<CNetGamePeer::CPlayerEvent>(m_playerHandler);
  CNetGamePeer::DetachObserver<CNetGamePeer::CHostMigrationEvent>(m_migrationHandler);
  CNetGamePeer::DetachObserver<CNetMsgRegistry::CMsgEvent>(m_msgHandler);
  m_objectEventDispatcher.Release();
  m_engineEventDispatcher.Release();
  m_pGamePeer = nullptr;
  m_eStatus = STATUS_NOT_INITIALIZED;
}

// The null test covers the time before Init and after Exit, when there is no game peer to ask.
bool CNetStateEngine::InGame() const {
  return m_pGamePeer != nullptr && m_pGamePeer->GetConnStatus() == CNetGamePeer::IN_GAME;
}

// The factory is borrowed: the engine keeps the pointer until Stop and never deletes it here. The
// engine enters syncing, not synced, even when it is alone; the next Update settles that.
bool CNetStateEngine::Start(CNetStateFactory* pFactory) {
  SysAssert(m_eStatus != STATUS_NOT_INITIALIZED, "CNetStateEngine::Start - NOT INITIALIZED!\n");
  SysAssert(pFactory != nullptr, "CNetStateEngine::Start - Invalid factory interface specified!\n");
  if (!InGame()) {
    SysWarning("CNetStateEngine::Start - ERROR! Not in a net game!\n");
    return false;
  }
  m_pFactory = pFactory;
  pFactory->m_pEngine = this;
  SendEngineStatus(STATE_ENGINE_STARTED, ALL_PEERS);
  m_eStatus = STATUS_SYNCING;
  // Dispatched last, so a handler already sees a started engine and can add its objects from here.
  m_engineEventDispatcher.Dispatch(CEngineEvent(EVENT_ENGINE_STARTED, m_pGamePeer->GetLocalPeerID()));
  return true;
}

void CNetStateEngine::Stop() {
  if (!IsStarted()) {
    SysWarning("CNetStateEngine::Stop - WARNING! Called when not started!\n");
    return;
  }
  // Sampled once, so the flush, the removal notices and the final status agree. When the game has
  // already ended, the objects are still removed and their local events raised, but nothing is
  // sent.
  const bool bInGame = InGame();
  if (bInGame) {
    // Changes marked since the last Update must go out now, since the removal below clears the
    // write flags.
    FlushAllStateObjects();
  }
  while (m_pHeadStateObj != nullptr) {
    RemoveStateObject(m_pHeadStateObj, bInGame);
  }
  if (bInGame) {
    SendEngineStatus(STATE_ENGINE_STOPPED, ALL_PEERS);
  }
  m_pFactory->m_pEngine = nullptr;
  m_pFactory = nullptr;
  m_eStatus = STATUS_NOT_STARTED;
  // The status is already "not started" here, so a handler that asks IsStarted gets false.
  m_engineEventDispatcher.Dispatch(CEngineEvent(EVENT_ENGINE_STOPPED, m_pGamePeer->GetLocalPeerID()));
}

// The synced event is raised once per Start, on the change of status. Flushing does not wait for
// it: marked groups are sent while syncing too.
void CNetStateEngine::Update() {
  if (m_eStatus == STATUS_SYNCING && CheckForGlobalSync()) {
    m_eStatus = STATUS_SYNCED;
    m_engineEventDispatcher.Dispatch(CEngineEvent(EVENT_ENGINE_SYNCED, m_pGamePeer->GetLocalPeerID()));
  }
  if (IsStarted() && InGame()) {
    FlushAllStateObjects();
  }
}

// Free entries and peers whose engine has not started do not hold back the sync. With one peer
// started and synced and another connected but not started, the result is true; with no remote
// peers at all it is true as well.
bool CNetStateEngine::CheckForGlobalSync() const {
  for (u32 i = 0; i < m_iMaxPeerEngines; ++i) {
    const CPeerEngineStatus& entry = m_pPeerEngines[i];
    if (entry.m_id != CNetGamePeer::INVALID_PEER_ID && entry.m_started && !entry.m_synced) {
      return false;
    }
  }
  return true;
}

CNetStateEngine::CPeerEngineStatus* CNetStateEngine::FindPeerEngine(u32 peerID) {
  // The test on peerID is needed because free entries hold INVALID_PEER_ID: without it, a search
  // for that value would return a free entry as if it were a peer.
  for (u32 i = 0; i < m_iMaxPeerEngines && peerID != CNetGamePeer::INVALID_PEER_ID; ++i) {
    if (m_pPeerEngines[i].m_id == peerID) {
      return &m_pPeerEngines[i];
    }
  }
  return nullptr;
}

const CNetStateEngine::CPeerEngineStatus* CNetStateEngine::GetPeerEngine(u32 peerID) const {
  // The cast only shares the lookup, which changes nothing; the caller gets a const pointer.
  return const_cast<CNetStateEngine*>(this)->FindPeerEngine(peerID);
}

// The object list.

void CNetStateEngine::InsertStateObject(CNetStateObject* pObject) {
  // The list runs from the lowest priority value to the highest, and equal values keep their order
  // of insertion. Adding 2 to 1, 3, 3 gives 1, 2, 3, 3; adding another 3 puts it last. The strict
  // comparison here and the "<=" below both serve that rule.
  if (m_pHeadStateObj == nullptr || pObject->m_priority < m_pHeadStateObj->m_priority) {
    pObject->m_pNext = m_pHeadStateObj;
    m_pHeadStateObj = pObject;
    return;
  }
  CNetStateObject* pAfter = m_pHeadStateObj;
  while (pAfter->m_pNext != nullptr && pAfter->m_pNext->m_priority <= pObject->m_priority) {
    pAfter = pAfter->m_pNext;
  }
  pObject->m_pNext = pAfter->m_pNext;
  pAfter->m_pNext = pObject;
}

CNetStateObject* CNetStateEngine::GetNextStateObject(const CNetStateObject* pObject) const {
  if (!pObject->m_bIsAttached) {
    SysWarning("CNetStateEngine::GetNextStateObject - WARNING! Trying to iterate an object that's not in the list!\n");
    return nullptr;
  }
  return pObject->m_pNext;
}

// A linear search; names are unique among local additions because AddLocalStateObject refuses one
// that is already listed.
CNetStateObject* CNetStateEngine::GetStateObjectByName(u32 name) const {
  for (CNetStateObject* p = m_pHeadStateObj; p != nullptr; p = GetNextStateObject(p)) {
    if (p->GetName() == name) {
      return p;
    }
  }
  return nullptr;
}

bool CNetStateEngine::AddLocalStateObject(u32 name, u32 localFlags, u32 remoteFlags, u32 priority) {
  if (!IsStarted()) {
    SysWarning(
        "CNetStateEngine::AddLocalStateObject - WARNING! Attempt to add a local object when engine not started!\n");
    return false;
  }
  // The local peer will be the owner, and an owner-only object sends its updates to its owner
  // alone, so with that flag the changes would never reach the other peers.
  if ((localFlags & (CNetStateObject::SOF_UPDATE_OWNER_ONLY | CNetStateObject::SOF_READ_ONLY)) != 0) {
    SysWarning("CNetStateEngine::AddLocalStateObject - ERROR! Invalid local flags!\n");
    return false;
  }
  if ((remoteFlags & CNetStateObject::SOF_WRITE_ONLY) != 0) {
    SysWarning("CNetStateEngine::AddLocalStateObject - ERROR! Invalid remote flags!\n");
    return false;
  }
  if (GetStateObjectByName(name) != nullptr) {
    SysWarning("CNetStateEngine::AddLocalStateObject - WARNING! Object of name '%s' already in engine!\n", Name(name));
    return false;
  }
  CNetStateObject* pObject = m_pFactory->CreateStateObject(name, false);
  if (pObject == nullptr) {
    SysWarning("CNetStateEngine::AddLocalStateObject - ERROR! State factory returned NULL!\n");
    return false;
  }
  // An attached object is already linked in a list; inserting it again would overwrite its next
  // pointer and break that list.
  if (pObject->m_bIsAttached) {
    SysWarning("CNetStateEngine::AddLocalStateObject - ERROR! Factory object for '%s' is attached already!\n",
               Name(name));
    return false;
  }
  pObject->SetName(name);
  pObject->m_priority = priority;
  pObject->m_objectFlags = localFlags;
  pObject->m_remoteFlags = remoteFlags;
  pObject->m_iOwnerID = m_pGamePeer->GetLocalPeerID();
  pObject->m_bIsAttached = true;
  pObject->m_bIsLocal = true;
  // The owner's own content is the initial state. Without this, RemoteUpdateStateObject would
  // refuse to send the object.
  pObject->m_bInitialStateSet = true;
  pObject->m_readFlags = 0;
  pObject->m_pEngine = this;
  InsertStateObject(pObject);
  for (u32 i = 0; i < m_iMaxPeerEngines; ++i) {
    const CPeerEngineStatus& entry = m_pPeerEngines[i];
    if (entry.m_id != CNetGamePeer::INVALID_PEER_ID && entry.m_started) {
      // The status goes first, as it announces the name, flags and priority of the object that the
      // update then fills.
      SendObjectStatus(pObject, STATE_OBJECT_OWNER_ADDED, entry.m_id);
      // Set again for every peer, because each successful send clears the flags. A peer that
      // starts later is not covered by this loop.
      pObject->m_writeFlags = CNetStateObject::kAllGroups;
      RemoteUpdateStateObject(pObject, entry.m_id);
      pObject->m_writeFlags = 0;
    }
  }
  m_objectEventDispatcher.Dispatch(CObjectEvent(EVENT_STATE_OBJECT_ADDED, pObject->m_iOwnerID, name, 0, pObject));
  return true;
}

bool CNetStateEngine::RemoveLocalStateObject(u32 name) {
  CNetStateObject* pObject = GetStateObjectByName(name);
  if (pObject == nullptr) {
    SysWarning("CNetStateEngine::RemoveLocalStateObject - WARNING! Object '%s' is not in the engine!\n", Name(name));
    return false;
  }
  return RemoveLocalStateObject(pObject);
}

// Only the owner may remove an object this way; copies of other peers' objects are refused.
bool CNetStateEngine::RemoveLocalStateObject(CNetStateObject* pObject) {
  if (!pObject->m_bIsLocal) {
    SysWarning("CNetStateEngine::RemoveLocalStateObject - WARNING! ATTEMPT TO REMOVE REMOTE OBJECT!\n");
    return false;
  }
  return RemoveStateObject(pObject, true);
}

// Unlinks and resets the object but does not delete it, so the caller's pointer stays usable and
// the object can be attached again.
bool CNetStateEngine::RemoveStateObject(CNetStateObject* pObject, bool bNotify) {
  if (!pObject->m_bIsAttached) {
    SysWarning("CNetStateEngine::RemoveStateObject - WARNING! ATTEMPT TO REMOVE OBJECT THAT IS NOT ATTACHED!\n");
    return false;
  }
  // Walks the links rather than the objects, so the head needs no special case: removing A from A,
  // B makes the head pointer itself point to B.
  CNetStateObject** ppLink = &m_pHeadStateObj;
  while (*ppLink != nullptr && *ppLink != pObject) {
    ppLink = &(*ppLink)->m_pNext;
  }
  if (*ppLink == nullptr) {
    return false;
  }
  *ppLink = pObject->m_pNext;
  // Only the owner tells the other peers. Dropping a copy of a remote object stays local, even
  // when bNotify is true.
  if (pObject->m_bIsLocal && bNotify) {
    for (u32 i = 0; i < m_iMaxPeerEngines; ++i) {
      const CPeerEngineStatus& entry = m_pPeerEngines[i];
      if (entry.m_id != CNetGamePeer::INVALID_PEER_ID && entry.m_started) {
        CNetMsg_StateObjectStatus status;
        status.m_statusArg = STATE_OBJECT_OWNER_REMOVED;
        status.m_objectName = pObject->GetName();
        m_pGamePeer->SendMessageTo(entry.m_id, &status, true);
      }
    }
  }
  // Raised before the fields are reset, so handlers can still read the owner, flags and name,
  // although the object is no longer found in the list.
  m_objectEventDispatcher.Dispatch(
      CObjectEvent(EVENT_STATE_OBJECT_REMOVED, pObject->m_iOwnerID, pObject->GetName(), 0, pObject));
  pObject->m_pNext = nullptr;
  pObject->m_bIsAttached = false;
  pObject->m_readFlags = 0;
  pObject->m_writeFlags = 0;
  pObject->m_iOwnerID = CNetStateObject::kNoOwner;
  pObject->m_bInitialStateSet = false;
  pObject->m_objectFlags = 0;
  pObject->m_remoteFlags = 0;
  pObject->m_pEngine = nullptr;
  return true;
}

void CNetStateEngine::RemoveObjectsOf(u32 peerID, const char* pWarning) {
  CNetStateObject* p = m_pHeadStateObj;
  while (p != nullptr) {
    // Taken before the removal, which sets the object's next pointer to null and would end the
    // walk early.
    CNetStateObject* pNext = p->m_pNext;
    if (p->m_iOwnerID == peerID) {
      if (pWarning != nullptr) {
        // The warning text is a format that must take the peer ID as an integer, then the object
        // name as a string. A null pWarning removes silently.
        SysWarning(pWarning, static_cast<int>(peerID), Name(p->GetName()));
      }
      RemoveStateObject(p, true);
    }
    p = pNext;
  }
}

// Sending.

void CNetStateEngine::SendEngineStatus(u32 statusArg, u32 peer) {
  CNetMsg_StateEngineStatus status;
  status.m_statusArg = statusArg;
  if (peer == ALL_PEERS) {
    m_pGamePeer->SendMessage(&status, true);
  } else {
    m_pGamePeer->SendMessageTo(peer, &status, true);
  }
}

void CNetStateEngine::SendObjectStatus(const CNetStateObject* pObject, s32 statusArg, u32 peer) {
  CNetMsg_StateObjectStatus status;
  status.m_statusArg = statusArg;
  status.m_objectName = pObject->GetName();
  status.m_ownerFlags = pObject->m_objectFlags;
  status.m_clientFlags = pObject->m_remoteFlags;
  status.m_priority = pObject->m_priority;
  m_pGamePeer->SendMessageTo(peer, &status, true);
}

void CNetStateEngine::SendFullState(CNetStateObject* pObject, u32 peer) {
  // The send clears the flags, but other peers may still be owed the marked groups. If groups 0x5
  // were marked, this peer gets all groups and 0x5 is restored for the next flush.
  const u32 saved = pObject->m_writeFlags;
  pObject->m_writeFlags = CNetStateObject::kAllGroups;
  RemoteUpdateStateObject(pObject, peer);
  pObject->m_writeFlags = saved;
}

// Returns true when the update was handed to the game peer and the marks were cleared. An object
// with nothing marked costs only this first test, which keeps the per-frame flush cheap.
bool CNetStateEngine::RemoteUpdateStateObject(CNetStateObject* pObject, u32 peer) {
  if (pObject->m_writeFlags == 0) {
    return false;
  }
  const CNetMsg_StateObjectUpdate update(pObject);
  if (!pObject->m_bInitialStateSet) {
    SysWarning(
        "CNetStateEngine::RemoteUpdateStateObject - WARNING! Writing to state object '%s' before we have received "
        "initial state!\n",
        Name(pObject->GetName()));
    // The marks are dropped, so the early write is lost rather than sent later, and the warning
    // does not repeat every frame.
    pObject->m_writeFlags = 0;
    return false;
  }
  // For such an object, ALL_PEERS means its owner alone: a flush on a copy owned by peer 3 sends
  // one message, to peer 3. Naming another peer fails and leaves the groups marked.
  if ((pObject->m_objectFlags & CNetStateObject::SOF_UPDATE_OWNER_ONLY) != 0) {
    if (peer != ALL_PEERS && peer != pObject->m_iOwnerID) {
      SysWarning(
          "CNetStateEngine::RemoteUpdateStateObject - WARNING! Object '%s' is marked as SOF_UPDATE_OWNER_ONLY and "
          "an attempt was made to\n",
          Name(pObject->GetName()));
      SysWarning("CNetStateEngine::RemoteUpdateStateObject - update non-owner peer %d!  Actual owner is peer %d!\n",
                 static_cast<int>(peer), static_cast<int>(pObject->m_iOwnerID));
      return false;
    }
    m_pGamePeer->SendMessageTo(pObject->m_iOwnerID, &update, true);
  } else if (peer == ALL_PEERS) {
    for (u32 i = 0; i < m_iMaxPeerEngines; ++i) {
      const CPeerEngineStatus& entry = m_pPeerEngines[i];
      if (entry.m_id != CNetGamePeer::INVALID_PEER_ID && entry.m_started) {
        m_pGamePeer->SendMessageTo(entry.m_id, &update, true);
      }
    }
  } else {
    m_pGamePeer->SendMessageTo(peer, &update, true);
  }
  // Cleared after all the sends, so the next flush carries only groups marked from now on.
  pObject->m_writeFlags = 0;
  return true;
}

void CNetStateEngine::FlushStateObject(CNetStateObject* pObject) {
  // A detached object, or one attached to another engine, is silently ignored and keeps its marks.
  if (pObject->m_bIsAttached && pObject->m_pEngine == this) {
    RemoteUpdateStateObject(pObject, ALL_PEERS);
  }
}

void CNetStateEngine::FlushAllStateObjects() {
  for (CNetStateObject* p = m_pHeadStateObj; p != nullptr; p = GetNextStateObject(p)) {
    RemoteUpdateStateObject(p, ALL_PEERS);
  }
}

// Observers can be added only after Init, which sets up the dispatchers; Exit releases them, so
// handlers must be added again after a new Init.
void CNetStateEngine::AddEventHandler(CEventObserver<CObjectEvent>* pObserver) {
  if (m_eStatus == STATUS_NOT_INITIALIZED) {
    SysWarning("CNetStateEngine::AddEventHandler - State engine not initialized!\n");
    return;
  }
  m_objectEventDispatcher.AddObserver(pObserver);
}

void CNetStateEngine::AddEventHandler(CEventObserver<CEngineEvent>* pObserver) {
  if (m_eStatus == STATUS_NOT_INITIALIZED) {
    SysWarning("CNetStateEngine::AddEventHandler - State engine not initialized!\n");
    return;
  }
  m_engineEventDispatcher.AddObserver(pObserver);
}
