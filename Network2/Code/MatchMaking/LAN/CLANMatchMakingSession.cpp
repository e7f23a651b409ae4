/*
 * Keeps the state of a LAN session for host and client. A host goes through CreateSession and
 * StartSession, and while reporting is on Update answers queries with a fresh description; a
 * client goes through JoinSession and Update, then waits for the host's start message in
 * OnMessage. The host's tags live in m_cTags and the client's in m_joined, with SessionTags
 * choosing between them. During a migration BecomeHost, AbandonHosting and MoveToNewHost turn a
 * client into the host or point it at the new one.
 */
#include "MatchMaking/LAN/CLANMatchMakingSession.h"

#include "MatchMaking/CNetMsg_LANSessionEvent.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetGamePeer/NetText.h"
#include "NetTransport/CNetTransport.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
// Indexed by EMigStrategy, so the order must follow that enumeration.
const u32 kStrategyNames[] = {0, SYSID("Rejoin"), SYSID("Reconnect"), SYSID("Requery")};
}  // namespace

const u32 CLANMatchMakingSession::TAG_MIGRATION_STRATEGY = SYSID("MigrationStrategy");
const u32 CLANMatchMakingSession::TAG_SESSION_KEY = SYSID("SessionKey");

CLANMatchMakingSession::CLANMatchMakingSession()
    : CMatchMakingSession(MATCHMAKING_MODE_LAN), m_bEnabled(false), m_eStatus(INVALID), m_iPort(0), m_iTitleID(0),
      m_bReporting(false), m_iAdvertisedTagsKey(0), m_bReportedForMigration(false), m_eHostStrategy(MIG_STRAT_REJOIN), m_pGamePeer(nullptr),
      m_migration(this), m_transition(this),
      m_messageHandler(this, &CLANMatchMakingSession::OnMessage) {}

CLANMatchMakingSession::~CLANMatchMakingSession() { m_broadcast.Close(); }

void CLANMatchMakingSession::Configure(u16 port, u32 titleID, CNetGamePeer* pGamePeer) {
  m_iPort = port;
  m_iTitleID = titleID;
  m_pGamePeer = pGamePeer;
}

void CLANMatchMakingSession::Enable() {
  SysAssert(m_pGamePeer != nullptr, "CLANMatchMakingSession::Enable - no game peer configured!\n");
  // Enable may be called again: the handler is added only while it has no dispatcher, and the
  // migration is set up only while uninitialised.
  if (m_messageHandler.m_pEventDispatcher == nullptr) {
    CNetMsgRegistry::Get().AddMessageHandler(&m_messageHandler);
  }
  if (m_migration.GetStatus() == CNetSessionMigration::STATUS_UNINITIALIZED) {
    m_migration.Init(&m_transition);
  }
  m_bEnabled = true;
  m_eStatus = INACTIVE;
  m_iErrorCode = 0;
}

void CLANMatchMakingSession::Disable() {
  // Closing comes before m_bEnabled is cleared and leaves the status inactive; the last line then
  // makes it invalid.
  CloseSession();
  CNetGamePeer::DetachObserver(m_messageHandler);
  m_migration.Exit();
  m_bEnabled = false;
  m_eStatus = INVALID;
}

bool CLANMatchMakingSession::IsHosting() const {
  return m_eStatus == WAITING_HOST || m_eStatus == STARTING || m_eStatus == ACTIVE_HOST;
}

// Without a session this reads m_joined, which CloseSession empties, so GetSessionKey gives 0
// after a close.
const CTable& CLANMatchMakingSession::SessionTags() const { return IsHosting() ? m_cTags : m_joined.m_cTags; }

CMatchMakingSession::EMigStrategy CLANMatchMakingSession::GetMigrationStrategy() const {
  // The test relies on the enumeration order: the states of a live session must lie between
  // WAITING_HOST and ACTIVE_CLIENT.
  if (m_eStatus < WAITING_HOST || m_eStatus > ACTIVE_CLIENT) {
    return MIG_STRAT_NONE;
  }
  u32 name = 0;
  if (SessionTags().TryToGetSysID(TAG_MIGRATION_STRATEGY, name)) {
    for (u32 i = MIG_STRAT_REJOIN; i <= MIG_STRAT_REQUERY; ++i) {
      if (kStrategyNames[i] == name) {
        return static_cast<EMigStrategy>(i);
      }
    }
  }
  // A missing or unknown strategy tag counts as rejoin.
  return MIG_STRAT_REJOIN;
}

