// The nudges that put cards on the table: the pause before a deal, the deal of the hole
// cards, the board, the draw games' discards, no openers, the next-card camera and the jump
// to a phase of the hand.
#include <cstdio>

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Assets/StaticWorld.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Ticker.h"
#include "VideoChat/CVideoChat.h"
#include "Scene/World.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Substates shared by the handlers below. The first must be 0, the value with which a nudge
// starts; STEP_WAIT_MORE is used only by the human's discard.
enum { STEP_START = 0, STEP_WAIT = 1, STEP_WAIT_MORE = 2, STEP_FINISH = 11 };

// The abort values only have to differ from zero for the handlers in this file: they test the
// flag, not which value it holds.
const int kAbortDeal = 151;
const int kAbortNoOpeners = 155;
const u32 kDealInShowdownEvent = 0x4FDE8A51;
const u32 kDealOverEvent = 0x742F5B7D;
const u32 kTableSetEvent = 0x95AF02D9;
const u32 kDealDiscardSequence = 0x5FA943BD;
const u32 kDiscardCardsSequence = 0x3386AA93;
const u32 kPlayerDiscardSequence = 0xF6F14E59;
const u32 kBlindMansBluffDealtSequence = 0x58C84F81;
const u32 kNextCardSequence = 0x631C77D0;
const u32 kNextCardCameraAnim = 0x285D2613;
const u32 kPeekedWithoutAskingOption = 0xB0A518F7;
const u32 kInvalidDiscardBox = 0xDB697795;
const u32 kPersonalRoomLevel = 0xE642C8C8;
const u32 kPersonalRoomTable = 0x42F9903B;
const f32 kNoOpenersSeconds = 0.2f;
const f32 kSkippedPhaseTickerSeconds = 45.0f;
// The next-card camera uses the shorter distance, and gNudgeRabbitCam goes back to the table's
// when it ends.
const f32 kNextCardNearClip = 1.0f;
const f32 kTableNearClip = 5.0f;
const int kFirstPersonView = 1;
// The dealer's board sequences and the captions of the streets, flop to river.
const u32 kStreetSequences[3] = {0x335BBC2C, 0xDFDFEAB8, 0x0A1C98D4};
const char* const kStreetTitles[3] = {"The Flop", "The Turn", "The River"};
// Read together with kStreetCards: the flop is cards 0 to 2, the turn card 3, the river card 4.
const int kStreetFirstCard[3] = {0, 3, 4};
const int kStreetCards[3] = {3, 1, 1};

bool IsDrawGame(int gameType) { return gameType == PG_5CARD_DRAW || gameType == PG_JACKSORBETTER_DRAW; }

bool IsCommunityCardGame(int gameType) {
  return gameType == PG_TEXAS_HOLD_EM || gameType == PG_TEXAS_HOLD_EM_WC || gameType == PG_BLINDMANS_BLUFF ||
         gameType == PG_OMAHA || gameType == PG_OMAHA_HI_LOW;
}

// Blindman's Bluff keeps the players' video during the deal; the other network games take it down.
void RemovePeerVideo(const CPokerGame& game) {
  if (gIsNetNudgeGame(game) && game.m_GameType != PG_BLINDMANS_BLUFF) {
    CVideoChat::Get()->RemoveAllPeerVideo();
    CPokerHUD::Get()->HideVideo();
  }
}

void UpdateBoxesForShowdown(CPokerGame& game) {
  CPokerHUD::Get()->UpdateAllPlayerInfoBoxes(false);
  if (game.mNumPlayersInAllInShowDown > 0) {
    game.UpdateDisplayedAllInWinPercentages();
  }
}

// The character of the player at a seat, or null for an empty seat or one without a body.
CPokerPlayerComponent* SeatCharacter(CPokerGame& game, int seat) {
  // Callers loop to kMaxSeats, which may be more than this game's seats, so the seat is checked
  // before the player is asked for.
  return seat < game.m_MaximumPlayers ? gFindPokerPlayerComponent(game.GetPlayer(seat)) : nullptr;
}

