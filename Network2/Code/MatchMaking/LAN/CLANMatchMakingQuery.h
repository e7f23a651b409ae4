// The LAN mode's query: broadcasts requests for the wait time and lists every session that
// answers, once per host address, until the session list is full. A query for the last
// session (a migration's requery) lists only the session that carries its key.
#pragma once

#include "Console/Types.h"
#include "MatchMaking/CMatchMakingQuery.h"
#include "MatchMaking/LAN/CLANBroadcast.h"
#include "System/Core/SysID.h"

class CLANMatchMakingSession;

class CLANMatchMakingQuery : public CMatchMakingQuery {
 public:
  static constexpr u32 DEFAULT_WAIT_TIME = 1500;    // ms a query listens
  static constexpr u32 REQUEST_REPEAT_TIME = 250;   // ms between repeated requests

  CLANMatchMakingQuery();
  ~CLANMatchMakingQuery() override;
  u32 GetType() const override { return SYSID("CLANMatchMakingQuery"); }

  // The LAN port and the title every console agrees on, and the session whose key a query
  // for the last session looks for (null: such a query finds nothing).
  void Configure(u16 port, u32 titleID, const CLANMatchMakingSession* pSession);

  bool StartQuery(u32 type) override;
  void Update() override;
  EStatus GetStatus() const override { return m_eStatus; }
  void CancelQuery() override;
  void Enable() override;
  void Disable() override;

  bool m_bEnabled;
  EStatus m_eStatus;
  CLANBroadcast m_broadcast;
  u16 m_iPort;
  u32 m_iTitleID;
  u32 m_iQueryStartTime;
  u32 m_iLastRequestTime;
  u32 m_iWaitTime;
  const CLANMatchMakingSession* m_pSession;
  u32 m_iWantedKey;  // 0: any session

 private:
  // Lists one answer unless its host is listed already or the list is full.
  void TakeAnswers();
};
