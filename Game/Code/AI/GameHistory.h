// The hand history of one table: a ring of compact event words over the last hands, with a
// record per hand of where its events lie. Nothing reads it back; it is kept for inspection.
#pragma once

#include "Console/Types.h"

class CPokerGame;

enum ePokerEvent {
  PE_GAME_TYPE = 0,
  PE_LIMIT_TYPE = 1,
  PE_PLAYER = 2,
  PE_BLIND = 3,
  PE_ANTE = 4,
  PE_DEAL_HOLE_CARD = 5,
  PE_DEAL_COMMUNTITY_CARD = 6,
  PE_CHECK = 7,
  PE_BET = 8,
  PE_CALL = 9,
  PE_RAISE = 10,
  PE_BET_BB = 11,
  PE_BET_SB = 12,
  PE_BET_ANTE = 13,
  PE_FOLD = 14,
  PE_WIN = 15,
  PE_ILLEGAL_EVENT = 16,
};

// One event: the event in the top byte, a (a seat or 0) in the next four bits, b (an amount
// or a card) in the low twenty bits; a larger b adds into the bits above (32-bit wrap).
class CPokerEvent {
 public:
  CPokerEvent() : m_data(Make(PE_ILLEGAL_EVENT, 0, 0)) {}
  static u32 Make(ePokerEvent e, int a, int b) {
    return (static_cast<u32>(e) << 24) + (static_cast<u32>(a) << 20) + static_cast<u32>(b);
  }

  u32 m_data;
};

class CPokerEventBuffer {
 public:
  CPokerEvent* mp_Buffer;  // owned
  int m_size;
  int m_index;  // the slot of the next event
};

// Where one hand's events lie in the buffer: m_First up to, not including, m_Next.
class CHandHistory {
 public:
  CPokerGame* mp_Game;
  CPokerEventBuffer* mp_Buffer;
  int m_First;
  int m_Next;
};

class CGameHistory {
 public:
  // Room for events event words (each PE_ILLEGAL_EVENT) and hands hand records.
  CGameHistory(CPokerGame* game, int events, int hands);
  ~CGameHistory();
  CGameHistory(const CGameHistory&) = delete;
  CGameHistory& operator=(const CGameHistory&) = delete;

  // The next hand record, begun at the next event slot; returns its index.
  int NewHand();
  // Stores the event at the next slot, overwriting the oldest once the ring is full.
  void Record(ePokerEvent e, int a, int b);

  CPokerEventBuffer m_EventBuffer;
  CHandHistory* mp_HandHistory;  // owned, m_max_hands records
  CPokerGame* mp_Game;
  int m_max_hands;
  int m_num_hands;     // hands started
  int m_current_hand;  // the record in use
};
