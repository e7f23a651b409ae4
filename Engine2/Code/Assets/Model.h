// A model: one geometry of a model file (RIFF form "KYVD", one LIST "CLMP" per geometry
// holding LIST "TEXD", "SKEL", "MTLS" and LIST "OBJS" in that order; LIST "OBJS" is "num "
// then one LIST "obj " per mesh, each "info" (the mesh's name id) and the mesh's chunks).
// It owns its texture dictionary (shared by clones), skeleton, material list, meshes and
// pose, is placed by its world matrix and draws in an opaque and an alpha pass, skinning its
// vertices once a frame.
#pragma once

#include "Assets/AnimatableObject.h"
#include "Assets/RiffLists.h"
#include "Camera/CameraFrustum.h"
#include "Console/Types.h"
#include "Container/BitSet.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"
#include "System/KYVGfx/Color4.h"

class CAnimation;
class CAssetIndex;
class CHWImage;
class CMaterialList;
class CMesh;
class CRiffFile;
class CRiffInfo;
class CSkeleton;
class CTable;
class CTextureDictionary;

class CModel : public CAnimatableObject {
 public:
  using CullResult = CCameraFrustum::CullResult;

  CModel();
  ~CModel() override;
  CModel(const CModel&) = delete;
  CModel& operator=(const CModel&) = delete;

  // Geometry geomIndex of the file. False for a file that cannot be opened, lacks the form or
  // the geometry, has no LIST "OBJS", or whose chunks are malformed (what was read is kept).
  bool ReadFromFile(const char* fileName, unsigned long geomIndex);
  // Only the meshes pMeshTable holds an integer under, and the textures their materials and
  // the swap table need; with an index the file is not scanned.
  bool ReadSelectedMeshesFromFile(const char* fileName, const CTable* pMeshTable, const CTable* pTextureSwapTable,
                                  const CAssetIndex* pAssetIndex, unsigned long geomIndex, bool bLoadDefaultSwaps);
  bool CopySelectedMeshesFromMemory(const CModel* pModel, unsigned long name, const CTable* pMeshTable,
                                    const CTable* pTextureSwapTable, bool bLoadDefaultSwaps);
  // Shares the dictionary and vertex data; the visible meshes only. The flag must be false.
  CModel* CloneModel(bool a_bCloneHiddenGeoms) const;
  void CloneModel(const CModel& a_rOriginal, bool a_bCloneHiddenGeoms);
  // One mesh slot per SysID item of the list, filled with the source's meshes of that name.
  CModel* CloneModelSubGeoms(CTable* pSubGeomList) const;
  void CloneModelSubGeoms(const CModel& a_rOriginal, CTable* pSubGeomList);
  void Release();

  void Render(bool alpha);
  CullResult Cull();
  void SetParentCullResult(CullResult result) { m_eParentCullResult = result; }
  void BuildDisplayLists();

  // Binds the animation to the skeleton and samples it into the pose; nothing without a pose.
  void ApplyPose(CAnimation* pCurrentAnim, float time) override;
  // Both bound, pCurrentAnim at time blended towards pBlendAnim by delta.
  void ApplyBlendedPose(CAnimation* pCurrentAnim, float time, CAnimation* pBlendAnim, float delta) override;
  // Turns the pose into the skeleton's matrices.
  void FinishAnimation() override;
  // Binds each mesh to the bone of its name when switching on.
  void SetArticulated(bool bArticulated);

  void SetMaterialTexture(unsigned long name, CHWImage* pImage);
  // The dictionary's texture of that name, when present.
  void SetMaterialTexture(unsigned long srcID, unsigned long textureName);
  void ResetTextures();
  void SetMaterialColor(unsigned long name, const Color4* pColor);
  Color4 GetMaterialColor(unsigned long name) const;
  void DisableMaterial(unsigned long name);
  void EnableAllMaterials();
  // Every mesh's colour override; null removes it.
  void SetColor(const Color4* pColor);

