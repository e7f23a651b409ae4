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

// Each card's key; a set's key is the sum of its cards' keys. It holds the count of each
// rank as a base-5 number (rank r's count times 5^r: no count reaches 5, so no digit
// carries), the count of each suit in a 4-bit field at 32 + 4 x suit and the count of
// cards in a 6-bit field at 56.
extern const CLookupTable<u64, 52> Table_CardKeys;
const u64 kRankKeyBits = 0x7FFFFFFFull;
const int kSuitCountShift = 32;
const int kCardCountShift = 56;
const u64 kCardCountBits = 0x3Full << kCardCountShift;
// A suit count field of up to seven cards holds five or more when adding 3 sets its top bit.
const u64 kSuitCountThree = 0x3333ull << kSuitCountShift;
const u64 kSuitCountTop = 0x8888ull << kSuitCountShift;

// The high value of a flush of exactly this suit mask (five cards or more): straight
// flush or flush; 0 for fewer cards.
extern const CLookupTable<u32, kNumRankMasks> Table_FlushValues;
