/*
 * Places and draws many copies of shared models from animation poses. The manager allocates its
 * object and model tables once, hands out objects in order and takes models by name id. An object
 * must be initialised and its copies tagged; after that, a pose call fills its animation pose and
 * FinishAnimation turns that into one matrix per copy. Rendering reads only those matrices, so a
 * new pose or world matrix has no effect until FinishAnimation has run again.
 */
#include "System/KYVGfx/InstancedObject.h"

#include "Assets/Animation.h"
#include "Assets/Model.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

CInstancedObjectManager* g_pInstancedObjectManager = nullptr;

CInstancedObject::CInstancedObject()
    : m_NumBones(0), m_pAnimPose(nullptr), m_pBoneInfo(nullptr), m_pFinalBonePositions(nullptr) {}

void CInstancedObject::Initialize(unsigned long numBones) {
  // Frees the arrays of an earlier call, so an object can be set up again with another count.
  Release();
  m_NumBones = static_cast<u32>(numBones);
  // Allocations up to the matching pop come from this heap, so no path may leave in between.
  MemPushHeap(SYSID("HeapRwAnimAnim"));
  m_pAnimPose = new CAnimation;
  m_pAnimPose->CreateEmptyAnim(numBones);
  // Zeroed memory leaves every copy with tag 0. A count of zero still allocates one element, which
  // keeps the pointers non-null while m_NumBones stays 0 and the loops do nothing.
  m_pBoneInfo = static_cast<u32*>(MemCalloc(numBones == 0 ? 1 : m_NumBones, sizeof(u32)));
  m_pFinalBonePositions = new CMtx4x4f[numBones == 0 ? 1 : numBones];
  MemPopHeap();
  SysAssert(m_pBoneInfo != nullptr && m_pFinalBonePositions != nullptr,
            "CInstancedObject::Initialize - out of memory for %lu copies\n", numBones);
  m_WorldMatrix.SetIdentity();
}

// Needs Initialize first, as the pose object is used unchecked. No skeleton is passed, since the
// bones here are independent copies.
void CInstancedObject::ApplyPose(CAnimation* anim, float time) {
  anim->SetupToPlayOnSkeleton(nullptr);
  m_pAnimPose->SetPose(anim, time);
}

void CInstancedObject::ApplyBlendedPose(CAnimation* a, float ta, CAnimation* b, float tb) {
  a->SetupToPlayOnSkeleton(nullptr);
  b->SetupToPlayOnSkeleton(nullptr);
  m_pAnimPose->SetBlendedPose(a, ta, b, tb);
}

void CInstancedObject::FinishAnimation() {
  for (u32 i = 0; i < m_NumBones; ++i) {
    CMtx4x4f m;
    m.SetRotationFromQuat(m_pAnimPose->GetBoneRotation(i));
    const CVec3f p = m_pAnimPose->GetBonePosition(i);
    m.mTrans = CVec4f(p.mAxis[0], p.mAxis[1], p.mAxis[2], 1.0f);
    // The placement comes after the copy's own transform: with an unrotated object at (10, 0, 0),
    // a copy posed at (1, 2, 3) ends at (11, 2, 3).
    m.PostMultiply(m_WorldMatrix);
    m_pFinalBonePositions[i] = m;
  }
}

void CInstancedObject::UpdateBoneInfo(unsigned long bone, u32 tag) {
  SysAssert(bone < m_NumBones, "CInstancedObject::UpdateBoneInfo: Bone number out of range!\n");
  m_pBoneInfo[bone] = tag;
}

