// The bone hierarchy of a model: each bone's name, parent and bind-pose translation, and four
// matrices per bone (inverse bind, skinning, worldspace, extra transform) that the animation
// step fills every frame. Meshes skinned to it look their weights' bones up by name and read
// the skinning matrices after UploadSkeleton (inverse x skinning, transposed).
#pragma once

#include "Console/Types.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"

class CAnimation;
class CRiffFile;
class CRiffInfo;

class CSkeletonBone {
 public:
  u32 name;          // SysID of the bone name
  u32 uParentIndex;  // 0xFFFFFFFF for a root
  CVec3f originalTranslation;
};

class CSkeleton {
 public:
  static constexpr u16 kNoBone = 0xFFFF;
  static constexpr u32 kNoParent = 0xFFFFFFFF;
  // Bytes of one bone in "SKEL": name, parent name, translation, quaternion.
  static constexpr u32 kBoneRecordSize = 36;

  CSkeleton() = default;

  // count bones named 0 without parents; worldspace and transform matrices identity.
  void CreateBoneArray(unsigned long count);
  // The "SKEL" chunk the file stands in; false (nothing kept) when its bone count does not fit
  // the chunk or the data is short.
  bool Read(CRiffFile& file, CRiffInfo* chunk);
  void ComputeSkinningData(CAnimation* pose, const CMtx4x4f& world);
  void ComputeArticulationData(const CMtx4x4f& world, CAnimation* pose);
  // Through the remap table when there is one; m replaces or post-multiplies the transform.
  void TransformBone(unsigned long bone, const CMtx4x4f& m, bool bReplace);
  void UploadSkeleton();
  u32 GetParentIndex(unsigned long bone) const;
  void Clone(const CSkeleton* source);
  void Copy(const CSkeleton* source);
  void Release();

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

 private:
  // The model-space matrix of a bone from its local pose and its parent's skinning matrix.
  CMtx4x4f PosedMatrix(const CAnimation* pose, u32 bone) const;
};
