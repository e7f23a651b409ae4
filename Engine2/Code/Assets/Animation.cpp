#include "Assets/Animation.h"

#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"

void CAnimation::CreateEmptyAnim(unsigned long numBones) {
  Release();
  m_pKeyFrameList = static_cast<SAnimKeyFrame*>(MemCalloc(1, sizeof(SAnimKeyFrame)));
  SBoneTransformUnpacked* transforms =
      static_cast<SBoneTransformUnpacked*>(MemMalloc(numBones == 0 ? 1 : numBones * sizeof(SBoneTransformUnpacked)));
  m_pSkeletonMatchInfo = static_cast<u32*>(MemCalloc(numBones == 0 ? 1 : numBones, sizeof(u32)));
  SysAssert(m_pKeyFrameList != nullptr && transforms != nullptr && m_pSkeletonMatchInfo != nullptr,
            "CAnimation::CreateEmptyAnim - out of memory for %lu bones\n", numBones);
  for (unsigned long i = 0; i < numBones; ++i) {
    transforms[i] = SBoneTransformUnpacked();
  }
  m_pKeyFrameList[0].time = 0.0f;
  m_pKeyFrameList[0].pTransformListUnpacked = transforms;
  m_NumKeyFrames = 1;
  m_NumBones = static_cast<u32>(numBones);
  m_bIsLoaded = 1;
  m_bIsPacked = 0;
}

CVec3f CAnimation::GetBonePosition(unsigned long bone) const {
  SysAssert(m_NumKeyFrames > 0 && bone < m_NumBones, "CAnimation::GetBonePosition - bone %lu out of range\n", bone);
  return m_pKeyFrameList[0].pTransformListUnpacked[bone].position;
}

CQuat CAnimation::GetBoneRotation(unsigned long bone) const {
  SysAssert(m_NumKeyFrames > 0 && bone < m_NumBones, "CAnimation::GetBoneRotation - bone %lu out of range\n", bone);
  return m_pKeyFrameList[0].pTransformListUnpacked[bone].rotation;
}

void CAnimation::Release() {
  for (u32 k = 0; k < m_NumKeyFrames; ++k) {
    MemFree(m_pKeyFrameList[k].pTransformListUnpacked);
  }
  MemFree(m_pKeyFrameList);
  MemFree(m_pBoneNameList);
  MemFree(m_pSkeletonMatchInfo);
  m_pKeyFrameList = nullptr;
  m_pBoneNameList = nullptr;
  m_pSkeletonMatchInfo = nullptr;
  m_NumKeyFrames = 0;
  m_NumBones = 0;
  m_bIsLoaded = 0;
  m_bHasComputedSkeletonMatchInfo = 0;
}
