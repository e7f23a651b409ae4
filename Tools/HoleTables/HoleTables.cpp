#include "Tools/HoleTables/HoleTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/RankPatternTable.h"

namespace holetables {

const STable kTables[kNumTables] = {{"hole_hs_2p_always_call", 1},
                                    {"hole_hs_against_blinds_xn", 8},
                                    {"hole_hs_2p_tight", 3},
                                    {"hole_hs_against_blinds", 1}};

namespace {

const int kDeckSize = 52;
const int kBoardSize = 5;
const int kMaxOpponents = 9;
const int kHoldings = kDeckSize * (kDeckSize - 1) / 2;

// xoshiro256** seeded by splitmix64: the same numbers on every machine.
class CGenerator {
 public:
  explicit CGenerator(std::uint64_t seed) {
    for (std::uint64_t& word : m_State) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(m_State[1] * 5, 7) * 9;
    const std::uint64_t t = m_State[1] << 17;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 45);
    return result;
  }
  // 0 to n - 1.
  int Below(int n) { return static_cast<int>((Next() >> 32) * static_cast<std::uint64_t>(n) >> 32); }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t m_State[4];
};

int EntryOfCards(int card1, int card2) {
  const int rank1 = card1 % kRanks;
  const int rank2 = card2 % kRanks;
  const int hi = std::max(rank1, rank2);
  const int lo = std::min(rank1, rank2);
  return card1 / kRanks == card2 / kRanks ? hi * kRanks + lo : lo * kRanks + hi;
}

int CombosOfEntry(int index) {
  const int row = index / kRanks;
  const int column = index % kRanks;
  return row == column ? 6 : (row > column ? 4 : 12);
}

// The opponents of a table's block: those holding any two cards and those who stay only
// with the better share of holdings.
void Opponents(int table, int block, int& open, int& ranged, double& share) {
  open = 0;
  ranged = 0;
  share = 1.0;
  switch (table) {
    case 0:
      open = 1;
      break;
    case 1:
      open = 2;
      ranged = block;
      share = kCallerShare;
      break;
    case 2:
      ranged = block + 1;
      share = kTightShare;
      break;
    default:
      open = 2;
      break;
  }
}

// Which holdings stay: the best ones by the ranking, as many as make up the share of all
// two-card holdings (ties of the ranking stay together).
void StayingHoldings(const double* ranking, double share, bool* stays) {
  std::vector<int> order(kBlockSize);
  for (int i = 0; i < kBlockSize; ++i) {
    order[i] = i;
  }
  std::stable_sort(order.begin(), order.end(), [ranking](int a, int b) { return ranking[a] > ranking[b]; });
  int combos = 0;
  double threshold = 2.0;
  for (int i : order) {
    if (combos >= share * kHoldings) {
      break;
    }
    combos += CombosOfEntry(i);
    threshold = ranking[i];
  }
  for (int i = 0; i < kBlockSize; ++i) {
    stays[i] = ranking[i] >= threshold;
  }
}

}  // namespace

void HoldingOfEntry(int index, int& card1, int& card2) {
  const int row = index / kRanks;
  const int column = index % kRanks;
  if (row > column) {  // suited: the higher rank's row, both spades
    card1 = row;
    card2 = column;
  } else {  // offsuit or a pair: clubs and diamonds
    card1 = row;
    card2 = kRanks + column;
  }
}

