// Moving a LAN session to a new host. Nothing has to move on the network, whatever the
// strategy: the migration finishes at once. The new host's session becomes a hosting one
// and reports itself as soon as the move begins (so that, under requery, the others find it),
// and completing the move points the others' sessions at the new host.
#pragma once

#include "MatchMaking/CNetSessionMigration.h"
#include "System/Core/SysID.h"

class CLANMatchMakingSession;

// The LAN session's side of a migration.
class CLANSessionTransition : public CNetSessionTransition {
 public:
  explicit CLANSessionTransition(CLANMatchMakingSession* pSession) : m_pSession(pSession) {}
  u32 GetType() const override { return SYSID("CLANSessionTransition"); }
  void BeginTransition(const CNetSessionTransitionInfo&) override {}
  void AbortTransition() override {}
  void CompleteTransition(const CNetSessionTransitionInfo& info) override;

  CLANMatchMakingSession* m_pSession;
};

class CLANSessionMigration : public CNetSessionMigration {
 public:
  explicit CLANSessionMigration(CLANMatchMakingSession* pSession)
      : m_pSession(pSession), m_bCreatedNewSession(false) {}
  u32 GetType() const override { return SYSID("CLANSessionMigration"); }
  // The links survive: nothing to do for each peer.
  void AddMigratedPeer(const CNetGamePeer::CPeerInfo&) override {}

  CLANMatchMakingSession* m_pSession;
  CNetSessionTransitionInfo m_transitionInfo;
  bool m_bCreatedNewSession;  // this console hosts the moved session

 protected:
  EMigrateStatus MigrateSession() override;
  EMigrateStatus PollMigration() override { return MIGRATE_STATUS_FINISHED; }
  CNetSessionTransitionInfo* GetTransitionInfo() override { return &m_transitionInfo; }
  bool ResetMigration(bool bCancelled) override;
};
