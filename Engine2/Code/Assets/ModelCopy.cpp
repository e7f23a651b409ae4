// The model operations that build from a selection of meshes: selective reads (with and
// without an asset index), copies from a loaded model, and clones that share its data.
#include "Assets/AssetIndex.h"
#include "Assets/AssetManager.h"
#include "Assets/AssetParts.h"
#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/Skeleton.h"
#include "Assets/TextureDictionary.h"
#include "Container/RiffFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/ReadErrorCheck.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {
SGeometryAssetAllocDesc GeometryHeaps() { return CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc(); }

// Only the presence of an integer under the name counts and its value is dropped, so an entry of 0
// selects a mesh just as an entry of 1 does.
bool Selected(const CTable* pMeshTable, u32 name) {
  int value;
  return pMeshTable->TryToGetInteger(name, value);
}

// One byte a material, all false, on "HeapTemp".
bool* NewUsedMaterials(const CMaterialList* pMaterialList) {
  const u32 count = pMaterialList != nullptr ? pMaterialList->m_NumMaterials : 0;
  MemPushHeap(SYSID("HeapTemp"));
  // A count of zero still allocates one byte, so a null result can only mean that the heap is full
  // and the assert below does not fire for a model without materials. The caller releases the
  // marks with MemFree.
  bool* pUsed = static_cast<bool*>(MemCalloc(count == 0 ? 1 : count, sizeof(bool)));
  MemPopHeap();
  SysAssert(pUsed != nullptr, "CModel - out of memory for %u material marks\n", count);
  return pUsed;
}

u32 NumMaterials(const CMaterialList* pMaterialList) {
  return pMaterialList != nullptr ? pMaterialList->m_NumMaterials : 0;
}
}  // namespace

