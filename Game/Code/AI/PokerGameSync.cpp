// Sync points and the nudges of a host's table sent to its remote consoles. Offline form:
// no game peer is ever in the game, so nothing is sent; the replication of the table's
// sync messages replaces the senders when it lands.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "System/Core/SysAssert.h"

void CPokerGame::CheckToSendSyncPoint() {}

void CPokerGame::StartSyncPoint() {
  if (m_netMode != SESSION_HOST) {
    SysMessage("CPokerGame::StartSyncPoint - WARNING! Starting a sync point when not host!?!?!?\n");
    return;
  }
  for (CPokerPlayer* player : m_PlayerList) {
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

void CPokerGame::SendExternalEventToTable(eNudgeTypes, u32, u32) {}

void CPokerGame::SendHumanLostToPlayer(const CPokerPlayer*) {}
