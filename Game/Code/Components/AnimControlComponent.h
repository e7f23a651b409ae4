// The "AnimControl" component: four animation channels driving the sibling model's pose.
// On a character channel 0 is the face fix-up, 1 the body, 2 the face and 3 the mouth;
// single-channel objects (cards, chairs, props, the camera) use channel 0.
#pragma once

#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "System/KYVGfx/AnimController.h"

class CAnimatableObject;
class CAnimationAsset;

class CAnimControlComponent : public CAbstractComponent {
 public:
  static const u32 kNumChannels = 4;

  // Four idle channels; with controlsFinish the component also finishes the pose each frame.
  explicit CAnimControlComponent(bool controlsFinish);

  // UpdateModel.
  void Finalize() override;
  // Advances every channel that is not paused by the frame step.
  void Update() override;

  // Attaches every channel to the sibling model's geometry, when it has one.
  void UpdateModel();
  // Attaches every channel to the object.
  void UpdateObject(CAnimatableObject* pObject);
  // Every channel forgets its object.
  void ClearModelPointers();

  // A channel of 4 or more stops the program.
  void PlayAnimOnChannel(u32 channel, u32 animId, float blendPeriod, eAnimLoopingType loop);
  void PlayAnimOnChannel(u32 channel, CAnimationAsset* anim, float blendPeriod, eAnimLoopingType loop);
  // Seconds.
  float GetDuration(u32 channel);
  float GetTime(u32 channel);
  void SetTime(u32 channel, float time);
  bool IsBlending(u32 channel);
  // Not blending and at or past the duration.
  bool IsFinished(u32 channel);
  // Applies the channel's pose now.
  void ForceImmediateUpdate(u32 channel);
  void StopAll();
  // Applies every channel's pose now, then finishes the object's pose.
  void Reset();

  CAnimController m_AnimChannels[kNumChannels];
  bool m_bControlsFinish;
};
