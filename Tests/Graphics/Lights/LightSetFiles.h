// Light-set files built in memory, and a fixture that reads them from a disc of the test's own
// with the light sets on a heap of their own.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Assets/AssetManager.h"
#include "Assets/SceneLights.h"
#include "Support/DiscTestEnvironment.h"
#include "Support/RiffBytes.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace lights_test {
const u32 kHasAmbient = 0x80000000;
const u32 kSpotHasFalloff = 0x40000000;
const u32 kOmniHasRange = 0x20000000;

// One "lite" chunk's content; only the fields its type and the flags carry are written.
struct STestLight {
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

inline u32 FloatBits(f32 f) {
  u32 bits;
  std::memcpy(&bits, &f, sizeof(bits));
  return bits;
}

inline std::string Floats(const std::vector<f32>& values) {
  std::string bytes;
  for (f32 f : values) {
    bytes += RiffLittleEndian(FloatBits(f));
  }
  return bytes;
}

inline std::string Vector(const CVec3f& v) { return Floats({v.mAxis[0], v.mAxis[1], v.mAxis[2]}); }

inline std::string LiteData(const STestLight& light, u32 flags) {
  std::string data = RiffWords({light.name, light.type, light.color}) + Vector(light.position) +
                     Floats({light.intensity});
  if (light.type == CSceneLights::kTypeSpot) {
    data += Vector(light.direction) + Floats({light.hotspot});
    if ((flags & kSpotHasFalloff) != 0) {
      data += Floats({light.falloff});
    }
  } else if (light.type == CSceneLights::kTypeOmni && (flags & kOmniHasRange) != 0) {
    data += Floats({light.hotspot, light.radius});
  }
  return data;
}

// LIST "LGHT": "num " with the count of lights and the flags, then one "lite" per light.
inline std::string LightSet(const std::vector<STestLight>& lights, u32 flags = kSpotHasFalloff | kOmniHasRange,
                            const CVec3f* pAmbient = nullptr) {
  std::string num = RiffWords({static_cast<u32>(lights.size()) | flags | (pAmbient != nullptr ? kHasAmbient : 0)});
  if (pAmbient != nullptr) {
    num += Vector(*pAmbient);
  }
  std::string chunks = RiffChunk("num ", num);
  for (const STestLight& light : lights) {
    chunks += RiffChunk("lite", LiteData(light, flags));
  }
  return RiffForm("LIST", "LGHT", chunks);
}

inline std::string LightFile(const std::string& lists) { return RiffForm("RIFF", "KYVD", lists); }

inline STestLight Omni(const CVec3f& position, f32 falloff = 0.0f) {
  STestLight light;
  light.position = position;
  light.radius = falloff;
  return light;
}

inline STestLight Spot(const CVec3f& position, const CVec3f& direction, f32 hotspot, f32 falloff) {
  STestLight light;
  light.type = CSceneLights::kTypeSpot;
  light.position = position;
  light.direction = direction;
  light.hotspot = hotspot;
  light.falloff = falloff;
  return light;
}

// A disc with the asset manager and a descriptor set whose light-set heap is "HeapLightsTest".
class CSceneLightsTest : public CDiscTest {
 protected:
  static constexpr u32 kLightsHeapSize = 1u << 20;

  void SetUp() override {
    CDiscTest::SetUp();
    for (const char* pAlias : {"HeapAssetManager", "HeapPerm"}) {
      if (!MemHeapExists(CStringToID(pAlias))) {
        MemAliasHeap(CStringToID(pAlias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    if (!MemHeapExists(LightsHeap())) {
      MemCreateHeap(LightsHeap(), STRATEGY_PERM, std::malloc(kLightsHeapSize), kLightsHeapSize);
    }
    CAssetManager::Initialize(1, 1, 1, 1, 1, 4);
    m_Descriptors.lightsetAlloc.heapLightset = LightsHeap();
    CAssetManager::s_pGlobalAssetManager->AddAllocDescSet(&m_Descriptors, CStringToID("LightsTest"));
    CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID("LightsTest"));
    CSceneLights::m_LastFile = 0;
    CSceneLights::m_NextSequentialLightset = 0;
    CSceneLights::m_NextSequentialLightsetOffset = 0;
  }
  void TearDown() override {
    CAssetManager::Shutdown();
    CDiscTest::TearDown();
  }

  static u32 LightsHeap() { return CStringToID("HeapLightsTest"); }

  // Writes the file and reads set index of it into m_Set.
  bool Load(const std::string& bytes, u32 index = 0, const char* pName = "Levels/lights.vqd") {
    WriteDisc(pName, bytes);
    return m_Set.ReadFromFile(pName, index);
  }
  bool LoadSet(const std::vector<STestLight>& lights) { return Load(LightFile(LightSet(lights))); }

  SAllocDescSet m_Descriptors = {};
  CSceneLights m_Set;
};
}  // namespace lights_test
