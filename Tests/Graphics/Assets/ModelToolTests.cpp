// The sample disc's character, its animations, light set and imported chair as ModelTool makes
// them, read back by the engine's readers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/AnimPacker.h"
#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/SceneLights.h"
#include "Assets/TextureDictionary.h"
#include "Assets/Skeleton.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tools/ModelTool/CardStack.h"
#include "Tools/ModelTool/CharacterGen.h"
#include "Tools/ModelTool/ModelRecipes.h"

namespace asset_test {
namespace {
// Builds models, animations and light sets in memory with the generators and the OBJ importer,
// encodes them, writes the bytes into the test's asset folder and loads them again with the
// engine's readers. The checks then compare the loaded object with the source structure it came
// from, so a disagreement between writer and reader shows up as a wrong count, name or value.
// Recipes and the chair come from the source tree through this path, while the files the engine
// reads are written by the tests themselves. The card mirroring test stays in memory and looks at
// the generated vertices alone.
const std::string kSources = VORN_SOURCE_DIR "/Data/Models/Sources/";

// A missing file gives empty text, which goes to the parser like any other. The check is an EXPECT
// because gtest's ASSERT macros return without a value and cannot stand in a function that returns
// one, so a caller goes on with whatever was parsed.
SMeshGenParams Recipe(const std::string& file) {
  std::ifstream in(kSources + file);
  std::stringstream text;
  text << in.rdbuf();
  SMeshGenParams recipe;
  std::string error;
  EXPECT_TRUE(gParseMeshGenParams(text.str(), recipe, error)) << file << ": " << error;
  return recipe;
}

using ModelToolTest = CAssetTest;

TEST_F(ModelToolTest, TheCharacterIsASkinnedBodyOnItsSkeleton) {
  const SModelSource source = gGenerateCharacter();
  ASSERT_EQ(source.bones.size(), 17u);
  ASSERT_EQ(source.meshes.size(), 1u);
  const SMeshSource& body = source.meshes[0];
  ASSERT_TRUE(body.weights.has_value());
  ASSERT_EQ(body.weights->size(), body.vertices.size());
  for (size_t i = 0; i < body.vertices.size(); ++i) {
    const SWeightSource& w = (*body.weights)[i];
    // A vertex with no weight would follow no bone, and the test allows at most three bones a
    // vertex.
    ASSERT_TRUE(!w.empty() && w.size() <= 3) << i;
    f32 sum = 0.0f;
    for (const auto& bone : w) {
      sum += bone.second;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f) << i;
    for (f32 c : body.vertices[i].position.mAxis) {
      ASSERT_LT(std::fabs(c), 128.0f) << "a skinned position must fit 8.8 fixed point";
    }
  }
  // The character is generated a second time and the encoded bytes compared, so a value that
  // changes from run to run fails here.
  EXPECT_EQ(gEncodeModel(source), gEncodeModel(gGenerateCharacter())) << "reproducible";

  Write(gEncodeModel(source), "character.vqd");
  CModel model;
  ASSERT_TRUE(model.ReadFromFile("character.vqd", 0));
  ASSERT_EQ(model.m_pSkeleton->m_NumBones, 17u);
  // Starts at 1 because the root has no parent index to compare. The order matters to the reader,
  // which can build a child's bind matrix only from a parent it has already read.
  for (u32 i = 1; i < 17; ++i) {
    EXPECT_LT(model.m_pSkeleton->m_pBoneList[i].uParentIndex, i) << "every bone but the pelvis has an earlier parent";
  }
  EXPECT_TRUE(model.m_bIsSkinned);
  EXPECT_EQ(model.m_pTexDictionary->m_NumTextures, 3u);
  EXPECT_EQ(model.m_pSubGeomList[0].m_VertexBuffer.m_NumVertices, body.vertices.size());
}

TEST_F(ModelToolTest, WalkLoopsInASecondAndIdleTakesTwo) {
  const SAnimationSource walk = gCharacterAnimation("walk"), idle = gCharacterAnimation("idle");
  ASSERT_FALSE(walk.keys.empty());
  EXPECT_FLOAT_EQ(walk.keys.back().time, 1.0f);
  EXPECT_FLOAT_EQ(idle.keys.back().time, 2.0f);
  // An unknown name gives a source without keys, so callers can test for emptiness.
  EXPECT_TRUE(gCharacterAnimation("dance").keys.empty());
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product. A limit of 0.9999 lets two rotations differ by about 1.6 degrees.
  const auto same = [](const SBoneTransformUnpacked& a, const SBoneTransformUnpacked& b) {
    return gLength(a.position - b.position) < 1e-4f && std::fabs(gDot(a.rotation.m_Vector, b.rotation.m_Vector) +
                                                                  a.rotation.m_Scalar * b.rotation.m_Scalar) > 0.9999f;
  };
  for (size_t b = 0; b < walk.boneNames.size(); ++b) {
    EXPECT_TRUE(same(walk.keys.front().bones[b], walk.keys.back().bones[b])) << "the loop closes, bone " << b;
  }
  CAnimation animation, pose;
  gBuildAnimation(walk, CStringToID("walk"), animation);
  EXPECT_FLOAT_EQ(animation.GetDuration(), 1.0f);
  EXPECT_EQ(animation.m_NumBones, 17u);
  pose.CreateEmptyAnim(17);
  animation.SetupToPlayOnSkeleton(nullptr);
  pose.SetPose(&animation, 0.25f);
  // Copied by value, since the next SetPose overwrites the pose this rotation comes from.
  const CQuat thigh = pose.GetBoneRotation(11);
  pose.SetPose(&animation, 0.75f);
  // Below 0.99 the two rotations are more than about 16 degrees apart. The samples at 0.25 and
  // 0.75 lie half of the one-second loop from each other.
  EXPECT_LT(std::fabs(gDot(thigh.m_Vector, pose.GetBoneRotation(11).m_Vector) +
                      thigh.m_Scalar * pose.GetBoneRotation(11).m_Scalar),
            0.99f)
      << "the left thigh swings the other way half a step later";
}

TEST_F(ModelToolTest, ThePackedWalkIsItsUnpackedFilePackedOnLoading) {
  Write(gEncodePackedCharacterAnimation(gCharacterAnimation("walk")), "walk.vqd");
  Write(gEncodeAnimation(gCharacterAnimation("walk")), "walk_unpacked.vqd");
  // The flag is false for a file that is already packed and true to have an unpacked one packed
  // while loading.
  CAnimation* packed = CAnimPacker::LoadPackedAnimation("walk.vqd", false);
  CAnimation* forced = CAnimPacker::LoadPackedAnimation("walk_unpacked.vqd", true);
  ASSERT_NE(packed, nullptr);
  ASSERT_NE(forced, nullptr);
  EXPECT_TRUE(packed->m_bIsPacked && forced->m_bIsPacked);
  // The loop below takes its key count from the first animation and indexes both with it, so the
  // counts must agree first.
  ASSERT_EQ(packed->m_NumKeyFrames, forced->m_NumKeyFrames);
  ASSERT_EQ(packed->m_NumBones, 17u);
  for (u32 k = 0; k < packed->m_NumKeyFrames; ++k) {
    for (u32 b = 0; b < packed->m_NumBones; ++b) {
      // Compared with exactly zero, without a tolerance: packing in the tool and packing on
      // loading must give the same keys.
      EXPECT_EQ(gLength(packed->GetKeyPosition(k, b) - forced->GetKeyPosition(k, b)), 0.0f) << k << " " << b;
      EXPECT_EQ(packed->GetKeyRotation(k, b).m_Scalar, forced->GetKeyRotation(k, b).m_Scalar) << k << " " << b;
    }
  }
  delete packed;
  delete forced;
}

TEST_F(ModelToolTest, TheCasinoLightSetReadsBack) {
  Write(gEncodeLightRecipe(Recipe("CasinoLights.model")), "lights.vqd");
  CAssetManager::s_pGlobalAssetManager->SetLightsetAllocDesc({MeshHeap()});
  CSceneLights lights;
  ASSERT_TRUE(lights.ReadFromFile("lights.vqd", 0));
  ASSERT_EQ(lights.m_NumLights, 3u);
  EXPECT_NEAR(lights.m_AmbientColor.mAxis[0], 70.0f / 255.0f, 1e-4f);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(lights.GetLightByIndex(i)->type, CSceneLights::kTypeOmni);
    EXPECT_FLOAT_EQ(lights.GetLightByIndex(i)->position.mAxis[1], 230.0f) << "over the table";
    EXPECT_FLOAT_EQ(lights.GetLightByIndex(i)->radius, 420.0f);
  }
  // The shadow caster is asked for while this set is the current one. The pointer is static and
  // the set is a local, so it is cleared again at the end of the test.
  CSceneLights::m_pCurrentLightSet = &lights;
  const CSceneLights::SLight* spot = lights.GetShadowCaster();
  ASSERT_NE(spot, nullptr);
  EXPECT_FLOAT_EQ(spot->falloff, 40.0f);
  EXPECT_NEAR(gLength(spot->direction), 1.0f, 1e-5f);
  EXPECT_EQ(spot->color, 0xFFFFF0FFu);
  CSceneLights::m_pCurrentLightSet = nullptr;
}

// The table's props as the disc's recipes make them, written and read back by the engine:
// every mesh under its name with all its strip indices, every material and texture.
TEST_F(ModelToolTest, TheTablePropsReadBackAsTheirRecipesMakeThem) {
  struct SCase {
    const char* recipe;
    int chips;  // a chip stack of that many chips
    // Name hashes that must be found in the loaded model; an empty list leaves the general checks
    // alone.
    std::vector<u32> meshes;
  };
  const u32 card = CStringToID("Card");
  const std::vector<SCase> cases = {
      {"MoneyStack.meshgen", 0, {0x37D1F570, 0xFDEBCA0C}},
      {"DealerCard.meshgen", 0, {card}},
      {"ChipStacks.model", 1, {}},
      {"ChipStacks.model", 20, {}},
      {"CardStack.model", 0, {CStringToID("Poly_Card01"), CStringToID("Poly_Card07")}},
      {"HandCards.model", 0, {CStringToID("Fancy_Card01"), CStringToID("Fancy_Card07")}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.recipe) + " " + std::to_string(c.chips));
    SMeshGenParams recipe = Recipe(c.recipe);
    SModelSource source;
    std::string error;
    // Card stacks have their own generator, and the recipe's "meshes" value is the prefix of their
    // mesh names, Poly_Card if it is absent. The other kinds go through gGenerateModel.
    if (recipe.kind == "cardstack") {
      const auto prefix = recipe.values.find("meshes");
      source = gGenerateCardStack(prefix != recipe.values.end() ? prefix->second[0] : "Poly_Card");
    } else {
      if (c.chips > 0) {
        // The chip recipe is turned into a single stack here, which lets one file serve for both
        // the smallest case, 1, and a tall one, 20.
        recipe.kind = "chipstack";
        recipe.values["count"] = {std::to_string(c.chips)};
      }
      ASSERT_TRUE(gGenerateModel(recipe, source, error)) << error;
    }
    Write(gEncodeModel(source), "prop.vqd");
    CModel model;
    ASSERT_TRUE(model.ReadFromFile("prop.vqd", 0));
    ASSERT_EQ(model.m_NumSubGeoms, source.meshes.size());
    for (u32 i = 0; i < model.m_NumSubGeoms; ++i) {
      const CMesh& mesh = model.m_pSubGeomList[i];
      EXPECT_EQ(mesh.m_Name, source.meshes[i].name) << i;
      size_t written = 0;
      for (const SFaceGroup& group : source.meshes[i].groups) {
        // Counts the indices after a group's strips are joined into one, so whatever the joining
        // adds is part of the expected number.
        written += gJoinStrips(group.strips).size();
      }
      size_t read = 0;
      for (u32 m = 0; m < mesh.m_pMaterialList->m_NumMaterials; ++m) {
        // The mesh keeps an index count per material, so the sum over its material list is
        // compared with the sum over the source's groups.
        read += mesh.m_pMaterialUsageCount[m];
      }
      EXPECT_EQ(read, written) << "mesh " << i;
    }
    for (u32 name : c.meshes) {
      EXPECT_NE(model.GetMeshByName(name), nullptr) << GetStringFromSysID(name);
    }
    ASSERT_NE(model.m_pTexDictionary, nullptr);
    EXPECT_EQ(model.m_pTexDictionary->m_NumTextures, source.textures.size());
    ASSERT_NE(model.m_pMaterialList, nullptr);
    EXPECT_EQ(model.m_pMaterialList->m_NumMaterials, source.materials.size());
  }
}

