// Game consoles that can carry a session to a new host: each has its own match-making in
// LAN mode with a test session object (a chosen strategy and the LAN migration object) and
// a test query that answers with a chosen session, and records its host-migration events.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionList.h"
#include "MatchMaking/LAN/CLANMatchMakingSession.h"
#include "MatchMaking/LAN/CLANSessionMigration.h"
#include "NetTransport/NetClock.h"
#include "Network/GamePeerHarness.h"

// Records what the session is told (a LAN session's transition moves the session itself).
class CTestTransition : public CNetSessionTransition {
 public:
  u32 GetType() const override { return 0x7E577A45; }
  void BeginTransition(const CNetSessionTransitionInfo&) override { ++m_iBegun; }
  void AbortTransition() override { ++m_iAborted; }
  void CompleteTransition(const CNetSessionTransitionInfo&) override { ++m_iCompleted; }
  int m_iBegun = 0;
  int m_iAborted = 0;
  int m_iCompleted = 0;
};

class CTestSession : public CMatchMakingSession {
 public:
  CTestSession() : CMatchMakingSession(MATCHMAKING_MODE_LAN), m_migration(&m_lanSession) {
    m_migration.Init(&m_transition);
  }
  ~CTestSession() override { m_migration.Exit(); }
  u32 GetType() const override { return 0x7E575E55; }
  EStatus GetStatus() const override { return ACTIVE_HOST; }
  EMigStrategy GetMigrationStrategy() const override { return m_eStrategy; }
  CNetSessionMigration* GetMigrationObject() override { return &m_migration; }
  bool CreateSession() override { return true; }
  bool IsReporting() const override { return false; }
  bool ToggleReporting() override { return true; }
  bool StartSession() override { return true; }
  bool JoinSession(const CNetSessionInfo&) override { return true; }
  void Update() override { m_migration.Update(); }
  void CloseSession() override {}
  void Enable() override {}
  void Disable() override {}

  EMigStrategy m_eStrategy = MIG_STRAT_REJOIN;
  CTestTransition m_transition;
  CLANMatchMakingSession m_lanSession;  // the migration's session; never enabled, so it never reports
  CLANSessionMigration m_migration;
};

// Finishes on its first update after starting, listing m_result when it has an address.
class CTestQuery : public CMatchMakingQuery {
 public:
  CTestQuery() : CMatchMakingQuery(MATCHMAKING_MODE_LAN) {}
  u32 GetType() const override { return 0x7E5790E4; }
  bool StartQuery(u32 type) override {
    m_starts.push_back(NetGetTime());
    m_iType = type;
    m_eStatus = IN_PROGRESS;
    return true;
  }
  void Update() override {
    if (m_eStatus != IN_PROGRESS) {
      return;
    }
    m_eStatus = INACTIVE;
    if (m_result.m_Addr != 0) {
      CNetSessionInfo* pSession = CNetSessionList::Get().AddSession();
      pSession->m_conInfo = m_result;
    }
  }
  EStatus GetStatus() const override { return m_eStatus; }
  void CancelQuery() override { m_eStatus = CANCELLED; }
  void Enable() override {}
  void Disable() override {}

  EStatus m_eStatus = INACTIVE;
  u32 m_iType = 0;
  std::vector<u32> m_starts;  // frame times of the starts
  CNetConnectionInfo m_result;
};

class CMigratingConsole : public CGameConsole {
 public:
  explicit CMigratingConsole(const char* pNickName) : CGameConsole(pNickName), m_recorder(this) {
    m_matchMaking.EnableMode(MATCHMAKING_MODE_LAN, &m_query, &m_session);
    m_matchMaking.SetCurrentMode(MATCHMAKING_MODE_LAN);
    m_peer.SetMatchMaking(&m_matchMaking);
    m_peer.AddEventHandler(&m_recorder);
  }
  ~CMigratingConsole() { m_peer.SetMatchMaking(&CMatchMaking::Get()); }
  void Update() {
    CGameConsole::Update();
    m_matchMaking.Update();
  }
  // The former id carried by the finish event, or INVALID_PEER_ID before one.
  u32 FinishedWith() const {
    for (const SMigrationRecord& r : m_migrationEvents) {
      if (r.m_eType == CNetGamePeer::EVENT_MIGRATION_FINISHED) {
        return r.m_iOldID;
      }
    }
    return CNetGamePeer::INVALID_PEER_ID;
  }
  bool Started() const { return !m_migrationEvents.empty(); }

  struct SMigrationRecord {
    CNetGamePeer::EHostMigrationEventType m_eType;
    u32 m_iOldID;
    u32 m_iTime;
  };
  CTestSession m_session;
  CTestQuery m_query;
  CMatchMaking m_matchMaking;
  std::vector<SMigrationRecord> m_migrationEvents;

 private:
  class CRecorder : public CEventObserver<CNetGamePeer::CHostMigrationEvent> {
   public:
    explicit CRecorder(CMigratingConsole* pOwner) : m_pOwner(pOwner) {}
    void HandleEvent(const CNetGamePeer::CHostMigrationEvent& e) override {
      m_pOwner->m_migrationEvents.push_back({e.m_eType, e.m_iOldID, NetGetTime()});
    }
    CMigratingConsole* m_pOwner;
  };
  CRecorder m_recorder;
};

// Each console's migration state, for a failure's message: status, stage, host flag, id,
// accepted peer and links, and every entry's id, flags and told link count.
inline std::string DescribeMigration(const std::vector<CMigratingConsole*>& consoles) {
  std::ostringstream out;
  for (CMigratingConsole* p : consoles) {
    const CNetGamePeer& peer = p->m_peer;
    out << peer.GetNickName() << ": status " << peer.GetConnStatus() << " stage " << peer.GetMigrateStage()
        << (peer.IsHost() ? " host" : "") << " id " << peer.GetLocalPeerID() << " accepted "
        << static_cast<s32>(peer.m_iMigrateAcceptedPeer) << " links " << peer.CountPeers(CNetGamePeer::PEER_DIRECT)
        << " events " << p->m_migrationEvents.size() << ";";
    for (u32 id = 0; id < CGameConsole::kNumSlots; ++id) {
      if (const CNetGamePeer::CPeerInfo* pEntry = p->Entry(id)) {
        out << " " << id << ":" << pEntry->iFlags << "/" << pEntry->iNumConnections;
      }
    }
    out << "\n";
  }
  return out.str();
}

// Runs the consoles (each frame moving the frame clock, when one is given, by stepMs) until
// the condition holds; false after iTimeoutMs of real time.
inline bool RunMigrating(const std::vector<CMigratingConsole*>& consoles, const std::function<bool()>& condition,
                         SFrameClock* pClock = nullptr, u32 stepMs = 0, u32 iTimeoutMs = 10000,
                         const std::vector<CLossyLink*>& links = {}) {
  return RunConsolesUntil(consoles, condition, iTimeoutMs, links, [pClock, stepMs] {
    if (pClock != nullptr) {
      pClock->m_system.m_iTimeOfFrame += stepMs;
    }
  });
}
