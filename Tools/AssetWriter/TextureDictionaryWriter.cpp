/*
 * Packs named image files into one list, each name directly before its image so that the pairs
 * stay matched.
 */
#include "Tools/AssetWriter/TextureDictionaryWriter.h"

#include "Tools/AssetWriter/RiffBytes.h"

std::string gEncodeTextureDictionary(const std::vector<STextureSource>& textures) {
  std::string chunks = RiffChunk("num ", RiffLittleEndian(static_cast<u32>(textures.size())));
  for (const STextureSource& t : textures) {
    // The name's size includes its NUL.
    chunks += RiffChunk("name", t.name + '\0') + RiffChunk("tex ", t.image);
  }
  return RiffForm("LIST", "TEXD", chunks);
}
