/*
 * Runs the steps of a session migration as a state machine and leaves the mode's work to the
 * derived class. BeginMigration calls MigrateSession, which may finish, fail or keep working; in
 * the last case Update polls until the result is known. Once the status is ready,
 * TransitionToMigratedSession completes the move and returns to idle. Init must come first,
 * because the other steps call the session interface it stores.
 */
#include "MatchMaking/CNetSessionMigration.h"

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

u32 CNetSessionTransitionInfo::GetType() const { return SYSID("CNetSessionTransitionInfo"); }

void CNetSessionTransitionInfo::Reset() {
  m_newSessionInfo.Clear();
  m_bIsNewHost = false;
}

bool CNetSessionMigration::Init(CNetSessionTransition* pTransition) {
  SysAssert(pTransition != nullptr, "CNetSessionMigration::Init - ERROR! Invalid session interface!\n");
  m_pSessionInterface = pTransition;
  const bool bReset = ResetMigration(false);
  m_eStatus = STATUS_IDLE;
  return bReset;
}

void CNetSessionMigration::Update() {
  if (m_eStatus != STATUS_STARTING) {
    return;
  }
  // A migration still working takes the default branch, so the status stays STATUS_STARTING and
  // the next Update polls again.
  switch (PollMigration()) {
    case MIGRATE_STATUS_ERROR:
      SysWarning("CNetSessionMigration::BeginMigration - Session Migration failed!\n");
      m_pSessionInterface->AbortTransition();
      GetTransitionInfo()->Reset();
      m_eStatus = STATUS_ERROR;
      break;
    case MIGRATE_STATUS_FINISHED:
      SysMessage("CNetSessionMigration::BeginMigration - Session migrated. Waiting to migrate peers...\n");
      m_eStatus = STATUS_READY;
      break;
    default:
      break;
  }
}

void CNetSessionMigration::Exit() {
  if (m_eStatus == STATUS_UNINITIALIZED) {
    return;
  }
  if (m_eStatus != STATUS_IDLE) {
    SysWarning("CNetSessionMigration::Exit - WARNING! exiting object when not idle!\n");
    // Cancelling comes first, so the mode's ResetMigration runs while the session interface is
    // still set.
    CancelMigration();
  }
  CNetSessionTransitionInfo* pInfo = GetTransitionInfo();
  if (pInfo != nullptr) {
    pInfo->Reset();
  }
  m_pSessionInterface = nullptr;
  m_eStatus = STATUS_UNINITIALIZED;
}

bool CNetSessionMigration::BeginMigration(bool isHost, const CNetSessionInfo* pSession) {
  SysAssert(m_eStatus == STATUS_IDLE || m_eStatus == STATUS_ERROR,
            "CNetSessionMigration::BeginMigration - ERROR! Called when in invalid state!\n");
  SysAssert(isHost || pSession != nullptr,
            "CNetSessionMigration::BeginMigration - ERROR! If not hosting, pSession cannot be NULL!\n");
  CNetSessionTransitionInfo* pInfo = GetTransitionInfo();
  SysAssert(pInfo != nullptr, "CNetSessionMigration::BeginMigration - ERROR! GetTransitionInfo() returned NULL!\n");
  // An error status is accepted for a retry; from here until MigrateSession returns, the status
  // reads idle.
  m_eStatus = STATUS_IDLE;
  pInfo->m_bIsNewHost = isHost;
  // A new host passes no target, so pSession may be null and m_newSessionInfo is left as it was.
  // Readers of the info must look at m_bIsNewHost first.
  if (!isHost) {
    pInfo->m_newSessionInfo.CopyInfo(*pSession);
  }
  // The session side hears of the move before MigrateSession runs, because that call can fail at
  // once and AbortTransition must follow a BeginTransition.
  m_pSessionInterface->BeginTransition(*pInfo);
  switch (MigrateSession()) {
    case MIGRATE_STATUS_FINISHED:
      SysMessage("CNetSessionMigration::BeginMigration - Session migrated immediately!\n");
      m_eStatus = STATUS_READY;
      return true;
    case MIGRATE_STATUS_WORKING:
      SysMessage("CNetSessionMigration::BeginMigration - Migrating session...\n");
      m_eStatus = STATUS_STARTING;
      return true;
    default:
      SysWarning("CNetSessionMigration::BeginMigration - Session migration failed!\n");
      m_pSessionInterface->AbortTransition();
      pInfo->Reset();
      m_eStatus = STATUS_ERROR;
      return false;
  }
}

void CNetSessionMigration::CancelMigration() {
  ResetMigration(true);
  m_eStatus = STATUS_IDLE;
  SysMessage("CNetSessionMigration::CancelMigration - Migration cancelled\n");
}

void CNetSessionMigration::TransitionToMigratedSession() {
  SysAssert(m_eStatus == STATUS_READY,
            "CNetSessionMigration::TransitionToMigratedSession - ERROR! Session not in ready state!\n");
  CNetSessionTransitionInfo* pInfo = GetTransitionInfo();
  SysAssert(pInfo != nullptr,
            "CNetSessionMigration::TransitionToMigratedSession - ERROR! GetTransitionInfo() returned NULL!\n");
  // CompleteTransition reads the transition info, so it has to run before ResetMigration, whose
  // override may clear that info.
  m_pSessionInterface->CompleteTransition(*pInfo);
  ResetMigration(false);
  m_eStatus = STATUS_IDLE;
  SysMessage("CNetSessionMigration::TransitionToMigratedSession - Peers migrated.  Session migration complete!\n");
}
