/*
 * Loads one numbered world from an asset file and draws its meshes in an opaque and an alpha pass.
 * ReadFromFile reads textures, then materials, then meshes, handing each result on to the next
 * step, and BuildBitSets condenses the mesh flags into bits. In a frame Cull has to run before
 * Render, since it fills m_setMeshDraw, the set of visible meshes that Render tests. That set is
 * indexed by mesh, while m_setMeshOpaqueAlphaUvanim is indexed by place in m_pMeshOrderList.
 */
#include "Assets/StaticWorld.h"

#include <new>

#include "Assets/AssetManager.h"
#include "Assets/AssetParts.h"
#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/RiffLists.h"
#include "Assets/SceneLights.h"
#include "Assets/TextureDictionary.h"
#include "Container/RiffFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"

u32 CStaticWorld::m_LastFile = 0;
u32 CStaticWorld::m_NextSequentialWorld = 0;
u32 CStaticWorld::m_NextSequentialWorldOffset = 0;

namespace {
SGeometryAssetAllocDesc GeometryHeaps() { return CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc(); }

SSequentialListState SequentialState() {
  return {CStaticWorld::m_LastFile, CStaticWorld::m_NextSequentialWorld, CStaticWorld::m_NextSequentialWorldOffset};
}

// Gives a bit set new storage of length bits, all clear, on the current heap.
void Resize(CBitSet& bits, u32 length) {
  // The set is destroyed and built again at the same address, so the caller must have the wanted
  // heap pushed.
  bits.~CBitSet();
  new (&bits) CBitSet(length);
}

// Leaves an empty but constructed set, which the member's own destructor can later destroy.
void Free(CBitSet& bits) {
  bits.~CBitSet();
  new (&bits) CBitSet();
}
}  // namespace

CStaticWorld::CStaticWorld()
    : m_pTexDictionary(nullptr),
      m_pMaterialList(nullptr),
      m_NumSubObjects(0),
      m_pSubObjectList(nullptr),
      m_pMeshOrderList(nullptr),
      m_Name(0) {}

CStaticWorld::~CStaticWorld() { Release(); }

bool CStaticWorld::ReadFromFile(const char* fileName, unsigned long worldIndex) {
  SysAssert(CAssetManager::s_pGlobalAssetManager != nullptr, "CStaticWorld::ReadFromFile - no asset manager\n");
  CRiffFile file;
  if (!file.Open(fileName, "", false, SYSID("HeapTemp"))) {
    return false;
  }
  m_Name = CStringToID(fileName);
  CRiffInfo form, world;
  // A file without the form holds no world.
  if (!gFindRiffChild(file, form, CRiffFile::kRiff, gRiffID("KYVD"), nullptr) ||
      !gFindIndexedList(file, form, "WRLD", m_Name, static_cast<u32>(worldIndex), SequentialState(), world)) {
    file.Close();
    return false;
  }
  const SGeometryAssetAllocDesc heaps = GeometryHeaps();
  bool ok = true;
  m_pTexDictionary = gReadTextureDictionary(file, world, heaps.heapTexDict, ok);
  m_pMaterialList = gReadMaterialList(file, world, m_pTexDictionary, heaps.heapMaterialList, ok);
  // ReadMeshes stands left of && so that it runs even when textures or materials failed; the
  // result still reports their failure.
  ok = ReadMeshes(file, world) && ok;
  gRememberListEnd(world, SequentialState());
  file.Ascend(&world);
  file.Ascend(&form);
  file.Close();
  BuildBitSets();
  return ok;
}

bool CStaticWorld::ReadMeshes(CRiffFile& file, CRiffInfo& world) {
  CRiffInfo objs;
  if (!gFindRiffList(file, objs, "OBJS", &world)) {
    return true;
  }
  u32 count = 0;
  if (!gReadMeshCount(file, objs, count)) {
    return false;
  }
  MemPushHeap(GeometryHeaps().heapGeometry);
  m_NumSubObjects = count;
  m_pSubObjectList = new CMesh[count == 0 ? 1 : count];
  m_pMeshOrderList = static_cast<u32*>(MemCalloc(count == 0 ? 1 : count, sizeof(u32)));
  SysAssert(m_pSubObjectList != nullptr && m_pMeshOrderList != nullptr, "CStaticWorld - out of memory for %u meshes\n",
            count);
  SysMessage("Reading %d objects from model\n", static_cast<int>(count));
  bool ok = true;
  for (u32 i = 0; i < count; ++i) {
    // Drawing order is file order. The entry is set before the search, so that a mesh without a
    // list has one too.
    m_pMeshOrderList[i] = i;
    CRiffInfo obj;
    if (!gFindRiffList(file, obj, "obj ", &objs)) {
      continue;  // a missing list leaves its mesh empty
    }
    CMesh& mesh = m_pSubObjectList[i];
    gReadMeshName(file, obj, mesh.m_Name);
    mesh.m_pMaterialList = m_pMaterialList;
    // Without a material list the mesh is not read and the result is false. Placing ok last lets
    // the remaining meshes be read after a failure.
    ok = m_pMaterialList != nullptr && mesh.Read(file, &obj, nullptr) && ok;
    mesh.SetParentCullResult(CCameraFrustum::m_kPartial);
    if (mesh.m_Name == kHiddenAtStart) {
      mesh.Hide();
    }
    file.Ascend(&obj);
  }
  MemPopHeap();
  file.Ascend(&objs);
  return ok;
}

