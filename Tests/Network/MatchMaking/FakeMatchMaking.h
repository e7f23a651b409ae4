// A mode's query and session whose states the test sets, counting the calls they get.
#pragma once

#include "MatchMaking/CMatchMakingQuery.h"
#include "MatchMaking/CMatchMakingSession.h"

// Update advances nothing: a started query stays IN_PROGRESS until it is cancelled, enabled again
// or disabled, or the test writes m_eStatus.
class CFakeQuery : public CMatchMakingQuery {
 public:
  explicit CFakeQuery(EMatchMakingMode eMode = MATCHMAKING_MODE_LAN) : CMatchMakingQuery(eMode) {}
  u32 GetType() const override { return 1; }
  bool StartQuery(u32 type) override {
    m_iLastType = type;
    ++m_iStarts;
    // A refused start still counts and records its type, but leaves the status as it was.
    if (m_bRefuse) {
      return false;
    }
    m_eStatus = IN_PROGRESS;
    return true;
  }
  void Update() override { ++m_iUpdates; }
  EStatus GetStatus() const override { return m_eStatus; }
  void CancelQuery() override {
    ++m_iCancels;
    m_eStatus = CANCELLED;
  }
  void Enable() override { m_eStatus = INACTIVE; }
  void Disable() override { m_eStatus = INVALID; }

  EStatus m_eStatus = INVALID;
  bool m_bRefuse = false;
  u32 m_iLastType = 0;
  int m_iStarts = 0;
  int m_iCancels = 0;
  int m_iUpdates = 0;
};

// CreateSession and StartSession succeed without changing the status, so a test writes the hosting
// and active states itself. JoinSession stops at JOINING, because Update does no more than count.
class CFakeSession : public CMatchMakingSession {
 public:
  explicit CFakeSession(EMatchMakingMode eMode = MATCHMAKING_MODE_LAN) : CMatchMakingSession(eMode) {}
  u32 GetType() const override { return 2; }
  EStatus GetStatus() const override { return m_eStatus; }
  bool CreateSession() override { return true; }
  bool IsReporting() const override { return m_bReporting; }
  bool ToggleReporting() override {
    // Two toggles cancel each other out, so the counter shows a needless call that m_bReporting
    // alone would hide.
    ++m_iToggles;
    m_bReporting = !m_bReporting;
    return true;
  }
  bool StartSession() override { return true; }
  bool JoinSession(const CNetSessionInfo&) override {
    m_eStatus = JOINING;
    return true;
  }
  void Update() override { ++m_iUpdates; }
  void CloseSession() override {
    ++m_iCloses;
    m_eStatus = INACTIVE;
  }
  void Enable() override { m_eStatus = INACTIVE; }
  void Disable() override { m_eStatus = INVALID; }

  // INVALID stands for a disabled mode; Enable moves it to INACTIVE.
  EStatus m_eStatus = INVALID;
  bool m_bReporting = false;
  int m_iToggles = 0;
  int m_iCloses = 0;
  int m_iUpdates = 0;
};
