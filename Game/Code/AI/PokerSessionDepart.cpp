// Consoles leaving a networked session: a peer that left, the release of its slot (or its
// hand-over to the first peer waiting to join), and the take-over when the host itself
// leaves and another console becomes the host.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerNetMessages.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "System/Core/SysAssert.h"
#include "System/OS/System.h"

namespace {

// Handles departures from a networked session on the console that hosts it. A leaving peer is
// dropped from the wait lists, then its player is either marked disconnected, while other consoles
// are still loading, or released in full by DisconnectPlayerFromSession. That release differs for
// observers, open tables, games not yet started and running tournaments, and it cancels the
// session when nobody is left in play. After a host migration the remaining clients repeat their
// unanswered requests, while the new host registers the state objects and puts the old host's
// player through the same two paths.
const u32 kReasonCancelled = 0xA3662130;

// Takes the peer out of a wait list, the later entries moving up.
bool RemoveFromWaitList(u32* list, u32& count, u32 peer) {
  for (u32 i = 0; i < count; ++i) {
    if (list[i] == peer) {
      // Order is kept because the hand-over of a slot serves entry 0 first. Removing 4 from {7, 4,
      // 9} gives {7, 9} with count 2; the stale 9 in the third place lies beyond the count.
      for (u32 j = i + 1; j < count; ++j) {
        list[j - 1] = list[j];
      }
      --count;
      return true;
    }
  }
  return false;
}

bool IsStillIn(const CPokerPlayer* player) { return player->IsInGame(); }

}  // namespace

bool CPokerSession::IsTournamentGame() const {
  return m_sessionParams.netGameType == NETGAMETYPE_SIT_N_GO || m_sessionParams.netGameType == NETGAMETYPE_MULTITABLE;
}

void CPokerSession::TakeAwardPlace(CPokerPlayer* player) {
  // A place above 0 is kept, so a player marked disconnected first and released later uses up one
  // place. With m_CurrentAwardPlace at 6 the player gets 6 and the next to go out gets 5.
  if (IsTournamentGame() && player->m_AwardPlace <= 0) {
    player->SetAwardPlace(m_CurrentAwardPlace);
    SetCurrentAwardPlace(m_CurrentAwardPlace - 1);
  }
}

// The light form of a departure: the slot, the peer ID and the seat are left as they are, but the
// player no longer holds up a sync point.
void CPokerSession::MarkDisconnected(CPokerPlayer* player) {
  player->SetUsage(CPokerPlayer::USAGE_DISCONNECTED);
  player->SetWaitingForSync(false);
  TakeAwardPlace(player);
}

void CPokerSession::OnPlayerEvent(const CNetGamePeer::CPlayerEvent& e) {
  if (e.m_eType != CNetGamePeer::EVENT_PLAYER_LEFT || m_netMode == SESSION_CLIENT) {
    return;
  }
  if (RemoveFromWaitList(m_JoinWaitList, m_iNumWaitingToJoin, e.m_iID) ||
      RemoveFromWaitList(m_StartWaitList, m_iNumWaitingToStart, e.m_iID)) {
    MarkUpdated(GROUP_WAITING);
  }
  CPokerPlayer* player = FindPlayerByPeer(e.m_iID);
  if (player == nullptr) {
    return;
  }
  // Must precede the test of the loading count below: if the last loading peer leaves, 1 becomes 0
  // and the player is released at once. The flag also guards the unsigned count against being
  // lowered twice for one player.
  if (player->m_bPendingReady) {
    player->SetPendingReady(false);
    SetNumPeersLoading(m_iNumPeersLoading - 1);
  }
  if (player->m_usage == CPokerPlayer::USAGE_OBSERVING || m_iNumPeersLoading == 0) {
    DisconnectPlayerFromSession(player);
    return;
  }
  MarkDisconnected(player);
  if (IsTournamentGame()) {
    StateEngine().FlushAllStateObjects();
  }
}

// Call once per occupied slot, since each call lowers the session's player count by one.
void CPokerSession::FreeSlot(CPokerPlayer* player) {
  player->ClearPlayer();
  player->SetPeerID(CPokerPlayer::kNoPeer);
  player->SetUsage(CPokerPlayer::USAGE_NOT_IN_USE);
  SetNumPlayersInSession(m_NumPlayersInSession - 1);
}

void CPokerSession::CancelSession() {
  StateEngine().FlushAllStateObjects();
  m_sessionStatus = STATUS_CANCELLED;
  // The message has to go out before the disconnect, which ends the connection it travels on.
  CNetMsg_PokerSessionFinish finish;
  finish.m_bSessionCancelled = true;
  GamePeer().SendMessage(&finish, true);
  GamePeer().Disconnect(kReasonCancelled, false);
}

