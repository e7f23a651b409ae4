#include "Game/Code/AI/WinSimulation.h"

#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysAssert.h"

namespace {

const int kNumCards = 52;
const int kFullBoard = 5;
const int kCardKnown = -2;
const int kCardUnseen = -1;
// Random deals stop early, once within the stated error, checked every so many deals and
// not before a fifth of the deals asked for.
const int kErrorCheckDeals = 250;
const int kMinDealsDivisor = 5;

CCardBits ourHoleCardBits[kMaxSimulatedPlayers];
u64 ourHoleCardKeys[kMaxSimulatedPlayers];  // the key (Table_CardKeys) of each player's hole cards
int won[kMaxSimulatedPlayers];
int tied[kMaxSimulatedPlayers];

void ClearTally(int nPlayers) {
  for (int p = 0; p < nPlayers; ++p) {
    won[p] = 0;
    tied[p] = 0;
  }
}

// tally_score of a board whose key (Table_CardKeys) is boardKeys, with the holes' keys.
inline int TallyCounted(const CCardBits& board, u64 boardKeys, int nPlayers) {
  // Selects rather than branches: who leads is a coin toss every deal.
  u32 values[kMaxSimulatedPlayers];
  u32 best = 0;
  for (int p = 0; p < nPlayers; ++p) {
    const u32 value =
        (ourHoleCardBits[p] | board).EvaluateCounted(gAddCardKeys(ourHoleCardKeys[p], boardKeys)).m_value;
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
    ++won[bestPlayer];
    return bestPlayer;
  }
  for (int p = 0; p < nPlayers; ++p) {
    tied[p] += values[p] == best ? 1 : 0;
  }
  return -1;
}

// Whether a share seen `count` times in `tallies` deals has a standard error of at most
// sqrt(bound). Two deals of each outcome are added to the estimate, so that a share not
// yet seen is not taken as certain.
bool ShareWithinError(int count, int tallies, double bound) {
  const double share = (static_cast<double>(count) + 2.0) / (static_cast<double>(tallies) + 4.0);
  return share * (1.0 - share) / static_cast<double>(tallies) <= bound;
}

// Whether every player's share of wins and of ties, estimated from `tallies` deals, has a
// standard error no larger than that of an even chance estimated from `iterations` deals
// (0.71 points for 5000): the simulation's stated error.
bool WithinStatedError(int tallies, int iterations, int nPlayers) {
  if (tallies < iterations / kMinDealsDivisor) {
    return false;
  }
  const double bound = 0.25 / static_cast<double>(iterations);
  for (int p = 0; p < nPlayers; ++p) {
    if (!ShareWithinError(won[p], tallies, bound) || !ShareWithinError(tied[p], tallies, bound)) {
      return false;
    }
  }
  return true;
}

}  // namespace

