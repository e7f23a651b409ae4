// The session's handling of the poker messages. Every field a peer sends is checked where
// it is read: a bad one drops the message whole with one log line naming the message, the
// field, the value and the sending peer.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerNetMessages.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "System/Core/SysAssert.h"
#include "System/OS/System.h"

namespace {

// Routes received poker messages by id to handlers that check this console's role, the sender and
// the fields they use before changing the session. A join gives the peer a player slot or a place
// in the join queue. Once the start is pending, the client's ready answer clears its player's
// pending flag and lowers the loading count, two values that must change together. The host judges
// decisions and acknowledges them, so that the client can clear its pending one. Focus changes run
// as a request, a response and a transition on the client. Order matters where state is flushed
// before the message that relies on it.
const u32 kReasonGameStarted = 0xE2D60E6F;

// The value is a long long so that signed and unsigned 32-bit fields both print as they are: a u32
// of 0xFFFFFFFF shows as 4294967295 and an s32 of -1 as -1. This only logs, so the caller must
// still return.
void RefuseField(const char* message, const char* field, long long value, u32 peer) {
  SysWarning("CPokerSession::HandleMessage - %s from peer %u refused: %s = %lld\n", message, peer, field, value);
}

// Compares the id alone and says nothing of this console's own role, which is why the client
// handlers test m_netMode beside it.
bool FromHost(u32 peer) { return peer == CNetGamePeer::HOST_PEER_ID; }

// The decisions a client may send for its player.
bool IsClientDecision(ePlayerDecision d) {
  // The value comes from the wire and may lie outside the enum, so it is matched against a list,
  // not a range. PD_NONE is left out because DecisionAllowed settles it earlier.
  return d == PD_FOLD || d == PD_CHECK || d == PD_CALL || d == PD_BET || d == PD_ALLIN || d == PD_CANT_OPEN;
}

// The valid-choice bit a decision needs from the player up (PD_CANT_OPEN stands in for a check).
int ChoiceBit(ePlayerDecision d) {
  switch (d) {
    case PD_FOLD:
      return 0x01;
    case PD_CHECK:
    case PD_CANT_OPEN:
      return 0x02;
    case PD_CALL:
      return 0x04;
    case PD_BET:
      return 0x08;
    // Serves PD_ALLIN. Any unknown value would land here too, so IsClientDecision must have passed
    // the decision first.
    default:
      return 0x10;
  }
}

}  // namespace

// Looks the id up in a table and calls the matching member function with the sender's id. An id
// with no row falls out of the loop without a log line.
void CPokerSession::HandleMessage(const CNetMsgRegistry::CMsgEvent& e) {
  typedef void (CPokerSession::*Handler)(u32, const CNetMessage*);
  struct SRoute {
    u32 m_id;
    const char* m_name;
    Handler m_handler;
  };
  // Each handler casts the message to its own struct without looking at the id again, so a row
  // that paired an id with the wrong handler would read the fields with the wrong layout.
  static const SRoute routes[] = {
      {NETMSG_POKER_JOIN_REQUEST, "NETMSG_POKER_JOIN_REQUEST", &CPokerSession::HandlePokerJoinRequest},
      {NETMSG_POKER_JOIN_RESPONSE, "NETMSG_POKER_JOIN_RESPONSE", &CPokerSession::HandlePokerJoinResponse},
      {NETMSG_POKER_READY_REQUEST, "NETMSG_POKER_READY_REQUEST", &CPokerSession::HandlePokerReadyRequest},
      {NETMSG_POKER_CLIENT_READY, "NETMSG_POKER_CLIENT_READY", &CPokerSession::HandleClientReady},
      {NETMSG_POKER_SESSION_START, "NETMSG_POKER_SESSION_START", &CPokerSession::HandleSessionStart},
      {NETMSG_POKER_ADD_EXTERNAL_EVENT, "NETMSG_POKER_ADD_EXTERNAL_EVENT", &CPokerSession::HandleAddExternalEvent},
      {NETMSG_POKER_SET_AUTOPEEK, "NETMSG_POKER_SET_AUTOPEEK", &CPokerSession::HandleSetAutopeek},
      {NETMSG_POKER_SESSION_FINISH, "NETMSG_POKER_SESSION_FINISH", &CPokerSession::HandleSessionFinish},
      {NETMSG_SET_POKER_TIMER, "NETMSG_SET_POKER_TIMER", &CPokerSession::HandlePokerSetTimer},
      {NETMSG_POKER_SYNC_POINT, "NETMSG_POKER_SYNC_POINT", &CPokerSession::HandlePokerSyncPoint},
      {NETMSG_POKER_SYNC_ACK, "NETMSG_POKER_SYNC_ACK", &CPokerSession::HandlePokerSyncAck},
      {NETMSG_POKER_PLAYER_DECISION, "NETMSG_POKER_PLAYER_DECISION", &CPokerSession::HandlePlayerDecision},
      {NETMSG_POKER_ACK_DECISION, "NETMSG_POKER_ACK_DECISION", &CPokerSession::HandleAckDecision},
      {NETMSG_FOCUSED_GAME_CHANGE_REQUEST, "NETMSG_FOCUSED_GAME_CHANGE_REQUEST",
       &CPokerSession::HandleFocusedGameChangeRequest},
      {NETMSG_FOCUSED_GAME_CHANGE_RESPONSE, "NETMSG_FOCUSED_GAME_CHANGE_RESPONSE",
       &CPokerSession::HandleFocusedGameChangeResponse},
  };
  // The loop below reads the id through pMessage, so a null has to leave here. A local session
  // ignores whatever arrives.
  if (e.pMessage == nullptr || m_netMode == SESSION_LOCAL) {
    return;
  }
  for (const SRoute& route : routes) {
    if (route.m_id == e.pMessage->m_iMsgID) {
      SysMessage("CPokerSession::HandleMessage - Handled Msg: %s\n", route.m_name);
      (this->*route.m_handler)(e.iSendingPeer, e.pMessage);
      return;
    }
  }
}

