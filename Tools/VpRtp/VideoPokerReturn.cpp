#include "Tools/VpRtp/VideoPokerReturn.h"

#include <cmath>

#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/PokerRandom.h"
#include "System/OS/System.h"

namespace {

const int kHandCards = 5;
const int kMaxDeck = 54;

struct SBinomials {
  SBinomials() {
    for (int n = 0; n <= kMaxDeck; ++n) {
      m_Value[n][0] = 1;
      for (int k = 1; k <= kHandCards; ++k) {
        m_Value[n][k] = n == 0 ? 0 : m_Value[n - 1][k - 1] + m_Value[n - 1][k];
      }
    }
  }
  uint64_t m_Value[kMaxDeck + 1][kHandCards + 1];
};
const SBinomials gs_Binomials;

uint64_t Choose(int n, int k) { return gs_Binomials.m_Value[n][k]; }

int PopCount(int mask) {
  int n = 0;
  for (; mask != 0; mask &= mask - 1) {
    ++n;
  }
  return n;
}

struct SMasks {
  SMasks() {
    for (int mask = 0; mask < 32; ++mask) {
      m_Count[mask] = PopCount(mask);
      m_Top[mask] = 0;
      for (int i = 0; i < kHandCards; ++i) {
        m_Top[mask] = ((mask >> i) & 1) != 0 ? i : m_Top[mask];
      }
    }
  }
  int m_Count[32];  // cards in the subset
  int m_Top[32];    // its highest card's place in the hand
};
const SMasks gs_Masks;

// The ranks of the 32 subsets of a sorted five-card set, by subset mask: a subset's rank is
// its set without its highest card's, plus that card's term.
void SubsetRanks(const int* cards, uint32_t* ranks) {
  ranks[0] = 0;
  for (int mask = 1; mask < 32; ++mask) {
    const int top = gs_Masks.m_Top[mask];
    ranks[mask] = ranks[mask ^ (1 << top)] + static_cast<uint32_t>(Choose(cards[top], gs_Masks.m_Count[mask]));
  }
}

// Calls visit with every sorted five-card set of the deck, in the order of their ranks, so
// that the subset sums a hand touches lie close to the last hand's.
template <typename Visit>
void ForEachHand(int deckCards, Visit visit) {
  int c[kHandCards];
  for (c[4] = 4; c[4] < deckCards; ++c[4]) {
    for (c[3] = 3; c[3] < c[4]; ++c[3]) {
      for (c[2] = 2; c[2] < c[3]; ++c[2]) {
        for (c[1] = 1; c[1] < c[2]; ++c[1]) {
          for (c[0] = 0; c[0] < c[1]; ++c[0]) {
            visit(c);
          }
        }
      }
    }
  }
}

// A frame clock for the machine's timer.
struct SToolClock {
  SToolClock() : m_pSaved(CSystem::s_pCSystem) {
    m_System.m_LastFrameTime = 1.0f / 30.0f;
    CSystem::s_pCSystem = &m_System;
  }
  ~SToolClock() { CSystem::s_pCSystem = m_pSaved; }
  CSystem m_System;
  CSystem* m_pSaved;
};

// The mean of n samples and its standard error from their sum and sum of squares.
SSimulatedReturn Summarise(double sum, double sumSquares, long long n) {
  SSimulatedReturn result;
  result.m_Hands = n;
  result.m_Return = sum / static_cast<double>(n);
  const double variance = sumSquares / static_cast<double>(n) - result.m_Return * result.m_Return;
  result.m_StandardError = std::sqrt(variance > 0.0 ? variance / static_cast<double>(n) : 0.0);
  return result;
}

}  // namespace

uint32_t gCombinationRank(const int* sortedCards, int n) {
  uint64_t rank = 0;
  for (int i = 0; i < n; ++i) {
    rank += Choose(sortedCards[i], i + 1);
  }
  return static_cast<uint32_t>(rank);
}

