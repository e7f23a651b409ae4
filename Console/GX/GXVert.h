// Writing vertex data: between GXBegin and the primitive's last vertex, into a display list
// being built, or into memory after GXRedirectWriteGatherPipe. Each call writes the values of
// one attribute of the current vertex, in the order the vertex description gives them.
//
// Byte order: 16- and 32-bit values are stored in the host's order, as the CPU stores such
// values; the processor reads vertex arrays, palettes and 16-bit texels the same way, so data
// the program writes as typed values reads back as it was written. GXColor4u8 writes one RGBA8
// word (red in the high byte), the same as GXColor1u32(0xRRGGBBAA).
#pragma once

#include <cstddef>
#include <cstring>

#include "Console/Types.h"

// Where the next written bytes go. The fast path writes while a value leaves room behind it;
// the value that fills the room (the end of a primitive's data or of a display list) takes
// the slow path.
struct GXHostPipe {
  u8* cursor;
  size_t room;
};
extern GXHostPipe g_GXHostPipe;
void GXHostPipeWriteSlow(const void* data, u32 size);

template <class T>
inline void GXHostPipeWrite(T value) {
  GXHostPipe& pipe = g_GXHostPipe;
  if (pipe.room > sizeof(T)) {
    std::memcpy(pipe.cursor, &value, sizeof(T));
    pipe.cursor += sizeof(T);
    pipe.room -= sizeof(T);
  } else {
    GXHostPipeWriteSlow(&value, sizeof(T));
  }
}

inline void GXPosition3f32(f32 x, f32 y, f32 z) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
  GXHostPipeWrite(z);
}
inline void GXPosition3u16(u16 x, u16 y, u16 z) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
  GXHostPipeWrite(z);
}
inline void GXPosition3s16(s16 x, s16 y, s16 z) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
  GXHostPipeWrite(z);
}
inline void GXPosition3u8(u8 x, u8 y, u8 z) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
  GXHostPipeWrite(z);
}
inline void GXPosition3s8(s8 x, s8 y, s8 z) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
  GXHostPipeWrite(z);
}
inline void GXPosition2f32(f32 x, f32 y) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
}
inline void GXPosition2u16(u16 x, u16 y) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
}
inline void GXPosition2s16(s16 x, s16 y) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
}
inline void GXPosition2u8(u8 x, u8 y) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
}
inline void GXPosition2s8(s8 x, s8 y) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
}
inline void GXPosition1x16(u16 index) { GXHostPipeWrite(index); }
inline void GXPosition1x8(u8 index) { GXHostPipeWrite(index); }

inline void GXNormal3f32(f32 x, f32 y, f32 z) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
  GXHostPipeWrite(z);
}
inline void GXNormal3s16(s16 x, s16 y, s16 z) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
  GXHostPipeWrite(z);
}
inline void GXNormal3s8(s8 x, s8 y, s8 z) {
  GXHostPipeWrite(x);
  GXHostPipeWrite(y);
  GXHostPipeWrite(z);
}
inline void GXNormal1x16(u16 index) { GXHostPipeWrite(index); }
inline void GXNormal1x8(u8 index) { GXHostPipeWrite(index); }

inline void GXColor1u32(u32 rgba) { GXHostPipeWrite(rgba); }
inline void GXColor4u8(u8 r, u8 g, u8 b, u8 a) {
  GXHostPipeWrite(static_cast<u32>(r) << 24 | static_cast<u32>(g) << 16 | static_cast<u32>(b) << 8 | a);
}
inline void GXColor3u8(u8 r, u8 g, u8 b) {
  GXHostPipeWrite(r);
  GXHostPipeWrite(g);
  GXHostPipeWrite(b);
}
inline void GXColor1u16(u16 color) { GXHostPipeWrite(color); }
inline void GXColor1x16(u16 index) { GXHostPipeWrite(index); }
inline void GXColor1x8(u8 index) { GXHostPipeWrite(index); }

inline void GXTexCoord2f32(f32 s, f32 t) {
  GXHostPipeWrite(s);
  GXHostPipeWrite(t);
}
inline void GXTexCoord2u16(u16 s, u16 t) {
  GXHostPipeWrite(s);
  GXHostPipeWrite(t);
}
inline void GXTexCoord2s16(s16 s, s16 t) {
  GXHostPipeWrite(s);
  GXHostPipeWrite(t);
}
inline void GXTexCoord2u8(u8 s, u8 t) {
  GXHostPipeWrite(s);
  GXHostPipeWrite(t);
}
inline void GXTexCoord2s8(s8 s, s8 t) {
  GXHostPipeWrite(s);
  GXHostPipeWrite(t);
}
inline void GXTexCoord1f32(f32 s) { GXHostPipeWrite(s); }
inline void GXTexCoord1u16(u16 s) { GXHostPipeWrite(s); }
inline void GXTexCoord1s16(s16 s) { GXHostPipeWrite(s); }
inline void GXTexCoord1u8(u8 s) { GXHostPipeWrite(s); }
inline void GXTexCoord1s8(s8 s) { GXHostPipeWrite(s); }
inline void GXTexCoord1x16(u16 index) { GXHostPipeWrite(index); }
inline void GXTexCoord1x8(u8 index) { GXHostPipeWrite(index); }

// A matrix row index (GX_VA_PNMTXIDX, GX_VA_TEXnMTXIDX: always direct, 8 bits).
inline void GXMatrixIndex1x8(u8 index) { GXHostPipeWrite(index); }
