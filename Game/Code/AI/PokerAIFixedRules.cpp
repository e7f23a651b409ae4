// The framework's own rules: the one-card Indian games and the first betting round of the
// draw games.
#include "Game/Code/AI/PokerAI.h"
#include "Game/Code/AI/PokerAIComponent.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerVariants.h"

namespace {

// A pair of face k without kickers in the hand-score layout.
int Pair(int k) { return (1 << 20) + (k << 16) + (k << 12); }
const int kTrips = 0x322200;         // three deuces
// Type 0 in bits 20 and up, then 14 at bit 16 and 11 at bit 12. Ace-queen high (0x0EC...) passes
// this line and king high fails it, while a pair of any face lies above it because its type is 1.
const int kAceJackHigh = 0x0EB000;

// A small raise, or a call once the round's raises are used up.
ePlayerDecision SmallRaiseOrCall(const CPokerGame* game, CAIBet* bet) {
  if (game->ReachedMaxRaisesPerRound()) {
    AIReport1("Changing RAISE to CALL because reached maxRaisesPerRound(%d)\n", game->m_MaxRaisesPerRound);
    return PD_CALL;
  }
  return bet->DetermineRaiseAmount(RT_SMALL, 0);
}

}  // namespace

// The decision is made once and kept in m_WhatWouldAIDo; later calls return it until something
// sets that field back to PD_NONE. It rests on the opponents' cards alone, and the player's own
// card is never read here.
ePlayerDecision CPokerAI::AIProcessIndianPoker() {
  CPokerPlayer* player = mp_Player;
  if (player->m_WhatWouldAIDo != PD_NONE) {
    return player->m_WhatWouldAIDo;
  }
  const CPokerGame* game = player->m_pGame;
  int opponents = 0;
  int highest = CF_TWO;
  for (const CPokerPlayer* other : game->m_PlayerList) {
    if (other == nullptr || other == player || !other->IsInGame() || other->m_bIsFolded) {
      continue;
    }
    // An opponent counts even when his card can't be read below; he then moves the table index but
    // not the highest face.
    ++opponents;
    const CCard* card = other->m_HighHand.GetCard(0);
    if (card != nullptr && card->m_Index >= 0 && card->m_Index < CCard::MAX_CARD_INDEXES) {
      const int face = gAllCardFaces[card->m_Index];
      highest = face > highest ? face : highest;
    }
  }
  // The index stops at 9, so gHighCardToStay needs ten entries. The player stays when the highest
  // face seen is strictly below the limit: a limit of 12 stays against a jack and folds against a
  // queen.
  const int limit = gHighCardToStay[opponents < 9 ? opponents : 9];
  ePlayerDecision decision = PD_FOLD;
  if (highest < limit) {
    if (gIsGutsGame(game->m_GameType)) {
      decision = PD_CHECK;
    } else {
      decision = SmallRaiseOrCall(game, mp_AIBet);
    }
  }
  player->SetWhatWouldAIDo(decision);
  return decision;
}

// Keeps its decision in m_WhatWouldAIDo as AIProcessIndianPoker does. PD_RAISE is a mere marker
// until the end, where SmallRaiseOrCall turns it into an amount or a call.
ePlayerDecision CPokerAI::ProcessDrawFirstRound() {
  CPokerPlayer* player = mp_Player;
  if (player->m_WhatWouldAIDo != PD_NONE) {
    return player->m_WhatWouldAIDo;
  }
  CPokerGame* game = player->m_pGame;
  ePlayerDecision decision = PD_FOLD;
  const int r = GameRandom.GetRandom(101);
  // One draw feeds both offsets and the r < 50 test, so they move together. An r of 50 gives a = 2
  // and b = 2, and Pair(10 - a) then asks for a pair of eights.
  const int a = r & 3;
  const int b = r % 3;
  const int s = CalculatePlayerHandScore();
  const int raises = game->m_NumRaisesThisRound;
  const int live = game->mNumActiveNonAllInPlayers;
  const bool draws = m_MaxCardsSameSuit >= 4 || m_MaxCardsInOrder >= 4;

  if (game->m_GameType == PG_JACKSORBETTER_DRAW && game->ProgressiveGameNoOpeners()) {
    if (s >= game->GetProgressiveOpeningHand()) {
      decision = PD_RAISE;
      game->SetOpeningBetPlayer(player->m_PlayerIndex);
    } else {
      decision = PD_CANT_OPEN;
    }
  } else if (player->m_CurrentRoundBetNum != 0) {
    // A player who has already bet this round never folds here.
    decision = s >= kTrips && r < 50 ? PD_RAISE : PD_CALL;
  } else {
    const int p = player->m_PlayerBettingPositionIndex;
    // Position 3 and, with raises, position 2.
    const auto thirdFromLast = [&]() {
      if (s >= kTrips) {
        return raises <= 2 ? PD_RAISE : PD_CALL;
      }
      if (s >= Pair(10 - a)) {
        return raises == 0 ? PD_RAISE : (raises == 1 ? PD_CALL : PD_FOLD);
      }
      return PD_FOLD;
    };
    if (p == 1) {
      if (s >= kTrips) {
        decision = PD_RAISE;
      } else if (raises == 0) {
        decision = s >= Pair(6 - b) ? PD_RAISE : PD_CALL;
      } else if (live - raises >= 3) {
        // Reached with at least one raise and less than trips. The draws flag counts in this case
        // alone. With two or more raises and live - raises below 3, no branch applies and the
        // initial PD_FOLD stands.
        decision = s >= Pair(10 - b) || draws ? PD_CALL : PD_FOLD;
      } else if (raises == 1) {
        decision = s >= Pair(13 - a) ? PD_RAISE : (s >= Pair(6 - b) ? PD_CALL : PD_FOLD);
      }
    } else if (p == 2) {
      if (raises == 0) {
        decision = s >= Pair(8 - a) ? PD_RAISE : (s >= kAceJackHigh ? PD_CALL : PD_FOLD);
      } else {
        decision = thirdFromLast();
      }
    } else if (p == 3) {
      decision = thirdFromLast();
    } else if (p == 4) {
      decision = s >= Pair(11 - a) ? (raises == 0 ? PD_RAISE : PD_CALL) : PD_FOLD;
    } else {
      // The number of raises plays no part here: the hand raises or folds.
      decision = s >= Pair(13 - a) ? PD_RAISE : PD_FOLD;
    }
  }
  if (decision == PD_RAISE) {
    decision = SmallRaiseOrCall(game, mp_AIBet);
  }
  player->SetWhatWouldAIDo(decision);
  return decision;
}
