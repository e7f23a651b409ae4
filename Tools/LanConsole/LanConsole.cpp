/*
 * Brings up the network for a console tool, then hosts or joins a LAN game. gStartLanConsole comes
 * first: it enters net mode, starts the game peer and selects LAN matchmaking, and gHostLanGame
 * and gJoinLanGame then work on those same shared objects. Waits poll a status and call the tool's
 * frame function between polls.
 */
#include "Tools/LanConsole/LanConsole.h"

#include <arpa/inet.h>

#include <cstdio>

#include "Console/Host/Options.h"
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionList.h"
#include "MatchMaking/LAN/CLANMatchMakingSession.h"
#include "MatchMaking/LAN/LANMatchMaking.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetStartUp.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetClock.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"

bool gStartLanConsole(const char* tool, void (*frame)()) {
  if (!NetStartUp()) {
    std::fprintf(stderr, "%s: the network cannot start\n", tool);
    return false;
  }
  CNetLinkFlow::g_pNetLinkFlow->RequestEnterNetMode();
  // Gives up after 1000 frames; the test of IsInNetMode below then reports the failure.
  for (int i = 0; i < 1000 && !CNetTransport::m_pNetTransport->IsInNetMode(); ++i) {
    frame();
  }
  const u32 a = HostGetOptions().address;
  char nick[32];
  // The highest byte is printed first. The longest result has 23 characters, so it fits in nick.
  std::snprintf(nick, sizeof nick, "Console %u.%u.%u.%u", a >> 24, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF);
  if (!CNetTransport::m_pNetTransport->IsInNetMode() || !NetStartGamePeer(nick) ||
      !CMatchMaking::Get().SetCurrentMode(MATCHMAKING_MODE_LAN)) {
    std::fprintf(stderr, "%s: net mode cannot start\n", tool);
    return false;
  }
  return true;
}

// Name and player limit are set before the session is created, the peer hosts only once it exists,
// and reporting starts last and decides the result.
bool gHostLanGame(const char* name, u32 maxPlayers) {
  CNetGamePeer& peer = CNetGamePeer::Get();
  peer.SetGameName(name);
  peer.SetMaxPlayers(maxPlayers);
  if (!LANMatchMakingSession().SetMigrationStrategy(CMatchMakingSession::MIG_STRAT_REJOIN) ||
      !CMatchMaking::Get().CreateSession()) {
    return false;
  }
  peer.HostGame();
  return CMatchMaking::Get().StartSessionReporting();
}

// address must be a numeric IPv4 address, as inet_pton resolves no names. joinMs is written only
// on success.
bool gJoinLanGame(const std::string& address, u32 timeoutMs, void (*frame)(), u32& joinMs) {
  in_addr wanted = {};
  if (inet_pton(AF_INET, address.c_str(), &wanted) != 1) {
    return false;
  }
  const CNetSessionInfo* found = nullptr;
  const u32 start = NetGetTime();
  // Queries repeat until the host shows up; the time limit is tested between queries, not during
  // one.
  while (found == nullptr && !NetTimeHasPassed(start, timeoutMs)) {
    if (!CMatchMaking::Get().StartQuery(0)) {
      return false;
    }
    while (CMatchMaking::Get().GetQueryStatus() == CMatchMakingQuery::IN_PROGRESS) {
      frame();
    }
    for (u32 i = 0; const CNetSessionInfo* info = CNetSessionList::Get().GetSessionByIndex(i); ++i) {
      // m_Addr is compared in host byte order, hence the ntohl. If several sessions match, the
      // last one is taken.
      if (info->m_conInfo.m_Addr == ntohl(wanted.s_addr)) {
        found = info;
      }
    }
  }
  if (found == nullptr || !CMatchMaking::Get().JoinSession(*found)) {
    return false;
  }
  while (CMatchMaking::Get().GetSessionStatus() != CMatchMakingSession::WAITING_CLIENT) {
    frame();
  }
  CNetConnectionInfo host = found->m_conInfo;
  // The connection goes to the transport's host port, in place of the port listed with the
  // session.
  host.m_Port = CNetTransport::m_pNetTransport->GetHostPort();
  CNetGamePeer& peer = CNetGamePeer::Get();
  const u32 connected = NetGetTime();
  if (!peer.ConnectToGame(host)) {
    return false;
  }
  while (peer.GetConnStatus() != CNetGamePeer::IN_GAME) {
    // Counted from start, so the search and the connection share one timeoutMs: after 4000 ms of
    // searching, a limit of 10000 leaves at most 6000.
    if (peer.GetConnStatus() == CNetGamePeer::NOT_CONNECTED || NetTimeHasPassed(start, timeoutMs)) {
      return false;
    }
    frame();
  }
  // Covers the peer's connection alone, without the search or the session join.
  joinMs = NetGetTime() - connected;
  return true;
}
