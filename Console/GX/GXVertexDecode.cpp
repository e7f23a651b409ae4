/*
 * Decodes vertex data in the described formats into GXVertex records. GXMakeVertexPlan first turns
 * the vertex description and one format's settings into a list of attributes with byte sizes;
 * GXDecodeVertices then walks the data by that list, reading values inline or through the indexed
 * arrays. The plan must be made from the same description the data was written with, because its
 * sizes are the only guide to where an attribute starts. Attributes missing from the data get
 * defaults, partly from the current matrix state.
 */
#include "Console/GX/GXVertexDecode.h"

#include <cstring>

namespace {
// Types not listed are 32-bit floats, matching the default case of ReadComponent.
u32 ComponentSize(u8 type) {
  switch (type) {
    case GX_U8:
    case GX_S8:
      return 1;
    case GX_U16:
    case GX_S16:
      return 2;
    default:
      return 4;
  }
}

// These sizes have to agree with the bytes ReadColor consumes, or the attributes after a direct
// colour would be read from the wrong place.
u32 ColorSize(u8 type) {
  switch (type) {
    case GX_RGB565:
    case GX_RGBA4:
      return 2;
    case GX_RGB8:
    case GX_RGBA6:
      return 3;
    default:
      return 4;
  }
}

bool IsColor(u8 attr) { return attr == GX_VA_CLR0 || attr == GX_VA_CLR1; }
// Relies on the matrix-index attributes being numbered before the others.
bool IsMatrixIndex(u8 attr) { return attr <= GX_VA_TEX7MTXIDX; }

// Normals other than GX_NRM_XYZ count nine values: normal, binormal and tangent. Colours do not
// come here, as the plan gives them one element.
u32 Elements(u8 attr, u8 cnt) {
  switch (attr) {
    case GX_VA_POS:
      return cnt == GX_POS_XY ? 2 : 3;
    case GX_VA_NRM:
      return cnt == GX_NRM_XYZ ? 3 : 9;
    default:
      return cnt == GX_TEX_S ? 1 : 2;
  }
}

template <class T>
T Load(const u8* p) {
  T value;
  std::memcpy(&value, p, sizeof(T));
  return value;
}

// The scale applies to integers; a float is returned as stored.
f32 ReadComponent(const u8* p, u8 type, f32 scale) {
  switch (type) {
    case GX_U8:
      return static_cast<f32>(*p) * scale;
    case GX_S8:
      return static_cast<f32>(static_cast<s8>(*p)) * scale;
    case GX_U16:
      return static_cast<f32>(Load<u16>(p)) * scale;
    case GX_S16:
      return static_cast<f32>(Load<s16>(p)) * scale;
    default:
      return Load<f32>(p);
  }
}

u8 Expand5(u32 v) { return static_cast<u8>(v << 3 | v >> 2); }
u8 Expand6(u32 v) { return static_cast<u8>(v << 2 | v >> 4); }

void ReadColor(const u8* p, u8 type, u8 cnt, u8* out) {
  switch (type) {
    case GX_RGB565: {
      const u32 v = Load<u16>(p);
      out[0] = Expand5(v >> 11 & 31);
      out[1] = Expand6(v >> 5 & 63);
      out[2] = Expand5(v & 31);
      out[3] = 255;
      break;
    }
    case GX_RGB8:
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
      out[3] = 255;
      break;
    case GX_RGBA4: {
      const u32 v = Load<u16>(p);
      out[0] = static_cast<u8>((v >> 12 & 15) * 17);
      out[1] = static_cast<u8>((v >> 8 & 15) * 17);
      out[2] = static_cast<u8>((v >> 4 & 15) * 17);
      out[3] = static_cast<u8>((v & 15) * 17);
      break;
    }
    case GX_RGBA6: {
      // Put together byte by byte, so the result does not depend on the host's byte order. Bytes
      // FC 00 3F give red 63 and alpha 63, both expanded to 255, with green and blue 0.
      const u32 v = static_cast<u32>(p[0]) << 16 | static_cast<u32>(p[1]) << 8 | p[2];
      out[0] = Expand6(v >> 18 & 63);
      out[1] = Expand6(v >> 12 & 63);
      out[2] = Expand6(v >> 6 & 63);
      out[3] = Expand6(v & 63);
      break;
    }
    default: {  // RGBX8 and RGBA8: one word, red in the high byte
      const u32 v = Load<u32>(p);
      out[0] = static_cast<u8>(v >> 24);
      out[1] = static_cast<u8>(v >> 16);
      out[2] = static_cast<u8>(v >> 8);
      out[3] = type == GX_RGBX8 ? 255 : static_cast<u8>(v);
      break;
    }
  }
  // An RGB colour is opaque even when its stored type has alpha bits.
  if (cnt == GX_CLR_RGB) {
    out[3] = 255;
  }
}

u32 ReadIndex(const u8* p, u8 type) { return type == GX_INDEX8 ? *p : Load<u16>(p); }
}  // namespace

