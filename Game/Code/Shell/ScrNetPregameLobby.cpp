// The pre-game lobby screen's functions: opening and leaving the lobby, its player list, the
// start buttons' help, the waiting message while the game's data travels, the status line and
// the move from the lobby into the game.
#include <cstdio>

#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/NetPregameLobby.h"
#include "MatchMaking/CMatchMaking.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Drives the lobby screen through script functions that share the one CNetPregameLobby object.
// EnterPregameLobby opens the lobby; until then ProcPregameLobby returns 0 and does nothing. From
// then on each ProcPregameLobby call refreshes the help and the waiting message, starts the
// match-making session when an automatic countdown has run out, and moves to the game once the
// session is active and no data is awaited. A manual start by the host only asks for the session,
// and the same polling carries it the rest of the way.
const u32 kStartingMsgBox = SYSID("StartingMsgBox");
const u32 kSessionStartingMessage = SYSID("SessionStartingMessage");
const u32 kMessageCode = SYSID("MessageCode");
const u32 kSessionCancelled = SYSID("SessionCancelled");
const char* const kWaitingForPlayers = "Waiting for players to join...";

CNetPregameLobby* Lobby() { return CNetPregameLobby::Get(); }
bool IsHost() { return CNetGamePeer::Get().IsHost(); }

CMatchMakingSession::EStatus MatchMakingStatus() { return CMatchMaking::Get().GetSessionStatus(); }
// Host and client both count as active, so the last steps of ProcPregameLobby run alike on both
// sides. STARTING does not count.
bool MatchMakingActive() {
  const CMatchMakingSession::EStatus status = MatchMakingStatus();
  return status == CMatchMakingSession::ACTIVE_HOST || status == CMatchMakingSession::ACTIVE_CLIENT;
}

// Shows or hides a help object of the screen; a missing one must not be required.
void ShowHelp(const char* name, bool shown, bool required) {
  CShObject* help = CShObjectList::Get()->GetShObject(CStringToID(name));
  SysAssert(help != nullptr || !required, "ProcPregameLobby - ERROR! The screen has no %s!\n", name);
  if (help != nullptr) {
    help->RecvMessage(shown ? ShMsg().Unhide : ShMsg().Hide, 0, nullptr, nullptr, false);
  }
}

// One help pair: the plain object or its video form, as the video display says; or neither.
void ShowHelpPair(const char* plain, const char* video, bool shown, bool required) {
  // The form not in use is sent Hide on every call, so a change of m_bVideoDisplay swaps the two
  // at the next one. With shown and video both true, the plain object is hidden and the video one
  // unhidden.
  const bool withVideo = Lobby()->m_bVideoDisplay;
  ShowHelp(plain, shown && !withVideo, required);
  ShowHelp(video, shown && withVideo, false);
}

// The waiting message's description: P's own table under "StartingMsgBox" or the global table
// a SysID there names.
CTable* WaitingMessage(CTable* params) {
  return params != nullptr ? gShFindTable(*params, kStartingMsgBox) : nullptr;
}

void ShowWaitingMessage(CTable* params) {
  CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
  // A box with this code stays up: the waiting message must not replace it.
  if (box.IsActive() && box.m_iMessageCode == kSessionStartingMessage) {
    return;
  }
  const CMatchMakingSession::EStatus status = MatchMakingStatus();
  // Wanted in two stretches: while the session starts, then while it is active but data is still
  // awaited.
  const bool wanted =
      status == CMatchMakingSession::STARTING || (MatchMakingActive() && Lobby()->IsWaitingForData());
  CTable* message = wanted ? WaitingMessage(params) : nullptr;
  if (message == nullptr) {
    return;
  }
  u32 code = 0;
  message->TryToGetSysID(kMessageCode, code);
  // ProcPregameLobby comes here repeatedly, so a message already showing under this code is left
  // alone and not opened afresh.
  if (box.IsActive() && box.m_iMessageCode == code) {
    return;
  }
  box.ExitMessage();
  box.NewMessage(*message);
}

int EnterPregameLobby(CNamedClass*, CTable*) {
  // A repeated call still returns 1, but neither enters the lobby nor locks the pad a second time.
  if (Lobby()->InLobby()) {
    SysMessage("EnterPregameLobby - WARNING! Called multiple times!\n");
    return 1;
  }
  Lobby()->Enter();
  gLockDeferredControlPad(true);
  return 1;
}