bool CPokerSession::NobodyLeftInGame() const {
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    // Observers, disconnected players and players without a peer do not count, so a session with
    // none but these is reported as empty.
    if (m_PlayerList[i]->m_usage == CPokerPlayer::USAGE_IN_GAME && m_PlayerList[i]->m_peerID != CPokerPlayer::kNoPeer) {
      return false;
    }
  }
  return true;
}

void CPokerSession::DisconnectPlayerFromSession(CPokerPlayer* player) {
  if (player == nullptr) {
    return;
  }
  CPokerGame* game = player->m_pGame;
  if (player->m_usage == CPokerPlayer::USAGE_OBSERVING) {
    // The observer was counted in advance at the table it was to move to, so that count is taken
    // back.
    if (player->m_NextGameIndex >= 0 && NetGame(player->m_NextGameIndex) != nullptr) {
      CPokerGame* next = NetGame(player->m_NextGameIndex);
      next->SetNumPendingDispersionObservers(next->m_NumPendingDispersionObservers - 1);
    }
    if (game != nullptr) {
      game->RemoveObserver(player);
    }
    player->SetGame(nullptr);
    FreeSlot(player);
    StateEngine().FlushStateObject(player);
    StateEngine().RemoveLocalStateObject(player);
    return;
  }
  // With a winner decided, the seat, the slot and the award places stay untouched.
  if (m_pWinningPlayer != nullptr) {
    player->SetUsage(CPokerPlayer::USAGE_DISCONNECTED);
    player->SetWaitingForSync(false);
    return;
  }
  bool empty = false;
  if (m_sessionParams.tournMode != TOURNAMENT_MULTI_TABLE && game != nullptr) {
    if (m_sessionStatus == STATUS_STARTED) {
      // The removal is queued as an event at the tables still in play, before the seat is emptied
      // below.
      for (int t = 0; t < m_NumberOfGames; ++t) {
        if (m_GameList[t]->m_GameState < GS_WONGAME && m_GameList[t]->m_GameState != GS_INACTIVE) {
          m_GameList[t]->AddExternalEvent(NS_SESSION_PLAYER_REMOVED, static_cast<u32>(player->m_SessionPlayerIndex),
                                          0, false);
        }
      }
    }
    game->RemovePlayerFromGame(player->m_PlayerIndex);
    StateEngine().FlushStateObject(game);
    // Must come before NobodyLeftInGame, which would otherwise still count the leaving player as
    // in the game.
    player->SetUsage(CPokerPlayer::USAGE_IN_USE);
    empty = m_sessionStatus == STATUS_STARTED && NobodyLeftInGame();
  }
  bool handedOver = false;
  if (m_sessionParams.netGameType == NETGAMETYPE_OPEN_TABLE) {
    if (m_iNumWaitingToJoin == 0 || empty) {
      FreeSlot(player);
    } else {
      // Copied first because the removal shifts the list and overwrites entry 0.
      const u32 peer = m_JoinWaitList[0];
      RemoveFromWaitList(m_JoinWaitList, m_iNumWaitingToJoin, peer);
      MarkUpdated(GROUP_WAITING);
      player->ClearPlayer();
      player->SetUsage(CPokerPlayer::USAGE_IN_USE);
      const CNetGamePeer::CPeerInfo* info = nullptr;
      if (!GamePeer().FindPeerInfoByID(peer, info)) {
        // The waiting console is gone: the slot is simply freed.
        FreeSlot(player);
      } else {
        GiveSlotToPeer(player, peer);
        handedOver = true;
      }
    }
  } else if (m_sessionStatus == STATUS_NOT_STARTED) {
    // The slot is freed first so that the new layout no longer finds the player in it.
    FreeSlot(player);
    ReseatPlayers();
  } else {
    if (IsStillIn(player)) {
      TakeAwardPlace(player);
      player->SetIsOut(OS_LOST_ALL_MONEY);
    }
    if (m_sessionParams.tournMode == TOURNAMENT_MULTI_TABLE) {
      if (game != nullptr) {
        game->RemoveObserver(player);
      }
      player->SetGame(nullptr);
      empty = NobodyLeftInGame();
    }
    player->SetUsage(CPokerPlayer::USAGE_IN_USE);
  }
  if (empty) {
    CancelSession();
    return;
  }
  // A slot handed to a waiting peer stays in use, so its state object remains registered.
  // Otherwise the last state is flushed while the object is still known to the engine.
  if (!handedOver) {
    StateEngine().FlushStateObject(player);
    StateEngine().RemoveLocalStateObject(player);
  }
}

// --- Host migration ---------------------------------------------------------------------

