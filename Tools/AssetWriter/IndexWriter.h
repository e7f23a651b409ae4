// Asset index files ("KIDX", see Engine2/Code/Assets/AssetIndex.h): written from records, or
// from geometry 0 of a model file: one texture record per "name" chunk of its LIST "TEXD"
// (name id of the base name, the alpha bit from the extension, the chunk's offset) and one
// mesh record per LIST "obj " of its LIST "OBJS" (the "info" name id, the list's offset).
#pragma once

#include <string>
#include <vector>

#include "Assets/AssetIndex.h"
#include "Console/Types.h"

struct SAssetIndexSource {
  u32 verificationID = 0;
  std::vector<SAssetIndexRecord> textures;
  std::vector<SAssetIndexRecord> meshes;
};

std::vector<u8> gEncodeAssetIndex(const SAssetIndexSource& index);
// False, with the reason, for a file that is not a model with a geometry. The verification
// id is the CRC-32 of the model file.
bool gIndexModel(const std::vector<u8>& model, SAssetIndexSource& index, std::string& error);
// Whether a texture of that file name has alpha: the raw extensions that mark it.
bool gTextureNameHasAlpha(const std::string& name);
