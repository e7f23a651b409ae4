// A player's decision from his turn to his chips in the pot: the per-update betting step,
// recording, finalising and carrying out decisions, forced bets, the AI's advice, the
// delays, the betting history and the draw.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "System/Core/SysAssert.h"

namespace {

const u32 kOptionForceFolds = 0xCC5651C8;
const u32 kOptionForceAllIns = 0x2A425D3F;
// AI steps in one update of quick play: in Omaha, and at most elsewhere (a decision on the
// flop takes about 110 steps).
const int kOmahaQuickPlayRuns = 4;
const int kQuickPlayRuns = 1000;
// AI steps one hint vote may take.
const int kMostHintAttempts = 3000;

}  // namespace

// --- The turn --------------------------------------------------------------------------

bool CPokerPlayer::PlayerIsBetting() {
  // True means his turn has been carried out or he is not in the hand; false means no action was
  // completed in this update. His chips move only once m_IsDecided is DECISION_FINALIZED, so until
  // then each call sets up, waits or runs the AI and returns false.
  CPokerGame* game = m_pGame;
  SysAssert(game != nullptr, "CPokerPlayer::PlayerIsBetting - %s is not at a table", m_Name);
  if (game->m_bAllBettingDone != 0) {
    return false;
  }
  if (game->mNumPlayersInAllInShowDown > 0) {
    SysMessage(" --- Showdown  with %d players !!!\n", game->mNumPlayersInAllInShowDown);
    game->SetAllBettingDone();
    return false;
  }
  if (!IsInHand()) {
    SysMessage("\n --- (G%d - BR%d) ERROR -  m_WhoIsUp(%d) (%s-%d) is NOT in Current Hand!!!!\n\n",
               game->m_SessionGameIndex, game->m_BettingRound, game->m_WhoIsUp, m_Name, m_PlayerIndex);
    return true;
  }
  const int owe = game->PlayerToStayIn(this);

  // Each branch leaves SUBSTATE_START, so the set-up is not repeated while he thinks. The branches
  // that decide for him call MakeDecision at once; without a decision their substates would reach
  // the default case below and be logged as illegal.
  if (m_BettingSubstate == SUBSTATE_START) {
    if (m_bAllIn) {
      MakeDecision(PD_ALLIN_CHECK, 0);
      SetBettingSubstate(SUBSTATE_ALLIN_PASS);
    } else if (game->mNumActivePlayersInCurrentHand <= 1) {
      MakeDecision(PD_CALL, 0);
      SetBettingSubstate(SUBSTATE_LAST_ACTIVE_CALL);
    } else {
      SetIsUp();
      SetToStayIn(owe);
      // With 300 in the pot and 100 to pay, the immediate odds are 100 / 400 = 0.25 and the
      // inverse odds 300 / 100 = 3. With nothing to pay they are 0 and -1, since there is no
      // ratio. Guts takes the pot itself as the price, so a pot above zero gives 0.5 and 1.
      const float o = static_cast<float>(gIsGutsGame(game->m_GameType) ? game->GetPot(0) : owe);
      const float p = static_cast<float>(game->GetPot(0));
      m_ImmediatePotOdds = p + o != 0.0f ? o / (p + o) : 0.0f;
      m_InversePotOdds = o != 0.0f ? p / o : -1.0f;
      if (m_bIsAI) {
        SetBettingSubstate(SUBSTATE_COMPUTER);
        const int folds = CTableFlowServices::Get().GetGameOption(kOptionForceFolds);
        const int allIns = CTableFlowServices::Get().GetGameOption(kOptionForceAllIns);
        if (folds > 0 && game->m_iNumPlayersForcedToFold <= folds) {
          MakeDecision(PD_FOLD, GetCash());
          SetBettingSubstate(SUBSTATE_FORCED);
          ++game->m_iNumPlayersForcedToFold;
        } else if (game->m_LimitType == BETLIMIT_NO_LIMIT && allIns > 0 && game->m_NumPlayersAllIn < allIns) {
          MakeDecision(PD_ALLIN, GetCash());
          SetBettingSubstate(SUBSTATE_FORCED);
        }
      } else if (m_bIsLocal) {
        // The tally belongs to one turn. Each later update adds a single vote, so votes left from
        // an earlier turn would distort this hint.
        for (int& votes : gHintDecisionCount) {
          votes = 0;
        }
        gNumHintDecisions = 0;
        SetBettingSubstate(SUBSTATE_LOCAL_HUMAN);
        if (game->GetQuickPlay() == QUICK_PLAY_SKIPPING) {
          game->ClearQuickPlay("Human Is Up", 0);
          game->AddExternalEvent(NS_HUMAN_UP_CLEAR_QUICKPLAY, static_cast<u32>(m_PlayerIndex), 0, false);
        }
      } else {
        SetBettingSubstate(SUBSTATE_REMOTE_HUMAN);
      }
    }
  }

  if (m_IsDecided < DECISION_MADE) {
    switch (m_BettingSubstate) {
      case SUBSTATE_LOCAL_HUMAN:
        // The local human decides through the HUD; his AI votes a hint when the table
        // allows one.
        if (game->OkayForHumanHint() != 0) {
          if (!m_PokerAI.IsSetUpFor(m_PlayerSysID)) {
            SetupAI(nullptr);
          }
          AIQuickDecision(1);
        }
        break;
      case SUBSTATE_REMOTE_HUMAN:
        // A remote human's decision arrives by message.
        break;
      case SUBSTATE_COMPUTER: {
        // The computer player's decision comes from his AI through TakeAIAdvice; in quick
        // play the AI runs again in the same update until it decides.
        if (!m_PokerAI.IsSetUpFor(m_PlayerSysID)) {
          SetupAI(nullptr);
        }
        const bool omaha = gIsOmahaGame(game->m_GameType);
        const int most = game->GetQuickPlay() == QUICK_PLAY_NONE ? 1 : (omaha ? kOmahaQuickPlayRuns : kQuickPlayRuns);
        for (int run = 0; run < most && m_IsDecided < DECISION_MADE; ++run) {
          m_PokerAI.AIProcess(false);
        }
        break;
      }
      default:
        SysMessage("Illegal m_BettingSubstate(%d) for %s\n", m_BettingSubstate, m_Name);
        break;
    }
  }
  // A pre-selected move becomes a real one only here, once it is his turn. It still has to be
  // finalised before the switch below acts on it.
  if (m_IsDecided == DECISION_PREMOVE_MADE) {
    gSetReplicated(*this, m_IsDecided, DECISION_MADE, GROUP_BETTING);
  }
  if (m_IsDecided != DECISION_FINALIZED) {
    return false;
  }

  switch (m_Decision) {
    case PD_CALL:
      return PlaceCall(owe);
    case PD_BET: {
      int amount = game->GetCurrentBetting();
      if (amount == 0) {
        amount = game->m_MinimumBet;
      }
      const int placed = PlaceBet(amount, false);
      if (placed <= 0) {
        return TakeNearestLegalDecision(owe, "Bets but amount is zero");
      }
      // Only the part above what he owed is a raise. With m_Bet at 40, 20 owed and 60 placed, the
      // raise is 40 and the new bet 80. Placing less than he owed gives raise 0, so the bet stays
      // and he does not become the last raiser.
      const int raise = placed - owe > 0 ? placed - owe : 0;
      if (raise > 0) {
        game->SetLastRaisePlayer(m_PlayerIndex);
      }
      game->SetLastBet(game->m_Bet + raise);
      game->SetRaise(raise);
      game->SetNumPlayersBetThisRound(game->mNumPlayersBetThisRound + 1);
      game->m_pGameHistory->Record(PE_RAISE, m_PlayerIndex, placed);
      return true;
    }
    case PD_ALLIN_CHECK:
      return m_bAllIn ? RecordCheck() : TakeNearestLegalDecision(owe, "DEC = ALLIN but NOT ALL");
    case PD_CHECK:
      return (owe == 0 || m_bAllIn) ? RecordCheck() : TakeNearestLegalDecision(owe, "Checks but has to bet");
    case PD_FOLD:
      SetFolded();
      game->m_pGameHistory->Record(PE_FOLD, m_PlayerIndex, 0);
      return true;
    case PD_CANT_OPEN:
      return true;
    default:
      return TakeNearestLegalDecision(owe, "Undetermined outcome");
  }
}

