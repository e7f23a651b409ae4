// pokernetpeer: one console of a networked poker game, without the game's presentation: it
// hosts an open hold'em table (No Limit) with computer players, or joins one, and plays its
// key player as a seeded human through the HUD's inputs. After each hand of table 0 it
// writes one line: the hand number, every seat's player and cash, and the pot.
//   pokernetpeer [--address A] [--lan-port N] (--host | --join ADDRESS) [--bots N] [--seed S]
//                [--cash C] [--players N] [--hands N] [--leave-after-hand K]
//                [--die-after-ack N PEER] [--log FILE] [--lobby CHARACTERS_DIR] DATA_AI_DIR
// On stdout it tells what happened to the console: hosting | joined id=N ms=T (T: from the
// connect to the host until in the game) | seated | new-host local=N | game-over hand=N
// winner=NAME | left. A console ends after N hands, or when the game is over (one player
// holds every chip) and the host has said so; both end with status 0.
// --cash (host): each player's starting cash, 10000 unless given.
// --players (host): the first hand is dealt once N consoles (this one included) are in the
// game; without it the host starts at once and the others join the game in progress.
// --lobby: the game is made and started through the pre-game lobby (Lobby.h), the consoles'
// looks from CHARACTERS_DIR/CustomPlayers.vqs; it also says "lobby Players (N / M)" and
// "started".
// --die-after-ack (tests): a host that has answered N decisions of the client of that peer id
// sends what it has queued and kills itself at once, before the change of the table that the
// last one made reaches anybody.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "Console/Host/Options.h"
#include "Flow/FlowManager.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerMessageSink.h"
#include "Game/Code/AI/PokerNetMessages.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/NetPregameLobby.h"
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/LAN/LANMatchMaking.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetClock.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/PokerNetPeer/Decider.h"
#include "Tools/PokerNetPeer/HandLog.h"
#include "Tools/PokerNetPeer/Lobby.h"
#include "Tools/LanConsole/LanConsole.h"
#include "Tools/PokerNetPeer/Presenter.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {

const u32 kAssignedPlayers = 0xB3C27DAD;
const u32 kProfileID = 0x40C698AF;  // "ID"
const int kBlind = 100;
const u32 kMaxPlayers = 8;
const auto kFrameTime = std::chrono::milliseconds(2);
// How long a console waits for what it needs from the others before it gives up (ms).
const u32 kJoinTimeout = 60000;
const u32 kPlayTimeout = 540000;

struct SOptions {
  bool m_bHost = false;
  std::string m_join;
  int m_iBots = 0;
  u32 m_iSeed = 1;
  int m_iCash = 10000;
  int m_iPlayers = 0;
  int m_iHands = 30;
  int m_iLeaveAfter = 0;
  int m_iDieAfterAck = 0;
  u32 m_iDieAfterAckPeer = 0;
  std::string m_log;
  std::string m_lobby;
  std::string m_data;
};

bool s_bLobby = false;

