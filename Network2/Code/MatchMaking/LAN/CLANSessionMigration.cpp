/*
 * Carries a host move into the LAN session: MigrateSession starts hosting, CompleteTransition
 * settles the outcome, and a cancelled ResetMigration undoes the hosting.
 */
#include "MatchMaking/LAN/CLANSessionMigration.h"

#include "MatchMaking/LAN/CLANMatchMakingSession.h"

void CLANSessionTransition::CompleteTransition(const CNetSessionTransitionInfo& info) {
  m_pSession->MoveToNewHost(info.m_bIsNewHost, info.m_newSessionInfo);
}

CNetSessionMigration::EMigrateStatus CLANSessionMigration::MigrateSession() {
  m_bCreatedNewSession = m_transitionInfo.m_bIsNewHost;
  if (m_bCreatedNewSession) {
    m_pSession->BecomeHost();
  }
  return MIGRATE_STATUS_FINISHED;
}

bool CLANSessionMigration::ResetMigration(bool bCancelled) {
  // Read before the flag is cleared below; a console that did not become host has nothing to undo.
  if (bCancelled && m_bCreatedNewSession) {
    m_pSession->AbandonHosting();
  }
  m_transitionInfo.Reset();
  m_bCreatedNewSession = false;
  return true;
}
