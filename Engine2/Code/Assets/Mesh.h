// A mesh: one named object of a model or static world. Its vertex buffer holds the vertices
// and an index buffer cut into one run of strips per material of the owner's material list;
// the mesh keeps each material's run length, the materials it uses, which of them need the
// alpha pass, culling state and an optional colour that replaces every material's colour.
#pragma once

#include "Assets/wii/HWVertexBuffer.h"
#include "Camera/CameraFrustum.h"
#include "Console/Types.h"
#include "Geometry/Sphere.h"
#include "System/KYVGfx/Color4.h"

class CMaterialList;
class CRiffFile;
class CRiffInfo;
class CSkeleton;

class CMesh {
 public:
  CMesh();
  ~CMesh();
  CMesh(const CMesh&) = delete;
  CMesh& operator=(const CMesh&) = delete;

  // Reads the mesh's chunks from LIST "obj " parentChunk (the file just after "info");
  // m_pMaterialList is set. False, with what was read released, for malformed chunks or a
  // material run without a strip.
  bool Read(CRiffFile& file, CRiffInfo* parentChunk, const CSkeleton* skeleton);
  // Re-derives the alpha flags after material or texture changes; flags only accumulate.
  void RefreshAlphaList();
  void SetParentCullResult(CCameraFrustum::CullResult result) { m_eParentCullResult = result; }
  // Against the frustum of the current 3-D set-up while the parent is partial.
  CCameraFrustum::CullResult Cull();
  // Draws the runs of the pass; the owner has begun 3-D drawing. The last two arguments do
  // not change what is drawn.
  void Render(bool alpha, CSkeleton* skeleton, bool articulated);
  // One display list per used material.
  void BuildDisplayList();
  // Shares the source's vertex data (a skinned clone gets its own drawn positions); the
  // source must outlive it.
  void Clone(const CMesh& mesh);
  // A self-contained copy.
  void Copy(const CMesh& mesh);
  void Release();
  void SetColorOverride(const Color4* pColor);
  void DisableMaterial(u32 name);
  void EnableAllMaterials();
  void Hide() { m_bIsHidden = 1; }
  bool IsHidden() const { return m_bIsHidden != 0; }
  u32 GetName() const { return m_Name; }
  void SpecularLightingChanged() {}

  u8 m_bIsHidden : 1;
  u8 m_bIsPrerendered : 1;
  u8 m_bIsAClone : 1;
  u8 m_bHasSpecularLighting : 1;
  u8 m_bHasUVAnim : 1;
  u8 m_bHasOpaque : 1;
  u8 m_bHasAlpha : 1;
  u8 m_bHasVertexAlpha : 1;
  u8 m_bHasTextureAlpha : 1;
  u8 m_bHasMaterialAlpha : 1;
  u8 m_bDrawBackFaces : 1;
  u32 m_Name;
  CMaterialList* m_pMaterialList;
  u32* m_pMaterialUsageCount;
  u16* m_pActualMaterialsUsed;
  u16 m_ActualMaterialsUsed;
  u16 m_uBoneIndexForArticulatedMesh;
  u32 m_BoneName;
  CCameraFrustum::CullResult m_eParentCullResult;
  CCameraFrustum::CullResult m_eCullResult;
  CSphere m_BoundingSphere;
  CHWVertexBuffer m_VertexBuffer;
  u8 m_bUseColorOverride;
  Color4 m_ColorOverride;

 private:
  // Frees the usage arrays this mesh owns.
  void FreeUsage();
};
