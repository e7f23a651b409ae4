// The nudge loop of the focused table and the dispatch of each nudge type to its handler.
// The families' handlers live in files of their own (GameFlowNudgeHandlers.h).
#include "Console/VI/VI.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/Globals.h"
#include "System/Core/SysAssert.h"

namespace {

eNudgeTypes Wait(CGameFlow&, CPokerGame&, eNudgeTypes, unsigned long, int) { return NUDGE_NONE; }

// Done at once: the types without a presentation of their own.
eNudgeTypes Done(CGameFlow&, CPokerGame&, eNudgeTypes type, unsigned long, int) { return type; }

}  // namespace

CGameFlow::NudgeHandler CGameFlow::ms_aNudgeHandlers[MAX_NUDGES_STATES + 1] = {
    Wait,                            // NUDGE_NONE
    gNudgeWaitingToDeal,             // NS_WAITING_TO_DEAL
    gNudgeDealCards,                 // NS_DEAL_FIRST_CARDS_TO_PLAYERS
    gNudgeDealCards,                 // NS_DEAL_1CARD_TO_PLAYER
    gNudgeInitDiscard,               // NS_INIT_DISCARD
    gNudgeDiscardHumanCards,         // NS_DISCARD_HUMAN_CARDS
    gNudgeDiscardCPUCards,           // NS_DISCARD_CPU_CARDS
    gNudgeWaitForDiscardComplete,    // NS_WAIT_FOR_DISCARD_COMPLETE
    Done,                            // NS_DEAL_PREFLOP: no presentation
    gNudgeDealBoard,                 // NS_DEAL_FLOP
    gNudgeDealBoard,                 // NS_DEAL_TURN
    gNudgeDealBoard,                 // NS_DEAL_RIVER
    gNudgeNeedHandWinnerScreen,      // NS_NEED_HAND_WINNER_SCREEN
    gNudgeDisplayingHandWinner,      // NS_DISPLAYING_HAND_WINNER
    gNudgeNeedCollectorChipScreen,   // NS_NEED_COLLECTOR_CHIP_SCREEN
    gNudgeInitPlayerLeaving,         // NS_INIT_PLAYER_LEAVING
    gNudgeInitNewPlayers,            // NS_INIT_NEWPLAYERS
    Done,                            // NS_SESSION_PLAYER_ADDED: nothing to show
    gNudgeSessionPlayerRemoved,      // NS_SESSION_PLAYER_REMOVED
    gNudgePlayerTableChange,         // NS_PLAYER_TABLE_CHANGE
    gNudgeSkipToPhase,               // NS_SKIP_TO_PHASE
    gNudgeInGameLevelChange,         // NS_INIT_INGAME_LEVEL_CHANGE
    gNudgeDoIntroCam,                // NS_DO_INTRO_CAM
    gNudgeDisplayingFinalTwo,        // NS_DISPLAYING_FINAL_TWO
    HumanLostNudge,                  // NS_INIT_HUMAN_LOST
    gNudgeDisplayingVornWinner,      // NS_DISPLAYING_VORN_WINNER
    gNudgeInitWonGame,               // NS_INIT_WONGAME
    gNudgeHumanUpClearQuickPlay,     // NS_HUMAN_UP_CLEAR_QUICKPLAY
    gNudgePlayerBettingComplete,     // NS_PLAYER_BETTING_COMPLETE
    gNudgeNoOpeners,                 // NS_NO_OPENERS
    gNudgeNewDisplayedPlayer,        // NS_NEW_DISPLAYED_PLAYER
    gNudgeNewUpPlayer,               // NS_NEW_UP_PLAYER
    gNudgeDispersePlayers,           // NS_DISPERSE_PLAYERS_AT_TABLE
    gNudgeHostsTalking,              // NS_HOSTS_TALKING_ONSCREEN
    gNudgeApplyGameTypeChange,       // NS_APPLY_GAME_TYPE_CHANGE
    gNudgeRabbitCam,                 // NS_RABBIT_CAM
    gNudgeFocusedGameChanging,       // NS_FOCUSED_GAME_CHANGING
    Done,                            // NS_HOME_GAME_INTRO: no presentation
    gNudgePlayCutScene,              // NS_PLAY_CUT_SCENE
};

int CGameFlow::HandleNudges() {
  const int index = gs_Poker.GetFocusedGameIndex();
  CPokerGame* game = gs_Poker.GetGame(index);
  if (game == nullptr) {
    return 0;
  }
  CNudge& nudge = game->m_Nudge;
  int continues = 0;
  bool goOn = true;
  while (goOn) {
    if (nudge.mActiveNudge != NUDGE_NONE) {
      goOn = ProcessANudge(index);
    } else if (nudge.NudgePending() > 0) {
      nudge.InitNewNudge(game->m_GameTickCount);
      nudge.mNudgeSubstate = 0;
      SysMessage("CGameFlow - nudge %d (%u) starts at frame %u\n", nudge.mActiveNudge, nudge.mActiveParams,
                 VIGetRetraceCount());
      goOn = ProcessANudge(index);
    } else {
      goOn = false;
    }
    // A handler that asks to run again without moving on would hold the frame for ever.
    if (goOn && nudge.mActiveNudge != NUDGE_NONE) {
      ++continues;
#ifndef NDEBUG
      SysAssert(continues < kMaxContinuesPerFrame, "CGameFlow::HandleNudges - nudge %d never moves on!\n",
                nudge.mActiveNudge);
#endif
    }
  }
  return nudge.NudgePending();
}

bool CGameFlow::ProcessANudge(int gameIndex) {
  CPokerGame* game = gs_Poker.GetGame(gameIndex);
  CNudge& nudge = game->m_Nudge;
  ++nudge.mNudgeCounter;
  const eNudgeTypes result = HandleAIEvent(nudge.mActiveNudge, nudge.mActiveParams, gameIndex);
  if (result == NUDGE_CONTINUE) {
    return true;
  }
  if (result == NUDGE_NONE) {
    return false;
  }
  SysMessage("CGameFlow - nudge %d (%u) ends at frame %u\n", nudge.mActiveNudge, nudge.mActiveParams,
             VIGetRetraceCount());
  nudge.ClearActiveNudge();
  return true;
}

eNudgeTypes CGameFlow::HandleAIEvent(eNudgeTypes type, unsigned long param, int gameIndex) {
  CPokerGame* game = gs_Poker.GetGame(gameIndex);
  if (game == nullptr) {
    return type;
  }
  if (type != game->m_Nudge.mActiveNudge || param != game->m_Nudge.mActiveParams) {
    SysMessage("CGameFlow::HandleAIEvent - nudge %d (%lu) is not the active one\n", type, param);
  }
  if (type < NUDGE_NONE || type >= MAX_NUDGES_STATES) {
    return type;
  }
  return ms_aNudgeHandlers[type + 1](*this, *game, type, param, gameIndex);
}
