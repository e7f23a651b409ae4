// Screen sprites, billboards and the current sprite texture, on the recording back end.
#include <gtest/gtest.h>

#include <algorithm>

#include "Support/EngineTestEnvironment.h"
#include "System/KYVGfx/DrawUtils.h"
#include "Tests/Graphics/Support/GfxAssetFixture.h"

// Draws sprites and billboards through CGfxSys and checks what reaches the recorder. Draw()
// empties the recorder, submits one sprite and flushes, so its count and the recorded draws belong
// to that sprite alone. The corner positions are read from the polygon, which the draw call fills
// in, and BoundUpload() traces the last draw back to the texels it used. The texture tests follow
// the current texture from selection to binding, by id, by asset and by image.
VORN_ENGINE_TEST_ENVIRONMENT();

namespace {

const u32 kRed = 0x1001;
const u32 kBlue = 0x1002;

class SpriteTest : public CGfxAssetTest {
 protected:
  // Draws one sprite in the mode and returns the quads drawn.
  size_t Draw(eRenderMode mode, f32 x, f32 y, f32 w, f32 h, bool front = false) {
    m_pGfx->SetRenderMode(mode);
    SPolyT4 poly(0, 0, 1, 0, 1, 1, 0, 1);
    // Called for its side effect: it flushes and clears the recorder, so quads from an earlier
    // call are not counted.
    Commands();
    m_pGfx->DrawSpriteUV4(x, y, w, h, poly, CDrawUtils::White, 0, 0, 0, false, front);
    GXDrawDone();
    // Keeps the corners that DrawSpriteUV4 wrote into the polygon, for tests that check positions.
    m_LastPoly = poly;
    return Recorder().draws.size();
  }

  // The RGBA8 texels of the texture bound to map 0 by the last draw.
  const GXRecorder::Upload* BoundUpload() {
    // Needs at least one recorded draw, so callers first assert that Draw() returned 1.
    const GXRecorder::Draw& draw = Recorder().draws.back();
    for (const GXRecorder::Upload& upload : Recorder().uploads) {
      if (upload.id == draw.textures[0]) {
        return &upload;
      }
    }
    return nullptr;
  }

  SPolyT4 m_LastPoly;
};

// The screen is 640 x 448 and a sprite that only touches an edge counts as outside: x = 640 draws
// nothing, while x = 639 still shows one column.
TEST_F(SpriteTest, SpritesOffTheScreenDrawNoQuad) {
  const struct {
    f32 x, y, w, h;
    size_t quads;
  } cases[] = {
      {-100, 10, 100, 20, 0},  // x + width = 0
      {-100, 10, 101, 20, 1},  // one pixel in
      {640, 10, 10, 10, 0},    // at the right edge
      {639, 10, 10, 10, 1},
      {10, 448, 10, 10, 0},    // at the bottom edge
      {10, -30, 10, 30, 0},    // y + height = 0
      {10, 10, 100, 50, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Draw(RENDER_SHELL, c.x, c.y, c.w, c.h), c.quads) << c.x << ", " << c.y << " " << c.w << " x " << c.h;
  }
}

// The front flag and the render mode have to agree: either kind of sprite is dropped in the
// other's pass.
TEST_F(SpriteTest, FrontShellSpritesDrawOnlyInTheFrontShellPass) {
  EXPECT_EQ(Draw(RENDER_SHELL, 10, 10, 20, 20, true), 0u);
  EXPECT_EQ(Draw(RENDER_SHELL_FRONT, 10, 10, 20, 20, true), 1u);
  EXPECT_EQ(Draw(RENDER_SHELL_FRONT, 10, 10, 20, 20, false), 0u);
  EXPECT_EQ(Draw(RENDER_SHELL, 10, 10, 20, 20, false), 1u);
  // Index 0 is the quad of the Draw() call just above, as each call starts from an empty recorder.
  const GXRecorder::Draw& quad = Recorder().draws[0];
  ASSERT_EQ(quad.vertices.size(), 4u);
  // Top left, bottom left, top right, bottom right, at depth -5.
  const f32 expected[4][2] = {{10, 10}, {10, 30}, {30, 10}, {30, 30}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m_LastPoly.m_VertexDefHW[i].x, expected[i][0]) << i;
    EXPECT_EQ(m_LastPoly.m_VertexDefHW[i].y, expected[i][1]) << i;
    EXPECT_EQ(m_LastPoly.m_VertexDefHW[i].z, -5.0f) << i;
    EXPECT_EQ(m_LastPoly.m_VertexDefHW[i].color, 0xFFFFFFFFu) << i;
  }
}

