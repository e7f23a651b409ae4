// The game peer's life, its frame, its host parameters and its peer table.
#include "NetGamePeer/CNetGamePeer.h"

#include "MatchMaking/CMatchMaking.h"
#include "NetGamePeer/NetText.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

// Reasons are ids made from text, so a log line can turn one back into words with
// GetStringFromSysID.
const u32 CNetGamePeer::REASON_HOSTED = SYSID("Hosted");
const u32 CNetGamePeer::REASON_JOINED = SYSID("Joined");
const u32 CNetGamePeer::REASON_GAME_FULL = SYSID("GameFull");
const u32 CNetGamePeer::REASON_INCORRECT_PASSWORD = SYSID("IncorrectPassword");
const u32 CNetGamePeer::REASON_CURRENTLY_MIGRATING = SYSID("CurrentlyMigrating");
const u32 CNetGamePeer::REASON_TIMED_OUT = SYSID("TimedOut");
const u32 CNetGamePeer::REASON_CONNECTION_FAILED = SYSID("ConnectionFailed");
const u32 CNetGamePeer::REASON_ERROR = SYSID("Error");
const u32 CNetGamePeer::REASON_NETLINK_DOWN = SYSID("NetlinkDown");
const u32 CNetGamePeer::REASON_HOST_LEFT = SYSID("Host_Left");
const u32 CNetGamePeer::REASON_NOT_EXPECTED = SYSID("NotExpected");
const u32 CNetGamePeer::REASON_REQUEST_NOT_EXPECTED = SYSID("Request_Not_Expected");
const u32 CNetGamePeer::REASON_HOST_MIGRATION_FAILED = SYSID("HostMigrationFailed");

// The peer whose message is being handled; null makes Receiving() fall back to the console's own
// peer.
CNetGamePeer* CNetGamePeer::ms_pReceiving = nullptr;

// Host parameters and entries.

CNetGamePeer::CHostParameters::CHostParameters() : m_iMaxPlayers(0), m_bRequiresPassword(0) {
  m_gameName[0] = '\0';
  m_hostPassword[0] = '\0';
}

void CNetGamePeer::CHostParameters::SetGameName(const char* pName) {
  NetCopyText(m_gameName, pName, sizeof(m_gameName));
}

void CNetGamePeer::CHostParameters::SetHostPassword(const char* pPassword) {
  NetCopyText(m_hostPassword, pPassword, sizeof(m_hostPassword));
}

CNetGamePeer::CPeerInfo::CPeerInfo()
    : iID(INVALID_PEER_ID),
      iPlatform(0),
      iNetHandle(CNetTransport::INVALID_NET_HANDLE),
      iFlags(0),
      iDisconnectTime(0),
      iNumConnections(0),
      iLastUpdateSequence(0),
      m_pTransport(nullptr) {
  nickName[0] = '\0';
}

CNetGamePeer::CPeerInfo::~CPeerInfo() { Release(); }

// Returns the entry to its free state and destroys its transport link. It can be called
// repeatedly: a second call finds no handle and only resets the fields again.
void CNetGamePeer::CPeerInfo::Release() {
  if (iID != INVALID_PEER_ID) {
    SysMessage("CNetGamePeer::CPeerInfo - peer %d released!\n", static_cast<int>(iID));
  }
  // Kept aside because the fields are reset before the link is destroyed. Any lookup made during
  // DestroyPeer then no longer finds this entry.
  const u32 handle = iNetHandle;
  iID = INVALID_PEER_ID;
  iNetHandle = CNetTransport::INVALID_NET_HANDLE;
  iPlatform = 0;
  iFlags = 0;
  iDisconnectTime = 0;
  iNumConnections = 0;
  iLastUpdateSequence = 0;
  nickName[0] = '\0';
  conInfo.Clear();
  // A slot the transport freed already (its link closed unheard) is not destroyed twice.
  if (handle != CNetTransport::INVALID_NET_HANDLE && m_pTransport != nullptr) {
    const CNetPeer* pSlot = m_pTransport->GetPeer(handle);
    if (pSlot != nullptr && pSlot->m_eState != NET_PEER_STATE_INVALID) {
      m_pTransport->DestroyPeer(handle);
    }
  }
}