// Callers pass on whatever the lookups give; a missing dealer or character just plays nothing.
void PlayIfAny(CAnimatedCharacterComponent* character, u32 sequence) {
  if (character != nullptr) {
    character->PlayAnimSequence(sequence);
  }
}

// The hole cards are in the players' hands: their textures, and the deal is over.
void FinishHoleCardDeal(CGameFlow& flow, CPokerGame& game, int speed) {
  CPokerHUD* hud = CPokerHUD::Get();
  game.UpdateDisplayedCommunityCards(0);
  game.UpdateDisplayedAllInWinPercentages();
  // Only the deal before the flop starts the peek flag anew. Draw games, and the option to see
  // cards without asking, count as already peeked, so ShowHumansTurn goes straight to hints for
  // them.
  if (game.GetKeyPlayer() != nullptr && game.m_GamePhase == GAME_PHASE_PREFLOP) {
    game.m_bPeekedAtCards = gGetGameOption(kPeekedWithoutAskingOption) != 0 || IsDrawGame(game.m_GameType);
    // Any hint mode but none returns to mode 1 for the new hand; switched-off hints stay off.
    if (game.m_AllowHint != HINT_MODE_NONE) {
      game.m_AllowHint = static_cast<eHintMode>(1);
    }
  }
  hud->UpdateAllPlayerInfoBoxes(false);
  hud->DisableActionButton();
  // The players are set to idle before the loop below, so that the head-card sequence of
  // Blindman's Bluff is started last and is not replaced by the idle one.
  flow.ForceAllPlayersPlayIdleAnim(0);
  flow.UpdatePropsAtFocusedGame();
  for (int seat = 0; seat < CGameFlow::kMaxSeats; ++seat) {
    if (CPokerPlayerComponent* character = SeatCharacter(game, seat)) {
      character->SetHoleCardTextures();
      if (game.m_GameType == PG_BLINDMANS_BLUFF) {
        character->PlayAnimSequence(kBlindMansBluffDealtSequence);
      }
    }
  }
  // The dealer's own card objects go as the players' hands get their textures, so that the cards
  // are not seen twice.
  gHideDealerCards();
  CScriptedEventManager::Get()->SetCurrentEvent(kDealOverEvent, nullptr, -1, nullptr);
  // At other speeds the round's caption is left for the HUD to take down.
  if (speed == 0) {
    hud->KillPhase();
  }
}

// The table's own mesh, which the next-card camera looks through.
void HideTableMesh(const CGameFlow& flow) {
  CLevel level;
  if (!CLevelManager::Get()->GetCurrentLevel(level)) {
    SysError("Current level was not set in the Level Manager!\n");
  }
  // The personal room's table is a mesh of a separate model asset; in other levels it belongs to
  // the static world. The mesh ID is the same field for both.
  if (level.m_pLevelTable->m_iName == kPersonalRoomLevel) {
    CGeometryAsset* geometry = CAssetManager::s_pGlobalAssetManager->GetGeometry(kPersonalRoomTable, true);
    if (CModel* model = geometry != nullptr ? static_cast<CModel*>(geometry->m_pAsset) : nullptr) {
      model->Hide(flow.m_iPokerTableMeshID);
    }
  } else if (CStaticWorld* world = CWorld::Instance()->GetWorld(0)) {
    world->HideMesh(flow.m_iPokerTableMeshID);
  }
}

// The shell's message box of an invalid discard.
void OpenInvalidDiscardBox() {
  const ScriptFunction create = CShManager::GetFunction(CStringToID("CreateMessageBox"), true);
  CTable* description = nullptr;
  // Both the script function and the box's description must be found; otherwise no box opens and
  // the player can still discard again.
  if (create != nullptr && CTable::s_pGlobalTable->TryToGetTable(kInvalidDiscardBox, description)) {
    create(nullptr, description);
  }
}

}  // namespace

