/*
 * Samples keyframed animations into poses, a pose being a CAnimation with a single unpacked
 * keyframe made by CreateEmptyAnim. SetPose and SetBlendedPose find the two keyframes around a
 * time, interpolate each bone and write it to the pose bone given by the source's match array,
 * which SetupToPlayOnSkeleton fills beforehand. Packed sources go through Combine, which follows
 * the static blend mode and factor. Those statics are shared by all animations, so they must be
 * set before the sampling call they are meant for.
 */
#include "Assets/Animation.h"

#include "Assets/Skeleton.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

// Undoes the packer's scale of 32: a stored 48 is 1.5. Rotations below use 16384 in the same way.
CVec3f CAnimation::m_PositionScaleVec(1.0f / 32.0f, 1.0f / 32.0f, 1.0f / 32.0f);
CVec3f CAnimation::m_RotationScaleVec(1.0f / 16384.0f, 1.0f / 16384.0f, 1.0f / 16384.0f);
AnimBlendMode CAnimation::m_BlendMode = ANIM_BLEND_REPLACE;
f32 CAnimation::m_BlendFactor = 0.0f;

namespace {
// Turns a stored slerp angle back into radians; 32767 is a right angle.
const f32 kThetaToRadians = 1.5707963f / 32767.0f;

// A t below 0 continues the line backwards, which FindKeyFrames allows down to -1.
CVec3f Lerp(const CVec3f& a, const CVec3f& b, f32 t) { return a + (b - a) * t; }

CVec3f Scaled(const CVec3f& v, const CVec3f& scale) {
  return CVec3f(v.mAxis[0] * scale.mAxis[0], v.mAxis[1] * scale.mAxis[1], v.mAxis[2] * scale.mAxis[2]);
}

CQuat Slerp(const CQuat& a, const CQuat& b, f32 t) {
  CQuat q;
  q.SetSlerp(a, b, t);
  return q;
}

// The rotation from key lo to key hi of a packed animation, with lo's stored angle and side.
CQuat PackedSlerp(const CAnimation& anim, u32 lo, u32 hi, u32 bone, f32 t) {
  // The stored angle belongs to lo and the keyframe after it, so hi must be lo + 1, or lo itself
  // with t at 0.
  const SBoneTransformPacked& p = anim.m_pKeyFrameList[lo].pTransformListPacked[bone];
  CQuat q;
  q.SetSlerp(anim.GetKeyRotation(lo, bone), anim.GetKeyRotation(hi, bone), p.m_uTheta * kThetaToRadians,
             p.m_uFlipped != 0, t);
  return q;
}

CQuat KeyRotation(const CAnimation& anim, u32 lo, u32 hi, u32 bone, f32 t) {
  return anim.m_bIsPacked ? PackedSlerp(anim, lo, hi, bone, t)
                          : Slerp(anim.GetKeyRotation(lo, bone), anim.GetKeyRotation(hi, bone), t);
}

// A sampled transform into the pose's, by the blend mode the controller set.
void Combine(SBoneTransformUnpacked& dest, const CVec3f& position, const CQuat& rotation) {
  switch (CAnimation::m_BlendMode) {
    case ANIM_BLEND_REPLACE:
      dest.position = position;
      dest.rotation = rotation;
      break;
    case ANIM_BLEND_ADD:
      // The sampled rotation is multiplied on the right of the pose's own; quaternion products
      // depend on this order.
      dest.rotation = dest.rotation * rotation;
      dest.position = dest.position + position;
      break;
    case ANIM_BLEND_SUBTRACT:
      dest.rotation = rotation;
      dest.position = dest.position - position;
      break;
    case ANIM_BLEND_MODULATE:
      // The factor blends from the pose as it stands (0) to the sample (1).
      dest.rotation = Slerp(dest.rotation, rotation, CAnimation::m_BlendFactor);
      dest.position = dest.position + (position - dest.position) * CAnimation::m_BlendFactor;
      break;
    default:
      break;
  }
}

// The pose bone that source bone i drives; the identity without a match array.
u32 MatchedBone(const CAnimation& source, u32 i) {
  // The result may lie beyond the pose's bones, so callers compare it with m_NumBones before they
  // write.
  return source.m_pSkeletonMatchInfo != nullptr ? source.m_pSkeletonMatchInfo[i] : i;
}
}  // namespace

