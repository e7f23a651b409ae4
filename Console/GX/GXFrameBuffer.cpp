/*
 * Turns the frame buffer calls into commands and copy records. The setters pack their arguments
 * into a GXCommand and leave it to GXSubmit to carry it out or store it. GXCopyTex and GXCopyDisp
 * work the other way: they read the gathered state back from the front end and write a record into
 * its stream, so source, size, format and scale have to be set before the copy. GXCopyDisp also
 * ends the frame for the texture cache and hands the stream to the back end.
 */
#include "Console/GX/GXFrameBuffer.h"

#include <cstring>

#include "Console/GX/GXError.h"
#include "Console/GX/GXFrontEnd.h"
#include "Console/OS/OSHostAlloc.h"
#include "Console/VI/VI.h"

namespace {
// The scan mode takes the low two bits, so it has to stay below 4: format 1 with scan 2 gives 6.
#define GX_VI_TVMODE(format, scan) (static_cast<u32>(format) * 4 + (scan))
#define GX_XFBMODE_DF 1
#define GX_SAMPLES_CENTRED {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}
// The seven weights add up to 64, which keeps the brightness: 16 from the line above, 32 from the
// line itself, 16 from the line below.
#define GX_VFILTER_DEFLICKER {8, 8, 10, 12, 10, 8, 8}
#define GX_VFILTER_NONE {0, 0, 21, 22, 21, 0, 0}

// The texture format a copy format is read back as.
bool CopyReadFormat(u32 copyFormat, u32& readFormat) {
  // Copy-only formats read back as the texture format with texels of the same size. An unknown
  // format leaves readFormat untouched, and GXCopyTex relies on that for its default.
  switch (copyFormat) {
    case GX_TF_I4:
    case GX_TF_I8:
    case GX_TF_IA4:
    case GX_TF_IA8:
    case GX_TF_RGB565:
    case GX_TF_RGB5A3:
    case GX_TF_RGBA8:
    case GX_TF_Z8:
    case GX_TF_Z16:
    case GX_TF_Z24X8:
      readFormat = copyFormat;
      return true;
    case GX_CTF_R4:
    case GX_CTF_Z4:
      readFormat = GX_TF_I4;
      return true;
    case GX_CTF_RA4:
      readFormat = GX_TF_IA4;
      return true;
    case GX_CTF_A8:
    case GX_CTF_R8:
    case GX_CTF_G8:
    case GX_CTF_B8:
    case GX_CTF_Z8M:
    case GX_CTF_Z8L:
      readFormat = GX_TF_I8;
      return true;
    case GX_CTF_RA8:
    case GX_CTF_RG8:
    case GX_CTF_GB8:
    case GX_CTF_Z16L:
      readFormat = GX_TF_IA8;
      return true;
    default:
      return false;
  }
}

void SetRect(GXOp op, u32 left, u32 top, u32 width, u32 height) {
  GXCommand c;
  c.op = op;
  c.rect = {left, top, width, height};
  GXSubmit(c);
}

void SetValue(GXOp op, u32 value) {
  GXCommand c;
  c.op = op;
  c.value.value = value;
  GXSubmit(c);
}
}  // namespace

GXRenderModeObj GXNtsc480IntDf = {GX_VI_TVMODE(VI_NTSC, VI_INTERLACE), 640, 480, 480, 40, 0, 640, 480, GX_XFBMODE_DF,
                                  GX_FALSE, GX_FALSE, {GX_SAMPLES_CENTRED}, GX_VFILTER_DEFLICKER};
// Differs from GXNtsc480IntDf only in its vertical filter, which takes nothing from the
// neighbouring lines.
GXRenderModeObj GXNtsc480Int = {GX_VI_TVMODE(VI_NTSC, VI_INTERLACE), 640, 480, 480, 40, 0, 640, 480, GX_XFBMODE_DF,
                                GX_FALSE, GX_FALSE, {GX_SAMPLES_CENTRED}, GX_VFILTER_NONE};
GXRenderModeObj GXMpal480IntDf = {GX_VI_TVMODE(VI_MPAL, VI_INTERLACE), 640, 480, 480, 40, 0, 640, 480, GX_XFBMODE_DF,
                                  GX_FALSE, GX_FALSE, {GX_SAMPLES_CENTRED}, GX_VFILTER_DEFLICKER};
GXRenderModeObj GXPal528IntDf = {GX_VI_TVMODE(VI_PAL, VI_INTERLACE), 640, 528, 528, 40, 23, 640, 528, GX_XFBMODE_DF,
                                 GX_FALSE, GX_FALSE, {GX_SAMPLES_CENTRED}, GX_VFILTER_DEFLICKER};
GXRenderModeObj GXEurgb60Hz480IntDf = {GX_VI_TVMODE(VI_EURGB60, VI_INTERLACE), 640, 480, 480, 40, 0, 640, 480,
                                       GX_XFBMODE_DF, GX_FALSE, GX_FALSE, {GX_SAMPLES_CENTRED},
                                       GX_VFILTER_DEFLICKER};

void GXSetCopyClear(GXColor color, u32 z) {
  GXCommand c;
  c.op = kGXOpCopyClear;
  // Bits above the 24 of the depth buffer are dropped.
  c.copyClear = {color, z & GX_MAX_Z24};
  GXSubmit(c);
}

void GXSetTexCopySrc(u16 left, u16 top, u16 width, u16 height) { SetRect(kGXOpTexCopySrc, left, top, width, height); }