// The textures come first in the file, but which of them are needed is known only once the meshes
// are read. So the clump is gone through twice: a dictionary of names lets the materials be read,
// the selected meshes then mark the materials they use, and a jump back to "TEXD" loads the
// textures for those marks. Failures after the geometry is open are gathered in ok while the
// reading goes on, so a false result can still leave a partly filled model.
bool CModel::ReadSelectedMeshesFromFile(const char* fileName, const CTable* pMeshTable,
                                        const CTable* pTextureSwapTable, const CAssetIndex* pAssetIndex,
                                        unsigned long geomIndex, bool bLoadDefaultSwaps) {
  SysAssert(pMeshTable != nullptr, "CModel::ReadSelectedMeshesFromFile - no mesh table for %s\n", fileName);
  const SGeometryAssetAllocDesc heaps = GeometryHeaps();
  CRiffFile file;
  CRiffInfo form, clump;
  if (!OpenGeometry(file, form, clump, fileName, geomIndex)) {
    return false;
  }
  // This is the position just inside the clump, ahead of "TEXD", kept for the second pass over the
  // textures.
  const u32 texDictLocation = file.Tell();
  MemPushHeap(heaps.heapTexDict);
  CTextureDictionary* pNames = new CTextureDictionary;
  MemPopHeap();
  bool ok = true;
  if (pAssetIndex != nullptr) {
    MemPushHeap(heaps.heapTexDict);
    pNames->CreateMinimalFromIndex(pAssetIndex);
    MemPopHeap();
  } else {
    CRiffInfo texd;
    // A clump without this list does not clear ok here, but no final dictionary is made later
    // either, and BindDictionary then reports false if the model has a material list.
    if (gFindRiffList(file, texd, "TEXD", &clump)) {
      MemPushHeap(heaps.heapTexDict);
      ok = pNames->ReadMinimal(file, &texd);
      MemPopHeap();
      file.Ascend(&texd);
    }
  }
  // The call stands to the left of && so that it runs even when ok is already false. The other
  // reads below keep the same order for the same reason.
  ok = ReadSkeletonAndMaterials(file, clump, pNames) && ok;

  MemPushHeap(heaps.heapGeometry);
  CRiffInfo objs;
  u32 count = 0;
  if (!gFindRiffList(file, objs, "OBJS", &clump) || !gReadMeshCount(file, objs, count)) {
    ok = false;
    MemPopHeap();
  } else {
    // The table's item count is the upper limit for meshes. Names the file does not have leave
    // slots unused, and m_NumSubGeoms is cut to the number really read after the loop.
    const u32 slots = pMeshTable->m_iNumItems > 0 ? static_cast<u32>(pMeshTable->m_iNumItems) : 0;
    AllocateMeshes(slots);
    SysMessage("Reading %d objects from model\n", static_cast<int>(slots));
    bool* pUsed = NewUsedMaterials(m_pMaterialList);
    u32 read = 0;
    const u32 numMeshes = pAssetIndex != nullptr ? pAssetIndex->m_IndexSizes[ASSET_MESH] : count;
    // The loop ends as soon as the slots are full. With a table of two names whose meshes are at
    // positions 1 and 4 of ten, read reaches 2 after i = 4 and the other five are not looked at.
    for (u32 i = 0; i < numMeshes && read < slots; ++i) {
      CRiffInfo obj;
      u32 name = 0;
      if (pAssetIndex != nullptr) {
        name = pAssetIndex->GetNameByIndex(ASSET_MESH, i);
        if (!Selected(pMeshTable, name)) {
          continue;
        }
        const u32 offset = pAssetIndex->GetOffsetByIndex(ASSET_MESH, i);
        // An indexed offset is a position in the whole file, so one that lies before the contents
        // of "OBJS" is refused before the seek.
        const bool found = offset >= objs.m_uDataOffset && file.Seek(static_cast<s32>(offset), 0) &&
                           gFindRiffList(file, obj, "obj ", &objs);
        SysAssert(found, "Descend failed, n00b!\n");
      } else {
        CallReadCallbacks();
        if (!gFindRiffList(file, obj, "obj ", &objs)) {
          break;
        }
        gReadMeshName(file, obj, name);
        if (!Selected(pMeshTable, name)) {
          // The list has to be left before the next round, which looks for the following "obj "
          // inside "OBJS" and not inside this mesh.
          file.Ascend(&obj);
          continue;
        }
      }
      CMesh& mesh = m_pSubGeomList[read++];
      mesh.m_Name = name;
      mesh.m_pMaterialList = m_pMaterialList;
      // Without a material list the mesh is not read, yet it keeps its slot and name, and the
      // whole read reports false.
      ok = m_pMaterialList != nullptr && mesh.Read(file, &obj, m_pSkeleton) && ok;
      MarkUsedMaterials(mesh, NumMaterials(m_pMaterialList), pUsed);
      file.Ascend(&obj);
    }
    m_NumSubGeoms = read;
    MemPopHeap();

    // The file now stands behind the meshes and "TEXD" lies before them, so the search needs this
    // seek to find it.
    file.Seek(static_cast<s32>(texDictLocation), 0);
    CRiffInfo texd;
    if (gFindRiffList(file, texd, "TEXD", &clump)) {
      MemPushHeap(heaps.heapTexDict);
      m_pTexDictionary = new CTextureDictionary;
      // The final dictionary starts from the names already gathered and ReadSelected then works on
      // it with the marks in pUsed, which therefore must stay allocated until after that call.
      m_pTexDictionary->CopyMinimal(pNames);
      ok = m_pTexDictionary->ReadSelected(file, &texd, m_pMaterialList, pUsed, pTextureSwapTable, pAssetIndex,
                                          bLoadDefaultSwaps) &&
           ok;
      MemPopHeap();
    }
    MemFree(pUsed);
  }
  // This must come before pNames is deleted: it replaces or clears the material list's dictionary
  // pointer, which would otherwise go on pointing at the freed names.
  ok = BindDictionary() && ok;
  ScanSubGeoms(true);
  CreatePose();
  pNames->Release();
  delete pNames;
  CloseGeometry(file, form, clump);
  return ok;
}

