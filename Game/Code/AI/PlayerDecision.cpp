/*
 * Translates decision values to display text and holds the storage of the hint vote counters.
 */
#include "Game/Code/AI/PlayerDecision.h"

namespace {

// Indexed by ePlayerDecision, so a new decision needs its text at the same position.
const char* const g_pDecisionText[MAX_PLAYER_DECISIONS] = {
    "NONE", "ANTE",  "SMALLBLIND", "BIGBLIND", "FORCED",      "THINKING",  "CHECK",   "CALL",
    "BET",  "ALLIN", "RAISE",      "FOLD",     "ALLIN_CHECK", "CANT OPEN", "UNKNOWN",
};

}  // namespace

int gHintDecisionCount[MAX_PLAYER_DECISIONS];
int gNumHintDecisions;

const char* gGetDecisionString(int decision) {
  // Invalid values are redirected before the array is indexed.
  if (decision < 0 || decision >= MAX_PLAYER_DECISIONS) {
    decision = PD_UNKNOWN;
  }
  return g_pDecisionText[decision];
}
