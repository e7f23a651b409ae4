// A mode's session: creates, joins, starts, advertises ("reports") and closes the session
// that the game peer carries, and may move it to a new host through a migration object.
#pragma once

#include "Console/Types.h"
#include "MatchMaking/MatchMakingMode.h"
#include "System/Core/NamedClass.h"

class CNetSessionInfo;
class CNetSessionMigration;

class CMatchMakingSession : public CNamedClass {
 public:
  enum EStatus {
    INVALID = 0,
    INACTIVE = 1,
    CREATING = 2,
    JOINING = 3,
    WAITING_HOST = 4,
    STARTING = 5,
    WAITING_CLIENT = 6,
    ACTIVE_HOST = 7,
    ACTIVE_CLIENT = 8,
    CLOSING = 9,
    SESSION_ERROR = 10,
  };

  // How the session moves when its host is lost.
  enum EMigStrategy {
    MIG_STRAT_NONE = 0,
    MIG_STRAT_REJOIN = 1,
    MIG_STRAT_RECONNECT = 2,
    MIG_STRAT_REQUERY = 3,
  };

  explicit CMatchMakingSession(EMatchMakingMode eMode) : m_eMode(eMode), m_iErrorCode(0) {}
  virtual ~CMatchMakingSession() = default;

  virtual EStatus GetStatus() const = 0;
  virtual EMigStrategy GetMigrationStrategy() const { return MIG_STRAT_NONE; }
  virtual CNetSessionMigration* GetMigrationObject() { return nullptr; }

  // The bool results mean success.
  virtual bool CreateSession() = 0;
  virtual bool IsReporting() const = 0;
  // Called only after IsReporting showed the opposite of the wanted state.
  virtual bool ToggleReporting() = 0;
  virtual bool StartSession() = 0;
  virtual bool JoinSession(const CNetSessionInfo& session) = 0;
  virtual void Update() = 0;
  virtual void CloseSession() = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;

  EMatchMakingMode m_eMode;
  u32 m_iErrorCode;  // SysID naming the last error
};
