// The texts of the table's displays: strings of the global table (the disc's
// AI/PokerTexts.vqs), some of them formats that must take given arguments in order.
#pragma once

class CTable;

enum EPokerText {
  TEXT_FIRST_ROUND,       // the round of the first deal
  TEXT_ALL_IN_SHOWDOWN,   // the rounds dealt to an all-in showdown
  TEXT_ROUND_NUMBER,      // format: the card round
  TEXT_FORCED_BLINDS,     // forced bets of a game with blinds
  TEXT_FORCED_LIMITS,     // ... with limits
  TEXT_FORCED_ANTES,      // ... with antes only
  TEXT_NOT_APPLICABLE,    // a value that does not apply
  TEXT_HAND_NUMBER,       // format: a hand number
  TEXT_PLACE,             // format: a place and its ordinal suffix
  TEXT_ANTE_START,        // format: the hand whose level brings the first ante
  TEXT_BLIND_INCREASE,    // format: the new small and big blind
  TEXT_LIMIT_INCREASE,    // format: the message so far, the new limits
  TEXT_ANTE_INCREASE,     // format: the message so far, the new ante
  NUM_POKER_TEXTS,
};

struct SPokerText {
  const char* m_pName;   // the key in the global table
  const char* m_pKinds;  // the arguments of a format ('d' an int, 's' a string); null for plain text
};

extern const SPokerText gPokerTexts[NUM_POKER_TEXTS];

// The text; "" (logged) when the global table lacks it.
const char* gGetPokerText(EPokerText text);
// Writes the format with the arguments, which must be of its kinds, into out (size bytes). A
// format that does not take them is logged and the text that does not apply is written.
// Returns the length written.
int gFormatPokerText(char* out, int size, EPokerText text, ...);
// For the table compiler: whether every format that table holds takes its arguments; when
// not, fault (size bytes) names the text and the conversion.
bool gCheckPokerTextFormats(const CTable& table, char* fault, int size);
