// Arbitrary bytes as an "MTLS" chunk, read streamed and in memory against a dictionary of four
// named slots, then every material selected, recoloured and swapped on a clone. Reading must
// stay inside the chunk and every slot named must lie in the dictionary.
#include <cstdint>
#include <cstdlib>

#include "AssetFuzzSupport.h"
#include "Assets/AssetIndex.h"
#include "Assets/MaterialList.h"
#include "Assets/TextureDictionary.h"
#include "Assets/wii/HWImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* name = asset_fuzz::Begin(data, size);
  CTextureDictionary dictionary;
  CAssetIndex names;
  SAssetIndexRecord records[4] = {{1, 0}, {2, CAssetIndex::kAlphaBit}, {1, 0}, {3, 0}};
  names.m_IndexData[ASSET_TEXTURE] = records;
  names.m_IndexSizes[ASSET_TEXTURE] = 4;
  dictionary.CreateMinimalFromIndex(&names);
  names.m_IndexData[ASSET_TEXTURE] = nullptr;
  names.m_IndexSizes[ASSET_TEXTURE] = 0;
  for (bool bInMemory : {false, true}) {
    CRiffFile file;
    if (!file.Open(name, "rb", bInMemory, CStringToID("HeapTool"))) {
      return 0;
    }
    CRiffInfo chunk;
    chunk.m_uType = gRiffID("MTLS");
    CMaterialList list;
    list.SetTextureDictionary(&dictionary);
    if (file.Descend(&chunk, nullptr) && list.Read(file, &chunk)) {
      for (u32 i = 0; i < list.m_NumMaterials; ++i) {
        const SMaterial& m = list.m_pMaterialList[i];
        if (m.numTextures > 1 || (m.numTextures == 1 && m.stages[0].index >= dictionary.m_NumTextures)) {
          std::abort();
        }
        list.Select(i);
        list.HasAlpha(i);
        list.HasUVAnim(i);
      }
      const Color4 red = gColor4(255, 255, 0, 0);
      list.SetMaterialColor(1, &red);
      list.GetMaterialColor(3);
      CMaterialList* clone = list.Clone();
      clone->SetMaterialTexture(1, &dictionary.m_pTextureList[3]);
      delete clone;
      asset_fuzz::Flush();
    }
    file.Close();
  }
  return 0;
}
