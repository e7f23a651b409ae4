/*
 * Fills an array of texture slots from a RIFF list, an asset index or another dictionary:
 * completely, as names and alpha flags, or by selection. A read from a file first settles the slot
 * count through ReadCount and allocates the slots if there are none. Slot i, texture i of the
 * materials and record i of the index mean the same texture. The selecting methods ask ShouldLoad
 * about each slot, which weighs material use against the swap table and finds other slots by name.
 * Once its slot loop has begun, a read that returns false has released every slot.
 */
#include "Assets/TextureDictionary.h"

#include <cstring>
#include <new>

#include "Assets/AssetIndex.h"
#include "Assets/ChunkReader.h"
#include "Assets/Image.h"
#include "Assets/MaterialList.h"
#include "Assets/wii/HWImage.h"
#include "Container/RiffFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/CachedFile.h"
#include "System/File/MemoryFile.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {
const u32 kHeapTemp = SYSID("HeapTemp");
const u32 kSrc = SYSID("src");
const u32 kDest = SYSID("dest");
const u32 kChunkNum = gRiffID("num ");
const u32 kChunkName = gRiffID("name");
const u32 kChunkTex = gRiffID("tex ");
// A "name" and a "tex " header at the least per slot.
const u32 kMinSlotBytes = 16;
// The extensions of raw images with alpha, by SysID (dot included).
const u32 kAlphaExtensions[] = {0x07FD702E, 0x099CA522, 0x10879463, 0x1EE6416F,
                                0x26A4B8A6, 0x2F12F48D, 0x65C4E780, 0x9689427D};

// The next chunk of that id inside the list; false when there is none or it leaves the list.
bool FindChunk(CRiffFile& file, CRiffInfo* list, u32 id, CRiffInfo& chunk) {
  // m_uType is the search key for Descend. The CChunkReader is built only for its bounds check; an
  // m_uEnd of 0 is taken as a chunk that does not fit the list.
  chunk.m_uType = id;
  return file.Descend(&chunk, list) && CChunkReader(file, chunk, list).m_uEnd != 0;
}

// "name" into name (kMaxNameBytes with its end); the file is left after the chunk.
bool ReadName(CRiffFile& file, CRiffInfo* list, CRiffInfo& chunk, char* name) {
  CChunkReader in(file, chunk, list);
  // Zeroing the buffer ends a short name: 10 bytes read are followed by 38 zeros. Of a 60-byte
  // chunk 48 bytes are read and the last is overwritten with 0, which leaves 47 characters; Ascend
  // skips the rest.
  const u32 bytes = chunk.m_uSize < CTextureDictionary::kMaxNameBytes ? chunk.m_uSize : CTextureDictionary::kMaxNameBytes;
  std::memset(name, 0, CTextureDictionary::kMaxNameBytes);
  if (!in.Read(name, 1, bytes)) {
    return false;
  }
  name[CTextureDictionary::kMaxNameBytes - 1] = 0;
  return file.Ascend(&chunk);
}

// The image of a "tex " chunk (the file at its data) into slot; a failed load leaves the slot
// empty. True when the chunk's image built a texture. Memory left on "HeapTemp" by the image
// warns, or stops the program with bStrict.
bool LoadTexture(CRiffFile& file, CRiffInfo& tex, const char* name, CHWImage& slot, bool bStrict) {
  // The image reader needs a CCachedFile. Normally that is the file's own handle, already standing
  // at the chunk's data; for a file in memory it is a view over just this chunk's bytes. The cast
  // to CMemoryFile relies on m_bInMemory.
  CCachedFile view;
  CCachedFile* source = &file.m_pFile->m_File;
  if (file.m_bInMemory) {
    const CMemoryFile* memory = static_cast<const CMemoryFile*>(file.m_pFile);
    if (!view.memopen(name, memory->m_pBuf + tex.m_uDataOffset, tex.m_uSize)) {
      return false;
    }
    source = &view;
  }
  // Free memory is compared before and after the load, so Unload has to come before the second
  // measurement, or pixels still held there would count as a leak.
  const u32 freeBefore = MemGetHeapFreeMemory(kHeapTemp);
  CImage image;
  bool bBuilt = false;
  if (image.ReadFromFileHandle(name, source)) {
    bBuilt = slot.CreateFromImage(&image, 1, false);
    image.Unload();
  }
  if (MemGetHeapFreeMemory(kHeapTemp) != freeBefore) {
    SysAssert(!bStrict, "CImage::Unload left some crap on HeapTemp!!\n");
    SysWarning("LOADING OF TEXTURE %s IS LEAKING MEMORY ON HEAPTEMP!!! FOR THE SAKE OF THE CHILDREN FIX THIS!\n", name);
  }
  if (file.m_bInMemory) {
    view.fclose();
  }
  return bBuilt;
}