// A quarter turn about the centre (50, 25) swaps 100 x 50 into 50 x 100. With the PAL flag set the
// turned width shrinks by 0.8, from 50 to 40, while the height stays 100.
TEST_F(SpriteTest, ATurnedSpriteCoversItsTurnedFootprint) {
  const struct {
    u8 pal;
    f32 width, height;
  } cases[] = {{0, 50, 100}, {1, 40, 100}};
  for (const auto& c : cases) {
    // The fixture's TearDown puts the saved configuration back, so the flag does not leak into
    // other tests.
    g_cEngineConfig.m_bIsPAL = c.pal;
    m_pGfx->SetSpriteAngle(90.0f);
    ASSERT_EQ(Draw(RENDER_SHELL, 0, 0, 100, 50), 1u);
    // The bounds start inverted so that the first corner replaces all four.
    f32 minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex2DFormat& v : m_LastPoly.m_VertexDefHW) {
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y);
      maxY = std::max(maxY, v.y);
    }
    EXPECT_NEAR(maxX - minX, c.width, 0.05f) << "PAL " << int(c.pal);
    EXPECT_NEAR(maxY - minY, c.height, 0.05f) << "PAL " << int(c.pal);
    EXPECT_NEAR((minX + maxX) / 2, 50.0f, 0.01f);
    EXPECT_NEAR((minY + maxY) / 2, 25.0f, 0.01f);
  }
}

TEST_F(SpriteTest, TextureCoordinatesRunClockwiseFromTheTopLeft) {
  const SPolyT4 poly(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f);
  // The constructor takes corners clockwise, but they are stored in strip order: top left, bottom
  // left, top right, bottom right. The fourth pair (0.7, 0.8) therefore lands at index 1 and the
  // second (0.3, 0.4) at index 2.
  const f32 expected[4][2] = {{0.1f, 0.2f}, {0.7f, 0.8f}, {0.3f, 0.4f}, {0.5f, 0.6f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(poly.m_VertexDefHW[i].u, expected[i][0]) << i;
    EXPECT_EQ(poly.m_VertexDefHW[i].v, expected[i][1]) << i;
  }
  const Vec2f tl{0, 0}, tr{1, 0}, br{1, 1}, bl{0, 1};
  // The Vec2f constructor reorders in the same way: bl is at index 1 and tr at index 2.
  const SPolyT4 fromPairs(tl, tr, br, bl);
  EXPECT_EQ(fromPairs.m_VertexDefHW[1].v, 1.0f);
  EXPECT_EQ(fromPairs.m_VertexDefHW[2].u, 1.0f);
  EXPECT_EQ(fromPairs.m_VertexDefHW[2].v, 0.0f);
}

TEST_F(SpriteTest, TheCurrentTextureIsBoundByTheNextSprite) {
  AddTexture(kRed, 4, 4, 0xFF0000FF);
  // The low byte is alpha, so 0x80 makes this texture translucent while kRed is opaque. The
  // different widths, 8 and 4, tell the two apart in the uploads.
  AddTexture(kBlue, 8, 2, 0x0000FF80);
  m_pGfx->SetCurrentTexture(kBlue);
  EXPECT_EQ(m_pGfx->m_CurrentTextureID, kBlue);
  EXPECT_EQ(m_pGfx->m_TextureWidth, 8.0f);
  EXPECT_EQ(m_pGfx->m_TextureHeight, 2.0f);
  EXPECT_TRUE(m_pGfx->m_bTextureHasAlpha);
  // Selecting by id only records the texture and its size; the flag turns true when the next
  // sprite binds it.
  EXPECT_FALSE(m_pGfx->m_bTextureHasBeenSelected);
  ASSERT_EQ(Draw(RENDER_SHELL, 0, 0, 10, 10), 1u);
  EXPECT_TRUE(m_pGfx->m_bTextureHasBeenSelected);
  const GXRecorder::Upload* blue = BoundUpload();
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->width, 8u);

  // A texture id that names no texture draws with a white texel, not the last texture.
  m_pGfx->SetCurrentTexture(0x9999u);
  EXPECT_EQ(m_pGfx->m_CurrentTextureID, 0u);
  EXPECT_EQ(m_pGfx->m_TextureWidth, 0.0f);
  ASSERT_EQ(Draw(RENDER_SHELL, 0, 0, 10, 10), 1u);
  const GXRecorder::Upload* white = BoundUpload();
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->width, 1u);
  EXPECT_EQ(white->height, 1u);
  ASSERT_GE(white->texels.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(white->texels[i], 0xFF);
  }

  // The asset overload takes the id from the texture itself, and a null asset clears the selection
  // instead of stopping the program.
  m_pGfx->SetCurrentTextureAsset(CAssetManager::s_pGlobalAssetManager->GetTexture(kRed));
  EXPECT_EQ(m_pGfx->m_CurrentTextureID, kRed);
  EXPECT_FALSE(m_pGfx->m_bTextureHasAlpha);
  m_pGfx->SetCurrentTextureAsset(nullptr);
  EXPECT_EQ(m_pGfx->m_CurrentTextureID, 0u);
}

