/*
 * Loads, culls and draws a mesh whose index buffer is a row of runs, one per used material in
 * ascending material order. Where a run starts is not stored: Read, Render and BuildDisplayList
 * each add up the lengths of the runs before it, so they must walk m_pActualMaterialsUsed in the
 * same order. Read needs the material list set first, has the vertex buffer count the indices, and
 * derives the used materials and pass flags from the counts. Clones borrow the usage arrays, while
 * copies own theirs.
 */
#include "Assets/Mesh.h"

#include <cstring>

#include "Assets/AssetManager.h"
#include "Assets/MaterialList.h"
#include "Console/GX/GX.h"
#include "System/Core/SysAssert.h"
#include "System/File/ReadErrorCheck.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"

namespace {
const u32 kCallbackEvery = 20;

// Without a graphics device the answer is false, so drawing follows the normal path.
bool InShadowPass() {
  const CGfxSys* gfx = CSystem::GetGfxDevice();
  return gfx != nullptr && gfx->GetRenderMode() == RENDER_SHADOW_MAP;
}
}  // namespace

// Both cull results start as partial, so a mesh that gets no result from a parent is tested by its
// own sphere.
CMesh::CMesh()
    : m_bIsHidden(0),
      m_bIsPrerendered(0),
      m_bIsAClone(0),
      m_bHasSpecularLighting(0),
      m_bHasUVAnim(0),
      m_bHasOpaque(0),
      m_bHasAlpha(0),
      m_bHasVertexAlpha(0),
      m_bHasTextureAlpha(0),
      m_bHasMaterialAlpha(0),
      m_bDrawBackFaces(0),
      m_Name(0),
      m_pMaterialList(nullptr),
      m_pMaterialUsageCount(nullptr),
      m_pActualMaterialsUsed(nullptr),
      m_ActualMaterialsUsed(0),
      m_uBoneIndexForArticulatedMesh(0xFFFF),
      m_BoneName(0),
      m_eParentCullResult(CCameraFrustum::m_kPartial),
      m_eCullResult(CCameraFrustum::m_kPartial),
      m_bUseColorOverride(0) {
  m_ColorOverride.m_uRGBA = 0;
}

CMesh::~CMesh() { Release(); }

// A clone's arrays belong to its source, so they are dropped here, not freed. The zero count
// leaves Render and BuildDisplayList no runs to walk.
void CMesh::FreeUsage() {
  if (!m_bIsAClone) {
    MemFree(m_pMaterialUsageCount);
    MemFree(m_pActualMaterialsUsed);
  }
  m_pMaterialUsageCount = nullptr;
  m_pActualMaterialsUsed = nullptr;
  m_ActualMaterialsUsed = 0;
}

