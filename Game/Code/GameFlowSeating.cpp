// The scene's characters placed at their tables' nodes and shown while their tables play,
// and the focused table's seats changed one player at a time as tournament players arrive.
#include "Audio/Music.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/CharacterBlueprints.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowPlayers.h"
#include "Game/Code/Globals.h"
#include "Shell/Code/ShManager.h"
#include "Assets/AssetManager.h"
#include "Math/Random.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

namespace {
// Turns the session's state into positions, rotations and hidden flags on the scene's composite
// objects. RespotAllPlayers makes one table at a time the node manager's current table and puts
// its dealer and seated characters on their nodes; the focused table's props go with them. When
// tournament players arrive, AddNewGraphicalTourneyPlayers frees the old character's geometry,
// builds the new one under the same id, then respots and shows the whole scene. The composite
// objects themselves outlive the change: unloading suspends their animation channels and loading
// resumes them.
const u32 kIdleSequence = 0x23DB4AEA;
const u32 kCardsOnHeads = 0x484A19E2;
const int kTourneyLoadingScreen = 5;
const u32 kPotStack = 0x6ED99154;
const u32 kDealerChair = 0x778A2F04;
const f32 kDealerChairBehind = 60.0f;
const u32 kPotStackAnim = 0x40CB7626;
const u32 kChairAnim = 0xEDB9E178;
const u32 kSplatterAnim = 0x26E532DD;
const u32 kSeatChipsAnim = 0x84A81320;
const u32 kCardStackAnim = 0xCAB6B0B0;

CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }

bool IsFinished(const CPokerGame* game) {
  // No game counts as not finished, so RespotAllPlayers and ShowAllPlayers leave such a table's
  // dealer visible.
  if (game == nullptr) {
    return false;
  }
  const ePokerGameState state = game->GetState();
  return state == GS_WONGAME || state == GS_GAME_OVER || state == GS_INACTIVE;
}

// A character stands on its node: its object is its body's pelvis, above the node.
void Place(CCompositeObject* object, const CVec3f& node, const CVec3f& angles) {
  object->m_Pos = gCharacterPositionAtNode(node);
  object->m_Matrix.SetIdentity();
  object->m_Matrix.SetFromAngles(angles.mAxis[0], angles.mAxis[1], angles.mAxis[2]);
}

// A prop found by id takes the place; its animation starts on channel 0 (or on its chip
// stack). Missing props are skipped.
void PlaceProp(u32 id, const CVec3f& position, const CMtx4x4f& matrix, u32 anim, eAnimLoopingType loop, bool show) {
  CCompositeObject* prop = Object(id);
  if (prop == nullptr) {
    return;
  }
  prop->m_Pos = position;
  prop->m_Matrix = matrix;
  // Without show the hidden flag keeps its value, so moving chips or cards does not reveal a stack
  // that is hidden at this point of the hand.
  if (show) {
    prop->m_bIsHidden = 0;
  }
  // An animation of 0 means place only, as for the dealer's cards.
  if (anim == 0) {
    return;
  }
  // The chip component comes first: a prop that has both components is animated through its chips
  // alone.
  if (auto* chips = static_cast<C3DChipComponent*>(prop->GetComponent(COMPONENT_3D_CHIP))) {
    chips->PlayAnimation(anim, 0.0f, loop);
  } else if (auto* channels = static_cast<CAnimControlComponent*>(prop->GetComponent(COMPONENT_ANIM_CONTROL))) {
    channels->PlayAnimOnChannel(0, anim, 0.0f, loop);
  }
}

// The props of a character's place go on its node, turned as the character. The dealer
// stands to deal: his chair stands behind him, out of his way.
void RespotDealerProps(const CVec3f& at, const CMtx4x4f& matrix) {
  for (u32 card : CGameFlow::ms_iDealerCardsNames) {
    PlaceProp(card, at, matrix, 0, LOOPING_HOLD, false);
  }
  PlaceProp(kPotStack, at, matrix, kPotStackAnim, LOOPING_HOLD, false);
  // The height is dropped from the facing direction, so the chair moves back level with the node.
  // With the dealer at (10, 0, 20) facing (0, 0, 1), the chair goes to (10, 0, -40).
  const CVec3f facing(matrix.mAt.mAxis[0], 0.0f, matrix.mAt.mAxis[2]);
  PlaceProp(kDealerChair, at - facing * kDealerChairBehind, matrix, kChairAnim, LOOPING_HOLD, true);
}

