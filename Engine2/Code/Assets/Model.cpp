#include "Assets/Model.h"

#include <new>

#include "Assets/Animation.h"
#include "Assets/AssetManager.h"
#include "Assets/ChunkReader.h"
#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/Skeleton.h"
#include "Assets/TextureDictionary.h"
#include "Container/RiffFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/ReadErrorCheck.h"
#include "System/Memory/Memory.h"

u32 CModel::m_LastFile = 0;
u32 CModel::m_NextSequentialGeom = 0;
u32 CModel::m_NextSequentialGeomOffset = 0;

namespace {
// The smallest LIST "obj ": its header and form type.
const u32 kMinObjBytes = 12;

SGeometryAssetAllocDesc GeometryHeaps() { return CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc(); }

}  // namespace

bool CModel::Find(CRiffFile& file, CRiffInfo& chunk, u32 id, u32 form, CRiffInfo* parent) {
  chunk = CRiffInfo();
  chunk.m_uType = id;
  chunk.m_uRiffType = form;
  return file.Descend(&chunk, parent);
}

bool CModel::FindList(CRiffFile& file, CRiffInfo& chunk, const char (&form)[5], CRiffInfo* parent) {
  return Find(file, chunk, CRiffFile::kList, gRiffID(form), parent);
}

bool CModel::FindChunk(CRiffFile& file, CRiffInfo& chunk, const char (&id)[5], CRiffInfo* parent) {
  return Find(file, chunk, gRiffID(id), 0, parent);
}

// The "info" name of a LIST "obj "; false (name left alone) when there is none.
bool CModel::ReadMeshName(CRiffFile& file, CRiffInfo& obj, u32& name) {
  CRiffInfo info;
  if (!FindChunk(file, info, "info", &obj)) {
    return false;
  }
  CChunkReader in(file, info, &obj);
  const bool ok = in.ReadU32(name);
  file.Ascend(&info);
  return ok;
}

// The "num " mesh count of LIST "OBJS"; false when it is missing or more lists than the rest
// of the list can hold.
bool CModel::ReadMeshCount(CRiffFile& file, CRiffInfo& objs, u32& count) {
  CRiffInfo num;
  if (!FindChunk(file, num, "num ", &objs)) {
    return false;
  }
  CChunkReader in(file, num, &objs);
  count = 0;
  if (!in.ReadU32(count) || !file.Ascend(&num)) {
    return false;
  }
  const u32 end = objs.m_uDataOffset + objs.m_uSize;
  const u32 at = file.Tell();
  return at <= end && static_cast<u64>(count) * kMinObjBytes <= end - at;
}
void CModel::CallReadCallbacks() {
  if (CReadCallbackManager::g_pReadCallbackManager != nullptr) {
    CReadCallbackManager::g_pReadCallbackManager->CallFunctions();
  }
}

CModel::CModel()
    : m_pTexDictionary(nullptr),
      m_pSkeleton(nullptr),
      m_pMaterialList(nullptr),
      m_bIsAClone(0),
      m_bHasSpecularLighting(0),
      m_bForceNoSpecularLighting(0),
      m_bMirrorAnimations(0),
      m_bIsArticulated(0),
      m_bHasOpaque(0),
      m_bHasAlpha(0),
      m_bIsSkinned(0),
      m_bNeedsSoftwareSkinning(1),
      m_NumSubGeoms(0),
      m_pSubGeomList(nullptr),
      m_bGeomListVolatile(1),
      m_NumActiveSubGeoms(0),
      m_pActiveSubGeomList(nullptr),
      m_bInitSkeleton(0),
      m_eParentCullResult(CCameraFrustum::m_kPartial),
      m_eCullResult(CCameraFrustum::m_kPartial),
      m_LightSetID(0),
      m_Name(0),
      m_pRealModel(nullptr),
      m_pAnimPose(nullptr) {}

CModel::~CModel() {
  Release();
  delete m_pAnimPose;
  m_pAnimPose = nullptr;
}

