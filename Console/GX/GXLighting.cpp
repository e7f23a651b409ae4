/*
 * Fills light objects in the caller's memory and turns light loads and channel settings into
 * commands for GXSubmit. The GXInit functions write only the object's fields, so a light has an
 * effect only after GXLoadLightObjImm has sent it, and a later change to the object needs another
 * load. Channel settings keep nothing here: they are checked, packed into a command and submitted.
 */
#include "Console/GX/GXLighting.h"

#include <cmath>

#include "Console/GX/GXError.h"
#include "Console/GX/GXFrontEnd.h"

namespace {
const f32 kPi = 3.14159265358979323846f;
// How far away GXInitSpecularDir places its light.
const f32 kFarAway = 1.0e18f;

void SetChanColor(GXOp op, const char* call, GXChannelID chan, GXColor color) {
  if (chan > GX_COLOR1A1) {
    GXFatal("%s: channel %d is not a colour channel", call, chan);
  }
  // The channel id travels with the colour because it also says which parts change: GXStateApply
  // writes red, green and blue, alpha alone, or all four.
  GXCommand c;
  c.op = op;
  c.color = {static_cast<u8>(chan), color};
  GXSubmit(c);
}
}  // namespace

void GXInitLightColor(GXLightObj* obj, GXColor color) { obj->color = color; }

void GXInitLightPos(GXLightObj* obj, f32 x, f32 y, f32 z) {
  obj->pos[0] = x;
  obj->pos[1] = y;
  obj->pos[2] = z;
}

// Kept pointing back at the light, as the processor compares it with the vertex-to-light
// direction.
void GXInitLightDir(GXLightObj* obj, f32 nx, f32 ny, f32 nz) {
  obj->dir[0] = -nx;
  obj->dir[1] = -ny;
  obj->dir[2] = -nz;
}

void GXInitSpecularDir(GXLightObj* obj, f32 nx, f32 ny, f32 nz) {
  // The direction to the light, -n, plus the direction to the viewer, (0, 0, 1); normalised, the
  // sum is the half-angle. For n = (0, 0, -1) it is (0, 0, 2), which becomes (0, 0, 1).
  f32 hx = -nx;
  f32 hy = -ny;
  f32 hz = 1.0f - nz;
  const f32 length = std::sqrt(hx * hx + hy * hy + hz * hz);
  // For n = (0, 0, 1) the sum is zero, so it is left as it is to avoid dividing by zero.
  if (length > 0.0f) {
    hx /= length;
    hy /= length;
    hz /= length;
  }
  obj->pos[0] = -nx * kFarAway;
  obj->pos[1] = -ny * kFarAway;
  obj->pos[2] = -nz * kFarAway;
  obj->dir[0] = hx;
  obj->dir[1] = hy;
  obj->dir[2] = hz;
}

void GXInitLightAttn(GXLightObj* obj, f32 a0, f32 a1, f32 a2, f32 k0, f32 k1, f32 k2) {
  GXInitLightAttnA(obj, a0, a1, a2);
  GXInitLightAttnK(obj, k0, k1, k2);
}

void GXInitLightAttnA(GXLightObj* obj, f32 a0, f32 a1, f32 a2) {
  obj->a[0] = a0;
  obj->a[1] = a1;
  obj->a[2] = a2;
}

void GXInitLightAttnK(GXLightObj* obj, f32 k0, f32 k1, f32 k2) {
  obj->k[0] = k0;
  obj->k[1] = k1;
  obj->k[2] = k2;
}

void GXInitLightSpot(GXLightObj* obj, f32 cutoff, GXSpotFn fn) {
  if (cutoff <= 0.0f || cutoff > 90.0f) {
    fn = GX_SP_OFF;
  }
  const f32 cr = std::cos(cutoff * kPi / 180.0f);
  const f32 d = (1.0f - cr) * (1.0f - cr);
  // Coefficients of a0 + a1 * c + a2 * c * c, where c is the cosine of the angle from the light's
  // axis. These defaults give 1 at every angle.
  f32 a0 = 1.0f;
  f32 a1 = 0.0f;
  f32 a2 = 0.0f;
  switch (fn) {
    case GX_SP_FLAT:
      a0 = -1000.0f * cr;
      a1 = 1000.0f;
      break;
    case GX_SP_COS:
      // This is (c - cr) / (1 - cr): for a cutoff of 60 degrees, cr is 0.5 and the result 2c - 1,
      // which is 0 at the edge and 1 on the axis.
      a0 = -cr / (1.0f - cr);
      a1 = 1.0f / (1.0f - cr);
      break;
    case GX_SP_COS2:
      a1 = -cr / (1.0f - cr);
      a2 = 1.0f / (1.0f - cr);
      break;
    case GX_SP_SHARP:
      // Equal to 1 - (1 - c)^2 / d, so it rises quickly from 0 at the edge and flattens out at 1
      // on the axis.
      a0 = cr * (cr - 2.0f) / d;
      a1 = 2.0f / d;
      a2 = -1.0f / d;
      break;
    case GX_SP_RING1:
      // Equal to 4 * (c - cr) * (1 - c) / d: 0 at the edge and on the axis, with a peak of 1
      // halfway between their cosines.
      a0 = -4.0f * cr / d;
      a1 = 4.0f * (1.0f + cr) / d;
      a2 = -4.0f / d;
      break;
    case GX_SP_RING2:
      a0 = 1.0f - 2.0f * cr * cr / d;
      a1 = 4.0f * cr / d;
      a2 = -2.0f / d;
      break;
    case GX_SP_OFF:
      break;
  }
  GXInitLightAttnA(obj, a0, a1, a2);
}

