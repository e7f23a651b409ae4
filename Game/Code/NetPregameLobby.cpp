// The lobby's life: entering and leaving, the frame's work, the start of the game, the
// countdown and the events of the game peer and the camera.
#include "Game/Code/NetPregameLobby.h"

#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/NetPregameLobbyMessages.h"
#include "Game/Code/Unlockables.h"
#include "MatchMaking/CMatchMaking.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "VideoChat/CVideoChat.h"

namespace {
// Carries a console through three conditions, kept in m_bInLobby and m_bInGame: outside, gathering
// in the lobby, and playing. Enter, StartGame and Leave move between them, while Update does the
// frame's work and events from the game peer report players leaving, lost connections and a change
// of host. The host creates the poker session and serves the blueprint transfers; a client
// announces itself to the host and sends its own blueprint once its session is far enough along.
// The countdown hangs on m_iAutoStartTime, where 0 means stopped. Peer and session are reached
// through Peer() and Session(), so that several lobbies can live in one process.
const u32 kPlayerLeaving = SYSID("PlayerLeaving");
const u32 kDisconnectedEvent = SYSID("DisconnectedEvent");
const u32 kNetworkPlayers = SYSID("network_players");
const u32 kHeapLogicalGame = SYSID("HeapLogicalGame");
const u32 kMigrationFailed = 0x028C67C8;
const u32 kRoomLayoutHolder = 0x327A54F7;
const u32 kPersonalRoomLayout = SYSID("PersonalRoomLayout");
const u32 kNetworkPersonalRoomLayout = SYSID("NetworkPersonalRoomLayout");
// The two values written to g_iDisableControllerUnplugged: Update writes the first in each frame
// of an active lobby session, and Leave puts back the second.
const int kUnpluggedWarningOff = 15;
const int kUnpluggedWarningOn = -1;

CTable* Global() { return CTable::s_pGlobalTable; }
// Gives 0 when there is no system object; BeginAutoStartTimer must turn that into 1, since a start
// time of 0 means stopped.
u32 Now() { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->GetTime() : 0; }
CLevelManager* Levels() { return CLevelManager::Get(); }

bool MatchMakingActive() {
  const CMatchMakingSession::EStatus status = CMatchMaking::Get().GetSessionStatus();
  return status == CMatchMakingSession::ACTIVE_HOST || status == CMatchMakingSession::ACTIVE_CLIENT;
}

void RunDisconnectedEvent() {
  CTable* handler = nullptr;
  // The lookup only tests that a handler exists; the event itself is run on the global table, not
  // on the table found.
  if (Global()->TryToGetTable(kDisconnectedEvent, handler)) {
    HandleEventOnObject(kDisconnectedEvent, nullptr, Global());
  }
}
}  // namespace

CNetPregameLobby* CNetPregameLobby::Get() {
  // Built on the first call with a null peer and session, so this instance uses the console's own.
  static CNetPregameLobby s_cNetPregameLobby;
  return &s_cNetPregameLobby;
}

CNetPregameLobby::CNetPregameLobby(CNetGamePeer* pPeer, CPokerSession* pSession)
    : m_bInLobby(false),
      m_bInGame(false),
      m_bListUpdated(false),
      m_bWaitingForData(false),
      m_bVideoDisplay(false),
      m_bReadingRank(false),
      m_bWaitingToSendBlueprint(false),
      m_players(),
      m_observers(),
      m_peers(),
      m_numPlayers(0),
      m_numObservers(0),
      m_iLastMTTPlayersDisplayed(0),
      m_bIsAutoStart(false),
      m_iAutoStartTime(0),
      m_iLastTransferTime(0),
      m_iLastTransferPeerIndex(0),
      m_iCurBPSendPeer(kNoPeer),
      m_pPeer(pPeer),
      m_pSession(pSession),
      m_bInstalled(false),
      m_connectHandler(this, &CNetPregameLobby::OnConnectionEvent),
      m_playerHandler(this, &CNetPregameLobby::OnPlayerEvent),
      m_migrationHandler(this, &CNetPregameLobby::OnHostMigrationEvent),
      m_messageHandler(this, &CNetPregameLobby::OnMessageEvent),
      m_peerEvaluator(this),
      m_webCamHandler(this),
      m_bWebCamAttached(false) {
  // The initialiser list leaves each iID at 0, which is the host's id and not a free record, so
  // the records have to go through ClearPeerInfo before use.
  for (PeerInfo& info : m_peers) {
    ClearPeerInfo(info);
  }
}

