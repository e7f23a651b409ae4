#include "Movie/THPDraw.h"

#include "Console/GX/GX.h"
#include "Console/MTX/MTX.h"
#include "System/KYVGfx/wii/ShaderSetups.h"

void THPGXYuv2RgbSetup(const GXRenderModeObj* rmode) {
  const f32 width = rmode->fbWidth;
  const f32 height = rmode->efbHeight;
  GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
  Mtx44 projection;
  C_MTXOrtho(projection, 0.0f, height, 0.0f, width, 0.0f, -1.0f);
  GXSetProjection(projection, GX_ORTHOGRAPHIC);
  GXSetViewport(0.0f, 0.0f, width, height, 0.0f, 1.0f);
  GXSetScissor(0, 0, rmode->fbWidth, rmode->efbHeight);
  Mtx identity;
  PSMTXIdentity(identity);
  GXLoadPosMtxImm(identity, GX_PNMTX0);
  GXSetCurrentMtx(GX_PNMTX0);
  GXSetZMode(GX_ENABLE, GX_ALWAYS, GX_DISABLE);
  GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
  GXSetColorUpdate(GX_ENABLE);
  GXSetAlphaUpdate(GX_DISABLE);
  GXSetDispCopyGamma(GX_GM_1_0);
  GXSetNumChans(0);
  GXSetNumTexGens(2);
  GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
  GXSetTexCoordGen(GX_TEXCOORD1, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT7, GX_VA_POS, GX_POS_XYZ, GX_S16, 0);
  GXSetVtxAttrFmt(GX_VTXFMT7, GX_VA_TEX0, GX_TEX_ST, GX_U16, 0);

  // The coefficients over 255: 179 (1.402 / 2), 226 (1.772 / 2), 88 (0.344) and 182 (0.714);
  // the offsets -90 and -114 (the halves of 1.402 x 128 and 1.772 x 128) and 135
  // ((0.344 + 0.714) x 128).
  GXSetTevKColor(GX_KCOLOR0, GXColor{0, 0, 226, 88});
  GXSetTevKColor(GX_KCOLOR1, GXColor{179, 0, 0, 182});
  GXSetTevKColor(GX_KCOLOR2, GXColor{255, 0, 255, 128});
  GXSetTevColorS10(GX_TEVREG0, GXColorS10{-90, 0, -114, 135});
  GXSetNumTevStages(4);

  // Stage 0, V: colour (V x 179 - 90, 0, -114); alpha 135 - V x 0.714.
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP2, GX_COLOR_NULL);
  GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K1);
  GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_K1_A);
  GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_KONST, GX_CC_TEXC, GX_CC_C0);
  GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_FALSE, GX_TEVPREV);
  GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_KONST, GX_CA_TEXA, GX_CA_A0);
  GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_SUB, GX_TB_ZERO, GX_CS_SCALE_1, GX_FALSE, GX_TEVPREV);
  // Stage 1, U: colour twice (previous + U x (0, 0, 226)), giving R and B less Y; alpha
  // less U x 0.344, giving G less Y.
  GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD1, GX_TEXMAP1, GX_COLOR_NULL);
  GXSetTevKColorSel(GX_TEVSTAGE1, GX_TEV_KCSEL_K0);
  GXSetTevKAlphaSel(GX_TEVSTAGE1, GX_TEV_KASEL_K0_A);
  GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_KONST, GX_CC_TEXC, GX_CC_CPREV);
  GXSetTevColorOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_2, GX_FALSE, GX_TEVPREV);
  GXSetTevAlphaIn(GX_TEVSTAGE1, GX_CA_ZERO, GX_CA_KONST, GX_CA_TEXA, GX_CA_APREV);
  GXSetTevAlphaOp(GX_TEVSTAGE1, GX_TEV_SUB, GX_TB_ZERO, GX_CS_SCALE_1, GX_FALSE, GX_TEVPREV);
  // Stage 2, Y: added to R and B, and to the alpha, giving G; clamped. The stages' a, b and
  // c inputs take only 8 bits, so the signed sums above come in as d only.
  GXSetTevOrder(GX_TEVSTAGE2, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
  GXSetTevColorIn(GX_TEVSTAGE2, GX_CC_TEXC, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV);
  GXSetTevColorOp(GX_TEVSTAGE2, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  GXSetTevAlphaIn(GX_TEVSTAGE2, GX_CA_TEXA, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
  GXSetTevAlphaOp(GX_TEVSTAGE2, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  // Stage 3: red and blue kept, green from the alpha (the mask (255, 0, 255)).
  GXSetTevOrder(GX_TEVSTAGE3, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
  GXSetTevKColorSel(GX_TEVSTAGE3, GX_TEV_KCSEL_K2);
  GXSetTevKAlphaSel(GX_TEVSTAGE3, GX_TEV_KASEL_K2_A);
  GXSetTevColorIn(GX_TEVSTAGE3, GX_CC_APREV, GX_CC_CPREV, GX_CC_KONST, GX_CC_ZERO);
  GXSetTevColorOp(GX_TEVSTAGE3, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  GXSetTevAlphaIn(GX_TEVSTAGE3, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
  GXSetTevAlphaOp(GX_TEVSTAGE3, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  for (s32 stage = GX_TEVSTAGE0; stage <= GX_TEVSTAGE3; ++stage) {
    GXSetTevSwapMode(static_cast<GXTevStageID>(stage), GX_TEV_SWAP0, GX_TEV_SWAP0);
  }
}

void THPGXYuv2RgbDraw(u8* y, u8* u, u8* v, s16 x, s16 top, s16 textureWidth, s16 textureHeight, s16 w, s16 h) {
  GXTexObj planes[3];
  u8* const images[3] = {y, u, v};
  for (u32 i = 0; i < 3; ++i) {
    const u16 width = static_cast<u16>(i == 0 ? textureWidth : textureWidth >> 1);
    const u16 height = static_cast<u16>(i == 0 ? textureHeight : textureHeight >> 1);
    GXInitTexObj(&planes[i], images[i], width, height, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXInitTexObjLOD(&planes[i], GX_NEAR, GX_NEAR, 0.0f, 0.0f, 0.0f, GX_FALSE, GX_FALSE, GX_ANISO_1);
    GXLoadTexObj(&planes[i], static_cast<GXTexMapID>(GX_TEXMAP0 + i));
  }
  GXBegin(GX_QUADS, GX_VTXFMT7, 4);
  GXPosition3s16(x, top, 0);
  GXTexCoord2u16(0, 0);
  GXPosition3s16(static_cast<s16>(x + w), top, 0);
  GXTexCoord2u16(1, 0);
  GXPosition3s16(static_cast<s16>(x + w), static_cast<s16>(top + h), 0);
  GXTexCoord2u16(1, 1);
  GXPosition3s16(x, static_cast<s16>(top + h), 0);
  GXTexCoord2u16(0, 1);
  GXEnd();
}

namespace {
// One tile of black for the maps the pictures used: the engine's stages read maps 1 and 2
// too, and a picture's planes go back to the heap with the movie.
alignas(32) u8 s_aParkedTexels[32] = {};
}  // namespace

void THPGXRestore() {
  GXTexObj parked;
  GXInitTexObj(&parked, s_aParkedTexels, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  for (u32 i = 0; i < 3; ++i) {
    GXLoadTexObj(&parked, static_cast<GXTexMapID>(GX_TEXMAP0 + i));
  }
  GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
  GXSetNumChans(1);
  GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
  GXSetTexCoordGen(GX_TEXCOORD1, GX_TG_MTX2x4, GX_TG_TEX1, GX_IDENTITY);
  GXSetNumTexGens(1);
  GXSetNumTevStages(1);
  for (s32 stage = GX_TEVSTAGE0; stage <= GX_TEVSTAGE3; ++stage) {
    const GXTevStageID id = static_cast<GXTevStageID>(stage);
    GXSetTevOrder(id, static_cast<GXTexCoordID>(GX_TEXCOORD0 + stage), static_cast<u32>(GX_TEXMAP0 + stage),
                  GX_COLOR0A0);
  }
  GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
  GXSetTevKColor(GX_KCOLOR0, GXColor{0, 0, 0, 0});
  GXSetTevKColor(GX_KCOLOR1, GXColor{0, 0, 0, 0});
  GXSetTevKColor(GX_KCOLOR2, GXColor{0, 0, 0, 0});
  GXSetTevColorS10(GX_TEVREG0, GXColorS10{0, 0, 0, 0});
  SetupTevSelectionsAndSwaps();
}
