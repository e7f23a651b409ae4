#include "Game/Code/AI/PokerSession.h"

#include "System/Core/SysAssert.h"

CPokerSession::CPokerSession() : m_MaxSessionPlayers(0), m_PlayerList(), m_FocusedGameIndex(0) {}

CPokerPlayer* CPokerSession::GetSessionPlayer(int i) const {
  SysAssert(i >= 0 && i < m_MaxSessionPlayers, "NULL in GetSessionPlayer");
  return m_PlayerList[i];
}

int CPokerSession::FindPlayerIndex(const CPokerPlayer* player) const {
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    if (player != nullptr && m_PlayerList[i] == player) {
      return i;
    }
  }
  return -1;
}
