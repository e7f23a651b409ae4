/*
 * Turns texture-environment settings into GXCommands and passes them to GXSubmit. Range checks
 * come before values are narrowed to the command's u8 fields, so that an oversized value can't
 * wrap into a valid one. SetIn and SetOp serve the colour and alpha setters alike, with the opcode
 * telling the two apart, and GXSetTevOp is built from those setters. GXSetTevDirect and the
 * indirect-texturing calls check their arguments but submit nothing.
 */
#include "Console/GX/GXTev.h"

#include "Console/GX/GXError.h"
#include "Console/GX/GXFrontEnd.h"

namespace {
// Limits given to GXCheckRange are one past the last valid value: a count such as GX_MAX_TEVSTAGE
// goes in as it is, the last enumerator of a list goes in plus 1.
void CheckStage(const char* call, GXTevStageID stage) { GXCheckRange(call, "stage", stage, GX_MAX_TEVSTAGE); }

void SetIn(GXOp op, const char* call, GXTevStageID stage, u32 a, u32 b, u32 c, u32 d, u32 limit) {
  CheckStage(call, stage);
  GXCheckRange(call, "input", a, limit);
  GXCheckRange(call, "input", b, limit);
  GXCheckRange(call, "input", c, limit);
  GXCheckRange(call, "input", d, limit);
  GXCommand cmd;
  cmd.op = op;
  cmd.tevIn = {static_cast<u8>(stage), static_cast<u8>(a), static_cast<u8>(b), static_cast<u8>(c),
               static_cast<u8>(d)};
  GXSubmit(cmd);
}

void SetOp(GXOp op, const char* call, GXTevStageID stage, GXTevOp tevOp, GXTevBias bias, GXTevScale scale,
           GXBool clamp, GXTevRegID out) {
  CheckStage(call, stage);
  // The operation values have a gap between GX_TEV_SUB and GX_TEV_COMP_R8_GT. The range check
  // below looks at the upper end, so values in the gap have to be caught here.
  if (tevOp > GX_TEV_SUB && tevOp < GX_TEV_COMP_R8_GT) {
    GXFatal("%s: operation %d is not one", call, tevOp);
  }
  GXCheckRange(call, "operation", tevOp, GX_TEV_COMP_RGB8_EQ + 1);
  GXCheckRange(call, "bias", bias, GX_TB_SUBHALF + 1);
  GXCheckRange(call, "scale", scale, GX_CS_DIVIDE_2 + 1);
  GXCheckRange(call, "register", out, GX_MAX_TEVREG);
  GXCommand cmd;
  cmd.op = op;
  cmd.tevOp = {static_cast<u8>(stage), static_cast<u8>(tevOp), static_cast<u8>(bias), static_cast<u8>(scale), clamp,
               static_cast<u8>(out)};
  GXSubmit(cmd);
}
}  // namespace

void GXSetNumTevStages(u8 count) {
  // Zero needs its own test, as an upper limit would let it through; GX_MAX_TEVSTAGE itself is
  // allowed because this is a count, not an index.
  if (count == 0 || count > GX_MAX_TEVSTAGE) {
    GXFatal("GXSetNumTevStages: %u stages are not possible", count);
  }
  GXCommand c;
  c.op = kGXOpNumTevStages;
  c.value.value = count;
  GXSubmit(c);
}

void GXSetTevOrder(GXTevStageID stage, GXTexCoordID coord, u32 map, GXChannelID color) {
  CheckStage("GXSetTevOrder", stage);
  GXCommand c;
  c.op = kGXOpTevOrder;
  // The map keeps 16 bits where the other fields take 8, so that a GX_TEX_DISABLE flag combined
  // with the map id isn't cut off.
  c.tevOrder = {static_cast<u8>(stage), static_cast<u8>(coord), static_cast<u8>(color), static_cast<u16>(map)};
  GXSubmit(c);
}

void GXSetTevColorIn(GXTevStageID stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d) {
  SetIn(kGXOpTevColorIn, "GXSetTevColorIn", stage, a, b, c, d, GX_CC_ZERO + 1);
}

void GXSetTevAlphaIn(GXTevStageID stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d) {
  SetIn(kGXOpTevAlphaIn, "GXSetTevAlphaIn", stage, a, b, c, d, GX_CA_ZERO + 1);
}

void GXSetTevColorOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp,
                     GXTevRegID out) {
  SetOp(kGXOpTevColorOp, "GXSetTevColorOp", stage, op, bias, scale, clamp, out);
}

void GXSetTevAlphaOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp,
                     GXTevRegID out) {
  SetOp(kGXOpTevAlphaOp, "GXSetTevAlphaOp", stage, op, bias, scale, clamp, out);
}