SEntry SimulateEntry(int table, int block, int index, int deals, std::uint64_t seed, const double* ranking) {
  CRankPatternTable::Build();
  int open = 0;
  int ranged = 0;
  double share = 1.0;
  Opponents(table, block, open, ranged, share);
  bool stays[kBlockSize];
  if (ranged > 0) {
    StayingHoldings(ranking, share, stays);
  }
  CGenerator generator(seed ^ (static_cast<std::uint64_t>(table) << 48) ^ (static_cast<std::uint64_t>(block) << 40) ^
                       (static_cast<std::uint64_t>(index) << 24));
  int card1 = 0;
  int card2 = 0;
  HoldingOfEntry(index, card1, card2);
  int deck[kDeckSize];
  int count = 0;
  for (int c = 0; c < kDeckSize; ++c) {
    if (c != card1 && c != card2) {
      deck[count++] = c;
    }
  }
  CCardBits hero;
  hero.AddCard(card1);
  hero.AddCard(card2);
  const int opponents = open + ranged;
  double sum = 0.0;
  double squares = 0.0;
  for (int deal = 0; deal < deals; ++deal) {
    int next = 0;
    const auto draw = [&]() {
      const int j = next + generator.Below(count - next);
      std::swap(deck[next], deck[j]);
      return deck[next++];
    };
    CCardBits holdings[kMaxOpponents];
    for (int k = 0; k < opponents; ++k) {
      for (;;) {
        const int mark = next;
        const int a = draw();
        const int b = draw();
        if (k < open || stays[EntryOfCards(a, b)]) {
          holdings[k] = CCardBits();
          holdings[k].AddCard(a);
          holdings[k].AddCard(b);
          break;
        }
        next = mark;  // the two cards go back among the undealt
      }
    }
    CCardBits board;
    for (int i = 0; i < kBoardSize; ++i) {
      board.AddCard(draw());
    }
    const std::uint32_t mine = (hero | board).Evaluate().m_value;
    int tied = 1;
    bool beaten = false;
    for (int k = 0; k < opponents && !beaten; ++k) {
      const std::uint32_t theirs = (holdings[k] | board).Evaluate().m_value;
      beaten = theirs > mine;
      tied += theirs == mine ? 1 : 0;
    }
    const double won = beaten ? 0.0 : 1.0 / tied;
    sum += won;
    squares += won * won;
  }
  const double mean = sum / deals;
  const double variance = std::max(0.0, squares / deals - mean * mean);
  return {mean, std::sqrt(variance / deals)};
}

std::string MakeHoleTables(std::uint64_t seed, int deals, int threads) {
  std::vector<SEntry> entries[kNumTables];
  std::vector<double> ranking(kBlockSize);
  for (int t = 0; t < kNumTables; ++t) {
    entries[t].resize(static_cast<size_t>(kTables[t].m_Blocks) * kBlockSize);
    const int total = static_cast<int>(entries[t].size());
    const auto work = [&, t](int first) {
      for (int i = first; i < total; i += threads) {
        entries[t][i] = SimulateEntry(t, i / kBlockSize, i % kBlockSize, deals, seed, ranking.data());
      }
    };
    CRankPatternTable::Build();
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w) {
      workers.emplace_back(work, w);
    }
    for (std::thread& worker : workers) {
      worker.join();
    }
    if (t == 0) {
      for (int i = 0; i < kBlockSize; ++i) {
        ranking[i] = entries[0][i].m_Share;
      }
    }
  }

  std::string out;
  char line[1024];
  std::snprintf(line, sizeof line,
                "// The AI's hole-strength tables, made by: holetables --seed %llu --deals %d OUTPUT\n"
                "// Do not edit; run the tool again. Each entry is a two-card holding's share of the pot over\n"
                "// %d deals of a full board (a tie split evenly); the opponents of each table are told in\n"
                "// Tools/HoleTables/HoleTables.h. Row r holds the offsuit holdings and the pair of rank r\n"
                "// (above the diagonal) and the suited holdings whose higher rank is r (below it), ranks\n"
                "// from the deuce to the ace; the line after each row gives the standard error of its entries.\n",
                static_cast<unsigned long long>(seed), deals, deals);
  out += line;
  const char* const ranks = "23456789TJQKA";
  for (int t = 0; t < kNumTables; ++t) {
    out += kTables[t].m_Name;
    out += " = [\n";
    for (int b = 0; b < kTables[t].m_Blocks; ++b) {
      std::snprintf(line, sizeof line, "  // block %d\n", b);
      out += line;
      for (int row = 0; row < kRanks; ++row) {
        std::string values = " ";
        std::string errors = "  // se";
        for (int column = 0; column < kRanks; ++column) {
          const SEntry& e = entries[t][static_cast<size_t>(b) * kBlockSize + row * kRanks + column];
          std::snprintf(line, sizeof line, " %.4f,", e.m_Share);
          values += line;
          std::snprintf(line, sizeof line, " %.4f", e.m_StandardError);
          errors += line;
        }
        std::snprintf(line, sizeof line, "  // %c\n", ranks[row]);
        out += values + line + errors + "\n";
      }
    }
    out += "];\n";
  }
  return out;
}

}  // namespace holetables
