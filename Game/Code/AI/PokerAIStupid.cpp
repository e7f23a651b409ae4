// The constant scorer and cruncher.
#include "Game/Code/AI/PokerAISimple.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

void CAIScorerStupid::ProcessTableParameters(CTable* pTable) {
  pTable->TryToGetInteger(SYSID("InitialCardsScore"), m_InitialCardsScore);
}

// Clears the evaluation flag so that later unforced calls leave the hand alone. It finishes in one
// call and never answers PD_THINKING.
ePlayerDecision CAICrunchStupid::CrunchNumbers(bool force) {
  if (mp_Player->GetNeedEvaluation() || force) {
    mp_Player->GetCurrentHand()->m_EffectiveStrength = 0.75f;
    mp_Player->SetNeedEvaluation(false);
  }
  return PD_NONE;
}
