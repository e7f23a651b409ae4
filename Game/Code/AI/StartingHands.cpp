/*
 * Turns a ranked string of hands into a lookup table at compile time and answers queries on it at
 * run time. BuildRankings parses each hand, and ChanceRow picks the hand's row of
 * PreFlopChanceTable by counting the straights it can be part of. A hand's position in the string
 * is its rank, so reordering the string changes the ranks, while the chance rows are worked out
 * from the faces alone.
 */
#include "Game/Code/AI/StartingHands.h"

namespace {

// Rank 1 to 169 (xy: faces x over y; s suited, o offsuit; a pair has neither).
constexpr char kRankedHands[] =
    "AA KK QQ AKs AQs JJ KQs AJs ATs KJs AKo QJs KTs JTs QTs TT AQo A9s A8s KQo T9s K9s 99 A7s AJo J9s Q9s "
    "A6s A5s KJo A4s ATo 88 QJo T8s K8s A3s A2s 98s J8s JTo K7s KTo Q8s QTo K6s 77 87s K5s T7s 97s K4s Q7s "
    "66 J7s 76s K3s 55 Q6s 86s 65s K2s A9o 44 T9o Q5s T6s 33 96s 22 Q4s 75s J6s A8o J9o K9o Q3s 64s J5s "
    "Q9o 54s Q2s 85s A7o J4s T5s J3s A6o 95s T8o 74s A5o T4s J2s 98o 53s T3s 63s K8o A4o J8o T2s 84s Q8o "
    "A3o 43s 87o K7o 94s A2o 73s 93s 97o K6o T7o 52s 76o 92s 62s 83s K5o 42s 65o J7o 82s 86o Q7o K4o 72s "
    "32s Q6o K3o 96o 75o T6o K2o Q5o 64o J6o 54o Q4o 85o J5o Q3o Q2o J4o T5o 74o 95o 53o J3o 63o T4o J2o "
    "T3o 84o 43o T2o 94o 73o 52o 93o 62o 92o 83o 42o 82o 32o 72o";

constexpr int FaceOfLetter(char c) {
  switch (c) {
    case 'A': return CF_ACE;
    case 'K': return CF_KING;
    case 'Q': return CF_QUEEN;
    case 'J': return CF_JACK;
    case 'T': return CF_TEN;
    default: return c - '0';
  }
}

// A five-card straight from low to low + 4 holds the face (an ace also as 1).
constexpr bool StraightHolds(int low, int face) {
  // With low 1 the span is 1 to 5, which CF_ACE lies outside, so the second test lets the ace into
  // the lowest straight.
  return (face >= low && face <= low + 4) || (face == CF_ACE && low == CF_ACE_LOW);
}

// The chance row of a starting hand from the straights that hold both faces.
constexpr int ChanceRow(int high, int low, bool suited) {
  // A pair uses row 0, whatever its face.
  if (high == low) {
    return 0;
  }
  int n = 0;
  bool aceHigh = false;
  bool aceLow = false;
  // The ten possible straights start at 1 to 10. For AKs only the start 10 holds both faces, so n
  // is 1 with aceHigh set, which gives row 1. For 54s the starts 1 to 4 do, so n is 4 with aceLow
  // set, which gives row 16.
  for (int start = CF_ACE_LOW; start <= CF_TEN; ++start) {
    if (StraightHolds(start, high) && StraightHolds(start, low)) {
      ++n;
      aceHigh = aceHigh || start == CF_TEN;
      aceLow = aceLow || start == CF_ACE_LOW;
    }
  }
  // Indexed by n - 1, as two different faces share at most four straights. Only suited hands need
  // ace-high rows, because only they can flop a royal flush. The ace-low rows hold the same
  // numbers as the "other" rows (12 equals 9, 17 equals 3), so an edit to one must be repeated in
  // its twin.
  constexpr int kSuitedAceHigh[4] = {1, 2, 4, 5};
  constexpr int kSuitedAceLow[4] = {12, 19, 18, 16};
  constexpr int kSuitedOther[4] = {9, 11, 10, 8};
  constexpr int kOffsuitAceLow[4] = {17, 22, 21, 20};
  constexpr int kOffsuitOther[4] = {3, 7, 13, 14};
  if (n == 0) {
    // No straight holds both faces, as with 72: only the suit still matters.
    return suited ? 6 : 15;
  }
  if (suited) {
    // Two different faces cannot both lie in the lowest and the highest straight, so the order of
    // these two tests does not matter.
    return aceHigh ? kSuitedAceHigh[n - 1] : (aceLow ? kSuitedAceLow[n - 1] : kSuitedOther[n - 1]);
  }
  return aceLow ? kOffsuitAceLow[n - 1] : kOffsuitOther[n - 1];
}

constexpr CLookupTable<CHandRanking, gNum2CardHandRankings> BuildRankings() {
  CLookupTable<CHandRanking, gNum2CardHandRankings> table{};
  int count = 0;
  for (int i = 0; kRankedHands[i] != '\0';) {
    const int high = FaceOfLetter(kRankedHands[i]);
    const int low = FaceOfLetter(kRankedHands[i + 1]);
    const bool suited = kRankedHands[i + 2] == 's';
    // "AKs" advances by three characters and "AA" by two; the spaces are skipped afterwards.
    i += (kRankedHands[i + 2] == 's' || kRankedHands[i + 2] == 'o') ? 3 : 2;
    while (kRankedHands[i] == ' ') {
      ++i;
    }
    CHandRanking& entry = table.m_Entry[count++];
    entry.m_CardFaces[0] = static_cast<eCardFaceValue>(high);
    entry.m_CardFaces[1] = static_cast<eCardFaceValue>(low);
    entry.m_Suited = suited;
    entry.m_PreFlopChanceTableIndex = ChanceRow(high, low, suited);
  }
  // The terminator stops the search in gGetStartingHandRank, which has no other bound.
  CHandRanking& terminator = table.m_Entry[count];
  terminator.m_CardFaces[0] = CF_UNKNOWN;
  terminator.m_CardFaces[1] = CF_UNKNOWN;
  terminator.m_Suited = false;
  terminator.m_PreFlopChanceTableIndex = 0;
  return table;
}

}  // namespace

