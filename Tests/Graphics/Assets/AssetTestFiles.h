// Small asset pieces for the tests: PNG textures of one colour, texture dictionaries of them,
// and reading a material list, dictionary or mesh from bytes through the read fixture.
#pragma once

#include <string>
#include <vector>

#include "Assets/MaterialList.h"
#include "Assets/TextureDictionary.h"
#include "Tests/Graphics/Support/AssetReadFixture.h"
#include "Tools/AssetWriter/MaterialWriter.h"
#include "Tools/AssetWriter/MeshWriter.h"
#include "Tools/AssetWriter/TextureDictionaryWriter.h"
#include "Tools/AssetWriter/RiffBytes.h"
#include "Tools/ImageTool/PngWriter.h"

namespace asset_test {
// A 4 x 4 PNG of one colour 0xRRGGBBAA.
inline std::string Png(u32 rgba) {
  SPngPicture p;
  p.width = p.height = 4;
  for (int i = 0; i < 16; ++i) {
    p.samples.insert(p.samples.end(), {static_cast<u8>(rgba >> 24), static_cast<u8>(rgba >> 16),
                                       static_cast<u8>(rgba >> 8), static_cast<u8>(rgba)});
  }
  const std::vector<u8> bytes = gEncodePng(p);
  return std::string(bytes.begin(), bytes.end());
}

// One opaque PNG texture per name.
inline std::vector<STextureSource> Textures(const std::vector<std::string>& names) {
  std::vector<STextureSource> textures;
  u32 shade = 0x20;
  for (const std::string& name : names) {
    textures.push_back({name, Png(0x102030FF | shade << 16)});
    shade += 0x20;
  }
  return textures;
}

inline SStageSource Stage(u16 index, u32 color = 0xFFFFFFFF) {
  SStageSource s;
  s.index = index;
  s.color = color;
  return s;
}

inline SMaterialSource Material(std::vector<SStageSource> stages, u32 name = 0) {
  SMaterialSource m;
  if (name != 0) {
    m.name = name;
  }
  m.stages = std::move(stages);
  return m;
}

inline SVertexSource Vertex(f32 x, f32 y, f32 z, u32 color = 0xFFFFFFFF) {
  SVertexSource v;
  v.position = CVec3f(x, y, z);
  v.normal = CVec3f(0, 0, 1);
  v.u = x / 4.0f;
  v.v = y / 4.0f;
  v.color = color;
  return v;
}

// A grid of w x h vertices one unit apart in the xy plane, its rows as strips.
inline SMeshSource Grid(u32 w, u32 h, u32 color = 0xFFFFFFFF, const char* name = "grid") {
  SMeshSource mesh;
  mesh.name = CStringToID(name);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) {
      mesh.vertices.push_back(Vertex(static_cast<f32>(x), static_cast<f32>(y), 0.0f, color));
    }
  }
  std::vector<std::vector<u16>> strips;
  for (u32 y = 0; y + 1 < h; ++y) {
    std::vector<u16> row;
    for (u32 x = 0; x < w; ++x) {
      row.push_back(static_cast<u16>(y * w + x));
      row.push_back(static_cast<u16>((y + 1) * w + x));
    }
    strips.push_back(row);
  }
  mesh.groups.push_back({0, {gJoinStrips(strips)}});
  return mesh;
}

class CAssetTest : public CAssetReadTest {
 protected:
  // Writes bytes as a file of the test disc, making its folders.
  void Write(const std::string& bytes, const char* name = "model.vqd") {
    const std::filesystem::path full = std::filesystem::path(m_sRoot) / name;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
  }
  // The dictionary of a TEXD list, read whole.
  bool ReadDictionary(const std::string& texd, CTextureDictionary& dictionary, bool bInMemory = true) {
    CRiffInfo list;
    return Open(texd, bInMemory, "texd.vqd") && Descend(list, "LIST", "TEXD") && dictionary.Read(m_Riff, &list);
  }
  // The list of an MTLS chunk, given the dictionary first when there is one.
  bool ReadMaterials(const std::string& mtls, CMaterialList& list, CTextureDictionary* dictionary = nullptr) {
    if (dictionary != nullptr) {
      list.SetTextureDictionary(dictionary);
    }
    CRiffInfo chunk;
    return Open(mtls, true, "mtls.vqd") && Descend(chunk, "MTLS") && list.Read(m_Riff, &chunk);
  }
};
}  // namespace asset_test
