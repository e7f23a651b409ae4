// Matrices, projection, viewport, scissor and clipping.
#pragma once

#include "Console/GX/GXEnum.h"
#include "Console/MTX/MTX.h"
#include "Console/Types.h"

// Loads a 3x4 matrix into the rows at id (GX_PNMTX0 ... or any row up to 61).
void GXLoadPosMtxImm(const Mtx mtx, u32 id);
// The normal matrix of position matrix id: the upper 3x3 of mtx.
void GXLoadNrmMtxImm(const Mtx mtx, u32 id);
void GXLoadNrmMtxImm3x3(const f32 mtx[3][3], u32 id);
// A texture matrix (GX_TEXMTX0 ... GX_IDENTITY, 2x4 or 3x4) or a post-transform matrix
// (GX_PTTEXMTX0 ... GX_PTIDENTITY, 3x4).
void GXLoadTexMtxImm(const f32 mtx[][4], u32 id, GXTexMtxType type);
// The position matrix of vertices that carry no matrix index.
void GXSetCurrentMtx(u32 id);

void GXSetProjection(const Mtx44 mtx, GXProjectionType type);
void GXSetViewport(f32 left, f32 top, f32 width, f32 height, f32 nearZ, f32 farZ);
void GXSetScissor(u32 left, u32 top, u32 width, u32 height);
void GXSetClipMode(GXClipMode mode);
