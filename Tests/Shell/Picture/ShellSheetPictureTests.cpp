// The sample disc's common sprite sheet drawn by its elements: the engine starts as the
// program does (headless, virtual time, the sample disc built beside the tests), so the shell
// has loaded its start-up files with the sheet, and every element is drawn in a grid in the shell
// pass; the displayed picture against the reference.
#include <gtest/gtest.h>


#include <algorithm>
#include <string>
#include <vector>

#include "Console/Host/Options.h"
#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/Platform/Main.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
const char kReference[] = VORN_TEST_DATA_DIR "/shell/commonsheet.png";

// Every element of the shell but the message boxes', the main menu's, the HUD's, the side games', the portraits'
// and the online menus' own, by name id, 4 to a row of 150 pixels, 56 apart.
class CSheetFlowObject : public CFlowObject {
 public:
  CSheetFlowObject() {
    m_bIsRenderingEnabled = 1;
    m_uRendered2D = 1;
  }
  bool Render() override {
    if (CSystem::GetGfxDevice()->GetRenderMode() != RENDER_SHELL) {
      return true;
    }
    CShElementList& elements = CShManager::Get()->m_cElements;
    std::vector<u32> names;
    u32 key = 0;
    const CShTextureFile* pBoxes = CShManager::Get()->m_cTextureFiles.GetTextureFile("MsgBox");
    const CShTextureFile* pMainMenu = CShManager::Get()->m_cTextureFiles.GetTextureFile("MainMenu");
    const CShTextureFile* pHUD = CShManager::Get()->m_cTextureFiles.GetTextureFile("HUD");
    const CShTextureFile* pSideGames = CShManager::Get()->m_cTextureFiles.GetTextureFile("SideGames");
    const CShTextureFile* pPortraits = CShManager::Get()->m_cTextureFiles.GetTextureFile("Portraits");
    const CShTextureFile* pOnline = CShManager::Get()->m_cTextureFiles.GetTextureFile("Online");
    for (void* p = elements.IterateFirst(&key); p != nullptr; p = elements.IterateNext(&key)) {
      const CShTextureFile* pFile = static_cast<CShElement*>(p)->m_pTextureFile;
      if (pFile != pBoxes && pFile != pMainMenu && pFile != pHUD && pFile != pSideGames && pFile != pPortraits &&
          pFile != pOnline) {
        names.push_back(key);
      }
    }
    std::sort(names.begin(), names.end());
    m_iDrawn = 0;
    for (size_t i = 0; i < names.size(); ++i) {
      const f32 x = 40.0f + static_cast<f32>(i % 4) * 150.0f;
      const f32 y = 40.0f + static_cast<f32>(i / 4) * 56.0f;
      m_iDrawn += elements.GetElement(names[i])->Draw(x, y, nullptr, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, false);
    }
    return true;
  }
  int m_iDrawn = 0;
};

TEST(ShellSheetPicture, EveryElementOfTheCommonSheetDrawsAsItsPicture) {
  gStartLikeTheProgram();
  CShManager* pShell = CShManager::Get();
  ASSERT_TRUE(pShell->m_bInitialized) << "the first master state starts the shell";
  ASSERT_NE(nullptr, pShell->m_cTextureFiles.GetTextureFile("Common")) << "the sample disc is built beside the tests";

  // The boot loading screen stays up until the front end runs; the picture is the sheet's own.
  pShell->DisableLoadingScreen();
  static CSheetFlowObject s_Object;
  CFlowManager::Get().Add(&s_Object);
  const gxtest::Picture shown = gxtest::CaptureScreenshot([] { CRenderManager::s_pRenderManager->RenderAll(); });
  EXPECT_GE(s_Object.m_iDrawn, 11) << "the sheet's eleven pictures and the button aliases";
  ASSERT_EQ(640u, shown.width);
  ASSERT_EQ(480u, shown.height);
  gxtest::ExpectMatchesReference(shown, kReference);
}
}  // namespace