// Each card's face reads the right way round from its own side: the picture's right (u) and
// down (v) turn from the face's normal as they do on a screen seen from the front, so corners
// and pips are where the picture has them.
TEST_F(ModelToolTest, NoCardFaceIsMirrored) {
  const std::vector<std::pair<const char*, SModelSource>> models = {
      {"the seat's card stack", gGenerateCardStack()},
      {"the hand-held cards", gGenerateCardStack("Fancy_Card")},
  };
  for (const auto& [what, model] : models) {
    for (const SMeshSource& mesh : model.meshes) {
      for (const f32 side : {1.0f, -1.0f}) {
        // The side's corners at u, v = 0, 0; 1, 0 and 0, 1.
        const SVertexSource* corner[3] = {};
        for (const SVertexSource& vertex : mesh.vertices) {
          // Keeps the vertices whose normal points to the side under test: up for 1, down for -1.
          if (vertex.normal.mAxis[1] * side <= 0.0f) {
            continue;
          }
          // Sorts by quadrant of the picture: u, v = 0, 0 gives 0, 1, 0 gives 1, 0, 1 gives 2, and
          // the far corner 1, 1 gives -1 and is passed over.
          const int at = vertex.u < 0.5f ? (vertex.v < 0.5f ? 0 : 2) : (vertex.v < 0.5f ? 1 : -1);
          if (at >= 0) {
            corner[at] = &vertex;
          }
        }
        ASSERT_TRUE(corner[0] && corner[1] && corner[2]) << what;
        const CVec3f across = corner[1]->position - corner[0]->position;
        const CVec3f down = corner[2]->position - corner[0]->position;
        // Seen from above with across = (1, 0, 0) and down = (0, 0, 1), the cross product is (0,
        // -1, 0), so the product with side 1 is -1 and passes. A mirrored face has across = (-1,
        // 0, 0), which gives 1 and fails.
        EXPECT_LT(gCross(across, down).mAxis[1] * side, 0.0f)
            << what << " " << GetStringFromSysID(mesh.name) << (side > 0 ? " face" : " back");
      }
    }
  }
}