// Holds the deal until the table's animations have ended. The first call sets up the wait and asks
// to run again in the same frame; later calls return NUDGE_NONE until the count of active
// animations is zero.
eNudgeTypes gNudgeWaitingToDeal(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  const int speed = gGetGameSpeedOption();
  if (nudge.mNudgeSubstate == STEP_START) {
    // A network game does not wait for animations here: it clears the video and the button and
    // ends on the first call.
    if (gIsNetNudgeGame(game)) {
      RemovePeerVideo(game);
      CPokerHUD::Get()->DisableActionButton();
      UpdateBoxesForShowdown(game);
      return type;
    }
    flow.m_AIEventTimer.m_fTimer = 0.0f;
    // The button is offered only at speed 0, since any other speed cuts the animations short
    // without it.
    if (speed == 0) {
      CPokerHUD::Get()->EnableActionButton(0.0f, "Fast Forward", ACTION_BUTTON_ABORT, nullptr,
                                           ACTION_BUTTON_DO_NOTHING);
    }
    nudge.mNudgeSubstate = STEP_WAIT;
    return NUDGE_CONTINUE;
  }
  if (nudge.mNudgeSubstate == STEP_WAIT) {
    if (speed != 0 || flow.m_AbortAIEvent != 0) {
      // The flag is cleared as it is used, so that one press does not also cut the next
      // presentation short.
      flow.m_AbortAIEvent = 0;
      flow.ForceAllPlayersPlayIdleAnim(0);
    }
    // This also applies after the cut: sending the players to idle does not end the nudge until no
    // animation is active.
    if (flow.m_iActiveAnimations != 0) {
      return NUDGE_NONE;
    }
  } else if (nudge.mNudgeSubstate != STEP_FINISH) {
    return NUDGE_NONE;
  }
  UpdateBoxesForShowdown(game);
  CPokerHUD::Get()->DisableActionButton();
  return type;
}

// Serves both the first deal and the single cards of later rounds. The dealer's sequence is the
// clock: the cards count as dealt when he is idle again, and FinishHoleCardDeal then sets the
// table to its final state.
eNudgeTypes gNudgeDealCards(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long, int gameIndex) {
  CNudge& nudge = game.m_Nudge;
  CPokerHUD* hud = CPokerHUD::Get();
  const int speed = gGetGameSpeedOption();
  switch (nudge.mNudgeSubstate) {
    case STEP_START:
      // The first deal of a home game is never shown.
      if (speed != 0 || flow.m_bIsFirstDealOfHomeGame) {
        flow.m_AbortAIEvent = kAbortDeal;
        flow.m_bIsFirstDealOfHomeGame = 0;
      }
      RemovePeerVideo(game);
      game.UpdateDisplayedAllInWinPercentages();
      if (game.mNumPlayersInAllInShowDown > 0) {
        CScriptedEventManager::Get()->SetCurrentEvent(kDealInShowdownEvent, nullptr, -1, nullptr);
        game.UpdateDisplayedCommunityCards(0);
        hud->UpdateAllPlayerInfoBoxes(false);
      }
      // A new hand deals the game's initial number of cards and colors up the chips first; the
      // other deal type gives one card.
      if (type == NS_DEAL_FIRST_CARDS_TO_PLAYERS) {
        flow.ColorUpChips();
        gInitNewHandTickerMessage();
        flow.StartDeal(game.m_NumInitialCardsDealt);
      } else {
        flow.StartDeal(1);
      }
      // The deal takes the seat boxes off; until the scripted events bring them back, the
      // deal slides them in again.
      hud->SlideInPlayerInfo();
      // No button when the deal is already being cut, nor in a network game, where one player may
      // not shorten it for the table.
      if (flow.m_AbortAIEvent == 0 && !gIsNetNudgeGame(game)) {
        hud->EnableActionButton(0.0f, "Bypass Deal", ACTION_BUTTON_ABORT, nullptr, ACTION_BUTTON_DO_NOTHING);
      }
      hud->ShowPhase(game.GetRoundNameString(), 0);
      nudge.mNudgeSubstate = STEP_WAIT;
      return NUDGE_CONTINUE;
    case STEP_WAIT: {
      CAnimatedCharacterComponent* dealer = gNudgeDealer(gameIndex);
      // Setting the dealer to idle lets the idle test below pass, so a cut deal goes through the
      // same finish as a complete one. Without a dealer that test passes as well.
      if (speed != 0 || flow.m_AbortAIEvent != 0) {
        flow.m_AbortAIEvent = 0;
        PlayIfAny(dealer, kAnimSeqIdle);
      }
      if (!gIsIdle(dealer)) {
        return NUDGE_NONE;
      }
      nudge.mNudgeSubstate = STEP_FINISH;
      return NUDGE_CONTINUE;
    }
    case STEP_FINISH:
      FinishHoleCardDeal(flow, game, speed);
      return type;
    default:
      return NUDGE_NONE;
  }
}

