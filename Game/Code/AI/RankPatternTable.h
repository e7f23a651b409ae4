// The high value of every set of up to seven cards without a flush, found by the set's
// count of each rank (its rank pattern, CCardBits::RankPattern). Built once, by a new
// session or else by the first look-up (game thread only, as every evaluation): a perfect
// hash of the 76,155 patterns, whose buckets are displaced so that patterns of different
// values never share a slot; a slot holds the index of its value.
#pragma once

#include "Console/Types.h"

class CRankPatternTable {
 public:
  static const int kBucketBits = 15;
  static const int kPositionBits = 16;
  static const int kPositionShift = 24;
  static const int kMaxOffset = 65535;
  static const int kNumSlots = (1 << kPositionBits) + kMaxOffset;
  static const int kMaxValues = 8192;

  // The value of a rank pattern of up to seven cards; undefined for other keys.
  static u32 Value(u64 rankPattern) {
    if (ms_Multiplier == 0) {
      Build();
    }
    const u64 hash = rankPattern * ms_Multiplier;
    const u32 position = static_cast<u32>(hash >> kPositionShift) & ((1u << kPositionBits) - 1);
    return ms_Values[ms_Slots[position + ms_BucketOffset[hash >> (64 - kBucketBits)]]];
  }

  // Fills the table unless it is built (the multiplier, set last, marks it built). A new
  // session builds it, so that no frame of play waits for it.
  static void Build();

 private:
  static u64 ms_Multiplier;
  static u16 ms_BucketOffset[1 << kBucketBits];
  static u16 ms_Slots[kNumSlots];
  static u32 ms_Values[kMaxValues];
};
