// A console of networked play without the game around it, for tests that run several in
// their own processes: the program's network options and start-up, the console's game peer
// and LAN mode, pumped a frame at a time as the master flow does. It hosts, joins or only
// queries, then plays on until it is killed, printing one line per thing that happened:
//   hosting | joined id=N ms=T | players N | links mine=N ranked-above=N | migration-started |
//   migration-finished former=N local=N | left reason=0xSYSID | found NAME at A.B.C.D players=N | found-none
// ("links": its direct links and the peers it ranks as better hosts, whenever either changes.)
#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "Console/Host/Options.h"
#include "Flow/FlowManager.h"
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionList.h"
#include "MatchMaking/LAN/CLANMatchMakingSession.h"
#include "MatchMaking/LAN/LANMatchMaking.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetStartUp.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetClock.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "Support/TableTestEnvironment.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
typedef CNetGamePeer Peer;
typedef CMatchMakingSession Session;

const f32 kFrameStep = 1.0f / 60.0f;
const auto kFrameTime = std::chrono::milliseconds(16);
// How often a console that plays on tells the others its status.
const u32 kStatusInterval = 500;

void Say(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* pFormat, ...) {
  va_list args;
  va_start(args, pFormat);
  std::vprintf(pFormat, args);
  va_end(args);
  std::putchar('\n');
  std::fflush(stdout);
}

std::string DottedAddress(u32 addr) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", addr >> 24, (addr >> 16) & 0xFF, (addr >> 8) & 0xFF, addr & 0xFF);
  return text;
}

void Frame() {
  CFlowManager::Get().Update(kFrameStep);
  CNetGamePeer::Get().Update();
  CNetStateEngine::Get().Update();
  CMatchMaking::Get().Update();
  std::this_thread::sleep_for(kFrameTime);
}

// Tells what the game peer reports.
class CReporter : public CEventObserver<Peer::CPlayerEvent>,
                  public CEventObserver<Peer::CHostMigrationEvent>,
                  public CEventObserver<Peer::CConnectionEvent> {
 public:
  void HandleEvent(const Peer::CPlayerEvent&) override {
    const u32 players = CNetGamePeer::Get().GetNumCurrentPlayers();
    if (players != m_iPlayers) {
      m_iPlayers = players;
      Say("players %u", players);
    }
  }
  void HandleEvent(const Peer::CHostMigrationEvent& event) override {
    if (event.m_eType == Peer::EVENT_MIGRATION_STARTED) {
      Say("migration-started");
    } else {
      Say("migration-finished former=%u local=%u", event.m_iOldID, CNetGamePeer::Get().GetLocalPeerID());
    }
  }
  void HandleEvent(const Peer::CConnectionEvent& event) override {
    if (event.m_eType == Peer::EVENT_DISCONNECTED) {
      Say("left reason=0x%08x", event.m_iReason);
    }
  }
  u32 m_iPlayers = 0;
};

// A LAN query of the kind; false when it cannot start. The list holds what it found.
bool Query(u32 type) {
  if (!CMatchMaking::Get().StartQuery(type)) {
    return false;
  }
  while (CMatchMaking::Get().GetQueryStatus() == CMatchMakingQuery::IN_PROGRESS) {
    Frame();
  }
  return true;
}

bool Host(const char* pName, const char* pStrategy) {
  static const char* const kStrategies[] = {"", "rejoin", "reconnect", "requery"};
  Session::EMigStrategy strategy = Session::MIG_STRAT_NONE;
  for (u32 i = Session::MIG_STRAT_REJOIN; i <= Session::MIG_STRAT_REQUERY; ++i) {
    if (std::strcmp(pStrategy, kStrategies[i]) == 0) {
      strategy = static_cast<Session::EMigStrategy>(i);
    }
  }
  CNetGamePeer& peer = CNetGamePeer::Get();
  peer.SetGameName(pName);
  peer.SetMaxPlayers(8);
  if (!LANMatchMakingSession().SetMigrationStrategy(strategy) || !CMatchMaking::Get().CreateSession()) {
    return false;
  }
  peer.HostGame();
  if (!CMatchMaking::Get().StartSessionReporting()) {
    return false;
  }
  Say("hosting");
  return true;
}