// Only starts the dealer's sequence and ends; the waiting is left to gNudgeWaitForDiscardComplete,
// which knows the dealer by this same sequence.
eNudgeTypes gNudgeInitDiscard(CGameFlow&, CPokerGame&, eNudgeTypes type, unsigned long, int gameIndex) {
  CPokerHUD::Get()->ShowPhase("DISCARD", 0);
  PlayIfAny(gNudgeDealer(gameIndex), kDealDiscardSequence);
  return type;
}

// The parameter is the seat. The nudge stays active for as long as the player takes, polling
// m_DiscardingDone each frame, and then waits for his discard animation.
eNudgeTypes gNudgeDiscardHumanCards(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                    int) {
  CNudge& nudge = game.m_Nudge;
  CPokerHUD* hud = CPokerHUD::Get();
  const int seat = static_cast<int>(param);
  switch (nudge.mNudgeSubstate) {
    case STEP_START:
      // Cleared before the draw area opens, so that a flag left from an earlier discard cannot end
      // this one at once.
      flow.m_DiscardingDone = 0;
      hud->EnableDrawArea();
      hud->UpdateAllPlayerInfoBoxes(false);
      nudge.mNudgeSubstate = STEP_WAIT;
      return NUDGE_CONTINUE;
    case STEP_WAIT: {
      CPokerPlayer* player = game.GetPlayer(seat);
      if (player == nullptr) {
        gNudgeFault(game, "CGameFlow::HandleAIEvent(NS_DISCARD_HUMAN_CARDS) - paramID %d is not a valid player index.\n",
                    seat);
        return type;
      }
      if (flow.m_DiscardingDone == 0) {
        return NUDGE_NONE;
      }
      // A refused discard leaves the draw area open and clears the flag, so the box opens once for
      // each attempt and the player can choose again.
      if (!player->CompleteDrawDiscarding()) {
        OpenInvalidDiscardBox();
        flow.m_DiscardingDone = 0;
        return NUDGE_NONE;
      }
      hud->DisableDrawArea();
      PlayIfAny(gFindPokerPlayerComponent(player), kPlayerDiscardSequence);
      nudge.mNudgeSubstate = STEP_WAIT_MORE;
      return NUDGE_CONTINUE;
    }
    case STEP_WAIT_MORE: {
      const CPokerPlayerComponent* character = gFindPokerPlayerComponent(game.GetPlayer(seat));
      // A missing character, sequence 0 and idle all count as finished; any other sequence is
      // still the discard being played.
      if (character != nullptr && character->m_iAnimSequenceID != 0 && !gIsIdle(character)) {
        return NUDGE_NONE;
      }
      nudge.mNudgeSubstate = STEP_FINISH;
      return NUDGE_CONTINUE;
    }
    case STEP_FINISH:
      hud->UpdateAllPlayerInfoBoxes(false);
      return type;
    default:
      return NUDGE_NONE;
  }
}