// Detaches itself from the game peer, which would otherwise keep a pointer to a destroyed
// evaluator.
CNetGamePeer::CPeerEvaluator::~CPeerEvaluator() {
  if (m_pGamePeer != nullptr && m_pGamePeer->RemovePeerEvaluator(this)) {
    SysWarning("CPeerEvaluator - WARNING! Evaluator was attached on destruction! Removed...\n");
  }
}

// Life cycle.

CNetGamePeer& CNetGamePeer::Get() {
  // Built on the first call and kept until the process ends.
  static CNetGamePeer s_peer;
  return s_peer;
}

CNetGamePeer& CNetGamePeer::Receiving() { return ms_pReceiving != nullptr ? *ms_pReceiving : Get(); }

CNetGamePeer::CNetGamePeer()
    : m_iMaxPeers(0),
      m_pCurParams(&m_localParams),
      m_bGameStatusChanged(0),
      m_bPeerStatusChanged(0),
      m_eConnStatus(NOT_INITIALIZED),
      m_iDisconnectTime(0),
      m_iLastDisconnectReason(0),
      m_bIsHost(0),
      m_pPeerInfo(nullptr),
      m_iLocalPeerID(INVALID_PEER_ID),
      m_pMsgBuff(nullptr),
      m_iPeerIDSequence(1),
      m_iUpdateSequence(0),
      m_bCurrentMsgIsRelayed(0),
      m_iCurrentSendingNetHandle(0xFFFFFFFF),
      m_iMigrateAttemptTime(0),
      m_eMigrateStage(STAGE_IDLE),
      m_iMigrateAttemptCount(0),
      m_iHostHeardAtAsk(0),
      m_iMigrateAcceptedPeer(INVALID_PEER_ID),
      m_iMigrateReconnectHandle(CNetTransport::INVALID_NET_HANDLE),
      m_eMigrateStrat(CMatchMakingSession::MIG_STRAT_NONE),
      m_pConPayload(nullptr),
      m_pPeerEvaluators{},
      m_pTransport(nullptr),
      m_pMatchMaking(&CMatchMaking::Get()),
      m_connectHandler(this, &CNetGamePeer::OnConnect),
      m_disconnectHandler(this, &CNetGamePeer::OnDisconnect),
      m_receiveHandler(this, &CNetGamePeer::OnReceive),
      m_netStateHandler(this, &CNetGamePeer::OnNetStateChange),
      m_msgHandler(this, &CNetGamePeer::OnMessageEvent) {
  m_nickName[0] = '\0';
}

CNetGamePeer::~CNetGamePeer() {
  Exit();
  // Evaluators may outlive the peer. Clearing their back pointers stops their destructors from
  // calling into a peer that no longer exists.
  for (CPeerEvaluator*& pEvaluator : m_pPeerEvaluators) {
    if (pEvaluator != nullptr) {
      pEvaluator->m_pGamePeer = nullptr;
      pEvaluator = nullptr;
    }
  }
}

