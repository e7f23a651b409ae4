/*
 * Chooses a camera animation id for the current table situation and has the sibling anim control
 * play it on channel 0. SetPokerCamMode turns a mode into an id, SetCurrentAnimID stores it in the
 * normal or the override slot, and PlayCurrentAnimation plays whichever slot m_bCamModeOverridden
 * selects. Community and director shots come from nested tables under the global table, while the
 * other modes that change the animation use ids fixed in the code. Playing goes through the parent
 * object, so one has to be attached before a mode picks an animation.
 */
#include "Game/Code/Components/PokerCameraComponent.h"

#include "Assets/AssetManager.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Math/Random.h"
#include "Table/Table.h"

const u32 CPokerCameraComponent::ms_TopDownCameraAnimations[1] = {kTopDownAnim};
const u32 CPokerCameraComponent::ms_IntroCameraAnimations[1] = {0x4EFF07B6};
const u32 CPokerCameraComponent::ms_DealViewCameraAnimations[1] = {0x98134CC2};
const u32 CPokerCameraComponent::ms_BettingCameraAnimations[9] = {0xFFBB4BB4, 0xED0EE45A, 0x55B2833F,
                                                                  0xC865BB86, 0x70D9DCE3, 0x626C730D,
                                                                  0xDAD01468, 0x82B3043E, 0x3A0F635B};

namespace {
// A table of one entry per situation: the random pick is always its first.
u32 Pick(const u32* table) { return table[0]; }

// Null when either level is missing, and the callers then keep the shot they already had. The
// first failed lookup stops the test, so the null shots pointer is not followed.
const CTable* ShotData(u32 id) {
  CTable* shots = nullptr;
  CTable* list = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(CPokerCameraComponent::kShotData, shots) || !shots->TryToGetTable(id, list)) {
    return nullptr;
  }
  return list;
}
}  // namespace

CPokerCameraComponent::CPokerCameraComponent()
    : m_iCurrentTarget(0),
      m_iAnimID(0),
      m_iOverrideAnimID(0),
      m_fTime(0.0f),
      m_fFOV(0.0f),
      m_eCamMode(PCAM_PLAYER_VIEW),
      m_bCamModeOverridden(false),
      m_iCurrentPlayerCam(0),
      m_iCurrentPlayerInView(0) {
  m_iType = COMPONENT_POKER_CAMERA;
}

void CPokerCameraComponent::Init(const CVec3f&) {
  SetPokerCamMode(PCAM_TOP_DOWN);
  GetParentObject()->Update();
}

int CPokerCameraComponent::TargetSeat() const {
  const CPokerNodeManager& nodes = CGameFlow::Get().m_NodeManager;
  if (nodes.m_iNumPlayers < 2 || nodes.m_iNumPlayers > 9) {
    return -1;
  }
  for (int index = 1; index <= 8; ++index) {
    if (m_iCurrentTarget != 0 && gGetPlayerID(index) == m_iCurrentTarget) {
      return static_cast<int>(nodes.GetSeatNumByPlayerIndex(static_cast<unsigned long>(index - 1)));
    }
  }
  return -1;
}

void CPokerCameraComponent::SetPokerCamMode(ePokerCamMode mode) {
  m_fTime = 0.0f;
  switch (mode) {
    case PCAM_TOP_DOWN:
      SetCurrentAnimID(Pick(ms_TopDownCameraAnimations), false);
      break;
    case PCAM_COMMUNITY_CARD:
      // The switch writes the chosen shot to m_iAnimID and the next line copies it to the override
      // slot, so the same shot plays whichever slot is active. If the tables give nothing, the
      // earlier id is copied.
      SwitchCommunityCam();
      SetCurrentAnimID(m_iAnimID, true);
      break;
    case PCAM_BETTING_VIEW: {
      // Nothing chooses the target yet: without a seated player's id the view is the top-down.
      const int seat = TargetSeat();
      SetCurrentAnimID(seat >= 0 && seat < 9 ? ms_BettingCameraAnimations[seat] : kTopDownAnim, false);
      break;
    }
    case PCAM_DEAL_VIEW:
      SetCurrentAnimID(Pick(ms_DealViewCameraAnimations), false);
      break;
    case PCAM_DIRECTOR:
      SwitchDirectorCam(0.0f);
      SetCurrentAnimID(m_iAnimID, true);
      break;
    case PCAM_INTRO:
      SetCurrentAnimID(Pick(ms_IntroCameraAnimations), false);
      break;
    default:
      break;  // camera animation, player, dealer's eye, first person: no animation change
  }
  m_eCamMode = mode;
}

