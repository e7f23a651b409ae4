/*
 * Searches the LAN over several frames and puts the hosts that answer into the shared
 * CNetSessionList. Configure and Enable come first, StartQuery sends the first request, and Update
 * collects answers, repeats the request and ends the search when the wait time is over. StartQuery
 * does not empty the list, so entries from an earlier search stay and count as known.
 */
#include "MatchMaking/LAN/CLANMatchMakingQuery.h"

#include "MatchMaking/CNetSessionInfo.h"
#include "MatchMaking/CNetSessionList.h"
#include "MatchMaking/LAN/CLANMatchMakingSession.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

CLANMatchMakingQuery::CLANMatchMakingQuery()
    : CMatchMakingQuery(MATCHMAKING_MODE_LAN), m_bEnabled(false), m_eStatus(INVALID), m_iPort(0), m_iTitleID(0),
      m_iQueryStartTime(0), m_iLastRequestTime(0), m_iWaitTime(DEFAULT_WAIT_TIME), m_pSession(nullptr),
      m_iWantedKey(0) {}

CLANMatchMakingQuery::~CLANMatchMakingQuery() { m_broadcast.Close(); }

void CLANMatchMakingQuery::Configure(u16 port, u32 titleID, const CLANMatchMakingSession* pSession) {
  m_iPort = port;
  m_iTitleID = titleID;
  m_pSession = pSession;
}

void CLANMatchMakingQuery::Enable() {
  m_bEnabled = true;
  m_eStatus = INACTIVE;
  m_iErrorCode = 0;
}

void CLANMatchMakingQuery::Disable() {
  m_broadcast.Close();
  m_bEnabled = false;
  m_eStatus = INVALID;
}

bool CLANMatchMakingQuery::StartQuery(u32 type) {
  if (!m_bEnabled || m_eStatus == IN_PROGRESS) {
    return false;
  }
  m_iWantedKey = 0;
  if (type == SYSID("FromLastSession")) {
    // Key 0 means that there is no session to look for; CreateSession never makes a zero key,
    // which leaves 0 free to mean any session.
    m_iWantedKey = m_pSession != nullptr ? m_pSession->GetSessionKey() : 0;
    if (m_iWantedKey == 0) {
      SysWarning("CLANMatchMakingQuery::StartQuery - there is no last session to look for.\n");
      m_iErrorCode = SYSID("NoSession");
      return false;
    }
  }
  m_broadcast.Init(m_iPort, m_iTitleID);
  if (!m_broadcast.OpenQuery() || !m_broadcast.SendRequest()) {
    SysWarning("CLANMatchMakingQuery::StartQuery - the LAN cannot be searched.\n");
    m_broadcast.Close();
    // A failed start sets only the error code and returns false; the status keeps its earlier
    // value.
    m_iErrorCode = SYSID("NoNetwork");
    return false;
  }
  m_iErrorCode = 0;
  m_iQueryStartTime = NetGetTime();
  m_iLastRequestTime = m_iQueryStartTime;
  m_eStatus = IN_PROGRESS;
  return true;
}

void CLANMatchMakingQuery::Update() {
  if (m_eStatus != IN_PROGRESS) {
    return;
  }
  // Answers are taken before the time check, so those that arrived since the last update still
  // count when the wait is over.
  TakeAnswers();
  const u32 now = NetGetTime();
  if (now - m_iQueryStartTime >= m_iWaitTime) {
    m_broadcast.Close();
    m_eStatus = INACTIVE;
    return;
  }
  // With the default times, at most six requests go out: one at the start and repeats at 250 to
  // 1250 ms. At 1500 ms the query closes before it can repeat.
  if (now - m_iLastRequestTime >= REQUEST_REPEAT_TIME) {
    m_iLastRequestTime = now;
    m_broadcast.SendRequest();
  }
}

void CLANMatchMakingQuery::CancelQuery() {
  if (m_eStatus != IN_PROGRESS) {
    return;
  }
  m_broadcast.Close();
  m_eStatus = CANCELLED;
}

void CLANMatchMakingQuery::TakeAnswers() {
  CNetSessionList& list = CNetSessionList::Get();
  CNetSessionInfo answer;
  while (m_broadcast.ReceiveResponse(answer)) {
    u32 key = 0;
    if (m_iWantedKey != 0 &&
        (!answer.m_cTags.TryToGetSysID(CLANMatchMakingSession::TAG_SESSION_KEY, key) || key != m_iWantedKey)) {
      continue;
    }
    // Each repeated request can bring another answer from the same host, so the connection info is
    // compared with all listed entries.
    bool bKnown = false;
    for (u32 i = 0; !bKnown; ++i) {
      const CNetSessionInfo* pListed = list.GetSessionByIndex(i);
      if (pListed == nullptr) {
        break;
      }
      bKnown = pListed->m_conInfo == answer.m_conInfo;
    }
    if (bKnown) {
      continue;
    }
    CNetSessionInfo* pEntry = list.AddSession();
    if (pEntry == nullptr) {
      SysWarning("CLANMatchMakingQuery::Update - the session list is full; answer dropped.\n");
      // The loop goes on reading, so surplus answers do not pile up in the socket.
      continue;
    }
    pEntry->CopyInfo(answer);
  }
}
