// Hand types and the hand score: type << 20, then up to five faces in 4-bit
// fields at bits 16, 12, 8, 4 and 0 in significance order. Higher wins, lower
// for low hands.
#pragma once

enum ePokerHandType {
  HT_HIGHCARD = 0,
  HT_PAIR = 1,
  HT_TWOPAIR = 2,
  HT_THREEOFAKIND = 3,
  HT_STRAIGHT_ACELOW = 4,
  HT_STRAIGHT = 5,
  HT_FLUSH = 6,
  HT_FULLHOUSE = 7,
  HT_FOUROFAKIND = 8,
  HT_STRAIGHTFLUSH_ACELOW = 9,
  HT_STRAIGHTFLUSH = 10,
  HT_ROYALFLUSH = 11,
  HT_FIVEOFAKIND = 12,
  MAX_HAND_TYPES = 13,
};

// The type as shown to people (both ace-low types fold into the plain ones).
enum ePokerHandTypeTrue {
  HTT_HIGHCARD = 0,
  HTT_PAIR = 1,
  HTT_TWOPAIR = 2,
  HTT_THREEOFAKIND = 3,
  HTT_STRAIGHT = 4,
  HTT_FLUSH = 5,
  HTT_FULLHOUSE = 6,
  HTT_FOUROFAKIND = 7,
  HTT_STRAIGHTFLUSH = 8,
  HTT_ROYALFLUSH = 9,
  HTT_FIVEOFAKIND = 10,
  MAX_TRUE_HAND_TYPES = 11,
};

const int kHandScoreTypeShift = 20;
// Shift of the n-th face in the score.
extern const int scoreShiftValues[5];
// The score that a low hand starts from: worse than any real score.
const int kNoLowHandScore = 0xFFFFFF;

extern const int HandTypeMappingTable[MAX_HAND_TYPES];
// By ePokerHandTypeTrue.
extern const char* const g_pHandTypeTextTrue[MAX_TRUE_HAND_TYPES];
// By ePokerHandType, then "Real Big Hand" at MAX_HAND_TYPES.
extern const char* const g_pHandTypeText[MAX_HAND_TYPES + 1];

// Out-of-range types give high card and its text.
int gGetTrueHandType(int type);
const char* gGetTrueHandTypeString(int trueType);

// A low score qualifies for eight-or-better when it has no pair and no card above an eight.
inline bool gQualifiesEightOrBetter(int lowScore) { return lowScore < 0x90000; }