// Finds a game on the LAN (asking again for a while) and joins the first one listed.
bool Join() {
  const CNetSessionInfo* pSession = nullptr;
  for (int attempt = 0; attempt < 10 && pSession == nullptr; ++attempt) {
    if (!Query(0)) {
      return false;
    }
    pSession = CNetSessionList::Get().GetSessionByIndex(0);
  }
  if (pSession == nullptr || !CMatchMaking::Get().JoinSession(*pSession)) {
    return false;
  }
  while (CMatchMaking::Get().GetSessionStatus() != Session::WAITING_CLIENT) {
    Frame();
  }
  CNetConnectionInfo host = pSession->m_conInfo;
  host.m_Port = CNetTransport::m_pNetTransport->GetHostPort();
  const u32 start = NetGetTime();
  CNetGamePeer& peer = CNetGamePeer::Get();
  if (!peer.ConnectToGame(host)) {
    return false;
  }
  while (peer.GetConnStatus() != Peer::IN_GAME) {
    if (peer.GetConnStatus() == Peer::NOT_CONNECTED) {
      return false;
    }
    Frame();
  }
  Say("joined id=%u ms=%u", peer.GetLocalPeerID(), NetGetTime() - start);
  return true;
}

int ListGames() {
  if (!Query(0)) {
    return 1;
  }
  const CNetSessionInfo* pSession = nullptr;
  for (u32 i = 0; (pSession = CNetSessionList::Get().GetSessionByIndex(i)) != nullptr; ++i) {
    Say("found %s at %s players=%u", pSession->m_gameName, DottedAddress(pSession->m_conInfo.m_Addr).c_str(),
        pSession->m_iNumPlayers);
  }
  if (CNetSessionList::Get().GetSessionByIndex(0) == nullptr) {
    Say("found-none");
  }
  return 0;
}

int Usage() {
  std::fputs(
      "Usage: vorn2-netconsole [--address A] [--lan-port N] [--net KIND] host NAME [rejoin|reconnect|requery]\n"
      "       vorn2-netconsole [options] join\n"
      "       vorn2-netconsole [options] query\n",
      stderr);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  if (!HostParseOptions(argc, argv, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  const std::string role = argc > 1 ? argv[1] : "";
  if (role != "host" && role != "join" && role != "query") {
    return Usage();
  }
  if (role == "host" && argc < 3) {
    return Usage();
  }
  HostSetUpNetwork();
  CTableTestEnvironment engine;
  engine.SetUp();
  MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_HI_LO, CStringToID("HeapTest"));
  g_cEngineConfig.m_eMajorPlatform = MAJOR_PLATFORM_WII;
  if (!NetStartUp()) {
    std::fputs("vorn2-netconsole: the network cannot start\n", stderr);
    return 1;
  }
  CNetLinkFlow::g_pNetLinkFlow->RequestEnterNetMode();
  for (int i = 0; i < 100 && !CNetTransport::m_pNetTransport->IsInNetMode(); ++i) {
    Frame();
  }
  const std::string nick = "Console " + DottedAddress(HostGetOptions().address);
  if (!CNetTransport::m_pNetTransport->IsInNetMode() || !NetStartGamePeer(nick.c_str()) ||
      !CMatchMaking::Get().SetCurrentMode(MATCHMAKING_MODE_LAN)) {
    std::fputs("vorn2-netconsole: net mode cannot start\n", stderr);
    return 1;
  }
  if (role == "query") {
    return ListGames();
  }
  CReporter reporter;
  CNetGamePeer& peer = CNetGamePeer::Get();
  peer.AddEventHandler(static_cast<CEventObserver<Peer::CPlayerEvent>*>(&reporter));
  peer.AddEventHandler(static_cast<CEventObserver<Peer::CHostMigrationEvent>*>(&reporter));
  peer.AddEventHandler(static_cast<CEventObserver<Peer::CConnectionEvent>*>(&reporter));
  const bool bStarted = role == "host" ? Host(argv[2], argc > 3 ? argv[3] : "rejoin") : Join();
  if (!bStarted) {
    Say("left reason=0x%08x", peer.GetLastDisconnectReason());
    return 1;
  }
  // Plays on: the status goes round now and then, as a game's state would.
  u32 links = 0xFFFFFFFF;
  u32 above = 0xFFFFFFFF;
  for (u32 last = NetGetTime();;) {
    if (NetTimeHasPassed(last, kStatusInterval)) {
      last = NetGetTime();
      peer.SetLocalPeerStatusUpdated();
    }
    Frame();
    if (peer.CountPeers(Peer::PEER_DIRECT) != links || peer.CountPeers(Peer::PEER_BETTER_HOST) != above) {
      links = peer.CountPeers(Peer::PEER_DIRECT);
      above = peer.CountPeers(Peer::PEER_BETTER_HOST);
      Say("links mine=%u ranked-above=%u", links, above);
    }
  }
}