bool CPokerPlayer::PlaceCall(int owe) {
  const int placed = PlaceBet(owe, false);
  m_pGame->SetNumPlayersBetThisRound(m_pGame->mNumPlayersBetThisRound + 1);
  m_pGame->m_pGameHistory->Record(PE_CALL, m_PlayerIndex, placed);
  return true;
}

bool CPokerPlayer::RecordCheck() {
  m_pGame->m_pGameHistory->Record(PE_CHECK, m_PlayerIndex, 0);
  return true;
}

// Goes through SetDecision because MakeDecision refuses once the status is DECISION_FINALIZED,
// then carries the new decision out in the same update. A check with 50 owed becomes a call for
// 50; a bet that placed nothing with 0 owed becomes a check.
bool CPokerPlayer::TakeNearestLegalDecision(int owe, const char* fault) {
  // Asked again, the same decision would fail for ever: a call when he owes chips,
  // else a check, is always open to him.
  const ePlayerDecision nearest = owe > 0 ? PD_CALL : PD_CHECK;
  SysMessage("\n --ERROR??? %s %s (%s): %s instead\n", m_Name, fault, gGetDecisionString(m_Decision),
             gGetDecisionString(nearest));
  SetDecision(nearest);
  SetLastDecision(nearest, true);
  return nearest == PD_CALL ? PlaceCall(owe) : RecordCheck();
}