CNetPregameLobby::~CNetPregameLobby() {
  DetachObservers();
  // The connection handler is detached here and not in DetachObservers, because it has to outlast
  // Leave and serve the next lobby.
  CNetGamePeer::DetachObserver(m_connectHandler);
  if (m_bInstalled) {
    Peer().RemovePeerEvaluator(&m_peerEvaluator);
  }
}

CNetGamePeer& CNetPregameLobby::Peer() const { return m_pPeer != nullptr ? *m_pPeer : CNetGamePeer::Get(); }
CPokerSession& CNetPregameLobby::Session() const { return m_pSession != nullptr ? *m_pSession : gs_Poker; }
bool CNetPregameLobby::IsHost() const { return Peer().IsHost(); }
u32 CNetPregameLobby::LocalPeerID() const { return Peer().GetLocalPeerID(); }

void CNetPregameLobby::Send(u32 peer, const CNetMessage& message) { Peer().SendMessageTo(peer, &message, true); }

// Undoes what Enter attached. The connection handler and the evaluator, which Update installs,
// stay in place.
void CNetPregameLobby::DetachObservers() {
  CloseCamera();
  CNetGamePeer::DetachObserver(m_playerHandler);
  CNetGamePeer::DetachObserver(m_migrationHandler);
  CNetGamePeer::DetachObserver(m_messageHandler);
}

void CNetPregameLobby::CloseCamera() {
  // The flag makes repeated calls harmless: StartGame closes the camera, and Leave and the
  // destructor come through here again.
  if (m_bWebCamAttached) {
    CWebCam::Get()->RemoveEventHandler(&m_webCamHandler);
    m_bWebCamAttached = false;
  }
}

void CNetPregameLobby::CreatePokerSession(int mode, bool observing) {
  // The order matters: defaults first, then the level's settings over them, then the three fields
  // that a networked game fixes whatever the level says.
  gInitDefaultGameParameters(&globalGameInitParams);
  Levels()->SetGameParameters(&globalGameInitParams);
  globalGameInitParams.numPlayers = Levels()->GetNumberOfPlayers();
  globalGameInitParams.aiGame = 0;
  globalGameInitParams.restoreSavedData = 0;
  // The session's allocations are to come from the logical game heap. The push and pop must stay
  // paired around CreateSession, or later allocations would land in the wrong heap.
  MemPushHeap(kHeapLogicalGame);
  Session().CreateSession(&globalGameInitParams, static_cast<ePokerSessionNetMode>(mode));
  MemPopHeap();
  if (mode == SESSION_CLIENT) {
    Session().JoinRemoteSession(observing);
  }
}

