// The hole-strength tables of the AI: blocks of 13 x 13 floats, the winning chance of each
// two-card holding in one kind of pot, read from the global table where the disc's AI
// tables put them. An entry sits at [hi x 13 + lo] for a suited holding and at
// [lo x 13 + hi] for an offsuit one or a pair (ranks 0 deuce to 12 ace).
#pragma once

#include "Console/Types.h"

class CCard;
class CTable;

enum eHoleStrengthTable {
  HST_2P_ALWAYS_CALL = 0,     // "hole_hs_2p_always_call", 1 block
  HST_AGAINST_BLINDS_XN = 1,  // "hole_hs_against_blinds_xn", 8 blocks by callers 0 to 7
  HST_2P_TIGHT = 2,           // "hole_hs_2p_tight", 3 blocks by callers 1 to 3
  HST_AGAINST_BLINDS = 3,     // "hole_hs_against_blinds", 1 block
  NUM_HOLE_STRENGTH_TABLES = 4,
};

const int kHoleStrengthRanks = 13;
const int kHoleStrengthBlockSize = kHoleStrengthRanks * kHoleStrengthRanks;

// The table's key and its number of blocks.
const char* gHoleStrengthTableName(eHoleStrengthTable table);
int gHoleStrengthTableBlocks(eHoleStrengthTable table);

// Reads the four tables from the table's items (each an array of blocks x 169 floats
// from 0 to 1). A table that is missing, short, long, not all floats or out of range
// fails the whole read (false) and nothing changes.
bool gLoadHoleStrengthTables(const CTable& source);
// The block (clamped to the table's blocks); until the tables are read from the global
// table every entry is 0, and each call tries the global table again.
const float* gHoleStrengthBlock(eHoleStrengthTable table, int block);
// The entry of two card indexes (0 to 51) in a block.
int gHoleStrengthIndex(int card1, int card2);
float gHoleStrength(const float* block, const CCard* card1, const CCard* card2);
