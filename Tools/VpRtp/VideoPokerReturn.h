// The return to player of the video-poker machines: exactly, over every deal with the hold of
// greatest expected payout, and by simulation through the machines' own state machines.
#pragma once

#include <cstdint>
#include <vector>

#include "Game/Code/AI/BSPoker.h"
#include "Game/Code/AI/VideoPoker.h"

struct SExactReturn {
  double m_Return = 0.0;  // per unit bet
  int m_DeckCards = 0;
  // The best hold of every deal, by the deal's combination rank: bit i holds the deal's i-th
  // lowest card index.
  std::vector<uint8_t> m_BestHold;
};

struct SSimulatedReturn {
  double m_Return = 0.0;  // per unit bet
  double m_StandardError = 0.0;
  long long m_Hands = 0;
};

// The rank of a set of distinct card indexes in the combinatorial number system.
uint32_t gCombinationRank(const int* sortedCards, int n);

// Every five-card hand's payout, summed over held subsets, then the best hold of every deal.
SExactReturn gExactVideoPokerReturn(CVideoPoker::eVPGameTypes type);
// Hands played through CVideoPoker::Proc at bet 1 from the seed, holding what best picks.
SSimulatedReturn gSimulateVideoPokerReturn(CVideoPoker::eVPGameTypes type, long long hands, const SExactReturn& best,
                                           int seed);
// The mean best payout of seeded pick-five deals at bet 10, per unit bet.
SSimulatedReturn gSimulatePickFiveReturn(eBSPGameTypes type, long long deals, int seed);
