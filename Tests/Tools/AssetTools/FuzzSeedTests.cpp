// The seed corpora of the asset readers' fuzz targets are what the asset writers make: a
// material list with every optional field, a texture dictionary with embedded PNGs, static
// and skinned meshes in both record sizes, a skeleton, a model file of two geometries,
// animations unpacked and packed in both frame layouts, and a level file of two billboard
// lists. VORN_UPDATE_REFERENCES=1 writes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/AssetWriter/AnimPackWriter.h"
#include "Tools/AssetWriter/AnimationWriter.h"
#include "Tools/AssetWriter/BillboardWriter.h"
#include "Tools/AssetWriter/LightSetWriter.h"
#include "Tools/AssetWriter/MaterialWriter.h"
#include "Tools/AssetWriter/MeshWriter.h"
#include "Tools/AssetWriter/RiffBytes.h"
#include "Tools/AssetWriter/SkeletonWriter.h"
#include "Tools/AssetWriter/TextureDictionaryWriter.h"
#include "Tools/AssetWriter/WorldWriter.h"
#include "Tools/ImageTool/PngWriter.h"

namespace {
// Ends in a slash because the test appends each seed's relative name straight to it.
const std::string kCorpus = VORN_SOURCE_DIR "/Tests/Fuzz/corpus/";

// Every sample is 0x80, four bytes to a pixel, so Png(4) fills 4 * 4 * 4 = 64 bytes before
// encoding. The string is built from iterators because PNG data holds zero bytes, at which a C
// string would end.
std::string Png(u32 side) {
  SPngPicture p;
  p.width = p.height = side;
  p.samples.assign(side * side * 4, 0x80);
  const std::vector<u8> bytes = gEncodePng(p);
  return std::string(bytes.begin(), bytes.end());
}

// The corners are numbered row by row: integer division and remainder turn i = 0 to 3 into (0,0),
// (1,0), (0,1) and (1,1). The flags only add data to this one shape, so the mesh seeds differ just
// in what each record carries.
SMeshSource Quad(bool bSkinned, bool bSecondUV) {
  SMeshSource mesh;
  mesh.name = 0x12345678;
  mesh.bSecondUV = bSecondUV;
  for (int i = 0; i < 4; ++i) {
    SVertexSource v;
    v.position = CVec3f(static_cast<f32>(i % 2), static_cast<f32>(i / 2), 0.0f);
    v.normal = CVec3f(0.0f, 0.0f, 1.0f);
    // The last vertex alone has another low byte, so the colours are not uniform.
    v.color = i == 3 ? 0xFFFFFF80 : 0xFFFFFFFF;
    mesh.vertices.push_back(v);
  }
  if (bSkinned) {
    // One weight list for each vertex, in vertex order. They cover a single bone, an even split
    // between two, and at the end a weight of 0.25 for 9, which does not add up to one and matches
    // none of the bones ModelSeed lists.
    mesh.weights = std::vector<SWeightSource>{{{1, 1.0f}}, {{1, 0.5f}, {2, 0.5f}}, {{2, 1.0f}}, {{9, 0.25f}}};
  }
  // The groups use materials 0 and 1, so whatever holds this mesh has to bring at least two
  // materials. The first is a single triangle, the second two strips joined into one run.
  mesh.groups = {{0, {{0, 1, 2}}}, {1, {gJoinStrips({{0, 1, 2, 3}, {1, 2, 3}})}}};
  return mesh;
}

// Two textures, two materials, a skeleton and a static and a skinned mesh.
SModelSource ModelSeed() {
  SModelSource model;
  model.textures = {{"a.png", Png(4)}, {"b.r3a", Png(2)}};
  SMaterialSource second;
  second.stages.resize(1);
  // Points the second material at b.r3a, texture 1; the first keeps the default stage.
  second.stages[0].index = 1;
  model.materials = {SMaterialSource(), second};
  // The first material went into the list without stages and gets its one here, in place.
  model.materials[0].stages.resize(1);
  model.bones = {{1, 0, CVec3f(0, 0, 1), CQuat()}, {2, 1, CVec3f(0, 1, 0), CQuat()}};
  model.meshes = {Quad(false, false), Quad(true, false)};
  // Quad gives both meshes the same name, so the second needs its own to be told apart.
  model.meshes[1].name = 2;
  return model;
}

// The seed model's textures, materials and meshes as a world.
SWorldSource WorldSeed() {
  // Only the static mesh is taken, twice; the skinned one and the bones stay behind. The copy is
  // renamed so that the world holds two distinct names.
  const SModelSource model = ModelSeed();
  SWorldSource world;
  world.textures = model.textures;
  world.materials = model.materials;
  world.meshes = {model.meshes[0], model.meshes[0]};
  world.meshes[1].name = 0x1E4FA6F7;
  return world;
}

// Three keys at times 0, 0.5 and 1 for two bones. Bone b stays at x = b and rises by 0.25 a key,
// and only the middle key is turned: (0, 0.6, 0, 0.8) has length one, as 0.36 + 0.64 = 1.
SAnimationSource Sway() {
  SAnimationSource a;
  for (int k = 0; k < 3; ++k) {
    SAnimKeySource key;
    key.time = 0.5f * static_cast<f32>(k);
    for (int b = 0; b < 2; ++b) {
      SBoneTransformUnpacked t;
      t.position = CVec3f(static_cast<f32>(b), 0.25f * static_cast<f32>(k), 0.0f);
      t.rotation = k == 1 ? CQuat(0.0f, 0.6f, 0.0f, 0.8f) : CQuat();
      key.bones.push_back(t);
    }
    a.keys.push_back(key);
  }
  // One name for each bone of a key, in the same order.
  a.boneNames = {1, 2};
  return a;
}

// Keys here are index pairs into shared pools of positions and rotations, unlike Sway, where each
// key holds its transforms itself. bOldFrames changes only the frame layout, so both packed seeds
// describe the same motion.
SPackedAnimationSource Packed(bool bOldFrames) {
  SPackedAnimationSource a;
  a.positions = {{0, 0, 0}, {32, -64, 16}};
  // Whole numbers scaled so that 16384 is a length of one: 14189 and -8192 squared add up to about
  // 16384 squared.
  a.rotations = {{0, 0, 0, 16384}, {0, 0, 14189, -8192}};
  a.times = {0.0f, 0.5f, 1.0f};
  a.bones = 2;
  // Six pairs, one for each of the two bones at each of the three times. Both pools have two
  // entries, so 0 and 1 are the only valid indices.
  a.indices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}};
  a.boneNames = {1, 2};
  a.bOldFrames = bOldFrames;
  return a;
}

