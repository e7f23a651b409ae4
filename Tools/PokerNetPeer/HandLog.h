// What one console of a networked poker game writes after each hand of table 0: the hand
// number, every seat's player and cash, and the pot; and its own check of the chips at the
// table: the total after a hand is the total before less the stacks of the players who left
// the table (as the table counted them when it let them go) plus the buy-ins (the table's
// starting cash) of those who joined.
#pragma once

#include <cstdio>
#include <string>

#include "Console/Types.h"

class CPokerGame;

class CHandLog {
 public:
  explicit CHandLog(FILE* pOut) : m_pOut(pOut) {}
  // Once per frame, after the session's update. A hand has ended when the table's hand
  // count moves on: its line is the table as it stood at the end of the frame before.
  void Frame(const CPokerGame& game);
  // The game is over: the last hand, which no next hand ends, is written as the table stands.
  void Finish(const CPokerGame& game);
  int HandsWritten() const { return m_iHandsWritten; }
  // The number of the last hand written, 0 before the first.
  int LastHand() const { return m_iLastHand; }
  int ChipErrors() const { return m_iChipErrors; }

 private:
  struct SSeat {
    std::string m_name;  // empty for an empty seat
    int m_iCash = 0;
  };
  struct SSnapshot {
    int m_iHand = 0;
    int m_iPot = 0;
    int m_iTableCash = 0;  // the table's count of the cash its seats brought
    SSeat m_seats[9];
    int Total() const;
  };
  void Take(const CPokerGame& game, SSnapshot& snapshot) const;
  void Write(const SSnapshot& snapshot);

  FILE* m_pOut;
  bool m_bHaveLast = false;
  bool m_bHaveTotal = false;
  SSnapshot m_last;        // the end of the previous frame
  int m_iTotal = 0;        // the chips at the table after the last hand written
  int m_iTableCash = 0;    // the table's count then
  int m_iJoined = 0;       // buy-ins brought since then
  int m_iHandsWritten = 0;
  int m_iLastHand = 0;
  int m_iChipErrors = 0;
};