bool CLANMatchMakingSession::SetMigrationStrategy(EMigStrategy strategy) {
  if (strategy < MIG_STRAT_REJOIN || strategy > MIG_STRAT_REQUERY) {
    return false;
  }
  // Only the next CreateSession writes this into the tags; a running session keeps the strategy it
  // was created with.
  m_eHostStrategy = strategy;
  return true;
}

u32 CLANMatchMakingSession::GetSessionKey() const {
  u32 key = 0;
  return SessionTags().TryToGetSysID(TAG_SESSION_KEY, key) ? key : 0;
}

void CLANMatchMakingSession::BecomeHost() {
  m_cTags.DeleteAllItems();
  // The tags are copied before m_joined is cleared. They carry the session key, so a query for the
  // last session can recognise the new host.
  m_cTags.CopyTable(m_joined.m_cTags);
  m_joined.Clear();
  if (m_eStatus == WAITING_CLIENT || m_eStatus == JOINING) {
    m_eStatus = WAITING_HOST;
  } else if (m_eStatus == ACTIVE_CLIENT) {
    m_eStatus = ACTIVE_HOST;
  }
  // The status has to be a host's by now, because ToggleReporting refuses to listen otherwise. The
  // flag records that the migration switched reporting on.
  if (!m_bReporting && IsHosting()) {
    m_bReportedForMigration = ToggleReporting();
  }
}

void CLANMatchMakingSession::AbandonHosting() {
  // Reporting that was already on before the migration is left alone.
  if (m_bReportedForMigration && m_bReporting) {
    ToggleReporting();
  }
  m_bReportedForMigration = false;
}

void CLANMatchMakingSession::MoveToNewHost(bool bIsNewHost, const CNetSessionInfo& newSession) {
  // The move is complete, so reporting now belongs to the session and a later AbandonHosting must
  // not stop it.
  m_bReportedForMigration = false;
  if (bIsNewHost) {
    // BecomeHost may have run earlier in the migration; a second run would replace the tags with
    // those of the cleared m_joined and lose the key.
    if (!IsHosting()) {
      BecomeHost();
    }
    return;
  }
  // Only the address moves; the session keeps its name, tags and key.
  m_joined.m_conInfo = newSession.m_conInfo;
}

bool CLANMatchMakingSession::CreateSession() {
  if (!m_bEnabled || (m_eStatus != INACTIVE && m_eStatus != SESSION_ERROR)) {
    return false;
  }
  m_iErrorCode = 0;
  m_eStatus = WAITING_HOST;
  // CloseSession does not empty m_cTags, so the values of an earlier session are removed before
  // the new ones are added.
  m_cTags.Delete(TAG_MIGRATION_STRATEGY);
  m_cTags.AddSysID(TAG_MIGRATION_STRATEGY, kStrategyNames[m_eHostStrategy]);
  m_cTags.Delete(TAG_SESSION_KEY);
  // Setting the lowest bit keeps the key from being 0, which means no key: 0 becomes 1 and 6
  // becomes 7.
  m_cTags.AddSysID(TAG_SESSION_KEY, CLANBroadcast::NewNonce() | 1);
  return true;
}

bool CLANMatchMakingSession::ToggleReporting() {
  // True means that the switch worked, not that reporting is on, so callers look at m_bReporting
  // first.
  if (m_bReporting) {
    m_broadcast.Close();
    m_bReporting = false;
    return true;
  }
  if (!IsHosting()) {
    return false;
  }
  m_broadcast.Init(m_iPort, m_iTitleID);
  if (!m_broadcast.OpenListener()) {
    SysWarning("CLANMatchMakingSession::ToggleReporting - cannot listen on the LAN port %u!\n", m_iPort);
    return false;
  }
  m_bReporting = true;
  return true;
}

