// The decision vocabulary of the rules, the AI, the HUD and the network messages. Values
// above PD_THINKING are actions.
#pragma once

enum ePlayerDecision {
  PD_NONE = 0,
  PD_ANTED = 1,
  PD_SMALLBLIND = 2,
  PD_BIGBLIND = 3,
  PD_FORCEDBET = 4,
  PD_THINKING = 5,
  PD_CHECK = 6,
  PD_CALL = 7,
  PD_BET = 8,
  PD_ALLIN = 9,
  PD_RAISE = 10,
  PD_FOLD = 11,
  PD_ALLIN_CHECK = 12,
  PD_CANT_OPEN = 13,
  PD_UNKNOWN = 14,
  MAX_PLAYER_DECISIONS = 15,
};

// The decision's name; "UNKNOWN" for a value outside 0 to 14.
const char* gGetDecisionString(int decision);

// The human's hint: votes per decision and votes cast.
extern int gHintDecisionCount[MAX_PLAYER_DECISIONS];
extern int gNumHintDecisions;