// --- Joining, loading and starting ------------------------------------------------------

void CPokerSession::HandlePokerJoinRequest(u32 peer, const CNetMessage* message) {
  const CNetMsg_PokerJoinRequest& request = *static_cast<const CNetMsg_PokerJoinRequest*>(message);
  if (m_netMode != SESSION_HOST) {
    SysMessage("CPokerSession::HandlePokerJoinRequest - ERROR! Received when not hosting!\n");
    return;
  }
  // An open table accepts joiners at any stage; other game types close once the start is pending.
  // The test depends on the order of the status values, so a new status must be placed with it in
  // mind.
  if (m_sessionParams.netGameType != NETGAMETYPE_OPEN_TABLE && m_sessionStatus >= STATUS_PENDING_READY) {
    GamePeer().DisconnectPeer(peer, kReasonGameStarted);
    return;
  }
  // A second slot for the same peer would never be found, since FindPlayerByPeer returns the first
  // match.
  if (FindPlayerByPeer(peer) != nullptr) {
    SysMessage("CPokerSession::HandlePokerJoinRequest - WARNING! Ignoring redundant request from peer %d!\n", peer);
    return;
  }
  CPokerPlayer* player = AddPlayerToSession();
  if (player == nullptr) {
    // A queued peer has no player yet, so the check above cannot catch its repeated request.
    for (u32 w = 0; w < m_iNumWaitingToJoin; ++w) {
      if (m_JoinWaitList[w] == peer) {
        SysMessage("CPokerSession::HandlePokerJoinRequest - WARNING! Ignoring redundant request from peer %d\n", peer);
        return;
      }
    }
    // The new entry is written at index m_iNumWaitingToJoin, so the count must be below
    // kMaxSessionPlayers before anything is appended.
    if (m_iNumWaitingToJoin >= static_cast<u32>(kMaxSessionPlayers)) {
      RefuseField("NETMSG_POKER_JOIN_REQUEST", "peers waiting to join", m_iNumWaitingToJoin, peer);
      GamePeer().DisconnectPeer(peer, kReasonGameStarted);
      return;
    }
    SysMessage(
        "CPokerSession::HandlePokerJoinRequest - Received join request from peer %d, but no slots avaialable, placing "
        "them in a wait queue\n",
        peer);
    // The entry is in place before the count covers it. The array is written directly, so its
    // group is marked as updated by hand.
    m_JoinWaitList[m_iNumWaitingToJoin] = peer;
    SetNumWaitingToJoin(m_iNumWaitingToJoin + 1);
    MarkUpdated(GROUP_WAITING);
    return;
  }
  SysMessage("CPokerSession::HandlePokerJoinRequest - Peer %d joined the session\n", peer);
  GiveSlotToPeer(player, peer);
  // Before the start the peer is seated at once, as observer or player. Later, GiveSlotToPeer has
  // already sent a ready request and seating waits for HandleClientReady, whose message carries
  // the observer choice again.
  if (m_sessionStatus < STATUS_PENDING_READY) {
    if (request.m_bObserver) {
      SeatObserver(player);
    } else {
      player->SetUsage(CPokerPlayer::USAGE_IN_GAME);
      ReseatPlayers();
    }
  }
}