// Whether a material that a loaded mesh draws with uses the slot.
bool UsedByMaterial(const CMaterialList* pMaterialList, const bool* pUsed, u32 slot) {
  // pUsed must have an entry for each material of the list. Without a list no slot counts as used,
  // and only swap items can ask for a texture.
  for (u32 j = 0; pMaterialList != nullptr && j < pMaterialList->m_NumMaterials; ++j) {
    if (pUsed[j] && pMaterialList->IsTextureUsedByMaterial(j, slot)) {
      return true;
    }
  }
  return false;
}

// "num " when present; the slots are allocated when there are none yet. False for a count
// that the list cannot hold or a count other than that of slots there already.
bool ReadCount(CRiffFile& file, CRiffInfo* texd, u32& count) {
  // A list without "num " is accepted: the file goes back to start, as the search may have moved
  // it, and count keeps the value the caller passed in, its present number of slots. Comparing a
  // count that was read with that number is left to the callers.
  const u32 start = file.Tell();
  CRiffInfo num;
  num.m_uType = kChunkNum;
  if (file.Descend(&num, texd)) {
    CChunkReader in(file, num, texd);
    if (!in.ReadU32(count) || !file.Ascend(&num)) {
      return false;
    }
  } else if (!file.Seek(static_cast<s32>(start), 0)) {
    return false;
  }
  // At 16 bytes a slot, a count of 100 needs room for 1,600 bytes. Checking this before the
  // callers allocate keeps a corrupt count from asking for a huge array.
  const CChunkReader list(file, *texd);
  return list.Fits(count, kMinSlotBytes);
}
}  // namespace

// The dot is searched for in the base only, so "a.b/wall" gives "wall", and "maps/wall.old.tga"
// gives "wall.old" with ".tga" hashed for the alpha test. A base above 47 characters is cut to
// fit. pHasAlpha may be null; a name without a dot reports no alpha.
u32 gTextureNameID(const char* pName, bool* pHasAlpha) {
  const char* base = std::strrchr(pName, '/');
  base = base != nullptr ? base + 1 : pName;
  const char* dot = std::strrchr(base, '.');
  char text[CTextureDictionary::kMaxNameBytes];
  size_t length = dot != nullptr ? static_cast<size_t>(dot - base) : std::strlen(base);
  length = length < sizeof(text) - 1 ? length : sizeof(text) - 1;
  std::memcpy(text, base, length);
  text[length] = 0;
  if (pHasAlpha != nullptr) {
    *pHasAlpha = false;
    if (dot != nullptr) {
      const u32 extension = CStringToID(dot);
      for (u32 alpha : kAlphaExtensions) {
        *pHasAlpha = *pHasAlpha || alpha == extension;
      }
    }
  }
  return CStringToID(text);
}

CTextureDictionary::CTextureDictionary() : m_NumTextures(0), m_pTextureList(nullptr), m_bIsAClone(0) {}

CTextureDictionary::~CTextureDictionary() { Release(); }

