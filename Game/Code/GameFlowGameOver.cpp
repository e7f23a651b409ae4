// The key player's game over at his table and the end of the game: the box that tells him
// he is out or who won, the commentary over it, and his answer, which lets play go on
// without him or leaves the game for the front end.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/Announcer.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/ScriptedEventManager.h"
#include "MatchMaking/CMatchMaking.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "Table/Table.h"
#include "VideoChat/CVideoChat.h"

namespace {

const int kLeaveHumanLost = 111;
const int kLeaveGameOver = 113;
// The key player out when the game already has its winner.
const u32 kKeyPlayerOutEvent = 0x674013A1;
const u32 kEndOfEventStream = 0xF2164237;
// The front-end screen a network game returns to, and why the peer leaves the session.
const u32 kNetGameOverScreen = 0x25167200;
const u32 kGameOverDisconnect = 0x95270A64;
// The commentator answers 2 for a phrase heard recently: ask again, this often in all.
const int kAnnouncerTries = 10;
enum { LOST_PUT_UP, LOST_SHOWING, LOST_ANSWERED };
enum { WON_PUT_UP, WON_SHOWING, WON_ANSWERED };

// The commentators on the key player's exit, in a championship-series event at his table.
void CommentOnKeyPlayerOut(CPokerGame& game) {
  if (!gOkayForVeskOrPellToTalk() || !gIsChampionshipSeriesEvent() || !game.IsFocusedGame()) {
    return;
  }
  CAnnouncerVOHandler& announcer = CScriptedEventManager::Get()->m_Vesk;
  announcer.SetPlayer(game.GetKeyPlayer());
  int said = 2;
  for (int tries = 0; tries < kAnnouncerTries && said == 2; ++tries) {
    said = announcer.HandleNPCOut(CAnnouncerVOHandler::kPhraseKey);
  }
  CTable* phrases = nullptr;
  if (said == 1 && CTable::s_pGlobalTable->TryToGetTable(CAnnouncerVOHandler::kPhraseKey, phrases)) {
    announcer.StartHostsVO(phrases);
  }
}

bool IsCommentaryPlaying() {
  return gIsVOPlaying(E_VOICE2) || CScriptedEventManager::Get()->m_Vesk.m_bVOIsPlaying;
}

// A heads-up playoff's or ladder's game records whether the key player won it.
void RecordPlayoffOutcome(const CPokerGame& game) {
  const CPokerPlayer* winner = game.GetGameWinner();
  if (winner == nullptr) {
    return;
  }
  const bool won = winner == game.GetKeyPlayer();
  if (game.m_TournamentMode == TOURNAMENT_HEADS_UP) {
    CCareerManager::Get()->SetRookiePlayoffOutcome(won);
  } else if (game.m_TournamentMode == TOURNAMENT_HEADS_UP_LADDER) {
    CCareerManager::Get()->SetRookiePlayoffOutcomeLadder(won);
  }
}

}  // namespace

eNudgeTypes CGameFlow::HumanLostNudge(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  const bool hasWinner = game.GetGameWinner() != nullptr;
  switch (nudge.mNudgeSubstate) {
    case LOST_PUT_UP: {
      gStopVoiceOver(true);
      CommentOnKeyPlayerOut(game);
      CPokerPlayer* key = game.GetKeyPlayer();
      // With a winner the winner's box that follows tells the rest.
      if (!hasWinner) {
        gPutUpHumanLostMessageBox();
      } else if (CPokerPlayerComponent* character = gFindPokerPlayerComponent(key)) {
        CScriptedEventManager::Get()->SetCurrentEvent(kKeyPlayerOutEvent, character, key->m_PlayerIndex, nullptr);
      }
      if (gIsNetNudgeGame(game)) {
        CancelSelectingWagerChip(nullptr, nullptr);
        if (CLevelManager::Get()->IsNetMultiTableGame()) {
          CVideoChat::Get()->RemoveAllPeerVideo();
        }
        return type;
      }
      nudge.mNudgeSubstate = LOST_SHOWING;
      return NUDGE_NONE;
    }
    case LOST_SHOWING:
      if (!gIsNudgeMessageBoxFullyShown() && (!hasWinner || IsCommentaryPlaying())) {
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

// The game ends through the leave flag: this nudge is never done.
eNudgeTypes gNudgeInitWonGame(CGameFlow& flow, CPokerGame& game, eNudgeTypes, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  switch (nudge.mNudgeSubstate) {
    case WON_PUT_UP:
      gPutUpGameWinnerMessageBox();
      if (gIsChampionshipSeriesEvent()) {
        gPlayVoiceOver(CScriptedEventManager::Get()->m_Vesk.GetVOStream(kEndOfEventStream), E_VOICE2);
      }
      flow.EnableNetworkEventHandlers(false);
      if (CMatchMaking::Get().GetSessionStatus() == CMatchMakingSession::ACTIVE_HOST) {
        CMatchMaking::Get().StopSessionReporting();
      }
      RecordPlayoffOutcome(game);
      nudge.mNudgeSubstate = WON_SHOWING;
      [[fallthrough]];
    case WON_SHOWING:
      if (gIsNudgeMessageBoxFullyShown()) {
        nudge.mNudgeSubstate = WON_ANSWERED;
      }
      return NUDGE_NONE;
    default:
      if (gNudgeMessageBoxAnswer() <= 0) {
        return NUDGE_NONE;
      }
      if (CLevelManager::Get()->IsNetGame()) {
        gSetInitialFrontendScreen(kNetGameOverScreen);
      }
      gSetLeaveDemoFlag(kLeaveGameOver);
      if (CNetGamePeer::Get().GetConnStatus() != CNetGamePeer::NOT_CONNECTED) {
        CNetGamePeer::Get().Disconnect(kGameOverDisconnect, false);
      }
      return NUDGE_NONE;
  }
}
