// When textures are decoded: once per texel memory, again after the texture is defined anew or
// the texture cache invalidated and the memory differs, per palette contents, per level.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Console/GX/GXTextureDecode.h"
#include "Tests/Console/GX/GXTestScene.h"
#include "Tests/Console/GX/GXTestSupport.h"

namespace {
using gxtest::Aligned;
using gxtest::RecorderTest;

// Checks when the texture cache decodes a texture and when it reuses one, watching the shared
// recorder in place of a real back end. The tests load texture objects, draw one point through
// Draw, then count the recorded uploads and compare texture ids. The base fixture starts the
// library and empties the recorder before the setup here, so counts begin at zero. Textures are
// looked up when something is drawn, not when they are loaded, so a test has to draw before it can
// expect an upload.
class GXTextureCacheTest : public RecorderTest {
 protected:
  void SetUp() override {
    RecorderTest::SetUp();
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
  }

  // Draws one point and returns the texture id bound to map 0.
  u32 Draw() {
    GXBegin(GX_POINTS, GX_VTXFMT0, 1);
    GXPosition3f32(0, 0, 0);
    // Waits until drawing is finished, so that the recorder holds this draw before its last entry
    // is read.
    GXDrawDone();
    return recorder.draws.back().textures[0];
  }

  static void Fill(Aligned& memory, u8 value) { std::memset(memory.data(), value, memory.size()); }
};

TEST_F(GXTextureCacheTest, ATextureIsDecodedOnceWhileItsMemoryStaysTheSame) {
  Aligned texels(GXTexLevelSize(GX_TF_RGB565, 16, 16));
  Fill(texels, 0x12);
  GXTexObj obj;
  GXInitTexObj(&obj, texels.data(), 16, 16, GX_TF_RGB565, GX_REPEAT, GX_REPEAT, GX_FALSE);
  u32 id = 0;
  for (int i = 0; i < 5; ++i) {
    GXLoadTexObj(&obj, GX_TEXMAP0);
    const u32 bound = Draw();
    // An id of 0 means nothing has been bound yet, which lets the first pass through; later passes
    // must repeat the id.
    EXPECT_TRUE(id == 0 || bound == id);
    id = bound;
  }
  EXPECT_NE(id, 0u);
  ASSERT_EQ(recorder.uploads.size(), 1u);
  EXPECT_EQ(recorder.uploads[0].id, id);
  EXPECT_EQ(recorder.uploads[0].width, 16u);
}

TEST_F(GXTextureCacheTest, ChangedTexelsAreReadAfterANewDefinitionOrAnInvalidation) {
  Aligned texels(GXTexLevelSize(GX_TF_I8, 8, 4));
  Fill(texels, 10);
  GXTexObj obj;
  GXInitTexObj(&obj, texels.data(), 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  GXLoadTexObj(&obj, GX_TEXMAP0);
  const u32 id = Draw();

  Fill(texels, 20);
  GXLoadTexObj(&obj, GX_TEXMAP0);
  Draw();
  EXPECT_EQ(recorder.uploads.size(), 1u) << "as the console's texture cache, until told";

  // Invalidation makes the cache look at the memory again. The id stays the same, and the new
  // texels are uploaded under it.
  GXInvalidateTexAll();
  EXPECT_EQ(Draw(), id);
  ASSERT_EQ(recorder.uploads.size(), 2u);
  EXPECT_EQ(recorder.uploads[1].texels[0], 20);

  GXInvalidateTexAll();
  Draw();
  EXPECT_EQ(recorder.uploads.size(), 2u) << "memory unchanged: nothing decoded";

  Fill(texels, 30);
  // Memory, size and format are as before, so it is the act of defining the texture again that
  // brings the new read.
  GXInitTexObj(&obj, texels.data(), 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  GXLoadTexObj(&obj, GX_TEXMAP0);
  EXPECT_EQ(Draw(), id);
  ASSERT_EQ(recorder.uploads.size(), 3u);
  EXPECT_EQ(recorder.uploads[2].texels[0], 30);
}

TEST_F(GXTextureCacheTest, ColourIndexTexturesAreDecodedPerPaletteContents) {
  Aligned indices(GXTexLevelSize(GX_TF_C8, 8, 4));
  Fill(indices, 1);
  Aligned red(32), green(32);
  const u16 redEntries[2] = {0, 0xF800};
  const u16 greenEntries[2] = {0, 0x07E0};
  std::memcpy(red.data(), redEntries, 4);
  std::memcpy(green.data(), greenEntries, 4);
  GXTlutObj redTlut, greenTlut;
  GXInitTlutObj(&redTlut, red.data(), GX_TL_RGB565, 2);
  GXInitTlutObj(&greenTlut, green.data(), GX_TL_RGB565, 2);
  GXTexObj obj;
  // The texture names a palette slot, not a palette, so loading another palette there changes the
  // next draw without loading the texture again.
  GXInitTexObjCI(&obj, indices.data(), 8, 4, GX_TF_C8, GX_CLAMP, GX_CLAMP, GX_FALSE, GX_TLUT3);
  GXLoadTexObj(&obj, GX_TEXMAP0);

  GXLoadTlut(&redTlut, GX_TLUT3);
  const u32 redId = Draw();
  GXLoadTlut(&greenTlut, GX_TLUT3);
  const u32 greenId = Draw();
  GXLoadTlut(&redTlut, GX_TLUT3);
  EXPECT_EQ(Draw(), redId);
  EXPECT_NE(redId, greenId);
  // Going back to red reuses the first decoding, so three draws make two uploads.
  ASSERT_EQ(recorder.uploads.size(), 2u);
  // Index 1 is full red in one palette and full green in the other, seen in bytes 0 and 1 of the
  // first texel.
  EXPECT_EQ(recorder.uploads[0].texels[0], 255);
  EXPECT_EQ(recorder.uploads[1].texels[1], 255);
}

TEST_F(GXTextureCacheTest, MipmapLevelsFollowEachOtherInMemory) {
  // An 8x8 RGB565 texture and its 4x4, 2x2 and 1x1 levels, each one whole 32-byte tile
  // from the second on.
  const u32 levelBytes[4] = {128, 32, 32, 32};
  const u16 colors[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  Aligned texels(224);
  u32 at = 0;
  for (int l = 0; l < 4; ++l) {
    for (u32 b = 0; b < levelBytes[l]; b += 2) {
      std::memcpy(texels.data() + at + b, &colors[l], 2);
    }
    at += levelBytes[l];
  }
  GXTexObj obj;
  GXInitTexObj(&obj, texels.data(), 8, 8, GX_TF_RGB565, GX_REPEAT, GX_REPEAT, GX_TRUE);
  GXInitTexObjLOD(&obj, GX_LIN_MIP_LIN, GX_LINEAR, 0.0f, 3.0f, 0.0f, GX_FALSE, GX_FALSE, GX_ANISO_1);
  GXLoadTexObj(&obj, GX_TEXMAP0);
  Draw();
  ASSERT_EQ(recorder.uploads.size(), 1u);
  const GXRecorder::Upload& upload = recorder.uploads[0];
  EXPECT_EQ(upload.levels, 4u);
  ASSERT_EQ(upload.texels.size(), (64u + 16u + 4u + 1u) * 4u);
  // First texel of each level in the decoded upload, which has no tile padding: 64, then 64 + 16 =
  // 80, then 80 + 4 = 84.
  const u32 starts[4] = {0, 64, 80, 84};
  const u8 expected[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  for (int l = 0; l < 4; ++l) {
    EXPECT_EQ(std::memcmp(&upload.texels[starts[l] * 4], expected[l], 3), 0) << "level " << l;
  }
}

TEST_F(GXTextureCacheTest, OnlyTexturesTheStagesReadAreDecoded) {
  Aligned texels(GXTexLevelSize(GX_TF_I8, 8, 4));
  GXTexObj obj;
  GXInitTexObj(&obj, texels.data(), 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  GXLoadTexObj(&obj, GX_TEXMAP3);
  EXPECT_EQ(Draw(), 0u) << "map 0 holds nothing";
  EXPECT_TRUE(recorder.uploads.empty());
  // Once the stage names map 3, the texture loaded there earlier is decoded without another load.
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP3, GX_COLOR0A0);
  Draw();
  EXPECT_EQ(recorder.uploads.size(), 1u);
}

TEST_F(GXTextureCacheTest, ACopyIsShownWhileItsDestinationMemoryIsUnchanged) {
  Aligned dest(GXTexLevelSize(GX_TF_I8, 16, 8));
  GXSetTexCopySrc(0, 0, 16, 8);
  GXSetTexCopyDst(16, 8, GX_CTF_R8, GX_FALSE);
  GXCopyTex(dest.data(), GX_FALSE);
  GXTexObj obj;
  GXInitTexObj(&obj, dest.data(), 16, 8, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  GXLoadTexObj(&obj, GX_TEXMAP0);
  const u32 id = Draw();
  ASSERT_EQ(recorder.textureCopies.size(), 1u);
  EXPECT_EQ(id, recorder.textureCopies[0].id);
  EXPECT_TRUE(recorder.uploads.empty());

  Fill(dest, 77);  // the program writes its own texels there
  GXInitTexObj(&obj, dest.data(), 16, 8, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  GXLoadTexObj(&obj, GX_TEXMAP0);
  // The copy's id is kept although the texels now come from memory.
  EXPECT_EQ(Draw(), id);
  ASSERT_EQ(recorder.uploads.size(), 1u);
  EXPECT_EQ(recorder.uploads[0].texels[0], 77);
}
}  // namespace