// Two lists of two textures and materials; the second has a billboard past its materials.
std::string BillboardSeed() {
  SBillboardListSource list;
  list.textures = {{"glow.png", Png(4)}, {"b.r3a", Png(2)}};
  list.materials = {SMaterialSource(), SMaterialSource()};
  list.materials[0].stages.resize(1);
  list.materials[1].stages.resize(1);
  list.materials[1].stages[0].index = 1;
  list.billboards = {{CVec3f(1, 2, 3), 10.0f, 10.0f, 0}, {CVec3f(-1, 2, 3), 5.0f, 8.0f, 1}};
  // Encoded before the extra billboard is added, so the same source yields both lists and only the
  // second has it.
  const std::string first = gEncodeBillboardList(list);
  // Material 2, where the list has only 0 and 1.
  list.billboards.push_back({CVec3f(0, 0, 0), 1.0f, 1.0f, 2});
  return RiffForm("RIFF", "KYVD", first + gEncodeBillboardList(list));
}

// A level: the sky model, two world parts, a light set and the billboard lists.
std::string LevelSeed() {
  // Drops the outer RIFF header, which is a 4-byte tag, a 4-byte size and a 4-byte form type, so
  // that the lists can sit beside the other chunks in the level's own form.
  const std::string lists = BillboardSeed().substr(12);
  return RiffForm("RIFF", "KYVD",
                  gEncodeGeometry(ModelSeed()) + gEncodeWorld(WorldSeed()) + gEncodeWorld(WorldSeed()) +
                      light_writer::LightSet({light_writer::Omni(CVec3f(0, 250, 0), 400.0f)}) + lists);
}

// Each entry pairs a path below the corpus folder with the bytes expected there. The part before
// the slash is the subfolder the test creates when it writes.
std::vector<std::pair<std::string, std::string>> Seeds() {
  SMaterialSource full;
  full.name = 7;
  full.diffuseColor = 0x11223344;
  full.reflectionLevel = 3;
  full.usesSelfillum = 1;
  full.blendAmount = 0.5f;
  SStageSource stage;
  stage.index = 1;
  stage.mapUsage = 0x515E298E;
  stage.offsetTiling = std::vector<f32>{1.9f, -1.0f, 2.0f, 2.0f};
  stage.animType = 0x0D36672E;
  stage.animSpeeds[0] = 0.5f;
  // The same stage twice, so that a material with more than one stage is covered. The list below
  // also has a one-stage and a stageless material.
  full.stages = {stage, stage};
  SMaterialSource plain;
  plain.stages.resize(1);
  return {{"materiallist/full", gEncodeMaterials({full, plain, SMaterialSource()})},
          {"texturedictionary/two", gEncodeTextureDictionary({{"Chars/a.png", Png(4)}, {"b.r3a", Png(2)}})},
          {"mesh/static", gEncodeMesh(Quad(false, false))},
          {"mesh/static-uv2", gEncodeMesh(Quad(false, true))},
          {"mesh/skinned", gEncodeMesh(Quad(true, false))},
          {"model/two", gEncodeModelFile({ModelSeed(), ModelSeed()})},
          {"staticworld/two", gEncodeWorldFile({WorldSeed(), WorldSeed()})},
          {"skeleton/three", gEncodeSkeleton({{1, 0, CVec3f(0, 0, 1), CQuat()},
                                              {2, 1, CVec3f(0, 1, 0), CQuat(0.0f, 0.6f, 0.0f, 0.8f)},
                                              {3, 9, CVec3f(2, 0, 0), CQuat()}})},
          {"animation/unpacked", gEncodeAnimation(Sway())},
          {"animation/packed", gEncodePackedAnimation(Packed(false))},
          {"animation/packed-frms", gEncodePackedAnimation(Packed(true))},
          {"billboards/two-lists", BillboardSeed()},
          {"level/sample", LevelSeed()}};
}

TEST(FuzzSeeds, TheAssetCorporaAreWhatTheWritersMake) {
  for (const auto& seed : Seeds()) {
    const std::string path = kCorpus + seed.first;
    // Writing comes before the comparison in the same pass, so an update run also checks that each
    // file reads back as it was made.
    if (std::getenv("VORN_UPDATE_REFERENCES") != nullptr) {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      // The temporary stream closes at the end of this statement, so the bytes are on disk before
      // the file is opened again below.
      std::ofstream(path, std::ios::binary).write(seed.second.data(), static_cast<std::streamsize>(seed.second.size()));
    }
    // A file that does not open reads as an empty string, so a missing seed fails the comparison
    // under its name.
    std::ifstream in(path, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, seed.second) << seed.first;
  }
}
}  // namespace
