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

// Each card's key. A set's key holds the count of each rank as three 13-bit planes (bit r
// of the planes at 0, 13 and 26 holds the 1, 2 and 4 of rank r's count), the count of
// each suit in a 4-bit field at 40 + 4 × suit and the count of cards in a 4-bit field at
// 56; gAddCardKeys adds keys of disjoint sets.
extern const CLookupTable<u64, 52> Table_CardKeys;
const int kRankPlaneBitCount = 39;
const u64 kRankPlaneBits = (1ull << kRankPlaneBitCount) - 1;
const int kSuitCountShift = 40;
const int kCardCountShift = 56;
// A suit count field holds five or more when adding 3 sets its top bit.
const u64 kSuitCountThree = 0x3333ull << kSuitCountShift;
const u64 kSuitCountTop = 0x8888ull << kSuitCountShift;

// The key of the union of two sets without a common card (15 cards at most): the counts
// add, and the rank planes add bit by bit with the carries passed a plane up. The carries
// only move bits up, and no rank count reaches 8, so the planes need no mask until the end.
inline u64 gAddCardKeys(u64 a, u64 b) {
  const u64 sum = a ^ b;
  const u64 carry = (a & b) << 13;
  const u64 carryAgain = (sum & carry) << 13;
  return ((a + b) & ~kRankPlaneBits) | ((sum ^ carry ^ carryAgain) & kRankPlaneBits);
}

// The high value of a flush of exactly this suit mask (five cards or more): straight
// flush or flush; 0 for fewer cards.
extern const CLookupTable<u32, kNumRankMasks> Table_FlushValues;
