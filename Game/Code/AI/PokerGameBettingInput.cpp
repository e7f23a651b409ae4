// The HUD's input for the key player: the pending raise and the decision it becomes.
#include "Game/Code/AI/PlayerDecision.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "System/Core/SysAssert.h"

namespace {

// Anything but no decision and the forced bets.
bool HasDecision(const CPokerPlayer* key) { return key->m_Decision >= PD_THINKING; }

// Steps the key player's pending raise up or down; 1 when no more raises are allowed.
int HandleInputRaiseStep(CPokerGame& game, eRaiseIncTypes type, int steps) {
  const CPokerPlayer* key = game.GetKeyPlayer();
  if (key == nullptr) {
    return 0;
  }
  // The raise cap is tested before the decision, so a player who has already decided still gets 1
  // once the cap is reached.
  if (game.ReachedMaxRaisesPerRound()) {
    return 1;
  }
  // After a decision the pending raise stays as it is, yet the result is 0, the same as for a step
  // that was taken.
  if (!HasDecision(key)) {
    game.IncCurrentRaise(type, steps);
  }
  return 0;
}

}  // namespace

int CPokerGame::HandleInputRaiseInc(int steps) { return HandleInputRaiseStep(*this, RAISE_INCREMENT, steps); }

int CPokerGame::HandleInputRaiseDec(int steps) { return HandleInputRaiseStep(*this, RAISE_DECREMENT, steps); }

void CPokerGame::HandleInputRaiseMax() {
  const CPokerPlayer* key = GetKeyPlayer();
  if (key != nullptr && !HasDecision(key)) {
    // The raise has to be moved first, because HandleInputBet builds the decision from
    // m_KeyPlayerPendingRaiseAmt.
    IncCurrentRaise(RAISE_ALL_IN, 1);
    HandleInputBet();
  }
}

void CPokerGame::HandleInputRaiseNothing() {
  const CPokerPlayer* key = GetKeyPlayer();
  if (key != nullptr && !HasDecision(key)) {
    IncCurrentRaise(RAISE_CLEAR, 1);
    HandleInputBet();
  }
}

void CPokerGame::HandleInputBet() {
  CPokerPlayer* key = GetKeyPlayer();
  if (key == nullptr) {
    return;
  }
  const int owe = PlayerToStayIn(key);
  const int raise = m_KeyPlayerPendingRaiseAmt;
  ePlayerDecision decision = PD_CALL;
  // Owing at least the whole stack outranks a pending raise: with 300 in cash and 500 owed the
  // decision is PD_ALLIN even if the raise is 100. Calling is what remains when something is owed,
  // the stack covers it and no raise is pending.
  if (owe >= key->GetCash()) {
    decision = PD_ALLIN;
  } else if (raise != 0) {
    decision = PD_BET;
  } else if (owe == 0) {
    decision = key->PlayerCantOpen() ? PD_CANT_OPEN : PD_CHECK;
  }
  HandleHumanDecision(decision, raise);
}

void CPokerGame::HandleInputFold() { HandleHumanDecision(PD_FOLD, 0); }

void CPokerGame::HandleHumanDecision(ePlayerDecision decision, int raiseAmount) {
  CPokerPlayer* key = GetKeyPlayer();
  if (key == nullptr) {
    return;
  }
  SysMessage("CPokerGame - the key player at seat %d decides %s (raise %d) in hand %d\n", key->m_PlayerIndex,
             gGetDecisionString(decision), raiseAmount, m_NumHands);
  // A client never applies the decision to the player here. It keeps a copy as pending and sends
  // it to the host; outside a net game nothing happens at all.
  if (m_netMode == SESSION_CLIENT) {
    if (InNetGame()) {
      m_KeyPlayerPendingDecision = decision;
      m_KeyPlayerPendingRaiseAmt = raiseAmount;
      // The last argument is true when it is not the key player's turn, the same case that becomes
      // a pre-move below.
      SendDecisionToHost(decision, raiseAmount, key != GetWhoIsUp());
    }
    return;
  }
  if (key == GetWhoIsUp()) {
    key->MakeDecision(decision, raiseAmount);
  } else {
    key->MakePreMove(decision, raiseAmount);
  }
  m_KeyPlayerPendingDecision = PD_NONE;
}

void CPokerGame::ClearHumanPendingDecision() {
  CPokerPlayer* key = GetKeyPlayer();
  if (key == nullptr) {
    return;
  }
  // A local or host table resets the player directly, while a client sends PD_NONE with no raise
  // to the host instead.
  if (m_netMode != SESSION_CLIENT) {
    key->MakeReadyForDeciding();
  } else if (InNetGame()) {
    SendDecisionToHost(PD_NONE, 0, true);
  }
}
