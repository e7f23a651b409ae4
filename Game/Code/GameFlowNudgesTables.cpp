// Who sits where and what is played: new tournament players, a session player leaving the
// table with his character and his seat's props, players moved between tables, a table broken
// up, the level or the game type changed and the table in focus. The leaving and moving
// players' parameters are entries of the table's parameter table; without one there is
// nothing to present.
#include <cstdio>

#include "Audio/Music.h"
#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Components/CameraComponents.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/CustomObjTransfer.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Ticker.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "VideoChat/CVideoChat.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

namespace {

// Steps of a handler that takes more than one frame. A handler returns its own type once the nudge
// is done, and NUDGE_NONE while it has to be called again.
enum { STEP_START = 0, STEP_WAIT = 1 };

const u32 kTableSetEvent = 0x95AF02D9;
const u32 kPlayerBlueprints = 0xAD96255F;
const u32 kHeadCardGame = 0x484A19E2;
const int kLoadingScreenTableChange = 6;
const int kLoadingScreenLevelChange = 3;
const f32 kNewPlayersBoxSeconds = 5.0f;
const f32 kGameTypeTickerSeconds = 6.0f;

// An id without an object is ignored. The object is only flagged hidden and stays registered, so
// it can be shown again later.
void Hide(u32 id) {
  CCompositeObject* object = CCompositeObjectManager::Instance()->GetCompositeObjectByID(id);
  if (object != nullptr) {
    object->m_bIsHidden = true;
  }
}

// A client may never have built the character of a player who leaves.
bool HasCharacter(int sessionIndex) {
  // Both checks count: the object can exist while its animated character component does not, and
  // then there is no character to unload.
  CCompositeObject* object = CCompositeObjectManager::Instance()->GetCompositeObjectByID(gGetPlayerID(sessionIndex));
  return object != nullptr && object->GetComponent(COMPONENT_ANIMATED_CHARACTER) != nullptr;
}

}  // namespace

// Finishes in one call. The entry supplies the session player, the table index and the seat. The
// character is unloaded and hidden whichever table the player left, but the seat's props are
// touched only when that table is in focus.
eNudgeTypes gNudgeSessionPlayerRemoved(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  if (game.m_pNudgeParamTable == nullptr) {
    return type;
  }
  CTable* entry = gNudgeEntry(game, param, "NS_SESSION_PLAYER_REMOVED - ERROR! Parameters for nudge not found! (key %d)\n");
  if (entry == nullptr) {
    return type;
  }
  // The starting value -1 lies outside both ranges tested below, so an index that is not filled in
  // ends in a fault message instead of an array access.
  int sessionIndex = -1;
  int gameIndex = -1;
  int seat = -1;
  entry->TryToGetInteger(NudgeKeys::kSessionPlayer, sessionIndex);
  entry->TryToGetInteger(NudgeKeys::kTableIndex, gameIndex);
  entry->TryToGetInteger(NudgeKeys::kPlayerIndex, seat);
  if (sessionIndex < 0 || sessionIndex >= NUM_PLAYER_SLOTS) {
    gNudgeFault(game, "NS_SESSION_PLAYER_REMOVED - session player %d is not a player slot.\n", sessionIndex);
  } else {
    if (HasCharacter(sessionIndex)) {
      flow.UnloadGraphicalPlayer(sessionIndex, seat);
    }
    Hide(gGetPlayerID(sessionIndex));
    // The prop names are indexed by seat alone, not by table. Without this test, a player leaving
    // seat 3 of a background table would hide the chips, cards and chair of whoever sits in seat 3
    // of the focused table.
    if (gameIndex == gs_Poker.GetFocusedGameIndex()) {
      if (seat < 0 || seat >= CGameFlow::kMaxSeats) {
        gNudgeFault(game, "NS_SESSION_PLAYER_REMOVED - seat %d is not a seat.\n", seat);
      } else {
        Hide(CGameFlow::ms_iSplatterChipStackNames[seat]);
        gSetStackValue(CCompositeObjectManager::Instance()->GetCompositeObjectByID(
                           CGameFlow::ms_iPlayerChipStackNames[seat]),
                       0);
        Hide(CGameFlow::ms_iBetChipStackNames[seat]);
        Hide(CGameFlow::ms_iPlayerCardStackNames[seat]);
        Hide(CGameFlow::ms_iPlayerChairNames[seat]);
      }
    }
  }
  // Reached after a bad index as well, so a faulty entry does not stay in the table. The entry
  // pointer must not be used after this.
  game.m_pNudgeParamTable->Delete(static_cast<u32>(param));
  return type;
}

