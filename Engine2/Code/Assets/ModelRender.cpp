// Drawing, culling, posing, overrides and bone queries of a model.
#include "Assets/Animation.h"
#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/SceneLights.h"
#include "Assets/Skeleton.h"
#include "Assets/TextureDictionary.h"
#include "Camera/Camera.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LightManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/OS/System.h"

namespace {
// The sphere of mesh 0 as the light set's current sphere, marked for upload.
void GiveSphere(CSceneLights* pLights, const CMesh& mesh) {
  pLights->m_BoundingSphere_NeverReadFromThis = mesh.m_BoundingSphere;
  pLights->m_pCurrentBoundingSphere = &pLights->m_BoundingSphere_NeverReadFromThis;
  pLights->m_bNeedsUpload = 1;
}
}  // namespace

// Draws one pass and is called once for the opaque and once for the alpha parts. The order inside
// matters: the active list and its flags are brought up to date first, because both the early
// return and Cull read them, then the matrices and lights are set, the vertices skinned if a new
// pose is waiting, and the meshes drawn.
void CModel::Render(bool alpha) {
  if (m_NumSubGeoms == 0) {
    return;
  }
  // Whatever changes which meshes are visible or how they blend sets this flag, and the list is
  // then rebuilt once, in whichever pass comes first.
  if (m_bGeomListVolatile) {
    m_bGeomListVolatile = 0;
    m_NumActiveSubGeoms = 0;
    m_bHasSpecularLighting = 0;
    m_bHasOpaque = 0;
    m_bHasAlpha = 0;
    for (u32 i = 0; i < m_NumSubGeoms; ++i) {
      CMesh& mesh = m_pSubGeomList[i];
      if (mesh.m_bIsHidden || mesh.m_bIsPrerendered) {
        continue;
      }
      m_pActiveSubGeomList[m_NumActiveSubGeoms++] = &mesh;
      if (mesh.m_bHasSpecularLighting) {
        m_bHasSpecularLighting = 1;
      }
      mesh.RefreshAlphaList();
      // Bits are numbered by the position in m_pSubGeomList: mesh 3 has its opaque bit at 6 and
      // its alpha bit at 7.
      if (m_setMeshOpaqueAlpha.Test(2 * i)) {
        m_bHasOpaque = 1;
      }
      // RefreshAlphaList has just run, so alpha the mesh reports now is added to the bits even if
      // the last scan did not find it. The bit is only ever set here, not cleared.
      if (m_setMeshOpaqueAlpha.Test(2 * i + 1) || mesh.m_bHasAlpha) {
        m_setMeshOpaqueAlpha.Set(2 * i + 1);
        m_bHasAlpha = 1;
      }
    }
  }
  if (!(alpha ? m_bHasAlpha : m_bHasOpaque)) {
    return;
  }
  const CullResult r = Cull();
  if (r == CCameraFrustum::m_kAllOut) {
    return;
  }
  const bool skinned = m_bIsSkinned && m_pSkeleton != nullptr;
  if (skinned) {
    m_pSkeleton->UploadSkeleton();
  }
  CSceneLights* pLights = CSceneLights::m_pCurrentLightSet;
  if (pLights == nullptr && m_LightSetID != 0) {
    CLightManager::SwitchToLightSet(m_LightSetID);
  }
  // The flag is lowered for this draw alone and put back at the end, since it is worked out only
  // when the list is rebuilt and would otherwise stay off.
  const u8 bSpecular = m_bHasSpecularLighting;
  if (m_bForceNoSpecularLighting) {
    m_bHasSpecularLighting = 0;
  }
  // Clipping is asked for only when the model crosses the frustum's edge, and not for skinned
  // models.
  const bool clip = r == CCameraFrustum::m_kPartial && !m_bIsSkinned;
  const bool unlit = m_LightSetID == 0;
  const bool specular = m_LightSetID != 0 && m_bHasSpecularLighting;
  if (!m_bIsArticulated) {
    if (pLights != nullptr) {
      pLights->m_InverseWorldspaceMatrix_NeverReadFromThis.Invert(m_WorldMatrix);
      pLights->m_pCurrentInverseWorldspaceMatrix = &pLights->m_InverseWorldspaceMatrix_NeverReadFromThis;
      pLights->m_bNeedsUpload = 1;
      pLights->UploadLights();
      GiveSphere(pLights, m_pSubGeomList[0]);
    }
    // A model that is not articulated is drawn under one matrix, so this is set up once. An
    // articulated one does it again for each mesh in the loop below.
    CPlatformGfx::Begin3D(&m_WorldMatrix, unlit, specular, m_bIsSkinned, clip);
  }
  // Skinning belongs to the first pass drawn in a frame: the opaque one, or the alpha one when
  // nothing is opaque. The flag is then cleared, so the second pass reuses the vertices until
  // FinishAnimation sets it again.
  if ((!alpha || !m_bHasOpaque) && !m_bInitSkeleton && m_bNeedsSoftwareSkinning) {
    if (skinned) {
      for (u32 j = 0; j < m_NumActiveSubGeoms; ++j) {
        if (!m_pActiveSubGeomList[j]->m_bIsHidden) {
          m_pActiveSubGeomList[j]->m_VertexBuffer.SkinVertices(m_pSkeleton);
        }
      }
    }
    m_bNeedsSoftwareSkinning = 0;
  }
  if (m_bIsArticulated && pLights != nullptr && m_LightSetID != 0) {
    GiveSphere(pLights, m_pSubGeomList[0]);
  }
  for (u32 j = 0; j < m_NumActiveSubGeoms; ++j) {
    CMesh* pMesh = m_pActiveSubGeomList[j];
    // The active list skips hidden meshes, so j is not the number the bits are stored under. The
    // distance from the start of the array gives the mesh's real index.
    const u32 i = static_cast<u32>(pMesh - m_pSubGeomList);
    if (!m_setMeshOpaqueAlpha.Test(2 * i + (alpha ? 1 : 0))) {
      continue;
    }
    if (m_bIsArticulated) {
      const u16 bone = pMesh->m_uBoneIndexForArticulatedMesh;
      // A mesh whose name matched no bone has an index outside the skeleton and is drawn with the
      // model's own matrix.
      const bool bound = m_pSkeleton != nullptr && bone < m_pSkeleton->m_NumBones;
      CPlatformGfx::Begin3D(bound ? &m_pSkeleton->m_pWorldspaceMatrices[bone] : &m_WorldMatrix, unlit, specular,
                            m_bIsSkinned, clip);
    }
    pMesh->SetParentCullResult(r);
    pMesh->Render(alpha, m_pSkeleton, m_bIsArticulated);
  }
  m_bHasSpecularLighting = bSpecular;
}

