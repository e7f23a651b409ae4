// Material lists: the "MTLS" reader against its writer, UV animations, texture swaps,
// colours by texture name, the texture matrix and refused input.
#include <gtest/gtest.h>

#include "Assets/MaterialList.h"
#include "Assets/TextureDictionary.h"
#include "Assets/wii/HWImage.h"
#include "Math/Mtx4x4f.h"
#include "Support/AudioContentTraces.h"
#include "System/KYVGfx/UVAnim.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"

namespace asset_test {
namespace {
class MaterialListTest : public CAssetTest {
 protected:
  // The animation count lives on the graphics object and the tests compare it with exact numbers,
  // so it starts from zero here. The dictionary's slots are felt 0, wood 1 and rail 2, and the
  // tests look them up by name without the extension.
  void SetUp() override {
    CAssetTest::SetUp();
    m_pGfx->ResetUVAnims();
    ASSERT_TRUE(ReadDictionary(gEncodeTextureDictionary(Textures({"felt.png", "wood.png", "rail.png"})), m_Dictionary));
  }
  // The lists hold pointers to this dictionary and into its texture array, so it has to outlive
  // them; as a member it lasts past the end of the test body.
  CTextureDictionary m_Dictionary;
};

TEST_F(MaterialListTest, AMaterialWithFlagsZeroHasNoStage) {
  CMaterialList list;
  ASSERT_TRUE(ReadMaterials(gEncodeMaterials({SMaterialSource()}), list));
  ASSERT_EQ(list.m_NumMaterials, 1u);
  const SMaterial& m = list.m_pMaterialList[0];
  EXPECT_EQ(m.isEnabled, 1);
  EXPECT_EQ(m.name, 0u);
  EXPECT_EQ(m.numTextures, 0u);
  for (u32 value : {m.materialColor, m.diffuseColor, m.specularColor, static_cast<u32>(m.specularLevel),
                    static_cast<u32>(m.glossiness), static_cast<u32>(m.reflectionLevel),
                    static_cast<u32>(m.usesSelfillum)}) {
    EXPECT_EQ(value, 0u);
  }
  EXPECT_FALSE(list.HasAlpha(0));
}

TEST_F(MaterialListTest, EveryOptionalFieldReadsBackInTheTablesOrder) {
  SMaterialSource full = Material({Stage(2, 0x11223344)}, 0xABCD0001);
  full.diffuseColor = 0x55667788;
  full.specularColor = 0x99AABBCC;
  full.specularLevel = 7;
  full.glossiness = 9;
  full.reflectionLevel = 11;
  full.usesSelfillum = 13;
  full.blendAmount = 0.5f;
  // Neither this bit nor the blend amount is compared below, but a reader that took the wrong
  // number of bytes for them would misread the fields that follow, down to the second material.
  full.bIgnoredBit23 = true;
  SStageSource& s = full.stages[0];
  s.mapUsage = 0x12345678;
  s.uAddressing = 0;
  s.vAddressing = 1;
  // Offsets u and v, then tiling u and v. Each pair is packed into one value with u in the high
  // byte: 3 and 4 give 0x0304, 2 and 5 give 0x0205. The addressing modes 0 and 1 become 0x0001 the
  // same way.
  s.offsetTiling = std::vector<f32>{3.0f, 4.0f, 2.0f, 5.0f};
  s.animType = CMaterialList::kUVAnimNone;  // speeds read, no animation
  // A plain second material after it: the first's fields must not run into it.
  CMaterialList list;
  ASSERT_TRUE(ReadMaterials(gEncodeMaterials({full, Material({Stage(1, 0x0A0B0C0D)})}), list, &m_Dictionary));
  ASSERT_EQ(list.m_NumMaterials, 2u);
  const SMaterial& m = list.m_pMaterialList[0];
  EXPECT_EQ(m.name, 0xABCD0001u);
  EXPECT_EQ(m.materialColor, 0x11223344u);
  EXPECT_EQ(m.diffuseColor, 0x55667788u);
  EXPECT_EQ(m.specularColor, 0x99AABBCCu);
  EXPECT_EQ(m.specularLevel, 7);
  EXPECT_EQ(m.glossiness, 9);
  EXPECT_EQ(m.reflectionLevel, 11);
  EXPECT_EQ(m.usesSelfillum, 13);
  ASSERT_EQ(m.numTextures, 1u);
  EXPECT_EQ(m.stages[0].index, 2);
  EXPECT_EQ(m.stages[0].mapUsage, 0x12345678u);
  EXPECT_EQ(m.stages[0].texClamp, 0x0001);
  EXPECT_EQ(m.stages[0].texOffset, 0x0304);
  EXPECT_EQ(m.stages[0].texTiling, 0x0205);
  EXPECT_EQ(m_pGfx->m_UVAnimCount, 0u);
  const SMaterial& plain = list.m_pMaterialList[1];
  EXPECT_EQ(plain.stages[0].index, 1);
  EXPECT_EQ(plain.stages[0].mapUsage, CMaterialList::kDiffuseUsage);
  EXPECT_EQ(plain.stages[0].texOffset, 0);
  EXPECT_EQ(plain.stages[0].texTiling, CMaterialList::kDefaultTiling);
  EXPECT_EQ(plain.materialColor, 0x0A0B0C0Du);
}

TEST_F(MaterialListTest, ThreeStagesKeepTheFirstAndAnimateAll) {
  std::vector<SStageSource> stages = {Stage(0, 0x01010101), Stage(1, 0x02020202), Stage(2, 0x03030303)};
  for (u32 i = 0; i < 3; ++i) {
    stages[i].animType = 0x0D36672E + i;
    stages[i].animSpeeds[0] = 1.0f + i;
    stages[i].animSpeeds[2] = 90.0f;
  }
  CMaterialList list;
  ASSERT_TRUE(ReadMaterials(gEncodeMaterials({Material(stages)}), list, &m_Dictionary));
  const SMaterial& m = list.m_pMaterialList[0];
  EXPECT_EQ(m.numTextures, 1u);
  EXPECT_EQ(m.stages[0].index, 0);
  // The colour comes from the last stage, although the stage that is kept is the first.
  EXPECT_EQ(m.materialColor, 0x03030303u);
  ASSERT_EQ(m_pGfx->m_UVAnimCount, 3u);
  for (u32 i = 0; i < 3; ++i) {
    const CUVAnim& anim = m_pGfx->m_pUVAnimList[i];
    EXPECT_EQ(anim.m_Type, 0x0D36672E + i);
    EXPECT_FLOAT_EQ(anim.m_HSpeed, 1.0f + i);
    EXPECT_NEAR(anim.m_ASpeed, 1.5707964f, 1e-6f);
    // The animation hangs on the texture in the dictionary, not on the stage, which is how stages
    // 1 and 2 animate without being kept.
    EXPECT_EQ(m_Dictionary.m_pTextureList[i].m_Animation, &anim) << "slot " << i;
  }
  EXPECT_TRUE(list.HasUVAnim(0));

  // While permanent assets load the slots are taken but no texture animates.
  CTextureDictionary other;
  ASSERT_TRUE(ReadDictionary(gEncodeTextureDictionary(Textures({"a.png", "b.png", "c.png"})), other));
  // A global flag, so it is cleared again before the ASSERT below can leave the test with it set.
  g_bDisableUVAnims = true;
  CMaterialList quiet;
  const bool read = ReadMaterials(gEncodeMaterials({Material(stages)}), quiet, &other);
  g_bDisableUVAnims = false;
  ASSERT_TRUE(read);
  EXPECT_EQ(m_pGfx->m_UVAnimCount, 6u);
  EXPECT_EQ(other.m_pTextureList[0].m_Animation, nullptr);
  EXPECT_FALSE(quiet.HasUVAnim(0));
}

// A stage takes an animation even when the material does not keep it, so one material with 201
// stages on the same slot is enough. EXPECT_DEATH runs the block in a child process, so the test
// program itself goes on.
TEST_F(MaterialListTest, The201stAnimationStopsTheProgram) {
  std::vector<SStageSource> stages(201, Stage(0));
  for (SStageSource& s : stages) {
    s.animType = 0x0D36672E;
  }
  EXPECT_DEATH(
      {
        CMaterialList list;
        ReadMaterials(gEncodeMaterials({Material(stages)}), list, &m_Dictionary);
      },
      "Ran out of UV anims!");
}

TEST_F(MaterialListTest, OffsetsAndTilingBecomeWholeBytesAndTheTextureMatrix) {
  SMaterialSource m = Material({Stage(0)});
  // The fraction is cut off and the result stored as a byte: 1.9 becomes 1, and -1 becomes 0xFF,
  // which the matrix then reads as 255.
  m.stages[0].offsetTiling = std::vector<f32>{1.9f, -1.0f, 1.0f, 1.0f};
  SMaterialSource plain = Material({Stage(0)});
  plain.stages[0].offsetTiling = std::vector<f32>{0.0f, 0.0f, 1.0f, 1.0f};
  CMaterialList list;
  ASSERT_TRUE(ReadMaterials(gEncodeMaterials({m, plain}), list, &m_Dictionary));
  const STextureStage& stage = list.m_pMaterialList[0].stages[0];
  EXPECT_EQ(stage.texOffset, 0x01FF);
  CMtx4x4f matrix;
  ASSERT_TRUE(stage.BuildTextureMatrix(matrix));
  EXPECT_FLOAT_EQ(matrix.mTrans.mAxis[0], 1.0f);
  EXPECT_FLOAT_EQ(matrix.mTrans.mAxis[1], 255.0f);
  EXPECT_FLOAT_EQ(matrix.mRight.mAxis[0], 1.0f);
  EXPECT_FLOAT_EQ(matrix.mUp.mAxis[1], 1.0f);
  EXPECT_FALSE(list.m_pMaterialList[1].stages[0].BuildTextureMatrix(matrix)) << "tiling 1, 1 and offset 0, 0";

  // Selecting binds the slot's texture.
  Commands();
  // The Commands() call above drops what was recorded so far, so a matrix load found below comes
  // from this Select. It is expected even though material 1 needs no texture matrix of its own.
  list.Select(1);
  bool bLoaded = false;
  for (const GXCommand& c : Commands()) {
    bLoaded = bLoaded || c.op == kGXOpTexMtx;
  }
  EXPECT_TRUE(bLoaded);
  m_pGfx->SetRenderMode(RENDER_SHADOW_MAP);
  list.Select(1);
  m_pGfx->SetRenderMode(RENDER_NONE);
  for (const GXCommand& c : Commands()) {
    EXPECT_NE(c.op, kGXOpTexMtx) << "nothing is bound in the shadow-map pass";
  }
}

TEST_F(MaterialListTest, SwapsOnACloneLeaveTheSourceAlone) {
  CMaterialList list;
  ASSERT_TRUE(ReadMaterials(gEncodeMaterials({Material({Stage(0)}), Material({Stage(1)})}), list, &m_Dictionary));
  CMaterialList* clone = list.Clone();
  CHWImage* rail = &m_Dictionary.m_pTextureList[2];
  clone->SetMaterialTexture(CStringToID("felt"), rail);
  // The index list has one pointer per dictionary slot, and a swap changes the pointer: felt's
  // slot 0 now leads to rail. The clone has its own list but shares the dictionary.
  EXPECT_EQ(clone->m_pIndexList[0], rail);
  EXPECT_EQ(list.m_pIndexList[0], &m_Dictionary.m_pTextureList[0]);
  EXPECT_EQ(clone->m_pTextureDictionary, &m_Dictionary);
  EXPECT_EQ(clone->m_pMaterialList[1].stages[0].index, 1);

  // It has a name but no picture loaded, so the swap is refused with a trace and slot 1 keeps
  // wood.
  CHWImage unloaded;
  unloaded.m_Name = CStringToID("ghost");
  const std::string log = TestTraces([&] { clone->SetMaterialTextureByIndex(1, &unloaded); });
  EXPECT_NE(log.find("Tried to swap in an unloaded texture.\n"), std::string::npos);
  EXPECT_EQ(clone->m_pIndexList[1], &m_Dictionary.m_pTextureList[1]);
  clone->ResetTextures();
  EXPECT_EQ(clone->m_pIndexList[0], &m_Dictionary.m_pTextureList[0]);
  delete clone;
}

TEST_F(MaterialListTest, ColoursFollowTheTexturesName) {
  CMaterialList list;
  ASSERT_TRUE(ReadMaterials(gEncodeMaterials({Material({Stage(1)}), Material({Stage(1)}), Material({Stage(0)})}),
                            list, &m_Dictionary));
  const Color4 red = gColor4(0x80, 0xFF, 0x10, 0x20);
  list.SetMaterialColor(CStringToID("wood"), &red);
  // The first value given to gColor4 ends up as the lowest byte of the material's colour: 0x80,
  // 0xFF, 0x10, 0x20 becomes 0xFF102080.
  EXPECT_EQ(list.m_pMaterialList[0].materialColor, 0xFF102080u);
  EXPECT_EQ(list.m_pMaterialList[1].materialColor, 0xFF102080u);
  EXPECT_EQ(list.m_pMaterialList[2].materialColor, 0xFFFFFFFFu);
  EXPECT_EQ(list.GetMaterialColor(CStringToID("wood")).m_uRGBA, red.m_uRGBA);
  list.SetMaterialColor(CStringToID("nothing"), &red);
  EXPECT_EQ(list.m_pMaterialList[2].materialColor, 0xFFFFFFFFu);
  EXPECT_EQ(list.GetMaterialColor(CStringToID("rail")).m_uRGBA, 0u) << "no material draws it";

  // Name 0 is what a material without a name carries, so this switches off material 0 here.
  list.DisableByName(0);
  EXPECT_EQ(list.m_pMaterialList[0].isEnabled, 0);
  list.EnableAll();
  EXPECT_EQ(list.m_pMaterialList[0].isEnabled, 1);
  // Material first, then slot: material 2 draws slot 0, felt.
  EXPECT_TRUE(list.IsTextureUsedByMaterial(2, 0));
  EXPECT_FALSE(list.IsTextureUsedByMaterial(2, 1));
}

TEST_F(MaterialListTest, MalformedChunksAreRefusedAndLeaveNothing) {
  std::string bad = gEncodeMaterials({Material({Stage(0)})});
  struct SCase {
    const char* what;
    std::string mtls;
  };
  std::string huge = RiffChunk("MTLS", RiffWords({0x10000000}));
  // Skips the eight-byte chunk header, drops the last three bytes and wraps the rest again, so the
  // chunk's size is right and the shortage shows up inside the stage.
  std::string cut = RiffChunk("MTLS", bad.substr(8, bad.size() - 8 - 3));
  std::string stages = RiffChunk("MTLS", RiffWords({1, 0x007FFFFF}));
  // The last case is well formed; it fails because the dictionary, set before the read, has just
  // the slots 0 to 2.
  const SCase cases[] = {{"a count its bytes cannot hold", huge},
                         {"a stage cut short", cut},
                         {"a stage count its bytes cannot hold", stages},
                         {"a slot outside the dictionary", gEncodeMaterials({Material({Stage(3)})})}};
  for (const SCase& c : cases) {
    // Taken before the list exists. The list is released and the file closed before the second
    // look, so a difference would be memory the failed read left behind.
    const u32 before = FreeMemory();
    CMaterialList list;
    EXPECT_FALSE(ReadMaterials(c.mtls, list, &m_Dictionary)) << c.what;
    EXPECT_EQ(list.m_NumMaterials, 0u) << c.what;
    list.Release();
    m_Riff.Close();
    EXPECT_EQ(FreeMemory(), before) << c.what;
  }
}
}  // namespace
}  // namespace asset_test