// Turns a free player into the peer's own, then tells the peer its index. The player's state
// object is attached and flushed before the join response, so that the state goes out ahead of the
// index that refers to it.
void CPokerSession::GiveSlotToPeer(CPokerPlayer* player, u32 peer) {
  player->SetPeerID(peer);
  player->SetAI(false);
  player->m_bIsLocal = false;
  const CNetGamePeer::CPeerInfo* info = nullptr;
  // Without peer info the player keeps the name it had.
  if (GamePeer().FindPeerInfoByID(peer, info) && info != nullptr) {
    player->SetPlayerName(info->nickName);
  }
  // A player that is already attached must not be added to the state engine a second time.
  if (!player->m_bIsAttached) {
    AddPlayerState(player);
  }
  StateEngine().FlushStateObject(player);
  CNetMsg_PokerJoinResponse response;
  response.m_iSessionPlayerIndex = player->m_SessionPlayerIndex;
  SendToPeer(peer, response);
  // A late joiner goes through the same loading handshake as those present at the start. The
  // pending flag and the count rise together here and fall together in HandleClientReady; until
  // then UpdateHostPlayers seats nobody.
  if (m_sessionStatus >= STATUS_PENDING_READY) {
    player->SetPendingReady(true);
    SetNumPeersLoading(m_iNumPeersLoading + 1);
    CNetMsg_PokerReadyRequest ready;
    ready.m_focusedGameIndex = 0;
    SendToPeer(peer, ready);
  }
}

// Scans the live tables and keeps the first one with the lowest observer count, or -1 if no table
// is live. With 2, 1 and 1 observers it returns table 1, because a tie does not replace the
// earlier choice.
int CPokerSession::TableWithFewestObservers() const {
  int best = -1;
  for (int t = 0; t < m_NumberOfGames; ++t) {
    const CPokerGame* game = m_GameList[t];
    // Live means neither inactive nor at GS_WONGAME or beyond, which relies on the order of the
    // game states. The test for best < 0 must come before m_GameList[best] is read.
    if (game->m_GameState < GS_WONGAME && game->m_GameState != GS_INACTIVE &&
        (best < 0 || game->m_NumObservers < m_GameList[best]->m_NumObservers)) {
      best = t;
    }
  }
  return best;
}

void CPokerSession::SeatObserver(CPokerPlayer* player) {
  int table = TableWithFewestObservers();
  if (table < 0 && m_sessionStatus < STATUS_PENDING_READY) {
    table = 0;  // before the start every table is still inactive
  }
  // After the start at least one table must still be live here, since the result is used as an
  // index below.
  SysAssert(table >= 0, "CPokerSession::HandleClientReady - ERROR! How are there no games available at this request?\n");
  // The table's observer list, the player's game pointer and its usage must agree:
  // SendToRemotePlayers selects by usage, and the catch-up in HandleClientReady reads m_pGame.
  m_GameList[table]->AddObserver(player);
  player->SetGame(m_GameList[table]);
  player->SetUsage(CPokerPlayer::USAGE_OBSERVING);
}

// Completes what JoinRemoteSession began. The index picks this console's player out of the list,
// and the status moves on to STATUS_NOT_STARTED.
void CPokerSession::HandlePokerJoinResponse(u32 peer, const CNetMessage* message) {
  const s32 index = static_cast<const CNetMsg_PokerJoinResponse*>(message)->m_iSessionPlayerIndex;
  if (m_netMode != SESSION_CLIENT || !FromHost(peer)) {
    SysMessage("CPokerSession::HandlePokerJoinResponse - ERROR! Received message from unexpected peer!\n");
    return;
  }
  // The index goes straight into m_PlayerList, so both ends are tested: with 10 players, 0 to 9
  // pass while -1 and 10 are refused.
  if (index < 0 || index >= m_MaxSessionPlayers) {
    RefuseField("NETMSG_POKER_JOIN_RESPONSE", "m_iSessionPlayerIndex", index, peer);
    return;
  }
  m_pKeyPlayer = m_PlayerList[index];
  // CreateNetSession marked all players on a client as not local, so this flag singles out the
  // console's own.
  m_pKeyPlayer->m_bIsLocal = true;
  m_sessionStatus = STATUS_NOT_STARTED;
}

