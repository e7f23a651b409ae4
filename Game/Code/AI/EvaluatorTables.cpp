/*
 * Builds the evaluator's lookup tables at compile time: each constexpr builder runs through the
 * 8192 rank masks or the 52 card indexes, and the definitions at the end store the results as
 * constants, so nothing is computed at start-up. The flush table is derived from three of the
 * other tables, so it must be defined after them.
 */
#include "Game/Code/AI/EvaluatorTables.h"

namespace {

typedef CLookupTable<u8, kNumRankMasks> CByteTable;
typedef CLookupTable<u32, kNumRankMasks> CWordTable;

const int kNumRanks = 13;
const int kAceRank = 12;

constexpr bool HasBit(u32 mask, int bit) { return ((mask >> bit) & 1u) != 0; }

constexpr CByteTable BuildNumBits() {
  CByteTable table{};
  for (u32 mask = 0; mask < kNumRankMasks; ++mask) {
    for (int bit = 0; bit < kNumRanks; ++bit) {
      table.m_Entry[mask] = static_cast<u8>(table.m_Entry[mask] + (HasBit(mask, bit) ? 1 : 0));
    }
  }
  return table;
}

constexpr CByteTable BuildTopCard() {
  CByteTable table{};
  for (u32 mask = 0; mask < kNumRankMasks; ++mask) {
    for (int bit = 0; bit < kNumRanks; ++bit) {
      if (HasBit(mask, bit)) {
        table.m_Entry[mask] = static_cast<u8>(bit);
      }
    }
  }
  return table;
}

constexpr CByteTable BuildBottomCard() {
  CByteTable table{};
  for (u32 mask = 0; mask < kNumRankMasks; ++mask) {
    table.m_Entry[mask] = 255;
    // Bits are tried from the ace down, so the last write is the lowest set bit; 255 survives only
    // for the empty mask.
    for (int bit = kNumRanks - 1; bit >= 0; --bit) {
      if (HasBit(mask, bit)) {
        table.m_Entry[mask] = static_cast<u8>(bit);
      }
    }
  }
  return table;
}

constexpr CWordTable BuildTopFiveCards() {
  CWordTable table{};
  for (u32 mask = 0; mask < kNumRankMasks; ++mask) {
    // The shift runs from 16 down to 0 and ends the loop at -4. Mask 0x1803 gives 0xCB100, where
    // the deuce's 0 looks the same as the unused field after it.
    int shift = 16;
    for (int bit = kNumRanks - 1; bit >= 0 && shift >= 0; --bit) {
      if (HasBit(mask, bit)) {
        table.m_Entry[mask] |= static_cast<u32>(bit) << shift;
        shift -= 4;
      }
    }
  }
  return table;
}

constexpr CWordTable BuildBottom5() {
  CWordTable table{};
  for (u32 mask = 0; mask < kNumRankMasks; ++mask) {
    u32 value = 0;
    int found = 0;
    for (int bit = 0; bit < kNumRanks && found < 5; ++bit) {
      if (HasBit(mask, bit)) {
        value |= static_cast<u32>(bit) << (4 * found);
        ++found;
      }
    }
    table.m_Entry[mask] = found == 5 ? value : 0;
  }
  return table;
}

constexpr CByteTable BuildStraight() {
  CByteTable table{};
  const u32 wheel = (1u << kAceRank) | 0xFu;
  for (u32 mask = 0; mask < kNumRankMasks; ++mask) {
    // Tops rise, so a higher run overwrites a lower one: 0x3F matches tops 4 and 5 and keeps 5.
    for (int top = 4; top <= kAceRank; ++top) {
      const u32 run = 0x1Fu << (top - 4);
      if ((mask & run) == run) {
        table.m_Entry[mask] = static_cast<u8>(top);
      }
    }
    // Ace to five counts only when no other run does: 0x101F holds both and stays 4.
    if (table.m_Entry[mask] == 0 && (mask & wheel) == wheel) {
      table.m_Entry[mask] = 3;
    }
  }
  return table;
}

constexpr CLookupTable<u64, 52> BuildCardMasks() {
  CLookupTable<u64, 52> table{};
  // Clubs, diamonds, hearts, spades.
  const int suitShift[4] = {16, 0, 48, 32};
  for (int i = 0; i < 52; ++i) {
    table.m_Entry[i] = 1ull << (suitShift[i / kNumRanks] + i % kNumRanks);
  }
  return table;
}

constexpr CLookupTable<u64, 52> BuildCardKeys() {
  CLookupTable<u64, 52> table{};
  for (int i = 0; i < 52; ++i) {
    u64 rankKey = 1;
    for (int r = 0; r < i % kNumRanks; ++r) {
      rankKey *= 5;
    }
    // Four cards of each rank sum to 5^13 - 1 = 1220703124, which fits in 31 bits, so the rank
    // part cannot run into the suit counts.
    table.m_Entry[i] = rankKey | (1ull << (kSuitCountShift + 4 * (i / kNumRanks))) | (1ull << kCardCountShift);
  }
  return table;
}

constexpr CWordTable BuildFlushValues(const CByteTable& numBits, const CByteTable& straight,
                                      const CWordTable& topFive) {
  CWordTable table{};
  for (u32 mask = 0; mask < kNumRankMasks; ++mask) {
    if (numBits[mask] >= 5) {
      // Adding 2 to each rank index cannot carry, since the ace's 12 becomes 14. Bits 12, 10, 8, 5
      // and 2 give 0x622222 + 0xCA852 = 0x6ECA74; straight flushes start at 0xA50000 and so
      // compare above every plain flush.
      table.m_Entry[mask] =
          straight[mask] != 0 ? 0xA20000u + (static_cast<u32>(straight[mask]) << 16) : 0x622222u + topFive[mask];
    }
  }
  return table;
}

}  // namespace

// The header's extern declarations give these constants external linkage; without them a constexpr
// at namespace scope would be local to this file.
constexpr CByteTable Table_NumBits = BuildNumBits();
constexpr CByteTable Table_TopCard = BuildTopCard();
constexpr CByteTable Table_BottomCard = BuildBottomCard();
constexpr CWordTable Table_TopFiveCards = BuildTopFiveCards();
constexpr CWordTable Table_Bottom5 = BuildBottom5();
constexpr CByteTable Table_Straight = BuildStraight();
constexpr CLookupTable<u64, 52> Table_CardMasks = BuildCardMasks();
constexpr CLookupTable<u64, 52> Table_CardKeys = BuildCardKeys();
constexpr CWordTable Table_FlushValues = BuildFlushValues(Table_NumBits, Table_Straight, Table_TopFiveCards);