eNudgeTypes gNudgeDiscardCPUCards(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  CPokerPlayer* player = game.GetPlayer(static_cast<int>(param));
  const CHand* hand = player != nullptr ? player->GetCurrentHand() : nullptr;
  // A negative count means no discard was made. Zero is a discard of no cards and still plays the
  // animation.
  if (hand == nullptr || hand->m_NumCardsDiscarded < 0) {
    SysMessage("CGameFlow::HandleAIEvent(NS_DISCARD_CPU_CARDS) - seat %lu has no discard to show.\n", param);
  } else {
    PlayIfAny(gFindPokerPlayerComponent(player), kPlayerDiscardSequence);
  }
  CPokerHUD::Get()->UpdateAllPlayerInfoBoxes(false);
  return type;
}

// Waits for what the discard nudges have started: the dealer's sequence and the animations still
// active at the table.
eNudgeTypes gNudgeWaitForDiscardComplete(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long,
                                         int gameIndex) {
  CNudge& nudge = game.m_Nudge;
  const int speed = gGetGameSpeedOption();
  CAnimatedCharacterComponent* dealer = gNudgeDealer(gameIndex);
  switch (nudge.mNudgeSubstate) {
    case STEP_START:
      nudge.mNudgeSubstate = STEP_WAIT;
      // At a faster speed the players go to idle first and the nudge waits a frame before it looks
      // at the dealer.
      if (speed != 0) {
        flow.ForceAllPlayersPlayIdleAnim(0);
        return NUDGE_NONE;
      }
      return NUDGE_CONTINUE;
    case STEP_WAIT:
      // The dealer is cut short only while he is in the discard sequence itself; anything else he
      // plays is waited for below.
      if (speed != 0 && dealer != nullptr && dealer->m_iAnimSequenceID == kDealDiscardSequence) {
        dealer->PlayAnimSequence(kAnimSeqIdle);
        return NUDGE_NONE;
      }
      if (!gIsIdle(dealer) || flow.m_iActiveAnimations != 0) {
        return NUDGE_NONE;
      }
      nudge.mNudgeSubstate = STEP_FINISH;
      return NUDGE_CONTINUE;
    case STEP_FINISH:
      // The hands have changed in the draw, so the characters' cards need new textures before the
      // dealer's cards are hidden.
      for (int seat = 0; seat < CGameFlow::kMaxSeats; ++seat) {
        if (CPokerPlayerComponent* character = SeatCharacter(game, seat)) {
          character->SetHoleCardTextures();
        }
      }
      gHideDealerCards();
      CPokerHUD::Get()->UpdateAllPlayerInfoBoxes(false);
      return type;
    default:
      return NUDGE_NONE;
  }
}

// The board's cards: the deal presentation of the street. A deal cut short leaves the dealer
// before he has turned the street's cards, so the HUD shows them when it ends.
eNudgeTypes gNudgeDealBoard(CGameFlow& flow, CPokerGame&, eNudgeTypes type, unsigned long, int gameIndex) {
  const int street = type == NS_DEAL_FLOP ? 0 : type == NS_DEAL_TURN ? 1 : 2;
  // DealEvent is called each frame until it returns true; only then are the cards below shown and
  // the nudge ended.
  if (!flow.DealEvent(gameIndex, static_cast<unsigned long>(street))) {
    return NUDGE_NONE;
  }
  CPokerHUD* hud = CPokerHUD::Get();
  // For the turn this is card 3 alone; for the flop it runs over 0, 1 and 2.
  for (int card = kStreetFirstCard[street]; card < kStreetFirstCard[street] + kStreetCards[street]; ++card) {
    hud->SetCommunityCardShown(static_cast<unsigned long>(card), true);
  }
  return type;
}

