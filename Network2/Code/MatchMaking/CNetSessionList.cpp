/*
 * Keeps the sessions in a fixed array in which a name of 0 marks a free slot. AddSession claims
 * the first free slot and ClearList frees them all. Entries never move, but a pointer kept across
 * ClearList refers to an emptied entry.
 */
#include "MatchMaking/CNetSessionList.h"

CNetSessionList& CNetSessionList::Get() {
  static CNetSessionList s_list;
  return s_list;
}

CNetSessionList::CNetSessionList() : m_iNumSessions(0), m_pSelectedSession(nullptr), m_iSequenceID(1) {}

void CNetSessionList::ClearList() {
  for (CNetSessionInfo& session : m_sessions) {
    if (session.GetName() != 0) {
      session.Clear();
    }
  }
  m_iNumSessions = 0;
  m_pSelectedSession = nullptr;
}

CNetSessionInfo* CNetSessionList::GetSessionByIndex(u32 i) {
  for (CNetSessionInfo& session : m_sessions) {
    if (session.GetName() != 0) {
      // With slot ids 0, 7, 0, 9 and i = 1, the entry 7 lowers i to 0 and the entry 9 is returned.
      if (i == 0) {
        return &session;
      }
      --i;
    }
  }
  return nullptr;
}

CNetSessionInfo* CNetSessionList::FindSession(u32 sessionID) {
  if (sessionID == 0) {
    return nullptr;
  }
  for (CNetSessionInfo& session : m_sessions) {
    if (session.GetName() == sessionID) {
      return &session;
    }
  }
  return nullptr;
}

bool CNetSessionList::SelectSession(u32 sessionID) {
  const CNetSessionInfo* pSession = FindSession(sessionID);
  if (pSession == nullptr) {
    return false;
  }
  m_pSelectedSession = pSession;
  return true;
}

CNetSessionInfo* CNetSessionList::AddSession() {
  for (CNetSessionInfo& session : m_sessions) {
    if (session.GetName() == 0) {
      session.Clear();
      session.SetName(m_iSequenceID);
      // The sequence wraps from 0xFFFFFFFF to 1, because id 0 would leave the slot looking free.
      m_iSequenceID = m_iSequenceID == 0xFFFFFFFF ? 1 : m_iSequenceID + 1;
      ++m_iNumSessions;
      return &session;
    }
  }
  return nullptr;
}
