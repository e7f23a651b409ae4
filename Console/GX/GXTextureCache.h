// Textures the back end holds decoded, by texel address, format, size, mipmap levels and (for
// colour-index textures) palette contents.
//
// Content check: an entry remembers a 64-bit hash of its texel memory. The memory is hashed
// again, and decoded again when the hash differs, on the first use after the texture object
// was (re)defined by GXInitTexObj* or after GXInvalidateTexAll - the points at which the
// console's texture cache would read memory afresh. Between those, a load reuses the
// decoded texture. A copy from the drawing buffer (GXCopyTex) lives only in the back end:
// loads of its destination as the copy's format and size use it while that memory still
// hashes as it did at the copy.
#pragma once

#include <unordered_map>
#include <vector>

#include "Console/GX/GXStream.h"
#include "Console/GX/GXStruct.h"
#include "Console/Types.h"

// A palette slot as GXLoadTlut filled it.
struct GXTlutSlot {
  u32 format;
  std::vector<u16> colors;
  u64 hash;
};

class GXTextureCache {
 public:
  // A new stamp for a texture object being defined.
  static u32 NewStamp();

  // The id of the texture obj describes; decodes and writes an upload record when there is no
  // current copy. 0 when the object has no texels.
  u32 Resolve(const GXTexObj& obj, const GXTlutSlot* tlut, GXStreamWriter& out);
  // The id that a copy of width x height texels to data, read back as readFormat, goes to.
  u32 AddCopy(const void* data, u32 readFormat, u32 width, u32 height);
  // GXInvalidateTexAll.
  void Invalidate();
  // Once per frame: releases textures unused for a while when many are held.
  void EndFrame(GXStreamWriter& out);
  // Forgets everything (the back end has dropped its textures).
  void Clear();

  // Mipmap levels a texture object uses.
  static u32 Levels(const GXTexObj& obj);

 private:
  struct Key {
    const void* data;
    u32 format;
    u16 width, height;
    u32 levels;
    u64 tlutHash;
    bool operator==(const Key& other) const;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    u32 id;
    u64 contentHash;
    u32 verifiedAt;
    u32 lastUsedFrame;
    u32 decodedBytes;
  };

  void Upload(const Key& key, const GXTlutSlot* tlut, u32 id, GXStreamWriter& out);

  std::unordered_map<Key, Entry, KeyHash> m_entries;
  u32 m_nextId = 0;
  u32 m_invalidatedAt = 0;
  u32 m_frame = 0;
  u64 m_decodedBytes = 0;
};
