#include "Game/Code/AI/WinSimulation.h"

#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysAssert.h"

namespace {

const int kFullBoard = 5;
const int kCardKnown = -2;
const int kCardUnseen = -1;
// Random deals stop early, once within the stated error, checked every so many deals and
// not before a fifth of the deals asked for.
const int kErrorCheckDeals = 250;
const int kMinDealsDivisor = 5;

// Whether a share seen `count` times in `tallies` deals has a standard error of at most
// sqrt(bound). Two deals of each outcome are added to the estimate, so that a share not
// yet seen is not taken as certain.
bool ShareWithinError(int count, int tallies, double bound) {
  const double share = (static_cast<double>(count) + 2.0) / (static_cast<double>(tallies) + 4.0);
  return share * (1.0 - share) / static_cast<double>(tallies) <= bound;
}

}  // namespace

void CWinSimulation::ClearTally() {
  for (int p = 0; p < m_NumPlayers; ++p) {
    m_Won[p] = 0;
    m_Tied[p] = 0;
  }
}

int CWinSimulation::tally_score(const CCardBits& board, int nPlayers) {
  SysAssert(nPlayers >= 0 && nPlayers <= m_NumPlayers, "tally_score - %d players of %d", nPlayers, m_NumPlayers);
  // Selects rather than branches: who leads is a coin toss every deal.
  u32 values[kMaxSimulatedPlayers] = {};
  u32 best = 0;
  for (int p = 0; p < nPlayers; ++p) {
    const u32 value = (m_HoleCardBits[p] | board).Evaluate().m_value;
    values[p] = value;
    best = value > best ? value : best;
  }
  int numBest = 0;
  int bestPlayer = 0;
  for (int p = 0; p < nPlayers; ++p) {
    const bool isBest = values[p] == best;
    numBest += isBest ? 1 : 0;
    bestPlayer = isBest ? p : bestPlayer;
  }
  if (numBest == 1) {
    ++m_Won[bestPlayer];
    return bestPlayer;
  }
  for (int p = 0; p < nPlayers; ++p) {
    m_Tied[p] += values[p] == best ? 1 : 0;
  }
  return -1;
}

// Every player's share of wins and of ties, estimated from the deals so far, has a
// standard error no larger than that of an even chance estimated from all the deals asked
// for (0.71 points for 5000): the simulation's stated error.
bool CWinSimulation::WithinStatedError() const {
  if (m_Tallies < m_Deals / kMinDealsDivisor) {
    return false;
  }
  const double bound = 0.25 / static_cast<double>(m_Deals);
  for (int p = 0; p < m_NumPlayers; ++p) {
    if (!ShareWithinError(m_Won[p], m_Tallies, bound) || !ShareWithinError(m_Tied[p], m_Tallies, bound)) {
      return false;
    }
  }
  return true;
}

bool CWinSimulation::Start(int nHole, const int* holes, int nBoard, const int* board, int nPlayers, int iterations) {
  SysAssert(nPlayers >= 1 && nPlayers <= kMaxSimulatedPlayers, "CalculateWinPercentages - %d players", nPlayers);
  m_bRunning = false;
  if (nHole != 2) {
    SysMessage("ERROR - RawHandStrength called with num_hole_cards (%d) not 2", nHole);
    return false;
  }
  SysAssert(nBoard >= 0 && nBoard <= kFullBoard, "CalculateWinPercentages - %d board cards", nBoard);
  for (bool& known : m_bKnown) {
    known = false;
  }
  m_Board = CCardBits();
  for (int i = 0; i < nBoard; ++i) {
    SysAssert(board[i] >= 0 && board[i] < kNumCards, "CalculateWinPercentages - board card %d", board[i]);
    m_bKnown[board[i]] = true;
    m_Board.AddCard(board[i]);
  }
  for (int p = 0; p < nPlayers; ++p) {
    m_HoleCardBits[p] = CCardBits();
    for (int k = 0; k < 2; ++k) {
      const int card = holes[2 * p + k];
      SysAssert(card >= 0 && card < kNumCards, "CalculateWinPercentages - hole card %d", card);
      SysAssert(!m_bKnown[card], "CalculateWinPercentages - card %d dealt twice", card);
      m_bKnown[card] = true;
      m_HoleCardBits[p].AddCard(card);
    }
  }
  m_NumPlayers = nPlayers;
  m_NumBoard = nBoard;
  ClearTally();
  m_NumUnseen = 0;
  for (int card = 0; card < kNumCards; ++card) {
    if (!m_bKnown[card]) {
      m_Unseen[m_NumUnseen++] = card;
    }
  }
  m_Deals = nBoard == kFullBoard ? 1 : iterations;
  m_Tallies = 0;
  m_bRunning = true;
  return true;
}

