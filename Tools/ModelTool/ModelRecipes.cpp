/*
 * Turns a parsed recipe into finished file bytes, choosing the generator by the recipe's kind.
 * gMakeRecipeFiles is the way in for kinds that yield several files; it passes the others to
 * gMakeRecipe, which makes one byte string. The light list and the OBJ mesh import also serve the
 * level generator. Failures return false with the reason in error.
 */
#include "Tools/ModelTool/ModelRecipes.h"

#include "Tools/ModelTool/CameraClips.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>

#include "Assets/AnimPacker.h"
#include "Assets/wii/HWVertexBuffer.h"
#include "System/Core/SysID.h"
#include "Tools/AssetWriter/AnimPackWriter.h"
#include "Tools/AssetWriter/LightSetWriter.h"
#include "Tools/MeshGen/MeshGenTextures.h"
#include "Tools/ModelTool/CardProtector.h"
#include "Tools/ModelTool/CardStack.h"
#include "Tools/ModelTool/CharacterClips.h"
#include "Tools/ModelTool/CharacterGen.h"
#include "Tools/ModelTool/PlayerBody.h"
#include "Tools/ModelTool/LevelGen.h"
#include "Tools/ModelTool/RoomGen.h"

namespace {
// Reads three numbers starting at index first; absent ones count as 0.
CVec3f Vector(const SMeshGenParams& q, const char* key, size_t first) {
  return CVec3f(q.Number(key, first, 0.0f), q.Number(key, first + 1, 0.0f), q.Number(key, first + 2, 0.0f));
}

// The colour is hex text, moved up a byte to make room for a full alpha: FF8000 becomes
// 0xFF8000FF. An absent one is opaque white.
u32 ColorAt(const SMeshGenParams& q, const char* key, size_t i) {
  const auto it = q.values.find(key);
  return it != q.values.end() && i < it->second.size()
             ? static_cast<u32>(std::strtoul(it->second[i].c_str(), nullptr, 16)) << 8 | 0xFF
             : 0xFFFFFFFF;
}
}  // namespace

// The list holds two omni lights and one spot whichever keys the recipe has, absent values taking
// the defaults. Values are read by place. For an omni: position 0 to 2, colour 3, intensity 4,
// hotspot 5, radius 6. The spot has its direction at 5 to 7, then hotspot and falloff.
std::string gEncodeLightList(const SMeshGenParams& q) {
  using namespace light_writer;
  std::vector<SLightSource> lights;
  for (const char* key : {"omni1", "omni2"}) {
    SLightSource omni;
    omni.name = CStringToID(key);
    omni.type = CSceneLights::kTypeOmni;
    omni.position = Vector(q, key, 0);
    omni.color = ColorAt(q, key, 3);
    omni.intensity = q.Number(key, 4, 1.0f);
    omni.hotspot = q.Number(key, 5, 100.0f);
    omni.radius = q.Number(key, 6, 300.0f);
    lights.push_back(omni);
  }
  SLightSource spot;
  spot.name = CStringToID("spot");
  spot.type = CSceneLights::kTypeSpot;
  spot.position = Vector(q, "spot", 0);
  spot.color = ColorAt(q, "spot", 3);
  spot.intensity = q.Number("spot", 4, 1.0f);
  // The recipe may give the direction at any length, for example as the offset from lamp to
  // target.
  spot.direction = gNormalizeIfLong(Vector(q, "spot", 5));
  spot.hotspot = q.Number("spot", 8, 30.0f);
  spot.falloff = q.Number("spot", 9, 40.0f);
  lights.push_back(spot);
  const CVec3f ambient = Vector(q, "ambient", 0);
  return LightSet(lights, kSpotHasFalloff | kOmniHasRange, &ambient);
}

// Wraps the list in a file form of its own; a level puts the bare list inside its own form
// instead.
std::string gEncodeLightRecipe(const SMeshGenParams& recipe) {
  return RiffForm("RIFF", "KYVD", gEncodeLightList(recipe));
}

