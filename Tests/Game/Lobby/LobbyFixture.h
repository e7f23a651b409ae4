// Lobby consoles in one process over loopback: each a poker console (its own session over its
// own peer) with a lobby over both. The level manager, the global table and the game flow's
// collectables are the process's own and so shared, as the consoles agree on them anyway.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/Code/LevelManager.h"
#include "Game/Code/NetPregameLobby.h"
#include "Game/Code/Unlockables.h"
#include "Poker/NetSession/NetSessionFixture.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace lobby_test {

inline u32 ID(const char* name) { return CStringToID(name); }

class CLobbyConsole : public CPokerConsole {
 public:
  explicit CLobbyConsole(const char* nick) : CPokerConsole(nick), m_lobby(&m_peer, &m_session) {
    m_session.BindNetwork(&m_peer, &m_engine);
  }
  ~CLobbyConsole() {
    m_lobby.Leave();
    m_session.Close();
  }
  void Update() {
    CPokerConsole::Update();
    m_lobby.Update();
  }
  // The ids of the lobby messages that arrived from a peer, in order.
  std::vector<u32> LobbyFrom(u32 peer) {
    const CNetGamePeer::CPeerInfo* entry = m_peer.GetPeerInfoByID(peer);
    std::vector<u32> ids;
    for (u32 id : entry != nullptr ? ReceivedIDs(entry->iNetHandle) : std::vector<u32>{}) {
      if (id >= 45 && id <= 53) {
        ids.push_back(id);
      }
    }
    return ids;
  }
  std::vector<u32> Players() const {
    std::vector<u32> ids;
    for (u32 i = 0; i < m_lobby.m_numPlayers; ++i) {
      ids.push_back(m_lobby.m_players[i]->iID);
    }
    return ids;
  }
  std::vector<u32> Observers() const {
    std::vector<u32> ids;
    for (u32 i = 0; i < m_lobby.m_numObservers; ++i) {
      ids.push_back(m_lobby.m_observers[i]->iID);
    }
    return ids;
  }

  CNetPregameLobby m_lobby;
};

inline bool RunLobbies(const std::vector<CLobbyConsole*>& consoles, const std::function<bool()>& condition,
                       u32 timeoutMs = 60000) {
  return RunConsolesUntil(consoles, condition, timeoutMs, {});
}

// The option definitions a blueprint names by default, with one value option ("hair": short
// or long) and the player profiles of the network game, each naming its blueprint table.
inline void SetUpBlueprintTables() {
  CTable* global = CTable::s_pGlobalTable;
  CTable* options = global->AddTable(ID("CustomPlayerOptions"));
  CTable* hair = options->AddTable(ID("hair"));
  hair->AddSysID(ID("OptionType"), 0xA5A994F1);
  CTable* values = hair->AddTable(ID("Values"));
  values->AddTable(ID("short"));
  values->AddTable(ID("long"));
  global->AddTable(ID("CustomPlayerBlueprint"))->AddSysID(ID("hair"), ID("long"));
  CTable* dealer = global->AddTable(ID("dealer_blueprints"))->AddTableToTail();
  dealer->AddSysID(ID("hair"), ID("short"));
}

// A network game's set-up: an open table of up to four players and two observers; the heap
// the game's session is made on.
inline void SetUpNetGame(eNetGameType type = NETGAMETYPE_OPEN_TABLE) {
  if (!MemHeapExists(ID("HeapLogicalGame"))) {
    MemAliasHeap(ID("HeapLogicalGame"), STRATEGY_HI_LO, ID("HeapTest"));
  }
  CLevelManager* levels = CLevelManager::Get();
  levels->SetNetGame(1);
  levels->SetNetGameType(type);
  levels->SetCurrentGameType(PG_TEXAS_HOLD_EM);
  levels->SetNumberOfPlayers(4);
  levels->SetNumberOfBots(0);
  levels->SetMaxObservers(2);
  levels->m_iNumObservers = 0;
  levels->m_iBuyIn = 10000;
  levels->SetClientObserving(false);
  CUnlockablesManager::Get().m_CurrentWagerChip = 0;
  CUnlockablesManager::Get().m_CurrentWagerSeries = 0;
}

}  // namespace lobby_test
