#include "MatchMaking/LAN/CLANMatchMakingSession.h"

#include "MatchMaking/CNetMsg_LANSessionEvent.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetGamePeer/NetText.h"
#include "NetTransport/CNetTransport.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

CLANMatchMakingSession::CLANMatchMakingSession()
    : CMatchMakingSession(MATCHMAKING_MODE_LAN), m_bEnabled(false), m_eStatus(INVALID), m_iPort(0), m_iTitleID(0),
      m_bReporting(false), m_pGamePeer(nullptr), m_transition(this),
      m_messageHandler(this, &CLANMatchMakingSession::OnMessage) {}

CLANMatchMakingSession::~CLANMatchMakingSession() { m_broadcast.Close(); }

void CLANMatchMakingSession::Configure(u16 port, u32 titleID, CNetGamePeer* pGamePeer) {
  m_iPort = port;
  m_iTitleID = titleID;
  m_pGamePeer = pGamePeer;
}

void CLANMatchMakingSession::Enable() {
  SysAssert(m_pGamePeer != nullptr, "CLANMatchMakingSession::Enable - no game peer configured!\n");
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
  CloseSession();
  CNetGamePeer::DetachObserver(m_messageHandler);
  m_migration.Exit();
  m_bEnabled = false;
  m_eStatus = INVALID;
}

bool CLANMatchMakingSession::IsHosting() const {
  return m_eStatus == WAITING_HOST || m_eStatus == STARTING || m_eStatus == ACTIVE_HOST;
}

CMatchMakingSession::EMigStrategy CLANMatchMakingSession::GetMigrationStrategy() const {
  return m_eStatus >= WAITING_HOST && m_eStatus <= ACTIVE_CLIENT ? MIG_STRAT_REJOIN : MIG_STRAT_NONE;
}

void CLANMatchMakingSession::MoveToNewHost(bool bIsNewHost, const CNetSessionInfo& newSession) {
  if (bIsNewHost) {
    m_joined.Clear();
    if (m_eStatus == WAITING_CLIENT) {
      m_eStatus = WAITING_HOST;
    } else if (m_eStatus == ACTIVE_CLIENT) {
      m_eStatus = ACTIVE_HOST;
    }
    return;
  }
  m_joined.CopyInfo(newSession);
}

bool CLANMatchMakingSession::CreateSession() {
  if (!m_bEnabled || (m_eStatus != INACTIVE && m_eStatus != SESSION_ERROR)) {
    return false;
  }
  m_iErrorCode = 0;
  m_eStatus = WAITING_HOST;
  return true;
}

bool CLANMatchMakingSession::ToggleReporting() {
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
    m_iErrorCode = CStringToID("ConnectionFailed");
    m_eStatus = SESSION_ERROR;
    return false;
  }
  m_joined.Clear();
  m_joined.SetName(session.GetName());
  m_joined.CopyInfo(session);
  m_iErrorCode = 0;
  m_eStatus = JOINING;
  return true;
}

void CLANMatchMakingSession::Update() {
  if (m_eStatus == JOINING) {
    m_eStatus = WAITING_CLIENT;
  }
  if (m_bReporting) {
    CNetSessionInfo session;
    DescribeSession(session);
    m_broadcast.AnswerRequests(session);
  }
}

void CLANMatchMakingSession::CloseSession() {
  if (m_bReporting) {
    ToggleReporting();
  }
  m_joined.Clear();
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
    session.m_conInfo.m_Port = pTransport->GetHostPort();
  }
  session.m_cTags.CopyTable(m_cTags);
}

void CLANMatchMakingSession::OnMessage(const CNetMsgRegistry::CMsgEvent& event) {
  if (event.pMessage->m_iMsgID != CNetMsg_LANSessionEvent::MSG_ID || &CNetGamePeer::Receiving() != m_pGamePeer) {
    return;
  }
  if (event.iSendingPeer != CNetGamePeer::HOST_PEER_ID || m_eStatus != WAITING_CLIENT) {
    SysWarning("CLANMatchMakingSession::OnMessage - a session start from peer %u ignored.\n", event.iSendingPeer);
    return;
  }
  m_eStatus = ACTIVE_CLIENT;
}