void CNetPregameLobby::Enter() {
  CNetGamePeer& peer = Peer();
  // The connection can be lost between joining and this call. No lobby state has been touched yet,
  // so it is enough to drop a half-made connection, run the disconnect event and close the
  // match-making session.
  if (peer.GetConnStatus() != CNetGamePeer::IN_GAME) {
    if (peer.GetConnStatus() >= CNetGamePeer::CONNECTING) {
      peer.Disconnect(kPlayerLeaving, true);
    }
    SysMessage("CNetPregameLobby::Enter - Disconnected before entering lobby! Firing disconnect event...\n");
    RunDisconnectedEvent();
    CMatchMaking::Get().CloseSession();
    return;
  }
  if (m_bInLobby) {
    return;
  }
  // Coming back from a game, the handlers are still attached, since StartGame does not detach
  // them. Only the old peer records have to go; attaching again would register the handlers twice.
  if (m_bInGame) {
    ClearPeers();
  } else {
    peer.AddEventHandler(&m_playerHandler);
    peer.AddEventHandler(&m_migrationHandler);
    CNetMsgRegistry::Get().AddMessageHandler(&m_messageHandler);
  }
  m_bInGame = false;
  m_bInLobby = true;
  m_bVideoDisplay = false;
  m_bIsAutoStart = false;
  m_bReadingRank = false;
  // A multi-table list is not marked here, because Update marks it when the number of active
  // players changes.
  m_bListUpdated = !Levels()->IsNetMultiTableGame();
  m_bWaitingForData = true;
  const bool observing = Levels()->IsClientObserving();
  if (!observing && CWebCam::Get()->IsInitialized()) {
    CWebCam::Get()->ActivateLocalCamera();
    CVideoChat::Get()->ActivateVideo(true);
    m_bWebCamAttached = CWebCam::Get()->AddEventHandler(&m_webCamHandler);
  }
  gPlayerManager.AssignPlayersForGame(kNetworkPlayers, PM_ASSIGN_NONE, 9, 0, true);
  const u32 chip = CUnlockablesManager::Get().GetCurrentWagerUnlockable(eUNLOCKABLE_COLLECTOR_CHIPS);
  if (IsHost()) {
    // The session is advertised while the consoles gather.
    CMatchMaking::Get().CreateSession();
    CMatchMaking::Get().StartSessionReporting();
    CreatePokerSession(SESSION_HOST, false);
    SetUpHostBlueprints();
    // The host enters itself in the records directly, as peer 0; a client has to send its details,
    // which is the last step of this method.
    AddNewPeerID(CNetGamePeer::HOST_PEER_ID, false);
    if (chip != 0) {
      CGameFlow::Get().AddCollectable(CNetGamePeer::HOST_PEER_ID, chip);
    }
    CVideoChat::Get()->ActivateVoice(true);
    CVideoChat::Get()->SetAutoAddPeerVoices(true);
    return;
  }
  if (CMatchMaking::Get().GetSessionStatus() == CMatchMakingSession::WAITING_CLIENT) {
    CVideoChat::Get()->ActivateVoice(true);
    CVideoChat::Get()->SetAutoAddPeerVoices(true);
  }
  CNetMsg_PregamePlayerDetails details;
  details.m_iPeerID = LocalPeerID();
  details.m_iCollectableWager = chip;
  details.m_bObserver = observing;
  Send(CNetGamePeer::HOST_PEER_ID, details);
}

void CNetPregameLobby::Leave() {
  CNetGamePeer& peer = Peer();
  // This part depends on m_bInLobby and so must run before the flags are cleared. After StartGame
  // it is skipped, and the poker session is not closed here.
  if (m_bInLobby) {
    CMatchMaking::Get().CloseSession();
    CGameFlow::Get().ClearCollectables();
    g_iDisableControllerUnplugged = kUnpluggedWarningOn;
    Session().Close();
    if (peer.GetConnStatus() != CNetGamePeer::NOT_CONNECTED && CWebCam::Get()->IsInitialized()) {
      CWebCam::Get()->DeactivateLocalCamera(false);
      CVideoChat::Get()->ActivateVideo(false);
    }
  }
  if (!m_bInLobby && !m_bInGame) {
    return;
  }
  // The flags go down before the Disconnect below, so a disconnect event it raises finds the lobby
  // already left and OnConnectionEvent returns without calling Leave again.
  m_bInLobby = m_bInGame = m_bListUpdated = m_bWaitingForData = m_bVideoDisplay = m_bReadingRank = false;
  m_bWaitingToSendBlueprint = false;
  m_bIsAutoStart = false;
  m_iAutoStartTime = 0;
  m_iLastTransferTime = 0;
  m_iLastTransferPeerIndex = 0;
  m_iCurBPSendPeer = kNoPeer;
  DetachObservers();
  ClearPeers();
  if (peer.GetConnStatus() != CNetGamePeer::NOT_CONNECTED) {
    peer.Disconnect(kPlayerLeaving, false);
  }
  // Removes the room layout that OnHostMigrationEvent may have stored.
  Global()->Delete(kRoomLayoutHolder);
}

