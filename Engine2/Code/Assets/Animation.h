// A keyframed bone animation and, in its second role, a pose: one unpacked keyframe of bone
// transforms that another animation is sampled into and that the skeleton reads. Keyframes hold
// either unpacked transforms or packed ones: indices into shared tables of 16-bit positions
// (1/32 units) and rotations (1/16384 units) with the precomputed slerp angle to the next key.
#pragma once

#include "Console/Types.h"
#include "Math/Quat.h"
#include "Math/Vec3f.h"
#include "System/OS/TaskManager.h"

class CAnimation;
class CSkeleton;

enum AnimBlendMode : s32 {
  ANIM_BLEND_REPLACE = 0,
  ANIM_BLEND_ADD = 1,
  ANIM_BLEND_SUBTRACT = 2,
  ANIM_BLEND_MODULATE = 3,
};

struct SPackedPosition {
  s16 x, y, z;
};

struct SPackedRotation {
  s16 x, y, z, w;
};

struct SBoneTransformUnpacked {
  CVec3f position;
  CQuat rotation;
};

struct SBoneTransformPacked {
  // 32767 stands for pi/2.
  static constexpr f32 kThetaScale = 20860.119f;

  u16 positionIndex;
  u16 rotationIndex;
  // The slerp angle to the same bone's rotation in the next keyframe, and whether that rotation
  // is negated to take the short way.
  u16 m_uTheta : 15;
  u16 m_uFlipped : 1;
};
static_assert(sizeof(SBoneTransformPacked) == 6, "three 16-bit words");

struct SAnimKeyFrame {
  f32 time;
  union {
    SBoneTransformUnpacked* pTransformListUnpacked;
    SBoneTransformPacked* pTransformListPacked;
  };
};

// Samples m_pCurrentAnim at m_Time into the pose m_pThis. Run inline by SetPose.
class CSetPoseThread : public CThreadedTask {
 public:
  void Setup() override {}
  void Execute() override;
  void Cleanup() override {}

  CAnimation* m_pThis = nullptr;
  CAnimation* m_pCurrentAnim = nullptr;
  f32 m_Time = 0.0f;
};

class CAnimation {
 public:
  CAnimation() = default;
  ~CAnimation() { Release(); }
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;

  // A pose of numBones identity transforms in one keyframe at time 0.
  void CreateEmptyAnim(unsigned long numBones);
  // Samples anim at time into this pose, combined by m_BlendMode when anim is packed.
  void SetPose(CAnimation* anim, float time);
  // Sampling runs inline, so there is nothing to wait for.
  void SynchronizeSetPose() { CTaskManager::Get()->Synchronize(&m_SetPoseThread); }
  // animA at timeA, blended towards animB's first keyframe by weight (0: animA alone).
  void SetBlendedPose(CAnimation* animA, float timeA, const CAnimation* animB, float weight);
  // Time of the last keyframe; 0 without keyframes.
  f32 GetDuration() const;
  // Keyframe 0's transforms.
  CVec3f GetBonePosition(unsigned long bone) const;
  CQuat GetBoneRotation(unsigned long bone) const;
  // Fills the match of animated bones to skeleton bones once: by name when both exist (a name
  // the skeleton lacks stops the program), else bone i drives bone i.
  bool SetupToPlayOnSkeleton(const CSkeleton* skeleton);
  void Release();

  // Keyframe key's position and rotation of bone, dequantised when packed.
  CVec3f GetKeyPosition(u32 key, u32 bone) const;
  CQuat GetKeyRotation(u32 key, u32 bone) const;
  static CVec3f Dequantise(const SPackedPosition& p);
  static CQuat Dequantise(const SPackedRotation& r);

  // The keyframes around time: lo = hi with t 0 at or past the last keyframe and at a
  // keyframe's own time in the search (and without keyframes); t may be negative before the
  // first.
  void FindKeyFrames(f32 time, u32& lo, u32& hi, f32& t) const;

  static CVec3f m_PositionScaleVec;
  static CVec3f m_RotationScaleVec;
  // Set by the animation controller before each pose step.
  static AnimBlendMode m_BlendMode;
  static f32 m_BlendFactor;

  u8 m_bIsLoaded = 0;
  u8 m_bIsPacked = 0;
  u32 m_PositionTableSize = 0;
  u32 m_RotationTableSize = 0;
  SPackedPosition* m_pPositionTable = nullptr;
  SPackedRotation* m_pRotationTable = nullptr;
  u32 m_NumKeyFrames = 0;
  SAnimKeyFrame* m_pKeyFrameList = nullptr;
  SBoneTransformPacked* m_pPackedFrameTable = nullptr;
  u32 m_NumBones = 0;
  u32 m_Name = 0;
  u32* m_pBoneNameList = nullptr;
  u8 m_bHasComputedSkeletonMatchInfo = 0;
  u32* m_pSkeletonMatchInfo = nullptr;
  CSetPoseThread m_SetPoseThread;
  // Frame streaming: cleared, never read.
  u8 m_bUsesCache = 0;
  u32 m_OffsetOfFrameDataInFile = 0;
  u32 m_FirstCachedFrame = 0;
  u32 m_LastCachedFrame = 0;
  void* m_pAcquiredCacheData = nullptr;
  u32 m_AcquiredCacheSize = 0;

 private:
  friend class CSetPoseThread;
  // The body of the pose task: source sampled at time into this pose's keyframe 0.
  void SamplePose(const CAnimation* source, f32 time);
};
