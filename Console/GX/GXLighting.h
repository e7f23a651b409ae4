// Light objects and colour channels.
#pragma once

#include "Console/GX/GXEnum.h"
#include "Console/GX/GXStruct.h"
#include "Console/Types.h"

void GXInitLightColor(GXLightObj* obj, GXColor color);
void GXInitLightPos(GXLightObj* obj, f32 x, f32 y, f32 z);
// The direction the light shines in.
void GXInitLightDir(GXLightObj* obj, f32 nx, f32 ny, f32 nz);
// A specular light shining in direction n: far away against it, with the half-angle between
// the light and a viewer looking down -z.
void GXInitSpecularDir(GXLightObj* obj, f32 nx, f32 ny, f32 nz);
void GXInitLightAttn(GXLightObj* obj, f32 a0, f32 a1, f32 a2, f32 k0, f32 k1, f32 k2);
void GXInitLightAttnA(GXLightObj* obj, f32 a0, f32 a1, f32 a2);
void GXInitLightAttnK(GXLightObj* obj, f32 k0, f32 k1, f32 k2);
// Angle attenuation for a cone of cutoff degrees (0 < cutoff <= 90, otherwise none).
void GXInitLightSpot(GXLightObj* obj, f32 cutoff, GXSpotFn fn);
// Distance attenuation reaching refBrightness (0 < b < 1) at refDistance (>= 0).
void GXInitLightDistAttn(GXLightObj* obj, f32 refDistance, f32 refBrightness, GXDistAttnFn fn);
inline void GXInitLightShininess(GXLightObj* obj, f32 shininess) {
  GXInitLightAttn(obj, 0.0f, 0.0f, 1.0f, shininess / 2.0f, 0.0f, 1.0f - shininess / 2.0f);
}
// Loads the light into its slot (GX_LIGHT0 ... GX_LIGHT7).
void GXLoadLightObjImm(const GXLightObj* obj, GXLightID light);

void GXSetNumChans(u8 count);
void GXSetChanCtrl(GXChannelID chan, GXBool enable, GXColorSrc ambSrc, GXColorSrc matSrc, u32 lightMask,
                   GXDiffuseFn diffFn, GXAttnFn attnFn);
void GXSetChanAmbColor(GXChannelID chan, GXColor color);
void GXSetChanMatColor(GXChannelID chan, GXColor color);
