// The bone hierarchy of a model: each bone's name, parent and bind-pose translation, and the
// per-bone matrices the animation step fills every frame. Meshes skinned to it look their
// weights' bones up by name and read the skinning matrices (three rows of four, as the
// skeleton's upload leaves them). The reader and the per-frame steps come with the model
// reader; this declares the class with its fields.
#pragma once

#include "Console/Types.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"

class CSkeletonBone {
 public:
  u32 name;          // SysID of the bone name
  u32 uParentIndex;  // 0xFFFFFFFF for a root
  CVec3f originalTranslation;
};

class CSkeleton {
 public:
  static constexpr u16 kNoBone = 0xFFFF;

  // The index of the first bone of that name; kNoBone when none has it.
  u16 FindBone(u32 name) const {
    for (u32 i = 0; i < m_NumBones && i < kNoBone; ++i) {
      if (m_pBoneList[i].name == name) {
        return static_cast<u16>(i);
      }
    }
    return kNoBone;
  }

  u32 m_NumBones = 0;
  CSkeletonBone* m_pBoneList = nullptr;
  CMtx4x4f* m_pInverseMatrices = nullptr;
  CMtx4x4f* m_pSkinningMatrices = nullptr;
  CMtx4x4f* m_pWorldspaceMatrices = nullptr;
  CMtx4x4f* m_pTransformMatrices = nullptr;
  const s32* m_pBoneRemapTable = nullptr;
  u32 m_uRemappedBoneCount = 0;
  u8 m_bUseOriginalTransforms = 0;
  u8 m_bNeedsSkinningMatrixUpdate = 1;
};