bool CLANMatchMakingSession::StartSession() {
  if (m_eStatus != WAITING_HOST) {
    return false;
  }
  // STARTING counts as hosting, so code that runs during the send still sees a host.
  m_eStatus = STARTING;
  const CNetMsg_LANSessionEvent start;
  m_pGamePeer->SendMessage(&start, true);
  m_eStatus = ACTIVE_HOST;
  return true;
}

bool CLANMatchMakingSession::JoinSession(const CNetSessionInfo& session) {
  if (!m_bEnabled || (m_eStatus != INACTIVE && m_eStatus != SESSION_ERROR)) {
    return false;
  }
  if (session.m_conInfo.m_Addr == 0 || session.m_conInfo.m_Port == 0) {
    m_iErrorCode = SYSID("ConnectionFailed");
    // The error state does not block a retry: JoinSession and CreateSession both accept it.
    m_eStatus = SESSION_ERROR;
    return false;
  }
  m_joined.Clear();
  // CopyInfo leaves the id out, so it is set separately.
  m_joined.SetName(session.GetName());
  m_joined.CopyInfo(session);
  m_iErrorCode = 0;
  m_eStatus = JOINING;
  return true;
}

void CLANMatchMakingSession::Update() {
  // The joining state lasts until the next update; OnMessage accepts a start only in
  // WAITING_CLIENT.
  if (m_eStatus == JOINING) {
    m_eStatus = WAITING_CLIENT;
  }
  if (m_bReporting) {
    // Built anew on each update, so answers carry the current player count.
    CNetSessionInfo session;
    DescribeSession(session);
    m_broadcast.AnswerRequests(session);
  }
}

void CLANMatchMakingSession::CloseSession() {
  if (m_bReporting) {
    ToggleReporting();
  }
  m_bReportedForMigration = false;
  m_joined.Clear();
  // A session that is not enabled keeps its invalid status.
  if (m_bEnabled) {
    m_eStatus = INACTIVE;
  }
}

void CLANMatchMakingSession::DescribeSession(CNetSessionInfo& session) const {
  session.Clear();
  const CNetGamePeer::CHostParameters& params = m_pGamePeer->GetCurrentParams();
  NetCopyText(session.m_gameName, params.m_gameName, sizeof(session.m_gameName));
  session.m_iNumPlayers = m_pGamePeer->GetNumCurrentPlayers();
  session.m_iMaxPlayers = params.m_iMaxPlayers;
  session.m_bPasswordRequired = params.m_bRequiresPassword != 0;
  const CNetTransport* pTransport = m_pGamePeer->GetTransport();
  if (pTransport != nullptr) {
    pTransport->GetLocalConnectionInfo(session.m_conInfo);
    // Joiners connect to this port, so it must be the transport's host port; the address is
    // replaced by the asker with the sender's.
    session.m_conInfo.m_Port = pTransport->GetHostPort();
  }
  CTable* pAdvertised = nullptr;
  if (m_iAdvertisedTagsKey != 0 && CTable::s_pGlobalTable != nullptr &&
      CTable::s_pGlobalTable->TryToGetTable(m_iAdvertisedTagsKey, pAdvertised)) {
    session.m_cTags.CopyTable(*pAdvertised);
  }
  // Merged after the copy, so the description holds the strategy and key as well as the advertised
  // tags.
  session.m_cTags.MergeTable(m_cTags);
}

void CLANMatchMakingSession::OnMessage(const CNetMsgRegistry::CMsgEvent& event) {
  // Other message ids, and messages that a different game peer is receiving, are passed over
  // without a warning.
  if (event.pMessage->m_iMsgID != CNetMsg_LANSessionEvent::MSG_ID || &CNetGamePeer::Receiving() != m_pGamePeer) {
    return;
  }
  // Only the host may start the session, and only once: a repeated start finds ACTIVE_CLIENT and
  // is ignored.
  if (event.iSendingPeer != CNetGamePeer::HOST_PEER_ID || m_eStatus != WAITING_CLIENT) {
    SysWarning("CLANMatchMakingSession::OnMessage - a session start from peer %u ignored.\n", event.iSendingPeer);
    return;
  }
  m_eStatus = ACTIVE_CLIENT;
}
