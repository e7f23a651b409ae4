/*
 * Finishes a session move in the call that starts it: the transition info tells whether this
 * console hosts the new session, and peers handed over afterwards are only counted.
 */
#include "NetGamePeer/CNetLanMigration.h"

#include "System/Core/SysID.h"

u32 CNetLanMigration::GetType() const {
  static const u32 s_type = CStringToID("CNetLanMigration");
  return s_type;
}

void CNetLanMigration::AddMigratedPeer(const CNetGamePeer::CPeerInfo&) { ++m_iNumMigratedPeers; }

CNetSessionMigration::EMigrateStatus CNetLanMigration::MigrateSession() {
  m_bCreatedNewSession = m_transitionInfo.m_bIsNewHost;
  m_iNumMigratedPeers = 0;
  return MIGRATE_STATUS_FINISHED;
}

bool CNetLanMigration::ResetMigration(bool) {
  m_transitionInfo.Reset();
  m_bCreatedNewSession = false;
  m_iNumMigratedPeers = 0;
  return true;
}
