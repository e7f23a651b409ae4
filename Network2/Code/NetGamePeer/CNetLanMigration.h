// The local network's session migration. On a LAN there is nothing to move: under rejoin
// and reconnect the links or the new host's address carry the session, and under requery
// the new host creates a new session that the others find with a query. So the move is done
// at once; the session object's transition side (given to Init) re-advertises the session
// on the new host when the transition begins and completes.
#pragma once

#include "Console/Types.h"
#include "MatchMaking/CNetSessionMigration.h"

class CNetLanMigration : public CNetSessionMigration {
 public:
  CNetLanMigration() : m_bCreatedNewSession(false), m_iNumMigratedPeers(0) {}
  ~CNetLanMigration() override = default;
  u32 GetType() const override;

  void AddMigratedPeer(const CNetGamePeer::CPeerInfo& peer) override;

  CNetSessionTransitionInfo m_transitionInfo;
  bool m_bCreatedNewSession;  // this console hosts the moved session
  u32 m_iNumMigratedPeers;    // peers handed over by the game peer since the move began

 protected:
  EMigrateStatus MigrateSession() override;
  EMigrateStatus PollMigration() override { return MIGRATE_STATUS_FINISHED; }
  CNetSessionTransitionInfo* GetTransitionInfo() override { return &m_transitionInfo; }
  bool ResetMigration(bool bCancelled) override;
};
