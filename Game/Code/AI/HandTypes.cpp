/*
 * Holds the tables that turn scoring types into the types and words shown to people, with
 * range-checked accessors for the shown forms.
 */
#include "Game/Code/AI/HandTypes.h"

const int scoreShiftValues[5] = {16, 12, 8, 4, 0};

// Types 4 and 5 share 4, and 9 and 10 share 8, so later types move down by one, then by two: full
// house 7 gives 6, royal flush 11 gives 9.
const int HandTypeMappingTable[MAX_HAND_TYPES] = {0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 8, 9, 10};

const char* const g_pHandTypeTextTrue[MAX_TRUE_HAND_TYPES] = {
    "No Pair",        "Pair",        "Two Pair",       "Three-of-a-Kind", "Straight",      "Flush",
    "Full House",     "Four-of-a-Kind", "Straight Flush", "Royal Flush",  "Five-of-a-Kind",
};

const char* const g_pHandTypeText[MAX_HAND_TYPES + 1] = {
    "High Card",      "Pair",           "Two Pair",       "Three-of-a-Kind", "5 High Straight",
    "Straight",       "Flush",          "Full House",     "Four-of-a-Kind",  "Straight Flush",
    "Straight Flush", "Royal Flush",    "Five-of-a-Kind", "Real Big Hand",
};

int gGetTrueHandType(int type) {
  return (type >= 0 && type < MAX_HAND_TYPES) ? HandTypeMappingTable[type] : HTT_HIGHCARD;
}

const char* gGetTrueHandTypeString(int trueType) {
  return g_pHandTypeTextTrue[(trueType >= 0 && trueType < MAX_TRUE_HAND_TYPES) ? trueType : HTT_HIGHCARD];
}