  // The first mesh of that name.
  void Hide(unsigned long name);
  void Show(unsigned long name);
  void HideAll();
  void ShowAll();
  CMesh* GetMesh(unsigned long index) const;
  CMesh* GetMeshByName(unsigned long name) const;
  void SetAllMeshesTwoSided();

  // Walking from bone to bone 0 (not included) through the pose.
  CVec3f CalculateWSPositionOfBone(unsigned long bone) const;
  CMtx4x4f CalculateOSMatrixOfBone(unsigned long bone, bool, bool b2) const;

  // Two bits a mesh: has opaque parts, has alpha parts.
  void ScanSubGeoms(bool refreshAlpha);

  CTextureDictionary* m_pTexDictionary;
  CSkeleton* m_pSkeleton;
  CMaterialList* m_pMaterialList;
  u8 m_bIsAClone : 1;
  u8 m_bHasSpecularLighting : 1;
  u8 m_bForceNoSpecularLighting : 1;
  u8 m_bMirrorAnimations : 1;
  u8 m_bIsArticulated : 1;
  u8 m_bHasOpaque : 1;
  u8 m_bHasAlpha : 1;
  u8 m_bIsSkinned : 1;
  u8 m_bNeedsSoftwareSkinning : 1;
  CBitSet m_setMeshOpaqueAlpha;
  u32 m_NumSubGeoms;
  CMesh* m_pSubGeomList;
  u8 m_bGeomListVolatile;
  u32 m_NumActiveSubGeoms;
  CMesh** m_pActiveSubGeomList;
  u8 m_bInitSkeleton;
  CMtx4x4f m_WorldMatrix;
  CMtx4x4f m_HeadScaleMatrix;
  CullResult m_eParentCullResult;
  CullResult m_eCullResult;
  u32 m_LightSetID;
  u32 m_Name;
  CModel* m_pRealModel;
  CAnimation* m_pAnimPose;

  // The geometry read last: its file, the index that would come next and the file offset of
  // the LIST "CLMP" after it (0: none).
  static u32 m_LastFile;
  static u32 m_NextSequentialGeom;
  static u32 m_NextSequentialGeomOffset;

 private:
  // Opens the file and descends into the form and the geometry's LIST "CLMP"; false with the
  // file closed.
  bool OpenGeometry(CRiffFile& file, CRiffInfo& form, CRiffInfo& clump, const char* fileName,
                    unsigned long geomIndex);
  // Records the next geometry's offset, leaves the list and the form and closes the file.
  void CloseGeometry(CRiffFile& file, CRiffInfo& form, CRiffInfo& clump);
  // "SKEL" then "MTLS" with the dictionary given; false for a malformed chunk.
  bool ReadSkeletonAndMaterials(CRiffFile& file, CRiffInfo& clump, CTextureDictionary* pDictionary);
  // The mesh array and active list of count empty slots on the current heap.
  void AllocateMeshes(u32 count);
  // Gives the material list the model's dictionary in place of the one of names it was read
  // with; false, the list left without one (drawn untextured), when the two differ in size.
  bool BindDictionary();
  // The pose of the skeleton's bones, when there is a skeleton.
  void CreatePose();
  // The skeleton cloned, the material list cloned and the source's articulated flag.
  void CloneSharedParts(const CModel& a_rOriginal);
  // Whether a bone query goes on through bone: not bone 0, and a bone of the skeleton and
  // the pose (a root's missing parent ends the walk).
  bool OnTheWay(u32 bone) const;
  // Marks the materials a mesh uses, calling the read callbacks every 20 materials.
  static void MarkUsedMaterials(const CMesh& mesh, u32 numMaterials, bool* pUsed);
  static void CallReadCallbacks();
  // The sequential-geometry statics, for the indexed-list search.
  static SSequentialListState SequentialState() {
    return {m_LastFile, m_NextSequentialGeom, m_NextSequentialGeomOffset};
  }
};
