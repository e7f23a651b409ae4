/*
 * Packs state commands, decoded primitives, texture work and copies into one growing byte buffer,
 * in call order. Append adds a header and a zeroed payload, which the calling method fills. A draw
 * is open-ended: BeginDraw reserves the largest size and EndDraw trims it, so no other record may
 * be appended between the two.
 */
#include "Console/GX/GXStream.h"

#include <cstring>

#include "Console/OS/OSHostAlloc.h"

void* GXStreamWriter::Append(GXRecordKind kind, u32 size) {
  // Rounds up to a multiple of 8, so 13 becomes 16 and 16 stays 16; the next header then starts at
  // a multiple of 8 too.
  const u32 padded = (size + 7) & ~7u;
  const size_t at = m_bytes.size();
  {
    OSHostAllocScope host;
    m_bytes.resize(at + sizeof(GXRecordHeader) + padded);
  }
  GXRecordHeader* header = reinterpret_cast<GXRecordHeader*>(m_bytes.data() + at);
  std::memset(header, 0, sizeof(GXRecordHeader) + padded);
  header->kind = kind;
  header->size = padded;
  return header + 1;
}

void GXStreamWriter::Reset() { Append(kGXRecReset, 0); }

void GXStreamWriter::State(const GXCommand& command) {
  std::memcpy(Append(kGXRecState, sizeof(GXCommand)), &command, sizeof(GXCommand));
}

// The returned pointer goes into m_bytes, so the next append may move the buffer and leave it
// dangling.
GXVertex* GXStreamWriter::BeginDraw(u8 prim, u32 count) {
  m_drawStart = m_bytes.size();
  GXRecDraw* draw = static_cast<GXRecDraw*>(Append(kGXRecDraw, sizeof(GXRecDraw) + count * sizeof(GXVertex)));
  draw->prim = prim;
  draw->count = count;
  return reinterpret_cast<GXVertex*>(draw + 1);
}

void GXStreamWriter::EndDraw(u32 count) {
  if (count == 0) {
    m_bytes.resize(m_drawStart);
    return;
  }
  GXRecordHeader* header = reinterpret_cast<GXRecordHeader*>(m_bytes.data() + m_drawStart);
  GXRecDraw* draw = reinterpret_cast<GXRecDraw*>(header + 1);
  draw->count = count;
  header->size = (static_cast<u32>(sizeof(GXRecDraw) + count * sizeof(GXVertex)) + 7) & ~7u;
  m_bytes.resize(m_drawStart + sizeof(GXRecordHeader) + header->size);
}

void GXStreamWriter::TexBind(const GXRecTexBind& bind) {
  std::memcpy(Append(kGXRecTexBind, sizeof(bind)), &bind, sizeof(bind));
}

size_t GXTexUploadBytes(const GXRecTexUpload& upload) {
  size_t bytes = 0;
  // Sides halve per level but stop at 1: 4x2 with three levels gives 32 + 8 + 4 = 44 bytes.
  for (u32 l = 0, w = upload.width, h = upload.height; l < upload.levels; ++l) {
    bytes += static_cast<size_t>(w) * h * 4;
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  return bytes;
}

void GXStreamWriter::TexUpload(const GXRecTexUpload& upload) {
  std::memcpy(Append(kGXRecTexUpload, sizeof(upload)), &upload, sizeof(upload));
}

void GXStreamWriter::TexRelease(u32 id) {
  const GXRecTexRelease release = {id};
  std::memcpy(Append(kGXRecTexRelease, sizeof(release)), &release, sizeof(release));
}

void GXStreamWriter::Copy(GXRecordKind kind, const GXRecCopy& copy) {
  std::memcpy(Append(kind, sizeof(copy)), &copy, sizeof(copy));
}
