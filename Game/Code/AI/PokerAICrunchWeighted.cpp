// The weighted cruncher's two simulations: the flop games with opponent models, and stud
// and draw games with the opponents' known cards.
#include "Game/Code/AI/PokerAICrunchWeighted.h"

#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/HoleStrengthTables.h"
#include "Game/Code/AI/HoleWeight.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerVariants.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Estimates how often a hand wins by dealing the unknown cards at random many times and counting
// the deals that end ahead, tied or behind. The work is spread over calls: each call runs a fixed
// batch, stores the estimate so far in the hand and returns PD_THINKING until the total is used
// up. CrunchNumbers handles the games with a shared board and passes stud and draw games on to
// CrunchNumbersStud. Both keep cards, deck and counters in one shared simulation, which is set up
// again whenever the player or the number of cards changes.
const int kDeckSize = 52;
const int kBoardSize = 5;
const int kStudHandSize = 7;

// One simulation for all instances of the cruncher. If two players take turns before either is
// done, each change of owner throws away the other's progress.
SWeightedSimulation s_Sim;

int CardIndex(const CCard* card) {
  return card != nullptr && card->m_Index >= 0 && card->m_Index < kDeckSize ? card->m_Index : -1;
}

bool InHand(const CPokerPlayer* p, const CPokerPlayer* player) {
  return p != nullptr && p != player && p->IsInGame() && !p->m_bIsFolded;
}

void ClearCounters() {
  s_Sim.m_Ahead = s_Sim.m_Tied = s_Sim.m_Behind = 0.0f;
  s_Sim.m_HiAhead = s_Sim.m_HiTied = s_Sim.m_HiBehind = 0.0f;
  s_Sim.m_LoAhead = s_Sim.m_LoTied = s_Sim.m_LoBehind = 0.0f;
  s_Sim.m_Weight = s_Sim.m_HiWeight = s_Sim.m_LoWeight = 0.0f;
}

// The deck: every index that is not known, in increasing order.
void BuildDeck(const bool* known) {
  s_Sim.m_DeckCount = 0;
  for (int i = 0; i < kDeckSize; ++i) {
    if (!known[i]) {
      s_Sim.m_Deck[s_Sim.m_DeckCount++] = i;
    }
  }
}

void Shuffle() {
  // Each position swaps with a random one at or after it, so every order is equally likely
  // whatever order the last deal left. GetRandom(n - i) has to stay below n - i, or j would leave
  // the deck.
  const int n = s_Sim.m_DeckCount;
  for (int i = 0; i < n; ++i) {
    const int j = i + CardRandom.GetRandom(n - i);
    const int swap = s_Sim.m_Deck[i];
    s_Sim.m_Deck[i] = s_Sim.m_Deck[j];
    s_Sim.m_Deck[j] = swap;
  }
}

// One deal's low half (unless neither side has a low, when the deal is all high) and high half.
void Count(float w, float hiShare, float loShare, bool lowCounted, bool lowWins, bool lowTies, bool ahead, bool ties,
           bool highCounters) {
  // In a split pot, with w = 1 and both shares 0.5, winning the low and losing the high adds 0.5
  // to the ahead total and 0.5 to the behind total.
  if (lowCounted) {
    const float lo = w * loShare;
    if (lowWins) {
      s_Sim.m_Ahead += lo;
      s_Sim.m_LoAhead += lo;
    } else if (lowTies) {
      s_Sim.m_Tied += lo;
      s_Sim.m_LoTied += lo;
    } else {
      s_Sim.m_Behind += lo;
      s_Sim.m_LoBehind += lo;
    }
  }
  const float hi = w * hiShare;
  float* counters[3] = {&s_Sim.m_HiAhead, &s_Sim.m_HiTied, &s_Sim.m_HiBehind};
  // Ahead is tested first, so the tie flag matters only when some opponent was not beaten.
  const int outcome = ahead ? 0 : (ties ? 1 : 2);
  float* totals[3] = {&s_Sim.m_Ahead, &s_Sim.m_Tied, &s_Sim.m_Behind};
  *totals[outcome] += hi;
  if (highCounters) {
    *counters[outcome] += hi;
  }
}

