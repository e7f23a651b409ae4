/*
 * Records bone tags for instanced objects and hands the objects out from a fixed array in the one
 * manager. The manager's Initialize sets how many may be taken, GetNextInstancedObject gives them
 * out in order, and the taker calls the object's own Initialize before using its bones.
 */
#include "Scene/InstancedObject.h"

#include "System/Core/SysAssert.h"

void CInstancedObject::Initialize(u32 numBones) {
  SysAssert(numBones <= kMaxBones, "CInstancedObject::Initialize - %u bones is too many!\n", numBones);
  m_NumBones = numBones;
  // Clears the whole array, not just numBones entries, so no tag of an earlier use remains.
  for (u32& tag : m_pBoneInfo) {
    tag = 0;
  }
  m_WorldMatrix.SetIdentity();
}

void CInstancedObject::UpdateBoneInfo(u32 bone, u32 tag) {
  SysAssert(bone < m_NumBones, "CInstancedObject::UpdateBoneInfo: Bone number out of range!\n");
  m_pBoneInfo[bone] = tag;
}

u32 CInstancedObject::GetBoneInfo(u32 bone) const {
  SysAssert(bone < m_NumBones, "CInstancedObject::GetBoneInfo - Index out of bounds!\n");
  return m_pBoneInfo[bone];
}

CInstancedObjectManager* CInstancedObjectManager::Get() {
  static CInstancedObjectManager s_cManager;
  return &s_cManager;
}

void CInstancedObjectManager::Initialize(u32 numModels, u32 numObjects) {
  (void)numModels;
  SysAssert(numObjects <= kMaxObjects, "CInstancedObjectManager::Initialize - %u objects is too many!\n", numObjects);
  m_NumAllocatedInstancedObjects = numObjects;
  m_NumInstancedObjects = 0;
  m_bIsInitialized = true;
}

void CInstancedObjectManager::Cleanup() {
  for (CInstancedObject& object : m_pInstancedObjectList) {
    object = CInstancedObject();
  }
  m_NumAllocatedInstancedObjects = 0;
  m_NumInstancedObjects = 0;
  m_bIsInitialized = false;
}

CInstancedObject* CInstancedObjectManager::GetNextInstancedObject() {
  // The limit is 0 before Initialize and after Cleanup, so both give null. With 2 objects allowed,
  // the third call gives null.
  if (m_NumInstancedObjects >= m_NumAllocatedInstancedObjects) {
    return nullptr;
  }
  return &m_pInstancedObjectList[m_NumInstancedObjects++];
}