void CNetPregameLobby::Update() {
  CNetGamePeer& peer = Peer();
  // Stands before the lobby test, so connecting peers can be judged and disconnects noticed before
  // the first Enter.
  if (!m_bInstalled && peer.GetConnStatus() != CNetGamePeer::NOT_INITIALIZED) {
    m_bInstalled = peer.AddPeerEvaluator(&m_peerEvaluator);
    peer.AddEventHandler(&m_connectHandler);
  }
  if (!m_bInLobby && !m_bInGame) {
    return;
  }
  if (m_bInLobby && CMatchMaking::Get().GetSessionStatus() == CMatchMakingSession::SESSION_ERROR) {
    peer.Disconnect(kPlayerLeaving, false);
  }
  // m_iCurBPSendPeer names the peer whose transfer is under way; while it is set, no further
  // transfer is served. OnPlayerEvent frees it if that peer leaves, or the other queues would wait
  // for ever.
  if (IsHost() && peer.GetConnStatus() == CNetGamePeer::IN_GAME && m_iCurBPSendPeer == kNoPeer) {
    ServeTransfers();
  }
  // Tried again each frame until SendOwnBlueprint succeeds, because the key player or his table
  // may appear later than the session status.
  if (m_bWaitingToSendBlueprint && Session().m_sessionStatus > STATUS_JOINING && SendOwnBlueprint()) {
    m_bWaitingToSendBlueprint = false;
  }
  if (m_bInLobby && Levels()->IsNetMultiTableGame() && Session().m_sessionStatus != STATUS_NO_SESSION) {
    const u32 active = static_cast<u32>(Session().GetNumActiveSessionPlayers());
    // The list is rebuilt only on a change: going from 12 to 13 active players marks it once, and
    // the frames after that leave it alone.
    if (active != m_iLastMTTPlayersDisplayed) {
      m_iLastMTTPlayersDisplayed = active;
      m_bListUpdated = true;
    }
  }
  // A console without a shell (a tool) has no message box to close.
  if (m_bInLobby && MatchMakingActive()) {
    g_iDisableControllerUnplugged = kUnpluggedWarningOff;
    CShManager* shell = CShManager::Get();
    if (shell != nullptr && shell->m_cScreenMessageBox.IsActive()) {
      shell->m_cScreenMessageBox.ExitMessage();
    }
  }
}

bool CNetPregameLobby::SendOwnBlueprint() {
  CTable* own = nullptr;
  CTable* target = PlayerBlueprintOf(LocalPeerID());
  if (!Global()->TryToGetTable(SYSID("CustomPlayerBlueprint"), own) || target == nullptr) {
    return false;
  }
  // When the profile already names the custom blueprint, both pointers are the same table, and
  // emptying the target would destroy the source before the copy.
  if (target != own) {
    target->DeleteAllItems();
    target->CopyTable(*own);
  }
  CNetMsg_PlayerBlueprint message;
  message.m_iPeerID = LocalPeerID();
  message.m_pBPOut = target;
  Send(CNetGamePeer::HOST_PEER_ID, message);
  return true;
}

void CNetPregameLobby::StartGame() {
  SysAssert(m_bInLobby, "CNetPregameLobby::StartGame - ERROR! Trying to start game when not in lobby!\n");
  if (CMatchMaking::Get().GetSessionStatus() == CMatchMakingSession::ACTIVE_HOST) {
    // An open table goes on being reported after the start; the other game types stop here.
    if (Levels()->m_eNetGameType != NETGAMETYPE_OPEN_TABLE) {
      CMatchMaking::Get().StopSessionReporting();
    }
    Session().StartNetSession();
  }
  m_bVideoDisplay = false;
  CVideoChat::Get()->RemoveAllPeerVideo();
  if (CWebCam::Get()->IsInitialized()) {
    CWebCam::Get()->DeactivateLocalCamera(false);
    CVideoChat::Get()->ActivateVideo(false);
  }
  CloseCamera();
  if (Levels()->IsNetMultiTableGame()) {
    CVideoChat::Get()->RemoveAllPeerVoices();
    CVideoChat::Get()->ActivateVoice(false);
  }
  m_iAutoStartTime = 0;
  m_iCurBPSendPeer = kNoPeer;
  // The player, migration and message handlers stay attached, so their events still arrive during
  // the game. With m_bInGame set, a later Enter takes its return path.
  m_bInLobby = false;
  m_bInGame = true;
}

