// Drawing strings and texts through the graphics system on the recording back end: one quad a
// glyph with its page's texture, the pass filter, the texture and palette changed only when
// they must, and a text's colours, overall alpha and shadow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Font/FontText.h"
#include "Support/FontDiscTest.h"
#include "Support/TestDisc.h"
#include "System/Config/EngineConfig.h"
#include "Tests/Graphics/Support/GfxAssetFixture.h"

namespace {
// Each test gets a disc with a font "Draw" on two pages, started through the font manager, over
// the base fixture's recording graphics system. Tests draw through Draw or directly, then read the
// recorded quads with their vertices, colours and textures. Set-up goes from heaps to disc to
// fonts, and tear-down undoes the fonts first, then the disc, then the base fixture.
class CFontDrawTest : public CGfxAssetTest {
 protected:
  static constexpr u32 kDriverHeapSize = 1u << 20;

  void SetUp() override {
    CGfxAssetTest::SetUp();
    // A heap that already exists under the name is kept, so running several tests in one process
    // does not register it twice.
    if (!MemHeapExists(CStringToID("HeapTemp"))) {
      MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapTest"));
    }
    for (const char* heap : {"HeapRwDriverPerm", "HeapRwDriverTemp"}) {
      if (!MemHeapExists(CStringToID(heap))) {
        MemCreateHeap(CStringToID(heap), STRATEGY_PERM, std::malloc(kDriverHeapSize), kDriverHeapSize);
      }
    }
    // The flag is global to the program, so its former value is kept and put back in TearDown.
    m_bSavedRunFromCD = g_cEngineConfig.m_bRunFromCD;
    g_cEngineConfig.m_bRunFromCD = true;
    m_sRoot = MountTestDisc("vorn-font-draw");
    ASSERT_FALSE(m_sRoot.empty());
    // X and Y on page 0, Z on page 1.
    SFontInf inf = MakeTestFont("Draw");
    inf.numPages = 2;
    // Glyph records are indexed from character 32, so Z, which is 90, has record 58.
    inf.glyphs['Z' - 32].page = 1;
    gWriteTestFont(m_sRoot, inf);
    gWriteTestFontList(m_sRoot, {"Draw"});
    // Init reads the list and the descriptions from the disc, so both must be written before it.
    ASSERT_TRUE(CFontManager::Get()->Init(0));
    m_pFont = CFontManager::Get()->GetFont("Draw");
    ASSERT_NE(m_pFont, nullptr);
  }
  void TearDown() override {
    // The fonts end while the disc and the graphics system they were loaded through are still
    // there.
    gStopTestFonts();
    RemoveTestDisc(m_sRoot);
    g_cEngineConfig.m_bRunFromCD = m_bSavedRunFromCD;
    CGfxAssetTest::TearDown();
  }

  // Draws in the mode; the end the font gives back.
  const char* Draw(const char* text, eRenderMode mode, bool bFront, float& x, float& y, float scale = 1.0f) {
    m_pGfx->SetRenderMode(mode);
    // Called before drawing so that the quads counted afterwards belong to this call: a string of
    // two quads followed by one of a single quad gives 1, not 3.
    Commands();
    Color4 colour = gColor4(255, 255, 255, 255);
    // x and y are passed by reference and come back as the pen's position after the string.
    const char* end = m_pFont->DrawString(text, scale, scale, x, y, colour, nullptr, nullptr, false, bFront);
    GXDrawDone();
    return end;
  }
  float Advance(char c) const { return m_pFont->GetGlyph(static_cast<u8>(c), false)->m_fDX; }
  const std::vector<GXRecorder::Draw>& Quads() { return Recorder().draws; }

