// The key player's game over at his table: the box that tells him he is out, and his
// answer, which lets play go on without him or leaves the game for the front end.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"

namespace {

const int kLeaveHumanLost = 111;
const int kFullAlpha = 255;
const u32 kFullyShownFrames = 3;

enum { LOST_PUT_UP, LOST_SHOWING, LOST_ANSWERED };

// Drawn at full alpha for more than a few frames.
bool IsFullyShown(const CShMessageBox& box) {
  return box.m_iFadeAlpha == kFullAlpha && box.m_uCyclesDrawnFull > kFullyShownFrames;
}

// The screen box's answer: 0 while it waits for one; else the chosen button plus 1 (the box
// is closed once its response is ready), or the negative result of a box closed unanswered.
int MessageBoxAnswer() {
  CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
  int result = box.m_iSelectedButton;
  if (box.IsActive()) {
    if (!box.m_bHasResponse || !box.IsReadyToExit()) {
      return 0;
    }
    result = box.ExitMessage();
  }
  return result < 0 ? result : result + 1;
}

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
    case LOST_SHOWING: {
      const CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
      const bool shown = box.IsActive() && IsFullyShown(box);
      if (!shown && (!hasWinner || gIsVOPlaying(E_VOICE2))) {
        return NUDGE_NONE;
      }
      nudge.mNudgeSubstate = LOST_ANSWERED;
      return NUDGE_NONE;
    }
    default: {
      const int answer = hasWinner ? 1 : MessageBoxAnswer();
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
