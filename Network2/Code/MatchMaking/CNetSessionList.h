// The sessions a query found, 50 at most, and the one the player chose.
#pragma once

#include "Console/Types.h"
#include "MatchMaking/CNetSessionInfo.h"

class CNetSessionList {
 public:
  static constexpr u32 MAX_SESSIONS = 50;

  static CNetSessionList& Get();

  CNetSessionList();
  virtual ~CNetSessionList() = default;

  // Clears the used entries; nothing is selected; the sequence goes on.
  void ClearList();
  // The i-th used entry (non-zero session id) in slot order, or null.
  CNetSessionInfo* GetSessionByIndex(u32 i);
  // The used entry with that id, or null (also for id 0).
  CNetSessionInfo* FindSession(u32 sessionID);
  // False for id 0 or an id not in the list (the selection stays).
  bool SelectSession(u32 sessionID);
  const CNetSessionInfo* GetSelectedSession() const { return m_pSelectedSession; }
  u32 GetNumSessions() const { return m_iNumSessions; }

  // A free entry with a new non-zero session id, counted; null when all 50 are used.
  CNetSessionInfo* AddSession();

  CNetSessionInfo m_sessions[MAX_SESSIONS];
  u32 m_iNumSessions;
  const CNetSessionInfo* m_pSelectedSession;
  u32 m_iSequenceID;  // the next session id handed out

  CNetSessionList(const CNetSessionList&) = delete;
  CNetSessionList& operator=(const CNetSessionList&) = delete;
};
