// Debug drawing of a light set through the graphics system's boxes and lines.
#include "Assets/SceneLights.h"
#include "System/KYVGfx/DrawUtils.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

namespace {
const f32 kMarkerSize = 10.0f;  // boxes of half-size 5
const f32 kDirectionLength = 10.0f;
}  // namespace

// Goes by the light's enabled flag and not by m_pEnabledThisFrame, so lights that were not chosen
// for an object are drawn too.
void CSceneLights::RenderLights() {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  if (gfx == nullptr) {
    return;
  }
  const CVec3f marker(kMarkerSize, kMarkerSize, kMarkerSize);
  for (u32 i = 0; i < m_NumLights; ++i) {
    const SLight& light = m_pLightList[i];
    if (!light.enabled) {
      continue;
    }
    // Whatever is not an omni light is drawn as a spot light.
    if (light.type != kTypeOmni) {
      gfx->DrawBox(light.position, marker, CDrawUtils::Red, false, nullptr);
      const CVec3f& d = light.direction;
      const CVec3f end(light.position.mAxis[0] + d.mAxis[0] * kDirectionLength,
                       light.position.mAxis[1] + d.mAxis[1] * kDirectionLength,
                       light.position.mAxis[2] + d.mAxis[2] * kDirectionLength);
      gfx->DrawLine(light.position, end, CDrawUtils::Red, false, nullptr);
      continue;
    }
    gfx->DrawBox(light.position, marker, CDrawUtils::Green, false, nullptr);
    // A falloff of 0 marks an omni light without a range, which has no extent to draw.
    if (light.falloff != 0.0f) {
      // The size is a full edge length: falloff 5 gives an edge of 10, 5 to either side of the
      // light.
      const f32 size = 2.0f * light.falloff;
      gfx->DrawBox(light.position, CVec3f(size, size, size), CDrawUtils::Magenta, false, nullptr);
    }
  }
}
