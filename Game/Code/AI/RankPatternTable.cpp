#include "Game/Code/AI/RankPatternTable.h"

#include "Game/Code/AI/CardBits.h"
#include "System/Core/SysAssert.h"

template <int kCards>
u64 CRankPatternTableOf<kCards>::ms_Multiplier = 0;
template <int kCards>
u16 CRankPatternTableOf<kCards>::ms_BucketOffset[kNumBuckets];
template <int kCards>
u32 CRankPatternTableOf<kCards>::ms_Slots[kNumSlots];

namespace {

const int kNumRanks = 13;
const int kMaxCopies = 4;
const int kMaxPatterns = 49205;  // patterns of seven cards, at most four of a rank
const int kMaxBuckets = 1 << SRankPatternShape<7>::kBucketBits;
const int kMultiplierTries = 64;
// No set of five cards or more has the value 0.
const u32 kEmpty = 0;

// One table being built: its sizes and where its parts go.
struct STableBuild {
  int m_NumCards;
  int m_BucketBits;
  int m_PositionBits;
  int m_MaxOffset;
  u16* m_BucketOffset;
  u32* m_Slots;
};

// Working memory of the build, used once at start-up.
u64 s_Key[kMaxPatterns];
u32 s_Value[kMaxPatterns];
int s_NumPatterns = 0;
int s_BucketStart[kMaxBuckets + 1];
int s_BucketFill[kMaxBuckets];
int s_ByBucket[kMaxPatterns];
int s_BucketOrder[kMaxBuckets];

// A pattern dealt round the four suits, so that no suit holds five cards.
void AddPattern(const int* copies) {
  CCardBits bits;
  int card = 0;
  for (int rank = 0; rank < kNumRanks; ++rank) {
    for (int c = 0; c < copies[rank]; ++c, ++card) {
      bits.AddCard(13 * (card % 4) + rank);
    }
  }
  SysAssert(s_NumPatterns < kMaxPatterns, "CRankPatternTable - more than %d patterns", kMaxPatterns);
  s_Key[s_NumPatterns] = bits.m_Keys & kRankKeyBits;
  s_Value[s_NumPatterns] = bits.EvaluateAnySize();
  ++s_NumPatterns;
}

// Every pattern of exactly cardsLeft more cards over the ranks from `rank` on.
void EnumeratePatterns(int* copies, int rank, int cardsLeft) {
  if (rank == kNumRanks) {
    if (cardsLeft == 0) {
      AddPattern(copies);
    }
    return;
  }
  for (int c = 0; c <= kMaxCopies && c <= cardsLeft; ++c) {
    copies[rank] = c;
    EnumeratePatterns(copies, rank + 1, cardsLeft - c);
  }
  copies[rank] = 0;
}

// The hash of a pattern, as CRankPatternTableOf::Value takes it.
u64 HashOf(u64 key, u64 multiplier) { return key * multiplier; }

u32 BucketOf(const STableBuild& table, u64 key, u64 multiplier) {
  return static_cast<u32>(HashOf(key, multiplier) >> (64 - table.m_BucketBits));
}

u32 PositionOf(const STableBuild& table, u64 key, u64 multiplier) {
  const int shift = 64 - table.m_BucketBits - table.m_PositionBits;
  return static_cast<u32>(HashOf(key, multiplier) >> shift) & ((1u << table.m_PositionBits) - 1);
}

// Groups the patterns by bucket, and orders the buckets from the fullest down.
void SortIntoBuckets(const STableBuild& table, u64 multiplier) {
  const int numBuckets = 1 << table.m_BucketBits;
  for (int b = 0; b <= numBuckets; ++b) {
    s_BucketStart[b] = 0;
  }
  for (int i = 0; i < s_NumPatterns; ++i) {
    ++s_BucketStart[BucketOf(table, s_Key[i], multiplier) + 1];
  }
  int largest = 0;
  for (int b = 0; b < numBuckets; ++b) {
    const int size = s_BucketStart[b + 1];
    largest = size > largest ? size : largest;
    s_BucketStart[b + 1] += s_BucketStart[b];
    s_BucketFill[b] = s_BucketStart[b];
  }
  for (int i = 0; i < s_NumPatterns; ++i) {
    s_ByBucket[s_BucketFill[BucketOf(table, s_Key[i], multiplier)]++] = i;
  }
  int next = 0;
  for (int size = largest; size >= 0; --size) {
    for (int b = 0; b < numBuckets; ++b) {
      if (s_BucketStart[b + 1] - s_BucketStart[b] == size) {
        s_BucketOrder[next++] = b;
      }
    }
  }
}

// Whether the bucket's patterns that share a position (and so always a slot) share a value.
bool PositionsAgree(const STableBuild& table, int first, int size, u64 multiplier) {
  for (int i = 0; i < size; ++i) {
    const int p = s_ByBucket[first + i];
    for (int j = 0; j < i; ++j) {
      const int q = s_ByBucket[first + j];
      if (PositionOf(table, s_Key[p], multiplier) == PositionOf(table, s_Key[q], multiplier) &&
          s_Value[p] != s_Value[q]) {
        return false;
      }
    }
  }
  return true;
}

// The smallest offset at which every pattern of the bucket finds its slot empty or
// holding its value; -1 when there is none.
int FindOffset(const STableBuild& table, int first, int size, u64 multiplier) {
  for (int offset = 0; offset <= table.m_MaxOffset; ++offset) {
    bool fits = true;
    for (int i = 0; i < size && fits; ++i) {
      const int p = s_ByBucket[first + i];
      const u32 held = table.m_Slots[PositionOf(table, s_Key[p], multiplier) + offset];
      fits = held == kEmpty || held == s_Value[p];
    }
    if (fits) {
      return offset;
    }
  }
  return -1;
}

// Places every pattern with this multiplier; false when some bucket finds no offset.
bool PlaceAll(const STableBuild& table, u64 multiplier) {
  SortIntoBuckets(table, multiplier);
  const int numSlots = (1 << table.m_PositionBits) + table.m_MaxOffset;
  for (int s = 0; s < numSlots; ++s) {
    table.m_Slots[s] = kEmpty;
  }
  const int numBuckets = 1 << table.m_BucketBits;
  for (int order = 0; order < numBuckets; ++order) {
    const int bucket = s_BucketOrder[order];
    const int first = s_BucketStart[bucket];
    const int size = s_BucketStart[bucket + 1] - first;
    const int offset = PositionsAgree(table, first, size, multiplier) ? FindOffset(table, first, size, multiplier) : -1;
    if (offset < 0) {
      return false;
    }
    table.m_BucketOffset[bucket] = static_cast<u16>(offset);
    for (int i = 0; i < size; ++i) {
      const int p = s_ByBucket[first + i];
      table.m_Slots[PositionOf(table, s_Key[p], multiplier) + offset] = s_Value[p];
    }
  }
  return true;
}

// The multiplier of a table built into `table`; SysError when none places every pattern.
u64 BuildTable(const STableBuild& table) {
  int copies[kNumRanks] = {};
  s_NumPatterns = 0;
  EnumeratePatterns(copies, 0, table.m_NumCards);
  u64 multiplier = 0x9E3779B97F4A7C15ull;
  for (int attempt = 0; attempt < kMultiplierTries; ++attempt, multiplier += 0x632BE59BD9B4E01Aull) {
    if (PlaceAll(table, multiplier)) {
      return multiplier;
    }
  }
  SysError("CRankPatternTable - no multiplier places every pattern of %d cards", table.m_NumCards);
  return 0;
}

}  // namespace

template <int kCards>
void CRankPatternTableOf<kCards>::Build() {
  if (ms_Multiplier != 0) {
    return;
  }
  const STableBuild table = {kCards, Shape::kBucketBits, Shape::kPositionBits, Shape::kMaxOffset, ms_BucketOffset,
                             ms_Slots};
  ms_Multiplier = BuildTable(table);
}

template class CRankPatternTableOf<5>;
template class CRankPatternTableOf<6>;
template class CRankPatternTableOf<7>;

void CRankPatternTable::Build() {
  CRankPatternTableOf<5>::Build();
  CRankPatternTableOf<6>::Build();
  CRankPatternTableOf<7>::Build();
}
