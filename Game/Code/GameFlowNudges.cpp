// The nudge loop of the focused table and the dispatch of each nudge type to its handler.
// The families' handlers live in files of their own (GameFlowNudgeHandlers.h); the types
// whose presentation is not built yet finish at once, doing only what the rules and the
// table state rely on.
#include "Console/VI/VI.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"

namespace {

const u32 kHomeGameCutScene = 0x7A575CBC;
const int kLoadingScreenHosts = 3;

eNudgeTypes Wait(CGameFlow&, CPokerGame&, eNudgeTypes, unsigned long, int) { return NUDGE_NONE; }

// Done at once; the types without a presentation of their own.
eNudgeTypes Done(CGameFlow&, CPokerGame&, eNudgeTypes type, unsigned long, int) { return type; }

// The hand-winner screen: the seat boxes show the winners and the ticker's line who won; the
// log names the hand it ends.
eNudgeTypes HandWinnerNudge(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long, int index) {
  CPokerHUD* hud = CPokerHUD::Get();
  hud->UpdateAllPlayerInfoBoxes(true);
  hud->BuildHandWinnerTickerString();
  hud->ShowWinner();
  SysMessage("CGameFlow - hand %d finished at table %d\n", game.m_NumHands, index);
  gLogTableCash(game);
  return type;
}

// A deal: the seat boxes and the phase caption follow it; the first cards of a hand bring the
// boxes up with the board hidden, the board's cards show as they are dealt.
eNudgeTypes DealNudge(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CPokerHUD* hud = CPokerHUD::Get();
  int first = 0;
  int count = 0;
  switch (type) {
    case NS_DEAL_FIRST_CARDS_TO_PLAYERS:
      for (int card = 0; card < CPokerHUD::kNumCommunityCards; ++card) {
        hud->SetCommunityCardShown(static_cast<unsigned long>(card), false);
      }
      hud->UnfocusAllSeats();
      hud->HidePlayerInfo();
      hud->SlideInPlayerInfo();
      hud->ShowCommunityCards();
      break;
    case NS_DEAL_FLOP:
      count = 3;
      break;
    case NS_DEAL_TURN:
      first = 3;
      count = 1;
      break;
    case NS_DEAL_RIVER:
      first = 4;
      count = 1;
      break;
    default:
      break;
  }
  for (int card = first; card < first + count; ++card) {
    hud->SetCommunityCardShown(static_cast<unsigned long>(card), true);
  }
  hud->UpdateAllPlayerInfoBoxes(false);
  hud->ShowPhase(game.GetRoundNameString(), 0);
  return type;
}

// The intro camera's flight round the table; the game is ready once it is over.
eNudgeTypes IntroCamNudge(CGameFlow& flow, CPokerGame&, eNudgeTypes type, unsigned long, int) {
  flow.InitGameReady();
  return type;
}

// The hosts' talk; the players come back afterwards unless the hosts open the final table.
eNudgeTypes HostsNudge(CGameFlow& flow, CPokerGame&, eNudgeTypes type, unsigned long param, int) {
  if (param != 1) {
    CShManager* shell = CShManager::Get();
    shell->EnableLoadingScreen(kLoadingScreenHosts);
    flow.CreatePlayerGeometry();
    shell->DisableLoadingScreen();
  }
  return type;
}

// The phrases of a cut scene; the home game's introduction ends the opening.
eNudgeTypes CutSceneNudge(CGameFlow& flow, CPokerGame&, eNudgeTypes type, unsigned long param, int) {
  if (param == kHomeGameCutScene) {
    flow.InitGameReady();
  }
  return type;
}

// The node manager follows the table in focus.
eNudgeTypes FocusedGameNudge(CGameFlow& flow, CPokerGame&, eNudgeTypes type, unsigned long param, int) {
  flow.m_NodeManager.SetFocusedTable(param);
  return type;
}

}  // namespace

// Until the scene's presentations land, the deals (first cards, one more card, the
// discards, flop, turn, river, no openers, the next-card camera, the skip to a phase), the
// results (hand-winner screen, collector chips, eliminations, final two, won message,
// tournament winner) and the re-seating of players (new tournament players, players
// arriving, a table broken up, a level or game-type change) finish at once.
CGameFlow::NudgeHandler CGameFlow::ms_aNudgeHandlers[MAX_NUDGES_STATES + 1] = {
    Wait,              // NUDGE_NONE
    Done,              // NS_WAITING_TO_DEAL
    DealNudge,         // NS_DEAL_FIRST_CARDS_TO_PLAYERS
    DealNudge,         // NS_DEAL_1CARD_TO_PLAYER
    Done,              // NS_INIT_DISCARD
    Done,              // NS_DISCARD_HUMAN_CARDS
    Done,              // NS_DISCARD_CPU_CARDS
    Done,              // NS_WAIT_FOR_DISCARD_COMPLETE
    Done,              // NS_DEAL_PREFLOP: no presentation
    DealNudge,         // NS_DEAL_FLOP
    DealNudge,         // NS_DEAL_TURN
    DealNudge,         // NS_DEAL_RIVER
    Done,              // NS_NEED_HAND_WINNER_SCREEN
    HandWinnerNudge,   // NS_DISPLAYING_HAND_WINNER
    Done,              // NS_NEED_COLLECTOR_CHIP_SCREEN
    Done,              // NS_INIT_PLAYER_LEAVING
    Done,              // NS_INIT_NEWPLAYERS
    Done,              // NS_SESSION_PLAYER_ADDED
    gNudgeSessionPlayerRemoved,  // NS_SESSION_PLAYER_REMOVED
    gNudgePlayerTableChange,     // NS_PLAYER_TABLE_CHANGE
    Done,              // NS_SKIP_TO_PHASE
    Done,              // NS_INIT_INGAME_LEVEL_CHANGE
    IntroCamNudge,     // NS_DO_INTRO_CAM
    Done,              // NS_DISPLAYING_FINAL_TWO
    HumanLostNudge,    // NS_INIT_HUMAN_LOST
    Done,              // NS_DISPLAYING_VORN_WINNER
    Done,              // NS_INIT_WONGAME
    gNudgeHumanUpClearQuickPlay,  // NS_HUMAN_UP_CLEAR_QUICKPLAY
    gNudgePlayerBettingComplete,  // NS_PLAYER_BETTING_COMPLETE
    Done,              // NS_NO_OPENERS
    gNudgeNewDisplayedPlayer,  // NS_NEW_DISPLAYED_PLAYER
    gNudgeNewUpPlayer,         // NS_NEW_UP_PLAYER
    Done,              // NS_DISPERSE_PLAYERS_AT_TABLE
    HostsNudge,        // NS_HOSTS_TALKING_ONSCREEN
    Done,              // NS_APPLY_GAME_TYPE_CHANGE
    Done,              // NS_RABBIT_CAM
    FocusedGameNudge,  // NS_FOCUSED_GAME_CHANGING
    Done,              // NS_HOME_GAME_INTRO: no presentation
    CutSceneNudge,     // NS_PLAY_CUT_SCENE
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