int tally_score(CCardBits& board, int nPlayers) {
  SysAssert(nPlayers >= 1 && nPlayers <= kMaxSimulatedPlayers, "tally_score - %d players", nPlayers);
  for (int p = 0; p < nPlayers; ++p) {
    ourHoleCardKeys[p] = ourHoleCardBits[p].CardKeys();
  }
  return TallyCounted(board, board.CardKeys(), nPlayers);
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
  if (nHole != 2) {
    SysMessage("ERROR - RawHandStrength called with num_hole_cards (%d) not 2", nHole);
    return -1;
  }
  SysAssert(nBoard >= 0 && nBoard <= kFullBoard, "CalculateWinPercentages - %d board cards", nBoard);
  SysAssert(cardStatus != nullptr, "CalculateWinPercentages - no card status");

  bool known[kNumCards] = {};
  CCardBits boardBits;
  u64 boardKeys = 0;
  for (int i = 0; i < nBoard; ++i) {
    SysAssert(board[i] >= 0 && board[i] < kNumCards, "CalculateWinPercentages - board card %d", board[i]);
    known[board[i]] = true;
    boardBits.AddCard(board[i]);
    boardKeys = gAddCardKeys(boardKeys, Table_CardKeys[static_cast<unsigned>(board[i])]);
  }
  for (int p = 0; p < nPlayers; ++p) {
    ourHoleCardBits[p] = CCardBits();
    ourHoleCardKeys[p] = 0;
    for (int k = 0; k < 2; ++k) {
      const int card = holes[2 * p + k];
      SysAssert(card >= 0 && card < kNumCards, "CalculateWinPercentages - hole card %d", card);
      SysAssert(!known[card], "CalculateWinPercentages - card %d dealt twice", card);
      known[card] = true;
      ourHoleCardBits[p].AddCard(card);
      ourHoleCardKeys[p] = gAddCardKeys(ourHoleCardKeys[p], Table_CardKeys[static_cast<unsigned>(card)]);
    }
  }
  ClearTally(nPlayers);
  int unseen[kNumCards];
  u64 unseenKeys[kNumCards];
  int numUnseen = 0;
  for (int card = 0; card < kNumCards; ++card) {
    cardStatus[card] = known[card] ? kCardKnown : kCardUnseen;
    if (!known[card]) {
      unseenKeys[numUnseen] = Table_CardKeys[static_cast<unsigned>(card)];
      unseen[numUnseen++] = card;
    }
  }

  int tallies = 0;
  if (nBoard == 3) {
    for (int a = 0; a < numUnseen; ++a) {
      for (int b = a + 1; b < numUnseen; ++b) {
        CCardBits deal = boardBits;
        deal.AddCard(unseen[a]);
        deal.AddCard(unseen[b]);
        TallyCounted(deal, gAddCardKeys(gAddCardKeys(boardKeys, unseenKeys[a]), unseenKeys[b]), nPlayers);
        ++tallies;
      }
    }
  } else if (nBoard == 4) {
    for (int a = 0; a < numUnseen; ++a) {
      CCardBits deal = boardBits;
      deal.AddCard(unseen[a]);
      TallyCounted(deal, gAddCardKeys(boardKeys, unseenKeys[a]), nPlayers);
      ++tallies;
    }
  } else {
    const int deals = nBoard == kFullBoard ? 1 : iterations;
    const int toCome = kFullBoard - nBoard;
    // The draw of step j is over the numUnseen - j cards not dealt yet.
    const CRandomRange ranges[kFullBoard] = {
        CRandomRange(static_cast<u32>(numUnseen)), CRandomRange(static_cast<u32>(numUnseen - 1)),
        CRandomRange(static_cast<u32>(numUnseen - 2)), CRandomRange(static_cast<u32>(numUnseen - 3)),
        CRandomRange(static_cast<u32>(numUnseen - 4))};
    for (int r = 0; r < deals; ++r) {
      // Only the cards to come are drawn: the first steps of a Fisher-Yates shuffle.
      s32 draws[kFullBoard];
      CardRandom.GetRandoms(ranges, toCome, draws);
      CCardBits deal = boardBits;
      for (int j = 0; j < toCome; ++j) {
        const int k = j + draws[j];
        const int swap = unseen[j];
        unseen[j] = unseen[k];
        unseen[k] = swap;
        deal.AddCard(unseen[j]);
      }
      TallyCounted(deal, deal.CardKeys(), nPlayers);
      ++tallies;
      if (tallies % kErrorCheckDeals == 0 && tallies < deals && WithinStatedError(tallies, deals, nPlayers)) {
        break;
      }
    }
  }
  for (int p = 0; p < nPlayers && tallies > 0; ++p) {
    if (winPct != nullptr) {
      winPct[p] = 100.0f * static_cast<float>(won[p]) / static_cast<float>(tallies);
    }
    if (tiePct != nullptr) {
      tiePct[p] = 100.0f * static_cast<float>(tied[p]) / static_cast<float>(tallies);
    }
  }
  ClearTally(nPlayers);
  if (nBoard == kFullBoard) {
    return -1;
  }
  int tieCards = 0;
  for (int i = 0; i < numUnseen; ++i) {
    CCardBits deal = boardBits;
    deal.AddCard(unseen[i]);
    cardStatus[unseen[i]] = TallyCounted(deal, gAddCardKeys(boardKeys, unseenKeys[i]), nPlayers);
    tieCards += cardStatus[unseen[i]] == -1 ? 1 : 0;
  }
  return tieCards;
}
