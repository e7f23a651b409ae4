// The textures of one model geometry, static world or billboard list, read from a LIST
// "TEXD": "num " (u32 count n), then n pairs of "name" (the file name, NUL-terminated, at
// most 47 characters kept) and "tex " (an image file embedded whole). A slot's name id is the
// SysID of the name's base (after the last "/", before the last "."). A dictionary can be
// read whole, as names and alpha flags only (minimal), or selectively: only the textures the
// used materials draw, plus those texture swaps need.
#pragma once

#include "Console/Types.h"

class CAssetIndex;
class CHWImage;
class CMaterialList;
class CRiffFile;
class CRiffInfo;
class CTable;

class CTextureDictionary {
 public:
  // Bytes of a "name" chunk that are read; the last is forced to 0.
  static constexpr u32 kMaxNameBytes = 48;

  CTextureDictionary();
  ~CTextureDictionary();
  CTextureDictionary(const CTextureDictionary&) = delete;
  CTextureDictionary& operator=(const CTextureDictionary&) = delete;

  // Every slot's texture, from inside LIST texd. A slot whose image does not load stays
  // empty. False, with nothing kept, for a list that is malformed: a count its chunks
  // cannot hold, a slot without "tex ", a chunk outside the list.
  bool Read(CRiffFile& file, CRiffInfo* texd);
  // Names and alpha flags only (the alpha flag from the raw extensions that mark it).
  bool ReadMinimal(CRiffFile& file, CRiffInfo* texd);
  // Names and alpha flags from the index's texture records; a null index stops the program.
  void CreateMinimalFromIndex(const CAssetIndex* pAssetIndex);
  // Names and descriptions of every slot into this empty dictionary; false (warning) for a
  // null source.
  bool CopyMinimal(CTextureDictionary* pSource);
  // Loads only the slots the selection asks for (see ShouldLoad); the others get their name.
  // pIsMaterialUsedInModel has one entry per material of the list. With an index the slots
  // are found by its offsets; false for a malformed list, as Read.
  bool ReadSelected(CRiffFile& file, CRiffInfo* texd, const CMaterialList* pMaterialList,
                    const bool* pIsMaterialUsedInModel, const CTable* pTextureSwapTable,
                    const CAssetIndex* pAssetIndex, bool bLoadDefaultSwaps);
  // The same selection, copying from a loaded dictionary.
  bool CopySelected(const CTextureDictionary* pSource, const CMaterialList* pMaterialList,
                    const bool* pIsMaterialUsedInModel, const CTable* pTextureSwapTable, bool bLoadDefaultSwaps);
  // The first slot at or after start named name; -1 when none.
  int GetTextureIndex(u32 name, int start) const;
  // Null out of range.
  CHWImage* GetTextureByIndex(u32 index) const;
  // Releases every texture and deletes the slots; the count becomes 0.
  void Release();

  // Whether the slot named id is to be loaded: a used material draws it, or a swap table item
  // {src, dest} needs it (its src when no slot is named dest; its dest when a used material
  // draws a slot named src); {A, A} asks for A only with bLoadDefaultSwaps.
  bool ShouldLoad(u32 id, bool bUsedByMaterial, const CMaterialList* pMaterialList,
                  const bool* pIsMaterialUsedInModel, const CTable* pTextureSwapTable, bool bLoadDefaultSwaps) const;

  u32 m_NumTextures;
  CHWImage* m_pTextureList;
  u8 m_bIsAClone;

 private:
  // The slots, all empty; false when memory runs out.
  bool Allocate(u32 count);
  // The count and every slot in order: each slot's texture loaded, or only its name and
  // alpha flag.
  bool ReadSlots(CRiffFile& file, CRiffInfo* texd, bool bLoad);
};

// The name id of a texture file name's base, and whether its extension marks alpha.
u32 gTextureNameID(const char* pName, bool* pHasAlpha);
