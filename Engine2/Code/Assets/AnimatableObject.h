// The base of everything an animation controller drives (models, cameras, instanced objects):
// each frame it sets the blend mode and factor on CAnimation, applies one pose, then finishes.
#pragma once

class CAnimation;

class CAnimatableObject {
 public:
  virtual ~CAnimatableObject() {}
  // The animation sampled at time into the object's pose.
  virtual void ApplyPose(CAnimation* anim, float time) = 0;
  // a sampled at timeA, blended towards b's first keyframe by weight.
  virtual void ApplyBlendedPose(CAnimation* a, float timeA, CAnimation* b, float weight) = 0;
  // Turns the pose into what the object draws with.
  virtual void FinishAnimation() = 0;
};