// Observers are counted apart and do not help: one player without bots cannot start, one player
// with one bot can.
bool CNetPregameLobby::CanStartGame() const { return m_numPlayers > 1 || Levels()->GetNumberOfBots() > 0; }

u32 CNetPregameLobby::CountdownLength() const {
  return Levels()->m_eNetGameType == NETGAMETYPE_MULTITABLE ? kMultiTableAutoStartTime : kAutoStartTime;
}

u32 CNetPregameLobby::GetAutoStartTimeRemaining() const {
  if (!m_bIsAutoStart || m_iAutoStartTime == 0) {
    return 0;
  }
  // Unsigned subtraction stays right even if the clock wraps once. With a length of 60000 and
  // 45000 elapsed, 15000 remains; from 60000 on the result is 0 and never goes below it.
  const u32 elapsed = Now() - m_iAutoStartTime;
  return elapsed >= CountdownLength() ? 0 : CountdownLength() - elapsed;
}

bool CNetPregameLobby::IsWaitingForData() const {
  if (IsHost()) {
    return m_bWaitingForData;
  }
  // A client needs more than the flag: its session must be exactly at STATUS_PENDING_READY, so
  // both earlier and later states count as waiting.
  return m_bWaitingForData || Session().m_sessionStatus != STATUS_PENDING_READY;
}

void CNetPregameLobby::BeginAutoStartTimer(u32 peer) {
  CNetMsg_AutoStartTimer message;
  // kNoPeer starts the countdown and tells the other peers; any other id leaves the start time
  // alone and tells just that peer how far it has run.
  if (peer == kNoPeer) {
    m_iAutoStartTime = Now();
    // 0 marks a countdown that is not running.
    if (m_iAutoStartTime == 0) {
      m_iAutoStartTime = 1;
    }
    for (const PeerInfo& info : m_peers) {
      if (info.iID != kNoPeer && info.iID != LocalPeerID()) {
        Send(info.iID, message);
      }
    }
    return;
  }
  // Elapsed time is sent, not the start time, as the start is a reading of this console's clock.
  // Begun at 10000 and asked at 25000, the message carries 15000.
  message.m_iTimeElapsed = Now() - m_iAutoStartTime;
  Send(peer, message);
}

void CNetPregameLobby::StartCountdownIfReady() {
  // The test for 0 keeps a running countdown from being started over each time this is called.
  if (IsHost() && m_bIsAutoStart && m_iAutoStartTime == 0 && CanStartGame()) {
    BeginAutoStartTimer(kNoPeer);
  }
}

void CNetPregameLobby::StopCountdownBelowTwo() {
  // Bots are not counted here, unlike in CanStartGame. Falling from two players to one resets the
  // start time, so the next countdown begins at full length.
  if (m_numPlayers < 2) {
    m_iAutoStartTime = 0;
  }
}

void CNetPregameLobby::OnMessageEvent(const CNetMsgRegistry::CMsgEvent& event) {
  // A process running several consoles: only the messages this console's peer receives.
  if (&CNetGamePeer::Receiving() == &Peer()) {
    HandleMessage(event.iSendingPeer, event.pMessage);
  }
}

void CNetPregameLobby::OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event) {
  if (event.m_eType != CNetGamePeer::EVENT_PLAYER_LEFT) {
    return;
  }
  if (m_iCurBPSendPeer == event.m_iID) {
    m_iCurBPSendPeer = kNoPeer;
  }
  const eSessionStatus status = Session().m_sessionStatus;
  // The wager stays only during a game, when the session has finished or the player left by
  // choice. A player whose connection drops in mid-game has his removed, as does one who leaves
  // the lobby.
  if (!(m_bInGame && (status == STATUS_FINISHED || event.m_iReason == kPlayerLeaving))) {
    CGameFlow::Get().RemoveCollectableByPeer(event.m_iID);
  }
  RemovePeerID(event.m_iID);
  if (!Levels()->IsNetMultiTableGame()) {
    m_bListUpdated = true;
  }
  StopCountdownBelowTwo();
  if (IsHost()) {
    DeletePlayerTransfers(event.m_iID);
  }
}