// In general the parent's result is passed on. Only an articulated model of several active meshes
// whose parent is partly visible gets a test of its own, with a sphere around the bones its meshes
// hang on. It relies on the active list and on the bone matrices of the last FinishAnimation.
CCameraFrustum::CullResult CModel::Cull() {
  const CGfxSys* gfx = CSystem::GetGfxDevice();
  const CCamera* camera = gfx != nullptr ? gfx->GetCurrentCamera() : nullptr;
  if (m_bIsArticulated && m_NumActiveSubGeoms > 1 && m_eParentCullResult == CCameraFrustum::m_kPartial &&
      m_pSkeleton != nullptr && camera != nullptr) {
    CVec3f centre(0.0f, 0.0f, 0.0f);
    u32 counted = 0;
    for (u32 j = 0; j < m_NumActiveSubGeoms; ++j) {
      const u16 bone = m_pActiveSubGeomList[j]->m_uBoneIndexForArticulatedMesh;
      if (bone < m_pSkeleton->m_NumBones) {
        centre = centre + CVec3f(m_pSkeleton->m_pWorldspaceMatrices[bone].mTrans);
        ++counted;
      }
    }
    if (counted > 0) {
      // The centre is the mean of the bone positions, and the radius reaches the far side of the
      // farthest mesh sphere. Bones at x = 0 and x = 4 with mesh radii 1 and 2 give centre 2,
      // reaches of 3 and 4, and so a radius of 4.
      centre = centre * (1.0f / static_cast<f32>(counted));
      f32 radius = 0.0f;
      for (u32 j = 0; j < m_NumActiveSubGeoms; ++j) {
        const CMesh& mesh = *m_pActiveSubGeomList[j];
        if (mesh.m_uBoneIndexForArticulatedMesh < m_pSkeleton->m_NumBones) {
          const CVec3f at(m_pSkeleton->m_pWorldspaceMatrices[mesh.m_uBoneIndexForArticulatedMesh].mTrans);
          const f32 reach = gLength(at - centre) + mesh.m_BoundingSphere.m_fRadius;
          radius = reach > radius ? reach : radius;
        }
      }
      if (radius > 0.0f) {
        m_eCullResult = camera->m_Frustum.TestSphere(CSphere(centre, radius));
        return m_eCullResult;
      }
    }
  }
  m_eCullResult = m_eParentCullResult;
  return m_eCullResult;
}

