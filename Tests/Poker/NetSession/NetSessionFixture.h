// Poker consoles in one process over loopback, each with a session (played without a
// presentation) or only its raw peer, through which a test speaks the poker messages as a
// scripted or hostile console would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Network/GamePeerHarness.h"
#include "System/Core/SysAssert.h"
#include "Tools/PokerNetPeer/Presenter.h"

// An open No Limit hold'em table with computer players.
inline SGameInitParameters gNetParameters(int bots, eNetGameType type = NETGAMETYPE_OPEN_TABLE) {
  SGameInitParameters params;
  gInitDefaultGameParameters(&params);
  params.decisionTimer = 0;
  params.gameType = PG_TEXAS_HOLD_EM;
  params.bettingType = BETLIMIT_NO_LIMIT;
  params.netGameType = type;
  params.numPlayers = 4;
  params.numBots = bots;
  params.blind = 100;
  params.startingCash = 10000;
  return params;
}

class CPokerConsole : public CGameConsole {
 public:
  explicit CPokerConsole(const char* nick) : CGameConsole(nick) { m_engine.Init(&m_peer); }
  ~CPokerConsole() { m_session.Close(); }
  void Update() {
    CGameConsole::Update();
    if (m_session.m_sessionStatus != STATUS_NO_SESSION) {
      m_session.Update(0);
      gPresentAllNudges(m_session);
    }
  }
  bool Create(const SGameInitParameters& params, ePokerSessionNetMode mode) {
    m_session.BindNetwork(&m_peer, &m_engine);
    return m_session.CreateSession(&params, mode);
  }
  // The poker message ids that arrived from the console whose peer id is given.
  std::vector<u32> From(u32 peer) {
    const CNetGamePeer::CPeerInfo* entry = m_peer.GetPeerInfoByID(peer);
    std::vector<u32> ids;
    for (u32 id : entry != nullptr ? ReceivedIDs(entry->iNetHandle) : std::vector<u32>{}) {
      if (id >= 29 && id <= 44) {
        ids.push_back(id);
      }
    }
    return ids;
  }
  // A message as though the peer had sent it.
  void Receive(u32 peer, const CNetMessage& message) {
    m_session.HandleMessage(CNetMsgRegistry::CMsgEvent(peer, &message));
  }

  CPokerSession m_session;
};

inline bool RunPoker(const std::vector<CPokerConsole*>& consoles, const std::function<bool()>& condition,
                     u32 timeoutMs = 10000) {
  return RunConsolesUntil(consoles, condition, timeoutMs, {});
}

inline int Count(const std::vector<u32>& ids, u32 id) {
  int n = 0;
  for (u32 i : ids) {
    n += i == id ? 1 : 0;
  }
  return n;
}

// What the program traces while the function runs.
template <class F>
std::string gTraced(F f) {
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  f();
  std::string text = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  return text;
}