TEST_F(SpriteTest, AnImageIsBoundAtOnceAndANullImageStopsTheProgram) {
  CHWImage* red = AddTexture(kRed, 4, 4, 0xFF0000FF);
  // The caller's size wins over the image's own: m_TextureWidth becomes 32 although the uploaded
  // texture stays 4 texels wide.
  m_pGfx->SetCurrentTexture(red, 32.0f, 16.0f, true);
  EXPECT_TRUE(m_pGfx->m_bTextureHasBeenSelected);
  EXPECT_EQ(m_pGfx->m_CurrentTextureID, kRed);
  EXPECT_EQ(m_pGfx->m_TextureWidth, 32.0f);
  ASSERT_EQ(Draw(RENDER_SHELL, 0, 0, 10, 10), 1u);
  ASSERT_NE(BoundUpload(), nullptr);
  EXPECT_EQ(BoundUpload()->width, 4u);
  // The death check runs the call in a child process, so the program stop does not end this test
  // run.
  EXPECT_DEATH(m_pGfx->SetCurrentTexture(nullptr, 1.0f, 1.0f, false),
               "CGfxSys::SetCurrentTexture - NULL CHWImage pointer specified!\n");
}

TEST_F(SpriteTest, BillboardsLieInTheirPlane) {
  const CVec3f centre(10.0f, 20.0f, 30.0f);
  Color4 colour = CDrawUtils::Red;
  SPolyT4 poly(0, 0, 1, 0, 1, 1, 0, 1);
  // Width 4 and height 2 give half extents of 2 and 1, so corner 0 is (10 - 2, 20 - 1, 30) = (8,
  // 19, 30).
  m_pGfx->BillboardSpriteUV4(centre, 4.0f, 2.0f, poly, colour, PL_XY, 0.0f);
  // centre -/+ up * 1 -/+ right * 2.
  const f32 xy[4][3] = {{8, 19, 30}, {8, 21, 30}, {12, 19, 30}, {12, 21, 30}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(poly.m_VertexDefHW[i].x, xy[i][0]) << i;
    EXPECT_FLOAT_EQ(poly.m_VertexDefHW[i].y, xy[i][1]) << i;
    EXPECT_FLOAT_EQ(poly.m_VertexDefHW[i].z, xy[i][2]) << i;
    EXPECT_EQ(poly.m_VertexDefHW[i].color, CPlatformGfx::Color4To32(colour));
  }
  m_pGfx->BillboardSpriteUV4(centre, 4.0f, 2.0f, poly, colour, PL_YZ, 0.0f);
  // Corner 0 lies on the minus-right side, so its z is 30 + 2 = 32.
  EXPECT_FLOAT_EQ(poly.m_VertexDefHW[0].z, 32.0f) << "PL_YZ: right is -z";
  // Flushes the two billboards above first, so that the count taken next already includes them.
  GXDrawDone();
  const size_t before = Recorder().draws.size();
  // A plane value with no case of its own gives no right or up direction: all four corners
  // collapse onto the centre, yet the quad is still submitted.
  m_pGfx->BillboardSpriteUV4(centre, 4.0f, 2.0f, poly, colour, static_cast<ePlane>(7), 0.0f);
  for (const Vertex2DFormat& v : poly.m_VertexDefHW) {
    EXPECT_EQ(v.x, 10.0f);
    EXPECT_EQ(v.y, 20.0f);
    EXPECT_EQ(v.z, 30.0f);
  }
  GXDrawDone();
  EXPECT_EQ(Recorder().draws.size(), before + 1);
}

// Color4To32 packs red into the top byte and alpha into the lowest, so Yellow, red plus green,
// reads 0xFFFF00FF.
TEST_F(SpriteTest, DebugColoursAndBoxes) {
  EXPECT_EQ(CPlatformGfx::Color4To32(CDrawUtils::Violet), 0x00FFFFFFu) << "green and blue";
  EXPECT_EQ(CPlatformGfx::Color4To32(CDrawUtils::Magenta), 0xFF00FFFFu);
  EXPECT_EQ(CPlatformGfx::Color4To32(CDrawUtils::Yellow), 0xFFFF00FFu);
  // Empties the recorder so that the check below sees only what DrawBox sends.
  Commands();
  m_pGfx->DrawBox(CVec3f(0, 0, 0), CVec3f(10, 10, 10), CDrawUtils::Green, false, nullptr);
  GXDrawDone();
  EXPECT_TRUE(Recorder().draws.empty()) << "lines draw nothing on this platform";
}

}  // namespace