// Only the presence of the entry matters here, as its values are not read. Every seat is placed
// and shown afresh, so the handler need not know who moved.
eNudgeTypes gNudgePlayerTableChange(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  if (game.m_pNudgeParamTable == nullptr) {
    return type;
  }
  if (gNudgeEntry(game, param, "NS_PLAYER_TABLE_CHANGE - ERROR! Parameters for nudge not found! (key %d)\n") ==
      nullptr) {
    return type;
  }
  flow.RespotAllPlayers();
  flow.ShowAllPlayers();
  CPokerHUD::Get()->UpdateAllPlayerInfoBoxes(false);
  game.m_pNudgeParamTable->Delete(static_cast<u32>(param));
  return type;
}

// The first call builds the characters and, outside network games, puts up the two message boxes.
// Later calls only wait: an AI game for the timer, other games for an answer to the box.
eNudgeTypes gNudgeInitNewPlayers(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  if (nudge.mNudgeSubstate == STEP_START) {
    // Returning the type ends the nudge. NUDGE_NONE would bring the handler back to this same step
    // with nobody to add.
    if (game.m_NumNewTournPlayers <= 0) {
      SysMessage("\n======= ERROR - nudge wants to InitNewPlayers but there aren't any !!!!\n\n");
      return type;
    }
    flow.AddNewGraphicalTourneyPlayers();
    // A network game puts up no box and never enters the waiting step, so the nudge ends in its
    // first call.
    if (gIsNetNudgeGame(game)) {
      return type;
    }
    gPutUpNewPlayersMessageBox(0);
    gPutUpNewPlayersMessageBox(1);
    // The timer belongs to the flow, not to this nudge. Time left on it from an earlier use would
    // count towards the wait and close the box early.
    flow.m_AIEventTimer.m_fTimer = 0.0f;
    nudge.mNudgeSubstate = STEP_WAIT;
    return NUDGE_NONE;
  }
  if (nudge.mNudgeSubstate != STEP_WAIT) {
    return NUDGE_NONE;
  }
  flow.m_AIEventTimer.UpdateTimer();
  if (game.m_bAIGame) {
    // At 4.9 seconds the nudge still waits; at exactly 5.0 it goes on.
    if (flow.m_AIEventTimer.m_fTimer < kNewPlayersBoxSeconds) {
      return NUDGE_NONE;
    }
    CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
    if (box.IsActive()) {
      box.ExitMessage();
    }
    return type;
  }
  // Zero means there is no answer yet. Any other value ends the nudge, whichever button was
  // chosen.
  return gNudgeMessageBoxAnswer() == 0 ? NUDGE_NONE : type;
}

// Here the parameter is a game index, not a key into the parameter table, and breaking up a table
// that is not in focus needs no presentation. The old characters go first, then the geometry is
// built with the focus already on the key player's next table.
eNudgeTypes gNudgeDispersePlayers(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  if (static_cast<int>(param) != gs_Poker.GetFocusedGameIndex()) {
    return type;
  }
  // Without a key player the focus stays where it is and no message is shown, but the scene is
  // still rebuilt.
  const CPokerPlayer* key = gs_Poker.GetKeyPlayer();
  if (key != nullptr) {
    flow.m_NodeManager.SetFocusedTable(static_cast<unsigned long>(key->m_NextGameIndex));
  }
  for (int seat = 0; seat < game.m_MaximumPlayers; ++seat) {
    if (const CPokerPlayer* player = game.GetPlayer(seat)) {
      flow.UnloadGraphicalPlayer(player->m_SessionPlayerIndex, seat);
    }
  }
  CShManager* shell = CShManager::Get();
  shell->EnableLoadingScreen(kLoadingScreenTableChange);
  flow.CreateDealerGeometry();
  flow.CreatePlayerGeometry();
  shell->DisableLoadingScreen();
  CVideoChat::Get()->RemoveAllPeerVideo();
  if (flow.m_pPokerCam != nullptr) {
    auto* view =
        static_cast<CCameraComponent*>(flow.m_pPokerCam->GetParentObject()->GetComponent(COMPONENT_CAMERA));
    if (view != nullptr) {
      CMtx4x4f offset;
      offset.SetIdentity();
      // Read after the focus was changed above. An offset of (10, 0, 5) gives a pure translation
      // with mTrans (10, 0, 5, 1).
      const CVec3f& at = flow.m_NodeManager.m_TableOffsets[0];
      offset.mTrans = CVec4f(at.mAxis[0], at.mAxis[1], at.mAxis[2], 1.0f);
      view->SetExtraTransform(offset);
    }
  }
  CScriptedEventManager::Get()->SetCurrentEvent(kTableSetEvent, nullptr, -1, nullptr);
  // Someone who only watches has not been moved, so an observer gets neither the phase text nor
  // the ticker.
  if (key != nullptr && key->m_usage != CPokerPlayer::USAGE_OBSERVING) {
    CPokerHUD::Get()->ShowPhase("Table Change", 0);
    gGetTicker()->ShowTicker("You have been moved to a different table.", 1, true);
  }
  return type;
}

