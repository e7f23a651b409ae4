// Plays one animation on an animatable object (a model, a camera, an instanced object): holds
// on the last frame or cycles, and cross-fades from the animation before. Its owner calls
// UpdateAnimation once a frame.
#pragma once

#include "Assets/Animation.h"
#include "Console/Types.h"

class CAnimatableObject;
class CAnimationAsset;

enum eAnimLoopingType { LOOPING_HOLD = 0, LOOPING_CYCLE = 1 };

class CAnimController {
 public:
  CAnimController();
  virtual ~CAnimController() {}
  CAnimController(const CAnimController&) = delete;
  CAnimController& operator=(const CAnimController&) = delete;

  // Drives pObject from now on, nothing playing.
  void AttachToObject(CAnimatableObject* pObject);
  void ClearPointers() { m_pAnimatableObject = nullptr; }
  // Starts the asset's animation: at once, or fading in over blendPeriod seconds while one
  // plays. An asset without an animation stops the program.
  void PlayAnimation(const CAnimationAsset& asset, float blendPeriod, eAnimLoopingType loop);
  // The animation registered under animationId; nothing for an id with no asset.
  void PlayAnimation(unsigned long animationId, float blendPeriod, eAnimLoopingType loop);
  void StopAnimation();
  // Advances by dt seconds and applies the pose.
  void UpdateAnimation(float dt);
  // A fade in progress completes: the incoming animation plays from 0.
  void FinishBlend();

  eAnimLoopingType m_LoopType;
  CAnimatableObject* m_pAnimatableObject;
  u32 m_AnimName;
  f32 m_Time;
  f32 m_BlendPeriod;
  f32 m_BlendTime;
  f32 m_Duration;
  f32 m_Speed;
  CAnimation* m_pCurrentAnimation;
  CAnimation* m_pBlendAnimation;
  AnimBlendMode m_BlendMode;
  f32 m_BlendFactor;
  bool m_bIsPaused;
};
