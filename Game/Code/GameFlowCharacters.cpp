// Placeholders until the game flow's own character hooks land, each already doing what the
// game flow's version does.
#include "Game/Code/GameFlowCharacters.h"

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Globals.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

bool gIsAnyCutScene() {
  // The count is tested first so that GetGame isn't asked for a focused game while the session has
  // none.
  const CPokerGame* game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  return game != nullptr && IsCutSceneNudge(game->m_Nudge.mActiveNudge);
}

namespace {

// The cast is unchecked, so pass only players' objects: the dealer's component is fetched under
// this same type but used as a CAnimatedCharacterComponent. A null object gives null, which lets
// callers chain the lookup directly.
CPokerPlayerComponent* CharacterOf(CCompositeObject* object) {
  return object != nullptr ? static_cast<CPokerPlayerComponent*>(object->GetComponent(COMPONENT_ANIMATED_CHARACTER))
                           : nullptr;
}

}  // namespace

CPokerPlayerComponent* gGetPokerPlayerComponent(int sessionPlayerIndex) {
  const u32 id = gGetPlayerID(sessionPlayerIndex);
  CCompositeObject* object = CCompositeObjectManager::Instance()->GetCompositeObjectByID(id);
  // Two separate checks tell the failures apart: this one means the player's object was never made
  // or is gone, the next that it exists without a character.
  SysAssert(object != nullptr,
            "CGameFlow::gGetPokerPlayerComponent - no CompositeObject with sysID (%s) for player index %d found.\n",
            GetStringFromSysID(id), sessionPlayerIndex);
  CPokerPlayerComponent* character = CharacterOf(object);
  SysAssert(character != nullptr,
            "CGameFlow::gGetPokerPlayerComponent - CompositeObject with sysID (%s) for player index %d doesn't have a "
            "CPokerPlayerComponent.\n",
            GetStringFromSysID(id), sessionPlayerIndex);
  return character;
}

CPokerPlayerComponent* gGetPokerPlayerComponent(CPokerPlayer* player) {
  SysAssert(player != nullptr, "ERROR! NULL Player pointer in gGetPokerPlayerComponent!\n");
  // Objects are keyed by the session index, so m_PlayerIndex must not be used here.
  return gGetPokerPlayerComponent(player->m_SessionPlayerIndex);
}

CPokerPlayerComponent* gFindPokerPlayerComponent(const CPokerPlayer* player) {
  if (player == nullptr) {
    return nullptr;
  }
  // Goes straight to CharacterOf instead of through gGetPokerPlayerComponent, whose asserts would
  // stop the program on the missing object that is an ordinary answer here.
  return CharacterOf(CCompositeObjectManager::Instance()->GetCompositeObjectByID(gGetPlayerID(player->m_SessionPlayerIndex)));
}
