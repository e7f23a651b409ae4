// Light-set lists (LIST "LGHT" of a ".vqd" file, read by CSceneLights): "num " with the count
// of lights and the flags (an ambient colour after it with kHasAmbient), then one "lite" per
// light holding the fields its type and the flags carry.
#pragma once

#include <string>
#include <vector>

#include "Assets/SceneLights.h"
#include "Math/Vec3f.h"
#include "Tools/AssetWriter/RiffBytes.h"

namespace light_writer {
const u32 kHasAmbient = 0x80000000;
const u32 kSpotHasFalloff = 0x40000000;
const u32 kOmniHasRange = 0x20000000;

// One "lite" chunk's content; only the fields its type and the flags carry are written.
struct SLightSource {
  u32 type = CSceneLights::kTypeOmni;
  u32 color = 0xFFFFFFFF;
  CVec3f position;
  f32 intensity = 1.0f;
  CVec3f direction;
  f32 hotspot = 0.0f;
  f32 falloff = 0.0f;
  f32 radius = 0.0f;
  u32 name = 0;
};

inline std::string Vector(const CVec3f& v) { return RiffFloats({v.mAxis[0], v.mAxis[1], v.mAxis[2]}); }

inline std::string LiteData(const SLightSource& light, u32 flags) {
  std::string data = RiffWords({light.name, light.type, light.color}) + Vector(light.position) +
                     RiffFloats({light.intensity});
  if (light.type == CSceneLights::kTypeSpot) {
    data += Vector(light.direction) + RiffFloats({light.hotspot});
    if ((flags & kSpotHasFalloff) != 0) {
      data += RiffFloats({light.falloff});
    }
  } else if (light.type == CSceneLights::kTypeOmni && (flags & kOmniHasRange) != 0) {
    data += RiffFloats({light.hotspot, light.radius});
  }
  return data;
}

// LIST "LGHT": "num " with the count of lights and the flags, then one "lite" per light.
inline std::string LightSet(const std::vector<SLightSource>& lights, u32 flags = kSpotHasFalloff | kOmniHasRange,
                            const CVec3f* pAmbient = nullptr) {
  std::string num = RiffWords({static_cast<u32>(lights.size()) | flags | (pAmbient != nullptr ? kHasAmbient : 0)});
  if (pAmbient != nullptr) {
    num += Vector(*pAmbient);
  }
  std::string chunks = RiffChunk("num ", num);
  for (const SLightSource& light : lights) {
    chunks += RiffChunk("lite", LiteData(light, flags));
  }
  return RiffForm("LIST", "LGHT", chunks);
}

inline std::string LightFile(const std::string& lists) { return RiffForm("RIFF", "KYVD", lists); }

inline SLightSource Omni(const CVec3f& position, f32 falloff = 0.0f) {
  SLightSource light;
  light.position = position;
  light.radius = falloff;
  return light;
}

inline SLightSource Spot(const CVec3f& position, const CVec3f& direction, f32 hotspot, f32 falloff) {
  SLightSource light;
  light.type = CSceneLights::kTypeSpot;
  light.position = position;
  light.direction = direction;
  light.hotspot = hotspot;
  light.falloff = falloff;
  return light;
}
}  // namespace light_writer