bool CMesh::Read(CRiffFile& file, CRiffInfo* parentChunk, const CSkeleton* skeleton) {
  SysAssert(m_pMaterialList != nullptr, "CMesh::Read - no material list\n");
  const u32 m = m_pMaterialList->m_NumMaterials;
  MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapMaterialList);
  m_pMaterialUsageCount = static_cast<u32*>(MemCalloc(m == 0 ? 1 : m, sizeof(u32)));
  CBitSet& alpha = m_VertexBuffer.m_setAlphaUsage;
  // One bit per material, rounded up to whole bytes: 9 materials take 2 bytes. With no materials
  // one byte is still requested, so null means a failed allocation.
  alpha.m_pData = static_cast<u8*>(MemCalloc((m + 7) / 8 == 0 ? 1 : (m + 7) / 8, 1));
  alpha.m_Length = m;
  MemPopHeap();
  SysAssert(m_pMaterialUsageCount != nullptr && alpha.m_pData != nullptr, "CMesh::Read - out of memory\n");
  // Set before the vertex buffer reads, because the counts are still clear and that read has to
  // fill them through this pointer.
  m_VertexBuffer.m_pIndicesPerMaterial = m_pMaterialUsageCount;
  if (!m_VertexBuffer.Read(file, parentChunk, skeleton, m_pMaterialList)) {
    FreeUsage();
    return false;
  }
  m_BoundingSphere = m_VertexBuffer.m_oBoundingSphere;
  m_ActualMaterialsUsed = 0;
  for (u32 k = 0; k < m; ++k) {
    // Tested before unused materials are skipped, so the callbacks run at k = 0, 20, 40 and so on,
    // however few materials the mesh uses.
    if (k % kCallbackEvery == 0 && CReadCallbackManager::g_pReadCallbackManager != nullptr) {
      CReadCallbackManager::g_pReadCallbackManager->CallFunctions();
    }
    if (m_pMaterialUsageCount[k] == 0) {
      continue;
    }
    ++m_ActualMaterialsUsed;
    if (m_pMaterialList->HasUVAnim(k)) {
      m_bHasUVAnim = 1;
    }
    if (m_pMaterialList->HasAlpha(k)) {
      // Bits are added and not cleared, so one set during the vertex buffer's read survives an
      // opaque texture.
      alpha.Set(k);
    }
    // Each used material falls on one side, but the mesh can end up with both flags and then has
    // work in both passes.
    if (alpha.Test(k)) {
      m_bHasAlpha = 1;
    } else {
      m_bHasOpaque = 1;
    }
  }
  MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapMaterialList);
  // Allocated after the first loop because the number of used materials is known only then; each
  // entry takes two bytes.
  m_pActualMaterialsUsed = static_cast<u16*>(MemMalloc(m_ActualMaterialsUsed == 0 ? 2 : m_ActualMaterialsUsed * 2u));
  MemPopHeap();
  SysAssert(m_pActualMaterialsUsed != nullptr, "CMesh::Read - out of memory\n");
  // Counts of 6, 0 and 9 give the list 0, 2, with runs starting at 0 and 6. The cast needs
  // material indices to fit in 16 bits.
  for (u32 k = 0, j = 0; k < m; ++k) {
    if (m_pMaterialUsageCount[k] != 0) {
      m_pActualMaterialsUsed[j++] = static_cast<u16>(k);
    }
  }
  m_VertexBuffer.AllocateTriStrips(m_ActualMaterialsUsed);
  u32 start = 0;
  for (u32 j = 0; j < m_ActualMaterialsUsed; ++j) {
    const u32 run = m_pMaterialUsageCount[m_pActualMaterialsUsed[j]];
    if (!m_VertexBuffer.GenerateTriStripInfo(start, run, j)) {
      SysWarning("CMesh::Read - WARNING! a material run of %u indices holds no strip: refused\n", run);
      // The vertex data has been read by now, so the full Release is needed rather than FreeUsage
      // alone.
      Release();
      return false;
    }
    start += run;
  }
  return true;
}

void CMesh::RefreshAlphaList() {
  if (m_pMaterialList == nullptr || m_pMaterialUsageCount == nullptr) {
    return;  // an empty mesh: nothing read, or a refused read
  }
  CBitSet& alpha = m_VertexBuffer.m_setAlphaUsage;
  // Bounded by the bit set as well, whose length was fixed by the material count at the time of
  // Read.
  for (u32 k = 0; k < m_pMaterialList->m_NumMaterials && k < alpha.m_Length; ++k) {
    if (m_pMaterialUsageCount[k] == 0) {
      continue;
    }
    if (m_pMaterialList->HasUVAnim(k)) {
      m_bHasUVAnim = 1;
    }
    if (m_pMaterialList->HasAlpha(k)) {
      alpha.Set(k);
      m_bHasTextureAlpha = 1;
    }
    // The low byte of 0xRRGGBBAA is alpha, so 0xFFFFFF80 counts as translucent. This sets no bit
    // in the alpha set; Render looks at the colour itself.
    if ((m_pMaterialList->m_pMaterialList[k].materialColor & 0xFF) < 0xFF) {
      m_bHasMaterialAlpha = 1;
    }
    if (alpha.Test(k)) {
      m_bHasVertexAlpha = 1;
    }
    if (m_bHasVertexAlpha || m_bHasTextureAlpha || m_bHasMaterialAlpha) {
      m_bHasAlpha = 1;
    } else {
      m_bHasOpaque = 1;
    }
  }
}

