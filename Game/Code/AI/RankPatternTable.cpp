#include "Game/Code/AI/RankPatternTable.h"

#include "Game/Code/AI/CardBits.h"
#include "System/Core/SysAssert.h"

u64 CRankPatternTable::ms_Multiplier = 0;
u16 CRankPatternTable::ms_BucketOffset[1 << kBucketBits];
u16 CRankPatternTable::ms_Slots[kNumSlots];
u32 CRankPatternTable::ms_Values[kMaxValues];

namespace {

const int kNumRanks = 13;
const int kMaxCards = 7;
const int kMaxCopies = 4;
const int kNumPatterns = 76155;  // patterns of 0 to 7 cards, at most four of a rank
const int kNumBuckets = 1 << CRankPatternTable::kBucketBits;
const u32 kPositionMask = (1u << CRankPatternTable::kPositionBits) - 1;
const int kMultiplierTries = 64;
const u16 kEmpty = 0xFFFF;
// Value to index while building: open addressing over twice the values.
const int kValueHashSize = 2 * CRankPatternTable::kMaxValues;
// Working memory of the build, used once at start-up.
u64 s_Key[kNumPatterns];
u16 s_Value[kNumPatterns];  // index into ms_Values
int s_NumValues = 0;
int s_ValueHash[kValueHashSize];
int s_NumPatterns = 0;
int s_BucketStart[kNumBuckets + 1];
int s_BucketFill[kNumBuckets];
int s_ByBucket[kNumPatterns];
int s_BucketOrder[kNumBuckets];

u16 IndexOfValue(u32 value, u32* values) {
  u32 h = (value * 0x9E3779B1u) >> 18;
  for (;; h = (h + 1) & (kValueHashSize - 1)) {
    const int index = s_ValueHash[h];
    if (index < 0) {
      SysAssert(s_NumValues < CRankPatternTable::kMaxValues, "CRankPatternTable - more than %d values",
                CRankPatternTable::kMaxValues);
      values[s_NumValues] = value;
      s_ValueHash[h] = s_NumValues;
      return static_cast<u16>(s_NumValues++);
    }
    if (values[index] == value) {
      return static_cast<u16>(index);
    }
  }
}

// A pattern dealt round the four suits, so that no suit holds five cards.
void AddPattern(const int* copies, u32* values) {
  CCardBits bits;
  int card = 0;
  for (int rank = 0; rank < kNumRanks; ++rank) {
    for (int c = 0; c < copies[rank]; ++c, ++card) {
      bits.AddCard(13 * (card % 4) + rank);
    }
  }
  SysAssert(s_NumPatterns < kNumPatterns, "CRankPatternTable - more than %d patterns", kNumPatterns);
  s_Key[s_NumPatterns] = bits.RankPattern();
  s_Value[s_NumPatterns] = IndexOfValue(bits.EvaluateAnySize(), values);
  ++s_NumPatterns;
}

void EnumeratePatterns(int* copies, int rank, int cardsLeft, u32* values) {
  if (rank == kNumRanks) {
    AddPattern(copies, values);
    return;
  }
  for (int c = 0; c <= kMaxCopies && c <= cardsLeft; ++c) {
    copies[rank] = c;
    EnumeratePatterns(copies, rank + 1, cardsLeft - c, values);
  }
  copies[rank] = 0;
}

u32 BucketOf(u64 key, u64 multiplier) {
  return static_cast<u32>((key * multiplier) >> (64 - CRankPatternTable::kBucketBits));
}

u32 PositionOf(u64 key, u64 multiplier) {
  return static_cast<u32>((key * multiplier) >> CRankPatternTable::kPositionShift) & kPositionMask;
}

// Groups the patterns by bucket, and orders the buckets from the fullest down.
void SortIntoBuckets(u64 multiplier) {
  for (int& start : s_BucketStart) {
    start = 0;
  }
  for (int i = 0; i < s_NumPatterns; ++i) {
    ++s_BucketStart[BucketOf(s_Key[i], multiplier) + 1];
  }
  int largest = 0;
  for (int b = 0; b < kNumBuckets; ++b) {
    const int size = s_BucketStart[b + 1];
    largest = size > largest ? size : largest;
    s_BucketStart[b + 1] += s_BucketStart[b];
    s_BucketFill[b] = s_BucketStart[b];
  }
  for (int i = 0; i < s_NumPatterns; ++i) {
    s_ByBucket[s_BucketFill[BucketOf(s_Key[i], multiplier)]++] = i;
  }
  int next = 0;
  for (int size = largest; size > 0; --size) {
    for (int b = 0; b < kNumBuckets; ++b) {
      if (s_BucketStart[b + 1] - s_BucketStart[b] == size) {
        s_BucketOrder[next++] = b;
      }
    }
  }
  for (int b = 0; b < kNumBuckets; ++b) {
    if (s_BucketStart[b + 1] == s_BucketStart[b]) {
      s_BucketOrder[next++] = b;
    }
  }
}

// Whether the bucket's patterns that share a position (and so always a slot) share a value.
bool PositionsAgree(int first, int size, u64 multiplier) {
  for (int i = 0; i < size; ++i) {
    const int p = s_ByBucket[first + i];
    for (int j = 0; j < i; ++j) {
      const int q = s_ByBucket[first + j];
      if (PositionOf(s_Key[p], multiplier) == PositionOf(s_Key[q], multiplier) &&
          s_Value[p] != s_Value[q]) {
        return false;
      }
    }
  }
  return true;
}

// An offset from `start` on (wrapping round) at which every pattern of the bucket finds
// its slot empty or holding its value; -1 when there is none.
int FindOffset(const u16* slots, int first, int size, u64 multiplier, int start) {
  const int numOffsets = CRankPatternTable::kMaxOffset + 1;
  for (int tried = 0; tried < numOffsets; ++tried) {
    const int offset = (start + tried) % numOffsets;
    bool fits = true;
    for (int i = 0; i < size && fits; ++i) {
      const int p = s_ByBucket[first + i];
      const u16 held = slots[PositionOf(s_Key[p], multiplier) + offset];
      fits = held == kEmpty || held == s_Value[p];
    }
    if (fits) {
      return offset;
    }
  }
  return -1;
}

}  // namespace