// A tie is worth half a win: 300 ahead and 100 tied out of 500 give 0.7. Without any weight the
// result is 0 rather than a division by zero.
float Share(float ahead, float tied, float weight) { return weight > 0.0f ? (ahead + 0.5f * tied) / weight : 0.0f; }

// The callers and one more, at most every opponent in the hand.
int SimulatedOpponents(const CPokerGame* game) {
  const int opponents = game->mNumActivePlayersInCurrentHand - 1;
  // With five opponents of whom two have bet, three are simulated; once four or more have bet, all
  // five are.
  const int simulated = game->mNumPlayersBetThisRound + 1;
  return simulated < opponents ? simulated : opponents;
}

// The simulation is complete.
ePlayerDecision Done(CPokerPlayer* player, CHand* hand) {
  // Clearing the flag makes later unforced calls return at once with the stored strengths; state 0
  // makes the next run start from fresh counters.
  player->SetNeedEvaluation(false);
  hand->m_EvaluatorState = 0;
  return PD_NONE;
}

void SetStrengths(CHand* hand, float estimate) {
  hand->m_Strength = hand->m_EffectiveStrength = hand->m_ExtendedStrength = hand->m_FullStrength = estimate;
}

}  // namespace

const SWeightedSimulation& CAICrunchWeighted::GetSimulation() { return s_Sim; }

void CAICrunchWeighted::ProcessTableParameters(CTable* pTable) {
  m_mean = 0.3f;
  m_deviation = 0.05f;
  m_delta = 0.0f;
  if (pTable->ContainsFloat(SYSID("WeightedMean"))) {
    m_mean = pTable->GetFloat(SYSID("WeightedMean"), true);
  }
  if (pTable->ContainsFloat(SYSID("WeightedDeviation"))) {
    m_deviation = pTable->GetFloat(SYSID("WeightedDeviation"), true);
  }
  if (pTable->ContainsFloat(SYSID("WeightedDelta"))) {
    m_delta = pTable->GetFloat(SYSID("WeightedDelta"), true);
  }
}

float CAICrunchWeighted::Delta() const {
  // The delta works only with a human opponent's real hole cards, so it is switched off unless the
  // session is local.
  if (m_delta != 0.0f && mp_Player->m_pGame->m_netMode != SESSION_LOCAL) {
    AIReport1("WeightedDelta %.3f not used at a networked table: remote players' cards stay hidden", m_delta);
    return 0.0f;
  }
  return m_delta;
}

void CAICrunchWeighted::StartModels(int opponents) {
  CPokerPlayer* player = mp_Player;
  const CPokerGame* game = player->m_pGame;
  const float delta = Delta();
  s_Sim.m_NumModels = 0;
  for (int seat = 0; seat < CPokerGame::kMaxSeats; ++seat) {
    CPokerPlayer* p = game->m_PlayerList[seat];
    // Models are packed in seat order without gaps, so the index of a simulated opponent in a deal
    // is also the index of its model.
    if (!InHand(p, player) || s_Sim.m_NumModels == SWeightedSimulation::kMaxOpponents) {
      continue;
    }
    COpponentModel& model = s_Sim.m_Models[s_Sim.m_NumModels++];
    model.mp_Player = p;
    model.m_mean = m_mean;
    model.m_deviation = m_deviation;
    model.m_deltaValue = delta;
  }
  // The game's count of active players, less this one, has to agree with the seats found here.
  SysAssert(s_Sim.m_NumModels == opponents, "opps mismatch %d, %d", s_Sim.m_NumModels, opponents);
  s_Sim.mp_Owner = player;
  s_Sim.m_DealsLeft = kWeightedTotalDeals;
  ClearCounters();
  // Marks the simulation as running, so that the next call continues it instead of setting it up
  // again.
  player->GetCurrentHand()->m_EvaluatorState = 1;
}

