// Arbitrary bytes as a mesh's LIST "obj " ("info", "wght", "vert", "face") against three
// materials and a two-bone skeleton: read streamed and in memory, drawn in both passes
// immediately and from display lists, skinned, cloned, copied and released. Reading must stay
// inside the list, every index the drawing meets must lie inside its arrays, and a refused
// mesh must leave nothing behind.
#include <cstdint>
#include <cstdlib>

#include "AssetFuzzSupport.h"
#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/Skeleton.h"

namespace {
void Draw(CMesh& mesh, CSkeleton& skeleton) {
  CPlatformGfx::Begin3D(nullptr, true, false, false, false);
  mesh.SetParentCullResult(CCameraFrustum::m_kAllIn);
  mesh.m_VertexBuffer.SkinVertices(&skeleton);
  mesh.Render(false, &skeleton, false);
  mesh.Render(true, &skeleton, false);
  asset_fuzz::Flush();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* name = asset_fuzz::Begin(data, size);
  CMaterialList materials;
  materials.m_NumMaterials = 3;
  materials.m_pMaterialList = static_cast<SMaterial*>(MemCalloc(3, sizeof(SMaterial)));
  for (u32 i = 0; i < 3; ++i) {
    materials.m_pMaterialList[i].isEnabled = 1;
    materials.m_pMaterialList[i].materialColor = i == 1 ? 0xFFFFFF80 : 0xFFFFFFFF;
  }
  CSkeletonBone bones[2] = {{1, 0xFFFFFFFF, CVec3f()}, {2, 0, CVec3f()}};
  CMtx4x4f matrices[2];
  matrices[1].mRight.mAxis[3] = 3.0f;
  CSkeleton skeleton;
  skeleton.m_NumBones = 2;
  skeleton.m_pBoneList = bones;
  skeleton.m_pSkinningMatrices = matrices;
  for (bool bInMemory : {false, true}) {
    CRiffFile file;
    if (!file.Open(name, "rb", bInMemory, CStringToID("HeapTool"))) {
      return 0;
    }
    CRiffInfo list;
    list.m_uType = CRiffFile::kList;
    list.m_uRiffType = gRiffID("obj ");
    CMesh mesh;
    mesh.m_pMaterialList = &materials;
    if (file.Descend(&list, nullptr)) {
      const u32 before = MemGetHeapFreeMemory(CStringToID("HeapTool"));
      if (!mesh.Read(file, &list, &skeleton)) {
        if (mesh.m_VertexBuffer.m_pIndexBuffer != nullptr || mesh.m_pMaterialUsageCount != nullptr ||
            MemGetHeapFreeMemory(CStringToID("HeapTool")) != before) {
          std::abort();
        }
      } else {
        Draw(mesh, skeleton);
        mesh.BuildDisplayList();
        Draw(mesh, skeleton);
        CMesh clone;
        clone.m_pMaterialList = &materials;
        clone.Clone(mesh);
        Draw(clone, skeleton);
        clone.Release();
        CMesh copy;
        copy.m_pMaterialList = &materials;
        copy.Copy(mesh);
        Draw(copy, skeleton);
        copy.Release();
      }
    }
    mesh.Release();
    file.Close();
  }
  return 0;
}
