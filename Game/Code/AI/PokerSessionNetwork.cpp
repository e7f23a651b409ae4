// The session in networked play: set-up on host and client, the observers of the game
// peer and the message registry, the state factory, the handshake calls of the lobby and
// the game flow, and the host's steps of each update.
#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerMessageSink.h"
#include "Game/Code/AI/PokerNetMessages.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/PokerSessionNet.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Sets a session up for networked play, ties it to its game peer and state engine, and runs the
// start handshake. The calls follow an order guarded by m_sessionStatus: CreateNetSession, then
// JoinRemoteSession on a client or StartNetSession on the host, then SetNetSessionReady on either.
// The host's update steps wait for m_iNumPeersLoading to reach zero before they start or cancel
// the session, or seat late players. The observers built here pass incoming messages and peer
// events to the session, and the factory lets the state engine find its objects by name.
CPokerSession::CNetHandlers::CNetHandlers(CPokerSession* session)
    : m_stateFactory(session),
      m_messageHandler(session),
      m_playerHandler(session, &CPokerSession::OnPlayerEvent),
      m_hostMigrationHandler(session, &CPokerSession::OnHostMigrationEvent),
      m_connectionHandler(session) {}

void CPokerSession::CNetHandlers::CMessageHandler::HandleEvent(const CNetMsgRegistry::CMsgEvent& e) {
  // The peers are compared by address, so sessions bound to different peers each handle only their
  // own traffic.
  if (&CNetGamePeer::Receiving() == &m_pSession->GamePeer()) {
    m_pSession->HandleMessage(e);
  }
}

void CPokerSession::CConnectionHandler::HandleEvent(const CNetGamePeer::CConnectionEvent& e) {
  if (e.m_eType == CNetGamePeer::EVENT_DISCONNECTED) {
    // Zero counts are enough to empty both lists, because their entries are read only up to the
    // count.
    m_pSession->m_iNumPeersLoading = 0;
    m_pSession->m_iNumWaitingToJoin = 0;
    m_pSession->m_iNumWaitingToStart = 0;
  }
}

CNetStateObject* CPokerSession::CStateFactory::CreateStateObject(u32 name, bool remote) {
  return m_pSession->CreateStateObject(name, remote);
}

// Null for either pointer selects the shared instance. Call this before CreateNetSession, which
// starts the engine and registers its handlers with the peer in force at that moment.
void CPokerSession::BindNetwork(CNetGamePeer* peer, CNetStateEngine* engine) {
  m_pGamePeer = peer;
  m_pStateEngine = engine;
}

CNetGamePeer& CPokerSession::GamePeer() const { return m_pGamePeer != nullptr ? *m_pGamePeer : CNetGamePeer::Get(); }

CNetStateEngine& CPokerSession::StateEngine() const {
  return m_pStateEngine != nullptr ? *m_pStateEngine : CNetStateEngine::Get();
}

bool CPokerSession::InNetGame() const {
  // The mode is tested first, so a local session never asks the game peer for its status.
  return m_netMode != SESSION_LOCAL && GamePeer().GetConnStatus() == CNetGamePeer::IN_GAME;
}

// Returns the first player in use that carries the peer id, or null. Unused slots are skipped
// because they may still hold an id; a player marked as disconnected is still found.
CPokerPlayer* CPokerSession::FindPlayerByPeer(u32 peer) const {
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    CPokerPlayer* player = m_PlayerList[i];
    if (player->m_usage != CPokerPlayer::USAGE_NOT_IN_USE && player->m_peerID == peer) {
      return player;
    }
  }
  return nullptr;
}

// The range check for table indexes that come from messages: with 3 tables, 0 to 2 give a table,
// while -1 and 3 give null.
CPokerGame* CPokerSession::NetGame(int i) const { return i >= 0 && i < m_NumberOfGames ? m_GameList[i] : nullptr; }

void CPokerSession::SendToPeer(u32 peer, const CNetMessage& message) {
  gPokerMessageSink().SendTo(GamePeer(), peer, message);
}

