/*
 * Walks the chunks of a model held in memory and records where its textures and meshes start, then
 * writes such records as a small RIFF file. Find does the walking: it steps over sibling chunks,
 * and gIndexModel descends a level by calling it again with the range inside the chunk found.
 * Offsets count from the start of the model file, and a checksum of the whole model is stored with
 * them.
 */
#include "Tools/AssetWriter/IndexWriter.h"

#include <cstring>

#include "Container/RiffFile.h"
#include "System/Core/SysID.h"
#include "System/File/ItemSwap.h"

namespace {
void PutWord(std::vector<u8>& out, u32 value) {
  u8 bytes[4];
  PutLittleEndian32(bytes, value);
  out.insert(out.end(), bytes, bytes + 4);
}

// One chunk of a byte image: where its header starts, its id, size and form type.
struct SChunk {
  // Offset of the chunk's header from the start of the image, not from the parent chunk.
  u32 at = 0;
  u32 id = 0;
  u32 size = 0;
  u32 form = 0;
  u32 Data() const { return at + 8; }
  // Chunks are padded to an even length that the size does not count: at 100 with size 5, the data
  // starts at 108 and the next chunk at 114.
  u32 End() const { return at + 8 + size + (size & 1); }
};

// The next chunk of id (and form, when given) in [from, end); false when there is none or a
// header runs past end.
bool Find(const std::vector<u8>& b, u32 from, u32 end, u32 id, u32 form, SChunk& chunk) {
  for (u32 at = from; at + 8 <= end;) {
    SChunk c;
    c.at = at;
    c.id = LittleEndian32(&b[at]);
    c.size = LittleEndian32(&b[at + 4]);
    // Added in 64 bits, since a huge size in the header could wrap a 32-bit sum and pass the
    // check.
    if (static_cast<u64>(c.Data()) + c.size > end) {
      return false;
    }
    // Only RIFF and LIST chunks begin their data with a form type; for others form stays 0.
    const bool hasForm = c.id == CRiffFile::kRiff || c.id == CRiffFile::kList;
    if (hasForm && c.size >= 4) {
      c.form = LittleEndian32(&b[c.Data()]);
    }
    if (c.id == id && (form == 0 || c.form == form)) {
      chunk = c;
      return true;
    }
    // Steps over the whole content, so a match nested inside another chunk is not found. Callers
    // search inside by starting at Data() + 4, past the form type.
    at = c.End();
  }
  return false;
}

// Drops the path up to the last '/' and the last extension: "Cards/Ace.r3a" gives "Ace", and
// "a.b.tga" gives "a.b".
std::string BaseName(const std::string& name) {
  const size_t slash = name.rfind('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  const size_t dot = base.rfind('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}
}  // namespace

bool gTextureNameHasAlpha(const std::string& name) {
  static const char* const kAlphaExtensions[] = {".r3a", ".m2a", ".m3a", ".r2a", ".am4", ".am8", ".aaw", ".aw4"};
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) {
    return false;
  }
  // The extension is compared by id and with its dot, as the list above spells it.
  const u32 extension = CStringToID(name.c_str() + dot);
  for (const char* alpha : kAlphaExtensions) {
    if (CStringToID(alpha) == extension) {
      return true;
    }
  }
  return false;
}

std::vector<u8> gEncodeAssetIndex(const SAssetIndexSource& index) {
  std::vector<u8> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // Holds the place of the RIFF size, which is known only when all records are out.
  PutWord(out, 0);
  out.insert(out.end(), {'K', 'I', 'D', 'X'});
  PutWord(out, 0);
  PutWord(out, index.verificationID);
  PutWord(out, static_cast<u32>(index.textures.size()));
  PutWord(out, static_cast<u32>(index.meshes.size()));
  for (const auto* records : {&index.textures, &index.meshes}) {
    for (const SAssetIndexRecord& r : *records) {
      PutWord(out, r.name);
      PutWord(out, r.offset);
    }
  }
  // The size leaves out the first 8 bytes. One texture and one mesh give 28 + 2 * 8 = 44 bytes, so
  // 36 is stored.
  PutLittleEndian32(&out[4], static_cast<u32>(out.size() - 8));
  return out;
}

// Clears index first, so a failed call leaves no records from earlier use. Textures and meshes are
// both optional; a missing geometry is an error.
bool gIndexModel(const std::vector<u8>& b, SAssetIndexSource& index, std::string& error) {
  index = SAssetIndexSource();
  const u32 size = static_cast<u32>(b.size());
  SChunk form, clump, texd, objs;
  if (!Find(b, 0, size, CRiffFile::kRiff, gRiffID("KYVD"), form)) {
    error = "not a RIFF file of form KYVD";
    return false;
  }
  if (!Find(b, form.Data() + 4, form.Data() + form.size, CRiffFile::kList, gRiffID("CLMP"), clump)) {
    error = "no geometry (LIST CLMP)";
    return false;
  }
  const u32 clumpEnd = clump.Data() + clump.size;
  u32 next = clump.Data() + 4;
  if (Find(b, next, clumpEnd, CRiffFile::kList, gRiffID("TEXD"), texd)) {
    const u32 texdEnd = texd.Data() + texd.size;
    SChunk name;
    for (u32 at = texd.Data() + 4; Find(b, at, texdEnd, gRiffID("name"), 0, name); at = name.End()) {
      // At most 47 characters, as the dictionary reads them.
      const u32 length = static_cast<u32>(strnlen(reinterpret_cast<const char*>(&b[name.Data()]), name.size < 47 ? name.size : 47));
      // Built from an explicit length because the name in the file need not end in a zero.
      const std::string text(reinterpret_cast<const char*>(&b[name.Data()]), length);
      // The offset is masked since the alpha flag shares its word.
      const u32 offset = name.at & CAssetIndex::kOffsetMask;
      index.textures.push_back(
          {CStringToID(BaseName(text).c_str()), offset | (gTextureNameHasAlpha(text) ? CAssetIndex::kAlphaBit : 0)});
    }
    // The object list is searched for after the dictionary, or from the start of the geometry when
    // there is none.
    next = texd.End();
  }
  if (Find(b, next, clumpEnd, CRiffFile::kList, gRiffID("OBJS"), objs)) {
    const u32 objsEnd = objs.Data() + objs.size;
    SChunk obj;
    for (u32 at = objs.Data() + 4; Find(b, at, objsEnd, CRiffFile::kList, gRiffID("obj "), obj); at = obj.End()) {
      SChunk info;
      // A mesh without an "info" chunk of at least 4 bytes is still recorded, with name 0.
      const bool named = Find(b, obj.Data() + 4, obj.Data() + obj.size, gRiffID("info"), 0, info) && info.size >= 4;
      index.meshes.push_back({named ? LittleEndian32(&b[info.Data()]) : 0u, obj.at});
    }
  }
  index.verificationID = CalculateCRC32(b.data(), static_cast<int>(b.size()));
  return true;
}