// With tags {7, 0, 7} and tag 7, start 0 gives 0, start 1 gives 2 and start 3 gives -1. A negative
// start counts as 0.
int CInstancedObject::GetNextIndexMatchingInfo(u32 tag, int start) const {
  for (u32 i = start < 0 ? 0 : static_cast<u32>(start); i < m_NumBones; ++i) {
    if (m_pBoneInfo[i] == tag) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The reference points into the object's array and dies with Release or another Initialize.
const CMtx4x4f& CInstancedObject::GetMatrix(unsigned long index) const {
  SysAssert(index < m_NumBones, "CInstancedObject::GetMatrix - Index out of bounds!\n");
  return m_pFinalBonePositions[index];
}

// Pointers and count are reset, so the destructor may run after an explicit call.
void CInstancedObject::Release() {
  if (m_pAnimPose != nullptr) {
    m_pAnimPose->Release();
    delete m_pAnimPose;
    m_pAnimPose = nullptr;
  }
  MemFree(m_pBoneInfo);
  m_pBoneInfo = nullptr;
  delete[] m_pFinalBonePositions;
  m_pFinalBonePositions = nullptr;
  m_NumBones = 0;
}

CInstancedObjectManager* CInstancedObjectManager::Get() {
  static CInstancedObjectManager s_Manager;
  g_pInstancedObjectManager = &s_Manager;
  return &s_Manager;
}

void CInstancedObjectManager::Initialize(u32 numModels, u32 numObjects) {
  // Destroys the previous objects, so pointers handed out before this call must not be used again.
  Cleanup();
  // At least one element is allocated, but the recorded capacity stays as asked; with 0 nothing is
  // handed out.
  m_pInstancedObjectList = new CInstancedObject[numObjects == 0 ? 1 : numObjects];
  m_NumAllocatedInstancedObjects = numObjects;
  m_pModelList = new CModelList[numModels == 0 ? 1 : numModels]();
  m_NumAllocatedModels = numModels;
  m_bIsInitialized = true;
}

void CInstancedObjectManager::Cleanup() {
  delete[] m_pInstancedObjectList;
  delete[] m_pModelList;
  m_pInstancedObjectList = nullptr;
  m_pModelList = nullptr;
  m_NumAllocatedInstancedObjects = m_NumInstancedObjects = 0;
  m_NumAllocatedModels = m_NumModels = 0;
  m_bIsInitialized = false;
}

// Slots are not taken back one by one; only Cleanup resets the counter.
CInstancedObject* CInstancedObjectManager::GetNextInstancedObject() {
  if (m_NumInstancedObjects >= m_NumAllocatedInstancedObjects) {
    return nullptr;
  }
  return &m_pInstancedObjectList[m_NumInstancedObjects++];
}

void CInstancedObjectManager::AddModel(u32 modelName, CModel* pModel, u32 maxInstances) {
  SysAssert(m_NumModels < m_NumAllocatedModels,
            "CInstancedObjectManager::AddModel() - Tried to add more models than have been allocated!\n");
  SysAssert(pModel != nullptr, "CInstanceObjectManager::AddModel() - Tried to add a NULL model at index(%d) named(%s)\n",
            static_cast<int>(m_NumModels), GetStringFromSysID(modelName));
  // Names are not checked for duplicates. With two entries of one name, GetModel finds the first,
  // while rendering draws both at each matching copy.
  m_pModelList[m_NumModels++] = {modelName, pModel, 0, maxInstances};
}

CModel* CInstancedObjectManager::GetModel(u32 modelName) const {
  for (u32 i = 0; i < m_NumModels; ++i) {
    if (m_pModelList[i].modelName == modelName) {
      return m_pModelList[i].pModel;
    }
  }
  return nullptr;
}

void CInstancedObjectManager::RenderInstancedObjects() {
  for (u32 m = 0; m < m_NumModels; ++m) {
    const CModelList& entry = m_pModelList[m];
    for (u32 o = 0; o < m_NumInstancedObjects; ++o) {
      const CInstancedObject& object = m_pInstancedObjectList[o];
      // Each search resumes just after the last hit, so every matching copy is visited once.
      for (int i = object.GetNextIndexMatchingInfo(entry.modelName, 0); i >= 0;
           i = object.GetNextIndexMatchingInfo(entry.modelName, i + 1)) {
        // Overwrites the shared model's own matrix, which keeps the last drawn copy's placement
        // afterwards.
        entry.pModel->m_WorldMatrix = object.GetMatrix(static_cast<unsigned long>(i));
        entry.pModel->Render(false);
      }
    }
  }
}
