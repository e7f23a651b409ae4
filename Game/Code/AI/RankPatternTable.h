// The high value of every set of five, six or seven cards without a flush, found by the
// set's count of each rank (its rank key: the low bits of its cards' Table_CardKeys sum).
// One table per card count, so that the sets a caller scores most (seven in hold'em, five
// in Omaha) meet a table of their own: a perfect hash of that count's rank keys, whose
// buckets are displaced so that keys of different values never share a slot; a slot
// holds its value, so that a look-up is two dependent loads (the bucket's displacement,
// then the slot). Built once, by a new session or else by the first look-up (game thread
// only, as every evaluation).
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/EvaluatorTables.h"

// The sizes of the table of kCards cards: 2^kBucketBits buckets, 2^kPositionBits positions
// and a bucket displacement of at most kMaxOffset.
template <int kCards>
struct SRankPatternShape;
template <>
struct SRankPatternShape<5> {
  static const int kBucketBits = 11;
  static const int kPositionBits = 14;
  static const int kMaxOffset = 1023;
};
template <>
struct SRankPatternShape<6> {
  static const int kBucketBits = 12;
  static const int kPositionBits = 15;
  static const int kMaxOffset = 2047;
};
template <>
struct SRankPatternShape<7> {
  static const int kBucketBits = 13;
  static const int kPositionBits = 16;
  static const int kMaxOffset = 2047;
};

template <int kCards>
class CRankPatternTableOf {
 public:
  typedef SRankPatternShape<kCards> Shape;
  static const int kNumBuckets = 1 << Shape::kBucketBits;
  static const int kNumSlots = (1 << Shape::kPositionBits) + Shape::kMaxOffset;
  static const int kPositionShift = 64 - Shape::kBucketBits - Shape::kPositionBits;

  // The value of a set of exactly kCards cards without a flush, from its key (the sum of
  // its Table_CardKeys); undefined for other sets.
  static u32 Value(u64 cardKeys) {
    const u32 value = Find(cardKeys);
    if (value != 0) {
      return value;
    }
    // Only an unbuilt table holds 0 there: its multiplier 0 finds slot 0, which is empty.
    Build();
    return Find(cardKeys);
  }

  // Fills the table unless it is built (the multiplier, set last, marks it built).
  static void Build();

 private:
  static u32 Find(u64 cardKeys) {
    const u64 hash = (cardKeys & kRankKeyBits) * ms_Multiplier;
    const u32 position = static_cast<u32>(hash >> kPositionShift) & ((1u << Shape::kPositionBits) - 1);
    return ms_Slots[position + ms_BucketOffset[hash >> (64 - Shape::kBucketBits)]];
  }

  static u64 ms_Multiplier;
  static u16 ms_BucketOffset[kNumBuckets];
  static u32 ms_Slots[kNumSlots];
};

extern template class CRankPatternTableOf<5>;
extern template class CRankPatternTableOf<6>;
extern template class CRankPatternTableOf<7>;

class CRankPatternTable {
 public:
  // Builds the tables of every card count, so that no frame of play waits for them.
  static void Build();
};
