/*
 * Routes match-making requests to the query and session objects of one current mode, and holds
 * such a pair for each enabled mode. EnableMode must register a pair before SetCurrentMode accepts
 * that mode; while no mode is current, requests get a neutral answer such as false, INACTIVE or
 * error code 0. They reach the pair through GetQueryObject and GetSessionObject, which both go
 * through Current and so depend on m_eMode. Update stands apart and runs the pairs of all enabled
 * modes. Starting or cancelling a query also empties the shared CNetSessionList.
 */
#include "MatchMaking/CMatchMaking.h"

#include "MatchMaking/CNetSessionList.h"
#include "System/Core/SysAssert.h"

namespace {
// Tells which values the mode functions accept as an index into m_modes; MATCHMAKING_MODE_NONE is
// not one of them.
bool IsRealMode(EMatchMakingMode eMode) { return eMode == MATCHMAKING_MODE_LAN || eMode == MATCHMAKING_MODE_INTERNET; }
}  // namespace

CMatchMaking& CMatchMaking::Get() {
  static CMatchMaking s_matchMaking;
  return s_matchMaking;
}

CMatchMaking::CMatchMaking() : m_eMode(MATCHMAKING_MODE_NONE) {
  for (ModeInfo& info : m_modes) {
    info.bEnabled = false;
    info.pQueryObj = nullptr;
    info.pSessionObj = nullptr;
  }
}

bool CMatchMaking::EnableMode(EMatchMakingMode eMode, CMatchMakingQuery* pQuery, CMatchMakingSession* pSession) {
  SysAssert(IsRealMode(eMode), "CMatchMaking::EnableMode - invalid mode specified!\n");
  ModeInfo& info = m_modes[eMode];
  if (info.bEnabled) {
    SysWarning("CMatchMaking::EnableMode - WARNING! %s mode already enabled!\n", MatchMakingModeName(eMode));
    return false;
  }
  SysAssert(pQuery != nullptr, "CMatchMaking::EnableMode - Invalid query object!\n");
  SysAssert(pSession != nullptr, "CMatchMaking::EnableMode - Invalid session object!\n");
  SysAssert(pQuery->m_eMode == eMode, "CMatchMaking::EnableMode - Query object doesn't support %s mode!\n",
            MatchMakingModeName(eMode));
  SysAssert(pSession->m_eMode == eMode, "CMatchMaking::EnableMode - Session object doesn't support %s mode!\n",
            MatchMakingModeName(eMode));
  pQuery->Enable();
  pSession->Enable();
  info.pQueryObj = pQuery;
  info.pSessionObj = pSession;
  // Set once both pointers are stored, because Update and SetCurrentMode take this flag as proof
  // that they can be used.
  info.bEnabled = true;
  return true;
}

void CMatchMaking::DisableMode(EMatchMakingMode eMode) {
  SysAssert(IsRealMode(eMode), "CMatchMaking::DisableMode - invalid mode specified!\n");
  if (eMode == m_eMode) {
    SysWarning(
        "CMatchMaking::DisableMode - WARNING! Disabling current mode.  Switching to MATCHMAKING_MODE_NONE\n");
    // Must come before the objects are disabled and cleared, since SetCurrentMode may still cancel
    // the query and close the session through them.
    SetCurrentMode(MATCHMAKING_MODE_NONE);
  }
  ModeInfo& info = m_modes[eMode];
  if (info.pQueryObj != nullptr) {
    info.pQueryObj->Disable();
    info.pQueryObj = nullptr;
  }
  if (info.pSessionObj != nullptr) {
    info.pSessionObj->Disable();
    info.pSessionObj = nullptr;
  }
  info.bEnabled = false;
}

bool CMatchMaking::IsModeEnabled(EMatchMakingMode eMode) const {
  SysAssert(IsRealMode(eMode), "CMatchMaking::IsModeEnabled - invalid mode specified!\n");
  return m_modes[eMode].bEnabled;
}

bool CMatchMaking::SetCurrentMode(EMatchMakingMode eMode) {
  SysAssert(eMode >= MATCHMAKING_MODE_NONE && eMode < MATCHMAKING_NUM_MODES,
            "CMatchMaking::SetCurrentMode - invalid mode specified!\n");
  if (eMode == m_eMode) {
    return true;
  }
  // Refused before anything is stopped, so a failed switch leaves the current mode's query and
  // session running.
  if (eMode != MATCHMAKING_MODE_NONE && !m_modes[eMode].bEnabled) {
    SysWarning("CMatchMaking::SetCurrentMode - ERROR! %s mode not enabled!\n", MatchMakingModeName(eMode));
    return false;
  }
  const ModeInfo* pCurrent = Current();
  if (pCurrent != nullptr) {
    if (pCurrent->pQueryObj->GetStatus() == CMatchMakingQuery::IN_PROGRESS) {
      SysWarning("CMatchMaking::SetCurrentMode - WARNING! Switching modes while querying. Cancelling query.\n");
      pCurrent->pQueryObj->CancelQuery();
    }
    const CMatchMakingSession::EStatus status = pCurrent->pSessionObj->GetStatus();
    // CREATING, JOINING and CLOSING count as not idle too, so a session object has to accept
    // CloseSession while it is already closing.
    if (status != CMatchMakingSession::INACTIVE && status != CMatchMakingSession::SESSION_ERROR) {
      SysWarning(
          "CMatchMaking::SetCurrentMode - WARNING! Switching modes while session not idle! Closing session.\n");
      pCurrent->pSessionObj->CloseSession();
    }
  }
  m_eMode = eMode;
  return true;
}