SExactReturn gExactVideoPokerReturn(CVideoPoker::eVPGameTypes type) {
  CVideoPoker machine;
  machine.Init(type, 1000, 0, 1, 1);
  SExactReturn result;
  const int deckCards = machine.m_pDeck->m_NumTotalCards;
  result.m_DeckCards = deckCards;

  // Sums of the payouts of every final hand over each held subset, by subset size and rank.
  std::vector<int64_t> sums[kHandCards + 1];
  for (int k = 0; k <= kHandCards; ++k) {
    sums[k].assign(Choose(deckCards, k), 0);
  }
  ForEachHand(deckCards, [&](const int* c) {
    machine.m_Hand.ClearHand(1);
    for (int i = 0; i < kHandCards; ++i) {
      machine.m_Hand.DealCard(&machine.m_pDeck->m_SingleDeckCards[c[i]]);
    }
    machine.ScoreHand();
    const int payout = machine.DeterminePayout(machine.m_NumWildCards);
    if (payout == 0) {
      return;
    }
    uint32_t ranks[32];
    SubsetRanks(c, ranks);
    for (int mask = 0; mask < 32; ++mask) {
      sums[gs_Masks.m_Count[mask]][ranks[mask]] += payout;
    }
  });

  // A hold's draws: the final hands that keep the held cards and none of the discarded ones,
  // by inclusion and exclusion over the discarded cards (a transform over supersets).
  double perDraw[kHandCards + 1];
  for (int held = 0; held <= kHandCards; ++held) {
    perDraw[held] = 1.0 / static_cast<double>(Choose(deckCards - kHandCards, kHandCards - held));
  }
  result.m_BestHold.assign(Choose(deckCards, kHandCards), 0);
  double total = 0.0;
  ForEachHand(deckCards, [&](const int* c) {
    uint32_t ranks[32];
    SubsetRanks(c, ranks);
    int64_t draws[32];
    for (int mask = 0; mask < 32; ++mask) {
      draws[mask] = sums[gs_Masks.m_Count[mask]][ranks[mask]];
    }
    for (int bit = 1; bit < 32; bit <<= 1) {
      for (int mask = 0; mask < 32; ++mask) {
        if ((mask & bit) == 0) {
          draws[mask] -= draws[mask | bit];
        }
      }
    }
    double best = -1.0;
    int bestHold = 0;
    for (int hold = 31; hold >= 0; --hold) {
      const double ev = static_cast<double>(draws[hold]) * perDraw[gs_Masks.m_Count[hold]];
      if (ev > best) {
        best = ev;
        bestHold = hold;
      }
    }
    result.m_BestHold[ranks[31]] = static_cast<uint8_t>(bestHold);
    total += best;
  });
  result.m_Return = total / static_cast<double>(Choose(deckCards, kHandCards));
  machine.Exit();
  return result;
}

SSimulatedReturn gSimulateVideoPokerReturn(CVideoPoker::eVPGameTypes type, long long hands, const SExactReturn& best,
                                           int seed) {
  SToolClock clock;
  const float flipTime = gSingleCardFlipTime;
  gSingleCardFlipTime = 0.0f;
  ShuffleRandom.SetSeed(seed);
  CVideoPoker machine;
  // Credits enough for every hand at bet 1.
  machine.Init(type, static_cast<int>(hands < 1000000000 ? hands + 1 : 1000000000), 0, 1, 1);
  double sum = 0.0;
  double sumSquares = 0.0;
  for (long long h = 0; h < hands; ++h) {
    machine.m_NeedNewCards = 1;
    while (machine.m_State != CVideoPoker::VP_CHANGE_CARDS) {
      machine.Proc();
    }
    int sorted[kHandCards];
    int positions[kHandCards];
    for (int i = 0; i < kHandCards; ++i) {
      sorted[i] = machine.GetCard(i)->m_Index;
      positions[i] = i;
    }
    for (int i = 1; i < kHandCards; ++i) {
      for (int j = i; j > 0 && sorted[j] < sorted[j - 1]; --j) {
        std::swap(sorted[j], sorted[j - 1]);
        std::swap(positions[j], positions[j - 1]);
      }
    }
    const int hold = best.m_BestHold[gCombinationRank(sorted, kHandCards)];
    for (int i = 0; i < kHandCards; ++i) {
      machine.m_Hand.m_CardHoldMode[positions[i]] = static_cast<u8>((hold >> i) & 1);
    }
    machine.m_NeedNewCards = 1;
    while (machine.m_State != CVideoPoker::VP_RESULT) {
      machine.Proc();
    }
    const double won = machine.m_CashWonThisHand;
    sum += won;
    sumSquares += won * won;
  }
  gSingleCardFlipTime = flipTime;
  machine.Exit();
  return Summarise(sum, sumSquares, hands);
}

SSimulatedReturn gSimulatePickFiveReturn(eBSPGameTypes type, long long deals, int seed) {
  const int bet = 10;
  ShuffleRandom.SetSeed(seed);
  CBSPoker machine;
  machine.Init(type, 1000, 0, bet, bet);
  machine.m_LastBetAmount = bet;
  double sum = 0.0;
  double sumSquares = 0.0;
  for (long long d = 0; d < deals; ++d) {
    machine.m_pDeck->Shuffle(1);
    machine.m_Hand.ClearHand(1);
    for (int i = 0; i < CBSPoker::kCards; ++i) {
      machine.m_Hand.DealCard(machine.m_pDeck->GetTopCard(0));
    }
    const double won = static_cast<double>(machine.EvaluateFirstCardsForWinner()) / bet;
    sum += won;
    sumSquares += won * won;
  }
  machine.Exit();
  return Summarise(sum, sumSquares, deals);
}