bool CModel::OpenGeometry(CRiffFile& file, CRiffInfo& form, CRiffInfo& clump, const char* fileName,
                          unsigned long geomIndex) {
  if (!file.Open(fileName, "", false, CStringToID("HeapTemp"))) {
    return false;
  }
  m_Name = CStringToID(fileName);
  if (!Find(file, form, CRiffFile::kRiff, gRiffID("KYVD"), nullptr)) {
    file.Close();
    return false;
  }
  if (m_LastFile == m_Name && m_NextSequentialGeom == geomIndex && m_NextSequentialGeomOffset != 0) {
    file.Seek(static_cast<s32>(m_NextSequentialGeomOffset), 0);
  } else {
    for (unsigned long i = 0; i < geomIndex; ++i) {
      CRiffInfo skipped;
      if (!FindList(file, skipped, "CLMP", &form) || !file.Ascend(&skipped)) {
        break;
      }
    }
  }
  m_NextSequentialGeom = static_cast<u32>(geomIndex + 1);
  m_LastFile = m_Name;
  m_NextSequentialGeomOffset = 0;
  if (!FindList(file, clump, "CLMP", &form)) {
    file.Close();
    return false;
  }
  return true;
}

void CModel::CloseGeometry(CRiffFile& file, CRiffInfo& form, CRiffInfo& clump) {
  m_NextSequentialGeomOffset = clump.m_uDataOffset + clump.m_uSize + (clump.m_uSize & 1);
  file.Ascend(&clump);
  file.Ascend(&form);
  file.Close();
}

bool CModel::ReadSkeletonAndMaterials(CRiffFile& file, CRiffInfo& clump, CTextureDictionary* pDictionary) {
  const SGeometryAssetAllocDesc heaps = GeometryHeaps();
  bool ok = true;
  CRiffInfo skel;
  if (FindChunk(file, skel, "SKEL", &clump)) {
    MemPushHeap(heaps.heapSkeleton);
    m_pSkeleton = new CSkeleton;
    MemPopHeap();
    if (!m_pSkeleton->Read(file, &skel)) {
      delete m_pSkeleton;
      m_pSkeleton = nullptr;
      ok = false;
    }
    file.Ascend(&skel);
  }
  CRiffInfo mtls;
  if (FindChunk(file, mtls, "MTLS", &clump)) {
    if (pDictionary == nullptr) {
      // Materials name textures of a dictionary the geometry does not have.
      SysWarning("CModel - materials without a texture dictionary\n");
      return false;
    }
    MemPushHeap(heaps.heapMaterialList);
    m_pMaterialList = new CMaterialList;
    MemPopHeap();
    m_pMaterialList->SetTextureDictionary(pDictionary);
    ok = m_pMaterialList->Read(file, &mtls) && ok;
    file.Ascend(&mtls);
  }
  return ok;
}

void CModel::AllocateMeshes(u32 count) {
  m_NumSubGeoms = count;
  m_pSubGeomList = new CMesh[count == 0 ? 1 : count];
  m_pActiveSubGeomList = static_cast<CMesh**>(MemCalloc(count == 0 ? 1 : count, sizeof(CMesh*)));
  SysAssert(m_pSubGeomList != nullptr && m_pActiveSubGeomList != nullptr, "CModel - out of memory for %u meshes\n",
            count);
  m_NumActiveSubGeoms = 0;
}

void CModel::CreatePose() {
  if (m_pSkeleton == nullptr) {
    return;
  }
  MemPushHeap(GeometryHeaps().heapAnimation);
  if (m_pAnimPose == nullptr) {
    m_pAnimPose = new CAnimation;
  }
  m_pAnimPose->CreateEmptyAnim(m_pSkeleton->m_NumBones);
  MemPopHeap();
}

