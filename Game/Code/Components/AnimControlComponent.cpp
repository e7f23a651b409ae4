/*
 * Drives one object's pose through four animation controllers that are bound to it together.
 * Finalize binds them to the asset behind the sibling model, and since each channel then holds a
 * pointer, a changed model needs UpdateModel or UpdateObject again. Play calls load a channel,
 * Update steps the running ones by the system's frame step, and the finished pose comes from here
 * or, without m_bControlsFinish, from another caller.
 */
#include "Game/Code/Components/AnimControlComponent.h"

#include "Assets/AnimatableObject.h"
#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/ModelComponent.h"
#include "System/Core/SysAssert.h"
#include "System/OS/System.h"

CAnimControlComponent::CAnimControlComponent(bool controlsFinish) : m_bControlsFinish(controlsFinish) {
  m_iType = COMPONENT_ANIM_CONTROL;
}

void CAnimControlComponent::Finalize() { UpdateModel(); }

// With no model, geometry or asset the channels are left as they were: an earlier binding is not
// cleared, which is the job of ClearModelPointers.
void CAnimControlComponent::UpdateModel() {
  CModelComponent* model = static_cast<CModelComponent*>(GetParentObject()->GetComponent(COMPONENT_MODEL));
  if (model == nullptr || model->m_GeomObj.GetGeom() == nullptr || model->m_GeomObj.GetGeom()->m_pAsset == nullptr) {
    return;
  }
  UpdateObject(static_cast<CModel*>(model->m_GeomObj.GetGeom()->m_pAsset));
}

void CAnimControlComponent::UpdateObject(CAnimatableObject* pObject) {
  for (CAnimController& channel : m_AnimChannels) {
    channel.AttachToObject(pObject);
  }
}

void CAnimControlComponent::ClearModelPointers() {
  for (CAnimController& channel : m_AnimChannels) {
    channel.ClearPointers();
  }
}

void CAnimControlComponent::PlayAnimOnChannel(u32 channel, u32 animId, float blendPeriod, eAnimLoopingType loop) {
  SysAssert(channel < kNumChannels, "CAnimControlComponent - no animation channel %u\n", channel);
  m_AnimChannels[channel].PlayAnimation(animId, blendPeriod, loop);
}

void CAnimControlComponent::PlayAnimOnChannel(u32 channel, CAnimationAsset* anim, float blendPeriod,
                                              eAnimLoopingType loop) {
  SysAssert(channel < kNumChannels, "CAnimControlComponent - no animation channel %u\n", channel);
  m_AnimChannels[channel].PlayAnimation(*anim, blendPeriod, loop);
}

float CAnimControlComponent::GetDuration(u32 channel) { return m_AnimChannels[channel].m_Duration; }

float CAnimControlComponent::GetTime(u32 channel) { return m_AnimChannels[channel].m_Time; }

void CAnimControlComponent::SetTime(u32 channel, float time) { m_AnimChannels[channel].m_Time = time; }

bool CAnimControlComponent::IsBlending(u32 channel) { return m_AnimChannels[channel].m_pBlendAnimation != nullptr; }

// A channel that still has a blend animation is unfinished whatever its time. The end itself
// counts: time 2.0 of duration 2.0 is finished.
bool CAnimControlComponent::IsFinished(u32 channel) {
  return !IsBlending(channel) && m_AnimChannels[channel].m_Time >= m_AnimChannels[channel].m_Duration;
}

// A step of zero applies the pose without advancing the channel's time.
void CAnimControlComponent::ForceImmediateUpdate(u32 channel) { m_AnimChannels[channel].UpdateAnimation(0.0f); }

void CAnimControlComponent::StopAll() {
  for (CAnimController& channel : m_AnimChannels) {
    channel.StopAnimation();
  }
}

void CAnimControlComponent::Reset() {
  for (u32 i = 0; i < kNumChannels; ++i) {
    ForceImmediateUpdate(i);
  }
  // UpdateObject gives every channel the same object, so channel 0's pointer stands for all four.
  if (m_AnimChannels[0].m_pAnimatableObject != nullptr) {
    m_AnimChannels[0].m_pAnimatableObject->FinishAnimation();
  }
}

void CAnimControlComponent::Update() {
  const float step = CSystem::s_pCSystem->m_DeltaTime;
  int paused = 0;
  for (CAnimController& channel : m_AnimChannels) {
    if (channel.m_bIsPaused) {
      ++paused;
    } else {
      channel.UpdateAnimation(step);
    }
  }
  // Three paused channels leave exactly one running. If that one holds its last pose and has
  // reached its end, it is paused too, and later frames step nothing.
  if (paused == static_cast<int>(kNumChannels) - 1) {
    for (CAnimController& channel : m_AnimChannels) {
      if (!channel.m_bIsPaused && channel.m_LoopType == LOOPING_HOLD) {
        if (channel.m_Time >= channel.m_Duration) {
          channel.m_bIsPaused = true;
        }
        break;
      }
    }
  }
  // Comes after the loop so that every running channel has been stepped before the pose is
  // finished.
  if (m_bControlsFinish && m_AnimChannels[0].m_pAnimatableObject != nullptr) {
    m_AnimChannels[0].m_pAnimatableObject->FinishAnimation();
  }
}