// Issues four commands through the public setters: both input sets, then both operations. With
// these operations a stage computes d + (1 - c) * a + c * b, and each mode picks inputs that
// reduce this to its own formula.
void GXSetTevOp(GXTevStageID stage, GXTevMode mode) {
  // The first stage reads the rasterised colour where later ones read the previous result.
  const GXTevColorArg carg = stage == GX_TEVSTAGE0 ? GX_CC_RASC : GX_CC_CPREV;
  const GXTevAlphaArg aarg = stage == GX_TEVSTAGE0 ? GX_CA_RASA : GX_CA_APREV;
  switch (mode) {
    case GX_MODULATE:
      // With a and d zero, c * b is left: texture 0.5 times incoming colour 0.8 gives 0.4.
      GXSetTevColorIn(stage, GX_CC_ZERO, GX_CC_TEXC, carg, GX_CC_ZERO);
      GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_TEXA, aarg, GX_CA_ZERO);
      break;
    case GX_DECAL:
      // Texture alpha blends from the incoming colour to the texture: at alpha 0.25, colour 0.8
      // and texture 0.4 give 0.75 * 0.8 + 0.25 * 0.4 = 0.7. The incoming alpha passes through d
      // unchanged.
      GXSetTevColorIn(stage, carg, GX_CC_TEXC, GX_CC_TEXA, GX_CC_ZERO);
      GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, aarg);
      break;
    case GX_BLEND:
      // The texture colour sets how far the incoming colour moves towards one: colour 0.4 with
      // texture 0.5 gives 0.2 + 0.5 = 0.7. Alpha is multiplied as in GX_MODULATE.
      GXSetTevColorIn(stage, carg, GX_CC_ONE, GX_CC_TEXC, GX_CC_ZERO);
      GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_TEXA, aarg, GX_CA_ZERO);
      break;
    case GX_REPLACE:
      GXSetTevColorIn(stage, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
      GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA);
      break;
    case GX_PASSCLR:
      GXSetTevColorIn(stage, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, carg);
      GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, aarg);
      break;
    default:
      GXFatal("GXSetTevOp: mode %d is not one", mode);
  }
  // Writing to GX_TEVPREV is what lets the next stage pick this result up as GX_CC_CPREV and
  // GX_CA_APREV.
  GXSetTevColorOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  GXSetTevAlphaOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
}

void GXSetTevColor(GXTevRegID reg, GXColor color) {
  // Widens 0 to 255 to signed 16 bits without loss; the S10 form also takes negative values and
  // values above 255.
  GXSetTevColorS10(reg, {color.r, color.g, color.b, color.a});
}

void GXSetTevColorS10(GXTevRegID reg, GXColorS10 color) {
  GXCheckRange("GXSetTevColor", "register", reg, GX_MAX_TEVREG);
  GXCommand c;
  c.op = kGXOpTevColor;
  c.tevColor = {static_cast<u8>(reg), color};
  GXSubmit(c);
}

void GXSetTevKColor(GXTevKColorID id, GXColor color) {
  GXCheckRange("GXSetTevKColor", "constant", id, GX_MAX_KCOLOR);
  GXCommand c;
  c.op = kGXOpTevKColor;
  c.color = {static_cast<u8>(id), color};
  GXSubmit(c);
}

void GXSetTevKColorSel(GXTevStageID stage, GXTevKColorSel sel) {
  CheckStage("GXSetTevKColorSel", stage);
  GXCheckRange("GXSetTevKColorSel", "selection", sel, GX_TEV_KCSEL_K3_A + 1);
  GXCommand c;
  c.op = kGXOpTevKColorSel;
  c.tevSel = {static_cast<u8>(stage), static_cast<u8>(sel)};
  GXSubmit(c);
}

void GXSetTevKAlphaSel(GXTevStageID stage, GXTevKAlphaSel sel) {
  CheckStage("GXSetTevKAlphaSel", stage);
  GXCheckRange("GXSetTevKAlphaSel", "selection", sel, GX_TEV_KASEL_K3_A + 1);
  GXCommand c;
  c.op = kGXOpTevKAlphaSel;
  c.tevSel = {static_cast<u8>(stage), static_cast<u8>(sel)};
  GXSubmit(c);
}

void GXSetTevSwapMode(GXTevStageID stage, GXTevSwapSel rasSel, GXTevSwapSel texSel) {
  CheckStage("GXSetTevSwapMode", stage);
  GXCheckRange("GXSetTevSwapMode", "table", rasSel, GX_MAX_TEVSWAP);
  GXCheckRange("GXSetTevSwapMode", "table", texSel, GX_MAX_TEVSWAP);
  GXCommand c;
  c.op = kGXOpTevSwapMode;
  c.tevSwap = {static_cast<u8>(stage), static_cast<u8>(rasSel), static_cast<u8>(texSel)};
  GXSubmit(c);
}

// Each colour argument names the source for one output channel: red set to GX_CH_ALPHA makes a
// stage using this table read alpha as its red. Stages pick a table by number through
// GXSetTevSwapMode.
void GXSetTevSwapModeTable(GXTevSwapSel table, GXTevColorChan red, GXTevColorChan green, GXTevColorChan blue,
                           GXTevColorChan alpha) {
  GXCheckRange("GXSetTevSwapModeTable", "table", table, GX_MAX_TEVSWAP);
  GXCheckRange("GXSetTevSwapModeTable", "channel", red, GX_CH_ALPHA + 1);
  GXCheckRange("GXSetTevSwapModeTable", "channel", green, GX_CH_ALPHA + 1);
  GXCheckRange("GXSetTevSwapModeTable", "channel", blue, GX_CH_ALPHA + 1);
  GXCheckRange("GXSetTevSwapModeTable", "channel", alpha, GX_CH_ALPHA + 1);
  GXCommand c;
  c.op = kGXOpTevSwapModeTable;
  c.swapTable = {static_cast<u8>(table), static_cast<u8>(red), static_cast<u8>(green), static_cast<u8>(blue),
                 static_cast<u8>(alpha)};
  GXSubmit(c);
}

void GXSetTevDirect(GXTevStageID stage) { CheckStage("GXSetTevDirect", stage); }

void GXSetNumIndStages(u8 count) {
  if (count != 0) {
    GXFatal("GXSetNumIndStages: indirect texturing is not available");
  }
}

void GXSetIndTexCoordScale(GXIndTexStageID stage, GXIndTexScale scaleS, GXIndTexScale scaleT) {
  GXCheckRange("GXSetIndTexCoordScale", "stage", stage, GX_MAX_INDTEXSTAGE);
  GXCheckRange("GXSetIndTexCoordScale", "scale", scaleS, GX_ITS_256 + 1);
  GXCheckRange("GXSetIndTexCoordScale", "scale", scaleT, GX_ITS_256 + 1);
}
