// Whole frames of the started engine on Mesa's software renderer against reference pictures:
// the render manager's passes with a UV-animated backdrop and shell sprites, and the loading
// screen with its picture and bar. The engine starts as the program does, headless and in
// virtual time, on the sample disc built beside the tests.
#include <gtest/gtest.h>

#include <string>

#include "Assets/AssetManager.h"
#include "Assets/wii/HWImage.h"
#include "Console/Host/Options.h"
#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LoadingScreen.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/KYVGfx/UVAnim.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/Platform/Main.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
const char kPassesReference[] = VORN_TEST_DATA_DIR "/gfx/passes.png";
const char kLoadingReference[] = VORN_TEST_DATA_DIR "/gfx/loading.png";
const u32 kBackdrop = 0x0BAC0001;
const u32 kSlowScroll = 0x0D36672E;

u32 s_Now = 0;
u32 FakeClock() { return s_Now; }

void StartEngine() {
  static bool s_bStarted = false;
  if (s_bStarted) {
    return;
  }
  gStartLikeTheProgram();
  // The shell's start-up loading layout stays up until the front end runs; the picture here is
  // the loading screen's own.
  CShManager::Get()->DisableLoadingScreen();
  if (!MemHeapExists(CStringToID("HeapAssetManager"))) {
    MemAliasHeap(CStringToID("HeapAssetManager"), STRATEGY_PERM, CStringToID("HeapPerm"));
  }
  if (CAssetManager::s_pGlobalAssetManager == nullptr) {
    CAssetManager::Initialize(32, 4, 4, 4, 4, 4);
  }
  s_bStarted = true;
}

CTextureAsset* Texture(const char* file, u32 id) {
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  CTextureAsset* asset = assets->GetTexture(id);
  return asset != nullptr ? asset : assets->AddTextureFromFile(file, id, true);
}

// A scrolling backdrop (its texture stage animated by a UV animation) and cards of sprites in
// the shell pass, and a turned sprite and a bar in the front-shell pass.
class CPictureFlowObject : public CFlowObject {
 public:
  CPictureFlowObject() {
    m_bIsRenderingEnabled = 1;
    m_uRendered2D = 1;
  }
  bool Render() override {
    CGfxSys* gfx = CSystem::GetGfxDevice();
    if (gfx->GetRenderMode() == RENDER_SHELL) {
      CHWImage* backdrop = static_cast<CHWImage*>(Texture("Screens/ScrollBackdrop.png", kBackdrop)->m_pAsset);
      gfx->SetCurrentTexture(backdrop, 64.0f, 64.0f, false);
      // The backdrop tiles: the material's own addressing.
      backdrop->Select(0, CHWImage::REPEAT, CHWImage::REPEAT, nullptr);
      SPolyT4 tiles(0, 0, 5, 0, 5, 3.5f, 0, 3.5f);
      gfx->DrawSpriteUV4(0, 0, 640, 448, tiles, gColor4(255, 255, 255, 255), 0, 0, 0, false, false);
      const Color4 colours[3] = {gColor4(255, 200, 40, 40), gColor4(200, 240, 240, 240), gColor4(255, 40, 60, 180)};
      gfx->SetCurrentTexture(0ul);
      for (int i = 0; i < 3; ++i) {
        SPolyT4 card(0, 0, 1, 0, 1, 1, 0, 1);
        gfx->DrawSpriteUV4(80.0f + i * 100.0f, 150.0f, 80, 112, card, colours[i], 0, 0, 0, false, false);
        // Front-shell sprites never draw in the shell pass.
        gfx->DrawSpriteUV4(0, 0, 640, 448, card, colours[i], 0, 0, 0, false, true);
      }
    } else if (gfx->GetRenderMode() == RENDER_SHELL_FRONT) {
      gfx->SetCurrentTexture(Texture("Screens/loadbarstart.png", 0xF54A2BCE)->m_Id);
      gfx->SetSpriteAngle(30.0f);
      SPolyT4 chip(0, 0, 1, 0, 1, 1, 0, 1);
      gfx->DrawSpriteUV4(470, 260, 96, 96, chip, gColor4(255, 255, 255, 255), 0, 0, 0, false, true);
      gfx->SetSpriteAngle(0.0f);
      gfx->SetCurrentTexture(0ul);
      SPolyT4 band(0, 0, 1, 0, 1, 1, 0, 1);
      gfx->DrawSpriteUV4(0, 400, 640, 24, band, gColor4(160, 0, 0, 0), 0, 0, 0, false, true);
    }
    return true;
  }
};

TEST(FramePicture, PassesDrawTheScrollingBackdropAndTheShellLayers) {
  StartEngine();
  CGfxSys* gfx = CSystem::GetGfxDevice();
  CTextureAsset* backdrop = Texture("Screens/ScrollBackdrop.png", kBackdrop);
  ASSERT_NE(backdrop, nullptr) << "the sample disc is built beside the tests";
  CUVAnim* scroll = gfx->GetNextUVAnim();
  ASSERT_NE(scroll, nullptr);
  scroll->m_Type = kSlowScroll;
  scroll->m_HSpeed = 3.0f;
  scroll->m_VSpeed = 1.0f;
  static_cast<CHWImage*>(backdrop->m_pAsset)->m_Animation = scroll;
  static CPictureFlowObject s_Object;
  CFlowManager::Get().Add(&s_Object);
  for (int frame = 0; frame < 9; ++frame) {
    CRenderManager::s_pRenderManager->RenderAll();
  }
  const gxtest::Picture shown = gxtest::CaptureScreenshot([] { CRenderManager::s_pRenderManager->RenderAll(); });
  EXPECT_FLOAT_EQ(scroll->m_Pos.mAxis[0], 0.3f) << "ten frames of 0.03";
  s_Object.m_bIsRenderingEnabled = 0;
  ASSERT_EQ(shown.width, 640u);
  ASSERT_EQ(shown.height, 480u);
  gxtest::ExpectMatchesReference(shown, kPassesReference);
}

TEST(FramePicture, TheLoadingScreenShowsItsPictureAndBar) {
  StartEngine();
  for (const auto& piece : {std::make_pair("Screens/loadbarstart.png", 0xF54A2BCEu),
                            std::make_pair("Screens/loadbarmiddle.png", 0x4D33B73Au),
                            std::make_pair("Screens/loadbarend.png", 0xE82987C9u)}) {
    ASSERT_NE(Texture(piece.first, piece.second), nullptr) << piece.first;
  }
  CSystem::s_pGetTickMs = FakeClock;
  s_Now = 100000;
  CSystem::s_pCSystem->Tick();
  CLoadingScreen* screen = CLoadingScreen::Get();
  screen->Reset();
  screen->Enable(0, true, nullptr, false, false);
  s_Now += 19000;
  bool presented = false;
  const gxtest::Picture shown = gxtest::CaptureScreenshot([&] { presented = screen->DrawAndRender(true); });
  EXPECT_TRUE(presented);
  screen->m_showBar = false;
  screen->Disable();
  CSystem::s_pGetTickMs = OSGetTickXXX;
  ASSERT_EQ(shown.width, 640u);
  gxtest::ExpectMatchesReference(shown, kLoadingReference);
}
}  // namespace
