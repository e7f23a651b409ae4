/*
 * Checks the arguments of the vertex format, primitive and coordinate generation calls and passes
 * most of them on as GXCommand records through GXSubmit. GXSetArray and GXBegin work on the front
 * end's own state instead. GXBegin opens a sink of exactly the size the vertices need, the vertex
 * data then fills it, and GXEnd checks that nothing is left over. Bad arguments end in GXFatal.
 */
#include "Console/GX/GXGeometry.h"

#include "Console/GX/GXError.h"
#include "Console/GX/GXFrontEnd.h"
#include "Console/OS/OSHostAlloc.h"

namespace {
// GX_VA_NBT is tested by itself because it lies outside the run of attributes that ends at
// GX_VA_TEX7.
u8 CheckAttr(const char* call, GXAttr attr) {
  if (attr != GX_VA_NBT && attr > GX_VA_TEX7) {
    GXFatal("%s: attribute %d is out of range", call, attr);
  }
  return static_cast<u8>(attr);
}

bool IsPrimitive(u32 type) {
  switch (type) {
    case GX_QUADS:
    case GX_TRIANGLES:
    case GX_TRIANGLESTRIP:
    case GX_TRIANGLEFAN:
    case GX_LINES:
    case GX_LINESTRIP:
    case GX_POINTS:
      return true;
    default:
      return false;
  }
}
}  // namespace

void GXClearVtxDesc() {
  GXCommand c;
  c.op = kGXOpClearVtxDesc;
  GXSubmit(c);
}

void GXSetVtxDesc(GXAttr attr, GXAttrType type) {
  // The limit is exclusive, hence one more than the last valid type.
  GXCheckRange("GXSetVtxDesc", "type", type, GX_INDEX16 + 1);
  GXCommand c;
  c.op = kGXOpVtxDesc;
  c.attr = {CheckAttr("GXSetVtxDesc", attr), static_cast<u8>(type)};
  GXSubmit(c);
}

void GXSetVtxAttrFmt(GXVtxFmt fmt, GXAttr attr, GXCompCnt cnt, GXCompType type, u8 frac) {
  GXCheckRange("GXSetVtxAttrFmt", "format", fmt, GX_MAX_VTXFMT);
  const u8 slot = CheckAttr("GXSetVtxAttrFmt", attr);
  // Attributes numbered below GX_VA_POS are the matrix indices.
  if (slot < GX_VA_POS) {
    GXFatal("GXSetVtxAttrFmt: matrix indices have no format");
  }
  GXCheckRange("GXSetVtxAttrFmt", "type", type, GX_RGBA8 + 1);
  GXCheckRange("GXSetVtxAttrFmt", "fraction bits", frac, 32);
  GXCommand c;
  c.op = kGXOpVtxAttrFmt;
  c.attrFmt = {static_cast<u8>(fmt), slot, static_cast<u8>(cnt), static_cast<u8>(type), frac};
  GXSubmit(c);
}

// Stores the pointer, not the data, so the array has to stay alive and in place while draws index
// it. No command is made, which is why the call insists on immediate mode.
void GXSetArray(GXAttr attr, const void* base, u8 stride) {
  GXRequireImmediate("GXSetArray");
  const u8 slot = CheckAttr("GXSetArray", attr);
  GXFrontEnd& fe = GXGetFrontEnd();
  // Normals and NBT share one slot, so setting either replaces the other.
  fe.arrays[slot == GX_VA_NBT ? static_cast<u8>(GX_VA_NRM) : slot] = {static_cast<const u8*>(base), stride};
}

void GXInvalidateVtxCache() {
  GXCommand c;
  c.op = kGXOpInvalidateVtxCache;
  GXSubmit(c);
}

// Where the vertices go depends on the sink: a list or redirect gets a header in the byte stream,
// while immediate drawing gets a buffer for the whole primitive.
void GXBegin(GXPrimitive type, GXVtxFmt fmt, u16 nverts) {
  if (!IsPrimitive(type)) {
    GXFatal("GXBegin: primitive 0x%02X is not one", type);
  }
  GXCheckRange("GXBegin", "format", fmt, GX_MAX_VTXFMT);
  GXFrontEnd& fe = GXGetFrontEnd();
  switch (fe.sink) {
    case kGXSinkList:
    case kGXSinkRedirect: {
      // Primitive and format share one byte, the format in the low bits: 0x90 with format 1 gives
      // 0x91. The two-byte vertex count follows.
      const u8 tag = static_cast<u8>(type | fmt);
      GXPipeWriteBytes(&tag, 1);
      GXPipeWriteBytes(&nverts, 2);
      return;
    }
    // The sink is still a primitive only while vertices of the previous one are missing.
    case kGXSinkPrimitive:
      GXFatal("GXBegin inside an unfinished primitive of %u vertices", fe.primCount);
    case kGXSinkNone:
      break;
  }
  if (!fe.initialised) {
    GXFatal("GXBegin before GXInit");
  }
  // No sink is opened for an empty primitive, so the matching GXEnd finds nothing unfinished.
  if (nverts == 0) {
    return;
  }
  // The plan gives the bytes of one vertex under the current format: 3 vertices of 16 bytes need
  // 48.
  const u32 size = nverts * GXGetVertexPlan(static_cast<u8>(fmt)).size;
  {
    // The scope covers just the resize, the one step here that may allocate.
    OSHostAllocScope host;
    fe.primData.resize(size);
  }
  fe.prim = static_cast<u8>(type);
  fe.primFmt = static_cast<u8>(fmt);
  fe.primCount = nverts;
  // Comes last: resizing can move the buffer, so its address is taken afterwards, and the
  // primitive's type, format and count are in place before any vertex byte arrives.
  GXSetSink(kGXSinkPrimitive, fe.primData.data(), size);
}