CCameraFrustum::CullResult CMesh::Cull() {
  // A parent wholly inside or outside settles the result without a test. A sphere without a
  // positive radius can't be tested, so the mesh then takes the parent's result too.
  if (m_eParentCullResult == CCameraFrustum::m_kPartial && m_BoundingSphere.m_fRadius > 0.0f) {
    m_eCullResult = CPlatformGfx::TestSphereLocal(m_BoundingSphere);
  } else {
    m_eCullResult = m_eParentCullResult;
  }
  m_VertexBuffer.SetParentCullResult(m_eCullResult);
  return m_eCullResult;
}

void CMesh::Render(bool alpha, CSkeleton*, bool) {
  if (m_bIsHidden) {
    return;
  }
  const bool shadow = InShadowPass();
  if (alpha && shadow) {
    return;
  }
  // The alpha pass reuses the result of the opaque pass, so a mesh with both kinds must have its
  // opaque pass rendered first. A mesh with no opaque material has to cull here.
  const CCameraFrustum::CullResult r = alpha && m_bHasOpaque ? m_eCullResult : Cull();
  if (r == CCameraFrustum::m_kAllOut) {
    return;
  }
  // Clipping can be turned off just when the whole mesh is inside the frustum.
  GXSetClipMode(r == CCameraFrustum::m_kAllIn ? GX_CLIP_DISABLE : GX_CLIP_ENABLE);
  m_VertexBuffer.Select();
  const CBitSet& alphaBits = m_VertexBuffer.m_setAlphaUsage;
  u32 start = 0;
  for (u32 j = 0; j < m_ActualMaterialsUsed; ++j) {
    const u32 k = m_pActualMaterialsUsed[j];
    const u32 run = m_pMaterialUsageCount[k];
    const SMaterial& material = m_pMaterialList->m_pMaterialList[k];
    const u32 s = start;
    // Advanced before the tests below, so a skipped run still moves the start: with runs of 6 and
    // 9, the second starts at 6 even if the first is not drawn.
    start += run;
    // For a material with an opaque colour, the alpha bit decides which pass draws it. The shadow
    // pass ignores the bit, because its alpha call returned above and this is the one chance to
    // draw.
    if (!shadow && alphaBits.Test(k) != alpha && (material.materialColor & 0xFF) == 0xFF) {
      continue;
    }
    if (!material.isEnabled) {
      continue;
    }
    m_pMaterialList->Select(k);
    // Drawing back faces takes precedence over the shadow pass, which otherwise culls the opposite
    // side from normal drawing.
    const eKYVCull cull = m_bDrawBackFaces ? KYVCULL_NONE : shadow ? KYVCULL_BACK : KYVCULL_FRONT;
    CRenderStateManager::s_pRenderStateManager->SetCullMode(cull, false);
    const u32 c = m_bUseColorOverride ? CPlatformGfx::Color4To32(m_ColorOverride) : material.materialColor;
    // A packed colour of exactly 0 is drawn as opaque white, and this holds for an override as
    // well. Otherwise the bytes are split from the top: 0x11223380 gives red 0x11, green 0x22,
    // blue 0x33 and alpha 0x80.
    const GXColor reg = c == 0 ? GXColor{0xFF, 0xFF, 0xFF, 0xFF}
                               : GXColor{static_cast<u8>(c >> 24), static_cast<u8>(c >> 16), static_cast<u8>(c >> 8),
                                         static_cast<u8>(c)};
    GXSetTevColor(GX_TEVREG2, reg);
    // The last argument is the position in the used list, not the material index k, matching the
    // numbers given to GenerateTriStripInfo and BuildDisplayList.
    m_VertexBuffer.Render(s, run, static_cast<long>(j));
  }
}

// Repeats Read's walk over the runs, so it must come after a successful Read, and list j covers
// the same indices as strip entry j.
void CMesh::BuildDisplayList() {
  m_VertexBuffer.AllocateDisplayLists(m_ActualMaterialsUsed);
  u32 start = 0;
  for (u32 j = 0; j < m_ActualMaterialsUsed; ++j) {
    const u32 run = m_pMaterialUsageCount[m_pActualMaterialsUsed[j]];
    m_VertexBuffer.BuildDisplayList(start, run, static_cast<int>(j));
    start += run;
  }
}

