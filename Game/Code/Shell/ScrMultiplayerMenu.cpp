// The multiplayer menus' own steps: once net mode is up, the console's game peer starts
// under the player's name with the local network's match-making, whose answers advertise
// the hosted set-up (until then hosting and finding a game are greyed); the hosting screen's
// network game set-up.
#include <cstdio>

#include "Game/Code/CareerManager.h"
#include "Game/Code/LevelManager.h"
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/LAN/CLANMatchMakingSession.h"
#include "MatchMaking/LAN/LANMatchMaking.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetStartUp.h"
#include "NetTransport/CNetTransport.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// The global table's sub-table of the hosted session's tags.
const u32 kSessionTags = 0xAEE380FB;

// The player's name at the table: the career's, else a plain one.
const char* Nickname() {
  const char* name = CCareerManager::Get()->GetUserCareerName();
  return name[0] != '\0' ? name : "Player";
}

bool StartGamePeer() {
  CNetTransport* transport = CNetTransport::m_pNetTransport;
  if (transport == nullptr || !transport->IsInNetMode()) {
    return false;
  }
  if (CNetGamePeer::Get().GetConnStatus() == CNetGamePeer::NOT_INITIALIZED) {
    if (!NetStartGamePeer(Nickname())) {
      return false;
    }
    LANMatchMakingSession().SetAdvertisedTags(kSessionTags);
  }
  return CMatchMaking::Get().GetCurrentMode() == MATCHMAKING_MODE_LAN ||
         CMatchMaking::Get().SetCurrentMode(MATCHMAKING_MODE_LAN);
}

// The menu lines that need the game peer, named by the parameter "NetItems".
void ShowNetItems(const CTable* params, bool ready) {
  CTable* items = nullptr;
  if (params == nullptr || !params->TryToGetTable(SYSID("NetItems"), items)) {
    return;
  }
  for (int i = 0; i < items->m_iNumItems; ++i) {
    u32 name = 0;
    CShObject* item = items->TryToGetSysIDByIndex(i, name) ? CShManager::GetShObject(name, false) : nullptr;
    if (item != nullptr && (item->m_bGreyed != 0) == ready) {
      if (ready) {
        item->UnGreyOut();
      } else {
        item->GreyOut();
      }
    }
  }
}

int ScrProcMultiplayerMenu(CNamedClass*, CTable* params) {
  const bool ready = StartGamePeer() && CNetGamePeer::Get().GetConnStatus() == CNetGamePeer::NOT_CONNECTED;
  ShowNetItems(params, ready);
  return 1;
}

// The hosting screen sets up a network game of the last network game type, at the current
// level or the first one owned, named for the player unless it has a name.
int ScrInitHostGameMenu(CNamedClass*, CTable*) {
  CNetGamePeer& peer = CNetGamePeer::Get();
  if (peer.GetCurrentParams().m_gameName[0] == '\0') {
    char name[CNetGamePeer::MAX_GAME_NAME_LEN + 1];
    std::snprintf(name, sizeof name, "%s's Game", Nickname());
    peer.SetGameName(name);
  }
  CLevelManager* levels = CLevelManager::Get();
  levels->m_iIsTournament = TOURNAMENT_NONE;
  levels->SetNetGame(1);
  levels->SetCurrentGameTypeParameters(levels->m_CurrNetGameType);
  CTable choice;
  if (levels->GetCurrentLevelID() != 0) {
    choice.AddSysID(SYSID("level"), levels->GetCurrentLevelID());
  }
  levels->ChooseOwnedLevel(&choice);
  return 1;
}

CScriptFuncEntry s_aFuncScrMultiplayerMenu[] = {
    {"ScrProcMultiplayerMenu", ScrProcMultiplayerMenu},
    {"ScrInitHostGameMenu", ScrInitHostGameMenu},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrMultiplayerMenu(s_aFuncScrMultiplayerMenu);

}  // namespace
