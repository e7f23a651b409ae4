// A keyframed bone animation and, in its second role, a pose: one unpacked keyframe of bone
// transforms that another animation is sampled into and that the skeleton reads.
#pragma once

#include "Console/Types.h"
#include "Math/Quat.h"
#include "Math/Vec3f.h"

struct SBoneTransformUnpacked {
  CVec3f position;
  CQuat rotation;
};

struct SAnimKeyFrame {
  f32 time;
  SBoneTransformUnpacked* pTransformListUnpacked;
};

class CAnimation {
 public:
  CAnimation() = default;
  ~CAnimation() { Release(); }
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;

  // A pose of numBones identity transforms in one keyframe at time 0.
  void CreateEmptyAnim(unsigned long numBones);
  // Sampling runs inline, so there is nothing to wait for.
  void SynchronizeSetPose() {}
  // Keyframe 0's transforms.
  CVec3f GetBonePosition(unsigned long bone) const;
  CQuat GetBoneRotation(unsigned long bone) const;
  void Release();

  u8 m_bIsLoaded = 0;
  u8 m_bIsPacked = 0;
  u32 m_NumKeyFrames = 0;
  SAnimKeyFrame* m_pKeyFrameList = nullptr;
  u32 m_NumBones = 0;
  u32 m_Name = 0;
  u32* m_pBoneNameList = nullptr;
  u8 m_bHasComputedSkeletonMatchInfo = 0;
  u32* m_pSkeletonMatchInfo = nullptr;
};