ePlayerDecision CAICrunchWeighted::CrunchNumbers(bool force) {
  CPokerPlayer* player = mp_Player;
  CPokerGame* game = player != nullptr ? player->m_pGame : nullptr;
  if (game == nullptr || player->GetCurrentHand() == nullptr) {
    return PD_FOLD;
  }
  CHand* hand = player->GetCurrentHand();
  const ePokerGameType type = game->m_GameType;
  if (gIsStudGame(type) || gIsDrawGame(type)) {
    return CrunchNumbersStud(force);
  }
  const bool omaha = gIsOmahaGame(type);
  const bool hilo = type == PG_OMAHA_HI_LOW;
  const int opponents = game->mNumActivePlayersInCurrentHand - 1;
  int simulated = SimulatedOpponents(game);
  // The flag stays set while a simulation is running, so its later batches get past this test
  // without force.
  if (!player->GetNeedEvaluation() && !force) {
    return PD_NONE;
  }
  const int holeCount = omaha ? 4 : 2;
  int hole[4];
  for (int i = 0; i < holeCount; ++i) {
    hole[i] = CardIndex(hand->GetCard(i));
    if (hole[i] < 0) {
      return PD_FOLD;
    }
  }
  int board[kBoardSize];
  int boardCount = 0;
  CCard** ordered = player->GetOrderedCommunityCards();
  // The list ends at a null pointer or after five cards. A card without a valid index keeps its
  // slot as -1 and is not marked as known.
  for (; ordered != nullptr && boardCount < kBoardSize && ordered[boardCount] != nullptr; ++boardCount) {
    board[boardCount] = CardIndex(ordered[boardCount]);
  }

  // Another player's simulation, or one of an earlier board, is not continued.
  if (hand->m_EvaluatorState == 0 || s_Sim.mp_Owner != player || s_Sim.m_BoardCount != boardCount) {
    bool known[kDeckSize] = {};
    s_Sim.m_HoleCount = holeCount;
    for (int i = 0; i < holeCount; ++i) {
      s_Sim.m_Hole[i] = hole[i];
      known[hole[i]] = true;
    }
    s_Sim.m_BoardCount = boardCount;
    for (int i = 0; i < boardCount; ++i) {
      s_Sim.m_Board[i] = board[i];
      if (board[i] >= 0) {
        known[board[i]] = true;
      }
    }
    // Has to follow the marking of both hole and board cards, or the deal could hand them out a
    // second time.
    BuildDeck(known);
    StartModels(opponents);
  }
  // The number of callers is read anew on each call while the models date from the start, so the
  // count is held to the models that exist.
  simulated = simulated < s_Sim.m_NumModels ? simulated : s_Sim.m_NumModels;
  s_Sim.m_NumSimulated = simulated;

  const float* weights = gHoleStrengthBlock(HST_AGAINST_BLINDS, 0);
  const float hiShare = hilo ? 0.5f : 1.0f;
  const float loShare = hilo ? 0.5f : 0.0f;
  // Outside Omaha the known board and the player's hole are added once.
  CCardBits knownBoard;
  for (int i = 0; i < s_Sim.m_BoardCount; ++i) {
    if (s_Sim.m_Board[i] >= 0) {
      knownBoard.AddCard(s_Sim.m_Board[i]);
    }
  }
  CCardBits holeBits;
  // Omaha hands must use exactly two hole cards, so they cannot be merged into one set with the
  // board and are left to EvaluateOmaha.
  for (int i = 0; i < holeCount && !omaha; ++i) {
    holeBits.AddCard(s_Sim.m_Hole[i]);
  }
  holeBits = holeBits | knownBoard;
  for (int deal = 0; deal < kWeightedDealsPerCall; ++deal) {
    Shuffle();
    // One cursor runs through the shuffled deck, so no card is dealt twice in a deal. After a
    // flop, entries 0 and 1 complete the board and the first opponent of a two-card game gets 2
    // and 3.
    int next = 0;
    int full[kBoardSize];
    CCardBits boardOnly = knownBoard;
    for (int i = 0; i < kBoardSize; ++i) {
      full[i] = i < s_Sim.m_BoardCount ? s_Sim.m_Board[i] : s_Sim.m_Deck[next++];
      if (i >= s_Sim.m_BoardCount) {
        boardOnly.AddCard(full[i]);
      }
    }
    CHandValue myLow = {kNoEightOrBetterLow};
    const u32 mine = omaha ? EvaluateOmaha(4, s_Sim.m_Hole, kBoardSize, full, hilo ? &myLow : nullptr).m_value
                           : (holeBits | boardOnly).Evaluate().m_value;
    bool ahead = true;
    bool lowWins = true;
    u32 best = 0;
    u32 bestLow = 0;
    int bestOpponent = -1;
    int bestCards[2] = {0, 0};
    for (int k = 0; k < simulated; ++k) {
      int opp[4];
      for (int c = 0; c < holeCount; ++c) {
        opp[c] = s_Sim.m_Deck[next++];
      }
      CHandValue low = {kNoEightOrBetterLow};
      u32 value = 0;
      if (omaha) {
        value = EvaluateOmaha(4, opp, kBoardSize, full, hilo ? &low : nullptr).m_value;
      } else {
        CCardBits theirs = boardOnly;
        theirs.AddCard(opp[0]);
        theirs.AddCard(opp[1]);
        value = theirs.Evaluate().m_value;
      }
      // A higher value is the better hand. An equal one also ends the lead, so ahead means beating
      // every simulated opponent outright.
      if (value >= mine) {
        ahead = false;
      }
      // Remembers the strongest opponent and his first two cards for the weighting below; among
      // equals the last one is kept.
      if (bestOpponent < 0 || value >= best) {
        best = value;
        bestOpponent = k;
        bestCards[0] = opp[0];
        bestCards[1] = opp[1];
      }
      if (hilo) {
        bestLow = k == 0 || low.m_value >= bestLow ? low.m_value : bestLow;
        if (low.m_value >= myLow.m_value) {
          lowWins = false;
        }
      }
    }
    float w = 1.0f;
    // The deal counts by how well the strongest opponent's two cards fit his model, not as a plain
    // 1; the other opponents' cards do not affect it. Omaha deals all weigh 1.
    if (!omaha && bestOpponent >= 0) {
      const COpponentModel& model = s_Sim.m_Models[bestOpponent];
      w = CalcHoleWeight(bestCards[0], bestCards[1], model.m_mean, model.m_deviation, weights);
      const CPokerPlayer* them = model.mp_Player;
      if (model.m_deltaValue != 0.0f && !them->IsAI()) {
        const int real1 = CardIndex(them->m_HighHand.GetCard(0));
        const int real2 = CardIndex(them->m_HighHand.GetCard(1));
        // When the cards dealt to a human opponent happen to be the ones he really holds, in
        // either order, the delta replaces the model's weight; it is not added to it.
        if ((real1 == bestCards[0] && real2 == bestCards[1]) || (real1 == bestCards[1] && real2 == bestCards[0])) {
          w = model.m_deltaValue;
          AIReport1("\n ++++++++  Delta Fudge   +%.3f ++++++++++\n\n", w);
        }
      }
    }
    float hi = hiShare;
    float lo = loShare;
    bool lowCounted = hilo;
    // With no qualifying low on either side the high hand takes the whole pot, so its share goes
    // from 0.5 to 1.
    if (hilo && myLow.m_value == kNoEightOrBetterLow && bestLow == kNoEightOrBetterLow) {
      hi = 1.0f;
      lo = 0.0f;
      lowCounted = false;
    }
    Count(w, hi, lo, lowCounted, lowWins, myLow.m_value == bestLow, ahead, best == mine, true);
    // The halves need weights of their own because the split varies: at w = 1 a split deal adds
    // 0.5 to each, a deal without a low adds 1 to the high and 0 to the low. The total grows by w
    // in both cases.
    s_Sim.m_HiWeight += w * hi;
    s_Sim.m_LoWeight += w * lo;
    s_Sim.m_Weight += w;
  }

  // As long as no deal has been lost the strength is 1, even if some were tied. In high-low games
  // it is also 1 when the low half was never lost and was won at least once.
  const bool sure = s_Sim.m_Behind == 0.0f || (hilo && s_Sim.m_LoBehind == 0.0f && s_Sim.m_LoAhead > 0.0f);
  const float estimate = sure ? 1.0f : Share(s_Sim.m_Ahead, s_Sim.m_Tied, s_Sim.m_Weight);
  // Written after every batch, so the hand already holds a rough estimate while PD_THINKING is
  // returned.
  SetStrengths(hand, estimate);
  s_Sim.m_DealsLeft -= kWeightedDealsPerCall;
  if (s_Sim.m_DealsLeft > 0) {
    return PD_THINKING;
  }
  const int trials = kWeightedTotalDeals;
  AIReport1(
      "HS = %.3f (hi %.3f, lo %.3f) vs %d opps, %d callers. %d cards , in %d  (%.3f) trials (w %.1f, t %.1f, l %.1f) "
      "low (w %.1f, t %.1f, l %.1f)\n",
      estimate, Share(s_Sim.m_HiAhead, s_Sim.m_HiTied, s_Sim.m_HiWeight),
      Share(s_Sim.m_LoAhead, s_Sim.m_LoTied, s_Sim.m_LoWeight), opponents, game->mNumPlayersBetThisRound,
      hand->m_CardCount, trials, s_Sim.m_Weight, s_Sim.m_HiAhead, s_Sim.m_HiTied, s_Sim.m_HiBehind, s_Sim.m_LoAhead,
      s_Sim.m_LoTied, s_Sim.m_LoBehind);
  return Done(player, hand);
}

