// The key player's game over at his table: the box that tells him he is out, and his
// answer, which lets play go on without him or leaves the game for the front end.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/Globals.h"

namespace {

const int kLeaveHumanLost = 111;
enum { LOST_PUT_UP, LOST_SHOWING, LOST_ANSWERED };

}  // namespace

eNudgeTypes CGameFlow::HumanLostNudge(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  const bool hasWinner = game.GetGameWinner() != nullptr;
  switch (nudge.mNudgeSubstate) {
    case LOST_PUT_UP:
      gStopVoiceOver(true);
      // With a winner the winner's box that follows tells the rest.
      if (!hasWinner) {
        gPutUpHumanLostMessageBox();
      }
      if (game.m_netMode != SESSION_LOCAL) {
        return type;
      }
      nudge.mNudgeSubstate = LOST_SHOWING;
      return NUDGE_NONE;
    case LOST_SHOWING:
      if (!gIsNudgeMessageBoxFullyShown() && (!hasWinner || gIsVOPlaying(E_VOICE2))) {
        return NUDGE_NONE;
      }
      nudge.mNudgeSubstate = LOST_ANSWERED;
      return NUDGE_NONE;
    default: {
      const int answer = hasWinner ? 1 : gNudgeMessageBoxAnswer();
      if (answer == 0) {
        return NUDGE_NONE;
      }
      if (answer >= 2) {
        gSetLeaveDemoFlag(kLeaveHumanLost);
      } else if (!gIsE3Version() && !hasWinner) {
        gStopTheMusic();
      }
      return type;
    }
  }
}