void CModel::BuildDisplayLists() {
  for (u32 i = 0; i < m_NumSubGeoms; ++i) {
    m_pSubGeomList[i].BuildDisplayList();
  }
}

// First step of a frame's animation: it changes only the pose. The skeleton's matrices follow in
// FinishAnimation, which has to run before Render for the new pose to be seen.
void CModel::ApplyPose(CAnimation* pCurrentAnim, float time) {
  if (m_pAnimPose == nullptr) {
    return;
  }
  pCurrentAnim->SetupToPlayOnSkeleton(m_pSkeleton);
  m_pAnimPose->SetPose(pCurrentAnim, time);
}

void CModel::ApplyBlendedPose(CAnimation* pCurrentAnim, float time, CAnimation* pBlendAnim, float delta) {
  if (m_pAnimPose == nullptr) {
    return;
  }
  pCurrentAnim->SetupToPlayOnSkeleton(m_pSkeleton);
  pBlendAnim->SetupToPlayOnSkeleton(m_pSkeleton);
  m_pAnimPose->SetBlendedPose(pCurrentAnim, time, pBlendAnim, delta);
}

void CModel::FinishAnimation() {
  if (m_pSkeleton == nullptr) {
    return;
  }
  if (m_bIsArticulated) {
    m_pSkeleton->ComputeArticulationData(m_WorldMatrix, m_pAnimPose);
  } else {
    m_pSkeleton->ComputeSkinningData(m_pAnimPose, m_WorldMatrix);
    // The matrices are new but the vertices are not yet; the next Render that gets past culling
    // skins them.
    m_bNeedsSoftwareSkinning = 1;
  }
}

void CModel::SetArticulated(bool bArticulated) {
  // Bones are looked up only on the change from off to on. Calling this again while it is on keeps
  // the bindings, so a mesh renamed in between needs it switched off and on.
  if (bArticulated && !m_bIsArticulated) {
    for (u32 i = 0; i < m_NumSubGeoms; ++i) {
      CMesh& mesh = m_pSubGeomList[i];
      mesh.m_uBoneIndexForArticulatedMesh = m_pSkeleton != nullptr ? m_pSkeleton->FindBone(mesh.m_Name) : CSkeleton::kNoBone;
    }
  }
  m_bIsArticulated = bArticulated;
  m_bGeomListVolatile = 1;
}

void CModel::SetMaterialTexture(unsigned long name, CHWImage* pImage) {
  if (m_pMaterialList != nullptr) {
    m_pMaterialList->SetMaterialTexture(static_cast<u32>(name), pImage);
  }
}

void CModel::SetMaterialTexture(unsigned long srcID, unsigned long textureName) {
  if (m_pTexDictionary == nullptr) {
    return;
  }
  const int slot = m_pTexDictionary->GetTextureIndex(static_cast<u32>(textureName), 0);
  // A negative slot means the name is not in the dictionary, and the material then keeps the
  // texture it has.
  if (slot >= 0) {
    SetMaterialTexture(srcID, m_pTexDictionary->GetTextureByIndex(static_cast<u32>(slot)));
  }
}

void CModel::ResetTextures() {
  if (m_pMaterialList != nullptr) {
    m_pMaterialList->ResetTextures();
  }
}

void CModel::SetMaterialColor(unsigned long name, const Color4* pColor) {
  if (m_pMaterialList != nullptr) {
    m_pMaterialList->SetMaterialColor(static_cast<u32>(name), pColor);
  }
  // A new colour can change whether a material blends, so the rebuild lets Render refresh each
  // visible mesh's alpha list.
  m_bGeomListVolatile = 1;
}

Color4 CModel::GetMaterialColor(unsigned long name) const {
  if (m_pMaterialList == nullptr) {
    Color4 none;
    none.m_uRGBA = 0;
    return none;
  }
  return m_pMaterialList->GetMaterialColor(static_cast<u32>(name));
}

void CModel::DisableMaterial(unsigned long name) {
  for (u32 i = 0; i < m_NumSubGeoms; ++i) {
    if (m_pSubGeomList[i].m_pMaterialList != nullptr) {
      m_pSubGeomList[i].DisableMaterial(static_cast<u32>(name));
    }
  }
}

