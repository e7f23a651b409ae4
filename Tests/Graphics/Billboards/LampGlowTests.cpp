// The level's lamp glows: the recipe's glows read back as a billboard list, each drawing the
// generated glow texture, which is round and soft: opaque and whitened at its centre, clear
// at its rim and corners.
#include <gtest/gtest.h>

#include <string>

#include "Tests/Graphics/Billboards/BillboardFixture.h"
#include "Tools/ModelTool/LampGlows.h"

namespace {
using namespace billboard_test;

class LampGlowTest : public CBillboardTest {};

SMeshGenParams Recipe(const std::string& text) {
  SMeshGenParams recipe;
  std::string error;
  EXPECT_TRUE(gParseMeshGenParams("kind level\nout Levels/x.vqd\n" + text, recipe, error)) << error;
  return recipe;
}

TEST_F(LampGlowTest, EveryGlowOfTheRecipeDrawsTheGlowTexture) {
  const std::string glows = "glow1 -100 290 50\nglow2 0 290 50\nglow3 100 290 50\nglowsize 40 30\nglowcolor 204060\n";
  ASSERT_TRUE(Load(LevelFile(gEncodeLampGlows(Recipe(glows + "glow5 1 2 3\n")))));
  ASSERT_EQ(m_List.m_NumBillboards, 3u) << "glows are counted while their numbers follow one another";
  for (u32 i = 0; i < 3; ++i) {
    const SBillboard& glow = m_List.m_pBillboards[i];
    EXPECT_FLOAT_EQ(glow.position.mAxis[0], -100.0f + 100.0f * static_cast<f32>(i));
    EXPECT_FLOAT_EQ(glow.position.mAxis[1], 290.0f);
    EXPECT_FLOAT_EQ(glow.width, 40.0f);
    EXPECT_FLOAT_EQ(glow.height, 30.0f);
  }
  const std::vector<GXRecorder::Draw> draws = Render(m_List);
  ASSERT_EQ(draws.size(), 3u);
  const GXRecorder::Upload* texture = BoundUpload(draws[0]);
  ASSERT_NE(texture, nullptr);
  const u32 size = texture->width;
  ASSERT_EQ(texture->height, size);
  const u32 centre = Texel(draws[0], size / 2, size / 2);
  EXPECT_GE(centre & 0xFF, 250u) << "opaque at the centre";
  EXPECT_GE(centre >> 24, 0xF0u) << "whitened at the centre";
  const u32 inner = Texel(draws[0], size / 2, size / 4);
  EXPECT_GT(inner & 0xFF, 0u);
  EXPECT_LT(inner & 0xFF, centre & 0xFF) << "fading outward";
  EXPECT_LT(inner >> 24, centre >> 24) << "toward the glow's colour";
  for (u32 x : {0u, size / 2, size - 1}) {
    EXPECT_EQ(Texel(draws[0], x, 0) & 0xFF, 0u) << "clear at the rim " << x;
  }
  EXPECT_EQ(Texel(draws[0], size - 1, size - 1) & 0xFF, 0u);
  for (u32 y = 0; y < size; y += 7) {
    for (u32 x = 0; x < size; x += 5) {
      ASSERT_EQ(Texel(draws[0], x, y), Texel(draws[0], size - 1 - x, y)) << x << ", " << y;
      ASSERT_EQ(Texel(draws[0], x, y), Texel(draws[0], y, x)) << x << ", " << y;
    }
  }

  // Square glows by default, and a recipe without glows gives an empty list.
  ASSERT_TRUE(Load(LevelFile(gEncodeLampGlows(Recipe("glow1 0 0 0\nglowsize 50\n")))));
  EXPECT_FLOAT_EQ(m_List.m_pBillboards[0].height, 50.0f);
  ASSERT_TRUE(Load(LevelFile(gEncodeLampGlows(Recipe("")))));
  EXPECT_EQ(m_List.m_NumBillboards, 0u);
}
}  // namespace
