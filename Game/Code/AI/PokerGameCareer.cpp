// The career's hooks at the end of a hand. Offline form: a table outside any career event
// awards no collector chips; the key player's game ends with his finishing place. The
// career hooks replace these when they land.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"

int CPokerGame::CheckToAssignCollectorChips() { return m_NumUnlockablesAddedThisHand; }

int CPokerGame::CheckForKeyPlayerGameOver() {
  const CPokerPlayer* key = GetKeyPlayer();
  if (key == nullptr || key->m_AwardPlace == 0) {
    return 0;
  }
  m_KeyPlayerGameOverFlag = 1;
  return key->m_AwardPlace;
}
