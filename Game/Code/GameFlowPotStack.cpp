// The pot's chip stack in the middle of the table. It follows the main pot, but a pot that was
// paid out stays where it is until the winner gathers it into his own stack (the key frame of
// his win clip) or a new deal begins.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/GameFlow.h"

namespace {
const u32 kPotChipStack = 0x6ED99154;

CCompositeObject* PotStack() { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(kPotChipStack); }
}  // namespace

void CGameFlow::UpdatePotStack(const CPokerGame& game) {
  CCompositeObject* pot = PotStack();
  // Less in the pot than its stack shows: paid out, and the winner has yet to take it.
  if (pot == nullptr || game.GetPot(0) <= m_iLastPotValue) {
    return;
  }
  m_iLastPotValue = game.GetPot(0);
  gSetStackValue(pot, m_iLastPotValue);
}

void CGameFlow::GatherPotStack(const CPokerGame& game) {
  if (CCompositeObject* pot = PotStack()) {
    m_iLastPotValue = game.GetPot(0);
    gSetStackValue(pot, m_iLastPotValue);
  }
}
