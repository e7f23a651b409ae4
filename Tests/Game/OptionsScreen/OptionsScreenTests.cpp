// The sample disc's options screen after a program-like start: its lines change their
// options through the options functions, the values beside them follow, and the screen
// as drawn against the reference.
#include <gtest/gtest.h>

#include <string>

#include "Game/Code/Shell/GameOptions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObjString.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/Platform/Main.h"
#include "Tests/Support/ProgramStartup.h"

namespace {

const char kReference[] = VORN_TEST_DATA_DIR "/shell/optionsscreen.png";

u32 ID(const char* name) { return CStringToID(name); }

// The text a value string shows now.
std::string ValueText(const char* name) {
  CShObjString* value = static_cast<CShObjString*>(CShManager::GetShObjString(ID(name), false));
  const char* text = value != nullptr ? value->UpdateDisplayText() : nullptr;
  return text != nullptr ? text : "<none>";
}

// From the front end's first screen to the options screen, up after its fade; its menu.
CShObjMenu* OpenOptionsScreen() {
  gStartLikeTheProgram();
  CShManager* shell = CShManager::Get();
  for (int i = 0; i < 600 && shell->m_eCurrentScreen == 0; ++i) {
    EngineFrame();
  }
  shell->ForewardToShellScreen(ID("ScrOptionsMenu"), 0);
  for (int i = 0; i < 600 && shell->m_eCurrentScreen != ID("ScrOptionsMenu"); ++i) {
    EngineFrame();
  }
  for (int i = 0; i < 30; ++i) {
    EngineFrame();
  }
  EXPECT_EQ(shell->m_eCurrentScreen, ID("ScrOptionsMenu"));
  return CShManager::GetShObjMenu(ID("GameOptionsMenu"), false);
}

// What the menu does with left or right on its chosen line.
void Press(CShObjMenu* menu, int line, const char* direction) {
  menu->SelectItemByIndex(line);
  menu->m_pSelection->HandleInputEvent(ID(direction));
  EngineFrame();
}

TEST(OptionsScreen, LeftAndRightChangeTheChosenLineAndItsValueFollows) {
  CShObjMenu* menu = OpenOptionsScreen();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(ValueText("OptValueMusic"), "5");  // the shipped defaults
  EXPECT_EQ(ValueText("OptValueCards"), "Two colours");
  Press(menu, 1, "right");
  Press(menu, 1, "right");
  EXPECT_EQ(gGetGameOption(ID("MusicVolume")), 7);
  EXPECT_EQ(ValueText("OptValueMusic"), "7");
  Press(menu, 4, "left");
  EXPECT_EQ(ValueText("OptValueDifficulty"), "4");
  Press(menu, 5, "left");  // already the lowest
  EXPECT_EQ(ValueText("OptValueMusicOrder"), "Shuffled");
  Press(menu, 5, "right");
  EXPECT_EQ(ValueText("OptValueMusicOrder"), "In order");
  Press(menu, 6, "right");
  EXPECT_TRUE(g_bUse4ColorCards);
  EXPECT_EQ(ValueText("OptValueCards"), "Four colours");
  Press(menu, 6, "right");  // wraps round
  EXPECT_EQ(ValueText("OptValueCards"), "Two colours");
  Press(menu, 1, "left");
  Press(menu, 1, "left");
  Press(menu, 4, "right");
  Press(menu, 5, "left");
  Press(menu, 0, "left");
  Press(menu, 0, "right");  // back to the shipped values, the first line chosen

  const gxtest::Picture shown = gxtest::CaptureScreenshot([] { CRenderManager::s_pRenderManager->RenderAll(); });
  gxtest::ExpectMatchesReference(shown, kReference);
}

}  // namespace
