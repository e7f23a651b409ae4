// Many placed copies of a few small models (the chips of the chip stacks), each copy a
// "bone" tagged with the model it shows, and the animation controller that moves them.
// Placeholder until the graphical objects land: the tags and the placement are recorded,
// no pose is played and nothing is drawn.
#pragma once

#include "Console/Types.h"
#include "Math/Mtx4x4f.h"

enum eAnimLoopingType {
  LOOPING_HOLD = 0,
  LOOPING_CYCLE = 1,
};

class CInstancedObject {
 public:
  static const u32 kMaxBones = 32;

  // Every tag 0, the placement the identity; more than kMaxBones copies stop the program.
  void Initialize(u32 numBones);
  // A bone at or beyond the count stops the program.
  void UpdateBoneInfo(u32 bone, u32 tag);
  u32 GetBoneInfo(u32 bone) const;
  // The copies' final matrices come with the poses.
  void FinishAnimation() {}

  u32 m_NumBones = 0;
  u32 m_pBoneInfo[kMaxBones] = {};
  CMtx4x4f m_WorldMatrix;
};

class CInstancedObjectManager {
 public:
  static const u32 kMaxObjects = 16;

  static CInstancedObjectManager* Get();
  // Makes that many objects available (at most kMaxObjects); models are not kept yet.
  void Initialize(u32 numModels, u32 numObjects);
  void Cleanup();
  // The next object not yet handed out, or null.
  CInstancedObject* GetNextInstancedObject();

  CInstancedObject m_pInstancedObjectList[kMaxObjects];
  u32 m_NumAllocatedInstancedObjects = 0;
  u32 m_NumInstancedObjects = 0;
  bool m_bIsInitialized = false;
};

// Plays one animation on an animatable object; nothing plays until the animations land.
class CAnimController {
 public:
  virtual ~CAnimController() {}
  void AttachToObject(CInstancedObject* object) { m_pAnimatableObject = object; }
  void PlayAnimation(unsigned long animationId, f32 blendPeriod, eAnimLoopingType loop) {
    m_AnimName = static_cast<u32>(animationId);
    m_BlendPeriod = blendPeriod;
    m_LoopType = loop;
  }
  void UpdateAnimation(f32 dt) { m_Time += dt; }

  eAnimLoopingType m_LoopType = LOOPING_HOLD;
  CInstancedObject* m_pAnimatableObject = nullptr;
  u32 m_AnimName = 0;
  f32 m_Time = 0.0f;
  f32 m_BlendPeriod = 0.0f;
};