void CPokerSession::HandlePokerReadyRequest(u32 peer, const CNetMessage* message) {
  const s32 index = static_cast<const CNetMsg_PokerReadyRequest*>(message)->m_focusedGameIndex;
  if (m_netMode != SESSION_CLIENT || !FromHost(peer)) {
    SysMessage("CPokerSession::HandlePokerReadyRequest - ERROR! Received message from unexpected peer!\n");
    return;
  }
  // NetGame returns null for an index outside the table list, which makes this the range check.
  CPokerGame* game = NetGame(index);
  if (game == nullptr) {
    RefuseField("NETMSG_POKER_READY_REQUEST", "m_focusedGameIndex", index, peer);
    return;
  }
  m_FocusedGameIndex = index;
  game->m_AssetType = GAME_ASSETS_ALL;
  // In a multi-table tournament, or with no key player yet, the table's key player is left alone,
  // but the status still advances.
  if (m_sessionParams.tournMode != TOURNAMENT_MULTI_TABLE && m_pKeyPlayer != nullptr) {
    game->SetKeyPlayer(m_pKeyPlayer);
    game->m_KeyPlayerGameOverFlag = 0;
    if (m_pKeyPlayer->m_usage == CPokerPlayer::USAGE_IN_GAME) {
      game->CheckKeyPlayerSittingOutStatus();
    }
  }
  // SetNetSessionReady refuses to run on this client until this status is set.
  m_sessionStatus = STATUS_PENDING_READY;
}

// Takes the peer off the loading count, then acts on the session's status: a finished session is
// shown to it, a cancelled one is reported, and in a pending or running one a late joiner is
// queued or seated as an observer.
void CPokerSession::HandleClientReady(u32 peer, const CNetMessage* message) {
  const bool observer = static_cast<const CNetMsg_PokerClientReady*>(message)->m_bObserver;
  if (m_netMode != SESSION_HOST) {
    SysMessage("CPokerSession::HandleClientReady - Recv'd message when not hosting! Ignored...\n");
    return;
  }
  CPokerPlayer* player = FindPlayerByPeer(peer);
  if (player == nullptr) {
    SysMessage("CPokerSession::HandleClientReady - ERROR! Player for peer %d not found!\n", peer);
    return;
  }
  // The flag lets each ready count once. A repeat would lower the count twice for one peer, and
  // UpdateHostStart waits for exactly zero.
  if (!player->m_bPendingReady) {
    SysMessage("CPokerSession::HandleClientReady - ERROR! Peer %d sent unexpected ready! Ignored\n", peer);
    return;
  }
  player->SetPendingReady(false);
  SetNumPeersLoading(m_iNumPeersLoading - 1);
  if (!observer) {
    TakeLookFromProfile(player);
  }
  const CNetMsg_PokerSessionStart start;
  CNetMsg_PokerSessionFinish finish;
  switch (m_sessionStatus) {
    case STATUS_FINISHED: {
      m_GameList[0]->AddObserver(player);
      player->SetGame(m_GameList[0]);
      player->SetUsage(CPokerPlayer::USAGE_OBSERVING);
      StateEngine().FlushAllStateObjects();
      // The order decides where the client ends up: the start message sets STATUS_STARTED and the
      // finish message then replaces it with STATUS_FINISHED. Sent the other way round, the client
      // would stay in a started session.
      SendToPeer(peer, start);
      SendToPeer(peer, finish);
      CNetMsg_PokerAddExternalEvent won;
      won.m_eventType = NS_INIT_WONGAME;
      SendToPeer(peer, won);
      return;
    }
    case STATUS_CANCELLED:
      finish.m_bSessionCancelled = true;
      SendToPeer(peer, finish);
      return;
    case STATUS_PENDING_READY:
    case STATUS_STARTING:
    case STATUS_STARTED:
      // Players who are already seated or observing need nothing more here. What remains is a late
      // joiner that holds a slot but has no table.
      if (player->m_usage != CPokerPlayer::USAGE_IN_USE) {
        return;
      }
      if (!observer) {
        // The bound keeps the write inside m_StartWaitList, and it also lets UpdateHostPlayers
        // collect the queued players in a local array of the same size.
        if (m_iNumWaitingToStart < static_cast<u32>(kMaxSessionPlayers)) {
          m_StartWaitList[m_iNumWaitingToStart] = peer;
          SetNumWaitingToStart(m_iNumWaitingToStart + 1);
          MarkUpdated(GROUP_WAITING);
        }
        return;
      }
      // Observers take no seat in the game and need not wait in the queue. Seating comes first
      // because it sets m_pGame, which the catch-up call reads, and the flushed state and the
      // start message go ahead of the events.
      SeatObserver(player);
      StateEngine().FlushAllStateObjects();
      SendToPeer(peer, start);
      SendCatchUpEvents(peer, player->m_pGame->m_SessionGameIndex);
      return;
    default:
      SysMessage("CPokerSession::HandleClientReady - ERROR! Received this message in unexpected state!\n");
      return;
  }
}