eNudgeTypes gNudgeNoOpeners(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  const int speed = gGetGameSpeedOption();
  if (nudge.mNudgeSubstate == STEP_START) {
    if (speed != 0) {
      flow.m_AbortAIEvent = kAbortNoOpeners;
    }
    nudge.mNudgeSubstate = STEP_WAIT;
    flow.m_AIEventTimer.m_fTimer = 0.0f;
    // If the flag is already set, nothing is presented, and the code goes on into STEP_WAIT in
    // this same call, which clears the flag.
    if (flow.m_AbortAIEvent == 0) {
      CPokerHUD* hud = CPokerHUD::Get();
      hud->ShowPhase("NO OPENERS", 0);
      hud->EnableActionButton(0.0f, "Skip Discard", ACTION_BUTTON_ABORT, nullptr, ACTION_BUTTON_DO_NOTHING);
      // Bounded by both the table's seats and this game's players, as the player is asked for
      // directly here.
      for (int seat = 0; seat < CGameFlow::kMaxSeats && seat < game.m_MaximumPlayers; ++seat) {
        const CPokerPlayer* player = game.GetPlayer(seat);
        // Players further out than OS_ABOUT_TO_GO_OUT hold no cards to throw in.
        if (player != nullptr && player->m_IsOut <= OS_ABOUT_TO_GO_OUT) {
          PlayIfAny(gFindPokerPlayerComponent(player), kDiscardCardsSequence);
        }
      }
      return NUDGE_NONE;
    }
  }
  if (nudge.mNudgeSubstate == STEP_WAIT) {
    if (speed != 0 || flow.m_AbortAIEvent != 0) {
      flow.m_AbortAIEvent = 0;
      flow.ForceAllPlayersPlayIdleAnim(0);
    } else {
      flow.m_AIEventTimer.UpdateTimer();
      // Both conditions must be met: at least 0.2 seconds have passed and no animation is active.
      // With the animations over after 0.1 seconds, the nudge still waits.
      if (flow.m_AIEventTimer.m_fTimer < kNoOpenersSeconds || flow.m_iActiveAnimations != 0) {
        return NUDGE_NONE;
      }
    }
    nudge.mNudgeSubstate = STEP_FINISH;
  }
  if (nudge.mNudgeSubstate != STEP_FINISH) {
    return NUDGE_NONE;
  }
  CPokerHUD::Get()->DisableActionButton();
  return type;
}

// Shows the next card through a camera animation timed by the dealer's sequence, and ends when he
// is idle again or the player skips it.
eNudgeTypes gNudgeRabbitCam(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long, int gameIndex) {
  CNudge& nudge = game.m_Nudge;
  CPokerHUD* hud = CPokerHUD::Get();
  CAnimatedCharacterComponent* dealer = gNudgeDealer(gameIndex);
  if (nudge.mNudgeSubstate == STEP_START) {
    nudge.mNudgeSubstate = STEP_WAIT;
    // With the flag already set, neither caption, sequence nor camera is started; the second pass
    // clears the flag and ends the nudge.
    if (flow.m_AbortAIEvent == 0) {
      if (!gIsNetNudgeGame(game)) {
        hud->EnableActionButton(0.0f, "Skip Next Card Cam", ACTION_BUTTON_ABORT, nullptr, ACTION_BUTTON_DO_NOTHING);
      }
      hud->ShowPhase("NEXT CARD CAM", 0);
      PlayIfAny(dealer, kNextCardSequence);
      if (flow.m_pPokerCam != nullptr) {
        // In the first-person view the table's mesh and the near distance are left alone.
        if (flow.m_iCamMode != kFirstPersonView) {
          HideTableMesh(flow);
          gSetTableNearClip(flow, kNextCardNearClip);
        }
        flow.m_pPokerCam->SetCurrentAnimID(kNextCardCameraAnim, false);
        // The animation is chosen before the camera is switched to play it, and the update that
        // follows applies it in this frame instead of the next.
        flow.m_pPokerCam->SetPokerCamMode(PCAM_CAMERA_ANIM);
        flow.m_pPokerCam->GetParentObject()->Update();
      }
    }
    return NUDGE_CONTINUE;
  }
  if (nudge.mNudgeSubstate == STEP_WAIT) {
    if (flow.m_AbortAIEvent != 0) {
      flow.m_AbortAIEvent = 0;
      PlayIfAny(dealer, kAnimSeqIdle);
    }
    if (!gIsIdle(dealer)) {
      return NUDGE_NONE;
    }
    nudge.mNudgeSubstate = STEP_FINISH;
  }
  if (nudge.mNudgeSubstate != STEP_FINISH) {
    return NUDGE_NONE;
  }
  hud->KillPhase();
  hud->DisableActionButton();
  // Done on every ending, even when the distance was not changed, so that no way out leaves the
  // shorter one behind.
  gSetTableNearClip(flow, kTableNearClip);
  return type;
}