void Say(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

u32 SystemTime() { return NetGetTime(); }

void Frame(CPokerSession* session) {
  CFlowManager::Get().Update(1.0f / 60.0f);
  if (CSystem::s_pCSystem != nullptr) {
    CSystem::s_pCSystem->TickAt(OSGetTickXXX());
  }
  CNetGamePeer::Get().Update();
  if (s_bLobby) {
    CNetPregameLobby::Get()->Update();
  }
  if (session != nullptr) {
    session->Update(0);
  }
  CNetStateEngine::Get().Update();
  CMatchMaking::Get().Update();
  std::this_thread::sleep_for(kFrameTime);
}

bool ParseOptions(int& argc, char** argv, SOptions& o) {
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const bool value = i + 1 < argc;
    if (word == "--host") {
      o.m_bHost = true;
    } else if (word == "--join" && value) {
      o.m_join = argv[++i];
    } else if (word == "--bots" && value) {
      o.m_iBots = std::atoi(argv[++i]);
    } else if (word == "--seed" && value) {
      o.m_iSeed = static_cast<u32>(std::strtoul(argv[++i], nullptr, 10));
    } else if (word == "--cash" && value) {
      o.m_iCash = std::atoi(argv[++i]);
    } else if (word == "--players" && value) {
      o.m_iPlayers = std::atoi(argv[++i]);
    } else if (word == "--hands" && value) {
      o.m_iHands = std::atoi(argv[++i]);
    } else if (word == "--leave-after-hand" && value) {
      o.m_iLeaveAfter = std::atoi(argv[++i]);
    } else if (word == "--die-after-ack" && i + 2 < argc) {
      o.m_iDieAfterAck = std::atoi(argv[++i]);
      o.m_iDieAfterAckPeer = static_cast<u32>(std::strtoul(argv[++i], nullptr, 10));
    } else if (word == "--log" && value) {
      o.m_log = argv[++i];
    } else if (word == "--lobby" && value) {
      o.m_lobby = argv[++i];
    } else {
      argv[out++] = argv[i];
    }
  }
  argc = out;
  std::string error;
  if (!HostParseOptions(argc, argv, error)) {
    std::fprintf(stderr, "pokernetpeer: %s\n", error.c_str());
    return false;
  }
  if (argc != 2 || o.m_bHost == !o.m_join.empty() || o.m_iBots < 0 || o.m_iBots > 7 || o.m_iDieAfterAck < 0 ||
      o.m_iCash <= 0 || o.m_iPlayers < 0 || o.m_iPlayers > static_cast<int>(kMaxPlayers)) {
    return false;
  }
  o.m_data = argv[1];
  return true;
}

bool StartUp(const SOptions& o) {
  HostSetUpNetwork();
  StartToolEngine();
  SysSetTraceEnabled(HostGetOptions().verbose);
  if (!MountHostDirectory(o.m_data)) {
    std::fprintf(stderr, "pokernetpeer: %s cannot be read\n", o.m_data.c_str());
    return false;
  }
  for (const char* file : {"AIDefaults.vqs", "CharacterProfiles.vqs", "HoleStrengths.vqs"}) {
    if (!CTableTextLoader().LoadFromFile(file, *CTable::s_pGlobalTable, false)) {
      std::fprintf(stderr, "pokernetpeer: %s/%s did not load\n", o.m_data.c_str(), file);
      return false;
    }
  }
  // Every session slot takes one of the disc's characters as its profile.
  static const char* const kCharacters[] = {"ZQ_Regular", "Odin_Reckoner", "ZQ_Rock", "Monk_Charter", "ZQ_Loose"};
  CTable* assigned = CTable::s_pGlobalTable->AddTable(kAssignedPlayers);
  for (int i = 0; i < CPokerSession::kMaxSessionPlayers; ++i) {
    assigned->AddTableToTail()->AddSysID(kProfileID, CStringToID(kCharacters[i % 5]));
  }
  if (!o.m_lobby.empty() && !gLoadLobbyTables(o.m_lobby, o.m_iSeed)) {
    return false;
  }
  ShuffleRandom.SetSeed(o.m_iSeed);
  GameRandom.SetSeed(o.m_iSeed + 1);
  CardRandom.SetSeed(o.m_iSeed + 2);
  CSystem::s_pCSystem = new CSystem();
  g_cEngineConfig.m_eMajorPlatform = MAJOR_PLATFORM_WII;
  return gStartLanConsole("pokernetpeer", [] { Frame(nullptr); });
}

SGameInitParameters GameParameters(const SOptions& o) {
  SGameInitParameters params;
  gInitDefaultGameParameters(&params);
  params.decisionTimer = 0;
  params.aiGame = 0;
  params.gameType = PG_TEXAS_HOLD_EM;
  params.bettingType = BETLIMIT_NO_LIMIT;
  params.netGameType = NETGAMETYPE_OPEN_TABLE;
  params.numPlayers = static_cast<int>(kMaxPlayers);
  // A client makes every session player the host may name.
  params.numBots = o.m_bHost ? o.m_iBots : CPokerSession::kMaxSessionPlayers - static_cast<int>(kMaxPlayers);
  params.blind = kBlind;
  params.startingCash = o.m_iCash;
  return params;
}