void CModel::EnableAllMaterials() {
  for (u32 i = 0; i < m_NumSubGeoms; ++i) {
    if (m_pSubGeomList[i].m_pMaterialList != nullptr) {
      m_pSubGeomList[i].EnableAllMaterials();
    }
  }
}

void CModel::SetColor(const Color4* pColor) {
  for (u32 i = 0; i < m_NumSubGeoms; ++i) {
    m_pSubGeomList[i].SetColorOverride(pColor);
  }
}

void CModel::Hide(unsigned long name) {
  CMesh* pMesh = GetMeshByName(name);
  if (pMesh != nullptr && !pMesh->m_bIsHidden) {
    pMesh->m_bIsHidden = 1;
    m_bGeomListVolatile = 1;
  }
}

void CModel::Show(unsigned long name) {
  CMesh* pMesh = GetMeshByName(name);
  if (pMesh == nullptr) {
    return;
  }
  pMesh->m_bIsHidden = 0;
  m_bGeomListVolatile = 1;
  // The flags are raised at once for readers that come before the next Render, which counts them
  // again from the visible meshes.
  if (pMesh->m_bHasOpaque) {
    m_bHasOpaque = 1;
  }
  if (pMesh->m_bHasAlpha) {
    m_bHasAlpha = 1;
  }
}

void CModel::HideAll() {
  for (u32 i = 0; i < m_NumSubGeoms; ++i) {
    m_pSubGeomList[i].m_bIsHidden = 1;
  }
  m_bGeomListVolatile = 1;
}

void CModel::ShowAll() {
  for (u32 i = 0; i < m_NumSubGeoms; ++i) {
    m_pSubGeomList[i].m_bIsHidden = 0;
  }
  m_bGeomListVolatile = 1;
  // Both flags are set without looking at the meshes; the rebuild in the next Render replaces them
  // with the real values.
  m_bHasOpaque = 1;
  m_bHasAlpha = 1;
}

// The index is not checked and must be below m_NumSubGeoms.
CMesh* CModel::GetMesh(unsigned long index) const { return &m_pSubGeomList[index]; }

CMesh* CModel::GetMeshByName(unsigned long name) const {
  for (u32 i = 0; i < m_NumSubGeoms; ++i) {
    if (m_pSubGeomList[i].m_Name == name) {
      return &m_pSubGeomList[i];
    }
  }
  return nullptr;
}

void CModel::SetAllMeshesTwoSided() {
  for (u32 i = 0; i < m_NumSubGeoms; ++i) {
    m_pSubGeomList[i].m_bDrawBackFaces = 1;
  }
}

bool CModel::OnTheWay(u32 bone) const {
  return bone != 0 && m_pSkeleton != nullptr && m_pAnimPose != nullptr && bone < m_pSkeleton->m_NumBones &&
         bone < m_pAnimPose->m_NumBones;
}

// Adds up the pose's bone positions along the parents and takes the sum through the world matrix;
// rotations do not enter. For a chain 5, 2, 0 the positions of 5 and 2 are added and bone 0 ends
// the walk.
CVec3f CModel::CalculateWSPositionOfBone(unsigned long bone) const {
  CVec3f sum(0.0f, 0.0f, 0.0f);
  for (u32 b = static_cast<u32>(bone); OnTheWay(b); b = m_pSkeleton->GetParentIndex(b)) {
    sum = sum + m_pAnimPose->GetBonePosition(b);
  }
  return m_WorldMatrix.TransformVector(sum);
}

CMtx4x4f CModel::CalculateOSMatrixOfBone(unsigned long bone, bool, bool b2) const {
  CMtx4x4f m;
  if (b2) {
    m.mTrans = CVec4f(0.0f, -3.0f, -2.0f, 1.0f);
  }
  // Each step multiplies in the rotation and position of one bone, from the asked one up through
  // its parents. For bone 0 the loop does not run and the starting matrix is returned, with the
  // offset above if b2 is set.
  for (u32 b = static_cast<u32>(bone); OnTheWay(b); b = m_pSkeleton->GetParentIndex(b)) {
    CMtx4x4f local;
    local.SetRotationFromQuat(m_pAnimPose->GetBoneRotation(b));
    const CVec3f p = m_pAnimPose->GetBonePosition(b);
    local.mTrans = CVec4f(p.mAxis[0], p.mAxis[1], p.mAxis[2], 1.0f);
    m.PostMultiply(local);
  }
  return m;
}
