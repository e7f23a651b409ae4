// Meshes (LIST "obj ": "info", "wght", "vert", "face", read by CMesh) and whole model files
// (RIFF "KYVD" with one LIST "CLMP" a geometry: LIST "TEXD", "SKEL", "MTLS", LIST "OBJS").
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Tools/AssetWriter/MaterialWriter.h"
#include "Tools/AssetWriter/SkeletonWriter.h"
#include "Tools/AssetWriter/TextureDictionaryWriter.h"

struct SVertexSource {
  f32 u = 0.0f;
  f32 v = 0.0f;
  f32 u2 = 0.0f;  // written only with a second UV pair
  f32 v2 = 0.0f;
  u32 color = 0xFFFFFFFF;  // 0xRRGGBBAA, as the engine keeps it; the file holds 0xAARRGGBB
  CVec3f normal;
  CVec3f position;
};

// A vertex's bones and weights: at most three {bone name id, weight}.
using SWeightSource = std::vector<std::pair<u32, f32>>;

// One "face" group: a material and its strips as stored.
struct SFaceGroup {
  u16 material = 0;
  std::vector<std::vector<u16>> strips;
};

struct SMeshSource {
  u32 name = 0;
  bool bSecondUV = false;
  std::vector<SVertexSource> vertices;
  std::optional<std::vector<SWeightSource>> weights;  // "wght" when present
  std::vector<SFaceGroup> groups;
  // The "face" index count; by default the sum of the strips' lengths.
  std::optional<u32> indexCount;
};

struct SModelSource {
  std::vector<STextureSource> textures;
  std::vector<SBoneSource> bones;
  std::vector<SMaterialSource> materials;
  std::vector<SMeshSource> meshes;
};

// One run of a material: the strips joined by degenerate triangles, each strip beginning at
// an even offset so that it keeps its winding.
std::vector<u16> gJoinStrips(const std::vector<std::vector<u16>>& strips);
std::string gEncodeMesh(const SMeshSource& mesh);
// LIST "OBJS": "num " with the mesh count, then the meshes.
std::string gEncodeMeshList(const std::vector<SMeshSource>& meshes);
// One LIST "CLMP"; a file of several geometries, one LIST "CLMP" each; a file of one.
std::string gEncodeGeometry(const SModelSource& model);
std::string gEncodeModelFile(const std::vector<SModelSource>& geometries);
std::string gEncodeModel(const SModelSource& model);