// Makes the same selection as the file read, but from a model in memory, whose meshes are copied
// into this model's own slots. The marks are collected mesh by mesh and must be complete before
// CopySelected uses them. The result is true even when no mesh matches, in which case the model
// has no meshes.
bool CModel::CopySelectedMeshesFromMemory(const CModel* pModel, unsigned long name, const CTable* pMeshTable,
                                          const CTable* pTextureSwapTable, bool bLoadDefaultSwaps) {
  const SGeometryAssetAllocDesc heaps = GeometryHeaps();
  m_Name = static_cast<u32>(name);
  if (pModel->m_pSkeleton != nullptr) {
    MemPushHeap(heaps.heapSkeleton);
    m_pSkeleton = new CSkeleton;
    m_pSkeleton->Copy(pModel->m_pSkeleton);
    MemPopHeap();
  }
  if (pModel->m_pMaterialList != nullptr) {
    MemPushHeap(heaps.heapMaterialList);
    m_pMaterialList = pModel->m_pMaterialList->Clone();
    MemPopHeap();
  }
  MemPushHeap(heaps.heapGeometry);
  const u32 slots = pMeshTable->m_iNumItems > 0 ? static_cast<u32>(pMeshTable->m_iNumItems) : 0;
  AllocateMeshes(slots);
  SysMessage("Reading %d objects from model\n", static_cast<int>(slots));
  bool* pUsed = NewUsedMaterials(m_pMaterialList);
  u32 copied = 0;
  for (u32 i = 0; i < pModel->m_NumSubGeoms && copied < slots; ++i) {
    const CMesh& source = pModel->m_pSubGeomList[i];
    if (!Selected(pMeshTable, source.m_Name)) {
      continue;
    }
    CMesh& mesh = m_pSubGeomList[copied++];
    mesh.m_pMaterialList = m_pMaterialList;
    mesh.m_Name = source.m_Name;
    mesh.Copy(source);
    MarkUsedMaterials(mesh, NumMaterials(m_pMaterialList), pUsed);
  }
  MemPopHeap();
  m_NumSubGeoms = copied;
  if (pModel->m_pTexDictionary != nullptr) {
    MemPushHeap(heaps.heapTexDict);
    m_pTexDictionary = new CTextureDictionary;
    m_pTexDictionary->CopyMinimal(pModel->m_pTexDictionary);
    m_pTexDictionary->CopySelected(pModel->m_pTexDictionary, m_pMaterialList, pUsed, pTextureSwapTable,
                                   bLoadDefaultSwaps);
    MemPopHeap();
  }
  // The result is not passed on: if the two dictionaries differ in size, the copy is left without
  // a bound dictionary and the function still returns true.
  BindDictionary();
  MemFree(pUsed);
  ScanSubGeoms(true);
  CreatePose();
  return true;
}

bool CModel::BindDictionary() {
  if (m_pMaterialList == nullptr) {
    return true;
  }
  const CTextureDictionary* pBound = m_pMaterialList->m_pTextureDictionary;
  // A list bound to nothing takes the model's dictionary as it is. Otherwise the texture counts
  // must agree: 12 names against 12 textures binds, 12 against 10 falls through to the clearing
  // below.
  if (m_pTexDictionary != nullptr && (pBound == nullptr || pBound->m_NumTextures == m_pTexDictionary->m_NumTextures)) {
    m_pMaterialList->SetTextureDictionary(m_pTexDictionary);
    return true;
  }
  m_pMaterialList->m_pTextureDictionary = nullptr;
  return false;
}

void CModel::CloneSharedParts(const CModel& a_rOriginal) {
  const SGeometryAssetAllocDesc heaps = GeometryHeaps();
  // Only the pointer is taken over and no reference is counted here, so the dictionary has to stay
  // alive for as long as the clone uses it. The skeleton and the material list become objects of
  // the clone's own.
  m_pTexDictionary = a_rOriginal.m_pTexDictionary;
  if (a_rOriginal.m_pSkeleton != nullptr) {
    MemPushHeap(heaps.heapSkeleton);
    m_pSkeleton = new CSkeleton;
    m_pSkeleton->Clone(a_rOriginal.m_pSkeleton);
    MemPopHeap();
  }
  if (a_rOriginal.m_pMaterialList != nullptr) {
    MemPushHeap(heaps.heapMaterialList);
    m_pMaterialList = a_rOriginal.m_pMaterialList->Clone();
    MemPopHeap();
  }
  m_bIsArticulated = a_rOriginal.m_bIsArticulated;
  m_bIsAClone = 1;
  m_Name = a_rOriginal.m_Name;
}

