/*
 * Packs matrices, projection, viewport, scissor and clip mode into GXCommand records and passes
 * them to GXSubmit. The calls that take a matrix id or a mode run GXCheckRange first, since ids
 * are then narrowed to a byte in the matrix loads. Position and texture matrices share one 3x4
 * record, normal matrices use a 3x3 one.
 */
#include "Console/GX/GXTransform.h"

#include <cstring>

#include "Console/GX/GXError.h"
#include "Console/GX/GXFrontEnd.h"

namespace {
void LoadMtx34(GXOp op, const f32 mtx[][4], u32 id, u8 type) {
  GXCommand c;
  c.op = op;
  c.mtx34.id = static_cast<u8>(id);
  c.mtx34.type = type;
  std::memset(c.mtx34.m, 0, sizeof(c.mtx34.m));
  // A 2x4 matrix has two rows to read, so the third stays at the zeros set above.
  std::memcpy(c.mtx34.m, mtx, (type == GX_MTX2x4 ? 2 : 3) * sizeof(c.mtx34.m[0]));
  GXSubmit(c);
}
}  // namespace

void GXLoadPosMtxImm(const Mtx mtx, u32 id) {
  // A 3x4 matrix fills rows id to id + 2, so the last two rows cannot start one.
  GXCheckRange("GXLoadPosMtxImm", "matrix", id, GX_POS_TEX_ROWS - 2);
  LoadMtx34(kGXOpPosMtx, mtx, id, GX_MTX3x4);
}

void GXLoadNrmMtxImm(const Mtx mtx, u32 id) {
  // The fourth column, the translation, is left out because it does not apply to directions.
  const f32 m[3][3] = {{mtx[0][0], mtx[0][1], mtx[0][2]}, {mtx[1][0], mtx[1][1], mtx[1][2]},
                       {mtx[2][0], mtx[2][1], mtx[2][2]}};
  GXLoadNrmMtxImm3x3(m, id);
}

void GXLoadNrmMtxImm3x3(const f32 mtx[3][3], u32 id) {
  GXCheckRange("GXLoadNrmMtxImm", "matrix", id, GX_NRM_ROWS - 2);
  GXCommand c;
  c.op = kGXOpNrmMtx;
  c.mtx33.id = static_cast<u8>(id);
  std::memcpy(c.mtx33.m, mtx, sizeof(c.mtx33.m));
  GXSubmit(c);
}

void GXLoadTexMtxImm(const f32 mtx[][4], u32 id, GXTexMtxType type) {
  if (id >= GX_PTTEXMTX0) {
    // The check is made relative to the first post-transform row, while the command carries the
    // full id.
    GXCheckRange("GXLoadTexMtxImm", "matrix", id - GX_PTTEXMTX0, GX_POST_ROWS - 2);
    if (type != GX_MTX3x4) {
      GXFatal("GXLoadTexMtxImm: post-transform matrices are 3x4");
    }
  } else {
    // A 2x4 matrix takes two rows and may therefore start one row later than a 3x4 one.
    GXCheckRange("GXLoadTexMtxImm", "matrix", id, GX_POS_TEX_ROWS - (type == GX_MTX2x4 ? 1 : 2));
  }
  LoadMtx34(kGXOpTexMtx, mtx, id, static_cast<u8>(type));
}

void GXSetCurrentMtx(u32 id) {
  GXCheckRange("GXSetCurrentMtx", "matrix", id, GX_POS_TEX_ROWS - 2);
  GXCommand c;
  c.op = kGXOpCurrentMtx;
  c.value.value = id;
  GXSubmit(c);
}

void GXSetProjection(const Mtx44 mtx, GXProjectionType type) {
  GXCommand c;
  c.op = kGXOpProjection;
  c.projection.type = static_cast<u8>(type);
  f32* p = c.projection.p;
  p[0] = mtx[0][0];
  p[2] = mtx[1][1];
  p[4] = mtx[2][2];
  p[5] = mtx[2][3];
  // Six numbers stand for the whole matrix. The off-centre terms are in the third column for
  // perspective and in the fourth for orthographic, so type is needed to read p[1] and p[3] back.
  if (type == GX_PERSPECTIVE) {
    p[1] = mtx[0][2];
    p[3] = mtx[1][2];
  } else {
    p[1] = mtx[0][3];
    p[3] = mtx[1][3];
  }
  GXSubmit(c);
}

void GXSetViewport(f32 left, f32 top, f32 width, f32 height, f32 nearZ, f32 farZ) {
  GXCommand c;
  c.op = kGXOpViewport;
  c.viewport = {left, top, width, height, nearZ, farZ};
  GXSubmit(c);
}

void GXSetScissor(u32 left, u32 top, u32 width, u32 height) {
  GXCommand c;
  c.op = kGXOpScissor;
  c.rect = {left, top, width, height};
  GXSubmit(c);
}

void GXSetClipMode(GXClipMode mode) {
  // The limit is one past GX_CLIP_DISABLE so that this mode itself is accepted.
  GXCheckRange("GXSetClipMode", "mode", mode, GX_CLIP_DISABLE + 1);
  GXCommand c;
  c.op = kGXOpClipMode;
  c.value.value = mode;
  GXSubmit(c);
}