int ProcPregameLobby(CNamedClass*, CTable* params) {
  CNetPregameLobby* lobby = Lobby();
  if (!lobby->InLobby()) {
    return 0;
  }
  const bool host = IsHost();
  const bool startButton = host && lobby->CanStartGame() && !lobby->m_bIsAutoStart;
  ShowHelpPair("NormalHelp", "NormalHelp_Video", !startButton, true);
  if (host) {
    ShowHelpPair("StartGameHelp", "StartGameHelp_Video", startButton, true);
  }
  // The countdown can stay at 0 over several calls; the WAITING_HOST test stops StartSession from
  // being called again once the status has moved on.
  if (host && lobby->m_bIsAutoStart && lobby->CanStartGame() && lobby->GetAutoStartTimeRemaining() == 0 &&
      MatchMakingStatus() == CMatchMakingSession::WAITING_HOST) {
    CMatchMaking::Get().StartSession();
  }
  // Must come before the active test below, which returns early while the session is still
  // STARTING and its message is due.
  ShowWaitingMessage(params);
  if (!MatchMakingActive()) {
    return 1;
  }
  // The box is closed here because ShowWaitingMessage only exits a message to put up another.
  if (!lobby->IsWaitingForData()) {
    CShManager* shell = CShManager::Get();
    lobby->StartGame();
    shell->m_cScreenMessageBox.ExitMessage();
    shell->m_bAlwaysProcHUD = true;
    gLockDeferredControlPad(true);
    shell->ForewardToShellScreen(0, 0);
  } else if (gs_Poker.m_sessionStatus == STATUS_CANCELLED) {
    CNetGamePeer::Get().Disconnect(kSessionCancelled, false);
  }
  return 1;
}

int UpdatePregameLobbyPlayerList(CNamedClass* caller, CTable* params) {
  CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(caller);
  SysAssert(menu != nullptr, "UpdatePregameLobbyPlayerList - ERROR! must be called on a menu's proc func!\n");
  if (!Lobby()->IsListUpdated()) {
    return 1;
  }
  CTable* global = CTable::s_pGlobalTable;
  CTable* row = nullptr;
  CTable* header = nullptr;
  u32 rowName = 0;
  u32 headerName = 0;
  // The parameters hold only the names of the two templates; the tables themselves come from the
  // global table. The chain stops at the first one missing.
  SysAssert(params != nullptr && params->TryToGetSysID(SYSID("MenuItemTemplate"), rowName) &&
                params->TryToGetSysID(SYSID("GroupHeaderTemplate"), headerName) &&
                global->TryToGetTable(rowName, row) && global->TryToGetTable(headerName, header),
            "UpdatePregameLobbyPlayerList - ERROR! Needs MenuItemTemplate and GroupHeaderTemplate!\n");
  Lobby()->UpdatePlayerListMenu(menu, row, header);
  char players[64];
  Lobby()->FormatPlayersHeader(players, sizeof players);
  SysMessage("UpdatePregameLobbyPlayerList - %s\n", players);
  return 1;
}

int LeavePregameLobby(CNamedClass*, CTable*) {
  gClearDefaultControlPad(true);
  Lobby()->Leave();
  return 1;
}

// Refuses with 0 on a client, and under automatic start, where ProcPregameLobby makes the
// StartSession call itself. A return of 1 means the session was asked for, not that the game has
// begun.
int StartGameFromPregameLobby(CNamedClass*, CTable*) {
  CNetPregameLobby* lobby = Lobby();
  if (!IsHost() || lobby->m_bIsAutoStart) {
    return 0;
  }
  if (!lobby->CanStartGame()) {
    SysMessage("StartGameFromPregameLobby - Not enough players to start game\n");
    return 0;
  }
  CMatchMaking::Get().StartSession();
  return 1;
}

int TogglePregameDisplay(CNamedClass*, CTable*) { return 0; }

int GetPregameLobbyStatusString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const CNetPregameLobby* lobby = Lobby();
  char text[64];
  if (lobby->m_bInGame) {
    std::snprintf(text, sizeof text, "Starting Game...");
  } else if (!lobby->m_bIsAutoStart) {
    std::snprintf(text, sizeof text, "%s",
                  !IsHost() ? "Waiting for host to start the game...\n"
                            : (lobby->CanStartGame() ? "Waiting for you to start the game...\n" : kWaitingForPlayers));
  } else if (lobby->CanStartGame()) {
    // Whole seconds, rounded down: 95500 ms gives 95, shown as 1:35. Below 1000 ms the text reads
    // 0:00, though ProcPregameLobby still waits for exactly 0.
    const u32 seconds = lobby->GetAutoStartTimeRemaining() / 1000;
    std::snprintf(text, sizeof text, "Game starts in %u:%02u", seconds / 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%s", kWaitingForPlayers);
  }
  params->AddString(SYSID("value"), text);
  return 1;
}

CScriptFuncEntry s_aFuncScrNetPregameLobby[] = {
    {"EnterPregameLobby", EnterPregameLobby},
    {"ProcPregameLobby", ProcPregameLobby},
    {"UpdatePregameLobbyPlayerList", UpdatePregameLobbyPlayerList},
    {"LeavePregameLobby", LeavePregameLobby},
    {"StartGameFromPregameLobby", StartGameFromPregameLobby},
    {"TogglePregameDisplay", TogglePregameDisplay},
    {"GetPregameLobbyStatusString", GetPregameLobbyStatusString},
    {nullptr, nullptr},
};
// Defined after its array, since objects within one file are initialised in the order of their
// definitions.
CScriptFuncTable s_cFuncScrNetPregameLobby(s_aFuncScrNetPregameLobby);

}  // namespace
