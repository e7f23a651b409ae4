/*
 * Builds a bone hierarchy from its chunk and turns animation poses into matrices. Products read
 * from left to right: bone, parent, then world. Read gives parents lower indices than their
 * children, which lets the passes over the bones run once, upwards. TransformBone adds extra
 * transforms, ComputeSkinningData consumes them and fills the skinning matrices in model space,
 * and UploadSkeleton then overwrites these with their final transposed form, once per computation.
 */
#include "Assets/Skeleton.h"

#include <new>

#include "Assets/Animation.h"
#include "Assets/ChunkReader.h"
#include "Container/RiffFile.h"
#include "Math/Quat.h"
#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kBlockAlign = 64;

CMtx4x4f Product(const CMtx4x4f& a, const CMtx4x4f& b) {
  CMtx4x4f m = a;
  m.PostMultiply(b);
  return m;
}

CMtx4x4f RigidMatrix(const CQuat& rotation, const CVec3f& position) {
  CMtx4x4f m;
  m.SetRotationFromQuat(rotation);
  m.mTrans = CVec4f(position.mAxis[0], position.mAxis[1], position.mAxis[2], 1.0f);
  return m;
}
}  // namespace

void CSkeleton::CreateBoneArray(unsigned long count) {
  // Has to run before m_NumBones changes, since Release tests the old count.
  Release();
  m_NumBones = static_cast<u32>(count);
  // Release can return without clearing the pointers, so they are cleared here; a count of 0 ends
  // with them null.
  m_pInverseMatrices = nullptr;
  m_pSkinningMatrices = m_pWorldspaceMatrices = m_pTransformMatrices = nullptr;
  m_pBoneList = nullptr;
  if (count == 0) {
    return;
  }
  const u64 bytes = static_cast<u64>(count) * (4 * sizeof(CMtx4x4f) + sizeof(CSkeletonBone));
  SysAssert(bytes <= 0xFFFFFFFFu, "CSkeleton::CreateBoneArray - %lu bones do not fit\n", count);
  // One block holds everything, and its start is m_pInverseMatrices, the pointer Release frees.
  // For 10 bones the skinning matrices start at matrix 10, worldspace at 20, transforms at 30 and
  // the bone list after matrix 39.
  u8* block = static_cast<u8*>(MemMallocAligned(static_cast<u32>(bytes), kBlockAlign));
  SysAssert(block != nullptr, "CSkeleton::CreateBoneArray - out of memory for %lu bones\n", count);
  m_pInverseMatrices = reinterpret_cast<CMtx4x4f*>(block);
  m_pSkinningMatrices = m_pInverseMatrices + count;
  m_pWorldspaceMatrices = m_pSkinningMatrices + count;
  m_pTransformMatrices = m_pWorldspaceMatrices + count;
  m_pBoneList = reinterpret_cast<CSkeletonBone*>(m_pTransformMatrices + count);
  for (u32 i = 0; i < m_NumBones; ++i) {
    new (&m_pInverseMatrices[i]) CMtx4x4f();
    new (&m_pSkinningMatrices[i]) CMtx4x4f();
    new (&m_pWorldspaceMatrices[i]) CMtx4x4f();
    new (&m_pTransformMatrices[i]) CMtx4x4f();
    new (&m_pBoneList[i]) CSkeletonBone{0, kNoParent, CVec3f()};
  }
}