// Called directly by SetPose, so the sampling is finished when SetPose returns.
void CSetPoseThread::Execute() { m_pThis->SamplePose(m_pCurrentAnim, m_Time); }

void CAnimation::CreateEmptyAnim(unsigned long numBones) {
  // Frees what the object held before, so a pose can be made again with another bone count.
  Release();
  m_pKeyFrameList = static_cast<SAnimKeyFrame*>(MemCalloc(1, sizeof(SAnimKeyFrame)));
  SBoneTransformUnpacked* transforms =
      static_cast<SBoneTransformUnpacked*>(MemMalloc(numBones == 0 ? 1 : numBones * sizeof(SBoneTransformUnpacked)));
  // Zeroed, and at least one entry long so that zero bones still give an allocation the assert can
  // test.
  m_pSkeletonMatchInfo = static_cast<u32*>(MemCalloc(numBones == 0 ? 1 : numBones, sizeof(u32)));
  SysAssert(m_pKeyFrameList != nullptr && transforms != nullptr && m_pSkeletonMatchInfo != nullptr,
            "CAnimation::CreateEmptyAnim - out of memory for %lu bones\n", numBones);
  for (unsigned long i = 0; i < numBones; ++i) {
    // MemMalloc leaves the memory unset, so each transform gets its default value here.
    transforms[i] = SBoneTransformUnpacked();
  }
  m_pKeyFrameList[0].time = 0.0f;
  m_pKeyFrameList[0].pTransformListUnpacked = transforms;
  m_NumKeyFrames = 1;
  m_NumBones = static_cast<u32>(numBones);
  m_bIsLoaded = 1;
  m_bIsPacked = 0;
}

void CAnimation::SetPose(CAnimation* anim, float time) {
  m_SetPoseThread.m_pThis = this;
  m_SetPoseThread.m_pCurrentAnim = anim;
  m_SetPoseThread.m_Time = time;
  m_SetPoseThread.Execute();
}

// Halves the range until lo and hi are neighbours. With keys at 0, 1, 2 and 4, time 3 moves lo to
// 1 and then 2, hi stays 3, and t is (3 - 2) / 2 = 0.5.
void CAnimation::FindKeyFrames(f32 time, u32& lo, u32& hi, f32& t) const {
  lo = 0;
  hi = m_NumKeyFrames == 0 ? 0 : m_NumKeyFrames - 1;
  t = 0.0f;
  // At or past the last keyframe the pose holds that key, with t 0; nothing loops back to the
  // start here.
  if (m_NumKeyFrames == 0 || time >= m_pKeyFrameList[hi].time) {
    lo = hi;
    return;
  }
  while (hi - lo > 1) {
    const u32 mid = lo + (hi - lo) / 2;
    const f32 d = time - m_pKeyFrameList[mid].time;
    // Both move at a keyframe's own time (and for a time that is not a number).
    if (!(d < 0.0f)) {
      lo = mid;
    }
    if (!(d > 0.0f)) {
      hi = mid;
    }
  }
  // The time hit a keyframe exactly, so t stays 0 and no span is needed.
  if (lo == hi) {
    return;
  }
  const f32 span = m_pKeyFrameList[hi].time - m_pKeyFrameList[lo].time;
  // Two keyframes at the same time leave t at 0, which picks lo and avoids a division by zero.
  if (span > 0.0f) {
    // A time before the first keyframe extrapolates, by at most one span: keys closer together
    // than the time lies before them would scale the sample without bound.
    t = (time - m_pKeyFrameList[lo].time) / span;
    // With keys at 1.0 and 1.5, time 0 gives -2 and is held at -1.
    if (t > 1.0f) {
      t = 1.0f;
    } else if (t < -1.0f) {
      t = -1.0f;
    }
  }
}