// Merges all meshes of the file into one, with the nodes' transforms already applied by the
// importer. The file's materials are not carried over. On false, mesh may be partly filled and
// must not be used.
bool gImportObjMesh(const std::string& path, f32 scale, u32 name, SMeshSource& mesh, std::string& error) {
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(
      path, aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_JoinIdenticalVertices | aiProcess_PreTransformVertices);
  if (scene == nullptr || scene->mNumMeshes == 0) {
    error = importer.GetErrorString();
    return false;
  }
  mesh = SMeshSource();
  mesh.name = name;
  std::vector<std::vector<u16>> triangles;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    const aiMesh* in = scene->mMeshes[m];
    const size_t base = mesh.vertices.size();
    // The meshes share one vertex list, so the limit applies to their running total. It is tested
    // before the indices below are narrowed to u16.
    if (base + in->mNumVertices > CHWVertexBuffer::kMaxIndices) {
      error = "too many vertices";
      return false;
    }
    for (unsigned v = 0; v < in->mNumVertices; ++v) {
      SVertexSource out;
      out.position = CVec3f(in->mVertices[v].x, in->mVertices[v].y, in->mVertices[v].z) * scale;
      if (in->HasNormals()) {
        out.normal = CVec3f(in->mNormals[v].x, in->mNormals[v].y, in->mNormals[v].z);
      }
      if (in->HasTextureCoords(0)) {
        out.u = in->mTextureCoords[0][v].x;
        out.v = in->mTextureCoords[0][v].y;
      }
      mesh.vertices.push_back(out);
    }
    for (unsigned f = 0; f < in->mNumFaces; ++f) {
      const aiFace& face = in->mFaces[f];
      // Triangulation leaves points and lines as faces of one or two indices; these are dropped.
      if (face.mNumIndices == 3) {
        // The graphics processor's front faces turn the other way round.
        triangles.push_back({static_cast<u16>(base + face.mIndices[0]), static_cast<u16>(base + face.mIndices[2]),
                             static_cast<u16>(base + face.mIndices[1])});
      }
    }
  }
  // Everything becomes a single strip in one group of material 0, so a model using this mesh needs
  // just one material.
  mesh.groups.push_back({0, {gJoinStrips(triangles)}});
  return true;
}

bool gImportObj(const std::string& path, f32 scale, SModelSource& model, std::string& error) {
  SMeshSource mesh;
  // The same id names the mesh and its only bone, whatever OBJ is imported.
  const u32 name = CStringToID("Chair");
  if (!gImportObjMesh(path, scale, name, mesh, error)) {
    return false;
  }
  // One bone of the mesh's name, which the chair's clips move.
  model.bones = {{name, 0, CVec3f(0.0f, 0.0f, 0.0f), CQuat()}};
  model.textures = {{"Models/ChairWood.png", gWoodTexture(32, 0x7A4E2D, 31)}};
  SMaterialSource material;
  material.stages.resize(1);
  model.materials = {material};
  model.meshes = {mesh};
  return true;
}

// Packing works on an engine animation, so the keys are first built into one, packed in place and
// then encoded. The animation's name is 0.
std::string gEncodePackedCharacterAnimation(const SAnimationSource& source) {
  CAnimation animation;
  gBuildAnimation(source, 0, animation);
  CAnimPacker::PackAnimation(&animation);
  const std::string bytes = gEncodePackedAnimation(gPackedAnimationSource(animation));
  // Released only after encoding, which reads the packed data from the animation.
  animation.Release();
  return bytes;
}

// Makes the bytes of a recipe that yields one file. Source files are looked up relative to
// recipeDir. The kinds made of several files are not known here and must come through
// gMakeRecipeFiles.
bool gMakeRecipe(const SMeshGenParams& recipe, const std::string& recipeDir, std::string& bytes, std::string& error) {
  if (recipe.kind == "character") {
    bytes = gEncodeModel(gGenerateCharacter());
  } else if (recipe.kind == "player") {
    // Both keys are flags: any non-zero number turns them on.
    bytes = gEncodeModel(gGeneratePlayerBody(recipe.Number("female", 0, 0.0f) != 0.0f, recipe.Number("pro", 0, 0.0f) != 0.0f));
  } else if (recipe.kind == "cardstack") {
    const auto meshes = recipe.values.find("meshes");
    bytes = gEncodeModel(gGenerateCardStack(meshes != recipe.values.end() ? meshes->second[0] : "Poly_Card"));
  } else if (recipe.kind == "lights") {
    bytes = gEncodeLightRecipe(recipe);
  } else if (recipe.kind == "animation") {
    const auto it = recipe.values.find("name");
    const SAnimationSource source = gCharacterAnimation(it != recipe.values.end() ? it->second[0] : "");
    // No keys means that the name was neither idle nor walk.
    if (source.keys.empty()) {
      error = "no such animation";
      return false;
    }
    // Keys stay unpacked unless the recipe asks otherwise, while camera clips below are packed in
    // every case.
    bytes = recipe.Number("packed", 0, 0.0f) != 0.0f ? gEncodePackedCharacterAnimation(source) : gEncodeAnimation(source);
  } else if (recipe.kind == "camera") {
    std::vector<SCameraKey> keys;
    if (!gCameraKeysFromRecipe(recipe, keys, error)) {
      return false;
    }
    bytes = gEncodePackedCharacterAnimation(gCameraClip(keys));
  } else if (recipe.kind == "level") {
    return gEncodeLevel(recipe, recipeDir, bytes, error);
  } else if (recipe.kind == "obj") {
    const auto it = recipe.values.find("source");
    SModelSource model;
    if (it == recipe.values.end()) {
      error = "no source";
      return false;
    }
    if (!gImportObj(recipeDir + "/" + it->second[0], recipe.Number("scale", 0, 1.0f), model, error)) {
      return false;
    }
    bytes = gEncodeModel(model);
  } else if (!gMakeRoomRecipe(recipe, bytes)) {
    // Reached when neither the branches above nor gMakeRoomRecipe accepts the kind.
    error = "unknown kind " + recipe.kind;
    return false;
  }
  return true;
}