// Placement new on raw memory, matched by the explicit destructor calls in Release. A count of 0
// still reserves one element, because a non-null m_pTextureList is how the other methods tell that
// slots exist. The old pointer is overwritten, so callers must have no slots yet.
bool CTextureDictionary::Allocate(u32 count) {
  m_pTextureList = static_cast<CHWImage*>(MemMalloc((count == 0 ? 1 : count) * static_cast<u32>(sizeof(CHWImage))));
  if (m_pTextureList == nullptr) {
    return false;
  }
  for (u32 i = 0; i < count; ++i) {
    new (&m_pTextureList[i]) CHWImage();
  }
  m_NumTextures = count;
  return true;
}

// Clearing the pointer and the count makes a second call return at once, such as the destructor's
// after a failed read, and lets a later read allocate anew.
void CTextureDictionary::Release() {
  if (m_pTextureList == nullptr) {
    return;
  }
  for (u32 i = 0; i < m_NumTextures; ++i) {
    m_pTextureList[i].Release();
    m_pTextureList[i].~CHWImage();
  }
  MemFree(m_pTextureList);
  m_pTextureList = nullptr;
  m_NumTextures = 0;
}

bool CTextureDictionary::ReadSlots(CRiffFile& file, CRiffInfo* texd, bool bLoad) {
  u32 count = m_NumTextures;
  // The count is validated before it is compared, and Allocate runs only when there are no slots.
  // A failure here leaves slots that were already there untouched, unlike one in the loop below.
  if (!ReadCount(file, texd, count) || (m_pTextureList != nullptr && count != m_NumTextures) ||
      (m_pTextureList == nullptr && !Allocate(count))) {
    return false;
  }
  char name[kMaxNameBytes] = {};
  for (u32 i = 0; i < m_NumTextures; ++i) {
    // When no "name" is found the file returns here, so that the "tex " search starts from the
    // same place. The buffer then still holds the text of the slot before.
    const u32 at = file.Tell();
    CRiffInfo chunk;
    if (FindChunk(file, texd, kChunkName, chunk)) {
      if (!ReadName(file, texd, chunk, name)) {
        Release();
        return false;
      }
    } else if (!file.Seek(static_cast<s32>(at), 0)) {
      Release();
      return false;
    }
    CRiffInfo tex;
    if (!FindChunk(file, texd, kChunkTex, tex)) {
      SysWarning("CTextureDictionary - WARNING! texture %u (%s) has no \"tex \" chunk\n", i, name);
      Release();
      return false;
    }
    // The result of the load is ignored, so one bad image does not stop the rest. A texture that
    // loads takes its name from the image; the minimal path hashes the "name" text itself.
    if (bLoad) {
      LoadTexture(file, tex, name, m_pTextureList[i], false);
    } else {
      bool bAlpha;
      m_pTextureList[i].m_Name = gTextureNameID(name, &bAlpha);
      m_pTextureList[i].m_bHasAlpha = bAlpha;
    }
    // Moves past the whole chunk however much of it the image reader consumed, so the next search
    // starts at the following slot.
    if (!file.Ascend(&tex)) {
      Release();
      return false;
    }
  }
  return true;
}

bool CTextureDictionary::Read(CRiffFile& file, CRiffInfo* texd) { return ReadSlots(file, texd, true); }

bool CTextureDictionary::ReadMinimal(CRiffFile& file, CRiffInfo* texd) { return ReadSlots(file, texd, false); }

void CTextureDictionary::CreateMinimalFromIndex(const CAssetIndex* pAssetIndex) {
  SysAssert(pAssetIndex != nullptr, "CTextureDictionary::CreateMinimalFromIndex - NULL asset index!\n");
  const u32 count = pAssetIndex->m_IndexSizes[ASSET_TEXTURE];
  SysAssert(Allocate(count), "CTextureDictionary::CreateMinimalFromIndex - out of memory\n");
  for (u32 i = 0; i < count; ++i) {
    m_pTextureList[i].m_Name = pAssetIndex->GetNameByIndex(ASSET_TEXTURE, i);
    // The offset record also carries the alpha flag in kAlphaBit; ReadSelected masks it off with
    // kOffsetMask before seeking.
    m_pTextureList[i].m_bHasAlpha = (pAssetIndex->GetOffsetByIndex(ASSET_TEXTURE, i) & CAssetIndex::kAlphaBit) != 0;
  }
}