// A level ID of zero means no change is pending. The order matters: the level is set before its
// assets are swapped, and the new players' blueprints are built before the players are placed and
// shown.
eNudgeTypes gNudgeInGameLevelChange(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  if (game.m_iNewLevelID == 0) {
    return type;
  }
  CLevelManager* levels = CLevelManager::Get();
  // Clearing the level first makes SetCurrentLevel start from zero, even if the new ID equals the
  // old one.
  levels->m_iCurrentLevel = 0;
  levels->SetCurrentLevel(game.m_iNewLevelID);
  // The request is used up here, so a second nudge of this type returns at the top unless a new ID
  // has been set.
  game.m_iNewLevelID = 0;
  game.SetPlayersOut();
  if (!gIsE3Version()) {
    CMusic::Get()->StopAll(true);
  }
  CShManager* shell = CShManager::Get();
  shell->EnableLoadingScreen(kLoadingScreenLevelChange);
  flow.UnloadReloadableLevelAssets();
  flow.LoadReloadableLevelAssets();
  // Looked up each time: a new career load builds the list again.
  CTable* blueprints = nullptr;
  CTable::s_pGlobalTable->TryToGetTable(kPlayerBlueprints, blueprints);
  CPokerGame* focused = gs_Poker.GetGame(gs_Poker.GetFocusedGameIndex());
  // The session index doubles as the position in the blueprint list: session player 12 takes entry
  // 12. Music is updated after each build because the normal frame does not run during this loop.
  for (int i = 0; focused != nullptr && blueprints != nullptr && i < focused->m_NumNewTournPlayers; ++i) {
    const int sessionIndex = focused->m_pNewTournPlayers[i]->m_SessionPlayerIndex;
    flow.BuildPlayerBlueprint(blueprints->GetTableByIndex(sessionIndex, false), sessionIndex);
    CMusic::Get()->Update();
  }
  // The old flag is removed before the new one is added, so the value of the previous game type
  // cannot remain under this key.
  CTable::s_pGlobalTable->Delete(kHeadCardGame);
  CTable::s_pGlobalTable->AddBoolean(kHeadCardGame, gIsHeadCardGame(game.m_GameType));
  flow.RespotAllPlayers();
  flow.ShowAllPlayers();
  // The hosts come first; the players follow when they are done.
  if (game.m_Nudge.IsNudgeInQueue(NS_HOSTS_TALKING_ONSCREEN)) {
    flow.ReleasePlayersGeometry(true);
  } else {
    flow.CreatePlayerGeometry();
  }
  if (!gIsE3Version()) {
    CMusic::Get()->SkipToNextSong();
  }
  shell->DisableLoadingScreen();
  return type;
}

// The HUD is set up for the new game type before the info boxes are refreshed and faded in, so
// they are filled for the game now played.
eNudgeTypes gNudgeApplyGameTypeChange(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CPokerHUD* hud = CPokerHUD::Get();
  hud->Init(game.m_GameType, static_cast<ePokerHUDStyle>(0));
  hud->UpdateAllPlayerInfoBoxes(false);
  CShManager::Get()->m_bDisplayHUDOverlay = true;
  hud->FadeInHUD();
  hud->ShowRadar();
  // In HORSE the overall type stays PG_HORSE while m_GameType holds the game of the current round,
  // which is the one to announce.
  if (game.m_OverallGameType == PG_HORSE) {
    snprintf(gVitalTickerString, sizeof(gVitalTickerString), "HORSE - Game is now %s", gGetGameName(game.m_GameType));
  } else {
    snprintf(gVitalTickerString, sizeof(gVitalTickerString), "%s", "TEST - HUD reloaded");
  }
  CTicker* ticker = gGetTicker();
  ticker->BringUpTicker();
  ticker->SetPendingVitalInfo(TICKER_PENDING_GENERIC, kGameTypeTickerSeconds, 0);
  return type;
}

// The parameter is the index of the table coming into focus. In a network game the custom object
// transfer has to be told the same index, or the two would work for different tables.
eNudgeTypes gNudgeFocusedGameChanging(CGameFlow& flow, CPokerGame&, eNudgeTypes type, unsigned long param, int) {
  flow.m_NodeManager.SetFocusedTable(param);
  if (CLevelManager::Get()->IsNetGame()) {
    CCustomObjTransfer::Get()->ChangeFocusedTable(static_cast<int>(param));
  }
  return type;
}
