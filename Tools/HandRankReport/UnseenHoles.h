// Every opposing hole of two unseen cards evaluated one by one: the reference that the hand
// rank's short list of representative holes is measured against.
#pragma once

#include "Game/Code/AI/CardBits.h"

struct SBestUnseenHole {
  u32 m_Value;  // the bit-mask evaluator's value of the board with the hole
  int m_First;  // the hole's card indexes
  int m_Second;
};

// The best hole of two cards that seen (52 entries) does not mark, with the board.
SBestUnseenHole gBestUnseenHole(const CCardBits& board, const bool* seen);
