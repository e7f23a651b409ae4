// What the nudge handlers share: network-tolerant lookups of parameters, the dealer, the
// screen message box's answer.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/CameraComponents.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

namespace {

const int kFullAlpha = 255;
// The test is a strict greater-than, so a box counts as fully shown from its fourth fully drawn
// frame.
const u32 kFullyShownFrames = 3;

CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }

}  // namespace

bool gIsNetNudgeGame(const CPokerGame& game) { return game.m_netMode != SESSION_LOCAL; }

// A network game meets the assertion's condition, so there a fault only leaves a warning; in a
// local game the assertion fails first. Callers must still recover afterwards, since this may
// return.
void gNudgeFault(const CPokerGame& game, const char* message, int value) {
  SysAssert(gIsNetNudgeGame(game), message, value);
  SysWarning(message, value);
}

// The parameter table itself must exist: it is not tested here, so callers that may lack one check
// first. A missing key is a fault and gives null.
CTable* gNudgeEntry(CPokerGame& game, unsigned long key, const char* missing) {
  CTable* entry = nullptr;
  if (!game.m_pNudgeParamTable->TryToGetTable(static_cast<u32>(key), entry)) {
    gNudgeFault(game, missing, static_cast<int>(key));
    return nullptr;
  }
  return entry;
}

bool gIsChampionshipSeriesEvent() {
  return gGetCurrentSaveDataType() == SAVED_DATA_VORN_EVENT && gIsDemoMode() == 0 && gInCareerGameArea();
}

bool gIsLocalHuman(const CPokerPlayer* player) { return player != nullptr && !player->IsAI() && player->m_bIsLocal; }

bool gIsHeadCardGame(int gameType) {
  return gameType == PG_BLINDMANS_BLUFF || gameType == PG_INDIAN || gameType == PG_INDIAN_GUTS;
}

// Null when the table's dealer has no object, or his object no such component; gIsIdle accepts
// that null.
CAnimatedCharacterComponent* gNudgeDealer(int gameIndex) {
  CCompositeObject* dealer = Object(gGetDealerID(gameIndex));
  return dealer != nullptr
             ? static_cast<CAnimatedCharacterComponent*>(dealer->GetComponent(COMPONENT_ANIMATED_CHARACTER))
             : nullptr;
}

// No character counts as idle, so a handler that waits for a missing dealer moves on instead of
// holding the table.
bool gIsIdle(const CAnimatedCharacterComponent* character) {
  return character == nullptr || character->m_iAnimSequenceID == kAnimSeqIdle;
}

void gHideDealerCards() {
  for (u32 id : CGameFlow::ms_iDealerCardsNames) {
    if (CCompositeObject* card = Object(id)) {
      card->m_bIsHidden = 1;
    }
  }
}

void gSetTableNearClip(CGameFlow& flow, f32 nearClip) {
  if (flow.m_pPokerCam == nullptr) {
    return;
  }
  auto* view = static_cast<CCameraComponent*>(flow.m_pPokerCam->GetParentObject()->GetComponent(COMPONENT_CAMERA));
  if (view == nullptr || view->m_pCamera == nullptr || view->m_pCamera->m_Camera == nullptr) {
    return;
  }
  // The new distance goes together with the update flag, because the projection matrix is derived
  // from it.
  view->m_pCamera->m_Camera->m_NearClip = nearClip;
  view->m_pCamera->m_Camera->m_bUpdateProjectionMatrix = true;
}

// Zero means no answer yet, so buttons are returned one higher: button 0 gives 1, button 1 gives
// 2. Negative results pass unchanged. An active box is closed here once it has a response and is
// ready to exit; for an inactive one the stored selection counts.
int gNudgeMessageBoxAnswer() {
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

bool gIsNudgeMessageBoxFullyShown() {
  const CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
  return box.IsActive() && box.m_iFadeAlpha == kFullAlpha && box.m_uCyclesDrawnFull > kFullyShownFrames;
}
