/*
 * Empties the nudge queue of each game in the session, making every nudge active and clearing it
 * at once, and notes whether one of them displayed the key player at his own table.
 */
#include "Tools/PokerNetPeer/Presenter.h"

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Table/Table.h"

bool gPresentAllNudges(CPokerSession& session) {
  const CPokerPlayer* key = session.GetKeyPlayer();
  bool keyTurn = false;
  for (int t = 0; t < session.GetNumGames(); ++t) {
    CPokerGame& game = *session.m_GameList[t];
    while (game.m_Nudge.NudgePending() > 0) {
      game.m_Nudge.InitNewNudge(0);
      keyTurn |= game.m_Nudge.mActiveNudge == NS_NEW_DISPLAYED_PLAYER && key != nullptr && key->m_pGame == &game &&
                 game.GetWhoIsDisplayed() == key;
      // Read while the nudge is still active, since it names the parameter table to delete.
      const u32 params = game.m_Nudge.mActiveParams;
      if (game.m_pNudgeParamTable != nullptr && game.m_pNudgeParamTable->ContainsTable(params)) {
        game.m_pNudgeParamTable->Delete(params);
      }
      game.m_Nudge.ClearActiveNudge();
    }
  }
  return keyTurn;
}