void GXSetTexCopyDst(u16 width, u16 height, GXTexFmt format, GXBool mipmap) {
  u32 readFormat;
  // Called for its verdict alone: the command keeps the copy format itself, and GXCopyTex works
  // out the read format again.
  if (!CopyReadFormat(format, readFormat)) {
    GXFatal("GXSetTexCopyDst: 0x%X is not a copy format", format);
  }
  GXCommand c;
  c.op = kGXOpTexCopyDst;
  c.texCopyDst = {width, height, static_cast<u32>(format), mipmap};
  GXSubmit(c);
}

void GXCopyTex(void* dest, GXBool clear) {
  GXRequireImmediate("GXCopyTex");
  GXFrontEnd& fe = GXGetFrontEnd();
  const GXCmdTexCopyDst& dst = fe.state.texCopyDst;
  // Stays in force when the state holds a format that CopyReadFormat does not know.
  u32 readFormat = GX_TF_RGBA8;
  CopyReadFormat(dst.format, readFormat);
  GXRecCopy copy = {};
  // The record names the texture by this id; the address dest does not travel to the back end.
  copy.id = fe.textures.AddCopy(dest, readFormat, dst.width, dst.height);
  copy.width = dst.width;
  copy.height = dst.height;
  copy.clear = clear;
  fe.stream.Copy(kGXRecCopyTex, copy);
}

void GXSetDispCopySrc(u16 left, u16 top, u16 width, u16 height) {
  SetRect(kGXOpDispCopySrc, left, top, width, height);
}

void GXSetDispCopyDst(u16 width, u16 height) { SetRect(kGXOpDispCopyDst, 0, 0, width, height); }

u32 GXSetDispCopyYScale(f32 scale) {
  // The negated comparison also catches a NaN, for which scale < 1.0f would be false. Both 1.0 and
  // 2.0 are accepted.
  if (!(scale >= 1.0f) || scale > 2.0f) {
    GXFatal("GXSetDispCopyYScale: a scale of %g is not possible", scale);
  }
  GXCommand c;
  c.op = kGXOpDispCopyYScale;
  c.scale.value = scale;
  GXSubmit(c);
  // Uses the source height in the state now, so GXSetDispCopySrc has to be carried out before this
  // call for the count to fit.
  return GXGetNumXfbLines(static_cast<u16>(GXGetFrontEnd().state.dispCopySrc.height), scale);
}

f32 GXGetYScaleFactor(u16 efbHeight, u16 xfbHeight) {
  // An empty source gives 1 instead of a division by zero. 480 lines shown on 528 give 1.1.
  return efbHeight == 0 ? 1.0f : static_cast<f32>(xfbHeight) / static_cast<f32>(efbHeight);
}

u32 GXGetNumXfbLines(u16 efbHeight, f32 scale) { return GXDispCopyLines(scale, efbHeight); }

void GXSetCopyFilter(GXBool aa, const u8 samplePattern[12][2], GXBool vf, const u8 vfilter[7]) {
  GXCommand c;
  c.op = kGXOpCopyFilter;
  c.copyFilter.aa = aa;
  if (samplePattern != nullptr) {
    std::memcpy(c.copyFilter.pattern, samplePattern, sizeof(c.copyFilter.pattern));
  } else {
    // Fills all 24 bytes with 6, the same pattern as GX_SAMPLES_CENTRED.
    std::memset(c.copyFilter.pattern, 6, sizeof(c.copyFilter.pattern));
  }
  c.copyFilter.vf = vf;
  const u8 none[7] = GX_VFILTER_NONE;
  // With vf off the caller's weights are ignored and the neutral ones stored, so the state does
  // not depend on what was passed.
  std::memcpy(c.copyFilter.vfilter, vf && vfilter != nullptr ? vfilter : none, sizeof(c.copyFilter.vfilter));
  GXSubmit(c);
}

void GXSetDispCopyGamma(GXGamma gamma) {
  GXCheckRange("GXSetDispCopyGamma", "gamma", gamma, GX_GM_2_2 + 1);
  SetValue(kGXOpDispCopyGamma, gamma);
}

void GXSetCopyClamp(GXFBClamp clamp) { SetValue(kGXOpCopyClamp, clamp & (GX_CLAMP_TOP | GX_CLAMP_BOTTOM)); }

void GXCopyDisp(void* dest, GXBool clear) {
  GXRequireImmediate("GXCopyDisp");
  GXFrontEnd& fe = GXGetFrontEnd();
  GXRecCopy copy = {};
  {
    // The retrace thread reads this map, so the lock covers the lookup and the insertion.
    std::lock_guard<std::mutex> guard(fe.xfbLock);
    OSHostAllocScope host;
    auto found = fe.xfbs.find(dest);
    // A destination keeps the id of its first copy. The counter is raised before use, so ids start
    // at 1 and 0 is left to mean no picture.
    copy.id = found != fe.xfbs.end() ? found->second : (fe.xfbs[dest] = ++fe.nextXfbId);
  }
  copy.width = fe.state.dispCopyWidth;
  // The line count follows from the source height and the scale, not from the height given to
  // GXSetDispCopyDst.
  copy.height = static_cast<u16>(GXDispCopyLines(fe.state.dispCopyYScale, fe.state.dispCopySrc.height));
  copy.clear = clear;
  fe.stream.Copy(kGXRecCopyDisp, copy);
  // Comes before the submit, so that records it adds leave with this frame.
  fe.textures.EndFrame(fe.stream);
  GXSubmitStream();
}
