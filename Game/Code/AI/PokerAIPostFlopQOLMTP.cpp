// The scripted tight-passive later rounds: raise only with top pair or better when nobody
// has raised, continue after a raise only with big pocket pairs or trips.
#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/PokerAISimple.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"

namespace {

// Scores the hole cards and the board as one number and compares it with fixed limits to check,
// call, raise or fold. The count of board cards tells which round is being played. One flag,
// m_raised_before, links the calls: it is cleared on a three-card board, rewritten at the end of
// each call, and makes the player press on with four or five board cards.
const u32 kPairOfAces = 0x1E0000;
const u32 kTwoPair = 0x200000;
const u32 kTrips = 0x320000;
const u32 kTripAces = 0x3E0000;
// The hand type sits above bit 20 and its main face in the four bits at 16: 0x1E0000 gives type 1
// and face 14, a pair of aces. A higher type outweighs any face.
const int kTypeShift = 20;
const int kFaceShift = 16;
const int kRanks = 13;

bool Valid(const CCard* card) { return card != nullptr && card->m_Index >= 0 && card->m_Index < 52; }

}  // namespace

ePlayerDecision CAIPostFlopQOLMTP::AIProcessGenericRound(int round) {
  (void)round;
  CPokerPlayer* player = mp_Player;
  const CPokerGame* game = player->m_pGame;
  const CHand* hand = player->GetCurrentHand();
  const CCard* hole1 = hand->GetCard(0);
  const CCard* hole2 = hand->GetCard(1);
  CCardBits cards;
  int holeFace1 = 0;
  // The two faces start at different values that no card has, so unreadable cards never look like
  // a pocket pair.
  int holeFace2 = -1;
  if (Valid(hole1)) {
    cards.AddCard(hole1->m_Index);
    // Index 0 gives 2 and index 12 gives 14, the ace; index 13 starts again at 2 in the next suit.
    holeFace1 = hole1->m_Index % kRanks + 2;
  }
  if (Valid(hole2)) {
    cards.AddCard(hole2->m_Index);
    holeFace2 = hole2->m_Index % kRanks + 2;
  }
  CCard** board = player->GetOrderedCommunityCards();
  int n = 0;
  // The board must end with a null entry. An unreadable card still counts in n but adds nothing to
  // the score.
  for (; board != nullptr && board[n] != nullptr; ++n) {
    if (Valid(board[n])) {
      cards.AddCard(board[n]->m_Index);
    }
  }
  const u32 value = cards.Evaluate().m_value;
  bool strong = false;
  if (value >= kPairOfAces) {
    AIReport1("QOLM TP: we have a pair of aces or better");
    strong = true;
  } else if ((value >> kTypeShift) == 1 && static_cast<int>((value >> kFaceShift) & 0xF) <= holeFace1) {
    AIReport1("QOLM TP: we have the top pair");
    strong = true;
  }
  if (n == 3) {
    m_raised_before = 0;
  }
  ePlayerDecision decision = PD_CHECK;
  if (n >= 3) {
    if (game->m_NumRaisesThisRound == 0) {
      if (strong) {
        AIReport1("QOLM TP: RAISING as we have better than top pair.  Nobody bet");
        decision = PD_RAISE;
      } else {
        AIReport1("QOLM TP: CHECKING as we have worse than top pair.  Nobody bet");
      }
    } else if (holeFace1 == holeFace2 && holeFace1 >= 11) {
      AIReport1("QOLM TP: CALLING a bet, since pocket pair JJ or better");
      decision = PD_CALL;
    } else if (value > kTripAces) {
      AIReport1("QOLM TP:  RAISING with better than trips");
      decision = PD_RAISE;
    } else if (value >= kTrips) {
      AIReport1("QOLM TP: CALLING with trips or better");
      decision = PD_CALL;
    } else {
      AIReport1("QOLM TP: FOLDING, since weak hand and someone bet");
      decision = PD_FOLD;
    }
  }
  if (decision == PD_RAISE) {
    decision = mp_AI->DetermineRaiseAmount(RT_SMALL, 0);
  } else if ((n == 4 || n == 5) && m_raised_before != 0) {
    if (value >= kTwoPair) {
      AIReport1("QOLM TP: RAISING medium, since two pair or better, and we reaised before");
      decision = mp_AI->DetermineRaiseAmount(RT_MEDIUM, 0);
    } else if (strong) {
      AIReport1("QOLM TP: raising small, have top pair, and riased before");
      decision = mp_AI->DetermineRaiseAmount(RT_SMALL, 0);
    }
  }
  // One raise per round at most: once the player has bet in this round a raise becomes a call,
  // which also leaves m_raised_before at 0.
  if (decision == PD_RAISE && player->m_CurrentRoundBetNum > 0) {
    AIReport1("QOLM TP: changing RAISE to CALL, as GetPlayer()->m_CurrentRoundBetNum  == %d",
              player->m_CurrentRoundBetNum);
    decision = PD_CALL;
  }
  m_raised_before = decision == PD_RAISE ? 1 : 0;
  player->SetWhatWouldAIDo(decision);
  return decision;
}
