// The asset index of a model file (same path, extension ".idx"; RIFF form "KIDX"): for one
// geometry, the name id and file offset of every texture slot (bit 31 of the offset: the
// texture has alpha; bits 0 to 26: the offset of the slot's "name" chunk) and of every mesh
// (its LIST "obj "), so that loading a subset of the meshes can seek straight to them.
//   version (0), verification id, texture count T, mesh count M, 8 x T, 8 x M bytes of
//   records {name, offset}, all little-endian words after the form type.
// Four indices of the customisable player models are stored for the whole run.
#pragma once

#include "Console/Types.h"

enum EAssetIndexType { ASSET_TEXTURE = 0, ASSET_MESH = 1, NUM_ASSET_TYPES = 2 };

struct SAssetIndexRecord {
  u32 name;
  u32 offset;
};

class CAssetIndex {
 public:
  static constexpr u32 kNumStoredIndices = 4;
  static constexpr u32 kAlphaBit = 0x80000000u;
  static constexpr u32 kOffsetMask = 0x07FFFFFFu;

  CAssetIndex();
  ~CAssetIndex();
  CAssetIndex(const CAssetIndex&) = delete;
  CAssetIndex& operator=(const CAssetIndex&) = delete;

  // True when the file could be opened; m_bIsLoaded tells whether an index was read. A file
  // without the "KIDX" form, or whose counts do not fit it, is not loaded; a version other
  // than 0 stops the program.
  bool ReadFromFile(const char* fileName);
  // A type or index out of range stops the program.
  u32 GetNameByIndex(EAssetIndexType type, unsigned long index) const;
  u32 GetOffsetByIndex(EAssetIndexType type, unsigned long index) const;

  // Slots 0 to 3; another slot stops the program. Null until set.
  static void SetStoredIndices(unsigned long index, CAssetIndex* pIndex);
  static CAssetIndex* GetStoredIndices(unsigned long index);

  SAssetIndexRecord* m_IndexData[NUM_ASSET_TYPES];
  u32 m_IndexSizes[NUM_ASSET_TYPES];
  u32 m_VerificationID;
  u8 m_bIsLoaded;

  static CAssetIndex* m_pStoredAssetIndex[kNumStoredIndices];

 private:
  const SAssetIndexRecord& Record(EAssetIndexType type, unsigned long index) const;
  void Clear();
};