// The message has no content that is read; its arrival from the host is the signal. The log shows
// -1 when no key player has been set.
void CPokerSession::HandleSessionStart(u32 peer, const CNetMessage*) {
  if (m_netMode == SESSION_HOST) {
    SysMessage("CPokerSession::HandleSessionStart - Recv'd message when hosting! Ignored...\n");
  } else if (!FromHost(peer)) {
    SysMessage("CPokerSession::HandleSessionStart - Recv'd message from non-host! Ignored...\n");
  } else {
    m_sessionStatus = STATUS_STARTED;
    SysMessage("CPokerSession::HandleSessionStart - session started (player %d, table %d)\n",
               m_pKeyPlayer != nullptr ? m_pKeyPlayer->m_SessionPlayerIndex : -1, m_FocusedGameIndex);
  }
}

// The cancelled flag alone chooses between the two end statuses, whatever status the client was
// in.
void CPokerSession::HandleSessionFinish(u32 peer, const CNetMessage* message) {
  if (m_netMode != SESSION_CLIENT || !FromHost(peer)) {
    SysMessage("CPokerSession::HandleSessionFinish - WARNING! Ignoring unexpected message!\n");
    return;
  }
  if (static_cast<const CNetMsg_PokerSessionFinish*>(message)->m_bSessionCancelled) {
    SysMessage("CPokerSession::HandleSessionFinish - HOST MARKED SESSION CANCELLED!\n");
    m_sessionStatus = STATUS_CANCELLED;
  } else {
    SysMessage("CPokerSession::HandleSessionFinish - HOST MARKED END OF SESSION!\n");
    m_sessionStatus = STATUS_FINISHED;
  }
}

// --- Presentation, timers and sync points ----------------------------------------------

void CPokerSession::HandleAddExternalEvent(u32 peer, const CNetMessage* message) {
  const CNetMsg_PokerAddExternalEvent& event = *static_cast<const CNetMsg_PokerAddExternalEvent*>(message);
  if (m_netMode == SESSION_HOST) {
    SysMessage("CPokerSession::HandleAddExternalEvent - Recv'd msg when hosting! Ignored...\n");
    return;
  }
  if (!FromHost(peer)) {
    SysMessage("CPokerSession::HandleAddExternalEvent - Recv'd msg from non-host! Ignored...\n");
    return;
  }
  CPokerGame* game = NetGame(event.m_gameIndex);
  if (game == nullptr) {
    SysMessage("CPokerSession::HandleAddExternalEvent - ERROR! Game %d doesn't exist!\n", event.m_gameIndex);
    return;
  }
  // The kinds whose first parameter names a session player (the table change packs it
  // above the previous table).
  if (event.m_eventType == NS_SESSION_PLAYER_REMOVED || event.m_eventType == NS_SESSION_PLAYER_ADDED) {
    // The parameter is unsigned, so a negative index sent by a peer arrives as a huge number and
    // this one upper test refuses it as well.
    if (event.m_param1 >= static_cast<u32>(m_MaxSessionPlayers)) {
      RefuseField("NETMSG_POKER_ADD_EXTERNAL_EVENT", "m_param1", event.m_param1, peer);
      return;
    }
  } else if (event.m_eventType == NS_PLAYER_TABLE_CHANGE) {
    // The player sits in the upper 16 bits: 0x00030001 means player 3 coming from table 1, and the
    // shift leaves 3 to compare.
    if ((event.m_param1 >> 16) >= static_cast<u32>(m_MaxSessionPlayers)) {
      RefuseField("NETMSG_POKER_ADD_EXTERNAL_EVENT", "m_param1", event.m_param1, peer);
      return;
    }
  }
  game->AddExternalEvent(event.m_eventType, event.m_param1, event.m_param2, false);
}

void CPokerSession::HandleSetAutopeek(u32 peer, const CNetMessage*) {
  if (m_netMode != SESSION_CLIENT || !FromHost(peer)) {
    SysMessage("CPokerSession::HandleSetAutopeek - Recv'd msg unexpectedly!\n");
  }
}