void CAnimation::SamplePose(const CAnimation* source, f32 time) {
  // An absent or empty source leaves the pose as it was.
  if (source == nullptr || source->m_NumKeyFrames == 0) {
    return;
  }
  SysAssert(m_NumKeyFrames > 0 && !m_bIsPacked, "CAnimation::SetPose - the destination is not a pose\n");
  u32 lo, hi;
  f32 t;
  source->FindKeyFrames(time, lo, hi, t);
  SBoneTransformUnpacked* dest = m_pKeyFrameList[0].pTransformListUnpacked;
  // At an exact key the stored transform can be copied without a slerp. The other blend modes need
  // the pose's old value and must go through Combine.
  const bool bExactKey = source->m_bIsPacked && m_BlendMode == ANIM_BLEND_REPLACE && (t == 0.0f || t == 1.0f);
  for (u32 i = 0; i < source->m_NumBones; ++i) {
    const u32 target = MatchedBone(*source, i);
    if (target >= m_NumBones) {
      // A source bone without a place in this pose is skipped, and pose bones that nothing drives
      // keep their earlier value.
      continue;
    }
    if (bExactKey) {
      const u32 key = t == 0.0f ? lo : hi;
      dest[target].position = source->GetKeyPosition(key, i);
      dest[target].rotation = source->GetKeyRotation(key, i);
      continue;
    }
    const CVec3f position = Lerp(source->GetKeyPosition(lo, i), source->GetKeyPosition(hi, i), t);
    const CQuat rotation = KeyRotation(*source, lo, hi, i, t);
    if (source->m_bIsPacked) {
      Combine(dest[target], position, rotation);
    } else {
      // An unpacked source overwrites the pose whatever the blend mode is.
      dest[target].position = position;
      dest[target].rotation = rotation;
    }
  }
}

// Samples A at its time, then moves towards B by weight: 0 keeps A and 1 gives B. Bones of B are
// taken by A's bone number and not through B's match array, so both animations must list their
// bones in the same order.
void CAnimation::SetBlendedPose(CAnimation* animA, float timeA, const CAnimation* animB, float weight) {
  if (animA == nullptr || animB == nullptr || animA->m_NumKeyFrames == 0 || animB->m_NumKeyFrames == 0) {
    return;
  }
  SysAssert(m_NumKeyFrames > 0 && !m_bIsPacked, "CAnimation::SetBlendedPose - the destination is not a pose\n");
  u32 lo, hi;
  f32 t;
  animA->FindKeyFrames(timeA, lo, hi, t);
  SBoneTransformUnpacked* dest = m_pKeyFrameList[0].pTransformListUnpacked;
  for (u32 i = 0; i < animA->m_NumBones; ++i) {
    const u32 target = MatchedBone(*animA, i);
    if (target >= m_NumBones) {
      continue;
    }
    CVec3f position = Lerp(animA->GetKeyPosition(lo, i), animA->GetKeyPosition(hi, i), t);
    CQuat rotation = KeyRotation(*animA, lo, hi, i, t);
    // B's first keyframe, read in its own form; a bone B lacks keeps A alone.
    if (i < animB->m_NumBones) {
      position = Lerp(position, animB->GetKeyPosition(0, i), weight);
      rotation = Slerp(rotation, animB->GetKeyRotation(0, i), weight);
    }
    if (animA->m_bIsPacked) {
      // As in SamplePose, the blend mode acts only when A is packed.
      Combine(dest[target], position, rotation);
    } else {
      dest[target].position = position;
      dest[target].rotation = rotation;
    }
  }
}

f32 CAnimation::GetDuration() const {
  // Keyframes are searched as rising in time, so the last one's time is the length.
  return m_NumKeyFrames == 0 ? 0.0f : m_pKeyFrameList[m_NumKeyFrames - 1].time;
}

// Reads the first keyframe only, which in a pose is the whole of it; a packed animation is
// refused.
CVec3f CAnimation::GetBonePosition(unsigned long bone) const {
  SysAssert(m_NumKeyFrames > 0 && bone < m_NumBones && !m_bIsPacked,
            "CAnimation::GetBonePosition - bone %lu out of range\n", bone);
  return m_pKeyFrameList[0].pTransformListUnpacked[bone].position;
}

CQuat CAnimation::GetBoneRotation(unsigned long bone) const {
  SysAssert(m_NumKeyFrames > 0 && bone < m_NumBones && !m_bIsPacked,
            "CAnimation::GetBoneRotation - bone %lu out of range\n", bone);
  return m_pKeyFrameList[0].pTransformListUnpacked[bone].rotation;
}

