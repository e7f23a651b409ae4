// A picture drawn through the graphics library only, as the game's layers would: a row of
// unlit textured quads (one per texture and palette format), a lit cube from a display list
// with three directional lights and an ambient colour, alpha-tested and blended quads, a
// depth clear by copy, a copy of the cube drawn back as a texture, and a 2-D overlay.
#pragma once

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Console/GX/GX.h"
#include "Tests/Console/GX/GXTestTextures.h"

namespace gxtest {

// Draws one fixed frame that runs through the main drawing paths and copies it to a display
// buffer. Draw calls its steps in a set order, and later steps lean on graphics state left by
// earlier ones, so moving a step means checking what it inherits. The cube step copies part of the
// picture into a texture that the overlay reads, and the depth clear must fall between them. The
// vertex arrays, display list and copy targets live as long as the object, because the library is
// given pointers to them.
class TestScene {
 public:
  static const u16 kEfbHeight = 448;
  static const u16 kXfbHeight = 480;

  TestScene() : m_depthClear(76800), m_cubeCopy(64 * 64 * 2), m_list(8192) {
    // The cube: positions in 16-bit fixed point (8 fraction bits), normals (14).
    const s16 one = 256;
    const s16 positions[8][3] = {{-one, -one, -one}, {one, -one, -one}, {one, one, -one}, {-one, one, -one},
                                 {-one, -one, one},  {one, -one, one},  {one, one, one},  {-one, one, one}};
    m_positions = AlignedCopy(positions, sizeof(positions));
    const s16 n = 16384;
    // One normal per face, in the order of the face table in DrawCube, where the face number is
    // also the normal index. 16384 / 2^14 = 1.0.
    const s16 normals[6][3] = {{0, 0, n}, {0, 0, -n}, {n, 0, 0}, {-n, 0, 0}, {0, n, 0}, {0, -n, 0}};
    m_normals = AlignedCopy(normals, sizeof(normals));
  }

  // Draws one frame and copies it to the display at xfb.
  void Draw(void* xfb) {
    SetUpFrame();
    DrawTextureRow();
    DrawCube();
    DrawAlphaAndBlending();
    ClearDepthByCopy();
    DrawOverlay();
    GXCopyDisp(xfb, GX_TRUE);
    GXFlush();
  }

