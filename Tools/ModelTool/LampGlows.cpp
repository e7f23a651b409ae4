/*
 * Turns the lamp glow keys of a level recipe into an encoded list of billboards that share one
 * generated texture and one material.
 */
#include "Tools/ModelTool/LampGlows.h"

#include "Tools/AssetWriter/BillboardWriter.h"
#include "Tools/MeshGen/MeshGenTextures.h"

namespace {
const u32 kGlowTextureSize = 64;
}  // namespace

std::string gEncodeLampGlows(const SMeshGenParams& recipe) {
  SBillboardListSource list;
  list.textures = {{"lampglow.png", gGlowTexture(kGlowTextureSize, recipe.Color("glowcolor", 0xFFD8A0))}};
  list.materials.resize(1);
  list.materials[0].stages.resize(1);
  // Numbering starts at 1 and the first gap ends it: with glow1, glow2 and glow4, only two glows
  // are made.
  for (int i = 1; recipe.values.count("glow" + std::to_string(i)) != 0; ++i) {
    const std::string key = "glow" + std::to_string(i);
    SBillboardSource glow;
    glow.position = CVec3f(recipe.Number(key, 0, 0.0f), recipe.Number(key, 1, 0.0f), recipe.Number(key, 2, 0.0f));
    glow.width = recipe.Number("glowsize", 0, 60.0f);
    // A missing height takes the width, giving a square.
    glow.height = recipe.Number("glowsize", 1, glow.width);
    list.billboards.push_back(glow);
  }
  return gEncodeBillboardList(list);
}