void CNetPregameLobby::OnConnectionEvent(const CNetGamePeer::CConnectionEvent& event) {
  if (event.m_eType != CNetGamePeer::EVENT_DISCONNECTED || (!m_bInLobby && !m_bInGame)) {
    return;
  }
  // Must come before Leave, which clears m_bInLobby. A lost network link does not run the event,
  // and neither does a disconnect during the game.
  if (m_bInLobby && event.m_iReason != CNetGamePeer::REASON_NETLINK_DOWN) {
    RunDisconnectedEvent();
  }
  Leave();
  Levels()->SetClientObserving(false);
  CVideoChat::Get()->RemoveAllPeerVoices();
  CVideoChat::Get()->SetAutoAddPeerVoices(false);
  CVideoChat::Get()->ActivateVoice(false);
}

void CNetPregameLobby::OnHostMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event) {
  if (event.m_eType != CNetGamePeer::EVENT_MIGRATION_FINISHED) {
    return;
  }
  CNetGamePeer& peer = Peer();
  if (peer.GetConnStatus() != CNetGamePeer::IN_GAME) {
    if (m_bInLobby) {
      peer.Disconnect(kMigrationFailed, true);
    }
    return;
  }
  m_bListUpdated = true;
  // The records keep the ids of the session before the move; the new host is 0 now.
  PeerInfo* oldHost = FindPeer(CNetGamePeer::HOST_PEER_ID);
  // The old host's record has to go first, or two records would hold id 0. If the new host had id
  // 3, record 0 is removed and record 3 becomes 0. An old id of 0 means the host's record is
  // already the right one.
  if (oldHost != nullptr && event.m_iOldID != CNetGamePeer::HOST_PEER_ID) {
    RemovePeerID(CNetGamePeer::HOST_PEER_ID);
  }
  PeerInfo* newHost = FindPeer(event.m_iOldID);
  if (newHost != nullptr) {
    newHost->iID = CNetGamePeer::HOST_PEER_ID;
    // The changed id can put the record out of order, so the list it belongs to, observers or
    // players, is sorted again.
    SortPeers(newHost->bObserver ? m_observers : m_players, newHost->bObserver ? m_numObservers : m_numPlayers);
  }
  if (!IsHost()) {
    return;
  }
  for (PeerInfo& info : m_peers) {
    // The new host takes over peers who are already here, so each occupied record is marked as
    // told that the data is complete.
    info.bInGame = info.iID != kNoPeer;
  }
  if (Levels()->GetCurrentLevelID() == SYSID("level_ppr")) {
    CTable* layout = nullptr;
    if (Global()->TryToGetTable(kNetworkPersonalRoomLayout, layout)) {
      CTable* holder = Global()->GetTable(kRoomLayoutHolder, false);
      if (holder == nullptr) {
        holder = Global()->AddTable(kRoomLayoutHolder);
      }
      // Copied into a table of its own, so the layout kept for the new host does not change with
      // the network one.
      holder->AddTable(kPersonalRoomLayout)->CopyTable(*layout);
    }
  }
  const eSessionStatus status = Session().m_sessionStatus;
  if (Levels()->m_eNetGameType != NETGAMETYPE_OPEN_TABLE || status == STATUS_FINISHED || status == STATUS_CANCELLED) {
    CMatchMaking::Get().StopSessionReporting();
  }
  // If the move found a countdown running, its start time is not 0 and it simply goes on.
  StartCountdownIfReady();
  Levels()->m_iNumObservers = m_numObservers;
}

void CNetPregameLobby::OnWebCamStatusEvent(CWebCam::EStatusEvent event) {
  // Only event value 0 acts, activating the local camera; other values are ignored.
  if (static_cast<int>(event) == 0) {
    CWebCam::Get()->ActivateLocalCamera();
  }
}
