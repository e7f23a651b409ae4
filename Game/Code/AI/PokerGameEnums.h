// The enumerations of a poker table, with the values stored and sent over the network.
#pragma once

enum ePokerGameType {
  PG_UNKNOWN = -1,
  PG_TEXAS_HOLD_EM = 0,
  PG_OMAHA = 1,
  PG_OMAHA_HI_LOW = 2,
  PG_SEVEN_CARD_STUD = 3,
  PG_SEVEN_CARD_STUD_HI_LOW = 4,
  PG_RAZZ = 5,
  PG_HORSE = 6,
  PG_BLINDMANS_BLUFF = 7,
  PG_INDIAN = 8,
  PG_GUTS = 9,
  PG_INDIAN_GUTS = 10,
  PG_5CARD_DRAW = 11,
  PG_JACKSORBETTER_DRAW = 12,
  PG_TEXAS_HOLD_EM_WC = 13,  // played and scored as Texas Hold'em
  MAX_POKERGAME_TYPES = 14,
};

enum eBetLimitType {
  BETLIMIT_NO_LIMIT = 0,
  BETLIMIT_POT_LIMIT = 1,
  BETLIMIT_MIN_LIMIT = 2,   // fixed limit
  BETLIMIT_ANTE_LIMIT = 3,  // ante only
  MAX_SELECTABLE_BETLIMIT_TYPES = 3,
  MAX_BETLIMIT_TYPES = 4,
};

enum ePokerGameState {
  GS_NONE = -1,
  GS_START_NEW_HAND = 0,
  GS_INIT_HAND = 1,
  GS_BETTING = 2,
  GS_WAITING_TO_DEAL = 3,
  GS_WAIT_DEAL_ANIM_COMPLETE = 4,
  GS_DEAL_1CARD_TO_PLAYER = 5,
  GS_REPLACE_DRAW_CARDS = 6,
  GS_DEAL_FLOP = 7,
  GS_DEAL_TURN = 8,
  GS_DEAL_RIVER = 9,
  GS_HAND_COMPLETED = 10,
  GS_DISPLAYING_HAND_WINNER = 11,
  GS_WAITING_FOR_DISPERSION = 12,
  GS_NEXTROUND = 13,
  GS_HOMEGAME_OVER = 14,
  GS_WONGAME = 15,
  GS_GAME_OVER = 16,
  GS_INACTIVE = 17,
  MAX_GAME_STATES = 18,
};

// Non-flop variants reuse the values for their streets.
enum eGamePhase {
  GAME_PHASE_HAND_INIT = -1,
  GAME_PHASE_PREFLOP = 0,
  GAME_PHASE_FLOP = 1,
  GAME_PHASE_TURN = 2,
  GAME_PHASE_RIVER = 3,
  GAME_PHASE_HAND_OVER = 4,
  MAX_GAME_PHASES = 5,
};

enum eHintMode {
  HINT_MODE_NONE = 0,
  HINT_MODE_OKAY = 1,
  HINT_MODE_MUST_PEEK_FIRST = 2,
};

// How a HUD press moves the pending raise.
enum eRaiseIncTypes {
  RAISE_DECREMENT = -1,
  RAISE_CLEAR = 0,
  RAISE_INCREMENT = 1,
  RAISE_ALL_IN = 2,
};

enum eQuickPlayModes {
  QUICK_PLAY_NONE = 0,
  QUICK_PLAY_SKIPPING = 1,
  QUICK_PLAY_MAX_SPEED = 2,
};

enum eAssetType {
  GAME_ASSETS_NONE = 0,  // a table that only runs rules
  GAME_ASSETS_PLAYERS = 1,
  GAME_ASSETS_ALL = 2,
};

enum ePokerSessionNetMode {
  SESSION_LOCAL = 0,
  SESSION_HOST = 1,
  SESSION_CLIENT = 2,
};

enum eTournMode {
  TOURNAMENT_NONE = 0,
  TOURNAMENT_FAKING = 1,
  TOURNAMENT_MULTI_TABLE = 2,
  TOURNAMENT_HEADS_UP = 3,
  TOURNAMENT_HEADS_UP_LADDER = 4,
};
