/*
 * Loads a model from one indexed clump of a RIFF file and sums up which of its meshes need the
 * opaque and alpha passes. ReadFromFile drives the sequence: texture dictionary, skeleton and
 * materials, then the meshes, and last an empty pose sized by the skeleton. The order matters
 * because materials are read against the dictionary, and meshes against the materials and
 * skeleton. A part that fails makes the result false, but the others are still read and stay until
 * Release.
 */
#include "Assets/Model.h"

#include <new>

#include "Assets/Animation.h"
#include "Assets/AssetManager.h"
#include "Assets/AssetParts.h"
#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/RiffLists.h"
#include "Assets/Skeleton.h"
#include "Assets/TextureDictionary.h"
#include "Container/RiffFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/ReadErrorCheck.h"
#include "System/Memory/Memory.h"

// Static, so the position one model's load leaves behind is there for the next model.
u32 CModel::m_LastFile = 0;
u32 CModel::m_NextSequentialGeom = 0;
u32 CModel::m_NextSequentialGeomOffset = 0;

namespace {
SGeometryAssetAllocDesc GeometryHeaps() { return CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc(); }
}  // namespace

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

// Release empties the pose but keeps its object, which CreatePose can then fill again; the object
// itself is deleted here.
CModel::~CModel() {
  Release();
  delete m_pAnimPose;
  m_pAnimPose = nullptr;
}

// On success the file stays open inside the clump and the caller must finish with CloseGeometry.
// On failure it is closed already or was not opened.
bool CModel::OpenGeometry(CRiffFile& file, CRiffInfo& form, CRiffInfo& clump, const char* fileName,
                          unsigned long geomIndex) {
  if (!file.Open(fileName, "", false, SYSID("HeapTemp"))) {
    return false;
  }
  m_Name = CStringToID(fileName);
  if (!gFindRiffChild(file, form, CRiffFile::kRiff, gRiffID("KYVD"), nullptr) ||
      !gFindIndexedList(file, form, "CLMP", m_Name, static_cast<u32>(geomIndex), SequentialState(), clump)) {
    file.Close();
    return false;
  }
  return true;
}

void CModel::CloseGeometry(CRiffFile& file, CRiffInfo& form, CRiffInfo& clump) {
  // Recorded while the clump is still open; the two Ascend calls then leave the chunks in the
  // reverse order of entering them.
  gRememberListEnd(clump, SequentialState());
  file.Ascend(&clump);
  file.Ascend(&form);
  file.Close();
}

bool CModel::ReadSkeletonAndMaterials(CRiffFile& file, CRiffInfo& clump, CTextureDictionary* pDictionary) {
  const SGeometryAssetAllocDesc heaps = GeometryHeaps();
  bool ok = true;
  CRiffInfo skel;
  // A model without a skeleton chunk is valid. One whose skeleton fails to read is not, and
  // deleting it leaves m_pSkeleton either null or fully read.
  if (gFindRiffChunk(file, skel, "SKEL", &clump)) {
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
  m_pMaterialList = gReadMaterialList(file, clump, pDictionary, heaps.heapMaterialList, ok);
  return ok;
}

// At least one element of each is allocated even for 0 meshes, while m_NumSubGeoms keeps the real
// count. The active list has room for all the meshes and starts empty.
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
  m_pTexDictionary = gReadTextureDictionary(file, clump, heaps.heapTexDict, ok);
  // The call stands before ok, so it still runs when the dictionary failed; swapping the two would
  // skip it.
  ok = ReadSkeletonAndMaterials(file, clump, m_pTexDictionary) && ok;
  CRiffInfo objs;
  u32 count = 0;
  if (!gFindRiffList(file, objs, "OBJS", &clump) || !gReadMeshCount(file, objs, count)) {
    ok = false;
  } else {
    MemPushHeap(heaps.heapGeometry);
    AllocateMeshes(count);
    SysMessage("Reading %d objects from model\n", static_cast<int>(count));
    for (u32 i = 0; i < count; ++i) {
      CRiffInfo obj;
      // A list holding fewer objects than announced ends the loop without changing ok. The
      // remaining meshes stay as constructed and are still counted in m_NumSubGeoms.
      if (!gFindRiffList(file, obj, "obj ", &objs)) {
        break;
      }
      CMesh& mesh = m_pSubGeomList[i];
      gReadMeshName(file, obj, mesh.m_Name);
      // Must precede Read, which asserts on it. All the meshes share this one list.
      mesh.m_pMaterialList = m_pMaterialList;
      ok = m_pMaterialList != nullptr && mesh.Read(file, &obj, m_pSkeleton) && ok;
      // Done after a failed read too, so the next search starts behind this object.
      file.Ascend(&obj);
    }
    MemPopHeap();
    file.Ascend(&objs);
    // No refresh is needed because each mesh's Read has just derived its flags.
    ScanSubGeoms(false);
  }
  CreatePose();
  CloseGeometry(file, form, clump);
  return ok;
}

// Entries are set and not cleared, so one array can gather the materials of several meshes; the
// caller clears it beforehand. numMaterials must not exceed the material count the mesh was read
// with.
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
  // A clone shares the dictionary with its source and must not delete it; the skeleton, material
  // list and meshes are released in either case.
  if (!m_bIsAClone && m_pTexDictionary != nullptr) {
    m_pTexDictionary->Release();
    delete m_pTexDictionary;
  }
  m_pTexDictionary = nullptr;
  gReleaseAndDelete(m_pSkeleton);
  gReleaseAndDelete(m_pMaterialList);
  gReleaseMeshes(m_pSubGeomList, m_NumSubGeoms);
  // Frees just the array of pointers; the meshes they referred to went with m_pSubGeomList.
  MemFree(m_pActiveSubGeomList);
  m_pActiveSubGeomList = nullptr;
  m_NumActiveSubGeoms = 0;
  if (m_pAnimPose != nullptr) {
    m_pAnimPose->Release();
  }
  m_setMeshOpaqueAlpha.~CBitSet();
  // The member's destructor runs again when the model dies, so a fresh, empty set has to be built
  // in place of the destroyed one.
  new (&m_setMeshOpaqueAlpha) CBitSet();
}

void CModel::ScanSubGeoms(bool refreshAlpha) {
  MemPushHeap(GeometryHeaps().heapGeometry);
  m_setMeshOpaqueAlpha.~CBitSet();
  // Two bits per mesh, the even one for opaque and the odd one for alpha: mesh 3 uses bits 6 and
  // 7.
  new (&m_setMeshOpaqueAlpha) CBitSet(2 * m_NumSubGeoms);
  MemPopHeap();
  m_bHasOpaque = 0;
  m_bHasAlpha = 0;
  for (u32 i = 0; i < m_NumSubGeoms; ++i) {
    CMesh& mesh = m_pSubGeomList[i];
    // The refresh can change the flags read below, so it has to come first.
    if (refreshAlpha) {
      mesh.RefreshAlphaList();
    }
    if (mesh.m_VertexBuffer.m_bHasSkinningData) {
      // Set but not reset by this scan, unlike the opaque and alpha flags, which are rebuilt each
      // time.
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