void CPokerSession::SendToRemotePlayers(const CNetMessage& message) {
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    const CPokerPlayer* player = m_PlayerList[i];
    // A player who has only a slot and no seat is passed over. He gets his start message later,
    // from HandleClientReady or UpdateHostPlayers.
    if (player->HasPeer() &&
        (player->m_usage == CPokerPlayer::USAGE_IN_GAME || player->m_usage == CPokerPlayer::USAGE_OBSERVING)) {
      SendToPeer(player->m_peerID, message);
    }
  }
}

void CPokerSession::AddPlayerState(CPokerPlayer* player) {
  // The object is given by name, not by pointer, so the name must be one that CreateStateObject
  // can find.
  StateEngine().AddLocalStateObject(player->GetName(), 0, 0, PLAYER_OBJECT_UPDATE_PRIORITY);
}

// --- Set-up and release -------------------------------------------------------------

bool CPokerSession::CreateNetSession() {
  CNetGamePeer& peer = GamePeer();
  SysAssert(peer.GetConnStatus() == CNetGamePeer::IN_GAME, "CPokerSession::CreateSession - ERROR! Not in a net game!\n");
  // Must precede the table count below, which depends on tournMode.
  if (m_sessionParams.netGameType == NETGAMETYPE_MULTITABLE) {
    m_sessionParams.tournMode = TOURNAMENT_MULTI_TABLE;
  }
  const int maxPlayers = static_cast<int>(peer.GetCurrentParams().m_iMaxPlayers);
  // Slots for remote players and bots come out of one pool, so their sum has to fit the session's
  // fixed limit.
  SysAssert(maxPlayers + m_sessionParams.numBots <= kMaxSessionPlayers,
            "CPokerSession::CreateSession - ERROR! max players (%d) + num bots (%d) > MAX_SESSION_PLAYERS (%d)!\n",
            maxPlayers, m_sessionParams.numBots, kMaxSessionPlayers);
  const int n = CreatePlayers(maxPlayers + m_sessionParams.numBots);
  InitPlayerProfiles();
  // The engine is given a pointer to the factory inside the handlers, so they have to exist before
  // it starts and outlast it.
  m_pNetHandlers = new CNetHandlers(this);
  StateEngine().Start(&m_pNetHandlers->m_stateFactory);

  const int seats = gSeatsPerTable(m_sessionParams.gameType);
  // Rounds up to whole tables: 10 players at 4 seats give 9 / 4 + 1 = 3 tables, and 8 players give
  // 7 / 4 + 1 = 2. Other modes use one table.
  const int tables = m_sessionParams.tournMode == TOURNAMENT_MULTI_TABLE ? (n - 1) / seats + 1 : 1;
  for (int t = 0; t < tables; ++t) {
    CPokerGame* game = CreateGame();
    game->SetState(GS_INACTIVE);
    game->SetPendingGameState(GS_INACTIVE);
  }
  // Runs after the tables were created, since each is added under its own name.
  if (m_netMode == SESSION_HOST) {
    StateEngine().AddLocalStateObject(GetName(), CNetStateObject::SOF_WRITE_ONLY, CNetStateObject::SOF_READ_ONLY,
                                      SESSION_OBJECT_UPDATE_PRIORITY);
    for (int t = 0; t < m_NumberOfGames; ++t) {
      StateEngine().AddLocalStateObject(m_GameList[t]->GetName(), CNetStateObject::SOF_WRITE_ONLY,
                                        CNetStateObject::SOF_READ_ONLY, GAME_OBJECT_UPDATE_PRIORITY);
    }
  }
  // Handlers are registered once the players and tables exist, because the events they pass on
  // look both up.
  CNetMsgRegistry::Get().AddMessageHandler(&m_pNetHandlers->m_messageHandler);
  peer.AddEventHandler(&m_pNetHandlers->m_hostMigrationHandler);
  peer.AddEventHandler(&m_pNetHandlers->m_connectionHandler);
  peer.AddEventHandler(&m_pNetHandlers->m_playerHandler);

  if (m_netMode == SESSION_CLIENT) {
    // Every player is played elsewhere until the host names this console's own.
    for (int i = 0; i < m_MaxSessionPlayers; ++i) {
      m_PlayerList[i]->m_bIsLocal = false;
    }
    for (int t = 0; t < m_NumberOfGames; ++t) {
      CPokerGame* game = m_GameList[t];
      game->m_netMode = SESSION_CLIENT;
      game->CreateNudgeParamTable();
      game->m_TickerInfoModNumber = 4;
    }
    // A client stops here with no player of its own. JoinRemoteSession requires this status.
    m_sessionStatus = STATUS_NOT_JOINED;
    return true;
  }

  CPokerPlayer* host = AddPlayerToSession();
  // The host's player carries a peer id like the remote ones, so StartNetSession counts it as
  // loading but sends it no message.
  host->SetPeerID(CNetGamePeer::HOST_PEER_ID);
  host->SetPlayerName(peer.GetNickName());
  host->SetAI(false);
  host->m_bIsLocal = true;
  host->SetUsage(CPokerPlayer::USAGE_IN_GAME);
  m_pKeyPlayer = host;
  AddPlayerState(host);
  for (int b = 1; b <= m_sessionParams.numBots; ++b) {
    CPokerPlayer* bot = AddPlayerToSession();
    // Running out of slots is no error; the session goes on with fewer bots.
    if (bot == nullptr) {
      break;
    }
    char name[CPokerPlayer::kNameSize];
    snprintf(name, sizeof(name), "Bot %d", b);
    bot->SetPlayerName(name);
    bot->SetAI(true);
    // Having no peer keeps bots out of the loading count in StartNetSession.
    bot->SetPeerID(CPokerPlayer::kNoPeer);
    bot->m_bIsLocal = true;
    bot->SetUsage(CPokerPlayer::USAGE_IN_GAME);
    AddPlayerState(bot);
  }
  // Seating needs the usage set on the host and the bots above, and host->m_pGame is read only
  // after it.
  ReseatPlayers();
  if (m_sessionParams.tournMode != TOURNAMENT_MULTI_TABLE && host->m_pGame != nullptr) {
    host->m_pGame->SetKeyPlayer(host);
    host->m_pGame->m_KeyPlayerGameOverFlag = 0;
  }
  m_sessionStatus = STATUS_NOT_STARTED;
  return true;
}

