/*
 * Models the processor's settings as plain data: one function fills in the defaults and another
 * applies a single command to them. Applying the same commands in the same order after a reset
 * therefore gives the same state, which is how GXRecorder follows a stream. Ids in a command are
 * used directly as array indices, so whoever issues commands must keep them in range. Two small
 * helpers at the end derive values from the state without changing it.
 */
#include "Console/GX/GXState.h"

#include <cstring>

namespace {
// Writes three rows of four: ones on the diagonal and zeros elsewhere, so the last column, the
// translation, is zero. The caller must leave room for three rows from the pointer on.
void SetIdentityRows(f32 (*rows)[4]) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      rows[r][c] = r == c ? 1.0f : 0.0f;
    }
  }
}

// GX_VA_NBT describes the normal slot.
u32 AttrSlot(u8 attr) { return attr == GX_VA_NBT ? static_cast<u32>(GX_VA_NRM) : attr; }

// A stage computes d plus a blend of a and b by c. With a, b and c zero, no bias and a scale of
// one, the texture's colour and alpha reach GX_TEVPREV unchanged.
void SetTevPassTexture(GXTevStageState& stage) {
  stage.colorIn[0] = GX_CC_ZERO;
  stage.colorIn[1] = GX_CC_ZERO;
  stage.colorIn[2] = GX_CC_ZERO;
  stage.colorIn[3] = GX_CC_TEXC;
  stage.alphaIn[0] = GX_CA_ZERO;
  stage.alphaIn[1] = GX_CA_ZERO;
  stage.alphaIn[2] = GX_CA_ZERO;
  stage.alphaIn[3] = GX_CA_TEXA;
  stage.colorOp = stage.alphaOp = GX_TEV_ADD;
  stage.colorBias = stage.alphaBias = GX_TB_ZERO;
  stage.colorScale = stage.alphaScale = GX_CS_SCALE_1;
  stage.colorClamp = stage.alphaClamp = GX_TRUE;
  stage.colorOut = stage.alphaOut = GX_TEVPREV;
}

// The table has one colour for each of the two channels, while the ids name a colour part, an
// alpha part or both. Parts that are not named keep their value, so colour and alpha can be set by
// separate commands.
void SetChannelColor(GXColor* colors, u8 chan, GXColor color) {
  switch (chan) {
    case GX_COLOR0:
    case GX_COLOR1:
      colors[chan].r = color.r;
      colors[chan].g = color.g;
      colors[chan].b = color.b;
      break;
    case GX_ALPHA0:
    case GX_ALPHA1:
      // GX_ALPHA1 gives index 1, the same entry GX_COLOR1 uses for its red, green and blue.
      colors[chan - GX_ALPHA0].a = color.a;
      break;
    case GX_COLOR0A0:
    case GX_COLOR1A1:
      colors[chan - GX_COLOR0A0] = color;
      break;
    default:
      break;
  }
}
}  // namespace