bool CModel::ReadFromFile(const char* fileName, unsigned long geomIndex) {
  const SGeometryAssetAllocDesc heaps = GeometryHeaps();
  CRiffFile file;
  CRiffInfo form, clump;
  if (!OpenGeometry(file, form, clump, fileName, geomIndex)) {
    return false;
  }
  bool ok = true;
  CRiffInfo texd;
  if (FindList(file, texd, "TEXD", &clump)) {
    MemPushHeap(heaps.heapTexDict);
    m_pTexDictionary = new CTextureDictionary;
    MemPopHeap();
    ok = m_pTexDictionary->Read(file, &texd);
    file.Ascend(&texd);
  }
  ok = ReadSkeletonAndMaterials(file, clump, m_pTexDictionary) && ok;
  CRiffInfo objs;
  u32 count = 0;
  if (!FindList(file, objs, "OBJS", &clump) || !ReadMeshCount(file, objs, count)) {
    ok = false;
  } else {
    MemPushHeap(heaps.heapGeometry);
    AllocateMeshes(count);
    SysMessage("Reading %d objects from model\n", static_cast<int>(count));
    for (u32 i = 0; i < count; ++i) {
      CRiffInfo obj;
      if (!FindList(file, obj, "obj ", &objs)) {
        break;
      }
      CMesh& mesh = m_pSubGeomList[i];
      ReadMeshName(file, obj, mesh.m_Name);
      mesh.m_pMaterialList = m_pMaterialList;
      ok = m_pMaterialList != nullptr && mesh.Read(file, &obj, m_pSkeleton) && ok;
      file.Ascend(&obj);
    }
    MemPopHeap();
    file.Ascend(&objs);
    ScanSubGeoms(false);
  }
  CreatePose();
  CloseGeometry(file, form, clump);
  return ok;
}

void CModel::MarkUsedMaterials(const CMesh& mesh, u32 numMaterials, bool* pUsed) {
  for (u32 k = 0; k < numMaterials; ++k) {
    if (k % 20 == 0) {
      CallReadCallbacks();
    }
    if (mesh.m_pMaterialUsageCount != nullptr && mesh.m_pMaterialUsageCount[k] != 0) {
      pUsed[k] = true;
    }
  }
}

void CModel::Release() {
  if (!m_bIsAClone && m_pTexDictionary != nullptr) {
    m_pTexDictionary->Release();
    delete m_pTexDictionary;
  }
  m_pTexDictionary = nullptr;
  if (m_pSkeleton != nullptr) {
    m_pSkeleton->Release();
    delete m_pSkeleton;
    m_pSkeleton = nullptr;
  }
  if (m_pMaterialList != nullptr) {
    m_pMaterialList->Release();
    delete m_pMaterialList;
    m_pMaterialList = nullptr;
  }
  if (m_pSubGeomList != nullptr) {
    for (u32 i = 0; i < m_NumSubGeoms; ++i) {
      m_pSubGeomList[i].Release();
    }
    delete[] m_pSubGeomList;
    m_pSubGeomList = nullptr;
  }
  m_NumSubGeoms = 0;
  MemFree(m_pActiveSubGeomList);
  m_pActiveSubGeomList = nullptr;
  m_NumActiveSubGeoms = 0;
  if (m_pAnimPose != nullptr) {
    m_pAnimPose->Release();
  }
  m_setMeshOpaqueAlpha.~CBitSet();
  new (&m_setMeshOpaqueAlpha) CBitSet();
}

void CModel::ScanSubGeoms(bool refreshAlpha) {
  MemPushHeap(GeometryHeaps().heapGeometry);
  m_setMeshOpaqueAlpha.~CBitSet();
  new (&m_setMeshOpaqueAlpha) CBitSet(2 * m_NumSubGeoms);
  MemPopHeap();
  m_bHasOpaque = 0;
  m_bHasAlpha = 0;
  for (u32 i = 0; i < m_NumSubGeoms; ++i) {
    CMesh& mesh = m_pSubGeomList[i];
    if (refreshAlpha) {
      mesh.RefreshAlphaList();
    }
    if (mesh.m_VertexBuffer.m_bHasSkinningData) {
      m_bIsSkinned = 1;
    }
    if (mesh.m_bHasOpaque) {
      m_setMeshOpaqueAlpha.Set(2 * i);
      m_bHasOpaque = 1;
    }
    if (mesh.m_bHasAlpha) {
      m_setMeshOpaqueAlpha.Set(2 * i + 1);
      m_bHasAlpha = 1;
    }
  }
}