// All checks come before the first allocation, so a failed Init leaves the object as it was and
// can be tried again. The transport's observers are not attached here but in
// AttachTransportHandlers.
bool CNetGamePeer::Init(CNetTransport* pTransport, u32 iMaxPeers, const char* pNickName) {
  if (m_eConnStatus != NOT_INITIALIZED) {
    SysWarning("CNetGamePeer::Init - Game Peer already initialized!\n");
    return false;
  }
  if (pTransport == nullptr) {
    SysWarning("CNetGamePeer::Init - no transport, networking stays off.\n");
    return false;
  }
  if (iMaxPeers == 0) {
    SysWarning("CNetGamePeer::Init - Max Peers must be greater than 0!\n");
    return false;
  }
  if (iMaxPeers > pTransport->m_iNumPeers) {
    SysWarning("CNetGamePeer::Init - Max Peers specified is larger than can be supported...you're nuts!\n");
    return false;
  }
  m_pTransport = pTransport;
  m_iMaxPeers = iMaxPeers;
  m_pPeerInfo = new CPeerInfo[iMaxPeers];
  for (u32 i = 0; i < iMaxPeers; ++i) {
    // Each entry needs the transport itself, as Release destroys the link through it.
    m_pPeerInfo[i].m_pTransport = pTransport;
  }
  m_pMsgBuff = static_cast<u8*>(MemMalloc(SEND_BUFFER_SIZE));
  m_msgBuffer.Init(m_pMsgBuff, SEND_BUFFER_SIZE);
  NetCopyText(m_nickName, pNickName, sizeof(m_nickName));
  m_connectionEventDispatcher.Init(MAX_HANDLERS_PER_EVENT_TYPE);
  m_playerEventDispatcher.Init(MAX_HANDLERS_PER_EVENT_TYPE);
  m_hostMigrationEventDispatcher.Init(MAX_HANDLERS_PER_EVENT_TYPE);
  CNetMsgRegistry::Get().AddMessageHandler(&m_msgHandler);
  m_eConnStatus = NOT_CONNECTED;
  return true;
}

// Undoes Init. The connection is released first, while the transport, the peer table and the event
// dispatchers still exist, because ReleaseConnection uses all three.
void CNetGamePeer::Exit() {
  if (m_eConnStatus == NOT_INITIALIZED) {
    return;
  }
  if (m_pPeerInfo != nullptr) {
    ReleaseConnection();
    // The entries' destructors call Release once more, which finds nothing left to destroy.
    delete[] m_pPeerInfo;
    m_pPeerInfo = nullptr;
  }
  DetachTransportHandlers();
  m_msgBuffer.Close();
  MemFree(m_pMsgBuff);
  m_pMsgBuff = nullptr;
  m_connectionEventDispatcher.Release();
  m_playerEventDispatcher.Release();
  m_hostMigrationEventDispatcher.Release();
  DetachObserver<CNetMsgRegistry::CMsgEvent>(m_msgHandler);
  m_iMaxPeers = 0;
  m_pTransport = nullptr;
  m_eConnStatus = NOT_INITIALIZED;
}

// Needs the transport that Init stored. The time limit for a first message set here is lifted
// again by DetachTransportHandlers.
void CNetGamePeer::AttachTransportHandlers() {
  m_pTransport->SetUnresponsive(false);
  m_pTransport->RequireFirstMessage(FIRST_MESSAGE_TIME);
  m_pTransport->AddConnectionObserver(&m_connectHandler);
  m_pTransport->AddDisconnectionObserver(&m_disconnectHandler);
  m_pTransport->AddReceiveObserver(&m_receiveHandler);
  m_pTransport->AddNetStateObserver(&m_netStateHandler);
}

void CNetGamePeer::DetachTransportHandlers() {
  if (m_pTransport != nullptr) {
    m_pTransport->RequireFirstMessage(0);
  }
  DetachObserver<CNetConnectionEvent>(m_connectHandler);
  DetachObserver<CNetDisconnectionEvent>(m_disconnectHandler);
  DetachObserver<CNetReceiveEvent>(m_receiveHandler);
  DetachObserver<CNetStateEvent>(m_netStateHandler);
}

