// The hole-strength tables of the AI made by simulation: for every two-card holding, its
// share of the pot at the showdown of a full board, in the kind of pot each table models.
//
//   hole_hs_2p_always_call     one opponent holding any two cards.
//   hole_hs_against_blinds_xn  block n: the two blinds holding any two cards, and n callers
//                              who each stay only with a holding among the best quarter of
//                              all holdings (kCallerShare, ranked by the first table).
//   hole_hs_2p_tight           block b: b + 1 opponents who each stay only with a holding
//                              among the best 15 % of all holdings (kTightShare, ranked alike).
//   hole_hs_against_blinds     the two blinds holding any two cards.
//
// A pot that several best hands tie is split evenly (a tie of two counts as half). Every
// entry is simulated from its own seed (the tool's seed, its table, block and index), so
// any entry can be made again alone, and the same seed always gives the same file.
#pragma once

#include <cstdint>
#include <string>

namespace holetables {

const int kRanks = 13;
const int kBlockSize = kRanks * kRanks;
const int kNumTables = 4;
// The better share of all holdings that a caller, and a tight opponent, stays with.
const double kCallerShare = 0.25;
const double kTightShare = 0.15;

struct STable {
  const char* m_Name;
  int m_Blocks;
};
extern const STable kTables[kNumTables];

struct SEntry {
  double m_Share;          // the mean share of the pot
  double m_StandardError;  // of the mean
};

// A holding's two cards (index = 13 x suit + rank) for an entry index.
void HoldingOfEntry(int index, int& card1, int& card2);
// The ranking of holdings the callers and tight opponents use: the first table's block.
// Each entry of one table's block; ranking may be null only for the first table.
SEntry SimulateEntry(int table, int block, int index, int deals, std::uint64_t seed, const double* ranking);
// The whole table source; threads > 0 shares the entries among that many threads.
std::string MakeHoleTables(std::uint64_t seed, int deals, int threads);

}  // namespace holetables