constexpr CLookupTable<CHandRanking, gNum2CardHandRankings> gs_All2CardHandRankings = BuildRankings();
// With one hand missing from the string, the terminator would land at index 168 and the test for
// the seven of 72o would fail.
static_assert(gs_All2CardHandRankings[gNum2CardHandRankings - 2].m_CardFaces[0] == CF_SEVEN &&
                  gs_All2CardHandRankings[gNum2CardHandRankings - 1].m_CardFaces[0] == CF_UNKNOWN,
              "the list holds 169 hands");

// Each row adds up to 19600. Each straight adds 64 flops to an offsuit hand, but 63 to a suited
// one, whose remaining flop counts as a straight flush or royal flush instead.
const u16 PreFlopChanceTable[kNumPreFlopChanceRows][kNumPreFlopChanceColumns] = {
    {0, 14080, 3168, 2112, 0, 0, 192, 48, 0, 0},
    {10332, 7920, 792, 308, 63, 164, 18, 2, 0, 1},
    {10269, 7920, 792, 308, 126, 163, 18, 2, 1, 1},
    {10496, 7920, 792, 308, 64, 0, 18, 2, 0, 0},
    {10206, 7920, 792, 308, 189, 162, 18, 2, 2, 1},
    {10143, 7920, 792, 308, 252, 161, 18, 2, 3, 1},
    {10395, 7920, 792, 308, 0, 165, 18, 2, 0, 0},
    {10432, 7920, 792, 308, 128, 0, 18, 2, 0, 0},
    {10143, 7920, 792, 308, 252, 161, 18, 2, 4, 0},
    {10332, 7920, 792, 308, 63, 164, 18, 2, 1, 0},
    {10206, 7920, 792, 308, 189, 162, 18, 2, 3, 0},
    {10269, 7920, 792, 308, 126, 163, 18, 2, 2, 0},
    {10332, 7920, 792, 308, 63, 164, 18, 2, 1, 0},
    {10368, 7920, 792, 308, 192, 0, 18, 2, 0, 0},
    {10304, 7920, 792, 308, 256, 0, 18, 2, 0, 0},
    {10560, 7920, 792, 308, 0, 0, 18, 2, 0, 0},
    {10143, 7920, 792, 308, 252, 161, 18, 2, 4, 0},
    {10496, 7920, 792, 308, 64, 0, 18, 2, 0, 0},
    {10206, 7920, 792, 308, 189, 162, 18, 2, 3, 0},
    {10269, 7920, 792, 308, 126, 163, 18, 2, 2, 0},
    {10304, 7920, 792, 308, 256, 0, 18, 2, 0, 0},
    {10368, 7920, 792, 308, 192, 0, 18, 2, 0, 0},
    {10432, 7920, 792, 308, 128, 0, 18, 2, 0, 0},
};

// The result is a count, not a percentage: row 1, column 4 gives 63, about 0.32% of 19600.
int gGetPreFlopChanceFromTable(int row, int column) {
  if (row < 0 || row >= kNumPreFlopChanceRows || column < 0 || column >= kNumPreFlopChanceColumns) {
    return 0;
  }
  return PreFlopChanceTable[row][column];
}

// The bound leaves out the terminator, whose row 0 would otherwise pass for a pair's. For n = 3
// the hand is AKs and the result is 1.
int gGetPreFlopOutsIndex(int n) {
  if (n < 0 || n >= gNum2CardHandRankings - 1) {
    return -1;
  }
  return gs_All2CardHandRankings[n].m_PreFlopChanceTableIndex;
}

// The match is exact: swapped faces, or a pair passed as suited, run on to the terminator and give
// 170. AKo is the eleventh hand, so it gives 11.
int gGetStartingHandRank(int highFace, int lowFace, bool suited) {
  int rank = 0;
  for (; gs_All2CardHandRankings[rank].m_CardFaces[0] != CF_UNKNOWN; ++rank) {
    const CHandRanking& entry = gs_All2CardHandRankings[rank];
    if (entry.m_CardFaces[0] == highFace && entry.m_CardFaces[1] == lowFace && entry.m_Suited == suited) {
      return rank + 1;
    }
  }
  return rank + 1;
}