CVec3f CAnimation::Dequantise(const SPackedPosition& p) {
  return Scaled(CVec3f(p.x, p.y, p.z), m_PositionScaleVec);
}

CQuat CAnimation::Dequantise(const SPackedRotation& r) {
  const CVec3f v = Scaled(CVec3f(r.x, r.y, r.z), m_RotationScaleVec);
  // The scale vector has just three components, so w is divided by the same 16384 by itself.
  return CQuat(v.mAxis[0], v.mAxis[1], v.mAxis[2], r.w / 16384.0f);
}

// Hides the packed or unpacked form from the samplers. Key and bone are not checked here, so
// callers must keep them below m_NumKeyFrames and m_NumBones.
CVec3f CAnimation::GetKeyPosition(u32 key, u32 bone) const {
  const SAnimKeyFrame& k = m_pKeyFrameList[key];
  return m_bIsPacked ? Dequantise(m_pPositionTable[k.pTransformListPacked[bone].positionIndex])
                     : k.pTransformListUnpacked[bone].position;
}

CQuat CAnimation::GetKeyRotation(u32 key, u32 bone) const {
  const SAnimKeyFrame& k = m_pKeyFrameList[key];
  return m_bIsPacked ? Dequantise(m_pRotationTable[k.pTransformListPacked[bone].rotationIndex])
                     : k.pTransformListUnpacked[bone].rotation;
}

bool CAnimation::SetupToPlayOnSkeleton(const CSkeleton* skeleton) {
  // The match is made once and kept until Release, so a later call does not look at its skeleton
  // argument.
  if (m_bHasComputedSkeletonMatchInfo) {
    return true;
  }
  SysAssert(m_pSkeletonMatchInfo != nullptr, "CAnimation::SetupToPlayOnSkeleton - %s has no match array\n",
            GetStringFromSysID(m_Name));
  for (u32 i = 0; i < m_NumBones; ++i) {
    if (m_pBoneNameList == nullptr || skeleton == nullptr) {
      // Without names or a skeleton to compare with, bone i drives bone i.
      m_pSkeletonMatchInfo[i] = i;
      continue;
    }
    u32 j = 0;
    // Stops at the first bone of that name; j equal to the skeleton's bone count means there is
    // none, which the assert below reports.
    while (j < skeleton->m_NumBones && skeleton->m_pBoneList[j].name != m_pBoneNameList[i]) {
      ++j;
    }
    SysAssert(j < skeleton->m_NumBones,
              "In Animation %s: Bone number %d, named %s was not found in the base skeleton.\n",
              GetStringFromSysID(m_Name), static_cast<int>(i), GetStringFromSysID(m_pBoneNameList[i]));
    m_pSkeletonMatchInfo[i] = j;
  }
  m_bHasComputedSkeletonMatchInfo = 1;
  return true;
}

void CAnimation::Release() {
  // Packed keyframes point into one shared table, which is freed once. Unpacked ones each own
  // their array and are freed one by one, which must happen before the keyframe list itself goes.
  if (m_bIsPacked) {
    MemFree(m_pPackedFrameTable);
    MemFree(m_pPositionTable);
    MemFree(m_pRotationTable);
    m_pPackedFrameTable = nullptr;
    m_pPositionTable = nullptr;
    m_pRotationTable = nullptr;
    m_PositionTableSize = 0;
    m_RotationTableSize = 0;
  } else if (m_pKeyFrameList != nullptr) {
    for (u32 k = 0; k < m_NumKeyFrames; ++k) {
      MemFree(m_pKeyFrameList[k].pTransformListUnpacked);
    }
  }
  MemFree(m_pKeyFrameList);
  MemFree(m_pBoneNameList);
  MemFree(m_pSkeletonMatchInfo);
  // Cleared pointers and counts leave an empty animation, which the samplers skip and
  // CreateEmptyAnim can fill again.
  m_pKeyFrameList = nullptr;
  m_pBoneNameList = nullptr;
  m_pSkeletonMatchInfo = nullptr;
  m_NumKeyFrames = 0;
  m_NumBones = 0;
  m_bIsLoaded = 0;
  m_bIsPacked = 0;
  // Makes the next SetupToPlayOnSkeleton compute the match anew for whatever is loaded then.
  m_bHasComputedSkeletonMatchInfo = 0;
}