// One frame of the peer. Entries due for release are cleared first, then the connection status
// decides the rest: disconnecting, migrating and waiting to rejoin each return early, so the game
// and peer status updates at the end are held back until those states are over.
void CNetGamePeer::Update() {
  if (m_eConnStatus == NOT_INITIALIZED) {
    return;
  }
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    CPeerInfo& entry = m_pPeerInfo[i];
    if ((entry.iFlags & PEER_RELEASING) != 0 && NetLinkTimeHasPassed(entry.iDisconnectTime, PEER_DISCONNECT_TIME)) {
      entry.Release();
    }
  }
  if (m_eConnStatus == DISCONNECTING) {
    // The difference is taken in unsigned arithmetic and read as signed, so it survives the clock
    // wrapping: from 0xFFFFFFF0 to 0x10 gives 32. A stored time slightly ahead of the clock gives
    // a negative number and does not count as expired.
    if (static_cast<s32>(NetGetLinkTime() - m_iDisconnectTime) > static_cast<s32>(PEER_DISCONNECT_TIME)) {
      ReleaseConnection();
    }
    return;
  }
  if (m_eConnStatus == MIGRATING) {
    if (!m_bIsHost && m_eMigrateStage == STAGE_RECONNECT &&
        m_iMigrateReconnectHandle == CNetTransport::INVALID_NET_HANDLE) {
      // Tried only while there is no handle, so the link to the new host is opened once. Without a
      // handle the migration cannot go on, and the game is left.
      m_iMigrateReconnectHandle = m_pTransport->ConnectToPeer(m_migrateReconnectInfo, false);
      if (m_iMigrateReconnectHandle == CNetTransport::INVALID_NET_HANDLE) {
        SysWarning("CNetGamePeer::Update - ERROR! Failed to allocate a connection to the new host! Bailing out...\n");
        Disconnect(REASON_HOST_MIGRATION_FAILED, true);
        return;
      }
    }
    ProcessHostMigration();
    return;
  }
  // A nonzero attempt time marks a join that is waiting for the host's migration to end. It is set
  // to 0 before asking again, so the request goes out once per wait.
  if (m_eConnStatus == AUTHENTICATING && m_iMigrateAttemptTime != 0) {
    if (static_cast<s32>(NetGetLinkTime() - m_iMigrateAttemptTime) > static_cast<s32>(JOIN_RETRY_WAIT_TIME)) {
      m_iMigrateAttemptTime = 0;
      SysMessage("CNetGamePeer::Update - Attempting to join game after waiting for host migration to finish\n");
      SendJoinRequest();
    }
    return;
  }
  if (m_eConnStatus == IN_GAME && !m_bIsHost) {
    TakeHostLossFromAsks();
    // The call above can change the status, and the rest of the frame is only meant for a console
    // still in the game.
    if (m_eConnStatus != IN_GAME) {
      return;
    }
    for (u32 i = 0; i < m_iMaxPeers; ++i) {
      CPeerInfo& entry = m_pPeerInfo[i];
      // Picks entries that this console must connect to and that are not yet direct. If no handle
      // is given, the entry keeps the invalid one and is tried again next frame.
      if (entry.iID != INVALID_PEER_ID && (entry.iFlags & (PEER_DIRECT | PEER_WE_CONNECT)) == PEER_WE_CONNECT &&
          entry.iNetHandle == CNetTransport::INVALID_NET_HANDLE) {
        entry.iNetHandle = m_pTransport->ConnectToPeer(entry.conInfo, false);
      }
    }
  }
  if (m_eConnStatus == AUTHENTICATING || m_eConnStatus == IN_GAME) {
    if (m_bIsHost && m_bGameStatusChanged) {
      UpdateGameStatus(INVALID_PEER_ID);
      m_bGameStatusChanged = 0;
    }
    if (m_bPeerStatusChanged) {
      UpdateLocalPeerStatus();
      m_bPeerStatusChanged = 0;
    }
  }
  // Without a connection there is nobody to tell, so pending changes are dropped. The comparison
  // relies on the order of the status values, with the unconnected ones before CONNECTING.
  if (m_eConnStatus < CONNECTING) {
    m_bGameStatusChanged = 0;
    m_bPeerStatusChanged = 0;
  }
}