  std::string m_sRoot;
  u8 m_bSavedRunFromCD = 0;
  CFontObject* m_pFont = nullptr;
};

TEST_F(CFontDrawTest, OneQuadAGlyphUpToACharacterTheFontLacks) {
  const char text[] = "XY\tZ";
  float x = 100.0f;
  float y = 50.0f;
  // The tab has no glyph, so drawing stops there after two quads. The returned pointer is already
  // past the tab: X, Y and the tab make 3 characters, and a caller can go on from Z.
  EXPECT_EQ(Draw(text, RENDER_SHELL, false, x, y), text + 3) << "the position of Z";
  EXPECT_EQ(Quads().size(), 2u);
  EXPECT_FLOAT_EQ(x, 100.0f + Advance('X') + Advance('Y'));
  EXPECT_FLOAT_EQ(y, 50.0f);

  // At scale 2 the quad of X comes from its offset and size, with its texture coordinates.
  x = 100.0f;
  Draw("X", RENDER_SHELL, false, x, y, 2.0f);
  ASSERT_EQ(Quads().size(), 1u);
  const CFontIndex* glyph = m_pFont->GetGlyph('X', false);
  const std::vector<GXVertex>& v = Quads()[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // The glyph's offset is scaled along with its size, and then added to the unscaled pen position.
  // Only x was reset; y is still 50 because the first string left it unchanged.
  EXPECT_FLOAT_EQ(v[0].pos[0], 100.0f + 2.0f * glyph->m_fPx);
  EXPECT_FLOAT_EQ(v[0].pos[1], 50.0f + 2.0f * glyph->m_fPy);
  EXPECT_FLOAT_EQ(v[3].pos[0], 100.0f + 2.0f * (glyph->m_fPx + glyph->m_fPw));
  EXPECT_FLOAT_EQ(v[3].pos[1], 50.0f + 2.0f * (glyph->m_fPy + glyph->m_fPh));
  // Top left, bottom left, top right, bottom right.
  const float uv[4][2] = {{glyph->m_fTl, glyph->m_fTt}, {glyph->m_fTl, glyph->m_fTb}, {glyph->m_fTr, glyph->m_fTt},
                          {glyph->m_fTr, glyph->m_fTb}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].tex[0][0], uv[i][0]) << i;
    EXPECT_FLOAT_EQ(v[i].tex[0][1], uv[i][1]) << i;
  }
  EXPECT_FLOAT_EQ(x, 100.0f + 2.0f * Advance('X'));

  // A line feed goes back to the line's start, one line height down.
  x = 10.0f;
  y = 20.0f;
  Draw("X\nX", RENDER_SHELL, false, x, y);
  ASSERT_EQ(Quads().size(), 2u);
  // The second X starts at x 10 again, not at the pen's place after the first X, and the font's
  // line height of 20 takes y from 20 to 40.
  EXPECT_FLOAT_EQ(Quads()[1].vertices[0].pos[0], Quads()[0].vertices[0].pos[0]);
  EXPECT_FLOAT_EQ(Quads()[1].vertices[0].pos[1], Quads()[0].vertices[0].pos[1] + 20.0f);
  EXPECT_FLOAT_EQ(y, 40.0f);
}

TEST_F(CFontDrawTest, AStringDrawsOnlyInItsPass) {
  struct SCase {
    eRenderMode mode;
    bool bFront;
    bool bDrawn;
  };
  // Front text needs the front pass, and other text is refused there; the last row shows that
  // ordinary text is not tied to the shell pass alone.
  const SCase cases[] = {
      {RENDER_SHELL, true, false},
      {RENDER_SHELL_FRONT, true, true},
      {RENDER_SHELL_FRONT, false, false},
      {RENDER_SHELL, false, true},
      {RENDER_PRESHELL_GEOMETRY, false, true},
  };
  for (const SCase& c : cases) {
    float x = 10.0f;
    float y = 10.0f;
    const char* end = Draw("XY", c.mode, c.bFront, x, y);
    // A string skipped by the pass filter gives null and leaves the pen at 10, so null here means
    // not drawn rather than finished.
    EXPECT_EQ(end != nullptr, c.bDrawn) << c.mode << " " << c.bFront;
    EXPECT_EQ(Quads().size(), c.bDrawn ? 2u : 0u) << c.mode << " " << c.bFront;
    EXPECT_FLOAT_EQ(x, c.bDrawn ? 10.0f + Advance('X') + Advance('Y') : 10.0f);
  }
}

