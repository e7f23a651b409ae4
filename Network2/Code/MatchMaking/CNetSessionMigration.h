// Moving a session to a new host: the mode's migration object does the mode's work
// (re-advertising, finding the new session) and tells the session object's transition side
// when to begin, abort and complete the move. The game peer's host migration drives it.
#pragma once

#include "Console/Types.h"
#include "MatchMaking/CNetSessionInfo.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "System/Core/NamedClass.h"

// Where the session moves to.
class CNetSessionTransitionInfo : public CNamedClass {
 public:
  CNetSessionTransitionInfo() : m_bIsNewHost(false) {}
  virtual ~CNetSessionTransitionInfo() = default;
  u32 GetType() const override;
  // Forgets the new session; called on failure and on exit.
  virtual void Reset();

  CNetSessionInfo m_newSessionInfo;  // the session to move to
  bool m_bIsNewHost;                 // this console hosts the migrated session
};

// The session object's side of a migration.
class CNetSessionTransition : public CNamedClass {
 public:
  virtual ~CNetSessionTransition() = default;
  virtual void BeginTransition(const CNetSessionTransitionInfo& info) = 0;
  virtual void AbortTransition() = 0;
  virtual void CompleteTransition(const CNetSessionTransitionInfo& info) = 0;
};

class CNetSessionMigration : public CNamedClass {
 public:
  enum EStatus {
    STATUS_UNINITIALIZED = 0,
    STATUS_IDLE = 1,
    STATUS_STARTING = 2,  // migrating
    STATUS_READY = 3,     // session migrated, peers not yet
    STATUS_ERROR = 4,
  };
  enum EMigrateStatus {
    MIGRATE_STATUS_WORKING = 0,
    MIGRATE_STATUS_FINISHED = 1,
    MIGRATE_STATUS_ERROR = 2,
  };

  CNetSessionMigration() : m_eStatus(STATUS_UNINITIALIZED), m_pSessionInterface(nullptr) {}
  virtual ~CNetSessionMigration() = default;

  // Keeps the transition side; returns the result of the reset.
  virtual bool Init(CNetSessionTransition* pTransition);
  // Polls a migration that is starting.
  virtual void Update();
  virtual void Exit();
  // Once for every joined peer when the session has moved.
  virtual void AddMigratedPeer(const CNetGamePeer::CPeerInfo& peer) = 0;

  // isHost: this console hosts the moved session; otherwise pSession is where it moves to.
  bool BeginMigration(bool isHost, const CNetSessionInfo* pSession);
  void CancelMigration();
  // When all peers have moved; the migration must be ready.
  void TransitionToMigratedSession();
  EStatus GetStatus() const { return m_eStatus; }

  EStatus m_eStatus;
  CNetSessionTransition* m_pSessionInterface;

 protected:
  virtual EMigrateStatus MigrateSession() = 0;
  virtual EMigrateStatus PollMigration() = 0;
  virtual CNetSessionTransitionInfo* GetTransitionInfo() = 0;
  // bCancelled: the migration was cancelled.
  virtual bool ResetMigration(bool bCancelled) = 0;
};
