// Moving a LAN session to a new host. Every client of a LAN game is linked to every other,
// so the links survive the host (the rejoin strategy) and nothing has to move on the
// network: the migration finishes at once, and completing it makes the new host's LAN
// session a hosting one and points the others' at the new host.
#pragma once

#include "MatchMaking/CNetSessionMigration.h"

class CLANMatchMakingSession;

// The LAN session's side of a migration.
class CLANSessionTransition : public CNetSessionTransition {
 public:
  explicit CLANSessionTransition(CLANMatchMakingSession* pSession) : m_pSession(pSession) {}
  u32 GetType() const override { return 0x28F26F05; }  // "CLANSessionTransition"
  void BeginTransition(const CNetSessionTransitionInfo&) override {}
  void AbortTransition() override {}
  void CompleteTransition(const CNetSessionTransitionInfo& info) override;

  CLANMatchMakingSession* m_pSession;
};

class CLANSessionMigration : public CNetSessionMigration {
 public:
  CLANSessionMigration() : m_bCreatedNewSession(false) {}
  u32 GetType() const override { return 0x4B515948; }  // "CLANSessionMigration"
  // The links survive: nothing to do for each peer.
  void AddMigratedPeer(const CNetGamePeer::CPeerInfo&) override {}

  CNetSessionTransitionInfo m_transitionInfo;
  bool m_bCreatedNewSession;  // this console hosts the moved session

 protected:
  EMigrateStatus MigrateSession() override;
  EMigrateStatus PollMigration() override { return MIGRATE_STATUS_FINISHED; }
  CNetSessionTransitionInfo* GetTransitionInfo() override { return &m_transitionInfo; }
  bool ResetMigration(bool bCancelled) override;
};
