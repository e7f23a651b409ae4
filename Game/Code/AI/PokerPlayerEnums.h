// The enumerations of a poker player shared with the roster and the AI.
#pragma once

enum eSexType {
  SEX_NONE = 0,
  SEX_MALE = 1,
  SEX_FEMALE = 2,
  MAX_SEX_TYPES = 3,
};

enum eDecisionStatus {
  DECISION_NOT_MADE = 0,
  DECISION_PREMOVE_MADE = 1,
  DECISION_MADE = 2,
  DECISION_FINALIZED = 3,
  MAX_DECISION_STATII = 4,
};

// In the game: OS_STILL_PLAYING or OS_ABOUT_TO_GO_OUT; in the hand: in the game and not folded.
enum eOutStatus {
  OS_STILL_PLAYING = 0,
  OS_ABOUT_TO_GO_OUT = 1,
  OS_SEAT_INITIALLY_EMPTY = 2,
  OS_LOST_ALL_MONEY = 3,
  MAX_OUT_STATII = 4,
};

enum ePlayerExitState {
  EXIT_NONE = 0,
  EXIT_LEAVE = 1,
  EXIT_GONE = 2,
  MAX_PLAYER_EXIT_STATES = 3,
};

enum ePersonalityTypes {
  PERSONALITY_NONE = -1,
  PERSONALITY_ZOM_FRIEND = 0,
  PERSONALITY_ZOM_BLAND = 1,
  PERSONALITY_ZOM_HOSTILE = 2,
  PERSONALITY_NEU_FRIEND = 3,
  PERSONALITY_NEU_BLAND = 4,
  PERSONALITY_NEU_HOSTILE = 5,
  PERSONALITY_MAN_FRIEND = 6,
  PERSONALITY_MAN_BLAND = 7,
  PERSONALITY_MAN_HOSTILE = 8,
  MAX_PERSONALITY_TYPES = 9,
};

// The enumerator names, by value 0 to 8, for the log.
extern const char* const gPersonalityNames[MAX_PERSONALITY_TYPES];

// The steps of a player's turn (m_BettingSubstate): a local human waits for the HUD, a
// remote human for his console's decision message.
enum eBettingSubstate {
  SUBSTATE_START = 0,
  SUBSTATE_ALLIN_PASS = 2,
  SUBSTATE_LAST_ACTIVE_CALL = 3,
  SUBSTATE_FORCED = 4,
  SUBSTATE_COMPUTER = 10,
  SUBSTATE_LOCAL_HUMAN = 20,
  SUBSTATE_REMOTE_HUMAN = 30,
};
