/*
 * Maps a mode to a string literal, which the caller must not free.
 */
#include "MatchMaking/MatchMakingMode.h"

const char* MatchMakingModeName(EMatchMakingMode eMode) {
  switch (eMode) {
    case MATCHMAKING_MODE_LAN:
      return "LAN";
    case MATCHMAKING_MODE_INTERNET:
      return "Internet";
    default:
      return "None";
  }
}