// Stamps the table's decision timer with this console's own time on arrival. The message supplies
// only the table, so the clocks of host and client need not agree.
void CPokerSession::HandlePokerSetTimer(u32 peer, const CNetMessage* message) {
  const s32 index = static_cast<const CNetMsg_SetPokerTimer*>(message)->m_PokerGameIndex;
  if (m_netMode != SESSION_CLIENT || !FromHost(peer)) {
    SysMessage("CPokerSession::HandlePokerSetTimer - WARNING! Ignoring unexpected message!\n");
    return;
  }
  CPokerGame* game = NetGame(index);
  if (game == nullptr) {
    RefuseField("NETMSG_SET_POKER_TIMER", "m_PokerGameIndex", index, peer);
    return;
  }
  if (CSystem::s_pCSystem != nullptr) {
    game->m_NetDecisionTimer = CSystem::s_pCSystem->GetTime();
  }
}

void CPokerSession::HandlePokerSyncPoint(u32 peer, const CNetMessage*) {
  if (m_netMode != SESSION_HOST) {
    SysMessage("CPokerSession::HandlePokerSyncPoint - ERROR! Received when not hosting!\n");
    return;
  }
  CPokerPlayer* player = FindPlayerByPeer(peer);
  if (player == nullptr) {
    SysMessage("SYNC PROBLEM DETECTED! Received sync point message from peer %d but no player found!\n", peer);
    return;
  }
  // An unexpected sync point is logged but handled like any other, so the client still gets its
  // ack and can clear m_NetSyncPointSent.
  if (!player->m_bWaitingForSync) {
    SysMessage("SYNC PROBLEM DETECTED! Peer %d sending sync point when not waiting for sync!\n", peer);
  } else {
    SysMessage("Received sync point message from player %s (peer %d)\n", player->m_Name, peer);
  }
  player->SetWaitingForSync(false);
  // The cleared flag is flushed before the ack, so the player's state goes out ahead of it.
  StateEngine().FlushStateObject(player);
  const CNetMsg_PokerSyncAck ack;
  SendToPeer(peer, ack);
}

// The ack names no table, so the one to clear is found through the key player. Without a key
// player or a table there is nothing to clear.
void CPokerSession::HandlePokerSyncAck(u32, const CNetMessage*) {
  if (m_netMode == SESSION_HOST) {
    SysMessage("CPokerSession::HandlePokerSyncPoint - ERROR! Received when host!\n");
    return;
  }
  if (m_pKeyPlayer == nullptr) {
    SysMessage("CPokerSession::HandlePokerSyncAck - ERROR! No key player!\n");
    return;
  }
  CPokerGame* game = m_pKeyPlayer->m_pGame;
  if (game == nullptr) {
    SysMessage("CPokerSession::HandlePokerSyncAck - ERROR! Key player has no game pointer!\n");
    return;
  }
  // Only a warning: writing zero again below changes nothing.
  if (game->m_NetSyncPointSent == 0) {
    SysMessage("SYNC PROBLEM DETECTED! Received sync point ack from host when not expecting it!\n");
  }
  game->m_NetSyncPointSent = 0;
}

// --- Decisions --------------------------------------------------------------------------

