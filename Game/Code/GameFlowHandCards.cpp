/*
 * Poses the hand-held cards prop at a player's seat, unhides it, then dresses its model with one
 * mesh and one face texture for each hole card and starts its clip. Mesh and material ids are
 * hashed from names built at run time, so the model's own naming decides what appears. Without the
 * prop nothing happens at all.
 */
#include "Game/Code/GameFlowHandCards.h"

#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "System/Core/SysID.h"

namespace {

const u32 kHandCardsAnim = 0x4C22C21E;
// The stud games' third hole card: the last, dealt down.
const int kStudLastHoleCard = 6;

// The buffer takes 31 characters; a longer name would be cut and hash to a different id.
u32 NumberedID(const char* format, int n) {
  char name[32];
  snprintf(name, sizeof(name), format, n);
  return CStringToID(name);
}

}  // namespace

void gShowHandHeldCards(CGameFlow& flow, CPokerGame& game, CPokerPlayer& key) {
  CCompositeObject* cards = CCompositeObjectManager::Instance()->GetCompositeObjectByID(kHandHeldCardsProp);
  if (cards == nullptr) {
    return;
  }
  const CVec3f& angles = flow.m_NodeManager.GetPlayerOrientation(static_cast<unsigned long>(key.m_PlayerIndex));
  cards->m_Pos = flow.m_NodeManager.GetPlayerPosition(static_cast<unsigned long>(key.m_PlayerIndex));
  // The nodes hold their angles in radians, as the seats take them.
  cards->m_Matrix.SetFromAngles(angles.mAxis[0], angles.mAxis[1], angles.mAxis[2]);
  cards->m_bIsHidden = 0;
  if (auto* model = static_cast<CModelComponent*>(cards->GetComponent(COMPONENT_MODEL))) {
    int count = 0;
    int unused = 0;
    key.ComputeNumHoleCards(count, unused);
    const CHand* hand = key.GetCurrentHand();
    CGObject& geometry = model->m_GeomObj;
    // Everything goes off first, so a hand with fewer cards than the last one shown leaves no
    // stale mesh visible.
    geometry.HideAll();
    for (int i = 0; i < count; ++i) {
      // In a stud game i = 2 puts card 6 of the hand on mesh "Fancy_Card03"; in the other games it
      // puts card 2 there. Mesh numbers start at 1, card indices at 0.
      const int card = i == 2 && gIsStudGame(game.m_GameType) ? kStudLastHoleCard : i;
      geometry.Show(NumberedID("Fancy_Card%2.2d", i + 1));
      geometry.SetMaterialTexture(NumberedID("card_front_%2.2d", i + 1),
                                  gCardToImageID(hand->GetCard(card), LARGE_CARD));
    }
  }
  if (auto* anim = static_cast<CAnimControlComponent*>(cards->GetComponent(COMPONENT_ANIM_CONTROL))) {
    anim->PlayAnimOnChannel(0, kHandCardsAnim, 0.0f, LOOPING_HOLD);
  }
}