// --- Recording decisions ---------------------------------------------------------------

namespace {

// A decision made or pre-selected (status); ignored once the decision is finalised.
void RecordDecision(CPokerPlayer& player, eDecisionStatus status, ePlayerDecision decision, int raise) {
  // PlayerIsBetting acts on a finalised decision, so a late one must not replace it.
  // MakeReadyForDeciding opens the status again for the next turn.
  if (player.m_IsDecided == DECISION_FINALIZED) {
    SysMessage("%s makes 2nd Decision after FINALIZED (%s) at tick%d\n", player.m_Name, gGetDecisionString(decision),
               player.m_Ticks);
    return;
  }
  gSetReplicated(player, player.m_IsDecided, status, CPokerPlayer::GROUP_BETTING);
  player.SetDecision(decision);
  if (raise != 0) {
    player.SetPlayerCurrentRaise(raise);
  }
}

}  // namespace

void CPokerPlayer::MakeDecision(ePlayerDecision decision, int raise) {
  RecordDecision(*this, DECISION_MADE, decision, raise);
}

// DECISION_PREMOVE_MADE lies below DECISION_MADE, so the choice waits until PlayerIsBetting
// promotes it on his turn.
void CPokerPlayer::MakePreMove(ePlayerDecision decision, int raise) {
  RecordDecision(*this, DECISION_PREMOVE_MADE, decision, raise);
}

// Has no guard like the one in RecordDecision, so this decision replaces whatever was recorded.
// The status comes last, after the decision and raise that it releases to PlayerIsBetting. A zero
// raise keeps both stored raise amounts.
void CPokerPlayer::FinalizeDecision(ePlayerDecision decision, int raise) {
  if (raise != 0) {
    SetPlayerCurrentRaise(raise);
    SetLastRaise(raise);
  }
  SetDecision(decision);
  SetLastDecision(decision, true);
  ClearWhatWouldAIDo();
  gSetReplicated(*this, m_IsDecided, DECISION_FINALIZED, GROUP_BETTING);
}

// Forced bets bypass the decision status: this method leaves m_Decision and m_IsDecided alone, so
// posting one does not use up his turn. A zero or negative amount is handed back with nothing
// placed and the last decision unchanged.
int CPokerPlayer::PlaceInitialBet(int amount, ePlayerDecision decision) {
  if (amount <= 0) {
    return amount;
  }
  SetLastDecision(decision, true);
  return PlaceBet(amount, decision == PD_ANTED);
}

void CPokerPlayer::MakeReadyForDeciding() {
  gSetReplicated(*this, m_IsDecided, DECISION_NOT_MADE, GROUP_BETTING);
  SetDecision(PD_NONE);
  SetPlayerCurrentRaise(0);
}