void CMatchMaking::Update() {
  for (ModeInfo& info : m_modes) {
    // Not limited to the current mode, so a session told to close by a mode switch still gets its
    // updates afterwards.
    if (info.bEnabled) {
      info.pQueryObj->Update();
      info.pSessionObj->Update();
    }
  }
}

// Null in MATCHMAKING_MODE_NONE, which lets the getters and the forwarding calls below test a
// pointer instead of checking the mode themselves.
const CMatchMaking::ModeInfo* CMatchMaking::Current() const {
  return IsRealMode(m_eMode) ? &m_modes[m_eMode] : nullptr;
}

CMatchMakingQuery* CMatchMaking::GetQueryObject() const {
  const ModeInfo* pInfo = Current();
  return pInfo != nullptr ? pInfo->pQueryObj : nullptr;
}

CMatchMakingSession* CMatchMaking::GetSessionObject() const {
  const ModeInfo* pInfo = Current();
  return pInfo != nullptr ? pInfo->pSessionObj : nullptr;
}

bool CMatchMaking::StartQuery(u32 type) {
  CMatchMakingQuery* pQuery = GetQueryObject();
  if (pQuery == nullptr) {
    return false;
  }
  // Cleared first, so that results of an earlier query do not mix with the new ones.
  CNetSessionList::Get().ClearList();
  return pQuery->StartQuery(type);
}

void CMatchMaking::CancelQuery() {
  CMatchMakingQuery* pQuery = GetQueryObject();
  if (pQuery == nullptr) {
    return;
  }
  pQuery->CancelQuery();
  // Emptied after the cancel, so that whatever the query delivered up to then goes too.
  CNetSessionList::Get().ClearList();
}

CMatchMakingQuery::EStatus CMatchMaking::GetQueryStatus() const {
  const CMatchMakingQuery* pQuery = GetQueryObject();
  // Without a current mode the query looks idle, so a caller that polls sees INACTIVE rather than
  // an error.
  return pQuery != nullptr ? pQuery->GetStatus() : CMatchMakingQuery::INACTIVE;
}

u32 CMatchMaking::GetLastQueryError() const {
  const CMatchMakingQuery* pQuery = GetQueryObject();
  return pQuery != nullptr ? pQuery->m_iErrorCode : 0;
}

bool CMatchMaking::CreateSession() {
  CMatchMakingSession* pSession = GetSessionObject();
  return pSession != nullptr && pSession->CreateSession();
}

bool CMatchMaking::StartSession() {
  CMatchMakingSession* pSession = GetSessionObject();
  return pSession != nullptr && pSession->StartSession();
}

bool CMatchMaking::JoinSession(const CNetSessionInfo& session) {
  CMatchMakingSession* pSession = GetSessionObject();
  return pSession != nullptr && pSession->JoinSession(session);
}

void CMatchMaking::CloseSession() {
  CMatchMakingSession* pSession = GetSessionObject();
  if (pSession != nullptr) {
    pSession->CloseSession();
  }
}

CMatchMakingSession::EStatus CMatchMaking::GetSessionStatus() const {
  const CMatchMakingSession* pSession = GetSessionObject();
  return pSession != nullptr ? pSession->GetStatus() : CMatchMakingSession::INACTIVE;
}

u32 CMatchMaking::GetLastSessionError() const {
  const CMatchMakingSession* pSession = GetSessionObject();
  return pSession != nullptr ? pSession->m_iErrorCode : 0;
}

bool CMatchMaking::IsSessionReporting() const {
  const CMatchMakingSession* pSession = GetSessionObject();
  return pSession != nullptr && pSession->IsReporting();
}

bool CMatchMaking::StartSessionReporting() { return SetReporting(true); }

bool CMatchMaking::StopSessionReporting() { return SetReporting(false); }

bool CMatchMaking::SetReporting(bool bOn) {
  CMatchMakingSession* pSession = GetSessionObject();
  if (pSession == nullptr) {
    return false;
  }
  const CMatchMakingSession::EStatus status = pSession->GetStatus();
  // This check comes before the comparison below, so stopping a report that is not running still
  // returns false outside the hosting states.
  if (status != CMatchMakingSession::WAITING_HOST && status != CMatchMakingSession::STARTING &&
      status != CMatchMakingSession::ACTIVE_HOST) {
    SysWarning("CMatchMaking::StartSessionReporting - ERROR! In invalid state!\n");
    return false;
  }
  // ToggleReporting flips the state, so calling it when the state already matches would do the
  // opposite of the request.
  if (pSession->IsReporting() == bOn) {
    return true;
  }
  return pSession->ToggleReporting();
}