// The seat indexes the name arrays directly, so it must lie in 0 to kMaxSeats - 1, as it does in
// the caller's loop.
void RespotSeatProps(int seat, const CVec3f& at, const CMtx4x4f& matrix) {
  PlaceProp(CGameFlow::ms_iSplatterChipStackNames[seat], at, matrix, kSplatterAnim, LOOPING_HOLD, false);
  PlaceProp(CGameFlow::ms_iPlayerChipStackNames[seat], at, matrix, kSeatChipsAnim, LOOPING_HOLD, false);
  PlaceProp(CGameFlow::ms_iBetChipStackNames[seat], at, matrix, kSeatChipsAnim, LOOPING_HOLD, false);
  PlaceProp(CGameFlow::ms_iPlayerCardStackNames[seat], at, matrix, kCardStackAnim, LOOPING_HOLD, false);
  PlaceProp(CGameFlow::ms_iPlayerChairNames[seat], at, matrix, kChairAnim, LOOPING_HOLD, true);
}

}  // namespace

void CGameFlow::RespotAllPlayers() {
  const int focused = gs_Poker.GetFocusedGameIndex();
  for (int table = 0; table < gs_Poker.GetNumGames(); ++table) {
    // The node lookups below take a seat but no table, so the table has to be made current before
    // them.
    m_NodeManager.SetCurrentTable(static_cast<unsigned long>(table));
    const CPokerGame* game = gs_Poker.GetGame(table);
    if (CCompositeObject* dealer = Object(gGetDealerID(table))) {
      dealer->m_bIsHidden = IsFinished(game) ? 1 : 0;
      const CVec3f node = m_NodeManager.GetDealerPosition();
      Place(dealer, node, m_NodeManager.m_DealerOrientation);
      // The props' names go by seat and not by table: there is one set, and it belongs to the
      // focused table.
      if (table == focused) {
        RespotDealerProps(node, dealer->m_Matrix);
      }
    }
    // Without the level's nodes (no level loaded yet) the seats have no places.
    if (game == nullptr || m_NodeManager.m_iNumPlayers == 0) {
      continue;
    }
    for (int seat = 0; seat < kMaxSeats; ++seat) {
      const CPokerPlayer* player = game->GetPlayer(seat);
      // The seat picks the node, but the session index picks the character. If session player 7
      // sits in seat 2, object gGetPlayerID(7) goes to the node of seat 2.
      CCompositeObject* object = player != nullptr ? Object(gGetPlayerID(player->m_SessionPlayerIndex)) : nullptr;
      if (object == nullptr) {
        continue;
      }
      object->m_bIsHidden = 0;
      const CVec3f node = m_NodeManager.GetPlayerPosition(static_cast<unsigned long>(seat));
      Place(object, node, m_NodeManager.GetPlayerOrientation(static_cast<unsigned long>(seat)));
      if (table == focused) {
        RespotSeatProps(seat, node, object->m_Matrix);
      }
    }
  }
  // Leaves the focused table current, whichever was current before the call.
  // UpdatePropsAtFocusedGame reads seat positions without choosing a table itself.
  m_NodeManager.SetCurrentTable(static_cast<unsigned long>(focused));
}

void CGameFlow::ShowAllPlayers() {
  for (int table = 0; table < gs_Poker.GetNumGames(); ++table) {
    if (CCompositeObject* dealer = Object(gGetDealerID(table))) {
      dealer->m_bIsHidden = IsFinished(gs_Poker.GetGame(table)) ? 1 : 0;
    }
  }
  // Goes by session index and not by seat, so the characters of inactive session players are
  // hidden even if they hold no seat.
  for (int index = 0; index < gs_Poker.GetMaxSessionPlayers(); ++index) {
    SysAssert(gs_Poker.GetSessionPlayer(index) != nullptr, "NULL in GetSessionPlayer\n");
    // Before the level's characters are built there is nothing to show.
    if (CCompositeObject* object = Object(gGetPlayerID(index))) {
      object->m_bIsHidden = gs_Poker.IsSessionPlayerActive(index) ? 0 : 1;
    }
  }
}

// Hands a character its new blueprint, options and voice prefix, and returns whether its gender
// changed with them. The session player's character component must already exist.
bool CGameFlow::FinalizeGraphicalPlayer(int sessionIndex, CTable* blueprint, CTable* options) {
  CPokerPlayerComponent* character = gGetPokerPlayerComponent(sessionIndex);
  // Read before SetBlueprint, since the return value compares it with the gender found afterwards.
  const u32 gender = character->m_iGender;
  character->SetBlueprint(blueprint);
  character->m_pOptions = options;
  character->m_bNeedsReset = true;
  if (CVoiceAnimComponent* voice = character->m_pVoiceAnimComponent) {
    voice->ChangeCharacterPrefix(gGetVoicePrefix(options, blueprint));
  }
  return character->m_iGender != gender;
}

