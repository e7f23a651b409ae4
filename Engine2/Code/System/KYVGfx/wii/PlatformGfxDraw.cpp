// Vertex layouts, 2-D set-up, immediate quads and colour packing.
#include "Console/GX/GX.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"

// SetVertexDesc never stores VERT_NONE, so this value means that no layout has been programmed
// yet.
CPlatformGfx::eVertexDesc CPlatformGfx::gs_eCurrentVertDesc = CPlatformGfx::VERT_NONE;

namespace {
// Fraction bits of the fixed-point layouts.
const u8 kFixedFrac = 8;

// Direct attributes are read from the vertex stream as position, colour, texture coordinates;
// RenderImmediateQuad must write them in that order.
void Program2D() {
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
  GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
}

// The indexed layouts differ only in their positions.
void ProgramIndexed3D(GXCompType posType, u8 posFrac) {
  // Vertices carry 16-bit indices into attribute arrays, which the drawing code has to supply
  // separately.
  GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
  GXSetVtxDesc(GX_VA_NRM, GX_INDEX16);
  GXSetVtxDesc(GX_VA_CLR0, GX_INDEX16);
  GXSetVtxDesc(GX_VA_TEX0, GX_INDEX16);
  // With 8 fraction bits a fixed-point position is its raw value over 256: 384 means 1.5, and the
  // range is -128 to just under 128.
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, posType, posFrac);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_S16, kFixedFrac);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_S16, kFixedFrac);
}
}  // namespace

void CPlatformGfx::SetVertexDesc(eVertexDesc desc) {
  // Drops the previous layout's attributes; a leftover normal, for instance, would make the
  // processor misread the next vertex stream.
  GXClearVtxDesc();
  switch (desc) {
    case VERT_3D:
      ProgramIndexed3D(GX_S16, kFixedFrac);
      break;
    case VERT_CLEAR:
      GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
      GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
      GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
      GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGB, GX_RGB8, 0);
      break;
    case TEST_3D:
      GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
      GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
      GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
      GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
      GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
      GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
      GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
      // Everything is direct and floating point here except the texture coordinates, which stay
      // 16-bit fixed point.
      GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_S16, kFixedFrac);
      break;
    case STATIC_3D:
      ProgramIndexed3D(GX_F32, 0);
      break;
    case VERT_HOMEBUTTON:
      GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
      GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
      // This layout sits in format 4, so GXBegin must name GX_VTXFMT4; the other layouts share and
      // overwrite format 0.
      GXSetVtxAttrFmt(GX_VTXFMT4, GX_VA_POS, GX_POS_XY, GX_F32, 0);
      GXSetVtxAttrFmt(GX_VTXFMT4, GX_VA_CLR0, GX_CLR_RGB, GX_RGB8, 0);
      break;
    default:
      // Stores the layout really programmed, so that a following RenderImmediateQuad sees VERT_2D
      // and does not program it again.
      desc = VERT_2D;
      Program2D();
      break;
  }
  gs_eCurrentVertDesc = desc;
}

CPlatformGfx::eVertexDesc CPlatformGfx::GetVertexDesc() { return gs_eCurrentVertDesc; }

void CPlatformGfx::Begin2D() {
  CRenderStateManager* states = CRenderStateManager::s_pRenderStateManager;
  states->SetCullMode(KYVCULL_NONE, false);
  GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
  GXSetNumChans(1);
  GXSetNumTevStages(1);
  // The texture colour is multiplied by the vertex colour, so a white vertex leaves the texture
  // unchanged.
  GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
  states->SetBlendMode(BLEND_NORMAL, false);
  Mtx identity;
  PSMTXIdentity(identity);
  // With the identity loaded, vertex positions go to the projection as they are.
  GXLoadPosMtxImm(identity, GX_PNMTX0);
  SetVertexDesc(VERT_2D);
}

// The colour parameter is ignored. Only the vertex layout is checked here; texture stages,
// blending and matrices are used as they stand. The strip forms triangles from vertices 0, 1, 2
// and 1, 2, 3, so the corners run in a zigzag, not around the edge.
void CPlatformGfx::RenderImmediateQuad(const Vertex2DFormat* v, const Color4&) {
  if (gs_eCurrentVertDesc != VERT_2D) {
    SetVertexDesc(VERT_2D);
  }
  GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
  for (int i = 0; i < 4; ++i) {
    GXPosition3f32(v[i].x, v[i].y, v[i].z);
    GXColor1u32(v[i].color);
    GXTexCoord2f32(v[i].u, v[i].v);
  }
  GXEnd();
}

u32 CPlatformGfx::Color4To32(const Color4& color) {
  // Red 0x12, green 0x34, blue 0x56 and alpha 0x78 give 0x12345678. Widening first keeps a red of
  // 128 or more out of the sign bit of an int.
  return static_cast<u32>(color.m_RGBA.red) << 24 | static_cast<u32>(color.m_RGBA.green) << 16 |
         static_cast<u32>(color.m_RGBA.blue) << 8 | color.m_RGBA.alpha;
}

Color4 CPlatformGfx::Color32To4(u32 color) {
  Color4 result;
  result.m_RGBA.red = static_cast<u8>(color >> 24);
  // Each cast keeps the low byte: 0x12345678 shifted by 16 is 0x1234, which leaves 0x34.
  result.m_RGBA.green = static_cast<u8>(color >> 16);
  result.m_RGBA.blue = static_cast<u8>(color >> 8);
  result.m_RGBA.alpha = static_cast<u8>(color);
  return result;
}