int Usage() {
  std::fputs(
      "usage: pokernetpeer [--address A] [--lan-port N] (--host | --join ADDRESS) [--bots N] [--seed S]\n"
      "                    [--cash C] [--players N] [--hands N] [--leave-after-hand K]\n"
      "                    [--die-after-ack N PEER] [--log FILE] [--lobby CHARACTERS_DIR] DATA_AI_DIR\n",
      stderr);
  return 2;
}

// The session's messages go out as usual; the Nth decision answer to the peer is the last
// thing sent.
class CDieAfterAck : public CPokerMessageSink {
 public:
  CDieAfterAck(int after, u32 peer) : m_iLeft(after), m_iPeer(peer) {}
  void SendTo(CNetGamePeer& gamePeer, u32 peerID, const CNetMessage& message) override {
    gamePeer.SendMessageTo(peerID, &message, true);
    if (message.m_iMsgID == NETMSG_POKER_ACK_DECISION && peerID == m_iPeer && --m_iLeft == 0) {
      enet_host_flush(CNetTransport::m_pNetTransport->m_pHost);
      raise(SIGKILL);
    }
  }

 private:
  int m_iLeft;
  u32 m_iPeer;
};

// After a migration that made this console the host: its own player's peer id and whether
// every computer player is now played here.
void ReportNewHost(const CPokerSession& session) {
  const CPokerPlayer* key = session.GetKeyPlayer();
  bool botsLocal = true;
  for (int i = 0; i < session.GetMaxSessionPlayers(); ++i) {
    const CPokerPlayer* p = session.GetSessionPlayer(i);
    botsLocal = botsLocal && (p->m_usage == CPokerPlayer::USAGE_NOT_IN_USE || !p->IsAI() || p->m_bIsLocal);
  }
  std::printf("new-host local=%u player-peer=%u bots-local=%d\n", CNetGamePeer::Get().GetLocalPeerID(),
              key != nullptr ? key->m_peerID : CPokerPlayer::kNoPeer, botsLocal ? 1 : 0);
  std::fflush(stdout);
}

// The host's session before the start: frames until n consoles have taken their seats.
bool WaitForConsoles(CPokerSession& session, int n) {
  const u32 start = SystemTime();
  for (;;) {
    int consoles = 0;
    for (int i = 0; i < session.GetMaxSessionPlayers(); ++i) {
      const CPokerPlayer* p = session.GetSessionPlayer(i);
      consoles += p->m_usage == CPokerPlayer::USAGE_IN_GAME && !p->IsAI() ? 1 : 0;
    }
    if (consoles >= n) {
      return true;
    }
    if (NetTimeHasPassed(start, kJoinTimeout)) {
      return false;
    }
    Frame(&session);
  }
}

