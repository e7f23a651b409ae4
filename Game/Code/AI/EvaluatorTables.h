// Lookup tables of the bit-mask evaluator. A rank mask is a 13-bit set of card
// ranks, bit 0 the deuce to bit 12 the ace; the tables are indexed by rank mask
// or by card index.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/LookupTable.h"

const int kNumRankMasks = 8192;
const u32 kRankMaskBits = 0x1FFF;

// Number of set bits.
extern const CLookupTable<u8, kNumRankMasks> Table_NumBits;
// Index of the highest set bit; 0 for the empty mask.
extern const CLookupTable<u8, kNumRankMasks> Table_TopCard;
// Index of the lowest set bit; 255 for the empty mask.
extern const CLookupTable<u8, kNumRankMasks> Table_BottomCard;
// Indexes of the (up to) five highest set bits, highest first, in 4-bit fields at 16, 12, 8, 4, 0.
extern const CLookupTable<u32, kNumRankMasks> Table_TopFiveCards;
// With at least five bits: the five lowest set bits, highest of them first; else 0.
extern const CLookupTable<u32, kNumRankMasks> Table_Bottom5;
// Top bit of the highest run of five (4 to 12); 3 for ace to five only; 0 for none.
extern const CLookupTable<u8, kNumRankMasks> Table_Straight;
// The bit of each card index: hearts at 48, spades 32, clubs 16, diamonds 0.
extern const CLookupTable<u64, 52> Table_CardMasks;

// Each card's share of a set's counts, which add up card by card: 1 in the 3-bit field of
// its rank at 3 × rank (bits 0 to 38 count the set's cards of each rank) and 1 in the
// 4-bit field of its suit at 40 + 4 × suit (bits 40 to 55 count each suit's cards).
extern const CLookupTable<u64, 52> Table_CardKeys;
const u64 kRankCountBits = (1ull << 39) - 1;
const int kSuitCountShift = 40;
// A suit count field holds five or more when adding 3 sets its top bit.
const u64 kSuitCountThree = 0x3333ull << kSuitCountShift;
const u64 kSuitCountTop = 0x8888ull << kSuitCountShift;
// A rank mask as 3-bit rank count fields: the low 7 ranks' fields and the high 6 ranks'.
extern const CLookupTable<u64, 128> Table_SpreadLowRanks;
extern const CLookupTable<u64, 64> Table_SpreadHighRanks;

// The high value of a flush of exactly this suit mask (five cards or more): straight
// flush or flush; 0 for fewer cards.
extern const CLookupTable<u32, kNumRankMasks> Table_FlushValues;