bool CPokerSession::DecisionAllowed(const CPokerGame& game, const CPokerPlayer& player,
                                    const CNetMsg_PokerPlayerDecision& d, u32 peer) const {
  const char* name = "NETMSG_POKER_PLAYER_DECISION";
  // PD_NONE is valid only as a pre-move, where HandlePlayerDecision answers it with
  // MakeReadyForDeciding. As a real decision it is refused.
  if (d.m_eDecision == PD_NONE) {
    if (!d.m_bIsPreMove) {
      RefuseField(name, "m_eDecision", d.m_eDecision, peer);
      return false;
    }
    return true;
  }
  // Has to run before ChoiceBit, whose default branch would treat an unknown value as an all-in.
  if (!IsClientDecision(d.m_eDecision)) {
    RefuseField(name, "m_eDecision", d.m_eDecision, peer);
    return false;
  }
  // Applies to all decisions, not only bets, because the amount is passed on with each of them.
  if (d.m_iRaiseAmt < 0) {
    RefuseField(name, "m_iRaiseAmt", d.m_iRaiseAmt, peer);
    return false;
  }
  // A pre-move is sent before the player's turn, so the betting choices of the moment do not apply
  // to him. Only a bet is limited, by his cash; a bet of exactly all his cash passes.
  if (d.m_bIsPreMove) {
    if (d.m_eDecision == PD_BET && d.m_iRaiseAmt > player.GetCash()) {
      RefuseField(name, "m_iRaiseAmt", d.m_iRaiseAmt, peer);
      return false;
    }
    return true;
  }
  const int mask = game.DetermineValidBettingChoices();
  // With a mask of 0x05, fold (0x01) and call (0x04) pass, while a check (0x02) is refused.
  if ((mask & ChoiceBit(d.m_eDecision)) == 0) {
    RefuseField(name, "m_eDecision", d.m_eDecision, peer);
    return false;
  }
  if (d.m_eDecision == PD_BET) {
    // The range the HUD's own raise steps give him: from the current raise up to the most
    // he may raise.
    const int headroom = player.GetCash() - player.ToStayIn();
    // With 500 in cash and 100 to stay in, the headroom is 400. A limit game with a maximum bet of
    // 50 allows 50, and a no-limit game allows the full 400.
    int most = game.m_LimitType == BETLIMIT_NO_LIMIT || game.m_MaximumBet > headroom ? headroom : game.m_MaximumBet;
    // Cash below the price of staying in gives a negative headroom: 80 against 100 is -20, which
    // becomes 0, so that only a raise of 0 fits the range.
    most = most < 0 ? 0 : most;
    // A short stack may raise less than the current raise. If that is 100 and he has room for 60,
    // both ends become 60; without this the range would be empty.
    const int least = game.m_CurrentRaise < most ? game.m_CurrentRaise : most;
    if (d.m_iRaiseAmt < least || d.m_iRaiseAmt > most) {
      RefuseField(name, "m_iRaiseAmt", d.m_iRaiseAmt, peer);
      return false;
    }
  }
  return true;
}

// Applies a client's decision on the host. Once the player's table is known, all paths send the
// ack, whether the decision was carried out or not.
void CPokerSession::HandlePlayerDecision(u32 peer, const CNetMessage* message) {
  const CNetMsg_PokerPlayerDecision& d = *static_cast<const CNetMsg_PokerPlayerDecision*>(message);
  if (m_netMode != SESSION_HOST) {
    return;
  }
  CPokerPlayer* player = FindPlayerByPeer(peer);
  CPokerGame* game = player != nullptr ? player->m_pGame : nullptr;
  if (game == nullptr) {
    return;
  }
  // The ack repeats the table and the decision so that HandleAckDecision can match them with what
  // it holds as pending. It does not tell the client whether the decision was accepted.
  CNetMsg_PokerAckDecision ack;
  ack.m_gameIndex = game->m_SessionGameIndex;
  ack.m_eDecision = d.m_eDecision;
  if (!DecisionAllowed(*game, *player, d, peer)) {
    SendToPeer(peer, ack);
    return;
  }
  if (!d.m_bIsPreMove) {
    // DecisionAllowed judged the choice against the table, not against whose turn it is, so the
    // turn is tested here before the decision is made.
    if (game->GetWhoIsUp() != player) {
      SysMessage("CPokerSession::HandlePlayerDecision - WARNING! %s trying to make a decision when not up...ignored!\n",
                 player->m_Name);
      // Answered all the same, or his console would hold the decision as pending for ever.
      SendToPeer(peer, ack);
      return;
    }
    player->MakeDecision(d.m_eDecision, d.m_iRaiseAmt);
  } else if (d.m_eDecision == PD_NONE) {
    player->MakeReadyForDeciding();
  } else if (d.m_eDecision == PD_CHECK && game->PlayerToStayIn(player) != 0) {
    // No pre-move is stored in this case, but control still reaches the ack at the end.
    SysMessage(
        "CPokerSession::HandlePlayerDecision - WARNING! %s (peer %d) is trying to premove a check, but amount to stay "
        "in is %d, ignored!\n",
        player->m_Name, peer, game->PlayerToStayIn(player));
    SysMessage("NOTE: This is probably because they sent the premove right before someone raised\n");
  } else {
    player->MakePreMove(d.m_eDecision, d.m_iRaiseAmt);
  }
  SendToPeer(peer, ack);
}