TEST_F(ModelToolTest, TheChairIsImportedFromItsObjFile) {
  SModelSource chair;
  std::string error;
  ASSERT_TRUE(gImportObj(kSources + "Chair.obj", 1.0f, chair, error)) << error;
  ASSERT_EQ(chair.meshes.size(), 1u);
  // Eight vertices a box means its faces share their corners.
  EXPECT_EQ(chair.meshes[0].vertices.size(), 8u * 8u) << "eight boxes";
  Write(gEncodeModel(chair), "chair.vqd");
  CModel model;
  ASSERT_TRUE(model.ReadFromFile("chair.vqd", 0));
  EXPECT_EQ(model.m_pSubGeomList[0].m_pMaterialUsageCount[0], chair.meshes[0].groups[0].strips[0].size());
  EXPECT_NEAR(model.m_pSubGeomList[0].m_BoundingSphere.m_fRadius, 55.0f, 15.0f);

  // The vertex lacks a coordinate and the face names vertices 9 and 7 of a file with one. The
  // stream is a temporary, closed at the end of this statement, so the text is on disk before the
  // import opens it.
  std::ofstream(std::filesystem::path(m_sRoot) / "broken.obj") << "v 1 2\nf 1 9 7\n";
  SModelSource broken;
  EXPECT_FALSE(gImportObj(m_sRoot + "/broken.obj", 1.0f, broken, error));
  EXPECT_FALSE(gImportObj(m_sRoot + "/absent.obj", 1.0f, broken, error));
}
}  // namespace
}  // namespace asset_test
