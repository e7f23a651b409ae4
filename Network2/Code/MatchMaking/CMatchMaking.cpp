#include "MatchMaking/CMatchMaking.h"

CMatchMaking& CMatchMaking::Get() {
  static CMatchMaking s_matchMaking;
  return s_matchMaking;
}