// Puts the table straight into the state of a phase, in one call without waiting. The order
// matters: players are seated and spotted before the deal is set up, and the HUD and props are
// refreshed after the dealer has done the board.
eNudgeTypes gNudgeSkipToPhase(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                              int gameIndex) {
  const int phase = static_cast<int>(param);
  // The announcers stay silent until the end of the function, so that the events rushed through
  // here are not spoken. A new early return would have to allow them again.
  gSetAnnouncersAllowed(false);
  for (int i = 0; i < gs_Poker.GetMaxSessionPlayers(); ++i) {
    if (!gs_Poker.IsSessionPlayerActive(i)) {
      continue;
    }
    CPokerPlayerComponent* character = gFindPokerPlayerComponent(gs_Poker.GetSessionPlayer(i));
    if (character == nullptr) {
      continue;
    }
    if (gIsHeadCardGame(game.m_GameType)) {
      character->HideCardsOnHead();
    }
    // A player still on his way to the table is taken as seated at once and marked for a reset, so
    // that he does not walk in later.
    if (!character->m_bIsSeated) {
      character->m_bIsSeated = true;
      character->m_bNeedsReset = true;
      character->PlayAnimSequence(kAnimSeqIdle);
    }
  }
  flow.RespotAllPlayers();
  flow.ShowAllPlayers();
  flow.ColorUpChips();
  // A deal of no cards: it sets the deal up without handing anything out.
  flow.StartDeal(0);
  gHideDealerCards();
  CAnimatedCharacterComponent* dealer = gNudgeDealer(gameIndex);
  SysAssert(dealer != nullptr, "CGameFlow::HandleAIEvent(NS_SKIP_TO_PHASE) - table %d has no dealer.\n", gameIndex);
  const bool board = IsCommunityCardGame(game.m_GameType);
  if (dealer != nullptr) {
    // Each street that the phase has passed is played in order, so phase 2 plays flop and turn,
    // and phase 0 none. Nothing waits between them; the idle sequence after the loop ends the last
    // one.
    for (int street = 0; board && street < 3 && phase > street; ++street) {
      dealer->PlayAnimSequence(kStreetSequences[street]);
    }
    dealer->PlayAnimSequence(kAnimSeqIdle);
  }
  CPokerHUD* hud = CPokerHUD::Get();
  // The shown flags are cleared first, so that the update below treats no box as already on the
  // screen.
  for (bool& shown : hud->m_bPlayerInfoBoxIsShown) {
    shown = false;
  }
  hud->UpdateAllPlayerInfoBoxes(false);
  for (u32 id : CGameFlow::ms_iPlayerCardStackNames) {
    if (CCompositeObject* cards = CCompositeObjectManager::Instance()->GetCompositeObjectByID(id)) {
      cards->m_bIsHidden = 0;
    }
  }
  flow.UpdatePropsAtFocusedGame();
  CScriptedEventManager::Get()->SetCurrentEvent(kTableSetEvent, nullptr, -1, nullptr);
  // Phases 1 to 3 name the street by the phase minus one, so phase 2 gives "The Turn". Before the
  // flop, after the river and in games without a board there is no caption.
  if (board && phase >= 1 && phase <= 3) {
    snprintf(gVitalTickerString, sizeof(gVitalTickerString), "%s", kStreetTitles[phase - 1]);
    gGetTicker()->SetPendingVitalInfo(TICKER_PENDING_GENERIC, kSkippedPhaseTickerSeconds, 0);
  }
  gSetAnnouncersAllowed(true);
  gGetTicker()->BuildLeftSideStrings(0);
  return type;
}