void CStaticWorld::BuildBitSets() {
  MemPushHeap(GeometryHeaps().heapGeometry);
  // Three bits for each place i in the order list, so place 4 uses bits 12 (opaque), 13 (alpha)
  // and 14 (UV animation). They have to be rebuilt when the order list or the mesh flags change.
  Resize(m_setMeshOpaqueAlphaUvanim, 3 * m_NumSubObjects);
  Resize(m_setMeshDraw, m_NumSubObjects);
  MemPopHeap();
  for (u32 i = 0; i < m_NumSubObjects; ++i) {
    const CMesh& mesh = m_pSubObjectList[m_pMeshOrderList[i]];
    if (mesh.m_bHasOpaque) {
      m_setMeshOpaqueAlphaUvanim.Set(3 * i);
    }
    if (mesh.m_bHasAlpha) {
      m_setMeshOpaqueAlphaUvanim.Set(3 * i + 1);
    }
    if (mesh.m_bHasUVAnim) {
      m_setMeshOpaqueAlphaUvanim.Set(3 * i + 2);
    }
  }
}

void CStaticWorld::Cull() {
  CPlatformGfx::Begin3D(nullptr, false, false, false, false);
  if (m_setMeshDraw.m_pData == nullptr) {
    return;
  }
  m_setMeshDraw.ClearAll();
  for (u32 i = 0; i < m_NumSubObjects; ++i) {
    CMesh& mesh = m_pSubObjectList[i];
    mesh.SetParentCullResult(CCameraFrustum::m_kPartial);
    // A hidden mesh gets no bit, and the bits stay until the next Cull, so a mesh revealed by
    // ShowMesh is not drawn before then.
    if (!mesh.IsHidden() && mesh.Cull() != CCameraFrustum::m_kAllOut) {
      m_setMeshDraw.Set(i);
    }
  }
}

void CStaticWorld::Render(bool bAlpha) {
  CPlatformGfx::Begin3D(nullptr, false, false, false, false);
  CSceneLights* lights = CSceneLights::m_pCurrentLightSet;
  if (lights != nullptr) {
    // The world is lit in world space.
    lights->m_bNeedsUpload = lights->m_bNeedsUpload || lights->m_pCurrentInverseWorldspaceMatrix != nullptr;
    // Cleared after the line above has tested it: lights loaded for an object's space have to be
    // loaded again, while a set already in world space needs no new upload on this account.
    lights->m_pCurrentInverseWorldspaceMatrix = nullptr;
  }
  if (m_setMeshDraw.m_pData == nullptr) {
    return;
  }
  const u32 pass = bAlpha ? 1 : 0;
  for (u32 i = 0; i < m_NumSubObjects; ++i) {
    const u32 mesh = m_pMeshOrderList[i];
    // If place 2 holds mesh 5, draw bit 5 is tested together with bit 6 for the opaque pass or bit
    // 7 for the alpha pass. A mesh with both kinds is drawn in both passes.
    if (m_setMeshDraw.Test(mesh) && m_setMeshOpaqueAlphaUvanim.Test(3 * i + pass)) {
      m_pSubObjectList[mesh].Render(bAlpha, nullptr, false);
    }
  }
}

// Of meshes with equal names the first is found, so HideMesh and ShowMesh act on that one alone.
CMesh* CStaticWorld::GetMeshBySysID(unsigned long name) const {
  for (u32 i = 0; i < m_NumSubObjects; ++i) {
    if (m_pSubObjectList[i].m_Name == name) {
      return &m_pSubObjectList[i];
    }
  }
  return nullptr;
}

void CStaticWorld::HideMesh(unsigned long name) {
  CMesh* mesh = GetMeshBySysID(name);
  if (mesh != nullptr) {
    mesh->m_bIsHidden = 1;
  }
}

void CStaticWorld::ShowMesh(unsigned long name) {
  CMesh* mesh = GetMeshBySysID(name);
  if (mesh != nullptr) {
    mesh->m_bIsHidden = 0;
  }
}

CMesh* CStaticWorld::GetSubObject(int index) const {
  // The cast turns a negative index into a large one, -1 into 0xFFFFFFFF, so one comparison
  // rejects both ends.
  if (static_cast<u32>(index) >= m_NumSubObjects) {
    SysMessage("CStaticWorld: Trying to access a sub object that does not exist.\n");
    return nullptr;
  }
  return &m_pSubObjectList[index];
}

// The sequential statics stay, since they describe a place in the file and not this world.
void CStaticWorld::Release() {
  gReleaseAndDelete(m_pTexDictionary);
  gReleaseAndDelete(m_pMaterialList);
  gReleaseMeshes(m_pSubObjectList, m_NumSubObjects);
  MemFree(m_pMeshOrderList);
  m_pMeshOrderList = nullptr;
  Free(m_setMeshOpaqueAlphaUvanim);
  Free(m_setMeshDraw);
}
