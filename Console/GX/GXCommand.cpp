/*
 * Gives each state command its name and size from one table indexed by op. The size counts only
 * the payload that op uses, not the whole union of GXCommand, so a small command takes little room
 * in a display list. GXCallDisplayList uses the same sizes to copy a command out and step past it,
 * so changing a payload struct changes the encoding of the lists.
 */
#include "Console/GX/GXCommand.h"

namespace {
struct OpInfo {
  const char* name;
  u32 payload;
};

// Row n describes op n, so the rows must keep the order of GXOp: kGXOpVtxDesc is 1 and finds the
// second row. A missing row would still compile, but would leave a null name and payload 0 at the
// end.
const OpInfo kOps[kGXOpCount] = {
    {"GXClearVtxDesc", 0},
    {"GXSetVtxDesc", sizeof(GXCmdAttr)},
    {"GXSetVtxAttrFmt", sizeof(GXCmdAttrFmt)},
    {"GXInvalidateVtxCache", 0},
    {"GXLoadPosMtxImm", sizeof(GXCmdMtx34)},
    {"GXLoadNrmMtxImm", sizeof(GXCmdMtx33)},
    {"GXLoadTexMtxImm", sizeof(GXCmdMtx34)},
    {"GXSetCurrentMtx", sizeof(GXCmdValue)},
    {"GXSetProjection", sizeof(GXCmdProjection)},
    {"GXSetViewport", sizeof(GXCmdViewport)},
    {"GXSetScissor", sizeof(GXCmdRect)},
    {"GXSetClipMode", sizeof(GXCmdValue)},
    {"GXSetCullMode", sizeof(GXCmdValue)},
    {"GXSetLineWidth", sizeof(GXCmdWidth)},
    {"GXSetPointSize", sizeof(GXCmdWidth)},
    {"GXSetNumTexGens", sizeof(GXCmdValue)},
    {"GXSetTexCoordGen2", sizeof(GXCmdTexGen)},
    {"GXSetTexCoordScaleManually", sizeof(GXCmdTexScale)},
    {"GXSetTexCoordBias", sizeof(GXCmdTexBias)},
    {"GXSetNumChans", sizeof(GXCmdValue)},
    {"GXSetChanCtrl", sizeof(GXCmdChanCtrl)},
    {"GXSetChanAmbColor", sizeof(GXCmdColor)},
    {"GXSetChanMatColor", sizeof(GXCmdColor)},
    {"GXLoadLightObjImm", sizeof(GXCmdLight)},
    {"GXSetNumTevStages", sizeof(GXCmdValue)},
    {"GXSetTevOrder", sizeof(GXCmdTevOrder)},
    {"GXSetTevColorIn", sizeof(GXCmdTevIn)},
    {"GXSetTevAlphaIn", sizeof(GXCmdTevIn)},
    {"GXSetTevColorOp", sizeof(GXCmdTevOp)},
    {"GXSetTevAlphaOp", sizeof(GXCmdTevOp)},
    {"GXSetTevColorS10", sizeof(GXCmdTevColor)},
    {"GXSetTevKColor", sizeof(GXCmdColor)},
    {"GXSetTevKColorSel", sizeof(GXCmdTevSel)},
    {"GXSetTevKAlphaSel", sizeof(GXCmdTevSel)},
    {"GXSetTevSwapMode", sizeof(GXCmdTevSwap)},
    {"GXSetTevSwapModeTable", sizeof(GXCmdSwapTable)},
    {"GXSetBlendMode", sizeof(GXCmdBlend)},
    {"GXSetAlphaCompare", sizeof(GXCmdAlphaCompare)},
    {"GXSetZMode", sizeof(GXCmdZMode)},
    {"GXSetZCompLoc", sizeof(GXCmdValue)},
    {"GXSetColorUpdate", sizeof(GXCmdValue)},
    {"GXSetAlphaUpdate", sizeof(GXCmdValue)},
    {"GXSetDither", sizeof(GXCmdValue)},
    {"GXSetPixelFmt", sizeof(GXCmdPixelFmt)},
    {"GXSetCopyClear", sizeof(GXCmdCopyClear)},
    {"GXSetTexCopySrc", sizeof(GXCmdRect)},
    {"GXSetTexCopyDst", sizeof(GXCmdTexCopyDst)},
    {"GXSetDispCopySrc", sizeof(GXCmdRect)},
    {"GXSetDispCopyDst", sizeof(GXCmdRect)},
    {"GXSetDispCopyYScale", sizeof(GXCmdFloat)},
    {"GXSetCopyFilter", sizeof(GXCmdCopyFilter)},
    {"GXSetDispCopyGamma", sizeof(GXCmdValue)},
    {"GXSetCopyClamp", sizeof(GXCmdValue)},
    {"GXInvalidateTexAll", 0},
};
}  // namespace

// The offset includes the padding after op: with a 4-byte aligned union, GXSetCurrentMtx takes 4 +
// 4 = 8 bytes. op must be below kGXOpCount, as the table is read without a check.
u32 GXCommandSize(GXOp op) { return static_cast<u32>(offsetof(GXCommand, attr)) + kOps[op].payload; }

const char* GXCommandName(GXOp op) { return op < kGXOpCount ? kOps[op].name : "unknown command"; }