void ReportGameOver(const CPokerGame& table) {
  const CPokerPlayer* winner = table.GetGameWinner();
  std::printf("game-over hand=%d winner=%s\n", table.m_NumHands, winner != nullptr ? winner->m_Name : "none");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  SOptions o;
  if (!ParseOptions(argc, argv, o)) {
    return Usage();
  }
  s_bLobby = !o.m_lobby.empty();
  if (!StartUp(o)) {
    return 1;
  }
  CNetGamePeer& peer = CNetGamePeer::Get();
  if (s_bLobby) {
    // Before the join: the join request carries the observer wish.
    gSetUpLobbyGame(static_cast<int>(kMaxPlayers), o.m_iBots, o.m_iCash, kBlind);
  }
  u32 joinMs = 0;
  if (o.m_bHost ? !gHostLanGame("pokernetpeer", kMaxPlayers)
                : !gJoinLanGame(o.m_join, kJoinTimeout, [] { Frame(nullptr); }, joinMs)) {
    Say("left");
    return 1;
  }
  if (o.m_bHost) {
    Say("hosting");
  } else {
    std::printf("joined id=%u ms=%u\n", peer.GetLocalPeerID(), joinMs);
    std::fflush(stdout);
  }
  FILE* log = o.m_log.empty() ? stdout : std::fopen(o.m_log.c_str(), "w");
  if (log == nullptr) {
    return 1;
  }
  // Through the lobby the game's session is the game's own.
  CPokerSession own;
  CPokerSession& session = s_bLobby ? gs_Poker : own;
  if (s_bLobby) {
    if (!gPlayThroughLobby(o.m_bHost, kPlayTimeout, [] { Frame(&gs_Poker); })) {
      Say("left");
      return 1;
    }
  } else {
    const SGameInitParameters params = GameParameters(o);
    if (!session.CreateSession(&params, o.m_bHost ? SESSION_HOST : SESSION_CLIENT)) {
      return 1;
    }
    if (o.m_bHost) {
      if (!WaitForConsoles(session, o.m_iPlayers)) {
        Say("left");
        return 1;
      }
      session.StartNetSession();
      session.SetNetSessionReady();
    } else {
      session.JoinRemoteSession(false);
    }
  }
  CDieAfterAck dieAfterAck(o.m_iDieAfterAck, o.m_iDieAfterAckPeer);
  if (o.m_iDieAfterAck > 0) {
    gSetPokerMessageSink(&dieAfterAck);
  }
  CDecider decider(o.m_iSeed);
  CHandLog hands(log);
  bool seated = false;
  bool hosting = o.m_bHost;
  bool gameOver = false;
  int lastHand = 0;
  const u32 start = SystemTime();
  while (!NetTimeHasPassed(start, kPlayTimeout) && peer.GetConnStatus() != CNetGamePeer::NOT_CONNECTED) {
    Frame(&session);
    if (session.m_sessionStatus == STATUS_PENDING_READY && session.m_netMode == SESSION_CLIENT) {
      session.SetNetSessionReady();
    }
    if (gPresentAllNudges(session)) {
      decider.TurnShown();
    }
    if (!hosting && session.m_netMode == SESSION_HOST) {
      hosting = true;
      ReportNewHost(session);
    }
    CPokerGame* table = session.GetNumGames() > 0 ? session.m_GameList[0] : nullptr;
    if (table != nullptr && session.m_sessionStatus == STATUS_FINISHED) {
      if (seated) {
        hands.Finish(*table);
      }
      ReportGameOver(*table);
      gameOver = true;
      break;
    }
    const CPokerPlayer* key = session.GetKeyPlayer();
    if (table == nullptr || key == nullptr || key->m_pGame != table) {
      continue;
    }
    if (!seated && key->m_usage == CPokerPlayer::USAGE_IN_GAME && session.m_sessionStatus == STATUS_STARTED) {
      seated = true;
      Say("seated");
    }
    if (!seated) {
      continue;
    }
    decider.Act(*table);
    hands.Frame(*table);
    lastHand = hands.LastHand();
    if ((o.m_iLeaveAfter > 0 && lastHand >= o.m_iLeaveAfter) || lastHand >= o.m_iHands) {
      break;
    }
  }
  // A host waits for its players to finish their hands before it leaves.
  const u32 done = SystemTime();
  while (session.m_netMode == SESSION_HOST && peer.GetNumCurrentPlayers() > 1 && !NetTimeHasPassed(done, 30000)) {
    Frame(&session);
    gPresentAllNudges(session);
  }
  if (log != stdout) {
    std::fclose(log);
  }
  peer.Disconnect(CNetGamePeer::REASON_HOST_LEFT, false);
  for (int i = 0; i < 100; ++i) {
    Frame(nullptr);
  }
  Say("left");
  std::_Exit(gameOver || lastHand >= o.m_iHands || (o.m_iLeaveAfter > 0 && lastHand >= o.m_iLeaveAfter) ? 0 : 1);
}
