/*
 * Takes a console through the pre-game lobby in three steps that main calls in order: the tables
 * are loaded, the game's settings are made before the host or join call, and then frames are run
 * until the lobby can start the game. The steps hand nothing to each other directly; what they
 * prepare lives in the global table, the level manager and the other singletons. The game that
 * starts is gs_Poker, not a session made by the tool.
 */
#include "Tools/PokerNetPeer/Lobby.h"

#include <cstdio>
#include <string>

#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/NetPregameLobby.h"
#include "MatchMaking/CMatchMaking.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
const u32 kCharacterProfiles = 0x2CCE935E;  // the profiles' table
const u32 kDefaultPlayerBlueprint = 0xF952C081;
const u32 kCustomizeBlueprint = SYSID("customize_blueprint");
const char* const kHeads[] = {"head_01", "head_02"};
}  // namespace

bool gLoadLobbyTables(const std::string& dir, unsigned seed) {
  CTable* global = CTable::s_pGlobalTable;
  if (!MountHostDirectory(dir) || !CTableTextLoader().LoadFromFile("CustomPlayers.vqs", *global, false)) {
    std::fprintf(stderr, "pokernetpeer: %s/CustomPlayers.vqs did not load\n", dir.c_str());
    return false;
  }
  CTable* look = nullptr;
  CTable* dealer = nullptr;
  CTable* profiles = nullptr;
  // All three are looked up before anything is added, so a failure here leaves no half-made
  // blueprints behind.
  if (!global->TryToGetTable(kDefaultPlayerBlueprint, look) ||
      !global->TryToGetTable(SYSID("DefaultCustomDealerBlueprint"), dealer) ||
      !global->TryToGetTable(kCharacterProfiles, profiles)) {
    std::fprintf(stderr, "pokernetpeer: the default blueprints or the profiles are missing\n");
    return false;
  }
  CTable* own = global->AddTable(SYSID("CustomPlayerBlueprint"));
  own->CopyTable(*look);
  // Set after the copy, so that the seed has the last word on the head: seed 4 gives head_01, seed
  // 5 head_02.
  own->AddSysID(SYSID("head"), CStringToID(kHeads[seed % 2]));
  global->AddTable(SYSID("dealer_blueprints"))->AddTableToTail()->CopyTable(*dealer);
  // Each profile names a table of its own: the seats' profiles differ at a table of five.
  int index = 0;
  for (CTableItem* item = profiles->GetItemByIndex(0); item != nullptr; item = item->GetNextItem(), ++index) {
    if (item->GetType() == CTable::ms_iTypeID) {
      char name[32];
      // The index counts every item, not just tables: tables at positions 0 and 2 get the names
      // ending in 0 and 2. The names depend on position alone, not on the seed.
      std::snprintf(name, sizeof name, "NetPlayerBlueprint%d", index);
      static_cast<CTable*>(item)->AddSysID(kCustomizeBlueprint, CStringToID(name));
    }
  }
  return true;
}

void gSetUpLobbyGame(int maxPlayers, int bots, int startingCash, int blind) {
  // The lobby makes the game's session on the game's heap: here the tool's.
  if (!MemHeapExists(SYSID("HeapLogicalGame"))) {
    MemAliasHeap(SYSID("HeapLogicalGame"), STRATEGY_LO_HI, SYSID("HeapTool"));
  }
  CLevelManager* levels = CLevelManager::Get();
  levels->SetNetGame(1);
  levels->SetNetGameType(NETGAMETYPE_OPEN_TABLE);
  levels->SetCurrentGameType(PG_TEXAS_HOLD_EM);
  levels->SetGameLimitType(BETLIMIT_NO_LIMIT);
  levels->SetNumberOfPlayers(maxPlayers);
  levels->SetNumberOfBots(bots);
  levels->SetMaxObservers(0);
  levels->m_iBuyIn = static_cast<u32>(startingCash);
  levels->SetGameBlind(blind, false);
  levels->m_iDecisionTime = 0;
  CNetGamePeer::Get().SetConnectionPayload(&levels->m_conPayload);
}

bool gPlayThroughLobby(bool host, unsigned timeoutMs, void (*frame)()) {
  CNetPregameLobby* lobby = CNetPregameLobby::Get();
  CNetGamePeer& peer = CNetGamePeer::Get();
  lobby->Enter();
  // Enter's outcome is read from the lobby's state; without this test the loop would run frames
  // for a lobby never entered.
  if (!lobby->InLobby()) {
    return false;
  }
  lobby->SetAutoStart(host);
  std::string shown;
  const u32 start = NetGetTime();
  while (!NetTimeHasPassed(start, timeoutMs) && peer.GetConnStatus() == CNetGamePeer::IN_GAME) {
    frame();
    char header[64];
    lobby->FormatPlayersHeader(header, sizeof header);
    // Printed only on a change, as the header is formatted anew every frame.
    if (shown != header) {
      shown = header;
      std::printf("lobby %s\n", header);
      std::fflush(stdout);
    }
    // The countdown has run out: the host starts the match-making session, which ends the
    // data phase once every blueprint has arrived.
    if (host && lobby->m_iAutoStartTime != 0 && lobby->GetAutoStartTimeRemaining() == 0 && lobby->CanStartGame() &&
        CMatchMaking::Get().GetSessionStatus() == CMatchMakingSession::WAITING_HOST) {
      // No flag is kept for a start already made: the session's own WAITING_HOST status decides in
      // each frame whether to call this.
      CMatchMaking::Get().StartSession();
    }
    // Host and client both leave the loop here, once the lobby has its data.
    if (!lobby->IsWaitingForData()) {
      lobby->StartGame();
      if (host) {
        // Only the host reports ready here; a client does so in main's loop, when its session is
        // pending ready.
        gs_Poker.SetNetSessionReady();
      }
      std::printf("started\n");
      std::fflush(stdout);
      return true;
    }
  }
  return false;
}