void CNetGamePeer::ReleaseConnection() {
  m_iDisconnectTime = 0;
  m_eConnStatus = NOT_CONNECTED;
  SysMessage("CNetGamePeer::ReleaseConnection - Disconnect completed.  Reason: %s\n",
             GetStringFromSysID(m_iLastDisconnectReason));
  // Dispatched before the table and the local id are cleared, so handlers can still look up the
  // peers of the game that ended. The status already reads NOT_CONNECTED by then.
  m_connectionEventDispatcher.Dispatch(CConnectionEvent(EVENT_DISCONNECTED, m_iLocalPeerID, m_iLastDisconnectReason));
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    m_pPeerInfo[i].Release();
  }
  m_iLocalPeerID = INVALID_PEER_ID;
  m_bIsHost = 0;
  // Back to this console's own parameters, which it may change again while unconnected.
  m_pCurParams = &m_localParams;
  ClearMigrationState();
  m_pTransport->SetUnresponsive(true);
}

// Only the loss of the network matters here; other states are ignored.
void CNetGamePeer::OnNetStateChange(const CNetStateEvent& event) {
  if (event.m_eNetState == NET_STATE_INVALID || event.m_eNetState == NET_STATE_DISCONNECTED ||
      event.m_eNetState == NET_STATE_ERROR) {
    Disconnect(REASON_NETLINK_DOWN, true);
  }
}

// Host parameters.

bool CNetGamePeer::CanChangeParameters() const {
  // Before connecting, any console may prepare its own parameters; from CONNECTING on, only the
  // host may change them.
  if (m_eConnStatus >= CONNECTING && !m_bIsHost) {
    SysWarning("CNetGamePeer - ERROR! Cannot change game parameters when not hosting the current game!\n");
    return false;
  }
  return true;
}

void CNetGamePeer::SetGameName(const char* pName) {
  if (CanChangeParameters()) {
    m_pCurParams->SetGameName(pName);
    m_bGameStatusChanged = 1;
  }
}

void CNetGamePeer::SetHostPassword(const char* pPassword) {
  if (CanChangeParameters()) {
    m_pCurParams->SetHostPassword(pPassword);
    m_pCurParams->m_bRequiresPassword = 1;
    m_bGameStatusChanged = 1;
  }
}

// Lifts the requirement only; the password text is left in place.
void CNetGamePeer::ClearHostPassword() {
  if (CanChangeParameters()) {
    m_pCurParams->m_bRequiresPassword = 0;
    m_bGameStatusChanged = 1;
  }
}

// Limits the value to between 1 and the peer table's size plus one, as the local console has no
// entry in the table. With 7 peers, 0 becomes 1 and 20 becomes 8. Other consoles are updated only
// when the value really changes.
void CNetGamePeer::SetMaxPlayers(u32 iMaxPlayers) {
  if (!CanChangeParameters()) {
    return;
  }
  u32 value = iMaxPlayers == 0 ? 1 : iMaxPlayers;
  if (value > m_iMaxPeers + 1) {
    value = m_iMaxPeers + 1;
  }
  if (value != m_pCurParams->m_iMaxPlayers) {
    m_pCurParams->m_iMaxPlayers = value;
    m_bGameStatusChanged = 1;
  }
}

// Peer table.

CNetGamePeer::CPeerInfo* CNetGamePeer::GetPeerInfoByID(u32 id) {
  // Free entries carry the invalid id, so searching for it would return one of them.
  if (id == INVALID_PEER_ID) {
    return nullptr;
  }
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    if (m_pPeerInfo[i].iID == id) {
      return &m_pPeerInfo[i];
    }
  }
  return nullptr;
}

CNetGamePeer::CPeerInfo* CNetGamePeer::GetPeerInfoByNetHandle(u32 iNetHandle) {
  // Entries without a link share the invalid handle, so it identifies no peer.
  if (iNetHandle == CNetTransport::INVALID_NET_HANDLE) {
    return nullptr;
  }
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    if (m_pPeerInfo[i].iID != INVALID_PEER_ID && m_pPeerInfo[i].iNetHandle == iNetHandle) {
      return &m_pPeerInfo[i];
    }
  }
  return nullptr;
}