// Does not draw. A complete primitive has already left the sink, so finding it still open means
// too few vertices were written.
void GXEnd() {
  const GXFrontEnd& fe = GXGetFrontEnd();
  if (fe.sink == kGXSinkPrimitive) {
    GXFatal("GXEnd: %u of the %u vertices were written", GXPrimitiveVerticesWritten(), fe.primCount);
  }
}

void GXSetCullMode(GXCullMode mode) {
  GXCheckRange("GXSetCullMode", "mode", mode, GX_CULL_ALL + 1);
  GXCommand c;
  c.op = kGXOpCullMode;
  c.value.value = mode;
  GXSubmit(c);
}

void GXSetLineWidth(u8 width, u32 texOffsets) {
  GXCommand c;
  c.op = kGXOpLineWidth;
  c.width = {width, static_cast<u8>(texOffsets)};
  GXSubmit(c);
}

void GXSetPointSize(u8 size, u32 texOffsets) {
  GXCommand c;
  c.op = kGXOpPointSize;
  c.width = {size, static_cast<u8>(texOffsets)};
  GXSubmit(c);
}

void GXSetNumTexGens(u8 count) {
  // A count may equal the maximum, so the limit is one higher than for a coordinate number.
  GXCheckRange("GXSetNumTexGens", "count", count, GX_MAX_TEXCOORD + 1);
  GXCommand c;
  c.op = kGXOpNumTexGens;
  c.value.value = count;
  GXSubmit(c);
}

void GXSetTexCoordGen2(GXTexCoordID dst, GXTexGenType func, GXTexGenSrc src, u32 mtx, GXBool normalize,
                       u32 postMtx) {
  GXCheckRange("GXSetTexCoordGen2", "coordinate", dst, GX_MAX_TEXCOORD);
  // These are the three functions that AddTexGen can write.
  if (func != GX_TG_MTX3x4 && func != GX_TG_MTX2x4 && func != GX_TG_SRTG) {
    GXFatal("GXSetTexCoordGen2: bump-map coordinate generation is not available");
  }
  GXCheckRange("GXSetTexCoordGen2", "source", src, GX_TG_COLOR1 + 1);
  // A matrix takes three rows and its id is its first row, so 33 passes and 34 does not.
  if (mtx > GX_IDENTITY || mtx % 3 != 0) {
    GXFatal("GXSetTexCoordGen2: matrix %u is not a texture matrix", mtx);
  }
  // Post matrices also step by three, counted from GX_PTTEXMTX0. The identity is let through
  // first, without having to meet those tests.
  if (postMtx != GX_PTIDENTITY && (postMtx < GX_PTTEXMTX0 || postMtx > GX_PTTEXMTX19 || (postMtx - GX_PTTEXMTX0) % 3 != 0)) {
    GXFatal("GXSetTexCoordGen2: matrix %u is not a post-transform matrix", postMtx);
  }
  GXCommand c;
  c.op = kGXOpTexCoordGen;
  c.texGen = {static_cast<u8>(dst), static_cast<u8>(func), static_cast<u8>(src), static_cast<u8>(mtx), normalize,
              static_cast<u8>(postMtx)};
  GXSubmit(c);
}

void GXSetTexCoordScaleManually(GXTexCoordID coord, GXBool enable, u16 ss, u16 ts) {
  GXCheckRange("GXSetTexCoordScaleManually", "coordinate", coord, GX_MAX_TEXCOORD);
  GXCommand c;
  c.op = kGXOpTexCoordScale;
  c.texScale = {static_cast<u8>(coord), enable, ss, ts};
  GXSubmit(c);
}

void GXSetTexCoordBias(GXTexCoordID coord, GXBool sEnable, GXBool tEnable) {
  // Checked before the cast to a byte, which would turn 256 into coordinate 0.
  GXCheckRange("GXSetTexCoordBias", "coordinate", coord, GX_MAX_TEXCOORD);
  GXCommand c;
  c.op = kGXOpTexCoordBias;
  c.texBias = {static_cast<u8>(coord), sEnable, tEnable};
  GXSubmit(c);
}