// The event is posted first, while he is still up and his decision is still stored; the calls
// after it reset both.
void CPokerPlayer::SetPlayerTurnCompleteParameters() {
  if (m_pGame != nullptr) {
    m_pGame->AddExternalEvent(NS_PLAYER_BETTING_COMPLETE, static_cast<u32>(m_PlayerIndex), 0, false);
  }
  ClearIsUp();
  MakeReadyForDeciding();
}

// --- The AI's advice -------------------------------------------------------------------

void CPokerPlayer::SetWhatWouldAIDo(ePlayerDecision decision) {
  // Fits the AI's choice to what he owes before TakeAIAdvice can use it. With 20 owed a check
  // becomes a call; with 0 owed a call becomes a check. Outside guts a bet or raise passes
  // unchanged. Without a table he counts as owing 0.
  const int owe = m_pGame != nullptr ? m_pGame->PlayerToStayIn(this) : 0;
  const ePokerGameType type = m_pGame != nullptr ? m_pGame->m_GameType : PG_UNKNOWN;
  if (gIsGutsGame(type)) {
    // Staying in costs the call once somebody has bet.
    if (decision != PD_FOLD) {
      decision = owe == 0 ? PD_CHECK : PD_CALL;
    }
  } else if (owe == 0) {
    if (decision == PD_CALL) {
      decision = PD_CHECK;
    } else if (decision == PD_FOLD && type != PG_INDIAN) {
      SysMessage("Changed FOLD to a CHECK, since amountToStay == 0");
      decision = PD_CHECK;
    }
  } else if (decision == PD_CHECK) {
    decision = PD_CALL;
  }
  gSetReplicated(*this, m_WhatWouldAIDo, decision, GROUP_BETTING);
}

void CPokerPlayer::ClearWhatWouldAIDo() { gSetReplicated(*this, m_WhatWouldAIDo, PD_NONE, GROUP_BETTING); }

// PlayerIsBetting has no case for PD_RAISE, so a raise is passed on as PD_BET. PD_NONE records
// nothing and leaves him undecided, so a later AI step can still decide.
void CPokerPlayer::TakeAIAdvice() {
  if (m_WhatWouldAIDo == PD_NONE) {
    SysMessage(" === WARNING - PD_NONE in TakeAIAdvice for %s\n", m_Name);
  } else {
    MakeDecision(m_WhatWouldAIDo == PD_RAISE ? PD_BET : m_WhatWouldAIDo, m_PlayerCurrentRaise);
  }
  ClearWhatWouldAIDo();
}

// --- Hints for the human ------------------------------------------------------------

ePlayerDecision CPokerPlayer::AIQuickDecision(int votes) {
  for (int vote = 0; vote < votes; ++vote) {
    ClearWhatWouldAIDo();
    ePlayerDecision decision = PD_NONE;
    for (int attempt = 0;; ++attempt) {
      if (attempt > kMostHintAttempts) {
        SysMessage(" ----  WARNING - took too long in AIQuickDecision - Aborting\n");
        decision = PD_NONE;
        break;
      }
      decision = m_PokerAI.AIDecisionProcess(1);
      if (decision != PD_NONE && decision != PD_THINKING) {
        break;
      }
    }
    ClearPlayerCurrentRaise();
    ClearWhatWouldAIDo();
    // A decision outside the array is counted as PD_NONE, as is a vote that ran out of attempts.
    // Both still add to the total.
    ++gHintDecisionCount[decision >= 0 && decision < MAX_PLAYER_DECISIONS ? decision : PD_NONE];
    ++gNumHintDecisions;
  }
  return GetFinalHintDecision(false);
}