void CGameFlow::AddNewGraphicalTourneyPlayers() {
  CPokerGame* game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame(gs_Poker.GetFocusedGameIndex()) : nullptr;
  if (game == nullptr) {
    return;
  }
  CShManager* shell = CShManager::Get();
  shell->EnableLoadingScreen(kTourneyLoadingScreen);
  for (int i = 0; i < game->m_NumNewTournPlayers; ++i) {
    const CPokerPlayer* player = game->m_pNewTournPlayers[i];
    // The old body goes first because both bodies use the id made from the session index:
    // releasing after the build would free the new geometry.
    UnloadGraphicalPlayer(player->m_SessionPlayerIndex, player->m_PlayerIndex);
    LoadGraphicalPlayer(player->m_SessionPlayerIndex);
  }
  // The old entry is removed before the new one is added, so the key holds the answer for the game
  // type now being played.
  CTable::s_pGlobalTable->Delete(kCardsOnHeads);
  CTable::s_pGlobalTable->AddBoolean(kCardsOnHeads, gIsHeadCardGame(game->m_GameType));
  shell->DisableLoadingScreen();
  // The order matters: respotting unhides the seated characters it places, and ShowAllPlayers then
  // has the last word by hiding those whose session player is not active.
  RespotAllPlayers();
  ShowAllPlayers();
}

void CGameFlow::UnloadGraphicalPlayer(int sessionIndex, int seat) {
  (void)seat;
  CPokerPlayerComponent* character = gGetPokerPlayerComponent(sessionIndex);
  CCompositeObject* object = character->GetParentObject();
  // The character, the model and the animation channels let go of the body before its geometry is
  // released below; otherwise they would keep pointers to freed data.
  character->SetBody(nullptr);
  if (auto* model = static_cast<CModelComponent*>(object->GetComponent(COMPONENT_MODEL))) {
    model->ClearGeometryPointer();
  }
  if (auto* channels = static_cast<CAnimControlComponent*>(object->GetComponent(COMPONENT_ANIM_CONTROL))) {
    channels->Reset();
    channels->StopAll();
    channels->ClearModelPointers();
    // The channels have no model from here on, so they stay suspended until LoadGraphicalPlayer
    // clears the flag.
    channels->m_bIsSuspended = 1;
  }
  CAssetManager::s_pGlobalAssetManager->ReleaseGeometry(gGetPlayerID(sessionIndex));
  CAssetManager::s_pGlobalAssetManager->ReleaseGeometry(gGetPlayerHeadID(sessionIndex));
}

// Builds a body for a session player whose composite object already exists, and expects
// UnloadGraphicalPlayer to have run if there was an earlier body.
void CGameFlow::LoadGraphicalPlayer(int sessionIndex) {
  CTable* blueprint = gpPlayerBlueprints->GetTableByIndex(sessionIndex, true);
  CTable* options = BuildPlayerBlueprint(blueprint, sessionIndex);
  const CPokerPlayer* player = gs_Poker.GetSessionPlayer(sessionIndex);
  const u32 id = gGetPlayerID(sessionIndex);
  // The body is loaded under the seat's slot; temporary loading is restored right after the build
  // so that later loads do not go to that slot.
  gSetupSlotLoading(player->m_PlayerIndex);
  const bool built = gBuildCharacterBody(blueprint, options, id);
  gSetupTemporaryAssetLoading();
  CPokerPlayerComponent* character = gGetPokerPlayerComponent(sessionIndex);
  CCompositeObject* object = character->GetParentObject();
  // If no body was built, the object is left without one, but the rest of the setup still runs.
  if (built) {
    AttachBody(object, id, player->m_PlayerIndex);
  }
  if (auto* channels = static_cast<CAnimControlComponent*>(object->GetComponent(COMPONENT_ANIM_CONTROL))) {
    channels->m_bIsSuspended = 0;
  }
  character->m_bNeedsReset = true;
  if (character->m_bCardsOnHead) {
    character->ShowCardsOnHead();
  }
  gKeepMusicStreaming();
  FinalizeGraphicalPlayer(sessionIndex, blueprint, options);
  object->Update();
  // StartDeal plays the sit-down animation for characters not yet marked as seated, so the mark
  // lets a new arrival start in its idle instead.
  character->m_bIsSeated = true;
  character->m_bNeedsReset = true;
  character->PlayAnimSequence(kIdleSequence);
}