// Only the chosen slot is written, but the active one is replayed: storing an override while the
// flag is off starts the normal animation again.
void CPokerCameraComponent::SetCurrentAnimID(u32 id, bool override) {
  (override ? m_iOverrideAnimID : m_iAnimID) = id;
  PlayCurrentAnimation();
}

void CPokerCameraComponent::Play(u32 id) {
  CAnimControlComponent* control =
      static_cast<CAnimControlComponent*>(GetParentObject()->GetComponent(COMPONENT_ANIM_CONTROL));
  if (control == nullptr) {
    return;
  }
  CAnimationAsset* asset = CAssetManager::s_pGlobalAssetManager->GetAnimation(id);
  if (asset == nullptr || asset->m_pAsset == nullptr) {
    asset = CAssetManager::s_pGlobalAssetManager->GetAnimation(kTopDownAnim);
  }
  // When the fallback is not loaded either, channel 0 keeps what it was playing and the object is
  // still updated.
  if (asset != nullptr && asset->m_pAsset != nullptr) {
    control->PlayAnimOnChannel(0, asset, 0.0f, LOOPING_HOLD);
  }
  GetParentObject()->Update();
}

void CPokerCameraComponent::PlayCurrentAnimation() {
  const u32 id = m_bCamModeOverridden ? m_iOverrideAnimID : m_iAnimID;
  if (id != 0) {
    Play(id);
  }
}

void CPokerCameraComponent::SetCamModeOverridden(bool overridden) {
  // Replays on a change only, so setting the same value each frame does not restart the animation.
  if (overridden != m_bCamModeOverridden) {
    m_bCamModeOverridden = overridden;
    PlayCurrentAnimation();
  }
}

bool CPokerCameraComponent::IsCamAnimFinished() {
  CAnimControlComponent* control =
      static_cast<CAnimControlComponent*>(GetParentObject()->GetComponent(COMPONENT_ANIM_CONTROL));
  // Without a control nothing can play, so a caller waiting for the end is let go at once.
  return control == nullptr || control->IsFinished(0);
}

void CPokerCameraComponent::SwitchCommunityCam() {
  const CTable* lists = ShotData(kCommunityShots);
  if (lists == nullptr) {
    return;
  }
  const CPokerGame* game = gs_Poker.GetGame();
  const ePokerGameState state = game != nullptr ? game->GetState() : GS_DEAL_FLOP;
  // Turn takes row 1 and river row 2; the flop, any other state and no game take row 0.
  const int row = state == GS_DEAL_TURN ? 1 : state == GS_DEAL_RIVER ? 2 : 0;
  const CTable* list = lists->GetTableByIndex(row, false);
  if (list == nullptr || list->m_iNumItems == 0) {
    return;
  }
  u32 id = 0;
  if (list->TryToGetSysIDByIndex(EngAsyncRandom.GetRandom(list->m_iNumItems), id)) {
    m_iAnimID = id;
  }
}

void CPokerCameraComponent::SwitchDirectorCam(f32) {
  const CTable* grid = ShotData(kDirectorShots);
  // The camera number is the row and the player in view the column, so camera 2 with player 4
  // reads the fifth id of the third row.
  const CTable* row = grid != nullptr ? grid->GetTableByIndex(static_cast<int>(m_iCurrentPlayerCam), false) : nullptr;
  u32 id = 0;
  if (row != nullptr && row->TryToGetSysIDByIndex(static_cast<int>(m_iCurrentPlayerInView), id)) {
    m_iAnimID = id;
  }
}