void CPokerSession::OnHostMigrationEvent(const CNetGamePeer::CHostMigrationEvent& e) {
  if (e.m_eType != CNetGamePeer::EVENT_MIGRATION_FINISHED || m_netMode == SESSION_LOCAL) {
    return;
  }
  const u32 now = CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->GetTime() : 0;
  if (!GamePeer().IsHost()) {
    // A request sent to the old host may have gone unanswered, so it is repeated to the new one,
    // which is reached under the same HOST_PEER_ID.
    if (m_sessionStatus == STATUS_JOINING) {
      CNetMsg_PokerJoinRequest join;
      join.m_bObserver = m_bKeyPlayerObserving != 0;
      SendToPeer(CNetGamePeer::HOST_PEER_ID, join);
    } else if (m_sessionStatus == STATUS_STARTING) {
      CNetMsg_PokerClientReady ready;
      ready.m_bObserver = m_bKeyPlayerObserving != 0;
      SendToPeer(CNetGamePeer::HOST_PEER_ID, ready);
    }
    if (m_PendingFocusedGameIndex >= 0 && m_TransitioningFocusedGame == 0) {
      // The pending index is cleared before the request is made afresh; a transition already under
      // way is left to run.
      const int pending = m_PendingFocusedGameIndex;
      m_PendingFocusedGameIndex = -1;
      SetFocusedGame(pending);
    }
    for (int t = 0; t < m_NumberOfGames; ++t) {
      CPokerGame* game = m_GameList[t];
      game->m_NetDecisionTimer = now;
      game->m_NetSyncPointSent = 0;
      // A decision still pending was not settled by the old host, so it is submitted again.
      if (game->GetKeyPlayer() != nullptr && game->m_KeyPlayerPendingDecision != PD_NONE) {
        game->HandleHumanDecision(game->m_KeyPlayerPendingDecision, game->m_KeyPlayerPendingRaiseAmt);
      }
    }
    return;
  }

  m_netMode = SESSION_HOST;
  StateEngine().AddLocalStateObject(GetName(), CNetStateObject::SOF_WRITE_ONLY, CNetStateObject::SOF_READ_ONLY,
                                    SESSION_OBJECT_UPDATE_PRIORITY);
  for (int t = 0; t < m_NumberOfGames; ++t) {
    CPokerGame* game = m_GameList[t];
    game->m_NetDecisionTimer = now;
    // Set before the pending decision is replayed, so that the table handles it as host and not as
    // client.
    game->m_netMode = SESSION_HOST;
    game->m_NetSyncPointSent = 0;
    if (game->GetKeyPlayer() != nullptr && game->m_KeyPlayerPendingDecision != PD_NONE) {
      game->HandleHumanDecision(game->m_KeyPlayerPendingDecision, game->m_KeyPlayerPendingRaiseAmt);
    }
    StateEngine().AddLocalStateObject(game->GetName(), CNetStateObject::SOF_WRITE_ONLY, CNetStateObject::SOF_READ_ONLY,
                                      GAME_OBJECT_UPDATE_PRIORITY);
  }
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    CPokerPlayer* player = m_PlayerList[i];
    if (player->m_usage == CPokerPlayer::USAGE_NOT_IN_USE) {
      continue;
    }
    // This is the old host's player: the new host's own player carries m_iOldID until it is
    // renamed further down in this loop.
    if (player->m_peerID == CNetGamePeer::HOST_PEER_ID) {
      if (player->m_bPendingReady) {
        player->SetPendingReady(false);
        SetNumPeersLoading(m_iNumPeersLoading - 1);
      }
      // Registered even though the player is leaving, because the release flushes and then removes
      // this state object.
      AddPlayerState(player);
      if (player->m_usage == CPokerPlayer::USAGE_OBSERVING || m_iNumPeersLoading == 0) {
        DisconnectPlayerFromSession(player);
      } else {
        MarkDisconnected(player);
      }
      continue;
    }
    // Computer players are now run by this console.
    if (player->IsAI()) {
      player->m_bIsLocal = true;
    }
    if (player->m_peerID == e.m_iOldID) {
      player->SetPeerID(CNetGamePeer::HOST_PEER_ID);
      // Clients report ready by message; the new host clears its own flag directly instead.
      if (m_sessionStatus == STATUS_STARTING && player->m_bPendingReady) {
        player->SetPendingReady(false);
        SetNumPeersLoading(m_iNumPeersLoading - 1);
      }
    }
    AddPlayerState(player);
  }
  // Done last, when the peer IDs, the local flags and the state objects of the players are
  // settled.
  for (int t = 0; t < m_NumberOfGames; ++t) {
    m_GameList[t]->RepeatUndecidedTurn();
  }
}