// The handler pointer doubles as the mark of a networked set-up, so a second call, or a call on a
// session never set up, does nothing.
void CPokerSession::ReleaseNetSession() {
  if (m_pNetHandlers == nullptr) {
    return;
  }
  // The engine must stop before the handlers are deleted, because it was started with the factory
  // they contain.
  if (StateEngine().IsStarted()) {
    StateEngine().Stop();
  }
  delete m_pNetHandlers;
  m_pNetHandlers = nullptr;
}

// Despite its name it allocates nothing: it returns the session itself, a table or a player whose
// name matches, and null with a log line for an unknown name.
CNetStateObject* CPokerSession::CreateStateObject(u32 name, bool) {
  if (name == GetName()) {
    return this;
  }
  for (int t = 0; t < m_NumberOfGames; ++t) {
    if (m_GameList[t]->GetName() == name) {
      return m_GameList[t];
    }
  }
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    if (m_PlayerList[i]->GetName() == name) {
      return m_PlayerList[i];
    }
  }
  SysMessage("CPokerSession::CreateStateObject - State engine requested unexpected object '%s'!\n",
             GetStringFromSysID(name));
  return nullptr;
}

// --- The handshake calls --------------------------------------------------------------

int CPokerSession::JoinRemoteSession(bool asObserver) {
  if (m_netMode != SESSION_CLIENT) {
    SysMessage("CPokerSession::JoinRemoteSession - ERROR! Function only valid for clients of a net game!\n");
    return 0;
  }
  // The status leaves STATUS_NOT_JOINED below, so a second call is refused instead of sending
  // another request.
  if (m_sessionStatus != STATUS_NOT_JOINED) {
    SysMessage("CPokerSession::JoinRemoteSession - ERROR! Session in invalid state!\n");
    return 0;
  }
  // Kept because SetNetSessionReady repeats the choice in its ready message.
  m_bKeyPlayerObserving = asObserver ? 1 : 0;
  m_sessionStatus = STATUS_JOINING;
  CNetMsg_PokerJoinRequest message;
  message.m_bObserver = asObserver;
  SendToPeer(CNetGamePeer::HOST_PEER_ID, message);
  return 1;
}

void CPokerSession::TakeLookFromProfile(CPokerPlayer* player) {
  gSetReplicated(*player, player->m_Personality, player->GetPersonalityFromProfile(player->m_pPlayerProfile),
                 CPokerPlayer::GROUP_IDENTITY);
}

