// A stack of chips on the table: a money value shown as up to twelve stacks of at most
// twenty chips, in the two denominations that suit the focused table's minimum bet. Each
// stack is one bone of an instanced object, tagged with the stack model of its chip count.
#pragma once

#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "System/KYVGfx/AnimController.h"
#include "System/KYVGfx/InstancedObject.h"

class CCompositeObject;

static const int kNumChipDenoms = 9;
static const int kMaxChipsPerStack = 20;
static const int kMaxChipStacks = 12;

// 50000, 10000, 5000, 1000, 500, 100, 25, 5, 1.
extern const int gs_ChipDenomValues[kNumChipDenoms];
// The chip-face texture of each denomination: "Chip50000" ... "Chip1".
extern u32 gs_ChipDenomTextures[kNumChipDenoms];
// Row 0 the higher denomination's stack models, row 1 the lower's; entry n shows n chips,
// "ChipStackHigh%d" and "ChipStackLow%d" (entry 0 is none).
extern u32 gs_ChipStackModelNames[2][kMaxChipsPerStack + 1];

// The two denominations for a minimum bet: denoms[0] the higher, denoms[1] the lower (the
// largest not above the bet). size must be 2.
void gGetChipDenoms(int minimumBet, int* denoms, int size);
u32 gGetDenomTexture(int index);

class C3DChipComponent : public CAbstractComponent {
 public:
  static const u32 kNumBones = kMaxChipStacks + 1;  // bone 0 is never filled

  explicit C3DChipComponent(int stacksToSkip);
  // Takes the next free instanced object; none left stops the program.
  void Finalize() override;
  void Render() override {}
  // Places the stacks at the owner and moves the animation on by the system step.
  void Update() override;

  void PlayAnimation(unsigned long animId, f32 blendTime, eAnimLoopingType looping);
  // Stores the value and, when a table is in focus, lays the stacks out again.
  void SetStackValue(int value);

  u32 m_iValue;
  s32 m_iStacksToSkip;  // leading slots left empty, each counted as a full lower stack
  CAnimController m_AnimController;
  CInstancedObject* m_pModel;
};

// Lays out the object's chip stack when it has one.
void gSetStackValue(CCompositeObject* object, int value);