ePlayerDecision CAICrunchWeighted::CrunchNumbersStud(bool force) {
  CPokerPlayer* player = mp_Player;
  CPokerGame* game = player != nullptr ? player->m_pGame : nullptr;
  CHand* hand = player != nullptr ? player->GetCurrentHand() : nullptr;
  if (game == nullptr || hand == nullptr) {
    return PD_FOLD;
  }
  const ePokerGameType type = game->m_GameType;
  // Low only means that bit 2 of the type is set and bit 1 is not; with both set the high hand is
  // compared.
  const bool lowOnly = (game->m_HighLowGameType & 2) != 0 && (game->m_HighLowGameType & 1) == 0;
  const bool hilo = type == PG_SEVEN_CARD_STUD_HI_LOW || type == PG_OMAHA_HI_LOW;
  const int opponents = game->mNumActivePlayersInCurrentHand - 1;
  int simulated = SimulatedOpponents(game);
  if (!player->GetNeedEvaluation() && !force) {
    return PD_NONE;
  }
  const int cards = hand->m_CardCount < kStudHandSize ? hand->m_CardCount : kStudHandSize;
  int up = cards - 2;
  // The first two cards and the seventh are dealt face down in stud, so 3 cards give 1 up card, 6
  // give 4 and 7 still give 4.
  up = up == 5 ? 4 : (up < 0 ? 0 : up);

  if (hand->m_EvaluatorState == 0 || s_Sim.mp_Owner != player || s_Sim.m_PlayerCardCount != cards) {
    bool known[kDeckSize] = {};
    s_Sim.m_PlayerCardCount = 0;
    for (int i = 0; i < cards; ++i) {
      const int index = CardIndex(hand->GetCard(i));
      if (index < 0) {
        return PD_FOLD;
      }
      s_Sim.m_PlayerCards[s_Sim.m_PlayerCardCount++] = index;
      known[index] = true;
    }
    StartModels(opponents);
    for (int k = 0; k < s_Sim.m_NumModels; ++k) {
      const CHand& theirs = s_Sim.m_Models[k].mp_Player->m_HighHand;
      s_Sim.m_StudKnown[k] = 0;
      // Up cards start at slot 2; with five cards dealt these are slots 2 to 4.
      for (int i = 2; i < up + 2; ++i) {
        const int index = CardIndex(theirs.GetCard(i));
        // A missing or already known card is passed over, so the known cards stay packed at the
        // front and the gap is filled from the deck.
        if (index >= 0 && !known[index]) {
          s_Sim.m_StudHands[k][s_Sim.m_StudKnown[k]++] = index;
          known[index] = true;
        }
      }
    }
    // Comes after the opponents' up cards are marked, which keeps them out of the random deals.
    BuildDeck(known);
    s_Sim.m_BoardCount = 0;
  }
  simulated = simulated < s_Sim.m_NumModels ? simulated : s_Sim.m_NumModels;
  // A full table cannot give everybody seven cards: only the opponents the deck can serve.
  int needed = kStudHandSize - s_Sim.m_PlayerCardCount;
  int served = 0;
  // Example: the player holds 3 cards and seven opponents show 1 each, leaving 42 in the deck. The
  // player needs 4 more and each opponent 6, so six opponents bring the need to 40; a seventh
  // would make it 46, and the loop stops at six.
  while (served < simulated && needed + kStudHandSize - s_Sim.m_StudKnown[served] <= s_Sim.m_DeckCount) {
    needed += kStudHandSize - s_Sim.m_StudKnown[served];
    ++served;
  }
  if (served < simulated) {
    AIReport1("Ran out of cards in 7 card stud simulation: %d of %d opponents simulated", served, simulated);
  }
  simulated = served;
  s_Sim.m_NumSimulated = simulated;

  for (int deal = 0; deal < kWeightedDealsPerCall; ++deal) {
    Shuffle();
    int next = 0;
    int mineCards[kStudHandSize];
    for (int i = 0; i < kStudHandSize; ++i) {
      mineCards[i] = i < s_Sim.m_PlayerCardCount ? s_Sim.m_PlayerCards[i] : s_Sim.m_Deck[next++];
    }
    CHandValue myLow = {kNoEightOrBetterLow};
    CHandValue mine = hilo ? EvaluateCards8(kStudHandSize, mineCards, &myLow)
                           : EvaluateCards(kStudHandSize, mineCards, lowOnly ? &myLow : nullptr);
    // The rest of the loop compares a single value, the low in low-only games and the high
    // otherwise.
    const u32 myValue = lowOnly ? myLow.m_value : mine.m_value;
    bool ahead = true;
    bool lowWins = true;
    u32 best = 0;
    u32 bestLow = 0;
    for (int k = 0; k < simulated; ++k) {
      int* theirs = s_Sim.m_StudHands[k];
      // Only the slots behind the known cards are overwritten, so the up cards survive from deal
      // to deal and from call to call.
      for (int i = s_Sim.m_StudKnown[k]; i < kStudHandSize; ++i) {
        theirs[i] = s_Sim.m_Deck[next++];
      }
      CHandValue low = {kNoEightOrBetterLow};
      CHandValue high = hilo ? EvaluateCards8(kStudHandSize, theirs, &low)
                             : EvaluateCards(kStudHandSize, theirs, lowOnly ? &low : nullptr);
      const u32 value = lowOnly ? low.m_value : high.m_value;
      ahead = ahead && value < myValue;
      best = k == 0 || value >= best ? value : best;
      if (hilo) {
        bestLow = k == 0 || low.m_value >= bestLow ? low.m_value : bestLow;
        lowWins = lowWins && low.m_value < myLow.m_value;
      }
    }
    float hi = hilo ? 0.5f : 1.0f;
    float lo = hilo ? 0.5f : 0.0f;
    bool lowCounted = hilo;
    if (hilo && myLow.m_value == kNoEightOrBetterLow && bestLow == kNoEightOrBetterLow) {
      hi = 1.0f;
      lo = 0.0f;
      lowCounted = false;
    }
    // Stud deals all weigh 1 because the opponent models are not consulted here. The separate high
    // counters are left at 0, so the report below prints the overall totals instead.
    Count(1.0f, hi, lo, lowCounted, lowWins, myLow.m_value == bestLow, ahead, best == myValue, false);
    s_Sim.m_Weight += 1.0f;
  }
  // Unlike in the flop games, a run without a lost deal is not raised to 1: if every deal is tied
  // the estimate is 0.5.
  const float estimate = Share(s_Sim.m_Ahead, s_Sim.m_Tied, s_Sim.m_Weight);
  SetStrengths(hand, estimate);
  s_Sim.m_DealsLeft -= kWeightedDealsPerCall;
  if (s_Sim.m_DealsLeft > 0) {
    return PD_THINKING;
  }
  AIReport1(
      "WWW Weighted HS = %.5f vs %d opps, %d callers, w=%.3f, %d cards , %d up, in %d  (%.3f) trials (w %.1f, t %.1f, "
      "l %.1f) low (w %.1f, t %.1f, l %.1f)\n",
      estimate, opponents, game->mNumPlayersBetThisRound, s_Sim.m_Weight, cards, up, kWeightedTotalDeals,
      s_Sim.m_Weight, s_Sim.m_Ahead, s_Sim.m_Tied, s_Sim.m_Behind, s_Sim.m_LoAhead, s_Sim.m_LoTied, s_Sim.m_LoBehind);
  return Done(player, hand);
}