// Asks the remote peers to load their table and counts every player with a peer id as loading, the
// host's own included. SetNetSessionReady later takes the host off that count, and
// HandleClientReady the others.
int CPokerSession::StartNetSession() {
  if (m_netMode == SESSION_CLIENT) {
    SysMessage("CPokerSession::StartNetSession - ERROR! Call not valid when a client!\n");
    return 0;
  }
  if (m_sessionStatus != STATUS_NOT_STARTED) {
    SysMessage("CPokerSession::StartRemoteSession - ERROR! Trying to start remote session when not ready!\n");
    return 0;
  }
  if (m_pKeyPlayer != nullptr) {
    TakeLookFromProfile(m_pKeyPlayer);
  }
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    CPokerPlayer* player = m_PlayerList[i];
    if (player->m_usage == CPokerPlayer::USAGE_NOT_IN_USE || player->m_peerID == CPokerPlayer::kNoPeer) {
      continue;
    }
    if (player->m_peerID != CNetGamePeer::HOST_PEER_ID) {
      CNetMsg_PokerReadyRequest message;
      // A player without a table is pointed at table 0.
      message.m_focusedGameIndex = player->m_pGame != nullptr ? player->m_pGame->m_SessionGameIndex : 0;
      SendToPeer(player->m_peerID, message);
    }
    player->SetPendingReady(true);
    SetNumPeersLoading(m_iNumPeersLoading + 1);
  }
  if (m_pKeyPlayer != nullptr && m_pKeyPlayer->m_pGame != nullptr) {
    m_FocusedGameIndex = m_pKeyPlayer->m_pGame->m_SessionGameIndex;
    m_pKeyPlayer->m_pGame->m_AssetType = GAME_ASSETS_ALL;
  }
  SysMessage("CPokerSession::StartNetSession - Session starting.  Awaiting clients...\n");
  m_sessionStatus = STATUS_PENDING_READY;
  return 1;
}

// Reports that this console has finished loading. A client tells the host by message; the host
// lowers the count directly for its own player.
int CPokerSession::SetNetSessionReady() {
  if (m_sessionStatus != STATUS_PENDING_READY) {
    SysMessage("CPokerSession::SetNetSessionReady - Not in STATUS_PENDING_READY state!\n");
    return 0;
  }
  if (m_netMode == SESSION_CLIENT) {
    if (!InNetGame()) {
      SysMessage("CPokerSession::SetNetSessionReady - Cannot call when not in an active net game!\n");
      return 0;
    }
    CNetMsg_PokerClientReady message;
    message.m_bObserver = m_bKeyPlayerObserving != 0;
    SendToPeer(CNetGamePeer::HOST_PEER_ID, message);
  } else if (m_pKeyPlayer != nullptr && m_pKeyPlayer->m_bPendingReady) {
    m_pKeyPlayer->SetPendingReady(false);
    SetNumPeersLoading(m_iNumPeersLoading - 1);
  }
  // The early returns leave the status as it was, so a failed call can be repeated. From here the
  // host waits in UpdateHostStart and a client waits for the session start message.
  m_sessionStatus = STATUS_STARTING;
  return 1;
}

// Marks the players and observers at one table as loading or loaded and moves the count by the
// number whose flag really changed. If one of three is already pending, loading raises the count
// by 2, and repeating the call adds 0.
void CPokerSession::SetTableIsLoading(int table, bool loading) {
  const CPokerGame* game = NetGame(table);
  if (game == nullptr || m_netMode == SESSION_LOCAL) {
    return;
  }
  int changed = 0;
  for (CPokerPlayer* player : game->m_PlayerList) {
    if (player != nullptr && player->m_usage == CPokerPlayer::USAGE_IN_GAME && player->HasPeer() &&
        player->m_bPendingReady != loading) {
      player->SetPendingReady(loading);
      ++changed;
    }
  }
  for (int i = 0; i < game->m_NumObservers; ++i) {
    CPokerPlayer* observer = game->m_ObserverList[i];
    if (observer != nullptr && observer->m_usage == CPokerPlayer::USAGE_OBSERVING && observer->HasPeer() &&
        observer->m_bPendingReady != loading) {
      observer->SetPendingReady(loading);
      ++changed;
    }
  }
  SetNumPeersLoading(loading ? m_iNumPeersLoading + changed : m_iNumPeersLoading - changed);
}