 private:
  static void Ortho() {
    Mtx44 projection;
    // Top 0 and bottom 448 make y run downwards in pixels. With near 0 and far 1 a vertex at z =
    // -d lands at depth d, so z = 0 is nearest.
    C_MTXOrtho(projection, 0.0f, kEfbHeight, 0.0f, 640.0f, 0.0f, 1.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
  }

  // Position, colour and texture coordinate, all direct floats and bytes.
  static void Format2D() {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
  }

  static void Unlit(u8 chans) {
    GXSetNumChans(chans);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
  }

  static void Quad(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color) {
    // Each vertex must send position, colour and texture coordinate in this order, as Format2D
    // declares them. Colours are packed as 0xRRGGBBAA.
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition3f32(x, y, z);
    GXColor1u32(color);
    GXTexCoord2f32(0.0f, 0.0f);
    GXPosition3f32(x + w, y, z);
    GXColor1u32(color);
    GXTexCoord2f32(1.0f, 0.0f);
    GXPosition3f32(x + w, y + h, z);
    GXColor1u32(color);
    GXTexCoord2f32(1.0f, 1.0f);
    GXPosition3f32(x, y + h, z);
    GXColor1u32(color);
    GXTexCoord2f32(0.0f, 1.0f);
    GXEnd();
  }

  void SetUpFrame() {
    GXRenderModeObj mode = GXNtsc480IntDf;
    mode.efbHeight = kEfbHeight;
    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    GXSetViewport(0.0f, 0.0f, 640.0f, kEfbHeight, 0.0f, 1.0f);
    GXSetScissor(0, 0, 640, kEfbHeight);
    GXSetDispCopySrc(0, 0, 640, kEfbHeight);
    GXSetDispCopyDst(640, kXfbHeight);
    GXSetDispCopyYScale(GXGetYScaleFactor(kEfbHeight, kXfbHeight));
    GXSetCopyFilter(mode.aa, mode.sample_pattern, GX_TRUE, mode.vfilter);
    GXSetDispCopyGamma(GX_GM_1_0);
    // The update switches also decide what a clearing copy may reset, so colour, alpha and depth
    // writes are on before the copy below.
    GXSetColorUpdate(GX_TRUE);
    GXSetAlphaUpdate(GX_TRUE);
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXSetCopyClear({40, 48, 64, 255}, GX_MAX_Z24);
    // Clear the drawing buffer by a display copy, as the frame before would have.
    GXCopyDisp(m_scratchXfb, GX_TRUE);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
  }

  void DrawTextureRow() {
    Ortho();
    Format2D();
    Unlit(1);
    GXSetCullMode(GX_CULL_NONE);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
    // A 48-pixel quad and an 8-pixel gap make the step of 56. Eleven textures end at 12 + 10 * 56
    // + 48 = 620, inside the 640-pixel width.
    f32 x = 12.0f;
    for (size_t i = 0; i < m_textures.textures.size(); ++i) {
      m_textures.Load(i);
      Quad(x, 12.0f, 48.0f, 48.0f, 0.0f, 0xFFFFFFFF);
      x += 56.0f;
    }
  }

  void DrawCube() {
    Mtx44 projection;
    C_MTXPerspective(projection, 40.0f, 640.0f / kEfbHeight, 1.0f, 100.0f);
    GXSetProjection(projection, GX_PERSPECTIVE);
    Mtx view, rotX, rotY, model, modelView, normal;
    const Vec eye = {0.0f, 0.0f, 8.0f}, up = {0.0f, 1.0f, 0.0f}, at = {0.0f, 0.0f, 0.0f};
    C_MTXLookAt(view, &eye, &up, &at);
    PSMTXRotRad(rotY, 'y', 0.6f);
    PSMTXRotRad(rotX, 'x', 0.45f);
    // The cube turns about x first and then about y. The offsets are written into the product
    // afterwards, so they move the turned cube without being rotated themselves.
    PSMTXConcat(rotY, rotX, model);
    model[0][3] = -1.6f;
    model[1][3] = -0.2f;
    PSMTXConcat(view, model, modelView);
    PSMTXInvXpose(modelView, normal);
    GXLoadPosMtxImm(modelView, GX_PNMTX1);
    GXLoadNrmMtxImm(normal, GX_PNMTX1);
    GXSetCurrentMtx(GX_PNMTX1);

    // Three directional lights: far away against their directions, in view space.
    const f32 dirs[3][3] = {{-0.6f, -0.5f, -0.6f}, {0.8f, -0.2f, -0.5f}, {0.0f, 0.9f, -0.4f}};
    const GXColor colors[3] = {{255, 90, 70, 255}, {70, 230, 90, 255}, {80, 100, 255, 255}};
    for (int i = 0; i < 3; ++i) {
      Vec d = {dirs[i][0], dirs[i][1], dirs[i][2]};
      PSMTXMultVecSR(view, &d, &d);
      GXLightObj light;
      // The light stands opposite to the way its rays travel: the first direction, (-0.6, -0.5,
      // -0.6), gives (60000, 50000, 60000), up and to the right on the viewer's side. At that
      // distance the rays are nearly parallel across the cube.
      GXInitLightPos(&light, -d.x * 100000.0f, -d.y * 100000.0f, -d.z * 100000.0f);
      GXInitLightColor(&light, colors[i]);
      GXLoadLightObjImm(&light, static_cast<GXLightID>(GX_LIGHT0 << i));
    }
    GXSetNumChans(1);
    GXSetChanAmbColor(GX_COLOR0A0, {50, 40, 60, 255});
    // Ambient comes from the register and material from the vertices. Clamping keeps a light from
    // darkening faces turned away from it, and without attenuation the great distance does not dim
    // it.
    GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT0 | GX_LIGHT1 | GX_LIGHT2, GX_DF_CLAMP,
                  GX_AF_NONE);
    GXSetNumTexGens(0);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXSetCullMode(GX_CULL_BACK);

    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
    GXSetVtxDesc(GX_VA_NRM, GX_INDEX8);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_S16, 8);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_NRM, GX_NRM_XYZ, GX_S16, 14);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_CLR0, GX_CLR_RGB, GX_RGB8, 0);
    // The display list stores only indices, so these arrays must be set before it is called. The
    // stride is three 16-bit values, 6 bytes.
    GXSetArray(GX_VA_POS, m_positions->data(), 6);
    GXSetArray(GX_VA_NRM, m_normals->data(), 6);
    // Recorded on the first frame only, a size of zero meaning not yet. Recording draws nothing,
    // so the call below is needed on that frame too. The state set above is not in the list and
    // has to be set each frame.
    if (m_listSize == 0) {
      // Faces clockwise seen from outside, the processor's front faces.
      const u8 faces[6][4] = {{4, 7, 6, 5}, {1, 2, 3, 0}, {5, 6, 2, 1}, {0, 3, 7, 4}, {7, 3, 2, 6}, {0, 4, 5, 1}};
      GXBeginDisplayList(m_list.data(), static_cast<u32>(m_list.size()));
      for (u8 f = 0; f < 6; ++f) {
        GXBegin(GX_TRIANGLEFAN, GX_VTXFMT1, 4);
        for (u8 v = 0; v < 4; ++v) {
          GXPosition1x16(faces[f][v]);
          GXNormal1x8(f);
          GXColor3u8(230, 230, 230);
        }
        GXEnd();
      }
      m_listSize = GXEndDisplayList();
    }
    GXCallDisplayList(m_list.data(), m_listSize);

    // Copy the cube's corner of the picture into a texture for the overlay.
    GXSetTexCopySrc(96, 96, 128, 128);
    GXSetTexCopyDst(64, 64, GX_TF_RGB565, GX_TRUE);
    GXCopyTex(m_cubeCopy.data(), GX_FALSE);
  }

  void DrawAlphaAndBlending() {
    Ortho();
    Format2D();
    Unlit(1);
    GXSetNumTexGens(1);
    GXSetCullMode(GX_CULL_NONE);
    // These quads sit at depth 0, and less-or-equal lets a later one draw over an earlier one
    // where they overlap. ClearDepthByCopy removes the depth they write.
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    // Alpha-tested checker: texels with alpha up to 128 are dropped.
    GXTexObj checker;
    GXInitTexObj(&checker, m_textures.checker->data(), 16, 16, GX_TF_RGBA8, GX_REPEAT, GX_REPEAT, GX_FALSE);
    GXInitTexObjFilter(&checker, GX_NEAR, GX_NEAR);
    GXLoadTexObj(&checker, GX_TEXMAP0);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    // The second test passes everything, so the first one decides. In the checker's off squares
    // alpha is x * 12, so column 10 with 120 is dropped while column 11 with 132 is kept.
    GXSetAlphaCompare(GX_GREATER, 128, GX_AOP_AND, GX_ALWAYS, 0);
    // Depth is compared after texturing here, so that dropped texels leave no depth behind.
    GXSetZCompLoc(GX_FALSE);
    Quad(400.0f, 96.0f, 96.0f, 96.0f, 0.0f, 0xFFFFFFFF);
    // Must be undone before the blended quads: an alpha of 0x80 is exactly 128 and would fail the
    // greater-than test.
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetZCompLoc(GX_TRUE);

    // Blended quads: translucent over, additive, subtractive.
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    Quad(380.0f, 230.0f, 90.0f, 90.0f, 0.0f, 0xFF202080);
    Quad(430.0f, 260.0f, 90.0f, 90.0f, 0.0f, 0x20FF2080);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE, GX_LO_CLEAR);
    Quad(480.0f, 230.0f, 90.0f, 90.0f, 0.0f, 0x2040FFA0);
    // Takes the source from the destination and stops at zero, ignoring the factors and the alpha.
    // The clear colour 40, 48, 64 less 48 per channel becomes 0, 0, 16.
    GXSetBlendMode(GX_BM_SUBTRACT, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
    Quad(520.0f, 300.0f, 60.0f, 60.0f, 0.0f, 0x30303000);
  }

  void ClearDepthByCopy() {
    // With colour updates off, the clearing copy resets depth and leaves the picture alone. It
    // relies on the depth writes that DrawAlphaAndBlending left enabled.
    GXSetColorUpdate(GX_FALSE);
    GXSetTexCopySrc(0, 0, 640, kEfbHeight);
    GXSetTexCopyDst(32, 32, GX_TF_Z24X8, GX_TRUE);
    GXCopyTex(m_depthClear.data(), GX_TRUE);
    GXSetColorUpdate(GX_TRUE);
  }

  void DrawOverlay() {
    Ortho();
    Format2D();
    Unlit(1);
    GXSetCullMode(GX_CULL_NONE);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    // At depth 0.999, behind the cube: visible only because the copy cleared the depth.
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    // The cube's centre, 8 units from the eye, has a depth of 100 * 7 / (8 * 99), about 0.88, so
    // it would win the depth test without the clear.
    const f32 z = -0.999f;

    // The copied cube corner, drawn back as a texture.
    GXTexObj copy;
    GXInitTexObj(&copy, m_cubeCopy.data(), 64, 64, GX_TF_RGB565, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&copy, GX_TEXMAP0);
    GXSetNumTexGens(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
    Quad(20.0f, 300.0f, 128.0f, 128.0f, z, 0xFFFFFFFF);

    // A bar: vertex colour gradient, times a constant colour in a second stage, plus register 0.
    GXSetNumTevStages(2);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
    GXSetTevKColor(GX_KCOLOR1, {255, 200, 120, 255});
    GXSetTevKColorSel(GX_TEVSTAGE1, GX_TEV_KCSEL_K1);
    GXSetTevColor(GX_TEVREG0, {0, 0, 40, 0});
    // The stage yields d + (1 - c) * a + c * b, here register 0 plus the previous colour times the
    // constant. The left end, 32, 128, 255, becomes about 32, 100, 160.
    GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_CPREV, GX_CC_KONST, GX_CC_C0);
    GXSetTevAlphaIn(GX_TEVSTAGE1, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
    GXSetTevColorOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetTevAlphaOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    const u32 left = 0x2080FFC0, right = 0xFF4020C0;
    GXPosition3f32(170.0f, 392.0f, z), GXColor1u32(left), GXTexCoord2f32(0, 0);
    GXPosition3f32(170.0f, 424.0f, z), GXColor1u32(left), GXTexCoord2f32(0, 1);
    GXPosition3f32(620.0f, 392.0f, z), GXColor1u32(right), GXTexCoord2f32(1, 0);
    GXPosition3f32(620.0f, 424.0f, z), GXColor1u32(right), GXTexCoord2f32(1, 1);
    GXEnd();
    GXSetNumTevStages(1);

    // Lines and points.
    GXSetLineWidth(12, 0);
    // Both sizes count sixths of a pixel: lines are 2 pixels wide and points 5.
    GXSetPointSize(30, 0);
    GXBegin(GX_LINESTRIP, GX_VTXFMT0, 4);
    const f32 line[4][2] = {{170.0f, 380.0f}, {300.0f, 350.0f}, {430.0f, 380.0f}, {620.0f, 350.0f}};
    for (const auto& p : line) {
      GXPosition3f32(p[0], p[1], z), GXColor1u32(0xFFFF60FF), GXTexCoord2f32(0, 0);
    }
    GXEnd();
    GXBegin(GX_POINTS, GX_VTXFMT0, 3);
    for (int i = 0; i < 3; ++i) {
      GXPosition3f32(200.0f + 40.0f * i, 80.0f, z), GXColor1u32(0xFFFFFFFF), GXTexCoord2f32(0, 0);
    }
    GXEnd();
  }

  TestTextures m_textures;
  std::unique_ptr<Aligned> m_positions;
  std::unique_ptr<Aligned> m_normals;
  Aligned m_depthClear;
  Aligned m_cubeCopy;
  Aligned m_list;
  u32 m_listSize = 0;
  u8 m_scratchXfb[32] = {};
};

}  // namespace gxtest
