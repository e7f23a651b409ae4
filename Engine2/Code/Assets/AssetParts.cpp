#include "Assets/AssetParts.h"

#include "Assets/ChunkReader.h"
#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/RiffLists.h"
#include "Assets/TextureDictionary.h"
#include "Container/RiffFile.h"
#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"

namespace {
// The smallest LIST "obj ": its header and form type.
const u32 kMinObjBytes = 12;
}  // namespace

CTextureDictionary* gReadTextureDictionary(CRiffFile& file, CRiffInfo& parent, u32 heap, bool& ok) {
  CRiffInfo texd;
  if (!gFindRiffList(file, texd, "TEXD", &parent)) {
    return nullptr;
  }
  MemPushHeap(heap);
  CTextureDictionary* pDictionary = new CTextureDictionary;
  MemPopHeap();
  ok = pDictionary->Read(file, &texd) && ok;
  file.Ascend(&texd);
  return pDictionary;
}

CMaterialList* gReadMaterialList(CRiffFile& file, CRiffInfo& parent, CTextureDictionary* pDictionary, u32 heap,
                                 bool& ok) {
  CRiffInfo mtls;
  if (!gFindRiffChunk(file, mtls, "MTLS", &parent)) {
    return nullptr;
  }
  CMaterialList* pList = nullptr;
  if (pDictionary == nullptr) {
    // Materials name textures of a dictionary the list does not have.
    SysWarning("Materials without a texture dictionary\n");
    ok = false;
  } else {
    MemPushHeap(heap);
    pList = new CMaterialList;
    MemPopHeap();
    pList->SetTextureDictionary(pDictionary);
    ok = pList->Read(file, &mtls) && ok;
  }
  file.Ascend(&mtls);
  return pList;
}

bool gReadMeshName(CRiffFile& file, CRiffInfo& obj, u32& name) {
  CRiffInfo info;
  if (!gFindRiffChunk(file, info, "info", &obj)) {
    return false;
  }
  CChunkReader in(file, info, &obj);
  const bool ok = in.ReadU32(name);
  file.Ascend(&info);
  return ok;
}

bool gReadMeshCount(CRiffFile& file, CRiffInfo& objs, u32& count) {
  CRiffInfo num;
  if (!gFindRiffChunk(file, num, "num ", &objs)) {
    return false;
  }
  CChunkReader in(file, num, &objs);
  count = 0;
  if (!in.ReadU32(count) || !file.Ascend(&num)) {
    return false;
  }
  // The list's stated end, but never past the file's: a forged size must not let the count
  // ask for more meshes than the file can hold.
  const u64 listEnd = static_cast<u64>(objs.m_uDataOffset) + objs.m_uSize;
  const u64 fileEnd = file.GetLength();
  const u64 end = listEnd < fileEnd ? listEnd : fileEnd;
  const u64 at = file.Tell();
  return at <= end && static_cast<u64>(count) * kMinObjBytes <= end - at;
}

void gReleaseMeshes(CMesh*& pList, u32& count) {
  if (pList != nullptr) {
    for (u32 i = 0; i < count; ++i) {
      pList[i].Release();
    }
    delete[] pList;
    pList = nullptr;
  }
  count = 0;
}