// The two methods call each other but not without end: AIQuickDecision has counted three votes
// when it comes back here, so the total is no longer 0.
ePlayerDecision CPokerPlayer::GetFinalHintDecision(bool logUnanimous) {
  if (gNumHintDecisions == 0) {
    return AIQuickDecision(3);
  }
  int best = 0;
  for (int d = 1; d < MAX_PLAYER_DECISIONS; ++d) {
    // Only a larger count replaces the leader, so in a tie of 2 and 2 the decision with the lower
    // value wins.
    best = gHintDecisionCount[d] > gHintDecisionCount[best] ? d : best;
  }
  if (logUnanimous && gHintDecisionCount[best] == gNumHintDecisions) {
    SysMessage("=== Decision is unanimous!===\n");
  }
  return best <= PD_THINKING ? PD_FOLD : static_cast<ePlayerDecision>(best);
}

// --- History and delays ------------------------------------------------------------------

ePlayerDecision CPokerPlayer::GetLastBetDecision() const {
  // m_CurrentRoundBetNum is a count, so the last decision sits one below it: after three
  // decisions, at index 2. Counts outside 1 to 9 answer PD_NONE.
  const int round = TableBettingRound();
  if (round < 0 || round >= kMaxRounds || m_CurrentRoundBetNum < 1 || m_CurrentRoundBetNum > 9) {
    return PD_NONE;
  }
  return m_HandBettingHistory[round][m_CurrentRoundBetNum - 1];
}

ePlayerDecision CPokerPlayer::GetNextToLastBetDecision() const {
  const int round = TableBettingRound();
  if (round < 0 || round >= kMaxRounds || m_CurrentRoundBetNum < 2 || m_CurrentRoundBetNum > 9) {
    return PD_NONE;
  }
  return m_HandBettingHistory[round][m_CurrentRoundBetNum - 2];
}

int CPokerPlayer::GetDelayTicks() const {
  if (m_pGame != nullptr && m_pGame->GetQuickPlay() != QUICK_PLAY_NONE) {
    return -3;
  }
  if (TableBettingRound() == 0 && m_CurrentRoundBetNum == 0) {
    return 27;
  }
  return m_DelayTicks;
}

// --- Draw games --------------------------------------------------------------------------

bool CPokerPlayer::SelectCardsToDiscard() {
  CHand* hand = GetCurrentHand();
  CCard* ranked[CHand::kMaxScoredCards + 1] = {};
  for (int i = 0; i < 5; ++i) {
    ranked[i] = hand->GetOrderedCard(i);
    if (ranked[i] == nullptr) {
      return false;
    }
  }
  int score = 0;
  ePokerHandType type = HT_HIGHCARD;
  // ranked is passed as a changeable array and may come back in another order. The positions
  // chosen below therefore refer to ranked and are translated to the hand's own order at the end.
  hand->DetermineHandRank(ranked, score, type, 5, 0);
  const int r = GameRandom.GetRandom(101);

  // Positions (in the ranked order) to hold.
  int held[5] = {0, 1, 2, 3, 4};
  int numHeld = 2;
  if (type >= HT_STRAIGHT_ACELOW) {
    numHeld = 5;
  } else if (type == HT_THREEOFAKIND) {
    // The random number decides whether a fourth card is kept beside the three, which leaves one
    // card to draw instead of two.
    numHeld = r < 33 ? 3 : 4;
  } else if (type == HT_TWOPAIR) {
    numHeld = 4;
  } else {
    int suitCounts[4] = {};
    for (int i = 0; i < 5; ++i) {
      ++suitCounts[ranked[i]->m_Suit & 3];
    }
    int flushSuit = -1;
    for (int s = 0; s < 4; ++s) {
      flushSuit = suitCounts[s] == 4 ? s : flushSuit;
    }
    bool faces[16] = {};
    for (int i = 0; i < 5; ++i) {
      faces[ranked[i]->m_Face & 15] = true;
    }
    bool fourInARow = false;
    for (int f = 2; f + 3 <= 14; ++f) {
      fourInARow = fourInARow || (faces[f] && faces[f + 1] && faces[f + 2] && faces[f + 3]);
    }
    if (flushSuit >= 0) {
      numHeld = 0;
      for (int i = 0; i < 5; ++i) {
        if (ranked[i]->m_Suit == flushSuit) {
          held[numHeld++] = i;
        }
      }
    } else if (fourInARow) {
      numHeld = 4;
      // The odd card is first or last in ranked order. K 9 8 7 6 compares 13 with 10, so positions
      // 1 to 4 stay; 9 8 7 6 2 compares 9 with 9, so 0 to 3 stay. With a pair ranked first, as in
      // 8 8 9 7 6, one card of the pair goes.
      if (ranked[0]->m_Face != ranked[1]->m_Face + 1) {
        for (int i = 0; i < 4; ++i) {
          held[i] = i + 1;
        }
      }
    }
  }

  // The held cards by ordered position, repeats filling the five groups.
  int nibbles = 0;
  // Each group of four bits names one ordered position. If both orders agree, holding 1 to 4 gives
  // the groups 1, 2, 3, 4 and again 1, which is 0x14321; holding 0 and 1 gives 0x00010.
  for (int g = 0; g < 5; ++g) {
    const CCard* card = ranked[held[g < numHeld ? g : 0]];
    int ordered = 0;
    while (ordered < 4 && hand->GetOrderedCard(ordered) != card) {
      ++ordered;
    }
    nibbles |= ordered << (4 * g);
  }
  SetAllCardsHoldModeOrdered(nibbles);
  return CompleteDrawDiscarding();
}