bool CSkeleton::Read(CRiffFile& file, CRiffInfo* chunk) {
  CChunkReader in(file, *chunk);
  u32 count;
  if (!in.ReadU32(count) || !in.Fits(count, kBoneRecordSize)) {
    return false;
  }
  CreateBoneArray(count);
  for (u32 i = 0; i < count; ++i) {
    u32 name;
    u32 parentName;
    f32 values[7];
    if (!in.ReadU32(name) || !in.ReadU32(parentName) || !in.Read(values, 4, 7)) {
      // Release comes first because it does nothing once the count is 0. The count is then cleared
      // by hand, since Release leaves it and FindBone and GetParentIndex use it as the bound of
      // the list.
      Release();
      m_NumBones = 0;
      return false;
    }
    CSkeletonBone& bone = m_pBoneList[i];
    bone.name = name;
    bone.originalTranslation = CVec3f(values[0], values[1], values[2]);
    m_pInverseMatrices[i] = RigidMatrix(CQuat(values[3], values[4], values[5], values[6]), bone.originalTranslation);
    // Searches just the bones read so far, so a parent gets a lower index than its child. A name
    // not found among them leaves kNoParent, which makes the bone a root; of equal names the first
    // wins.
    for (u32 j = 0; j < i; ++j) {
      if (m_pBoneList[j].name == parentName) {
        bone.uParentIndex = j;
        break;
      }
    }
  }
  // m_pInverseMatrices holds local matrices up to here. A parent is already in model space when
  // its child is reached: with 2 under 1 under 0, bone 2 ends as local2 x local1 x local0.
  for (u32 i = 0; i < count; ++i) {
    if (m_pBoneList[i].uParentIndex != kNoParent) {
      m_pInverseMatrices[i].PostMultiply(m_pInverseMatrices[m_pBoneList[i].uParentIndex]);
    }
  }
  for (u32 i = 0; i < count; ++i) {
    m_pSkinningMatrices[i] = m_pInverseMatrices[i];
    m_pInverseMatrices[i].Invert(m_pSkinningMatrices[i]);
  }
  return true;
}

// Reads the parent's skinning matrix, which must already belong to this pose, so callers go
// through the bones in rising order. Bone 0 counts as a root whatever its parent index.
CMtx4x4f CSkeleton::PosedMatrix(const CAnimation* pose, u32 bone) const {
  CMtx4x4f m = RigidMatrix(pose->GetBoneRotation(bone), pose->GetBonePosition(bone));
  const u32 parent = m_pBoneList[bone].uParentIndex;
  if (bone != 0 && parent != kNoParent) {
    m.PostMultiply(m_pSkinningMatrices[parent]);
  }
  return m;
}

void CSkeleton::ComputeSkinningData(CAnimation* pose, const CMtx4x4f& world) {
  SysAssert(pose != nullptr, "CSkeleton::ComputeSkinningData - no pose\n");
  pose->SynchronizeSetPose();
  const u32 n = pose->m_NumBones;
  SysAssert(n <= m_NumBones, "CSkeleton::ComputeSkinningData - pose of %u bones on %u\n", n, m_NumBones);
  if (n == 0) {
    return;
  }
  m_pSkinningMatrices[0] = RigidMatrix(pose->GetBoneRotation(0), pose->GetBonePosition(0));
  m_pWorldspaceMatrices[0] = Product(m_pSkinningMatrices[0], world);
  for (u32 i = 1; i < n; ++i) {
    // The extra transform comes after the parent, so it acts in model space, and children inherit
    // it through the skinning matrix. The reset to identity makes it last for one computation.
    m_pSkinningMatrices[i] = Product(PosedMatrix(pose, i), m_pTransformMatrices[i]);
    m_pTransformMatrices[i].SetIdentity();
    m_pWorldspaceMatrices[i] = Product(m_pSkinningMatrices[i], world);
  }
  m_bNeedsSkinningMatrixUpdate = 1;
}

