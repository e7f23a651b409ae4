// "MTLS" chunks (read by CMaterialList): each material's flags word says which optional
// fields follow, as the material source carries them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Console/Types.h"

struct SStageSource {
  u16 index = 0;
  std::optional<u32> mapUsage;  // bit 28 when any stage carries one
  u8 uAddressing = 1;
  u8 vAddressing = 1;
  // U and V offset, U and V tiling; bit 31 when any stage carries them.
  std::optional<std::vector<f32>> offsetTiling;
  u32 color = 0xFFFFFFFF;  // 0xRRGGBBAA
  // Animation block: type, and unless it is 0 the three speeds; bit 30 when any stage has one.
  std::optional<u32> animType;
  f32 animSpeeds[3] = {0.0f, 0.0f, 0.0f};
};

struct SMaterialSource {
  std::optional<u32> name;  // bit 26
  // Diffuse, specular, specular level, glossiness: bit 29.
  std::optional<u32> diffuseColor;
  u32 specularColor = 0;
  u16 specularLevel = 0;
  u16 glossiness = 0;
  std::optional<u16> reflectionLevel;  // bit 27
  std::optional<u16> usesSelfillum;    // bit 25
  std::optional<f32> blendAmount;      // bit 24
  bool bIgnoredBit23 = false;
  std::vector<SStageSource> stages;
};

// The chunk with its header.
std::string gEncodeMaterials(const std::vector<SMaterialSource>& materials);