void CModel::CloneModel(const CModel& a_rOriginal, bool a_bCloneHiddenGeoms) {
  SysAssert(!a_bCloneHiddenGeoms, "CModel::CloneModel - cloning hidden meshes is not supported\n");
  u32 visible = 0;
  for (u32 i = 0; i < a_rOriginal.m_NumSubGeoms; ++i) {
    // The visible meshes are counted first so that the array has the exact size. The copying loop
    // must use the same test, or next would run past the array. Of five meshes with 1 and 2
    // hidden, three slots are made and meshes 0, 3 and 4 land in 0, 1 and 2.
    visible += a_rOriginal.m_pSubGeomList[i].IsHidden() ? 0 : 1;
  }
  CloneSharedParts(a_rOriginal);
  MemPushHeap(GeometryHeaps().heapGeometry);
  AllocateMeshes(visible);
  MemPopHeap();
  u32 next = 0;
  for (u32 i = 0; i < a_rOriginal.m_NumSubGeoms; ++i) {
    const CMesh& source = a_rOriginal.m_pSubGeomList[i];
    if (source.IsHidden()) {
      continue;
    }
    CMesh& mesh = m_pSubGeomList[next++];
    mesh.m_pMaterialList = m_pMaterialList;
    mesh.Clone(source);
  }
  ScanSubGeoms(false);
  CreatePose();
  // Makes the first Render build the active list from the clone's own mesh array.
  m_bGeomListVolatile = 1;
}

// The heap is pushed only for the model object, since the parts choose their heaps themselves. The
// caller receives the new model, and no pointer to it is kept here.
CModel* CModel::CloneModel(bool a_bCloneHiddenGeoms) const {
  MemPushHeap(GeometryHeaps().heapGeometry);
  CModel* pModel = new CModel;
  MemPopHeap();
  pModel->CloneModel(*this, a_bCloneHiddenGeoms);
  return pModel;
}

void CModel::CloneModelSubGeoms(const CModel& a_rOriginal, CTable* pSubGeomList) {
  SysAssert(pSubGeomList != nullptr, "CModel::CloneModelSubGeoms - no list of meshes\n");
  const u32 slots = pSubGeomList->m_iNumItems > 0 ? static_cast<u32>(pSubGeomList->m_iNumItems) : 0;
  CloneSharedParts(a_rOriginal);
  MemPushHeap(GeometryHeaps().heapGeometry);
  AllocateMeshes(slots);
  MemPopHeap();
  u32 filled = 0;
  for (u32 item = 0; item < slots; ++item) {
    u32 name = 0;
    SysAssert(pSubGeomList->TryToGetSysIDByIndex(static_cast<int>(item), name),
              "CModel::CloneModelSubGeoms - item %u of the mesh list is not a SysID\n", item);
    bool matched = false;
    // Slots are filled in list order and filled runs on across items. If a name fits two source
    // meshes it takes two slots, and the items after it share what is left, because filled never
    // exceeds slots.
    for (u32 i = 0; i < a_rOriginal.m_NumSubGeoms && filled < slots; ++i) {
      const CMesh& source = a_rOriginal.m_pSubGeomList[i];
      if (source.m_Name != name) {
        continue;
      }
      CMesh& mesh = m_pSubGeomList[filled++];
      mesh.m_pMaterialList = m_pMaterialList;
      mesh.Clone(source);
      matched = true;
    }
    // A name without a mesh still uses up a slot, so later meshes keep their place. For a list A,
    // B, C and a source with only A and C, A goes to 0, slot 1 stays an empty mesh and C goes to
    // 2.
    if (!matched && filled < slots) {
      m_pSubGeomList[filled].m_pMaterialList = m_pMaterialList;
      ++filled;
    }
  }
  ScanSubGeoms(false);
  CreatePose();
  m_bGeomListVolatile = 1;
}

CModel* CModel::CloneModelSubGeoms(CTable* pSubGeomList) const {
  MemPushHeap(GeometryHeaps().heapGeometry);
  CModel* pModel = new CModel;
  MemPopHeap();
  pModel->CloneModelSubGeoms(*this, pSubGeomList);
  return pModel;
}