// Attributes are laid out in ascending attribute number, the order in which the data must hold
// them. On false, error is set and plan may be partly filled, so it must not be used.
bool GXMakeVertexPlan(const GXState& state, u32 fmt, GXVertexPlan& plan, const char*& error) {
  plan.numAttrs = 0;
  plan.size = 0;
  for (u8 attr = GX_VA_PNMTXIDX; attr <= GX_VA_TEX7; ++attr) {
    const u8 type = state.vtxDesc[attr];
    if (type == GX_NONE) {
      continue;
    }
    GXVertexPlan::Attr& a = plan.attrs[plan.numAttrs++];
    a.attr = attr;
    a.type = type;
    if (IsMatrixIndex(attr)) {
      if (type != GX_DIRECT) {
        error = "matrix indices must be direct";
        return false;
      }
      a.cnt = a.compType = a.frac = 0;
      a.elements = 1;
      a.size = 1;
    } else {
      const GXAttrFmtState& f = state.vtxFmt[fmt][attr];
      a.cnt = f.cnt;
      a.compType = f.type;
      a.frac = f.frac;
      a.elements = static_cast<u8>(IsColor(attr) ? 1 : Elements(attr, f.cnt));
      if (type == GX_DIRECT) {
        // A direct normal with binormal and tangent in 16-bit components takes 9 * 2 = 18 bytes.
        a.size = static_cast<u8>(IsColor(attr) ? ColorSize(f.type) : a.elements * ComponentSize(f.type));
      } else {
        const u8 indexSize = type == GX_INDEX8 ? 1 : 2;
        // This form carries separate indices for normal, binormal and tangent: 3 bytes with 8-bit
        // indices, 6 with 16-bit ones.
        const bool threeIndices = attr == GX_VA_NRM && f.cnt == GX_NRM_NBT3;
        a.size = static_cast<u8>(threeIndices ? 3 * indexSize : indexSize);
      }
    }
    plan.size += a.size;
  }
  if (state.vtxDesc[GX_VA_POS] == GX_NONE) {
    error = "the vertex description has no position";
    return false;
  }
  return true;
}

// out needs room for count vertices, but the return value can be smaller because skipped vertices
// leave no gap. Indexed attributes need a valid array base and stride in arrays, as indices are
// not bounds-checked here.
u32 GXDecodeVertices(const GXState& state, const GXArray* arrays, const GXVertexPlan& plan, const u8* data,
                     u32 count, GXVertex* out) {
  u32 written = 0;
  for (u32 v = 0; v < count; ++v, data += plan.size) {
    GXVertex& vtx = out[written];
    std::memset(&vtx, 0, sizeof(vtx));
    // Defaults for attributes the data leaves out: a normal along +z, white opaque colours, zero
    // texture coordinates and the current matrices. Matrix indices in the data override the latter
    // for this vertex.
    vtx.nrm[2] = 1.0f;
    std::memset(vtx.clr, 255, sizeof(vtx.clr));
    vtx.posMtx = static_cast<u8>(state.currentPosMtx);
    for (int t = 0; t < GX_MAX_TEXCOORD; ++t) {
      vtx.texMtx[t] = state.texGen[t].mtx;
    }
    bool skip = false;
    const u8* p = data;
    for (u32 i = 0; i < plan.numAttrs; ++i) {
      const GXVertexPlan::Attr& a = plan.attrs[i];
      const u8* attrData = p;
      // Moves past the attribute before it is handled, so the continue below cannot leave p
      // behind.
      p += a.size;
      if (IsMatrixIndex(a.attr)) {
        if (a.attr == GX_VA_PNMTXIDX) {
          vtx.posMtx = *attrData;
        } else {
          vtx.texMtx[a.attr - GX_VA_TEX0MTXIDX] = *attrData;
        }
        continue;
      }
      // The element's values: inline, or in the array at the index. In the three-index
      // normal form the first index is the normal's (binormal and tangent serve bump
      // mapping only, which is not drawn).
      const u8* element = attrData;
      if (a.type != GX_DIRECT) {
        const GXArray& array = arrays[a.attr];
        const u32 index = ReadIndex(attrData, a.type);
        // An index with all bits set marks a vertex to leave out. 255 does so for 8-bit indices
        // but is an ordinary element for 16-bit ones, where the mark is 65535.
        if (a.attr == GX_VA_POS && index == (a.type == GX_INDEX8 ? 0xFFu : 0xFFFFu)) {
          skip = true;
          break;
        }
        element = array.base + static_cast<size_t>(index) * array.stride;
      }
      // frac is the number of fraction bits: a stored 384 with frac 8 becomes 384 / 256 = 1.5. It
      // must stay below 32 for the shift to be defined.
      const f32 scale = 1.0f / static_cast<f32>(1u << a.frac);
      const u32 compSize = ComponentSize(a.compType);
      if (a.attr == GX_VA_POS) {
        vtx.pos[2] = 0.0f;
        // A two-component position leaves z at 0.
        for (u32 c = 0; c < a.elements; ++c) {
          vtx.pos[c] = ReadComponent(element + c * compSize, a.compType, scale);
        }
      } else if (a.attr == GX_VA_NRM) {
        // Reads the first three values even when the element holds nine; a.size has already
        // stepped over the rest.
        for (u32 c = 0; c < 3; ++c) {
          vtx.nrm[c] = ReadComponent(element + c * compSize, a.compType, scale);
        }
      } else if (IsColor(a.attr)) {
        ReadColor(element, a.compType, a.cnt, vtx.clr[a.attr - GX_VA_CLR0]);
      } else {
        f32* tex = vtx.tex[a.attr - GX_VA_TEX0];
        // With a single component, the second coordinate keeps the 0 from the clearing above.
        for (u32 c = 0; c < a.elements; ++c) {
          tex[c] = ReadComponent(element + c * compSize, a.compType, scale);
        }
      }
    }
    // A skipped vertex does not advance written, so the next one clears and reuses its slot.
    if (!skip) {
      ++written;
    }
  }
  return written;
}