void CSkeleton::ComputeArticulationData(const CMtx4x4f& world, CAnimation* pose) {
  if (pose != nullptr) {
    pose->SynchronizeSetPose();
    // A pose with fewer bones than the skeleton is not applied; the skinning matrices then keep
    // what they held.
    if (pose->m_NumBones >= m_NumBones) {
      for (u32 i = 0; i < m_NumBones; ++i) {
        m_pSkinningMatrices[i] = PosedMatrix(pose, i);
      }
    }
    for (u32 i = 0; i < m_NumBones; ++i) {
      // Unlike in ComputeSkinningData, the extra transform acts in the bone's own bind space, is
      // not passed on to children and is not reset.
      m_pWorldspaceMatrices[i] =
          Product(Product(Product(m_pInverseMatrices[i], m_pTransformMatrices[i]), m_pSkinningMatrices[i]), world);
    }
    return;
  }
  for (u32 i = 0; i < m_NumBones; ++i) {
    // Without a pose each bone adds its own change to that of its parent. While the skinning
    // matrices are the bind matrices from Read, an identity transform gives no change.
    m_pWorldspaceMatrices[i] = Product(Product(m_pInverseMatrices[i], m_pTransformMatrices[i]), m_pSkinningMatrices[i]);
    const u32 parent = m_pBoneList[i].uParentIndex;
    if (i != 0 && parent != kNoParent) {
      m_pWorldspaceMatrices[i].PostMultiply(m_pWorldspaceMatrices[parent]);
    }
  }
  // A separate pass, because a child multiplied by a parent that already held world would take
  // world in twice.
  for (u32 i = 0; i < m_NumBones; ++i) {
    m_pWorldspaceMatrices[i].PostMultiply(world);
  }
}

void CSkeleton::TransformBone(unsigned long bone, const CMtx4x4f& m, bool bReplace) {
  if (m_pBoneRemapTable != nullptr) {
    SysAssert(bone < m_uRemappedBoneCount, "CSkeleton::TransformBone - bone %lu beyond the remap table\n", bone);
    bone = static_cast<unsigned long>(m_pBoneRemapTable[bone]);
  }
  SysAssert(bone < m_NumBones, "CSkeleton::TransformBone - bone %lu out of range\n", bone);
  if (bReplace) {
    m_pTransformMatrices[bone] = m;
  } else {
    m_pTransformMatrices[bone].PostMultiply(m);
  }
}

void CSkeleton::UploadSkeleton() {
  if (!m_bNeedsSkinningMatrixUpdate) {
    return;
  }
  for (u32 i = 0; i < m_NumBones; ++i) {
    // Goes through a copy because the product reads the matrix that is overwritten. Without the
    // flag a second call would multiply the inverse in again.
    const CMtx4x4f m = Product(m_pInverseMatrices[i], m_pSkinningMatrices[i]);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        m_pSkinningMatrices[i].Element(r, c) = m.Element(c, r);
      }
    }
  }
  m_bNeedsSkinningMatrixUpdate = 0;
}

u32 CSkeleton::GetParentIndex(unsigned long bone) const {
  return bone < m_NumBones ? m_pBoneList[bone].uParentIndex : 0;
}

void CSkeleton::Clone(const CSkeleton* source) { Copy(source); }

// source must be another skeleton, as CreateBoneArray frees this one's arrays first. The remap
// table and the flags are not copied.
void CSkeleton::Copy(const CSkeleton* source) {
  CreateBoneArray(source->m_NumBones);
  for (u32 i = 0; i < m_NumBones; ++i) {
    m_pBoneList[i] = source->m_pBoneList[i];
    m_pInverseMatrices[i] = source->m_pInverseMatrices[i];
    m_pSkinningMatrices[i] = source->m_pSkinningMatrices[i];
    m_pWorldspaceMatrices[i] = source->m_pWorldspaceMatrices[i];
    m_pTransformMatrices[i] = source->m_pTransformMatrices[i];
  }
}

// Frees the shared block through its start. With a remap table set the arrays are left alone.
void CSkeleton::Release() {
  if (m_pBoneRemapTable != nullptr || m_NumBones == 0 || m_pInverseMatrices == nullptr) {
    return;
  }
  MemFree(m_pInverseMatrices);
  m_pInverseMatrices = m_pSkinningMatrices = m_pWorldspaceMatrices = m_pTransformMatrices = nullptr;
  m_pBoneList = nullptr;
}