// Unlike GetPeerInfoByID, this finds only peers that have joined. On failure pOut is left
// untouched.
bool CNetGamePeer::FindPeerInfoByID(u32 id, const CPeerInfo*& pOut) const {
  for (u32 i = 0; i < m_iMaxPeers && id != INVALID_PEER_ID; ++i) {
    if (m_pPeerInfo[i].iID == id && (m_pPeerInfo[i].iFlags & PEER_JOINED) != 0) {
      pOut = &m_pPeerInfo[i];
      return true;
    }
  }
  return false;
}

// The index counts joined peers, not table places. With places 0 and 2 joined and place 1 free,
// index 1 gives place 2. Indexes shift when a peer leaves, so they should not be kept.
bool CNetGamePeer::FindPeerInfoByIndex(u32 index, const CPeerInfo*& pOut) const {
  u32 n = 0;
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    if (m_pPeerInfo[i].iID != INVALID_PEER_ID && (m_pPeerInfo[i].iFlags & PEER_JOINED) != 0) {
      if (n == index) {
        pOut = &m_pPeerInfo[i];
        return true;
      }
      ++n;
    }
  }
  return false;
}

u32 CNetGamePeer::CountPeers(u32 flags) const {
  u32 n = 0;
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    const CPeerInfo& entry = m_pPeerInfo[i];
    // 0xFFFFFFFF is not used as a flag mask here but counts every entry in use.
    if (flags == 0xFFFFFFFF ? entry.iID != INVALID_PEER_ID : entry.iID != INVALID_PEER_ID && entry.HasFlags(flags)) {
      ++n;
    }
  }
  return n;
}

// The 1 is the local console. Outside IN_GAME, so also during a migration, the result is 0.
u32 CNetGamePeer::GetNumCurrentPlayers() const { return m_eConnStatus == IN_GAME ? 1 + CountPeers(PEER_JOINED) : 0; }

// Takes the first free entry, with the given id or, for the invalid id, a newly drawn one. Returns
// null when the table is full.
CNetGamePeer::CPeerInfo* CNetGamePeer::AddNewPeer(u32 id) {
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    CPeerInfo& entry = m_pPeerInfo[i];
    if (entry.iID == INVALID_PEER_ID) {
      // Clears anything left in the free entry, such as an old link, before it is used again.
      entry.Release();
      entry.iID = id != INVALID_PEER_ID ? id : GetNextPeerIDSequence();
      return &entry;
    }
  }
  return nullptr;
}

// Draws an id that is neither the host's nor in use. The sequence first moves past the highest id
// in the table, which may have been given out by another console: at 3 with a highest id of 7, it
// continues at 8.
u32 CNetGamePeer::GetNextPeerIDSequence() {
  u32 highest = 0;
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    if (m_pPeerInfo[i].iID != INVALID_PEER_ID && m_pPeerInfo[i].iID > highest) {
      highest = m_pPeerInfo[i].iID;
    }
  }
  if (m_iPeerIDSequence <= highest) {
    m_iPeerIDSequence = highest + 1;
    if (m_iPeerIDSequence == INVALID_PEER_ID) {
      m_iPeerIDSequence = 1;
    }
  }
  // Once the sequence wrapped, the ids still in use are skipped; the table is never full
  // of them, so a free one comes.
  for (;;) {
    const u32 id = m_iPeerIDSequence;
    // Steps over the invalid id and restarts at 1, so the sequence never holds it.
    m_iPeerIDSequence = id + 1 == INVALID_PEER_ID ? 1 : id + 1;
    if (id != HOST_PEER_ID && GetPeerInfoByID(id) == nullptr) {
      return id;
    }
  }
}
