// Billboard lists (LIST "BBRD" of a level file, read by CBillboardList): LIST "TEXD", "MTLS",
// "info" (the count and a word that is not used) and "brds" (one 24-byte record a billboard:
// position, width, height, material index).
#pragma once

#include <string>
#include <vector>

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Tools/AssetWriter/MaterialWriter.h"
#include "Tools/AssetWriter/TextureDictionaryWriter.h"

struct SBillboardSource {
  CVec3f position;
  f32 width = 0.0f;
  f32 height = 0.0f;
  u32 material = 0;
};

struct SBillboardListSource {
  std::vector<STextureSource> textures;
  std::vector<SMaterialSource> materials;
  std::vector<SBillboardSource> billboards;
};

// The list with its header; the dictionary and the materials only when the source has any.
std::string gEncodeBillboardList(const SBillboardListSource& list);