void GXInitLightDistAttn(GXLightObj* obj, f32 refDistance, f32 refBrightness, GXDistAttnFn fn) {
  if (refDistance < 0.0f || refBrightness <= 0.0f || refBrightness >= 1.0f) {
    fn = GX_DA_OFF;
  }
  f32 k0 = 1.0f;
  f32 k1 = 0.0f;
  f32 k2 = 0.0f;
  // The light is divided by k0 + k1 * d + k2 * d * d, which must equal 1 / refBrightness at the
  // reference distance. For brightness 0.5 at distance 10, GENTLE gives k1 = 0.1 and a divisor of
  // 2; MEDIUM gives 0.05 and 0.005, again 1 + 0.5 + 0.5.
  const f32 falloff = 1.0f - refBrightness;
  switch (fn) {
    case GX_DA_GENTLE:
      k1 = falloff / (refBrightness * refDistance);
      break;
    case GX_DA_MEDIUM:
      k1 = 0.5f * falloff / (refBrightness * refDistance);
      k2 = 0.5f * falloff / (refBrightness * refDistance * refDistance);
      break;
    case GX_DA_STEEP:
      k2 = falloff / (refBrightness * refDistance * refDistance);
      break;
    case GX_DA_OFF:
      break;
  }
  GXInitLightAttnK(obj, k0, k1, k2);
}

void GXLoadLightObjImm(const GXLightObj* obj, GXLightID light) {
  // Turns the one-bit light id into a slot number: 0x4 gives 2. Zero or several bits, such as 0x3,
  // match no slot and end at 8.
  u32 slot = 0;
  while (slot < 8 && light != (1u << slot)) {
    ++slot;
  }
  if (slot == 8) {
    GXFatal("GXLoadLightObjImm: 0x%X is not one light", light);
  }
  GXCommand c;
  c.op = kGXOpLight;
  c.light = {static_cast<u8>(slot), *obj};
  GXSubmit(c);
}

void GXSetNumChans(u8 count) {
  // The limit is exclusive, so 0, 1 and 2 channels pass.
  GXCheckRange("GXSetNumChans", "count", count, 3);
  GXCommand c;
  c.op = kGXOpNumChans;
  c.value.value = count;
  GXSubmit(c);
}

void GXSetChanCtrl(GXChannelID chan, GXBool enable, GXColorSrc ambSrc, GXColorSrc matSrc, u32 lightMask,
                   GXDiffuseFn diffFn, GXAttnFn attnFn) {
  if (chan > GX_COLOR1A1) {
    GXFatal("GXSetChanCtrl: channel %d is not a colour channel", chan);
  }
  GXCheckRange("GXSetChanCtrl", "diffuse function", diffFn, GX_DF_CLAMP + 1);
  GXCheckRange("GXSetChanCtrl", "attenuation function", attnFn, GX_AF_NONE + 1);
  GXCommand c;
  c.op = kGXOpChanCtrl;
  c.chanCtrl = {static_cast<u8>(chan),   enable, static_cast<u8>(ambSrc), static_cast<u8>(matSrc),
                static_cast<u8>(lightMask), static_cast<u8>(diffFn), static_cast<u8>(attnFn)};
  GXSubmit(c);
}

void GXSetChanAmbColor(GXChannelID chan, GXColor color) {
  SetChanColor(kGXOpChanAmbColor, "GXSetChanAmbColor", chan, color);
}

void GXSetChanMatColor(GXChannelID chan, GXColor color) {
  SetChanColor(kGXOpChanMatColor, "GXSetChanMatColor", chan, color);
}
