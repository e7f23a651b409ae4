/*
 * Keeps a ring of event words and a ring of hand records that mark ranges in it. NewHand opens a
 * record at the next event slot, and each Record call moves that record's end along.
 */
#include "Game/Code/AI/GameHistory.h"

CGameHistory::CGameHistory(CPokerGame* game, int events, int hands)
    : mp_HandHistory(new CHandHistory[hands]), mp_Game(game), m_max_hands(hands), m_num_hands(0), m_current_hand(0) {
  m_EventBuffer.mp_Buffer = new CPokerEvent[events];
  m_EventBuffer.m_size = events;
  m_EventBuffer.m_index = 0;
  for (int i = 0; i < hands; ++i) {
    mp_HandHistory[i] = {game, &m_EventBuffer, 0, 0};
  }
}

CGameHistory::~CGameHistory() {
  delete[] m_EventBuffer.mp_Buffer;
  delete[] mp_HandHistory;
}

int CGameHistory::NewHand() {
  m_current_hand = m_current_hand + 1 >= m_max_hands ? 0 : m_current_hand + 1;
  ++m_num_hands;
  mp_HandHistory[m_current_hand] = {mp_Game, &m_EventBuffer, m_EventBuffer.m_index, m_EventBuffer.m_index};
  return m_current_hand;
}

void CGameHistory::Record(ePokerEvent e, int a, int b) {
  m_EventBuffer.mp_Buffer[m_EventBuffer.m_index].m_data = CPokerEvent::Make(e, a, b);
  m_EventBuffer.m_index = m_EventBuffer.m_index + 1 >= m_EventBuffer.m_size ? 0 : m_EventBuffer.m_index + 1;
  // After a wrap this end can be lower than m_First, so the range has to be read modulo the buffer
  // size.
  mp_HandHistory[m_current_hand].m_Next = m_EventBuffer.m_index;
}
