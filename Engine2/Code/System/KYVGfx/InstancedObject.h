// Instanced objects: many placed copies of a few small models (the chips of the chip stacks)
// driven by one skeleton-like pose. Each "bone" of an instanced object is one copy, tagged with
// the name id of the model it shows (0: none); the manager draws each model once per copy
// tagged with its name.
#pragma once

#include "Assets/AnimatableObject.h"
#include "Console/Types.h"
#include "Math/Mtx4x4f.h"

class CAnimation;
class CModel;

class CInstancedObject : public CAnimatableObject {
 public:
  CInstancedObject();
  ~CInstancedObject() override { Release(); }
  CInstancedObject(const CInstancedObject&) = delete;
  CInstancedObject& operator=(const CInstancedObject&) = delete;

  // numBones copies, all untagged, at identity, on "HeapRwAnimAnim".
  void Initialize(unsigned long numBones);
  void ApplyPose(CAnimation* anim, float time) override;
  void ApplyBlendedPose(CAnimation* a, float ta, CAnimation* b, float tb) override;
  // Each copy's final matrix: its pose rotation and position, then the object's placement.
  void FinishAnimation() override;
  // A bone at or beyond m_NumBones stops the program.
  void UpdateBoneInfo(unsigned long bone, u32 tag);
  // The first copy at or after start with that tag; -1 when none.
  int GetNextIndexMatchingInfo(u32 tag, int start) const;
  // An index at or beyond m_NumBones stops the program.
  const CMtx4x4f& GetMatrix(unsigned long index) const;
  void Release();

  u32 m_NumBones;
  CAnimation* m_pAnimPose;
  u32* m_pBoneInfo;
  CMtx4x4f* m_pFinalBonePositions;
  CMtx4x4f m_WorldMatrix;
};

class CInstancedObjectManager {
 public:
  struct CModelList {
    u32 modelName;
    CModel* pModel;  // not owned
    u32 currentBuffer;
    u32 maxInstances;
  };

  // The one manager, built on first use.
  static CInstancedObjectManager* Get();

  // numObjects instanced objects and room for numModels models.
  void Initialize(u32 numModels, u32 numObjects);
  // Destroys the objects and the model entries; every count and flag 0.
  void Cleanup();
  // The next object not handed out yet, or null.
  CInstancedObject* GetNextInstancedObject();
  // Beyond the room, or a null model, stops the program.
  void AddModel(u32 modelName, CModel* pModel, u32 maxInstances);
  // The model of the first entry of that name, or null.
  CModel* GetModel(u32 modelName) const;
  // For each model in order, each handed-out object in order, each copy tagged with the
  // model's name: the model drawn at the copy's matrix in the opaque pass.
  void RenderInstancedObjects();

  CInstancedObject* m_pInstancedObjectList = nullptr;
  u32 m_NumAllocatedInstancedObjects = 0;
  u32 m_NumInstancedObjects = 0;
  CModelList* m_pModelList = nullptr;
  u32 m_NumAllocatedModels = 0;
  u32 m_NumModels = 0;
  bool m_bIsInitialized = false;
};

// The manager once built, else null.
extern CInstancedObjectManager* g_pInstancedObjectManager;
