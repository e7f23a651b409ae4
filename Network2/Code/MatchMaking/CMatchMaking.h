// The match-making front end: one query and one session object per mode (the local network
// or the Internet), enabled by whoever implements the mode; every request goes to the
// objects of the current mode. Game thread only.
#pragma once

#include "Console/Types.h"
#include "MatchMaking/CMatchMakingQuery.h"
#include "MatchMaking/CMatchMakingSession.h"
#include "MatchMaking/MatchMakingMode.h"

class CNetSessionInfo;

class CMatchMaking {
 public:
  struct ModeInfo {
    bool bEnabled;
    CMatchMakingQuery* pQueryObj;
    CMatchMakingSession* pSessionObj;
  };

  static CMatchMaking& Get();

  CMatchMaking();
  virtual ~CMatchMaking() = default;

  // The objects stay owned by the caller; false when the mode is already enabled.
  bool EnableMode(EMatchMakingMode eMode, CMatchMakingQuery* pQuery, CMatchMakingSession* pSession);
  // Leaves the current mode first when it is this one.
  void DisableMode(EMatchMakingMode eMode);
  bool IsModeEnabled(EMatchMakingMode eMode) const;
  // Leaving a mode cancels its running query and closes its session unless that is idle.
  bool SetCurrentMode(EMatchMakingMode eMode);
  EMatchMakingMode GetCurrentMode() const { return m_eMode; }
  // Every enabled mode, LAN first: query, then session.
  void Update();

  // The current mode's objects, null in mode NONE.
  CMatchMakingQuery* GetQueryObject() const;
  CMatchMakingSession* GetSessionObject() const;

  // Clears the session list, then starts the query; false in mode NONE.
  bool StartQuery(u32 type);
  // Cancels the query, then clears the session list.
  void CancelQuery();
  CMatchMakingQuery::EStatus GetQueryStatus() const;
  u32 GetLastQueryError() const;

  bool CreateSession();
  bool StartSession();
  bool JoinSession(const CNetSessionInfo& session);
  void CloseSession();
  CMatchMakingSession::EStatus GetSessionStatus() const;
  u32 GetLastSessionError() const;
  bool IsSessionReporting() const;
  // Only while hosting (WAITING_HOST, STARTING, ACTIVE_HOST); true when already so.
  bool StartSessionReporting();
  bool StopSessionReporting();

  EMatchMakingMode m_eMode;
  ModeInfo m_modes[MATCHMAKING_NUM_MODES];

  CMatchMaking(const CMatchMaking&) = delete;
  CMatchMaking& operator=(const CMatchMaking&) = delete;

 private:
  const ModeInfo* Current() const;
  bool SetReporting(bool bOn);
};
