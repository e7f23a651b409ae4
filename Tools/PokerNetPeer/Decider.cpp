/*
 * Answers the key player's turn: it first makes sure the table is waiting for him and that this
 * showing of the turn is not answered yet, then draws one weighted choice and passes it to the
 * game's input handlers.
 */
#include "Tools/PokerNetPeer/Decider.h"

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"

bool CDecider::Act(CPokerGame& game) {
  CPokerPlayer* key = game.GetKeyPlayer();
  if (key == nullptr || game.m_GameState != GS_BETTING || game.GetWhoIsUp() != key ||
      (key->m_BettingSubstate != SUBSTATE_LOCAL_HUMAN && key->m_BettingSubstate != SUBSTATE_REMOTE_HUMAN) ||
      key->m_IsDecided != DECISION_NOT_MADE ||
      game.m_KeyPlayerPendingDecision != PD_NONE || game.m_Nudge.NudgePending() != 0) {
    return false;
  }
  // A key for comparing only: a bet above 255 overlaps the counts, so the fields cannot be read
  // back.
  const long long turn = (static_cast<long long>(game.m_NumHands) << 40) ^
                         (static_cast<long long>(game.m_BettingRound) << 32) ^
                         (static_cast<long long>(game.mNumPlayersBetThisRound) << 16) ^
                         (static_cast<long long>(game.m_NumRaisesThisRound) << 8) ^ game.m_Bet;
  if (turn == m_lastTurn && m_iTurnsShown == m_iLastTurnsShown) {
    return false;
  }
  m_lastTurn = turn;
  m_iLastTurnsShown = m_iTurnsShown;
  const int mask = game.DetermineValidBettingChoices();
  // Weights: fold 1, check or call 6, one raise step 2.
  const int fold = (mask & 0x01) != 0 ? 1 : 0;
  const int stay = (mask & 0x06) != 0 ? 6 : 0;
  const int raise = (mask & 0x08) != 0 ? 2 : 0;
  const int total = fold + stay + raise;
  int pick = total > 0 ? static_cast<int>(m_random() % static_cast<u32>(total)) : 0;
  // With every choice open the total is 9: 0 folds, 1 to 6 stay, 7 and 8 raise. With none open,
  // raise == 0 leads to staying.
  if (pick < fold) {
    game.HandleInputFold();
  } else if ((pick -= fold) < stay || raise == 0) {
    game.HandleInputRaiseNothing();
  } else {
    game.HandleInputRaiseInc(1);
    game.HandleInputBet();
  }
  return true;
}