namespace {
// Writes one packed file per clip, then the table that lists them to the recipe's out. On failure,
// files may already hold earlier clips, so the caller must drop them.
bool MakeClips(const SMeshGenParams& recipe, SRecipeFiles& files, std::string& error) {
  const auto dir = recipe.values.find("clipdir");
  if (dir == recipe.values.end()) {
    error = "no clipdir";
    return false;
  }
  SClipPlaces places;
  places.dealer[0] = recipe.Number("dealer", 0, 0.0f);
  places.dealer[1] = recipe.Number("dealer", 1, 0.0f);
  // Seats are read from seat0 up to the first missing number; a seat after a gap is ignored.
  for (int seat = 0;; ++seat) {
    const std::string key = "seat" + std::to_string(seat);
    if (recipe.values.find(key) == recipe.values.end()) {
      break;
    }
    places.seats.push_back({recipe.Number(key.c_str(), 0, 0.0f), recipe.Number(key.c_str(), 1, 0.0f)});
  }
  const std::vector<SClip> clips = gCharacterClips(places);
  for (const SClip& clip : clips) {
    // The slash is part of the comparison, so a clipdir of "Poker" refuses "Poker2/Idle" as well
    // as files elsewhere.
    if (clip.file.compare(0, dir->second[0].size() + 1, dir->second[0] + "/") != 0) {
      error = "a clip outside " + dir->second[0];
      return false;
    }
    files.push_back({"Animations/" + clip.file + ".vqd", gEncodePackedCharacterAnimation(clip.animation)});
  }
  // The table is made from the same list as the files, which keeps its entries in step with them.
  files.push_back({recipe.out, gEncodeAnimationSets(clips)});
  return true;
}

// The chip stacks of 1 to "count" chips, each the procedural chip stack of that many chips,
// written to "out" with the number in two digits in place of its "NN".
bool MakeChipStacks(const SMeshGenParams& recipe, SRecipeFiles& files, std::string& error) {
  const int count = static_cast<int>(recipe.Number("count", 0, 20.0f));
  const size_t at = recipe.out.find("NN");
  // The number fills exactly two characters, hence the upper limit of 99.
  if (at == std::string::npos || count < 1 || count > 99) {
    error = "chipstacks needs an out with NN and a count of 1 to 99";
    return false;
  }
  for (int n = 1; n <= count; ++n) {
    // A copy keeps the recipe's other keys for every stack; only the kind and the count are
    // replaced.
    SMeshGenParams stack = recipe;
    stack.kind = "chipstack";
    stack.values["count"] = {std::to_string(n)};
    SModelSource model;
    if (!gGenerateModel(stack, model, error)) {
      return false;
    }
    std::string file = recipe.out;
    // Numbers below 10 get a leading zero: with n = 7, "Stack_NN" becomes "Stack_07". Only the
    // first NN is replaced.
    file.replace(at, 2, std::string(n < 10 ? "0" : "") + std::to_string(n));
    files.push_back({file, gEncodeModel(model)});
  }
  return true;
}
// The protector's model to "out" and its spin, packed, to "anim".
bool MakeCardProtector(const SMeshGenParams& recipe, SRecipeFiles& files, std::string& error) {
  const auto anim = recipe.values.find("anim");
  SModelSource model;
  // Checked before the model is made, since the recipe has to name both output files.
  if (anim == recipe.values.end()) {
    error = "no anim";
    return false;
  }
  if (!gGenerateCardProtector(recipe, model, error)) {
    return false;
  }
  files.push_back({recipe.out, gEncodeModel(model)});
  files.push_back({anim->second[0], gEncodePackedCharacterAnimation(gCardProtectorSpin(recipe.Number("spin", 0, 2.0f)))});
  return true;
}
}  // namespace

// Three kinds fill files themselves; any other kind gives a single file at out. Earlier contents
// of files are cleared first, and the list is only meaningful when the result is true.
bool gMakeRecipeFiles(const SMeshGenParams& recipe, const std::string& recipeDir, SRecipeFiles& files,
                      std::string& error) {
  files.clear();
  if (recipe.kind == "clips") {
    return MakeClips(recipe, files, error);
  }
  if (recipe.kind == "chipstacks") {
    return MakeChipStacks(recipe, files, error);
  }
  if (recipe.kind == "cardprotector") {
    return MakeCardProtector(recipe, files, error);
  }
  std::string bytes;
  if (!gMakeRecipe(recipe, recipeDir, bytes, error)) {
    return false;
  }
  files.push_back({recipe.out, bytes});
  return true;
}
