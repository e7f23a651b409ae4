/*
 * Ties the LAN query and session, one function-local static of each, to a port, title and game
 * peer, then hands both to the match-making front end.
 */
#include "MatchMaking/LAN/LANMatchMaking.h"

#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/LAN/CLANMatchMakingQuery.h"
#include "MatchMaking/LAN/CLANMatchMakingSession.h"

CLANMatchMakingQuery& LANMatchMakingQuery() {
  static CLANMatchMakingQuery s_query;
  return s_query;
}

CLANMatchMakingSession& LANMatchMakingSession() {
  static CLANMatchMakingSession s_session;
  return s_session;
}

bool LANMatchMakingEnable(u16 port, u32 titleID, CNetGamePeer* pGamePeer) {
  CMatchMaking& matchMaking = CMatchMaking::Get();
  if (matchMaking.IsModeEnabled(MATCHMAKING_MODE_LAN)) {
    return false;
  }
  // Both are configured before EnableMode receives them, and only after the check above, so a
  // refused second call leaves the running mode's settings alone.
  LANMatchMakingQuery().Configure(port, titleID, &LANMatchMakingSession());
  LANMatchMakingSession().Configure(port, titleID, pGamePeer);
  return matchMaking.EnableMode(MATCHMAKING_MODE_LAN, &LANMatchMakingQuery(), &LANMatchMakingSession());
}

void LANMatchMakingDisable() {
  CMatchMaking& matchMaking = CMatchMaking::Get();
  if (matchMaking.IsModeEnabled(MATCHMAKING_MODE_LAN)) {
    matchMaking.DisableMode(MATCHMAKING_MODE_LAN);
  }
}
