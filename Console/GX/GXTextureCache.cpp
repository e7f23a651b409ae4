/*
 * Maps a texture object to the id of a decoded RGBA8 texture, uploading pixels when no current one
 * is held. Resolve builds a Key from the object and looks it up; a miss decodes the texel memory
 * and writes an upload record, while a hit is rehashed if its stamp has fallen behind. Stamps come
 * from one process-wide counter shared by texture definitions and Invalidate, so comparing two of
 * them tells which event came later. AddCopy enters textures whose pixels come from a copy,
 * without uploading. EndFrame advances the frame count by which idle entries are measured and
 * dropped.
 */
#include "Console/GX/GXTextureCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "Console/GX/GXHash.h"
#include "Console/GX/GXTextureDecode.h"
#include "Console/OS/OSHostAlloc.h"

namespace {
// Relaxed order is enough for unique, rising numbers, but reading a stamp does not order other
// memory between threads.
std::atomic<u32> s_stamp{0};

// Above this many decoded bytes, textures unused for kIdleFrames frames are released.
const u64 kBudgetBytes = 256ull << 20;
const u32 kIdleFrames = 120;

u32 CurrentStamp() { return s_stamp.load(std::memory_order_relaxed); }

// An 8x8 texture with 4 levels takes 256 + 64 + 16 + 4 = 340 bytes. Sides stop at 1, so a long
// thin texture keeps halving its longer side.
u32 DecodedBytes(u32 width, u32 height, u32 levels) {
  u32 bytes = 0;
  for (u32 level = 0; level < levels; ++level) {
    bytes += width * height * 4;
    width = std::max(width / 2, 1u);
    height = std::max(height / 2, 1u);
  }
  return bytes;
}
}  // namespace

u32 GXTextureCache::NewStamp() { return s_stamp.fetch_add(1, std::memory_order_relaxed) + 1; }

bool GXTextureCache::Key::operator==(const Key& other) const {
  return data == other.data && format == other.format && width == other.width && height == other.height &&
         levels == other.levels && tlutHash == other.tlutHash;
}

// The fields are packed into whole words because Key can contain padding, whose bytes are
// unspecified and would give equal keys different hashes.
size_t GXTextureCache::KeyHash::operator()(const Key& key) const {
  const u64 words[4] = {reinterpret_cast<uintptr_t>(key.data), static_cast<u64>(key.format) << 32 | key.levels,
                        static_cast<u64>(key.width) << 16 | key.height, key.tlutHash};
  return static_cast<size_t>(GXHashBytes(words, sizeof(words)));
}

u32 GXTextureCache::Levels(const GXTexObj& obj) {
  if (!obj.mipmap) {
    return 1;
  }
  u32 full = 1;
  for (u32 side = std::max(obj.width, obj.height); side > 1; side /= 2) {
    ++full;
  }
  const f32 maxLod = std::max(obj.maxLod, 0.0f);
  return std::min(full, static_cast<u32>(std::floor(maxLod)) + 1);
}

// Decodes the levels back to back into one buffer, largest first. The buffer's pointer leaves in
// the upload record and is not freed here.
void GXTextureCache::Upload(const Key& key, const GXTlutSlot* tlut, u32 id, GXStreamWriter& out) {
  const u32 texelBytes = DecodedBytes(key.width, key.height, key.levels);
  u8* texels;
  {
    OSHostAllocScope host;
    texels = new u8[texelBytes];
  }
  const GXTlutData palette = {tlut != nullptr ? tlut->format : 0u,
                              tlut != nullptr ? static_cast<u32>(tlut->colors.size()) : 0u,
                              tlut != nullptr ? tlut->colors.data() : nullptr};
  const u8* data = static_cast<const u8*>(key.data);
  u8* level = texels;
  for (u32 l = 0, w = key.width, h = key.height; l < key.levels; ++l) {
    GXDecodeTexLevel(key.format, data, w, h, tlut != nullptr ? &palette : nullptr, level);
    // The source advances by whole tiles and the output by exact texels, so the two steps differ
    // for small levels.
    data += GXTexLevelSize(key.format, w, h);
    level += w * h * 4;
    w = std::max(w / 2, 1u);
    h = std::max(h / 2, 1u);
  }
  out.TexUpload({id, key.width, key.height, key.levels, texels});
}

