// Sprite objects: animation passes, the show function, the blend and shadow keys.
#include <gtest/gtest.h>

#include "Shell/Code/ShObjSprite.h"
#include "ShellUiTest.h"
#include "System/KYVGfx/RenderStateManager.h"

namespace {

// Builds sprite objects from layout text and follows the element they show from one update to the
// next. Build loads a one-sprite screen with the keys under test, and Frame turns the sprite's
// current element back into the index of E0, E1 or E2, which SetUp adds to the shell's list. The
// two functions at the top stand in for show functions: one answers 0 and shows nothing, the other
// writes its choice into the table it is given.
int TestShowNothing(CNamedClass*, CTable*) { return 0; }
int TestShowE1(CNamedClass*, CTable* pTags) {
  pTags->AddSysID(CStringToID("Element"), CStringToID("E1"));
  return 1;
}

CScriptFuncEntry s_aFuncSpriteTests[] = {
    {"TestShowNothing", TestShowNothing}, {"TestShowE1", TestShowE1}, {nullptr, nullptr}};
CScriptFuncTable s_cFuncSpriteTests(s_aFuncSpriteTests);

class ShSprites : public CShellUiTest {
 protected:
  void SetUp() override {
    CShellUiTest::SetUp();
    for (const char* pName : {"E0", "E1", "E2"}) {
      CShManager::Get()->m_cElements.AddElement(CStringToID(pName))->m_fElementW = 10.0f;
    }
  }
  // The keys go into the layout as they are, so each needs its closing semicolon. A test that
  // builds several sprites gives each its own name, because the sprite is fetched by name.
  CShObjSprite* Build(const std::string& keys, const char* pName = "S") {
    Load("ScreenLayout = { Type = CShObjScreen; Children = [ { Type = CShObjSprite; Name = " + std::string(pName) +
         "; " + keys + " } ]; };\n");
    return static_cast<CShObjSprite*>(CShManager::GetShObjSprite(CStringToID(pName), false));
  }
  static int Frame(CShObjSprite* pSprite) {
    for (int i = 0; i < 3; ++i) {
      if (pSprite->m_pElement == CShManager::Get()->m_cElements.GetElement(CStringToID(("E" + std::to_string(i)).c_str()))) {
        return i;
      }
    }
    // Reached when the sprite has no element as well as when it shows a foreign one.
    return -1;
  }
};

TEST_F(ShSprites, AnAnimationPlaysItsPassesAndStopsOnTheLastFrame) {
  CShObjSprite* pSprite = Build("ShowSprite = [ E0, E1, E2 ]; AnimLoopCount = 2;");
  ASSERT_NE(nullptr, pSprite);
  // The first entry is the frame shown straight after the build, before an update. Without a
  // SwapTime each update moves one frame on, so two passes use up six entries and the last three
  // repeat frame 2.
  std::vector<int> frames = {Frame(pSprite)};
  for (int i = 0; i < 8; ++i) {
    pSprite->Update();
    frames.push_back(Frame(pSprite));
  }
  EXPECT_EQ(std::vector<int>({0, 1, 2, 0, 1, 2, 2, 2, 2}), frames);
  EXPECT_EQ(0, pSprite->m_iLoopsRemaining);
}

TEST_F(ShSprites, SwapTimeHoldsEachFrame) {
  CShObjSprite* pSprite = Build("ShowSprite = [ E0, E1, E2 ]; SwapTime = 0.5; InitialIndex = 1;");
  // After the build: a slow disc read during it ticks the system clock with real time.
  CSystem::s_pCSystem->m_DeltaTime = 0.25f;
  std::vector<int> frames = {Frame(pSprite)};
  // At 0.25 s an update, 0.5 s last two updates. Both values are exact in binary, so no rounding
  // shifts a swap.
  for (int i = 0; i < 6; ++i) {
    pSprite->Update();
    frames.push_back(Frame(pSprite));
  }
  EXPECT_EQ(std::vector<int>({1, 1, 2, 2, 0, 0, 1}), frames) << "-1 loops forever";
}

TEST_F(ShSprites, TheShowFunctionChoosesEachFrame) {
  CShObjSprite* pSprite = Build("ShowSprite = TestShowE1;");
  // The build only finds the function; the first update calls it.
  EXPECT_EQ(-1, Frame(pSprite));
  pSprite->Update();
  EXPECT_EQ(1, Frame(pSprite));
  EXPECT_EQ(10.0f, pSprite->GetWidth());
  pSprite->m_pFuncShow = TestShowNothing;
  pSprite->Update();
  EXPECT_EQ(nullptr, pSprite->m_pElement);
  EXPECT_EQ(0.0f, pSprite->GetWidth());
}

TEST_F(ShSprites, Keys) {
  CShObjSprite* pSprite = Build("ShowSprite = E2; BlendMode = ADDITIVE; SpriteShadow = true; angle = 30.0;");
  EXPECT_EQ(2, Frame(pSprite));
  EXPECT_EQ(BLEND_ADDITIVE, pSprite->m_eAlphaBlendMode);
  EXPECT_TRUE(pSprite->m_bSpriteShadow);
  // The layout gives no shadow offsets, so 3 and 6 are the defaults.
  EXPECT_EQ(3.0f, pSprite->m_fShadowAdjustX);
  EXPECT_EQ(6.0f, pSprite->m_fShadowAdjustY);
  EXPECT_EQ(30.0f, pSprite->GetAngle());
  EXPECT_EQ(BLEND_NORMAL, Build("ShowSprite = E0; BlendMode = Other;", "S2")->m_eAlphaBlendMode);
  Color4 color;
  color.m_uRGBA = 0xFFFFFFFF;
  color.m_RGBA.alpha = 128;
  // Slightly less than half: 128 becomes 63, not 64.
  EXPECT_EQ(63, ShShadowTint(color).m_RGBA.alpha);
  EXPECT_DEATH(Build("ShowSprite = { A = E0; };", "S3"), "ShowSprite should be an array");
}

}  // namespace