void CPokerSession::HandleAckDecision(u32 peer, const CNetMessage* message) {
  const CNetMsg_PokerAckDecision& ack = *static_cast<const CNetMsg_PokerAckDecision*>(message);
  if (m_netMode != SESSION_CLIENT || !FromHost(peer)) {
    SysMessage("CPokerSession::HandleAckDecision - ERROR! Message recv'd unexpectedly!\n");
    return;
  }
  CPokerGame* game = NetGame(ack.m_gameIndex);
  if (game == nullptr) {
    RefuseField("NETMSG_POKER_ACK_DECISION", "m_gameIndex", ack.m_gameIndex, peer);
    return;
  }
  // A mismatch is logged and the pending decision is cleared regardless, which ends the client's
  // wait.
  if (game->m_KeyPlayerPendingDecision != ack.m_eDecision) {
    SysMessage("CPokerSession::HandleAckDecision - WARNING! Host ack'd an unexpected decision!\n");
  }
  game->m_KeyPlayerPendingDecision = PD_NONE;
}

// --- Focus changes ----------------------------------------------------------------------

void CPokerSession::StartFocusTransition(int table) {
  // The caller must pass the index of an existing table, since m_GameList is read with it directly
  // below.
  m_PendingFocusedGameIndex = table;
  m_TransitioningFocusedGame = 1;
  CPokerGame* focused = NetGame(m_FocusedGameIndex);
  // There may be no valid focused table to leave; then only the new one is set up.
  if (focused != nullptr) {
    focused->AddExternalEvent(NS_FOCUSED_GAME_CHANGING, static_cast<u32>(table), 0, false);
    focused->m_AssetType = GAME_ASSETS_NONE;
  }
  // Set after the old table was released, so a transition to the table already in focus still ends
  // with GAME_ASSETS_ALL.
  m_GameList[table]->m_AssetType = GAME_ASSETS_ALL;
}

// Serves both directions. On a client it is the host's order to move to a table; on the host it is
// a peer asking to watch another one.
void CPokerSession::HandleFocusedGameChangeRequest(u32 peer, const CNetMessage* message) {
  const s32 index = static_cast<const CNetMsg_FocusedGameChangeRequest*>(message)->m_requestedGameIndex;
  if (m_netMode == SESSION_CLIENT) {
    if (!FromHost(peer)) {
      return;
    }
    if (NetGame(index) == nullptr) {
      RefuseField("NETMSG_FOCUSED_GAME_CHANGE_REQUEST", "m_requestedGameIndex", index, peer);
      return;
    }
    StartFocusTransition(index);
    return;
  }
  CPokerPlayer* player = FindPlayerByPeer(peer);
  if (player == nullptr) {
    SysMessage("CPokerSession::HandleFocusedGameChangeRequest - WARNING! Player for peer %d not found!\n", peer);
    return;
  }
  CPokerGame* target = NetGame(index);
  CNetMsg_FocusedGameChangeResponse response;
  // Only observers in a multi-table tournament may switch, and only to a live table. The null test
  // must stand before the reads of target's state.
  response.m_bSuccess = m_sessionParams.tournMode == TOURNAMENT_MULTI_TABLE &&
                        player->m_usage == CPokerPlayer::USAGE_OBSERVING && target != nullptr &&
                        target->m_GameState < GS_WONGAME && target->m_GameState != GS_INACTIVE;
  // The answer is sent ahead of the catch-up events, so that the client learns of the change
  // before events for the new table follow.
  SendToPeer(peer, response);
  if (!response.m_bSuccess) {
    return;
  }
  SendCatchUpEvents(peer, index);
  // Leaving before joining keeps one entry in the observer list when the requested table is the
  // one he already watches.
  if (player->m_pGame != nullptr) {
    player->m_pGame->RemoveObserver(player);
  }
  target->AddObserver(player);
  player->SetGame(target);
}

void CPokerSession::HandleFocusedGameChangeResponse(u32 peer, const CNetMessage* message) {
  // A pending index below 0 means that no change was asked for, so a response has nothing to act
  // on.
  if (m_netMode != SESSION_CLIENT || !FromHost(peer) || m_PendingFocusedGameIndex < 0) {
    SysMessage("CPokerSession::HandleFocusedGameChangeResponse - ERROR! Received this message unexpectedly!\n");
    return;
  }
  if (!static_cast<const CNetMsg_FocusedGameChangeResponse*>(message)->m_bSuccess) {
    SysMessage("CPokerSession::HandleFocusedGameChangeResponse - WARNING! Host denied focused game change!\n");
    // Clearing the index makes a further response count as unexpected.
    m_PendingFocusedGameIndex = -1;
    return;
  }
  StartFocusTransition(m_PendingFocusedGameIndex);
}