bool CTextureDictionary::CopyMinimal(CTextureDictionary* pSource) {
  if (pSource == nullptr) {
    SysWarning("Tried to copy a NULL texture dictionary!\n");
    return false;
  }
  SysAssert(m_pTextureList == nullptr, "Trying to copy over an existing texture dictionary.  HUGE memory leak here. \n");
  if (!Allocate(pSource->m_NumTextures)) {
    return false;
  }
  for (u32 i = 0; i < m_NumTextures; ++i) {
    m_pTextureList[i].CopyMinimal(&pSource->m_pTextureList[i]);
  }
  return true;
}

// Example: the table swaps A for B, a used material draws A, and both have slots. For A the src
// test finds B and answers false; for B the dest test finds A in use and answers true, so only B
// is loaded. Without a slot for B, A is loaded instead. Lookups go by m_Name, so they see only
// slots that already carry their names.
bool CTextureDictionary::ShouldLoad(u32 id, bool bUsedByMaterial, const CMaterialList* pMaterialList,
                                    const bool* pIsMaterialUsedInModel, const CTable* pTextureSwapTable,
                                    bool bLoadDefaultSwaps) const {
  bool shouldLoad = bUsedByMaterial;
  bool bDefaultNeeded = false;
  const CTableItem* item = pTextureSwapTable != nullptr ? pTextureSwapTable->m_pItemListHead : nullptr;
  for (; item != nullptr; item = item->GetNextItem()) {
    if (item->GetType() != CTable::ms_iTypeID) {
      continue;
    }
    const CTable* swap = static_cast<const CTable*>(item);
    u32 s = 0;
    u32 d = 0;
    swap->TryToGetSysID(kSrc, s);
    swap->TryToGetSysID(kDest, d);
    if (s == d) {
      bDefaultNeeded = bDefaultNeeded || s == id;
      continue;
    }
    if (s == id) {
      // Replaces the answer so far in both directions, even that of the material. The loop goes
      // on, so a later item with the same src decides again, while a matching dest ends the
      // search.
      shouldLoad = GetTextureIndex(d, 0) < 0;
    }
    if (d == id) {
      const int k = GetTextureIndex(s, 0);
      shouldLoad = shouldLoad || (k >= 0 && UsedByMaterial(pMaterialList, pIsMaterialUsedInModel, static_cast<u32>(k)));
      break;
    }
  }
  return shouldLoad || (bLoadDefaultSwaps && bDefaultNeeded);
}

