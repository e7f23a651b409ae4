// Elements drawn through the graphics system on the recording back end: their quads, texture
// sets loaded on demand and unloaded after a screen, and alias chains.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Shell/Code/ShDffTextures.h"
#include "Shell/Code/ShInfFileLoader.h"
#include "Shell/Code/ShManager.h"
#include "Support/TestDisc.h"
#include "System/Config/EngineConfig.h"
#include "Tests/Graphics/Support/GfxAssetFixture.h"
#include "Tools/ImageTool/PngWriter.h"

namespace {

// Draws shell elements through the real graphics path and checks the recorded vertices, the
// loading state of their texture set and the result of alias chains. SetUp writes three small
// images and a sprite list to a test disc and loads the list, which registers the elements without
// loading their textures. DrawElement then looks an element up by name, draws it or its shadow and
// waits for the graphics work to finish, so each test can read that draw from the recorder.
class ShElementDraw : public CGfxAssetTest {
 protected:
  void SetUp() override {
    CGfxAssetTest::SetUp();
    // The shell asks for its heaps by name. Those that don't exist yet become aliases of the test
    // heap, and existing ones are left alone.
    for (const char* pHeap : {"HeapTemp", "HeapShellPools", "HeapRwDriverPerm", "HeapRwDriverTemp"}) {
      if (!MemHeapExists(CStringToID(pHeap))) {
        MemAliasHeap(CStringToID(pHeap), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    // The setting is global to the process, so the old value is kept and put back in TearDown.
    m_bSavedRunFromCD = g_cEngineConfig.m_bRunFromCD;
    g_cEngineConfig.m_bRunFromCD = true;
    m_sRoot = MountTestDisc("vorn-shelldraw");
    std::filesystem::create_directories(m_sRoot + "/Art");
    CShElement::RegisterPoolableClass(900, 4);
    m_pShell = CShManager::Instantiate();
    m_pShell->m_cTextureFiles.Init(600);
    // "Menu": three images of 16 x 8, 32 x 8 and 64 x 8; "Dot" is 16 x 8 on the first.
    for (int i = 0; i < 3; ++i) {
      SPngPicture picture;
      picture.width = 16u << i;
      picture.height = 8;
      // Four samples per pixel, all the same value: the tests look at sizes and coordinates, not
      // at the picture.
      picture.samples.assign(picture.width * picture.height * 4, 200);
      ASSERT_TRUE(gWritePngFile(m_sRoot + "/Art/Menu0" + std::to_string(i) + ".PNG", picture));
    }
    // In the sprite rows, the image number is followed by x, y, width and height: "Wide" is 32 x 8
    // at x 32 on image 2.
    std::ofstream(m_sRoot + "/Art/Menu.inf")
        << "[SPRITE_BEGIN] { VERSION 2 TEXTURE_FILE \"Menu\" NUM_TEXTURES 3 [SPRITE_LIST] {"
           " { 0 32 0 0 0 0 0 16 8 \"Dot\" } { 0 32 0 0 2 32 0 32 8 \"Wide\" } } } [SPRITE_END]\n";
    ASSERT_EQ(1, CShInfFileLoader::Get()->LoadFromFile("Art/", "Menu.inf", nullptr));
    m_pFile = m_pShell->m_cTextureFiles.GetTextureFile("Menu");
    ASSERT_NE(nullptr, m_pFile);
  }
  void TearDown() override {
    // The shell goes first, while the disc and the graphics set up by the base class are still
    // there.
    delete m_pShell;
    RemoveTestDisc(m_sRoot);
    g_cEngineConfig.m_bRunFromCD = m_bSavedRunFromCD;
    CGfxAssetTest::TearDown();
  }
  int DrawElement(const char* pName, f32 x, f32 y, f32 scaleX, f32 scaleY, bool bShadow = false) {
    m_pGfx->SetRenderMode(RENDER_SHELL);
    CShElement* pElement = m_pShell->m_cElements.GetElement(CStringToID(pName));
    EXPECT_NE(nullptr, pElement) << pName;
    // The tests read draws[0] as the quad of this very call, so the recorder must not still hold
    // earlier draws here.
    Commands();
    const int result = bShadow ? pElement->DrawShadow(x, y, nullptr, scaleX, scaleY, 0, 0, 0, false)
                               : pElement->Draw(x, y, nullptr, scaleX, scaleY, 0, 0, 0, false);
    GXDrawDone();
    return result;
  }

  std::string m_sRoot;
  u8 m_bSavedRunFromCD = 0;
  CShManager* m_pShell = nullptr;
  CShTextureFile* m_pFile = nullptr;
};

TEST_F(ShElementDraw, AnElementLoadsItsSetAndDrawsItsScaledQuad) {
  EXPECT_FALSE(m_pFile->IsLoaded()) << "loaded on first use";
  ASSERT_EQ(1, DrawElement("Dot", 10.0f, 20.0f, 2.0f, 1.0f));
  ASSERT_TRUE(m_pFile->IsLoaded());
  // "Dot" uses just the first image, but the set is loaded as a whole, so all three must be
  // present.
  for (const char* pImage : {"Art/Menu00.PNG", "Art/Menu01.PNG", "Art/Menu02.PNG"}) {
    EXPECT_NE(nullptr, CAssetManager::s_pGlobalAssetManager->GetTexture(CStringToID(pImage))) << pImage;
  }
  ASSERT_EQ(1u, Recorder().draws.size());
  const std::vector<GXVertex>& quad = Recorder().draws[0].vertices;
  ASSERT_EQ(4u, quad.size());
  // Top left, bottom left, top right, bottom right: 32 x 8 from (10.125, 20.125).
  const f32 kCorners[4][2] = {{10.125f, 20.125f}, {10.125f, 28.125f}, {42.125f, 20.125f}, {42.125f, 28.125f}};
  // "Dot" covers its whole image, so its coordinates run from 0 to 1.
  const f32 kUVs[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(kCorners[i][0], quad[i].pos[0]) << i;
    EXPECT_FLOAT_EQ(kCorners[i][1], quad[i].pos[1]) << i;
    EXPECT_FLOAT_EQ(kUVs[i][0], quad[i].tex[0][0]) << i;
    EXPECT_FLOAT_EQ(kUVs[i][1], quad[i].tex[0][1]) << i;
  }
  ASSERT_EQ(1, DrawElement("Wide", 0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(0.5f, Recorder().draws[0].vertices[0].tex[0][0]) << "x 32 on the 64-wide third image";
  ASSERT_EQ(1, DrawElement("Dot", 10.0f, 20.0f, 1.0f, 1.0f, true));
  EXPECT_FLOAT_EQ(10.0f, Recorder().draws[0].vertices[0].pos[0]) << "a shadow has no 0.125 offset";
  // The shadow is drawn about half transparent: 127 of 255.
  EXPECT_EQ(127, Recorder().draws[0].vertices[0].clr[0][3]);
}

TEST_F(ShElementDraw, NonPermanentSetsUnloadAfterAScreenAndReloadWhenDrawn) {
  ASSERT_EQ(1, DrawElement("Dot", 0, 0, 1, 1));
  m_pShell->m_cTextureFiles.FreeTextureData();
  EXPECT_FALSE(m_pFile->IsLoaded());
  // The texture must be gone from the asset manager as well, not just marked as unloaded in the
  // set.
  EXPECT_EQ(nullptr, CAssetManager::s_pGlobalAssetManager->GetTexture(CStringToID("Art/Menu00.PNG")));
  // The element survives the unloading of its set, and drawing it again brings the textures back.
  ASSERT_EQ(1, DrawElement("Dot", 0, 0, 1, 1));
  EXPECT_TRUE(m_pFile->IsLoaded());
  m_pFile->m_bPermanent = true;
  m_pShell->m_cTextureFiles.FreeTextureData();
  EXPECT_TRUE(m_pFile->IsLoaded()) << "a permanent set stays";
}

TEST_F(ShElementDraw, AliasesDrawThroughTheirChainAndACycleDrawsNothing) {
  CShElementList& elements = m_pShell->m_cElements;
  // "Far" leads to "Near" and "Near" to "Dot", so one draw passes through two links and must still
  // give a single quad.
  elements.AddElement(CStringToID("Near"))->InitAlias(CStringToID("Dot"));
  elements.AddElement(CStringToID("Far"))->InitAlias(CStringToID("Near"));
  EXPECT_EQ(1, DrawElement("Far", 0, 0, 1, 1));
  EXPECT_EQ(1u, Recorder().draws.size());
  EXPECT_EQ(1, DrawElement("Far", 0, 0, 1, 1, true)) << "a shadow follows the alias too";

  CShElement* pA = elements.AddElement(CStringToID("LoopA"));
  CShElement* pB = elements.AddElement(CStringToID("LoopB"));
  // LoopA starts as a valid alias so that LoopB can be built on it; writing m_Alias directly
  // afterwards closes the circle.
  pA->InitAlias(CStringToID("Dot"));
  pB->InitAlias(CStringToID("LoopA"));
  pA->m_Alias = CStringToID("LoopB");  // A -> B -> A
  // The draw has to come back with 0 instead of following the circle forever, and no quad may be
  // recorded.
  EXPECT_EQ(0, DrawElement("LoopA", 0, 0, 1, 1));
  EXPECT_EQ(0u, Recorder().draws.size());

  std::vector<std::string> names = {"Dot"};
  for (int i = 0; i < 9; ++i) {
    names.push_back("Chain" + std::to_string(i));
    // The new name is already in the list, so size - 2 is the one before it: Chain0 points to
    // "Dot", Chain1 to Chain0, and so on.
    elements.AddElement(CStringToID(names.back().c_str()))->InitAlias(CStringToID(names[names.size() - 2].c_str()));
  }
  // Chain7 reaches "Dot" through Chain6 down to Chain0, which makes 8 links, the longest chain
  // that still draws.
  EXPECT_EQ(1, DrawElement("Chain7", 0, 0, 1, 1)) << "8 links";
  EXPECT_EQ(0, DrawElement("Chain8", 0, 0, 1, 1)) << "9 links are too many";
}

}  // namespace
