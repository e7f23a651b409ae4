// The procedural model generator: its parameter files, and every kind's model: runs of joined
// strips over its own vertices, materials over its own textures.
#include <gtest/gtest.h>

#include <string>

#include "Tools/AssetWriter/RiffBytes.h"
#include "Tools/MeshGen/MeshGen.h"

namespace {
TEST(MeshGen, ParameterFilesNeedAKindAndAnOutput) {
  SMeshGenParams params;
  std::string error;
  // Text after # is dropped, and values are counted from zero: "size 3 1" has value 1 at index 1
  // and nothing at index 2.
  ASSERT_TRUE(gParseMeshGenParams("# a chip\nkind chip\nout Models/C.vqd\nsize 3 1 # radius, height\ncolor FF0000\n",
                                  params, error))
      << error;
  EXPECT_EQ(params.kind, "chip");
  EXPECT_EQ(params.out, "Models/C.vqd");
  EXPECT_FLOAT_EQ(params.Number("size", 1, 9.0f), 1.0f);
  EXPECT_FLOAT_EQ(params.Number("size", 2, 9.0f), 9.0f) << "a missing value takes the default";
  EXPECT_EQ(params.Color("color", 0), 0xFF0000u);
  // One text lacks the output, one the kind, and one has a key without values.
  for (const char* bad : {"kind chip\n", "out a.vqd\n", "kind chip\nout a.vqd\nsize\n"}) {
    SMeshGenParams p;
    EXPECT_FALSE(gParseMeshGenParams(bad, p, error)) << bad;
  }
  SModelSource model;
  // The other parameters parsed well, so only the unknown kind can make this fail.
  params.kind = "sofa";
  EXPECT_FALSE(gGenerateModel(params, model, error));
}

TEST(MeshGen, EveryKindMakesAModelOfJoinedStripsOverItsTextures) {
  for (const char* kind : {"table", "chip", "card", "button"}) {
    SMeshGenParams params;
    params.kind = kind;
    params.out = "x.vqd";
    SModelSource model;
    std::string error;
    ASSERT_TRUE(gGenerateModel(params, model, error)) << kind;
    EXPECT_EQ(model.meshes.size(), std::string(kind) == "table" ? 3u : 1u) << kind;
    for (const SMeshSource& mesh : model.meshes) {
      ASSERT_FALSE(mesh.groups.empty()) << kind;
      for (const SFaceGroup& group : mesh.groups) {
        // Group, strip and stage indices are checked against the lists of the same model, so a
        // generator that adds a part must add its vertices, material and texture too.
        ASSERT_LT(group.material, model.materials.size()) << kind;
        ASSERT_EQ(group.strips.size(), 1u) << "one run a material";
        for (u16 index : group.strips[0]) {
          ASSERT_LT(index, mesh.vertices.size()) << kind;
        }
      }
    }
    for (const SMaterialSource& m : model.materials) {
      ASSERT_EQ(m.stages.size(), 1u);
      EXPECT_LT(m.stages[0].index, model.textures.size()) << kind;
    }
    for (const STextureSource& t : model.textures) {
      // A PNG starts with the byte 0x89, so its letters begin at index 1.
      EXPECT_EQ(t.image.substr(1, 3), "PNG") << t.name;
    }
    // The form type follows the 4-byte tag and 4-byte size.
    EXPECT_EQ(gEncodeModel(model).substr(8, 4), "KYVD");
  }
  SMeshGenParams glass;
  glass.kind = "card";
  glass.out = "g.vqd";
  // Values are kept as text, as the parser would leave them; 128 must come out as 0x80 in the
  // colour's low byte.
  glass.values["alpha"] = {"128"};
  SModelSource model;
  std::string error;
  ASSERT_TRUE(gGenerateModel(glass, model, error));
  EXPECT_EQ(model.materials[0].stages[0].color & 0xFF, 0x80u);
}
}  // namespace
