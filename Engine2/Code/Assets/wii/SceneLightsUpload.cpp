// Loading a scene light set into the graphics processor's hardware lights.
#include "Assets/SceneLights.h"
#include "Console/GX/GX.h"
#include "System/KYVGfx/wii/MatrixLayout.h"
#include "System/KYVGfx/wii/PlatformGfx.h"

namespace {
// The hardware lights in slot order; the last is the specular light's.
const GXLightID g_LightID[8] = {GX_LIGHT0, GX_LIGHT1, GX_LIGHT2, GX_LIGHT3, GX_LIGHT4, GX_LIGHT5, GX_LIGHT6, GX_LIGHT7};
const u32 kSpecularSlot = 7;

// The share of a light's brightness left at the reference distance; for an omni light that
// distance is its hotspot.
const f32 kReferenceBrightness = 0.9f;

// A colour channel value of 0 to 255; anything else is clamped, not a number gives 0.
u8 ToByte(f32 v) {
  if (v > 255.0f) {
    return 255;
  }
  return v > 0.0f ? static_cast<u8>(v) : 0;
}

// Colours are packed with red in the top byte: 0x804020FF gives 0x80, 0x40 and 0x20. The lowest
// byte is not read.
u8 Red(u32 color) { return static_cast<u8>(color >> 24); }
u8 Green(u32 color) { return static_cast<u8>(color >> 16); }
u8 Blue(u32 color) { return static_cast<u8>(color >> 8); }

// Fills a GX light for an omni light. Positions go into view space, where GX does its lighting. An
// intensity above 1 is clamped in the scene light itself, so the change outlives this call.
void LoadOmni(CSceneLights::SLight& light, const CMtx4x4f& view, GXLightObj& obj) {
  if (light.intensity > 1.0f) {
    light.intensity = 1.0f;
  }
  // Intensity dims the colour: red 200 at 0.5 loads as 100, and a negative intensity gives black.
  const f32 scale = light.intensity > 0.0f ? light.intensity : 0.0f;
  GXInitLightColor(&obj, GXColor{ToByte(Red(light.color) * scale), ToByte(Green(light.color) * scale),
                                 ToByte(Blue(light.color) * scale), 255});
  const CVec3f p = view.TransformVector(light.position);
  GXInitLightPos(&obj, p.mAxis[0], p.mAxis[1], p.mAxis[2]);
  GXInitLightSpot(&obj, 0.0f, GX_SP_OFF);
  GXDistAttnFn fn = GX_DA_OFF;
  if (light.hotspot > 0.0f) {
    // The wider the fade between hotspot and radius, the gentler the curve. With radius 100, a
    // hotspot of 80 gives 0.2 and steep, 50 gives 0.5 and medium, 30 gives 0.7 and gentle. A zero
    // radius counts as steep.
    const f32 ratio = light.radius != 0.0f ? (light.radius - light.hotspot) / light.radius : 0.0f;
    fn = ratio < 0.25f ? GX_DA_STEEP : ratio < 0.6f ? GX_DA_MEDIUM : GX_DA_GENTLE;
  }
  GXInitLightDistAttn(&obj, light.hotspot, kReferenceBrightness, fn);
}

// Unlike an omni light, a spot light ignores intensity and does not fade with distance; only its
// cone shapes it.
void LoadSpot(const CSceneLights::SLight& light, const CMtx4x4f& view, GXLightObj& obj) {
  GXInitLightColor(&obj, GXColor{Red(light.color), Green(light.color), Blue(light.color), 255});
  const CVec3f p = view.TransformVector(light.position);
  GXInitLightPos(&obj, p.mAxis[0], p.mAxis[1], p.mAxis[2]);
  const CVec3f d = gNormalizeIfLong(view.RotateVector(light.direction));
  GXInitLightDir(&obj, d.mAxis[0], d.mAxis[1], d.mAxis[2]);
  // A falloff of 40 with a hotspot of 30 gives 0.25, a sharp edge. A zero falloff gives 0 and a
  // flat cone.
  const f32 ratio = light.falloff != 0.0f ? (light.falloff - light.hotspot) / light.falloff : 0.0f;
  GXInitLightSpot(&obj, light.falloff, ratio <= 0.1f ? GX_SP_FLAT : ratio < 0.3f ? GX_SP_SHARP : GX_SP_COS);
  GXInitLightDistAttn(&obj, 0.0f, kReferenceBrightness, GX_DA_OFF);
}

void LoadSpecular(const CMtx4x4f& view) {
  GXLightObj obj = {};
  GXInitLightColor(&obj, GXColor{g_SpecRed, g_SpecGreen, g_SpecBlue, 255});
  const CVec3f d = gNormalizeIfLong(view.RotateVector(CVec3f(g_fSpecX, g_fSpecY, g_fSpecZ)));
  GXInitSpecularDir(&obj, d.mAxis[0], d.mAxis[1], d.mAxis[2]);
  // The two halves of the shininess add up to 1, so a surface facing the highlight squarely gets
  // full strength. Shininess 32 gives 16 and -15.
  GXInitLightAttn(&obj, 0.0f, 0.0f, 1.0f, g_fShininess / 2.0f, 0.0f, 1.0f - g_fShininess / 2.0f);
  GXLoadLightObjImm(&obj, g_LightID[kSpecularSlot]);
}
}  // namespace

// Sends the chosen lights, ambient colour and specular light to GX when an upload is pending.
// While suspended it returns early and leaves the request pending.
void CSceneLights::UploadLights() {
  if (m_bIsSuspended != 0 || m_bNeedsUpload == 0) {
    return;
  }
  for (u32 i = 0; i < m_NumLights; ++i) {
    // Cleared before the selection so that last time's choices do not linger.
    m_pEnabledThisFrame[i] = 0;
  }
  CalculateClosestLights();
  GXSetChanAmbColor(GX_COLOR0A0,
                    GXColor{ToByte(255.0f * m_AmbientColor.mAxis[0]), ToByte(255.0f * m_AmbientColor.mAxis[1]),
                            ToByte(255.0f * m_AmbientColor.mAxis[2]), 255});
  const CMtx4x4f view = gFromProcessorMatrix(gs_CurrentViewMatrix);
  // Slots are filled without gaps: if lights 0, 2 and 5 are enabled, they load as GX_LIGHT0 to
  // GX_LIGHT2 and the mask is 7. A light of another type takes no slot.
  u32 uMask = 0;
  u32 uSlot = 0;
  for (u32 i = 0; i < m_NumLights && uSlot < kMaxUploadedLights; ++i) {
    if (m_pEnabledThisFrame[i] == 0) {
      continue;
    }
    SLight& light = m_pLightList[i];
    GXLightObj obj = {};
    if (light.type == kTypeOmni) {
      LoadOmni(light, view, obj);
    } else if (light.type == kTypeSpot) {
      LoadSpot(light, view, obj);
    } else {
      continue;
    }
    GXLoadLightObjImm(&obj, g_LightID[uSlot]);
    uMask |= g_LightID[uSlot];
    ++uSlot;
  }
  GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_VTX, uMask, GX_DF_CLAMP, GX_AF_SPOT);
  LoadSpecular(view);
  GXSetChanCtrl(GX_COLOR1A1, GX_TRUE, GX_SRC_REG, GX_SRC_REG, g_LightID[kSpecularSlot], GX_DF_NONE, GX_AF_SPEC);
  m_bNeedsUpload = 0;
}
