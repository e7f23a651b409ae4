/*
 * Wraps world contents in RIFF lists, reusing the texture, material and mesh encoders of the model
 * files.
 */
#include "Tools/AssetWriter/WorldWriter.h"

#include "Tools/AssetWriter/RiffBytes.h"

std::string gEncodeWorld(const SWorldSource& world) {
  std::string lists;
  // Unlike gEncodeGeometry, an empty texture or material set writes no chunk at all, while the
  // mesh list is written even with a count of zero.
  if (!world.textures.empty()) {
    lists += gEncodeTextureDictionary(world.textures);
  }
  if (!world.materials.empty()) {
    lists += gEncodeMaterials(world.materials);
  }
  return RiffForm("LIST", "WRLD", lists + gEncodeMeshList(world.meshes));
}

std::string gEncodeWorldFile(const std::vector<SWorldSource>& worlds) {
  std::string form;
  for (const SWorldSource& world : worlds) {
    form += gEncodeWorld(world);
  }
  return RiffForm("RIFF", "KYVD", form);
}