TEST_F(CFontDrawTest, TheTextureChangesOnlyWithThePage) {
  float x = 0.0f;
  float y = 20.0f;
  Draw("XZX", RENDER_SHELL, false, x, y);
  ASSERT_EQ(Quads().size(), 3u);
  // The pages run 0, 1, 0, so the texture has to change before Z and change back after it.
  const u32 page0 = Quads()[0].textures[0];
  EXPECT_EQ(Quads()[2].textures[0], page0);
  EXPECT_NE(Quads()[1].textures[0], page0);

  // Page 0 named current while another picture is bound: a string on page 0 selects nothing,
  // so its quads keep the bound picture.
  const u32 other = CStringToID("Other");
  CHWImage* image = AddTexture(other, 8, 8, 0xFF0000FF);
  m_pGfx->SetCurrentTexture(image, 8.0f, 8.0f, false);
  // The ID is overwritten after the other picture is bound, since the two must disagree for this
  // check: the font compares IDs, finds page 0 already current and selects nothing.
  m_pGfx->m_CurrentTextureID = m_pFont->GetGlyph('X', false)->m_pTA->m_Id;
  x = 0.0f;
  Draw("XYX", RENDER_SHELL, false, x, y);
  ASSERT_EQ(Quads().size(), 3u);
  for (const GXRecorder::Draw& quad : Quads()) {
    EXPECT_NE(quad.textures[0], page0);
    EXPECT_EQ(quad.textures[0], Quads()[0].textures[0]);
  }
}

TEST_F(CFontDrawTest, NewColoursRewriteThePalettesOnce) {
  Color4 colour = gColor4(255, 255, 255, 255);
  Color4 fg = gColor4(255, 200, 100, 50);
  Color4 bg = gColor4(255, 0, 0, 0);
  m_pGfx->SetRenderMode(RENDER_SHELL);
  auto draw = [&] {
    float x = 0.0f;
    float y = 20.0f;
    m_pFont->DrawString("XY", 1.0f, 1.0f, x, y, colour, &fg, &bg, false, false);
  };
  // This platform has no palettes to change: each page is skipped with one line.
  const std::string skipped = "CFontObject::UpdatePalette - Font has no palette!\n";
  // The line comes twice because the font has two pages, although X and Y both lie on page 0. The
  // font remembers the colours, so repeating them does no palette work, and changing the
  // foreground alone goes through both pages again.
  EXPECT_EQ(gTraced(draw), skipped + skipped);
  EXPECT_EQ(m_pFont->m_cForegroundColor.m_uRGBA, fg.m_uRGBA);
  EXPECT_EQ(gTraced(draw), "") << "the same colours again";
  fg = gColor4(255, 1, 2, 3);
  EXPECT_EQ(gTraced(draw), skipped + skipped);
}

TEST_F(CFontDrawTest, ATextsColourAlphaAndShadow) {
  CFontText text;
  // The tab splits the text into two pieces, each with its own draw position.
  text.SetText("X\tY");
  text.m_cTintColor = gColor4(200, 10, 20, 30);
  text.m_iAlpha = 128;
  m_pGfx->SetRenderMode(RENDER_SHELL);
  Commands();
  float x = 5.0f;
  float y = 5.0f;
  ASSERT_TRUE(text.Draw(x, y, false));
  GXDrawDone();
  ASSERT_EQ(Quads().size(), 2u);
  for (const GXRecorder::Draw& quad : Quads()) {
    const u8* c = quad.vertices[0].clr[0];
    EXPECT_EQ(c[0], 10);
    EXPECT_EQ(c[1], 20);
    EXPECT_EQ(c[2], 30);
    // gColor4 takes alpha first, while the recorded vertex colour holds it last. Here 200 * 128 /
    // 255 gives 100 in whole numbers.
    EXPECT_EQ(c[3], 200 * 128 / 255) << "the overall alpha scales each piece's";
  }
  // A piece's position is relative to the text's start, so the pen ends at 5 plus the position of
  // Y's piece plus the advance of Y.
  EXPECT_FLOAT_EQ(x, 5.0f + text.m_aStringObject[1].m_fDrawX + Advance('Y')) << "the pen after the last piece";

  text.m_iAlpha = 255;
  Commands();
  x = 5.0f;
  y = 5.0f;
  ASSERT_TRUE(text.DrawShadow(x, y, false));
  GXDrawDone();
  ASSERT_EQ(Quads().size(), 2u);
  const u8* shadow = Quads()[0].vertices[0].clr[0];
  EXPECT_EQ(shadow[0], 0);
  // The shadow is black in place of the tint, but the tint's alpha still counts: 127 * 200 / 255
  // gives 99. The overall alpha was set to 255 so that it takes nothing away.
  EXPECT_EQ(shadow[3], 127 * 200 / 255);
}
}  // namespace
