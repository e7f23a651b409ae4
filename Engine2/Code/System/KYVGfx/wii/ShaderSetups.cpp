/*
 * Puts the texture environment into a known state by writing the stage orders, swap tables,
 * texture coordinates and combiners one after another. SetupStandardRendering first gives all
 * stages general defaults, partly through SetupTevSelectionsAndSwaps, and then overrides single
 * stages, so the defaults must stay ahead of the overrides. SetupHomeButtonRendering is
 * independent of both and loads only a projection. All of it is global GX state that lasts until
 * something else sets it.
 */
#include "System/KYVGfx/wii/ShaderSetups.h"

#include "Console/GX/GX.h"

bool g_bUseSpecular = true;

namespace {
const int kNumTevStages = 16;
const int kNumTexturedStages = 8;
const int kNumTexCoords = 8;
}  // namespace

void SetupTevSelectionsAndSwaps() {
  for (int i = 0; i < kNumTevStages; ++i) {
    const GXTevStageID stage = static_cast<GXTevStageID>(i);
    GXSetTevKColorSel(stage, GX_TEV_KCSEL_1_4);
    GXSetTevKAlphaSel(stage, GX_TEV_KASEL_1);
    GXSetTevSwapMode(stage, GX_TEV_SWAP0, GX_TEV_SWAP0);
  }
  GXSetTevSwapModeTable(GX_TEV_SWAP0, GX_CH_RED, GX_CH_GREEN, GX_CH_BLUE, GX_CH_ALPHA);
  GXSetTevSwapModeTable(GX_TEV_SWAP1, GX_CH_RED, GX_CH_RED, GX_CH_RED, GX_CH_ALPHA);
  GXSetTevSwapModeTable(GX_TEV_SWAP2, GX_CH_GREEN, GX_CH_GREEN, GX_CH_GREEN, GX_CH_ALPHA);
  GXSetTevSwapModeTable(GX_TEV_SWAP3, GX_CH_BLUE, GX_CH_BLUE, GX_CH_BLUE, GX_CH_ALPHA);
}

void SetupStandardRendering() {
  for (int i = 0; i < kNumTevStages; ++i) {
    const GXTevStageID stage = static_cast<GXTevStageID>(i);
    // Stage 5, for example, reads coordinate 5 and texture map 5, while stage 8 and above read
    // nothing. Stage 3 gets a different order further down.
    if (i < kNumTexturedStages) {
      GXSetTevOrder(stage, static_cast<GXTexCoordID>(i), static_cast<u32>(i), GX_COLOR0A0);
    } else {
      GXSetTevOrder(stage, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
    }
  }
  GXSetZTexture(GX_ZT_DISABLE, GX_TF_Z8, 0);

  SetupTevSelectionsAndSwaps();

  for (int i = 0; i < kNumTevStages; ++i) {
    GXSetTevDirect(static_cast<GXTevStageID>(i));
  }
  GXSetNumIndStages(0);
  for (int i = 0; i < GX_MAX_INDTEXSTAGE; ++i) {
    GXSetIndTexCoordScale(static_cast<GXIndTexStageID>(i), GX_ITS_1, GX_ITS_1);
  }
  // Drops the cached texels, so later draws fetch their textures from memory again.
  GXInvalidateTexAll();

  Mtx identity;
  PSMTXIdentity(identity);
  GXLoadTexMtxImm(identity, GX_IDENTITY, GX_MTX2x4);
  GXLoadTexMtxImm(identity, GX_PTIDENTITY, GX_MTX3x4);
  for (int i = 0; i < kNumTexCoords; ++i) {
    const GXTexCoordID coord = static_cast<GXTexCoordID>(i);
    GXSetTexCoordScaleManually(coord, GX_FALSE, 0, 0);
    GXSetTexCoordBias(coord, GX_FALSE, GX_FALSE);
    // All eight coordinates are generated from the first texture coordinate set through the
    // identity matrices loaded above. Only the first is active until more than one generator is
    // enabled.
    GXSetTexCoordGen2(coord, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
  }

  GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);

  GXSetNumChans(2);
  GXSetNumTexGens(1);
  // Stage 3 is configured below in both cases. The count alone decides whether it runs.
  GXSetNumTevStages(g_bUseSpecular ? 4 : 3);

  // Stage 2: previous x register 2 (the material colour).
  GXSetTevColorIn(GX_TEVSTAGE2, GX_CC_ZERO, GX_CC_CPREV, GX_CC_C2, GX_CC_ZERO);
  // A stage computes d + (1 - c) x a + c x b. With a and d zero only the product is left, so 0.5
  // times a register alpha of 0.5 gives 0.25.
  GXSetTevAlphaIn(GX_TEVSTAGE2, GX_CA_ZERO, GX_CA_APREV, GX_CA_A2, GX_CA_ZERO);
  GXSetTevColorOp(GX_TEVSTAGE2, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  GXSetTevAlphaOp(GX_TEVSTAGE2, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);

  // Stage 3: previous + previous x the specular channel.
  GXSetTevOrder(GX_TEVSTAGE3, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR1A1);
  // The previous colour is both b and d. A value of 0.6 under a specular of 0.5 becomes 0.9, and
  // 0.8 would become 1.2 but is clamped to 1.
  GXSetTevColorIn(GX_TEVSTAGE3, GX_CC_ZERO, GX_CC_CPREV, GX_CC_RASC, GX_CC_CPREV);
  // Passes the previous alpha through, so the highlight does not change opacity.
  GXSetTevAlphaIn(GX_TEVSTAGE3, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
  GXSetTevColorOp(GX_TEVSTAGE3, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  GXSetTevAlphaOp(GX_TEVSTAGE3, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);

  // This format keeps no alpha in the frame buffer, so blending cannot use destination alpha.
  GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
}

void SetupHomeButtonRendering() {
  Mtx44 projection;
  // Top is the positive value, so y grows upwards here, unlike in gBeginScreen2D.
  C_MTXOrtho(projection, 228.0f, -228.0f, -304.0f, 304.0f, 0.0f, 500.0f);
  GXSetProjection(projection, GX_ORTHOGRAPHIC);
}