// Reads the groups from the lowest bits up. They name positions in the current hand's order, while
// the copy to the other hand goes by slot, because each hand keeps its own order and both must
// drop the same cards.
void CPokerPlayer::SetAllCardsHoldModeOrdered(int nibbles) {
  CHand* hand = GetCurrentHand();
  hand->ClearCardHoldArray(false);
  for (int g = 0; g < 5; ++g) {
    hand->SetOrderedCardHeld((nibbles >> (4 * g)) & 15);
  }
  CHand* other = hand == &m_HighHand ? &m_LowHand : &m_HighHand;
  other->ClearCardHoldArray(false);
  for (int i = 0; i < CHand::kMaxCards; ++i) {
    other->m_CardHoldMode[i] = hand->m_CardHoldMode[i];
  }
  MarkUpdated(GROUP_HAND);
}

// The counts of both hands are refreshed before a card goes. With fewer than two cards held, or
// without a table, the draw is refused and nothing is replaced.
bool CPokerPlayer::CompleteDrawDiscarding() {
  CHand* hands[2] = {&m_HighHand, &m_LowHand};
  for (CHand* hand : hands) {
    hand->m_NumCardsHeld = hand->FigureNumCardsHeld();
    hand->m_NumCardsDiscarded = hand->FigureNumCardsDiscarded();
  }
  if (m_HighHand.m_NumCardsHeld + m_HighHand.m_NumCardsDiscarded != 5 ||
      m_LowHand.m_NumCardsHeld + m_LowHand.m_NumCardsDiscarded != 5) {
    SysMessage("\n\n BIG ERROR in CompleteDrawDiscarding %d-%d-%d-%d-!!\n\n", m_HighHand.m_NumCardsHeld,
               m_HighHand.m_NumCardsDiscarded, m_LowHand.m_NumCardsHeld, m_LowHand.m_NumCardsDiscarded);
  }
  if (m_HighHand.m_NumCardsHeld < 2 || m_pGame == nullptr) {
    return false;
  }
  // The high hand's modes decide for both hands. The orders are rebuilt only after the last
  // replacement, so that they cover all the new cards.
  for (int slot = 0; slot < 5; ++slot) {
    if (m_HighHand.m_CardHoldMode[slot] == 0) {
      m_pGame->ReplaceCard(this, slot);
    }
  }
  m_HighHand.UpdateOrderedCards();
  m_LowHand.UpdateOrderedCards();
  MarkUpdated(GROUP_HAND);
  return true;
}

// Only a Jacks or Better game for which ProgressiveGameNoOpeners holds can bar him. A score equal
// to the opening hand is enough to open, as only a lower one answers true.
bool CPokerPlayer::PlayerCantOpen() {
  if (m_pGame == nullptr || m_pGame->m_GameType != PG_JACKSORBETTER_DRAW || !m_pGame->ProgressiveGameNoOpeners()) {
    return false;
  }
  return GetCurrentHand()->ScoreMyHand(GetOrderedCommunityCards()) < m_pGame->GetProgressiveOpeningHand();
}
