// Arbitrary bytes as a LIST "TEXD" (its embedded images decoded too): read whole in memory,
// read as names streamed, and read selectively with a swap table after copying the names.
// Reading must stay inside the list, and a refused list must leave no slots behind.
// The textures go on a heap of their own, as the asset manager gives them the dictionary's
// heap: the reader checks that decoding leaves "HeapTemp" as it found it, which holds only
// while nothing else is placed among the decoder's blocks.
#include <cstdint>
#include <cstdlib>

#include "AssetFuzzSupport.h"
#include "Assets/MaterialList.h"
#include "Assets/TextureDictionary.h"
#include "Assets/wii/HWImage.h"
#include "Table/Table.h"

namespace {
bool Open(CRiffFile& file, const char* name, bool bInMemory, CRiffInfo& list) {
  if (!file.Open(name, "rb", bInMemory, CStringToID("HeapTool"))) {
    return false;
  }
  list.m_uType = CRiffFile::kList;
  list.m_uRiffType = gRiffID("TEXD");
  return file.Descend(&list, nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* name = asset_fuzz::Begin(data, size);
  const asset_fuzz::CTextureHeap heap;
  CTextureDictionary minimal;
  {
    CRiffFile file;
    CRiffInfo list;
    if (Open(file, name, false, list) && !minimal.ReadMinimal(file, &list) &&
        (minimal.m_pTextureList != nullptr || minimal.m_NumTextures != 0)) {
      std::abort();
    }
    if (file.m_bIsOpen) {
      file.Close();
    }
  }
  {
    CRiffFile file;
    CRiffInfo list;
    CTextureDictionary full;
    if (Open(file, name, true, list) && full.Read(file, &list)) {
      for (u32 i = 0; i < full.m_NumTextures; ++i) {
        if (full.GetTextureByIndex(i) == nullptr) {
          std::abort();
        }
      }
    }
    if (file.m_bIsOpen) {
      file.Close();
    }
  }
  if (minimal.m_pTextureList == nullptr) {
    return 0;
  }
  // Materials drawing slots 0 and 1, both used; a swap of the first name to the second's.
  CMaterialList materials;
  materials.m_NumMaterials = 2;
  materials.m_pMaterialList = static_cast<SMaterial*>(MemCalloc(2, sizeof(SMaterial)));
  for (u32 i = 0; i < 2; ++i) {
    materials.m_pMaterialList[i].numTextures = 1;
    materials.m_pMaterialList[i].stages[0].index = static_cast<u16>(i);
  }
  const bool used[2] = {true, true};
  CTable swaps;
  CTable* swap = swaps.AddTableToTail();
  swap->AddSysID(CStringToID("src"), minimal.m_pTextureList[0].m_Name);
  swap->AddSysID(CStringToID("dest"), minimal.m_NumTextures > 1 ? minimal.m_pTextureList[1].m_Name : 0);
  CTextureDictionary selected;
  CRiffFile file;
  CRiffInfo list;
  if (selected.CopyMinimal(&minimal) && Open(file, name, true, list)) {
    selected.ReadSelected(file, &list, &materials, used, &swaps, nullptr, true);
    CTextureDictionary copied;
    copied.CopySelected(&selected, &materials, used, &swaps, false);
  }
  if (file.m_bIsOpen) {
    file.Close();
  }
  return 0;
}
