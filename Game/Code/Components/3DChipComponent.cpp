/*
 * Shows a chip value as stacks on the bones of one instanced model. Tables filled at start-up turn
 * a denomination index into a texture id and a chip count into a stack model id. Finalize must run
 * before Update, which uses the model without testing it. SetStackValue picks two denominations
 * from the current game's minimum bet and gives each stack a bone.
 */
#include "Game/Code/Components/3DChipComponent.h"

#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Globals.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/OS/System.h"

const int gs_ChipDenomValues[kNumChipDenoms] = {50000, 10000, 5000, 1000, 500, 100, 25, 5, 1};
u32 gs_ChipDenomTextures[kNumChipDenoms];
u32 gs_ChipStackModelNames[2][kMaxChipsPerStack + 1];

namespace {

// The constructor fills the id tables during static initialisation, so static initialisers in
// other source files cannot rely on them yet.
struct SChipNames {
  SChipNames() {
    char name[32];
    for (int i = 0; i < kNumChipDenoms; ++i) {
      std::snprintf(name, sizeof(name), "Chip%d", gs_ChipDenomValues[i]);
      gs_ChipDenomTextures[i] = NoRememberCStringToID(name);
    }
    // Writing starts at column 1 so that a chip count is its own index; column 0 keeps its zero.
    IndexedCStringToIDs(&gs_ChipStackModelNames[0][1], kMaxChipsPerStack, "ChipStackHigh%d", 1);
    IndexedCStringToIDs(&gs_ChipStackModelNames[1][1], kMaxChipsPerStack, "ChipStackLow%d", 1);
  }
};
const SChipNames s_ChipNames;

}  // namespace

void gGetChipDenoms(int minimumBet, int* denoms, int size) {
  SysAssert(size == 2, "gGetChipDenoms - iSize must be 2. Only 2 chip denoms at a time are supported.\n");
  // The lower denomination is the largest one not above the bet (1 below 5); from 10000 up
  // the pair stays 50000 and 10000.
  int lower = kNumChipDenoms - 1;
  // Starting at 1 keeps lower - 1 a valid index. A minimum bet of 20 stops at index 7, giving
  // indices 6 and 7: chips of 25 and 5.
  for (int i = 1; i < kNumChipDenoms; ++i) {
    if (minimumBet >= gs_ChipDenomValues[i]) {
      lower = i;
      break;
    }
  }
  denoms[0] = lower - 1;
  denoms[1] = lower;
}

u32 gGetDenomTexture(int index) {
  SysAssert(index >= 0 && index < kNumChipDenoms, "gGetDenomTexture - denomination %d out of range!\n", index);
  return gs_ChipDenomTextures[index];
}

C3DChipComponent::C3DChipComponent(int stacksToSkip)
    : m_iValue(0), m_iStacksToSkip(stacksToSkip), m_pModel(nullptr) {
  m_iType = COMPONENT_3D_CHIP;
}

void C3DChipComponent::Finalize() {
  m_pModel = CInstancedObjectManager::Get()->GetNextInstancedObject();
  SysAssert(m_pModel != nullptr, "C3DChipComponent::Finalize - no instanced object left!\n");
  m_pModel->Initialize(kNumBones);
  m_AnimController.AttachToObject(m_pModel);
}

void C3DChipComponent::Update() {
  const CCompositeObject* parent = GetParentObject();
  CMtx4x4f matrix = parent->m_Matrix;
  // The position comes from m_Pos, replacing whatever translation the copied matrix held; the
  // owner's matrix is not changed.
  matrix.mTrans = CVec4f(parent->m_Pos.mAxis[0], parent->m_Pos.mAxis[1], parent->m_Pos.mAxis[2], 1.0f);
  m_pModel->m_WorldMatrix = matrix;
  m_AnimController.UpdateAnimation(CSystem::s_pCSystem->m_fSystemStep);
  m_pModel->FinishAnimation();
}

void C3DChipComponent::PlayAnimation(unsigned long animId, f32 blendTime, eAnimLoopingType looping) {
  m_AnimController.PlayAnimation(animId, blendTime, looping);
}

void C3DChipComponent::SetStackValue(int value) {
  m_iValue = static_cast<u32>(value);
  const CPokerGame* game = gs_Poker.GetGame();
  // Without a game there is no minimum bet, and before Finalize no model. The value is kept but no
  // stacks are set.
  if (game == nullptr || m_pModel == nullptr) {
    return;
  }
  int denoms[2];
  gGetChipDenoms(game->GetMinimumBet(), denoms, 2);
  // The loop below names only the bones it fills, so a smaller value would otherwise leave older
  // stacks standing.
  for (u32 bone = 0; bone < kNumBones; ++bone) {
    m_pModel->UpdateBoneInfo(bone, 0);
  }
  int slot = m_iStacksToSkip;
  // Each skipped stack counts as a full one of the lower denomination. A result of zero or less
  // leaves the bones cleared.
  int remaining = value - slot * kMaxChipsPerStack * gs_ChipDenomValues[denoms[1]];
  for (int row = 0; row < 2 && remaining > 0; ++row) {
    const int denom = gs_ChipDenomValues[denoms[row]];
    while (slot < kMaxChipStacks && remaining > 0) {
      // With chips of 25 and 5, no skipped stacks and room for at least five chips in a stack, 132
      // becomes five 25s, then one 5; the last 2 is not shown.
      const int chips = remaining >= kMaxChipsPerStack * denom ? kMaxChipsPerStack : remaining / denom;
      if (chips == 0) {
        break;
      }
      // Slot 0 uses bone 1, so bone 0 never carries a stack.
      m_pModel->UpdateBoneInfo(static_cast<u32>(slot + 1), gs_ChipStackModelNames[row][chips]);
      ++slot;
      remaining -= chips * denom;
    }
  }
}

void gSetStackValue(CCompositeObject* object, int value) {
  if (object == nullptr) {
    return;
  }
  if (CAbstractComponent* chips = object->GetComponent(COMPONENT_3D_CHIP)) {
    static_cast<C3DChipComponent*>(chips)->SetStackValue(value);
  }
}
