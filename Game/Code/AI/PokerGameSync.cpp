// Sync points and the table's poker messages: a host's nudges go to its remote consoles,
// a client reports when its presentation has reached a sync point, and a host starts the
// decision clock of the seat it shows up.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerNetMessages.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "System/Core/SysAssert.h"
#include "System/OS/System.h"

// Runs the handshake that keeps a networked table in step, built on a waiting flag per player and
// observer. The host raises the flags in StartSyncPoint, and CheckSyncPoint stays false until they
// are all down again. CheckToSendSyncPoint is the other end: it lowers the flag of the host's own
// key player directly, while a client sends a message to the host. Events, timers and decisions
// travel over the same peer, which comes from the session when there is one and is otherwise the
// global one.
CNetGamePeer& CPokerGame::GamePeer() const {
  return m_pPokerSession != nullptr ? m_pPokerSession->GamePeer() : CNetGamePeer::Get();
}

bool CPokerGame::InNetGame() const {
  return m_netMode != SESSION_LOCAL && GamePeer().GetConnStatus() == CNetGamePeer::IN_GAME;
}

void CPokerGame::CheckToSendSyncPoint() {
  if (!InNetGame() || m_pPokerSession == nullptr) {
    return;
  }
  CPokerPlayer* key = m_pPokerSession->GetKeyPlayer();
  // The key player must sit at this table, be waiting and have no nudge pending, or the point
  // would be reported before the presentation has caught up.
  if (key == nullptr || key->m_pGame != this || !key->m_bWaitingForSync || m_Nudge.NudgePending() != 0) {
    return;
  }
  if (m_netMode == SESSION_HOST) {
    key->SetWaitingForSync(false);
  } else if (m_NetSyncPointSent == 0) {
    SysMessage("SENDING LOCAL PLAYER SYNC POINT! - NumNudges = %d\n", m_Nudge.NudgePending());
    const CNetMsg_PokerSyncPoint message;
    GamePeer().SendMessageTo(CNetGamePeer::HOST_PEER_ID, &message, true);
    // This latch makes repeated calls send one message; it must be 0 again before a client can
    // report another point.
    m_NetSyncPointSent = 1;
  }
}

void CPokerGame::SendMessageToTable(const CNetMessage* message, bool includeObservers) {
  SysAssert(m_netMode == SESSION_HOST, "CPokerGame::SendMessageToTable - ERROR! Not hosting!\n");
  if (!InNetGame()) {
    return;
  }
  CNetGamePeer& peer = GamePeer();
  for (const CPokerPlayer* player : m_PlayerList) {
    // A disconnected player is passed over even if a peer is still attached, while observers are
    // tested for a peer alone.
    if (player != nullptr && player->HasPeer() && player->m_usage != CPokerPlayer::USAGE_DISCONNECTED) {
      peer.SendMessageTo(player->m_peerID, message, true);
    }
  }
  if (includeObservers) {
    for (int i = 0; i < m_NumObservers; ++i) {
      if (m_ObserverList[i] != nullptr && m_ObserverList[i]->HasPeer()) {
        peer.SendMessageTo(m_ObserverList[i]->m_peerID, message, true);
      }
    }
  }
}

void CPokerGame::StartSyncPoint() {
  if (m_netMode != SESSION_HOST) {
    SysMessage("CPokerGame::StartSyncPoint - WARNING! Starting a sync point when not host!?!?!?\n");
    return;
  }
  for (CPokerPlayer* player : m_PlayerList) {
    // A seat without a peer is left unmarked, because no console could answer for it and the table
    // would keep waiting.
    if (player != nullptr && player->m_usage == CPokerPlayer::USAGE_IN_GAME && player->HasPeer()) {
      player->SetWaitingForSync(true);
    }
  }
  for (int i = 0; i < m_NumObservers; ++i) {
    if (m_ObserverList[i] != nullptr && m_ObserverList[i]->HasPeer()) {
      m_ObserverList[i]->SetWaitingForSync(true);
    }
  }
}

// Looks at the flags alone, not at usage or peer, so a marked player holds the table until the
// flag is lowered or the seat emptied. With nobody marked the result is true.
bool CPokerGame::CheckSyncPoint() const {
  for (const CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr && player->m_bWaitingForSync) {
      return false;
    }
  }
  for (int i = 0; i < m_NumObservers; ++i) {
    if (m_ObserverList[i] != nullptr && m_ObserverList[i]->m_bWaitingForSync) {
      return false;
    }
  }
  return true;
}

void CPokerGame::SyncIfHost() {
  if (m_netMode == SESSION_HOST) {
    StartSyncPoint();
  }
}

void CPokerGame::SendExternalEventToTable(eNudgeTypes type, u32 param1, u32 param2) {
  if (!InNetGame()) {
    return;
  }
  // The flush comes before the event is sent; keep this order.
  if (m_pPokerSession != nullptr) {
    m_pPokerSession->StateEngine().FlushAllStateObjects();
  }
  CNetMsg_PokerAddExternalEvent message;
  message.m_gameIndex = m_SessionGameIndex;
  message.m_eventType = type;
  message.m_param1 = param1;
  message.m_param2 = param2;
  SendMessageToTable(&message, true);
}

void CPokerGame::SendHumanLostToPlayer(const CPokerPlayer* player) {
  if (!InNetGame() || player == nullptr || !player->HasPeer()) {
    return;
  }
  CNetMsg_PokerAddExternalEvent message;
  message.m_gameIndex = m_SessionGameIndex;
  message.m_eventType = NS_INIT_HUMAN_LOST;
  GamePeer().SendMessageTo(player->m_peerID, &message, true);
}

void CPokerGame::StartNetDecisionTimer() {
  if (m_netMode != SESSION_HOST || !InNetGame()) {
    return;
  }
  CNetMsg_SetPokerTimer message;
  message.m_PokerGameIndex = m_SessionGameIndex;
  // This goes out through the peer's general send rather than SendMessageToTable, so the game
  // index tells which table is meant.
  GamePeer().SendMessage(&message, true);
  if (CSystem::s_pCSystem != nullptr) {
    m_NetDecisionTimer = CSystem::s_pCSystem->GetTime();
  }
}

void CPokerGame::SendDecisionToHost(ePlayerDecision decision, int raiseAmount, bool preMove) {
  CNetMsg_PokerPlayerDecision message;
  message.m_eDecision = decision;
  message.m_iRaiseAmt = raiseAmount;
  message.m_bIsPreMove = preMove;
  GamePeer().SendMessageTo(CNetGamePeer::HOST_PEER_ID, &message, true);
}