// --- The host's steps of each update ----------------------------------------------------

void CPokerSession::UpdateHostStart() {
  // STATUS_STARTING means that the host itself is ready, and a zero count that no peer is still
  // loading.
  if (m_sessionStatus != STATUS_STARTING || m_iNumPeersLoading != 0) {
    return;
  }
  int inGame = 0;
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    inGame += m_PlayerList[i]->m_usage == CPokerPlayer::USAGE_IN_GAME ? 1 : 0;
  }
  // Bots count as players, so a host with one bot can start, while a host alone gets a cancelled
  // session.
  if (inGame > 1 && InNetGame()) {
    m_sessionStatus = STATUS_STARTED;
    SysMessage(" STARTING HOST POKER SESSION \n");
    SendToRemotePlayers(CNetMsg_PokerSessionStart());
    return;
  }
  m_sessionStatus = STATUS_CANCELLED;
  SysMessage(" POKER SESSION CANCELLED \n");
  // Without a connection the session is still cancelled here, but no message is sent.
  if (InNetGame()) {
    CNetMsg_PokerSessionFinish finish;
    finish.m_bSessionCancelled = true;
    GamePeer().SendMessage(&finish, true);
  }
}

// Brings a peer who arrives in mid-game to the table's present phase. During betting two more
// events follow, for the player who is up and the one displayed.
void CPokerSession::SendCatchUpEvents(u32 peer, int table) {
  const CPokerGame* game = NetGame(table);
  if (game == nullptr) {
    return;
  }
  CNetMsg_PokerAddExternalEvent event;
  event.m_gameIndex = table;
  event.m_eventType = NS_SKIP_TO_PHASE;
  event.m_param1 = static_cast<u32>(game->m_GamePhase);
  SendToPeer(peer, event);
  if (game->m_GameState == GS_BETTING) {
    // The same event object is sent again, so the phase left in the first parameter has to be
    // cleared.
    event.m_param1 = 0;
    event.m_eventType = NS_NEW_UP_PLAYER;
    SendToPeer(peer, event);
    event.m_eventType = NS_NEW_DISPLAYED_PLAYER;
    SendToPeer(peer, event);
  }
}

// Seats the queued players of an open table, then removes the disconnected ones. Both steps wait
// until no peer is loading.
void CPokerSession::UpdateHostPlayers() {
  if (m_iNumPeersLoading != 0) {
    return;
  }
  if (m_iNumWaitingToStart > 0 && m_sessionParams.netGameType == NETGAMETYPE_OPEN_TABLE) {
    CPokerPlayer* seated[kMaxSessionPlayers];
    int n = 0;
    for (u32 w = 0; w < m_iNumWaitingToStart; ++w) {
      CPokerPlayer* player = FindPlayerByPeer(m_StartWaitList[w]);
      // The peer may have gone since it was queued, and a negative result means that it got no
      // seat. Only the players really seated go into the array for the messages below.
      if (player != nullptr && AddPlayerToGame(player, 0, false) >= 0) {
        player->SetUsage(CPokerPlayer::USAGE_IN_GAME);
        seated[n++] = player;
      }
    }
    // One flush after all seats are given sends the new state out ahead of the start messages.
    StateEngine().FlushAllStateObjects();
    const CNetMsg_PokerSessionStart start;
    for (int i = 0; i < n; ++i) {
      SendToPeer(seated[i]->m_peerID, start);
      m_GameList[0]->AddExternalEvent(NS_SESSION_PLAYER_ADDED, static_cast<u32>(seated[i]->m_SessionPlayerIndex), 0,
                                      false);
    }
    // A separate pass, so that all the start messages and player-added events are issued before
    // the first catch-up event.
    for (int i = 0; i < n; ++i) {
      SendCatchUpEvents(seated[i]->m_peerID, 0);
    }
    SetNumWaitingToStart(0);
  }
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    if (m_PlayerList[i]->m_usage == CPokerPlayer::USAGE_DISCONNECTED) {
      DisconnectPlayerFromSession(m_PlayerList[i]);
    }
  }
}