void GXStateReset(GXState& s) {
  // What is not set below starts at zero: no colour channels, black lights and registers, and swap
  // table 0 in each stage. GXState must stay a plain structure for this to be valid.
  std::memset(&s, 0, sizeof(s));
  // Each vertex format starts with full float components, which need no fraction bits.
  for (GXAttrFmtState(&formats)[GX_VA_MAX_ATTR] : s.vtxFmt) {
    formats[GX_VA_POS] = {GX_POS_XYZ, GX_F32, 0};
    formats[GX_VA_NRM] = {GX_NRM_XYZ, GX_F32, 0};
    formats[GX_VA_CLR0] = formats[GX_VA_CLR1] = {GX_CLR_RGBA, GX_RGBA8, 0};
    for (int t = GX_VA_TEX0; t <= GX_VA_TEX7; ++t) {
      formats[t] = {GX_TEX_ST, GX_F32, 0};
    }
  }
  // Matrix ids count rows, not matrices: GX_PNMTX0 is 0 and GX_PNMTX1 is 3. An id is therefore
  // itself the index of the matrix's first row.
  SetIdentityRows(&s.posTexMem[GX_PNMTX0]);
  SetIdentityRows(&s.posTexMem[GX_IDENTITY]);
  // Post-transform ids continue after the others, so their base is subtracted to get a row: 125 -
  // 64 = 61 for the identity.
  SetIdentityRows(&s.postMem[GX_PTIDENTITY - GX_PTTEXMTX0]);
  for (int r = 0; r < 3; ++r) {
    // The diagonal is enough, as the memset has cleared the rest.
    s.nrmMem[r][r] = 1.0f;
  }
  s.currentPosMtx = GX_PNMTX0;
  s.projectionType = GX_ORTHOGRAPHIC;
  // Three pairs of scale and offset, for x, y and z: scale 1 and offset 0 leave coordinates as
  // they are.
  const f32 identityOrtho[6] = {1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
  std::memcpy(s.projection, identityOrtho, sizeof(identityOrtho));
  // The viewport, the scissor and both copy sources below start with the same 640 x 480 area.
  s.viewport = {0.0f, 0.0f, 640.0f, 480.0f, 0.0f, 1.0f};
  s.scissor = {0, 0, 640, 480};
  s.clipMode = GX_CLIP_ENABLE;
  s.cullMode = GX_CULL_BACK;
  // Six sixths make one pixel.
  s.lineWidth = s.pointSize = 6;

  s.numTexGens = 1;
  for (int i = 0; i < GX_MAX_TEXCOORD; ++i) {
    // Generated coordinate i is the vertex's own texture coordinate i, unchanged by either matrix.
    // This relies on the GX_TG_TEX ids being consecutive.
    s.texGen[i] = {GX_TG_MTX2x4, static_cast<u8>(GX_TG_TEX0 + i), GX_IDENTITY, GX_FALSE, GX_PTIDENTITY};
  }

  for (GXChanState& chan : s.chan) {
    // Lighting is off and the material colour comes from the vertex, so an enabled channel passes
    // vertex colours through until it is configured.
    chan = {GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE};
  }
  s.matColor[0] = s.matColor[1] = {255, 255, 255, 255};

  s.numTevStages = 1;
  for (int i = 0; i < GX_MAX_TEVSTAGE; ++i) {
    GXTevStageState& stage = s.tev[i];
    // There are more stages than texture coordinates: the first eight each take the coordinate and
    // map of their own number, and the rest start with neither these nor a colour channel.
    if (i < GX_MAX_TEXCOORD) {
      stage.texCoord = static_cast<u8>(i);
      stage.texMap = static_cast<u16>(i);
      stage.channel = GX_COLOR0A0;
    } else {
      stage.texCoord = GX_TEXCOORD_NULL;
      stage.texMap = GX_TEXMAP_NULL;
      stage.channel = GX_COLOR_NULL;
    }
    SetTevPassTexture(stage);
    stage.kColorSel = GX_TEV_KCSEL_1;
    stage.kAlphaSel = GX_TEV_KASEL_1;
  }
  // Table 0 keeps the channels in place; the others spread one colour channel over all three and
  // keep alpha. The colour (10, 20, 30, 40) becomes (20, 20, 20, 40) through table 2.
  const u8 tables[GX_MAX_TEVSWAP][4] = {{GX_CH_RED, GX_CH_GREEN, GX_CH_BLUE, GX_CH_ALPHA},
                                        {GX_CH_RED, GX_CH_RED, GX_CH_RED, GX_CH_ALPHA},
                                        {GX_CH_GREEN, GX_CH_GREEN, GX_CH_GREEN, GX_CH_ALPHA},
                                        {GX_CH_BLUE, GX_CH_BLUE, GX_CH_BLUE, GX_CH_ALPHA}};
  std::memcpy(s.swapTable, tables, sizeof(tables));

  s.blend = {GX_BM_NONE, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR};
  // Both comparisons pass, so no pixel is dropped, whatever its alpha.
  s.alphaCompare = {GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0};
  s.zMode = {GX_TRUE, GX_LEQUAL, GX_TRUE};
  s.zCompLoc = GX_TRUE;
  s.colorUpdate = s.alphaUpdate = s.dither = GX_TRUE;
  s.pixelFmt = GX_PF_RGB8_Z24;
  s.zFmt = GX_ZC_LINEAR;

  // The clear depth is the largest 24-bit value, so after a clear the first pixel drawn passes the
  // GX_LEQUAL test set above.
  s.copyClear = {{0, 0, 0, 0}, GX_MAX_Z24};
  s.texCopySrc = {0, 0, 640, 480};
  s.texCopyDst = {640, 480, GX_TF_RGBA8, GX_FALSE};
  s.dispCopySrc = {0, 0, 640, 480};
  s.dispCopyWidth = 640;
  s.dispCopyYScale = 1.0f;
  s.copyFilter.aa = GX_FALSE;
  std::memset(s.copyFilter.pattern, 6, sizeof(s.copyFilter.pattern));
  s.copyFilter.vf = GX_FALSE;
  // The weights add up to 64 (21 + 22 + 21), which keeps the brightness; the zeros at both ends
  // keep neighbouring lines out.
  const u8 unfiltered[7] = {0, 0, 21, 22, 21, 0, 0};
  std::memcpy(s.copyFilter.vfilter, unfiltered, sizeof(unfiltered));
  s.gamma = GX_GM_1_0;
  s.copyClamp = GX_CLAMP_TOP | GX_CLAMP_BOTTOM;
}

void GXStateApply(GXState& s, const GXCommand& c) {
  switch (c.op) {
    case kGXOpClearVtxDesc:
      std::memset(s.vtxDesc, GX_NONE, sizeof(s.vtxDesc));
      break;
    case kGXOpVtxDesc:
      // GX_VA_NBT and GX_VA_NRM share a slot, so the later of the two descriptions replaces the
      // earlier.
      s.vtxDesc[AttrSlot(c.attr.attr)] = c.attr.type;
      break;
    case kGXOpVtxAttrFmt:
      s.vtxFmt[c.attrFmt.fmt][AttrSlot(c.attrFmt.attr)] = {c.attrFmt.cnt, c.attrFmt.type, c.attrFmt.frac};
      break;
    case kGXOpPosMtx:
      std::memcpy(s.posTexMem[c.mtx34.id], c.mtx34.m, sizeof(c.mtx34.m));
      break;
    case kGXOpNrmMtx:
      std::memcpy(s.nrmMem[c.mtx33.id], c.mtx33.m, sizeof(c.mtx33.m));
      break;
    case kGXOpTexMtx:
      // Post-transform matrices have their own memory and take all their rows. Other texture
      // matrices share posTexMem with the position matrices, so overlapping ids overwrite each
      // other.
      if (c.mtx34.id >= GX_PTTEXMTX0) {
        std::memcpy(s.postMem[c.mtx34.id - GX_PTTEXMTX0], c.mtx34.m, sizeof(c.mtx34.m));
      } else {
        const u32 rows = c.mtx34.type == GX_MTX2x4 ? 2 : 3;
        // A 2x4 matrix writes two rows only; the third row from its id keeps what it held.
        std::memcpy(s.posTexMem[c.mtx34.id], c.mtx34.m, rows * sizeof(c.mtx34.m[0]));
      }
      break;
    case kGXOpCurrentMtx:
      s.currentPosMtx = c.value.value;
      break;
    case kGXOpProjection:
      s.projectionType = c.projection.type;
      std::memcpy(s.projection, c.projection.p, sizeof(s.projection));
      break;
    case kGXOpViewport:
      s.viewport = c.viewport;
      break;
    case kGXOpScissor:
      s.scissor = c.rect;
      break;
    case kGXOpClipMode:
      s.clipMode = static_cast<u8>(c.value.value);
      break;
    case kGXOpCullMode:
      s.cullMode = static_cast<u8>(c.value.value);
      break;
    case kGXOpLineWidth:
      s.lineWidth = c.width.width;
      break;
    case kGXOpPointSize:
      s.pointSize = c.width.width;
      break;
    case kGXOpNumTexGens:
      s.numTexGens = static_cast<u8>(c.value.value);
      break;
    case kGXOpTexCoordGen:
      s.texGen[c.texGen.dst] = {c.texGen.func, c.texGen.src, c.texGen.mtx, c.texGen.normalize, c.texGen.postMtx};
      break;
    case kGXOpTexCoordScale: {
      GXTexScaleState& scale = s.texScale[c.texScale.coord];
      scale.manual = c.texScale.enable;
      scale.s = c.texScale.s;
      scale.t = c.texScale.t;
      break;
    }
    case kGXOpTexCoordBias:
      // Bias and manual scale sit in the same entry but are set by separate commands, so each
      // writes only its own fields.
      s.texScale[c.texBias.coord].biasS = c.texBias.s;
      s.texScale[c.texBias.coord].biasT = c.texBias.t;
      break;
    case kGXOpNumChans:
      s.numChans = static_cast<u8>(c.value.value);
      break;
    case kGXOpChanCtrl: {
      const GXChanState chan = {c.chanCtrl.enable, c.chanCtrl.ambSrc,  c.chanCtrl.matSrc, c.chanCtrl.lightMask,
                                c.chanCtrl.diffFn, c.chanCtrl.attnFn};
      // A combined id sets the colour and alpha halves alike; a single id sets its own half and
      // leaves the other. The array is indexed by the four single ids.
      switch (c.chanCtrl.chan) {
        case GX_COLOR0A0:
          s.chan[GX_COLOR0] = s.chan[GX_ALPHA0] = chan;
          break;
        case GX_COLOR1A1:
          s.chan[GX_COLOR1] = s.chan[GX_ALPHA1] = chan;
          break;
        default:
          s.chan[c.chanCtrl.chan] = chan;
          break;
      }
      break;
    }
    case kGXOpChanAmbColor:
      SetChannelColor(s.ambColor, c.color.id, c.color.color);
      break;
    case kGXOpChanMatColor:
      SetChannelColor(s.matColor, c.color.id, c.color.color);
      break;
    case kGXOpLight:
      s.light[c.light.slot] = c.light.light;
      break;
    case kGXOpNumTevStages:
      s.numTevStages = static_cast<u8>(c.value.value);
      break;
    case kGXOpTevOrder: {
      GXTevStageState& stage = s.tev[c.tevOrder.stage];
      stage.texCoord = c.tevOrder.coord;
      stage.texMap = c.tevOrder.map;
      stage.channel = c.tevOrder.chan;
      break;
    }
    case kGXOpTevColorIn: {
      // Inputs a to d go to entries 0 to 3, the order SetTevPassTexture also uses: the texture it
      // passes through is input d, entry 3.
      u8* in = s.tev[c.tevIn.stage].colorIn;
      in[0] = c.tevIn.a;
      in[1] = c.tevIn.b;
      in[2] = c.tevIn.c;
      in[3] = c.tevIn.d;
      break;
    }
    case kGXOpTevAlphaIn: {
      u8* in = s.tev[c.tevIn.stage].alphaIn;
      in[0] = c.tevIn.a;
      in[1] = c.tevIn.b;
      in[2] = c.tevIn.c;
      in[3] = c.tevIn.d;
      break;
    }
    case kGXOpTevColorOp: {
      GXTevStageState& stage = s.tev[c.tevOp.stage];
      stage.colorOp = c.tevOp.op;
      stage.colorBias = c.tevOp.bias;
      stage.colorScale = c.tevOp.scale;
      stage.colorClamp = c.tevOp.clamp;
      stage.colorOut = c.tevOp.out;
      break;
    }
    case kGXOpTevAlphaOp: {
      GXTevStageState& stage = s.tev[c.tevOp.stage];
      stage.alphaOp = c.tevOp.op;
      stage.alphaBias = c.tevOp.bias;
      stage.alphaScale = c.tevOp.scale;
      stage.alphaClamp = c.tevOp.clamp;
      stage.alphaOut = c.tevOp.out;
      break;
    }
    case kGXOpTevColor:
      s.tevReg[c.tevColor.reg] = c.tevColor.color;
      break;
    case kGXOpTevKColor:
      s.kColor[c.color.id] = c.color.color;
      break;
    case kGXOpTevKColorSel:
      s.tev[c.tevSel.stage].kColorSel = c.tevSel.sel;
      break;
    case kGXOpTevKAlphaSel:
      s.tev[c.tevSel.stage].kAlphaSel = c.tevSel.sel;
      break;
    case kGXOpTevSwapMode:
      // Only table numbers are stored, so changing a swap table later also affects the stages that
      // already refer to it.
      s.tev[c.tevSwap.stage].rasSwap = c.tevSwap.ras;
      s.tev[c.tevSwap.stage].texSwap = c.tevSwap.tex;
      break;
    case kGXOpTevSwapModeTable: {
      u8* table = s.swapTable[c.swapTable.table];
      table[0] = c.swapTable.r;
      table[1] = c.swapTable.g;
      table[2] = c.swapTable.b;
      table[3] = c.swapTable.a;
      break;
    }
    case kGXOpBlendMode:
      s.blend = c.blend;
      break;
    case kGXOpAlphaCompare:
      s.alphaCompare = c.alphaCompare;
      break;
    case kGXOpZMode:
      s.zMode = c.zMode;
      break;
    case kGXOpZCompLoc:
      s.zCompLoc = static_cast<u8>(c.value.value);
      break;
    case kGXOpColorUpdate:
      s.colorUpdate = static_cast<u8>(c.value.value);
      break;
    case kGXOpAlphaUpdate:
      s.alphaUpdate = static_cast<u8>(c.value.value);
      break;
    case kGXOpDither:
      s.dither = static_cast<u8>(c.value.value);
      break;
    case kGXOpPixelFmt:
      s.pixelFmt = c.pixelFmt.pixel;
      s.zFmt = c.pixelFmt.z;
      break;
    case kGXOpCopyClear:
      s.copyClear = c.copyClear;
      break;
    case kGXOpTexCopySrc:
      s.texCopySrc = c.rect;
      break;
    case kGXOpTexCopyDst:
      s.texCopyDst = c.texCopyDst;
      break;
    case kGXOpDispCopySrc:
      s.dispCopySrc = c.rect;
      break;
    case kGXOpDispCopyDst:
      // Only the width is kept from this rectangle; the vertical size is governed by the separate
      // scale below.
      s.dispCopyWidth = static_cast<u16>(c.rect.width);
      break;
    case kGXOpDispCopyYScale:
      s.dispCopyYScale = c.scale.value;
      break;
    case kGXOpCopyFilter:
      s.copyFilter = c.copyFilter;
      break;
    case kGXOpDispCopyGamma:
      s.gamma = static_cast<u8>(c.value.value);
      break;
    case kGXOpCopyClamp:
      s.copyClamp = static_cast<u8>(c.value.value);
      break;
    // The vertex and texture caches are the library's own (GXFrontEnd).
    case kGXOpInvalidateVtxCache:
    case kGXOpInvalidateTexAll:
    case kGXOpCount:
      break;
  }
}

// Adding 0.5 before the cast rounds to the nearest line: 448 lines at scale 1.1 are 492.8, so 493.
// The scale must not be negative, since the result is unsigned.
u32 GXDispCopyLines(f32 scale, u32 height) { return static_cast<u32>(static_cast<f32>(height) * scale + 0.5f); }

// Reduces the stage's channel id to the number of the colour channel, 0 or 1, whether it names
// colour, alpha or both. Other ids, such as GX_COLOR_NULL, give -1, which callers must test for
// before using the result as an index.
int GXStateStageChannel(const GXTevStageState& stage) {
  switch (stage.channel) {
    case GX_COLOR0:
    case GX_ALPHA0:
    case GX_COLOR0A0:
      return 0;
    case GX_COLOR1:
    case GX_ALPHA1:
    case GX_COLOR1A1:
      return 1;
    default:
      return -1;
  }
}
