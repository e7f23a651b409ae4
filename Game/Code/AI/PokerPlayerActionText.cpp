/*
 * Fills the caller's buffer, which needs 64 bytes, with a player's short status: dots while he is
 * undecided, his fold, his last decision or nothing.
 */
#include <cstdio>

#include "Game/Code/AI/PokerPlayer.h"

void CPokerPlayer::GetLastDecisionStringShort(char* buf) const {
  if (m_bIsUp && m_Decision < PD_THINKING) {
    std::snprintf(buf, 64, "...");
  } else if (m_bIsFolded) {
    std::snprintf(buf, 64, "%s", gGetDecisionString(PD_FOLD));
  } else if (m_LastDecision > PD_THINKING) {
    std::snprintf(buf, 64, "%s", gGetDecisionString(m_LastDecision));
  } else {
    buf[0] = '\0';
  }
}
