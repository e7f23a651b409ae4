// What the library hands its back end: a stream of records (state commands, decoded
// primitives, texture bindings and uploads, copies, fences) carried out in order.
#pragma once

#include <vector>

#include "Console/GX/GXCommand.h"
#include "Console/GX/GXVertexDecode.h"
#include "Console/Types.h"

enum GXRecordKind : u8 {
  kGXRecReset,       // GXInit: default state, no textures
  kGXRecState,       // GXCommand
  kGXRecDraw,        // GXRecDraw, then its vertices
  kGXRecTexBind,     // GXRecTexBind
  kGXRecTexUpload,   // GXRecTexUpload
  kGXRecTexRelease,  // GXRecTexRelease
  kGXRecCopyTex,     // GXRecCopy
  kGXRecCopyDisp     // GXRecCopy
};

struct GXRecordHeader {
  GXRecordKind kind;
  u8 pad[3];
  u32 size;  // payload bytes that follow, a multiple of 8
};

struct GXRecDraw {
  u8 prim;
  u8 pad[3];
  u32 count;
};

// How a texture map samples (from the texture object).
struct GXSampler {
  u8 wrapS, wrapT;
  u8 minFilter, magFilter;
  u8 maxAniso;
  u8 pad[3];
  f32 minLod, maxLod, lodBias;
};

// Texture id 0 binds nothing (the map reads opaque white).
struct GXRecTexBind {
  u8 map;
  u8 pad[3];
  u32 id;
  GXSampler sampler;
};

// RGBA8 texels of every level, largest first; the record owns them (delete[]).
struct GXRecTexUpload {
  u32 id;
  u16 width, height;
  u32 levels;
  u8* texels;
};

// Bytes of an upload's texels, every level.
size_t GXTexUploadBytes(const GXRecTexUpload& upload);

struct GXRecTexRelease {
  u32 id;
};

// A copy from the drawing buffer into texture or display copy id, width x height texels,
// with the copy settings of the state; clear clears the source rectangle afterwards.
struct GXRecCopy {
  u32 id;
  u16 width, height;
  u8 clear;
  u8 pad[3];
};

// Appends records to a buffer.
class GXStreamWriter {
 public:
  std::vector<u8>& Bytes() { return m_bytes; }
  bool Empty() const { return m_bytes.empty(); }

  void Reset();
  void State(const GXCommand& command);
  // Room for count vertices; EndDraw says how many were written (0 drops the record).
  GXVertex* BeginDraw(u8 prim, u32 count);
  void EndDraw(u32 count);
  void TexBind(const GXRecTexBind& bind);
  void TexUpload(const GXRecTexUpload& upload);
  void TexRelease(u32 id);
  void Copy(GXRecordKind kind, const GXRecCopy& copy);

 private:
  void* Append(GXRecordKind kind, u32 size);

  std::vector<u8> m_bytes;
  size_t m_drawStart = 0;
};

// Calls visit(kind, payload, size) for each record of a buffer.
template <class Visit>
void GXForEachRecord(const std::vector<u8>& bytes, Visit visit) {
  size_t at = 0;
  while (at + sizeof(GXRecordHeader) <= bytes.size()) {
    const GXRecordHeader* header = reinterpret_cast<const GXRecordHeader*>(bytes.data() + at);
    at += sizeof(GXRecordHeader);
    visit(header->kind, bytes.data() + at, header->size);
    at += header->size;
  }
}
