// Turning the vertex data of a primitive (direct values and array indices, as the vertex
// description and the format say) into plain vertices.
#pragma once

#include "Console/GX/GXState.h"
#include "Console/Types.h"

// One vertex after decoding: what the back ends draw.
struct GXVertex {
  f32 pos[3];
  f32 nrm[3];
  u8 clr[2][4];  // red, green, blue, alpha
  f32 tex[GX_MAX_TEXCOORD][2];
  u8 posMtx;                   // position matrix row
  u8 texMtx[GX_MAX_TEXCOORD];  // matrix row of each texture coordinate generation
  u8 pad[3];
};

// A vertex array set by GXSetArray.
struct GXArray {
  const u8* base;
  u32 stride;
};

// How one vertex of a format lies in the data: its attributes in order, and its size.
struct GXVertexPlan {
  struct Attr {
    u8 attr;      // GXAttr slot
    u8 type;      // GXAttrType
    u8 cnt;       // component count code
    u8 compType;  // component or colour type
    u8 frac;
    u8 elements;  // values read per element (normals: 3, 9 for NBT)
    u8 size;      // bytes in the vertex data
  };
  Attr attrs[GX_VA_MAX_ATTR];
  u32 numAttrs;
  u32 size;
};

// The plan of format fmt under the state's vertex description. False, with a reason in
// error, when the description cannot be drawn (no position, or a matrix index not direct).
bool GXMakeVertexPlan(const GXState& state, u32 fmt, GXVertexPlan& plan, const char*& error);

// Decodes count vertices of data into out, which has room for count. A vertex whose position
// index is all ones (0xFF or 0xFFFF) is left out, as the processor skips it. Returns the
// number of vertices written.
u32 GXDecodeVertices(const GXState& state, const GXArray* arrays, const GXVertexPlan& plan, const u8* data,
                     u32 count, GXVertex* out);
