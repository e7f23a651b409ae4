// The match-making modes: the local network or the Internet.
#pragma once

enum EMatchMakingMode {
  MATCHMAKING_MODE_NONE = -1,
  MATCHMAKING_MODE_LAN = 0,
  MATCHMAKING_MODE_INTERNET = 1,
  MATCHMAKING_NUM_MODES = 2,
};

// "LAN", "Internet" or "None" (also for any other value).
const char* MatchMakingModeName(EMatchMakingMode eMode);
