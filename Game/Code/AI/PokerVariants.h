// The families of table variants that the betting and showdown rules tell apart.
#pragma once

#include "Game/Code/AI/PokerGameEnums.h"

inline bool gIsFlopGame(ePokerGameType type) {
  return type == PG_TEXAS_HOLD_EM || type == PG_TEXAS_HOLD_EM_WC || type == PG_BLINDMANS_BLUFF || type == PG_OMAHA ||
         type == PG_OMAHA_HI_LOW;
}
inline bool gIsHoldEmGame(ePokerGameType type) { return type == PG_TEXAS_HOLD_EM || type == PG_TEXAS_HOLD_EM_WC; }
inline bool gIsOmahaGame(ePokerGameType type) { return type == PG_OMAHA || type == PG_OMAHA_HI_LOW; }
inline bool gIsStudGame(ePokerGameType type) {
  return type == PG_SEVEN_CARD_STUD || type == PG_SEVEN_CARD_STUD_HI_LOW || type == PG_RAZZ;
}
inline bool gIsDrawGame(ePokerGameType type) { return type == PG_5CARD_DRAW || type == PG_JACKSORBETTER_DRAW; }
inline bool gIsGutsGame(ePokerGameType type) { return type == PG_GUTS || type == PG_INDIAN_GUTS; }
// The flop games and the one-round games: the first to act sits left of the big blind.
inline bool gIsBlindOrderGame(ePokerGameType type) {
  switch (type) {
    case PG_TEXAS_HOLD_EM:
    case PG_TEXAS_HOLD_EM_WC:
    case PG_OMAHA:
    case PG_OMAHA_HI_LOW:
    case PG_BLINDMANS_BLUFF:
    case PG_INDIAN:
    case PG_GUTS:
    case PG_INDIAN_GUTS:
      return true;
    default:
      return false;
  }
}
inline bool gIsHiLoSplitGame(ePokerGameType type) {
  return type == PG_OMAHA_HI_LOW || type == PG_SEVEN_CARD_STUD_HI_LOW;
}
// The seats of a table of the variant (HORSE plays stud among its games).
inline int gSeatsPerTable(ePokerGameType type) {
  if (gIsStudGame(type) || type == PG_HORSE) {
    return 7;
  }
  return gIsDrawGame(type) ? 6 : 9;
}