void CRankPatternTable::Build() {
  if (ms_Multiplier != 0) {
    return;
  }
  int copies[kNumRanks] = {};
  s_NumPatterns = 0;
  s_NumValues = 0;
  for (int& entry : s_ValueHash) {
    entry = -1;
  }
  EnumeratePatterns(copies, 0, kMaxCards, ms_Values);
  SysAssert(s_NumPatterns == kNumPatterns, "CRankPatternTable - %d patterns", s_NumPatterns);

  u64 multiplier = 0x9E3779B97F4A7C15ull;
  for (int attempt = 0; attempt < kMultiplierTries; ++attempt, multiplier += 0x632BE59BD9B4E01Aull) {
    SortIntoBuckets(multiplier);
    for (u16& slot : ms_Slots) {
      slot = kEmpty;
    }
    bool placedAll = true;
    // Buckets come fullest first, and each tends to fit near where the last one did.
    int lastOffset = 0;
    for (int order = 0; order < kNumBuckets && placedAll; ++order) {
      const int bucket = s_BucketOrder[order];
      const int first = s_BucketStart[bucket];
      const int size = s_BucketStart[bucket + 1] - first;
      const int offset = PositionsAgree(first, size, multiplier) ? FindOffset(ms_Slots, first, size, multiplier, lastOffset) : -1;
      placedAll = offset >= 0;
      ms_BucketOffset[bucket] = static_cast<u16>(offset);
      lastOffset = placedAll && size > 0 ? offset : lastOffset;
      for (int i = 0; i < size && placedAll; ++i) {
        const int p = s_ByBucket[first + i];
        ms_Slots[PositionOf(s_Key[p], multiplier) + offset] = s_Value[p];
      }
    }
    if (placedAll) {
      ms_Multiplier = multiplier;
      return;
    }
  }
  SysError("CRankPatternTable - no multiplier places every pattern");
}
