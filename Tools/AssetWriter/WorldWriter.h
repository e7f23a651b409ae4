// Static worlds (LIST "WRLD" of a ".vqd" file, read by CStaticWorld): LIST "TEXD" and "MTLS"
// when the world has textures and materials, then LIST "OBJS" with its meshes. A level file
// holds its worlds beside its other lists (models, light sets, billboards) in one form.
#pragma once

#include <string>
#include <vector>

#include "Tools/AssetWriter/MeshWriter.h"

struct SWorldSource {
  std::vector<STextureSource> textures;
  std::vector<SMaterialSource> materials;
  std::vector<SMeshSource> meshes;
};

// One LIST "WRLD".
std::string gEncodeWorld(const SWorldSource& world);
// RIFF form "KYVD" of the worlds, in order.
std::string gEncodeWorldFile(const std::vector<SWorldSource>& worlds);