// The target should hold no data of its own, since its array pointers are overwritten.
// m_pMaterialList is not assigned here, yet Render reads through it, so it has to be set
// separately.
void CMesh::Clone(const CMesh& mesh) {
  m_Name = mesh.m_Name;
  m_pMaterialUsageCount = mesh.m_pMaterialUsageCount;
  m_pActualMaterialsUsed = mesh.m_pActualMaterialsUsed;
  m_ActualMaterialsUsed = mesh.m_ActualMaterialsUsed;
  m_uBoneIndexForArticulatedMesh = mesh.m_uBoneIndexForArticulatedMesh;
  m_BoundingSphere = mesh.m_BoundingSphere;
  m_bIsHidden = mesh.m_bIsHidden;
  m_bHasUVAnim = mesh.m_bHasUVAnim;
  m_bHasOpaque = mesh.m_bHasOpaque;
  m_bHasAlpha = mesh.m_bHasAlpha;
  m_bDrawBackFaces = mesh.m_bDrawBackFaces;
  // Tells FreeUsage to leave the shared arrays to the source.
  m_bIsAClone = 1;
  m_VertexBuffer.Clone(mesh.m_VertexBuffer);
  m_bUseColorOverride = mesh.m_bUseColorOverride;
  m_ColorOverride = mesh.m_ColorOverride;
}

void CMesh::Copy(const CMesh& mesh) {
  m_Name = mesh.m_Name;
  m_bIsHidden = mesh.m_bIsHidden;
  m_bHasOpaque = mesh.m_bHasOpaque;
  m_bHasAlpha = mesh.m_bHasAlpha;
  m_bHasUVAnim = mesh.m_bHasUVAnim;
  m_bHasSpecularLighting = mesh.m_bHasSpecularLighting;
  // A source without a material list counts as having no materials, so no usage counts are copied.
  const u32 m = mesh.m_pMaterialList != nullptr ? mesh.m_pMaterialList->m_NumMaterials : 0;
  MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapMaterialList);
  m_pMaterialUsageCount = static_cast<u32*>(MemCalloc(m == 0 ? 1 : m, sizeof(u32)));
  m_pActualMaterialsUsed = static_cast<u16*>(MemMalloc(mesh.m_ActualMaterialsUsed == 0 ? 2 : mesh.m_ActualMaterialsUsed * 2u));
  MemPopHeap();
  SysAssert(m_pMaterialUsageCount != nullptr && m_pActualMaterialsUsed != nullptr, "CMesh::Copy - out of memory\n");
  std::memcpy(m_pMaterialUsageCount, mesh.m_pMaterialUsageCount, m * sizeof(u32));
  std::memcpy(m_pActualMaterialsUsed, mesh.m_pActualMaterialsUsed, mesh.m_ActualMaterialsUsed * sizeof(u16));
  m_ActualMaterialsUsed = mesh.m_ActualMaterialsUsed;
  // Marks the arrays as this mesh's own, so FreeUsage will free them.
  m_bIsAClone = 0;
  m_BoundingSphere = mesh.m_BoundingSphere;
  m_uBoneIndexForArticulatedMesh = mesh.m_uBoneIndexForArticulatedMesh;
  m_VertexBuffer.Copy(mesh.m_VertexBuffer);
  m_bDrawBackFaces = mesh.m_bDrawBackFaces;
  // Has to follow the vertex buffer's Copy, so that the buffer ends up with this mesh's counts,
  // which live as long as the mesh does.
  m_VertexBuffer.m_pIndicesPerMaterial = m_pMaterialUsageCount;
  m_bUseColorOverride = mesh.m_bUseColorOverride;
  m_ColorOverride = mesh.m_ColorOverride;
}

// The material list is left alone because it belongs to the mesh's owner, which shares it among
// its meshes.
void CMesh::Release() {
  FreeUsage();
  m_VertexBuffer.Release();
}

// Null turns the override off. The colour is copied, so the caller's object need not live on.
// Render still picks the pass by the material's own colour, so a translucent override does not
// move a run into the alpha pass.
void CMesh::SetColorOverride(const Color4* pColor) {
  m_bUseColorOverride = pColor != nullptr;
  m_ColorOverride.m_uRGBA = pColor != nullptr ? pColor->m_uRGBA : 0;
}

// Changes the shared material list, so the other meshes drawing from it are affected too.
void CMesh::DisableMaterial(u32 name) { m_pMaterialList->DisableByName(name); }

void CMesh::EnableAllMaterials() { m_pMaterialList->EnableAll(); }
