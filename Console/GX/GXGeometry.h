// Vertices and primitives: the vertex description, vertex formats, arrays, primitives,
// culling, line and point sizes, and texture coordinate generation.
#pragma once

#include "Console/GX/GXEnum.h"
#include "Console/Types.h"

void GXClearVtxDesc();
void GXSetVtxDesc(GXAttr attr, GXAttrType type);
// frac: fraction bits of integer positions, normals and texture coordinates (0 to 31).
void GXSetVtxAttrFmt(GXVtxFmt fmt, GXAttr attr, GXCompCnt cnt, GXCompType type, u8 frac);
// The array an indexed attribute reads: element i at base + i * stride.
void GXSetArray(GXAttr attr, const void* base, u8 stride);
void GXInvalidateVtxCache();

// Opens a primitive of nverts vertices; it is drawn when the last vertex's data is written.
void GXBegin(GXPrimitive type, GXVtxFmt fmt, u16 nverts);
// Stops the program when the primitive's vertices were not all written.
void GXEnd();

void GXSetCullMode(GXCullMode mode);
// Widths and sizes in sixths of a pixel; texture offsets are not applied.
void GXSetLineWidth(u8 width, u32 texOffsets);
void GXSetPointSize(u8 size, u32 texOffsets);

void GXSetNumTexGens(u8 count);
// Texture coordinate dst = postMtx x (normalised) mtx x src. Bump-map generation is not
// available.
void GXSetTexCoordGen2(GXTexCoordID dst, GXTexGenType func, GXTexGenSrc src, u32 mtx, GXBool normalize, u32 postMtx);
inline void GXSetTexCoordGen(GXTexCoordID dst, GXTexGenType func, GXTexGenSrc src, u32 mtx) {
  GXSetTexCoordGen2(dst, func, src, mtx, GX_FALSE, GX_PTIDENTITY);
}
// Manual scaling: coordinates in texels of an ss x ts texture instead of 0 to 1.
void GXSetTexCoordScaleManually(GXTexCoordID coord, GXBool enable, u16 ss, u16 ts);
// The range bias only improves the processor's precision; it is recorded, not applied.
void GXSetTexCoordBias(GXTexCoordID coord, GXBool sEnable, GXBool tEnable);