u32 GXTextureCache::Resolve(const GXTexObj& obj, const GXTlutSlot* tlut, GXStreamWriter& out) {
  if (obj.data == nullptr || obj.width == 0 || obj.height == 0) {
    return 0;
  }
  // The palette hash is part of the key, so one image loaded with two palettes gets two entries.
  // Other textures use 0 there.
  const Key key = {obj.data, obj.format, obj.width, obj.height, Levels(obj),
                   obj.ci && tlut != nullptr ? tlut->hash : 0};
  const u32 memoryBytes = GXTexSize(key.format, key.width, key.height, key.levels);
  auto found = m_entries.find(key);
  if (found == m_entries.end()) {
    // Ids are incremented before use, so the first is 1 and 0 stays free to mean no texture.
    const Entry entry = {++m_nextId, GXHashBytes(key.data, memoryBytes), CurrentStamp(), m_frame,
                         DecodedBytes(key.width, key.height, key.levels)};
    Upload(key, obj.ci ? tlut : nullptr, entry.id, out);
    m_decodedBytes += entry.decodedBytes;
    OSHostAllocScope host;
    return m_entries.emplace(key, entry).first->second.id;
  }
  Entry& entry = found->second;
  // With verifiedAt at 5, Invalidate issues 6, and the next use rehashes and stores at least 6.
  // Later uses then skip the hash until a newer stamp appears.
  if (entry.verifiedAt < std::max(obj.stamp, m_invalidatedAt)) {
    const u64 hash = GXHashBytes(key.data, memoryBytes);
    if (hash != entry.contentHash) {
      entry.contentHash = hash;
      // The new pixels go out under the same id, which also replaces a copy whose memory has since
      // changed.
      Upload(key, obj.ci ? tlut : nullptr, entry.id, out);
    }
    entry.verifiedAt = CurrentStamp();
  }
  entry.lastUsedFrame = m_frame;
  return entry.id;
}

u32 GXTextureCache::AddCopy(const void* data, u32 readFormat, u32 width, u32 height) {
  const Key key = {data, readFormat, static_cast<u16>(width), static_cast<u16>(height), 1, 0};
  // The hash is of what the memory holds now, not of the copied pixels, so Resolve keeps the copy
  // while those bytes stay the same.
  const u64 hash = GXHashBytes(data, GXTexLevelSize(readFormat, width, height));
  auto found = m_entries.find(key);
  if (found == m_entries.end()) {
    const Entry entry = {++m_nextId, hash, CurrentStamp(), m_frame, DecodedBytes(width, height, 1)};
    m_decodedBytes += entry.decodedBytes;
    OSHostAllocScope host;
    return m_entries.emplace(key, entry).first->second.id;
  }
  Entry& entry = found->second;
  entry.contentHash = hash;
  entry.verifiedAt = CurrentStamp();
  entry.lastUsedFrame = m_frame;
  return entry.id;
}

void GXTextureCache::Invalidate() { m_invalidatedAt = NewStamp(); }

void GXTextureCache::EndFrame(GXStreamWriter& out) {
  ++m_frame;
  if (m_decodedBytes <= kBudgetBytes) {
    return;
  }
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    // An entry last used in frame 10 goes when m_frame reaches 131, since 121 > 120. The unsigned
    // difference stays right when the counter wraps.
    if (m_frame - it->second.lastUsedFrame > kIdleFrames) {
      out.TexRelease(it->second.id);
      m_decodedBytes -= it->second.decodedBytes;
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

void GXTextureCache::Clear() {
  // m_nextId keeps counting, so ids handed out before are not given to new entries.
  m_entries.clear();
  m_decodedBytes = 0;
}