bool CWinSimulation::Run(int maxDeals) {
  SysAssert(m_bRunning, "CWinSimulation::Run - not started");
  if (m_NumBoard == 3) {
    for (int a = 0; a < m_NumUnseen; ++a) {
      CCardBits turn = m_Board;
      turn.AddCard(m_Unseen[a]);
      for (int b = a + 1; b < m_NumUnseen; ++b) {
        CCardBits deal = turn;
        deal.AddCard(m_Unseen[b]);
        tally_score(deal, m_NumPlayers);
        ++m_Tallies;
      }
    }
    m_Deals = m_Tallies;
  } else if (m_NumBoard == 4) {
    for (int a = 0; a < m_NumUnseen; ++a) {
      CCardBits deal = m_Board;
      deal.AddCard(m_Unseen[a]);
      tally_score(deal, m_NumPlayers);
      ++m_Tallies;
    }
    m_Deals = m_Tallies;
  } else {
    const int toCome = kFullBoard - m_NumBoard;
    // The draw of step j is over the m_NumUnseen - j cards not dealt yet.
    const CRandomRange ranges[kFullBoard] = {
        CRandomRange(static_cast<u32>(m_NumUnseen)), CRandomRange(static_cast<u32>(m_NumUnseen - 1)),
        CRandomRange(static_cast<u32>(m_NumUnseen - 2)), CRandomRange(static_cast<u32>(m_NumUnseen - 3)),
        CRandomRange(static_cast<u32>(m_NumUnseen - 4))};
    for (int r = 0; r < maxDeals && m_Tallies < m_Deals; ++r) {
      // Only the cards to come are drawn: the first steps of a Fisher-Yates shuffle.
      s32 draws[kFullBoard];
      CardRandom.GetRandoms(ranges, toCome, draws);
      CCardBits deal = m_Board;
      for (int j = 0; j < toCome; ++j) {
        const int k = j + draws[j];
        const int swap = m_Unseen[j];
        m_Unseen[j] = m_Unseen[k];
        m_Unseen[k] = swap;
        deal.AddCard(m_Unseen[j]);
      }
      tally_score(deal, m_NumPlayers);
      ++m_Tallies;
      if (m_Tallies % kErrorCheckDeals == 0 && m_Tallies < m_Deals && WithinStatedError()) {
        m_Deals = m_Tallies;
      }
    }
  }
  return m_Tallies >= m_Deals;
}

int CWinSimulation::Finish(int* cardStatus, float* winPct, float* tiePct) {
  SysAssert(m_bRunning && m_Tallies >= m_Deals, "CWinSimulation::Finish - deals not over");
  SysAssert(cardStatus != nullptr, "CalculateWinPercentages - no card status");
  m_bRunning = false;
  for (int p = 0; p < m_NumPlayers && m_Tallies > 0; ++p) {
    if (winPct != nullptr) {
      winPct[p] = 100.0f * static_cast<float>(m_Won[p]) / static_cast<float>(m_Tallies);
    }
    if (tiePct != nullptr) {
      tiePct[p] = 100.0f * static_cast<float>(m_Tied[p]) / static_cast<float>(m_Tallies);
    }
  }
  for (int card = 0; card < kNumCards; ++card) {
    cardStatus[card] = m_bKnown[card] ? kCardKnown : kCardUnseen;
  }
  ClearTally();
  if (m_NumBoard == kFullBoard) {
    return -1;
  }
  int tieCards = 0;
  for (int i = 0; i < m_NumUnseen; ++i) {
    CCardBits deal = m_Board;
    deal.AddCard(m_Unseen[i]);
    cardStatus[m_Unseen[i]] = tally_score(deal, m_NumPlayers);
    tieCards += cardStatus[m_Unseen[i]] == -1 ? 1 : 0;
  }
  return tieCards;
}

int CalculateWinPercentages(int nHole, const int* holes, int nBoard, const int* board, int nPlayers, int iterations,
                            int* cardStatus, float* winPct, float* tiePct) {
  SysAssert(nPlayers >= 1 && nPlayers <= kMaxSimulatedPlayers, "CalculateWinPercentages - %d players", nPlayers);
  for (int p = 0; p < nPlayers; ++p) {
    if (winPct != nullptr) {
      winPct[p] = 0.0f;
    }
    if (tiePct != nullptr) {
      tiePct[p] = 0.0f;
    }
  }
  CWinSimulation simulation;
  if (!simulation.Start(nHole, holes, nBoard, board, nPlayers, iterations)) {
    return -1;
  }
  simulation.Run(iterations);
  return simulation.Finish(cardStatus, winPct, tiePct);
}