bool CTextureDictionary::ReadSelected(CRiffFile& file, CRiffInfo* texd, const CMaterialList* pMaterialList,
                                      const bool* pIsMaterialUsedInModel, const CTable* pTextureSwapTable,
                                      const CAssetIndex* pAssetIndex, bool bLoadDefaultSwaps) {
  u32 count = m_NumTextures;
  if (!ReadCount(file, texd, count) || (m_pTextureList != nullptr && count != m_NumTextures) ||
      (m_pTextureList == nullptr && !Allocate(count)) ||
      (pAssetIndex != nullptr && pAssetIndex->m_IndexSizes[ASSET_TEXTURE] < m_NumTextures)) {
    return false;
  }
  // The sum is kept in 64 bits so that a start near the 32-bit limit plus the size cannot wrap to
  // a small end.
  const u64 texdStart = texd->m_uDataOffset;
  const u64 texdEnd = texdStart + texd->m_uSize;
  char name[kMaxNameBytes] = {};
  for (u32 i = 0; i < m_NumTextures; ++i) {
    CHWImage& slot = m_pTextureList[i];
    // A slot that is already loaded does not count as used, so material use alone does not load it
    // a second time.
    const bool bUsed = !slot.m_bIsLoaded && UsedByMaterial(pMaterialList, pIsMaterialUsedInModel, i);
    if (pAssetIndex != nullptr) {
      const u32 id = pAssetIndex->GetNameByIndex(ASSET_TEXTURE, i);
      if (!ShouldLoad(id, bUsed, pMaterialList, pIsMaterialUsedInModel, pTextureSwapTable, bLoadDefaultSwaps)) {
        slot.m_Name = id;
        continue;
      }
      // Offsets count from the start of the file, hence the test against the list's own range
      // before seeking. As each wanted slot is sought afresh, this branch needs no Ascend after
      // the image.
      const u32 offset = pAssetIndex->GetOffsetByIndex(ASSET_TEXTURE, i) & CAssetIndex::kOffsetMask;
      CRiffInfo chunk, tex;
      if (offset < texdStart || offset >= texdEnd || !file.Seek(static_cast<s32>(offset), 0) ||
          !FindChunk(file, texd, kChunkName, chunk) || !ReadName(file, texd, chunk, name)) {
        Release();
        return false;
      }
      if (!FindChunk(file, texd, kChunkTex, tex)) {
        continue;
      }
      LoadTexture(file, tex, name, slot, true);
      continue;
    }
    CRiffInfo chunk, tex;
    if (!FindChunk(file, texd, kChunkName, chunk) || !ReadName(file, texd, chunk, name) ||
        !FindChunk(file, texd, kChunkTex, tex)) {
      Release();
      return false;
    }
    // Without an index the chunks are read in sequence, so even an unwanted slot has its name read
    // and its "tex " chunk passed over.
    const u32 id = gTextureNameID(name, nullptr);
    if (ShouldLoad(id, bUsed, pMaterialList, pIsMaterialUsedInModel, pTextureSwapTable, bLoadDefaultSwaps)) {
      LoadTexture(file, tex, name, slot, true);
    } else {
      slot.m_Name = id;
    }
    if (!file.Ascend(&tex)) {
      Release();
      return false;
    }
  }
  return true;
}

bool CTextureDictionary::CopySelected(const CTextureDictionary* pSource, const CMaterialList* pMaterialList,
                                      const bool* pIsMaterialUsedInModel, const CTable* pTextureSwapTable,
                                      bool bLoadDefaultSwaps) {
  // Slots that are already there, for instance from CopyMinimal, are filled in place if the counts
  // agree. Slots not selected get only their name.
  if (m_pTextureList != nullptr && m_NumTextures != pSource->m_NumTextures) {
    return false;
  }
  if (m_pTextureList == nullptr && !Allocate(pSource->m_NumTextures)) {
    return false;
  }
  // The swaps look slots up by name: every name first.
  for (u32 i = 0; i < m_NumTextures; ++i) {
    m_pTextureList[i].m_Name = pSource->m_pTextureList[i].m_Name;
  }
  for (u32 i = 0; i < m_NumTextures; ++i) {
    const CHWImage& source = pSource->m_pTextureList[i];
    const bool bUsed = UsedByMaterial(pMaterialList, pIsMaterialUsedInModel, i);
    if (ShouldLoad(source.m_Name, bUsed, pMaterialList, pIsMaterialUsedInModel, pTextureSwapTable,
                   bLoadDefaultSwaps)) {
      m_pTextureList[i].Copy(source);
    }
  }
  return true;
}

// Names may repeat; passing the last hit plus 1 as start finds the next one. A negative start
// counts as 0.
int CTextureDictionary::GetTextureIndex(u32 name, int start) const {
  for (int i = start < 0 ? 0 : start; i < static_cast<int>(m_NumTextures); ++i) {
    if (m_pTextureList[i].m_Name == name) {
      return i;
    }
  }
  return -1;
}

CHWImage* CTextureDictionary::GetTextureByIndex(u32 index) const {
  return index < m_NumTextures ? &m_pTextureList[index] : nullptr;
}
